// What the edit field's and the list's tests share to compare a widget of ours with Qt's own,
// step by step and pixel by pixel: a window shown active and one elsewhere to take the
// activation away, widgets coloured as the builder colours them, grabs and the pixels in which
// two differ, keys named as the scripts name them ("<S-C-Left>"), long texts made of a sample,
// and a watch on how much of such a text each step lays out.
#pragma once

#include "text_field.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace field_comparison {

// Shows a window and waits until it is active: on an X display without a window manager,
// nobody but the program activates it.
bool shownActive(QWidget &window);

// What a test case starts with, from its initTestCase: the Fusion style, a steady caret, so
// that a grab never falls between two blinks, the edit field's accessible interface, and a small
// window of its own for elsewhere(). cleanupComparison(), from cleanupTestCase, ends the window.
void initComparison();
void cleanupComparison();

// Activates that window, so that the widgets' window loses its activation; and hides it again.
void elsewhere();
void hideElsewhere();

// As the builder colours a box or a list: its font, the window background as Base and the
// given colour as Text.
void colour(QWidget *w, const QFont &font, const QColor &text);

// The widget as it paints itself once the events waiting are handled.
QImage grabbed(QWidget *w);

// Where the images of a comparison are saved: /tmp/PREFIX_NAME_FIRST.png and
// /tmp/PREFIX_NAME_SECOND.png, with the differing pixels in /tmp/PREFIX_NAME_diff.png.
struct SavedAs
{
    const char *prefix;
    const char *first;
    const char *second;
};

// The number of pixels that differ (where the sizes differ, all of the first image's and at
// least one); the images are saved, four times as large, when any do.
int differingPixels(const QImage &a, const QImage &b, const QString &name, const SavedAs &saved);

// A key as a script names it: "S-", "C-" and "A-" in front for Shift, Ctrl and Alt, then a key's
// name ("Left", "PageDown", "F4", ...) or a letter. The text is what the key types: the letter's
// without Ctrl or Alt, Escape's, or none.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Key parseKey(const QString &keyName);

// The key of a script's step written "<S-C-Left>", or none for any other step.
std::optional<Key> keyStep(const QString &step);

// The sample over and over, then 'a's to exactly the given number of UTF-16 units.
QString repeatedTo(const QString &sample, qsizetype units);

// How much of a field's text each step lays out. A step is what the test does, then what settles
// it, given when the watch is made (a repaint, the events waiting handled); one that leaves more
// than bound() laid out, or lays out more than four times that in all, is written down in
// faults().
class LayoutWatch
{
public:
    LayoutWatch(const shell::TextField *field, std::function<void()> settle);

    // Six units for every pixel of the field's width (taken as at least 128), and 128 more.
    qint64 bound() const { return m_bound; }
    const QStringList &faults() const { return m_faults; }

    template <class Action>
    void step(const QString &what, Action action)
    {
        const qint64 before = m_field->laidOutTotal();
        action();
        m_settle();
        check(what, before);
    }

private:
    void check(const QString &what, qint64 before);

    const shell::TextField *m_field;
    std::function<void()> m_settle;
    qint64 m_bound;
    QStringList m_faults;
};

} // namespace field_comparison
