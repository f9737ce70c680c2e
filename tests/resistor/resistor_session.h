// One run of the program for the resistor tests: the menu screens and the two resistor screens,
// driven through their real buttons, keys and painted pixels.
#pragma once

#include "frmResistorColor.h"
#include "frmResistorValue.h"
#include "menu_screens.h"
#include "navigation.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

/** The colour a band shows, as red, green and blue. */
inline QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}
inline const QColor kBlack = rgb(0, 0, 0), kBrown = rgb(128, 64, 0), kRed = rgb(255, 0, 0),
                    kOrange = rgb(255, 128, 0), kYellow = rgb(255, 255, 0), kGreen = rgb(0, 192, 0),
                    kBlue = rgb(0, 0, 255), kViolet = rgb(255, 0, 255), kGrey = rgb(128, 128, 128),
                    kWhite = rgb(255, 255, 255), kGold = rgb(255, 192, 128),
                    kSilver = rgb(224, 224, 224);
/** Stands in a row for the desktop's window-background colour, whatever it is. */
inline const QColor kWindowBackground = QColor();

inline QColor windowBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

class ResistorSession
{
public:
    struct Report
    {
        QWidget *screen;
        QString message;
    };

    ResistorSession()
    {
        rt::resetEnded();
        rt::setEndAction([this] { ++ends; });
        rt::setFaultReporter([this](QWidget *s, const rt::Fault &f) {
            reports.append({s, f.message()});
        });
        shell::addMenuScreens(registry);
        registry.add<frmResistorColor>();
        registry.add<frmResistorValue>();
        shell::start(registry, "frmMainMenu");
    }
    ~ResistorSession() { rt::setFaultReporter({}); }

    /** The one visible screen, or null when there is not exactly one. */
    shell::Screen *shown() const
    {
        shell::Screen *visible = nullptr;
        for (shell::Screen *s : registry.builtScreens()) {
            if (s->isVisible()) {
                if (visible)
                    return nullptr;
                visible = s;
            }
        }
        return visible;
    }
    QString shownName() const
    {
        shell::Screen *s = shown();
        return s ? QString::fromLatin1(s->name()) : QStringLiteral("(no single screen)");
    }

    /** Clicks the named buttons of the shown screens in turn, by mouse. */
    void click(std::initializer_list<const char *> buttons)
    {
        for (const char *name : buttons)
            QTest::mouseClick(shown()->control<QAbstractButton>(name), Qt::LeftButton);
    }

    shell::ScreenRegistry registry;
    QList<Report> reports;
    int ends = 0;
};

/** Replaces the field's text by typing: select all, delete, then one key per character. */
inline void typeInto(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        if (units == 1 && character[0].unicode() < 0x7F)
            QTest::keyClick(field, character[0].toLatin1());
        else // a key of another keyboard layout: the event carries the character itself
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, character, Qt::NoModifier);
        i += units;
    }
}

/** Replaces the field's text by pasting it, as a user does with a long text. */
inline void pasteInto(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

/** The colour painted at the middle of a control, read from a grab of its whole screen. */
inline QColor paintedColor(shell::Screen *screen, const char *name)
{
    QWidget *control = screen->control<QWidget>(name);
    const QImage image = screen->grab().toImage();
    return image.pixelColor(control->mapTo(screen, control->rect().center()));
}

/**
 * True when the label's caption shows whole: its wrapped lines within the label's width and
 * height. A single line may use the room below the baseline only where its letters reach.
 */
inline bool captionFits(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect room = label->rect();
    const QRect needed =
        metrics.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), label->text());
    if (room.contains(needed))
        return true;
    const bool oneLine = needed.height() <= metrics.lineSpacing();
    const int inkBottom = metrics.ascent() + metrics.tightBoundingRect(label->text()).bottom();
    return oneLine && needed.left() >= room.left() && needed.right() <= room.right()
        && inkBottom <= room.bottom();
}

/** Resolves the stand-in for the window background in an expected row. */
inline QColor expected(const QColor &c)
{
    return c.isValid() ? c : windowBackground();
}
