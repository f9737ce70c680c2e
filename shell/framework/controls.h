// The widgets behind the control kinds that Qt does not offer as they are.
#pragma once

#include "screen_model.h"
#include "text_field.h"

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class QShortcut;

namespace shell {

/** A ColorRef as Qt colour; system colours resolve through the application palette. */
QColor toQColor(ColorRef color);
/** A FontSpec as Qt font: the family mapped to an installed one, the size in pixels at 96 dpi. */
QFont toQFont(const FontSpec &font);

/**
 * CommandButton: a graphical push button with its face in BackColor and a raised edge; the
 * caption centred and wrapped at word boundaries. Space, Enter and the access key click it;
 * it is never a default button.
 */
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    CommandButton(const QString &caption, ColorRef face, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void accessKeyPressed(bool ambiguous);

    ColorRef m_face;
    QShortcut *m_shiftedAccessKey = nullptr;
};

/**
 * TextBox: a text box, whatever the length of its text (TextField). Given the focus by Tab or
 * Shift+Tab it selects its whole text, as every line edit does, but only once a screen reader
 * has been told of the focus (Screen moves it and then calls enteredByTab()); Qt would select
 * it first.
 */
class TextBox : public TextField
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent);
    /** Selects the whole text if the box has just taken the focus by Tab and not yet done so. */
    void enteredByTab();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_selectOnEntry = false;
};

/**
 * OptionButton: a radio button on a rectangle filled in BackColor, exclusive with the other
 * option buttons of its container. Value -1 selected, 0 not; writing 0 raises no Click.
 */
class OptionButton : public QRadioButton
{
    Q_OBJECT

public:
    OptionButton(const QString &caption, QWidget *parent);
    /** Whether the option is the one chosen: its Value is True. */
    bool chosen() const { return isChecked(); }
    /** The Value as the screens' handlers write it: True (-1) when chosen, else 0. */
    short value() const { return chosen() ? -1 : 0; }
    /** 0 clears the mark without raising Click; any other value marks it, also without Click. */
    void setValue(short value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;
    void checkStateSet() override;

private:
    /** Every option of the container takes its own place in the Tab order. */
    void keepEveryOptionATabStop();
    /** The next option of the same container in tab order, going round at the ends. */
    OptionButton *neighbour(bool forward) const;

    bool m_clicking = false;
    bool m_writingValue = false;
    bool m_selectedFromOutside = false;
};

/**
 * A caption as it reads: an "&" marks the access key that follows it and is not shown, and "&&"
 * shows one "&" (as Qt draws captions with their access key).
 */
QString withoutAccessKeyMark(const QString &caption);

/** Frame: an etched rectangle with its caption set into the top edge, filled in BackColor. */
class FrameBox : public QGroupBox
{
    Q_OBJECT

public:
    FrameBox(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/**
 * Group: option buttons gathered without a frame. It draws nothing, so the screen looks as if
 * they stood on it; a screen reader hears its name as the options' group, as it hears a frame's
 * caption, and they are exclusive among themselves as in a frame.
 */
class OptionGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit OptionGroup(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/** Shape: a rectangle filled in BackColor with a one-pixel border in the window-text colour. */
class Shape : public QWidget
{
    Q_OBJECT

public:
    Shape(ColorRef fill, bool opaque, QWidget *parent);
    ColorRef backColor() const { return m_fill; }
    /** Repaints the fill; a system colour is resolved at paint time. */
    void setBackColor(ColorRef fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRef m_fill;
    bool m_opaque;
};

/** Line: a solid line one pixel wide between two points of its container. */
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(QPoint from, QPoint to, ColorRef color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from, m_to; // in the widget's own coordinates
    ColorRef m_color;
};

/** Image: a picture holder; the screens' one image holds no picture and draws nothing. */
class ImageHolder : public QWidget
{
    Q_OBJECT

public:
    explicit ImageHolder(QWidget *parent);
};

} // namespace shell
