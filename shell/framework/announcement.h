// Telling a screen reader what a Click handler wrote: the boxes and bands a screen's table marks
// announced, spoken with their new values as one message, without moving the focus.
#pragma once

#include "screen_model.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace shell {

/**
 * The announced controls of one screen, in table order. A screen takes what they show before a
 * Click handler runs and, when the handler has run to its end with the screen still shown, has
 * the press's results spoken.
 */
class Announcer
{
public:
    Announcer(QWidget *screen, std::span<const ControlSpec> specs,
        const std::vector<std::pair<std::string_view, QWidget *>> &controls);

    /** What each announced control shows now: a box its text, a band its colour's name. */
    QStringList shown() const;

    /**
     * What a screen reader is told of a press of `button` that has run to its end, `before`
     * being what the controls showed before it. The press's results are the controls it changed
     * and those that any earlier press of the same button changed: a Calculate that writes the
     * answer that was there already is heard as one that changes it. Each one by its name and
     * value ("Answer 1.00E+01"), a band by its colour's name, in table order, as one message;
     * the box that has the focus as any other (a screen reader does not speak a text written
     * into it). A control that shows nothing or cannot be seen is left out; "" when nothing is
     * left. Remembers what this press changed.
     */
    QString resultsOf(const QObject *button, const QStringList &before);

    /** Speaks resultsOf(button, before), if there is anything to tell. */
    void tellResults(const QObject *button, const QStringList &before);

private:
    QWidget *m_screen;
    std::vector<QWidget *> m_controls;
    /** For each button pressed so far, which of m_controls its presses have changed. */
    std::map<const QObject *, std::vector<bool>> m_written;
};

/**
 * Has a screen reader speak `message` for `window`, a screen, while the focus stays where it is.
 * Qt 6.8 and later send it as an announcement. Before 6.8 Qt has none: the window's notice, a
 * child that draws nothing and a screen reader knows as a notification, is shown with the
 * message, which Orca speaks as a notification appearing; it is hidden again with its window,
 * so that showing the window again never repeats it.
 */
void announce(QWidget *window, const QString &message);

/** Who is told of each message announce() sends, besides the screen reader; tests record here. */
using AnnouncementListener = std::function<void(QWidget *window, const QString &message)>;
/** Replaces the listener (an empty one: none). Returns the previous one. */
AnnouncementListener setAnnouncementListener(AnnouncementListener listener);

/**
 * The notice's accessible interface (a notification named by its message) before Qt 6.8; null
 * for every other object, and always from 6.8 on. An accessibility factory, installed by init().
 */
QAccessibleInterface *noticeAsNotification(const QString &className, QObject *object);

} // namespace shell
