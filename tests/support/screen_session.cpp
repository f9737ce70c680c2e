#include "screen_session.h"

#include "controls.h"
#include "list_field.h"
#include "menu_screens.h"
#include "startup.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QtTest>

#include <stdexcept>

namespace {
bool sessionAlive = false;
} // namespace

ScreenSession::ScreenSession(Screens screens)
{
    // A second session would take the reporters over and lose them when the first one ends.
    if (sessionAlive)
        throw std::logic_error("a ScreenSession is already running");
    sessionAlive = true;
    rt::resetEnded();
    m_previousEndAction = rt::setEndAction([this] { ++ends; });
    m_previousReporter = rt::setFaultReporter([this](QWidget *screen, const rt::Fault &fault) {
        faults.append({screen, fault.message()});
    });
    screens(m_registry);
    shell::start(m_registry, "frmMainMenu");
}

ScreenSession::~ScreenSession()
{
    rt::setFaultReporter(std::move(m_previousReporter));
    rt::setEndAction(std::move(m_previousEndAction));
    sessionAlive = false;
}

void ScreenSession::addMenus(shell::ScreenRegistry &registry)
{
    shell::addMenuScreens(registry);
}

QStringList ScreenSession::faultMessages() const
{
    QStringList messages;
    for (const Fault &fault : faults)
        messages.append(fault.message);
    return messages;
}

shell::Screen *ScreenSession::shown() const
{
    shell::Screen *visible = nullptr;
    for (shell::Screen *s : m_registry.builtScreens()) {
        if (s->isVisible()) {
            if (visible)
                return nullptr;
            visible = s;
        }
    }
    return visible;
}

shell::Screen &ScreenSession::shownScreen() const
{
    shell::Screen *screen = shown();
    if (!screen)
        throw std::logic_error("no single screen is shown");
    return *screen;
}

QString ScreenSession::shownName() const
{
    shell::Screen *s = shown();
    return s ? QString::fromLatin1(s->name()) : QStringLiteral("(no single screen)");
}

void ScreenSession::click(std::string_view button) const
{
    QTest::mouseClick(get<QAbstractButton>(button), Qt::LeftButton);
}

bool ScreenSession::follow(const QStringList &buttons) const
{
    for (const QString &name : buttons) {
        if (!waitUntilActive())
            return false;
        click(name.toStdString());
    }
    return waitUntilActive();
}

bool ScreenSession::waitUntilActive() const
{
    // Offscreen, the wait for the window can end before the application counts it as active.
    shell::Screen *screen = shown();
    return screen && QTest::qWaitForWindowActive(screen)
        && QTest::qWaitFor([screen] { return QApplication::activeWindow() == screen; });
}

bool ScreenSession::press(std::string_view button, Press how) const
{
    shell::Screen *screen = shown();
    if (!screen)
        return false;
    auto *target = screen->control<QAbstractButton>(button);
    switch (how) {
    case Press::Mouse:
        QTest::mouseClick(target, Qt::LeftButton);
        return true;
    case Press::AccessKey: {
        const QKeySequence key = QKeySequence::mnemonic(target->text());
        if (key.isEmpty())
            return false;
        QTest::keyClick(screen, key[0].key(), key[0].keyboardModifiers());
        return true;
    }
    case Press::TabAndSpace:
    case Press::TabAndEnter:
        for (int i = 0; i < 10 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() != target)
            return false;
        QTest::keyClick(target, how == Press::TabAndSpace ? Qt::Key_Space : Qt::Key_Return);
        return true;
    }
    return false;
}

void ScreenSession::type(std::string_view box, const QString &text) const
{
    shell::TextField *field = this->box(box);
    QTest::mouseClick(field, Qt::LeftButton);
    typeInto(field, text);
}

QString ScreenSession::focusName() const
{
    QWidget *w = QApplication::focusWidget();
    if (!w && shown())
        w = shown()->focusWidget();
    return w ? w->objectName() : QString();
}

QStringList ScreenSession::tabWalk(int presses) const
{
    QStringList names{focusName()};
    for (int i = 0; i < presses && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names.append(focusName());
    }
    return names;
}

void typeInto(QWidget *field, const QString &text)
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

QColor paintedColor(shell::Screen *screen, std::string_view control)
{
    QWidget *widget = screen->control<QWidget>(control);
    const QImage image = screen->grab().toImage();
    return image.pixelColor(widget->mapTo(screen, widget->rect().center()));
}

int pixelsOf(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

namespace {

QtMessageHandler testLog = nullptr;

void withoutPopupNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text == QLatin1String("This plugin does not support raise()")
        || text == QLatin1String("This plugin does not support grabbing the keyboard"))
        return;
    testLog(type, context, text);
}

} // namespace

void quietListPopupNotes()
{
    if (!testLog)
        testLog = qInstallMessageHandler(withoutPopupNotes);
}

namespace {

// True when the text, drawn in `room` with `flags` but unclipped, on a canvas that reaches well
// past the room's edges, puts no ink outside the room: whatever the font's metrics claim, a
// letter that stays inside is not cut off.
bool inkStaysInside(const QFont &font, const QRect &room, int flags, const QString &text)
{
    const int margin = room.width() + room.height();
    QImage canvas(room.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QRect drawn(QPoint(margin, margin), room.size());
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(drawn, flags | Qt::TextDontClip, text);
    }
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) != 0 && !drawn.contains(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

QStringList cutCaptions(const QWidget *screen)
{
    QStringList cut;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        QRect room = w->rect();
        QString text;
        int flags = Qt::TextWordWrap;
        if (auto *b = dynamic_cast<shell::CommandButton *>(w)) {
            text = b->text();
            room = room.adjusted(3, 3, -3, -3);
            flags |= Qt::AlignCenter | Qt::TextShowMnemonic;
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
            room = l->contentsRect();
            flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        } else if (auto *o = dynamic_cast<shell::OptionButton *>(w)) {
            // The caption starts right of the round mark.
            const int mark = o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                + o->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
            text = o->text();
            room = room.adjusted(mark, 0, 0, 0);
            flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else {
            continue;
        }
        if (!inkStaysInside(w->font(), room, flags, text))
            cut.append(w->objectName() + ": " + text);
    }
    return cut;
}

QStringList layoutFaults(const QWidget *screen)
{
    QStringList faults;
    QList<const QWidget *> controls;
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(screen) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A list's edit field is the list itself to a user.
        if (qobject_cast<const shell::ListField *>(w->parentWidget()))
            continue;
        controls.append(w);
        const QWidget *container = w->parentWidget();
        if (!container->rect().contains(w->geometry()))
            faults.append(QStringLiteral("%1 lies partly outside %2")
                              .arg(w->objectName(),
                                  container == screen ? QStringLiteral("the screen")
                                                      : container->objectName()));
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->parentWidget() == controls[j]->parentWidget()
                && controls[i]->geometry().intersects(controls[j]->geometry()))
                faults.append(QStringLiteral("%1 and %2 overlap")
                                  .arg(controls[i]->objectName(), controls[j]->objectName()));
        }
    }
    for (const QString &cut : cutCaptions(screen))
        faults.append(QStringLiteral("cut caption %1").arg(cut));
    return faults;
}
