// Telling a screen reader what a Click handler wrote: the boxes and bands a screen's table marks
// announced, spoken with their new values as one message, without moving the focus.
#pragma once

#include "screen_model.h"

#include <QString>
#include <QStringList>

#include <functional>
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
 * what changed spoken.
 */
class Announcer
{
public:
    Announcer(QWidget *screen, std::span<const ControlSpec> specs,
        const std::vector<std::pair<std::string_view, QWidget *>> &controls);

    /** What each announced control shows now: a box its text, a band its colour's name. */
    QStringList shown() const;

    /**
     * What a screen reader is told of the controls that show something other than `before`:
     * each one's name and value ("Answer 1.00E+01"), a band by its colour's name, in table
     * order, as one message. A control that shows nothing, cannot be seen or has the focus
     * (what the user is typing in) is left out; "" when nothing is left.
     */
    QString changesSince(const QStringList &before) const;

    /** Speaks changesSince(before), if there is anything to tell. */
    void tellChangesSince(const QStringList &before) const;

private:
    QWidget *m_screen;
    std::vector<QWidget *> m_controls;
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
