// What a Click handler wrote, told to a screen reader: the message, and the one way it is sent
// on each Qt version.
#include "announcement.h"

#include "text_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace shell {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

// A screen's notice: one pixel in its corner that draws nothing, takes neither the focus nor the
// mouse, and is shown only to speak a message.
class Notice : public QWidget
{
public:
    explicit Notice(QWidget *window) : QWidget(window)
    {
        setGeometry(0, 0, 1, 1);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide(); // and stays hidden when its window is shown
        window->installEventFilter(this);
    }

    QString message;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown again with its window, it would be spoken again: it goes with the window.
        if (watched == parent() && event->type() == QEvent::Hide)
            hide();
        return false;
    }
};

class NoticeInterface : public QAccessibleWidget
{
public:
    explicit NoticeInterface(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Notice *>(widget())->message;
        return QAccessibleWidget::text(t);
    }
};

Notice *noticeOf(QWidget *window)
{
    for (QObject *child : window->children()) {
        if (auto *notice = dynamic_cast<Notice *>(child))
            return notice;
    }
    return new Notice(window);
}

} // namespace

#endif

namespace {
AnnouncementListener listener;
} // namespace

AnnouncementListener setAnnouncementListener(AnnouncementListener newListener)
{
    return std::exchange(listener, std::move(newListener));
}

Announcer::Announcer(QWidget *screen, std::span<const ControlSpec> specs,
    const std::vector<std::pair<std::string_view, QWidget *>> &controls)
    : m_screen(screen)
{
    for (const ControlSpec &spec : specs) {
        if (!spec.announced)
            continue;
        for (const auto &[name, widget] : controls) {
            if (name == spec.name)
                m_controls.push_back(widget);
        }
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The notice is made with its screen, hidden, rather than while the screen is shown.
    if (!m_controls.empty())
        noticeOf(screen);
#endif
}

QStringList Announcer::shown() const
{
    QStringList values;
    values.reserve(qsizetype(m_controls.size()));
    for (const QWidget *control : m_controls) {
        if (const auto *box = qobject_cast<const TextField *>(control))
            values.append(box->text());
        else
            values.append(control->accessibleName()); // a band: its colour's name, or none
    }
    return values;
}

QString Announcer::resultsOf(const QObject *button, const QStringList &before)
{
    const QStringList now = shown();
    std::vector<bool> &written = m_written[button];
    written.resize(m_controls.size());
    QStringList told;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const QWidget *control = m_controls[std::size_t(i)];
        if (now[i] != before.value(i))
            written[std::size_t(i)] = true;
        if (!written[std::size_t(i)] || now[i].isEmpty() || !control->isVisibleTo(m_screen))
            continue;
        // A box by its name and value, as a screen reader names it when it has the focus; a band
        // by its colour's name, which is its name.
        if (qobject_cast<const TextField *>(control))
            told.append(control->accessibleName() + QLatin1Char(' ') + now[i]);
        else
            told.append(now[i]);
    }
    return told.join(QStringLiteral(", "));
}

void Announcer::tellResults(const QObject *button, const QStringList &before)
{
    const QString message = resultsOf(button, before);
    if (!message.isEmpty())
        announce(m_screen, message);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget *window, const QString &message)
{
    if (listener)
        listener(window, message);
    QAccessibleAnnouncementEvent event(window, message);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *noticeAsNotification(const QString &, QObject *)
{
    return nullptr;
}

#else

void announce(QWidget *window, const QString &message)
{
    if (listener)
        listener(window, message);
    Notice *notice = noticeOf(window);
    // A screen reader speaks a notification as it appears: shown afresh for each message, so
    // that one message is spoken once, when it comes.
    notice->message = message;
    notice->hide();
    notice->show();
}

QAccessibleInterface *noticeAsNotification(const QString &, QObject *object)
{
    auto *notice = dynamic_cast<Notice *>(object);
    return notice ? new NoticeInterface(notice) : nullptr;
}

#endif

} // namespace shell
