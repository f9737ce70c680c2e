// The frame of a window asked of an X11 window manager (_NET_REQUEST_FRAME_EXTENTS), or learnt
// from the first window it frames.
#include "window_frame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace shell {

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

/** The names this file speaks, interned once for the connection, their requests sent together. */
struct Atoms
{
    xcb_atom_t check, supported, request, extents;
};

const Atoms &atomsOf(xcb_connection_t *x)
{
    static xcb_connection_t *internedFor = nullptr;
    static Atoms atoms{};
    if (internedFor == x)
        return atoms;
    const char *names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
        "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(x, 0, std::uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t interned[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(x, cookies[i], nullptr), &std::free);
        interned[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    atoms = {interned[0], interned[1], interned[2], interned[3]};
    internedFor = x;
    return atoms;
}

/** The 32-bit values of a window's property, empty when it is not set. */
std::vector<std::uint32_t> property(xcb_connection_t *x, xcb_window_t window, xcb_atom_t name,
    xcb_atom_t type)
{
    const auto cookie = xcb_get_property(x, 0, window, name, type, 0, 1024);
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

/** True when a running window manager says it supports `name` (its _NET_SUPPORTED). */
bool managerSupports(xcb_connection_t *x, xcb_window_t root, const Atoms &atoms, xcb_atom_t name)
{
    // The manager's check window names itself; a manager that has gone leaves a stale list.
    const auto onRoot = property(x, root, atoms.check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1 || property(x, onRoot[0], atoms.check, XCB_ATOM_WINDOW) != onRoot)
        return false;
    for (std::uint32_t supported : property(x, root, atoms.supported, XCB_ATOM_ATOM)) {
        if (supported == name)
            return true;
    }
    return false;
}

/** The connection to the X server, or none on another platform. */
xcb_connection_t *xConnection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

/**
 * The frame the manager has set on the window, waited for up to `patience`; with `drawn`, only a
 * frame that is not empty counts. Nothing when the time runs out first.
 */
std::optional<QMargins> extentsOf(xcb_connection_t *x, xcb_window_t window, const Atoms &atoms,
    std::chrono::milliseconds patience, qreal ratio, bool drawn)
{
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + patience;
    for (;;) {
        const auto values = property(x, window, atoms.extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4 && (!drawn || values != std::vector<std::uint32_t>(4, 0))) {
            auto scaled = [ratio](std::uint32_t v) { return qRound(qreal(v) / ratio); };
            // left, right, top, bottom
            return QMargins(scaled(values[0]), scaled(values[2]), scaled(values[1]), scaled(values[3]));
        }
        if (steady_clock::now() > giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(microseconds(500));
    }
}

/**
 * The frame round a mapped window, in X pixels, once the manager has put one there: the extents
 * it set, where it sets them (it may do so only after mapping); otherwise, from a manager that
 * sets none (i3), the window's place in the frame window it put the window in. Nothing while the
 * manager has yet to say; an empty frame where the window is a child of the root.
 */
std::optional<QMargins> frameOfMapped(xcb_connection_t *x, xcb_window_t window)
{
    const Atoms &atoms = atomsOf(x);
    const xcb_window_t root = rootOf(x);
    if (managerSupports(x, root, atoms, atoms.extents)) {
        const auto values = property(x, window, atoms.extents, XCB_ATOM_CARDINAL);
        if (values.size() != 4)
            return std::nullopt;
        return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    // The frame window is the window's ancestor that is a child of the root.
    xcb_window_t frame = window;
    for (;;) {
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x, xcb_query_tree(x, frame), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == window)
        return QMargins();
    ReplyPtr<xcb_translate_coordinates_reply_t> offset(xcb_translate_coordinates_reply(x,
        xcb_translate_coordinates(x, window, frame, 0, 0), nullptr), &std::free);
    ReplyPtr<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, frame), nullptr), &std::free);
    ReplyPtr<xcb_get_geometry_reply_t> inner(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    if (!offset || !outer || !inner)
        return std::nullopt;
    const int left = offset->dst_x + outer->border_width;
    const int top = offset->dst_y + outer->border_width;
    return QMargins(left, top, outer->width + 2 * outer->border_width - inner->width - left,
        outer->height + 2 * outer->border_width - inner->height - top);
}

QMargins scaled(const QMargins &frame, qreal ratio)
{
    return QMargins(qRound(frame.left() / ratio), qRound(frame.top() / ratio),
        qRound(frame.right() / ratio), qRound(frame.bottom() / ratio));
}

/** The frame the window manager draws round the program's windows, once learnt. */
std::optional<QMargins> learnt;

/** Learnt with it: the manager put the frame, not the window, where the window asked to be. */
bool positionIsFrames = false;

/**
 * Watches a window the program placed before it knew the frame, until the manager has framed it:
 * the frame is then learnt, and `learntThen` runs, once.
 */
class FrameWatch : public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWidget *window, std::function<void()> learntThen)
        : m_window(window), m_target(xcb_window_t(window->winId())),
          m_asked(window->geometry().topLeft()), m_learntThen(std::move(learntThen))
    {
        // Its base takes it off the application again, where there still is one: a watch
        // that has not ended when the program does (closed at once) goes after the application.
        qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t about = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            about = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            about = reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
            break;
        case XCB_PROPERTY_NOTIFY:
            about = reinterpret_cast<const xcb_property_notify_event_t *>(event)->window;
            break;
        default:
            return false;
        }
        if (about != m_target || m_done || !m_window || !m_window->isVisible())
            return false;
        xcb_connection_t *x = xConnection();
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(x,
            xcb_get_window_attributes(x, m_target), nullptr), &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
        const std::optional<QMargins> frame = frameOfMapped(x, m_target);
        if (!frame)
            return false;
        m_done = true;
        const qreal ratio = m_window->devicePixelRatioF();
        if (!learnt && !frame->isNull()) {
            learnt = scaled(*frame, ratio);
            ReplyPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(x,
                xcb_translate_coordinates(x, m_target, rootOf(x), 0, 0), nullptr), &std::free);
            positionIsFrames = at
                && QPoint(qRound(at->dst_x / ratio), qRound(at->dst_y / ratio))
                    == m_asked + QPoint(learnt->left(), learnt->top());
        }
        // Not from inside the event's delivery: the watch ends itself, unless a later one has
        // taken its place by then.
        QTimer::singleShot(0, qApp, [serial = m_serial] {
            if (!watch || watch->m_serial != serial)
                return;
            const std::function<void()> then = std::move(watch->m_learntThen);
            watch.reset();
            if (learnt && then)
                then();
        });
        return false;
    }

    /** The one window watched, if any: a later one takes the place of an earlier. */
    static inline std::unique_ptr<FrameWatch> watch;

private:
    QPointer<QWidget> m_window;
    xcb_window_t m_target;
    QPoint m_asked;
    std::function<void()> m_learntThen;
    bool m_done = false;
    const unsigned m_serial = ++s_watched;
    static inline unsigned s_watched = 0;
};

/**
 * Where a window asks to be, for its own top-left corner to lie at `at`. A manager that takes
 * the position a window asks for as its frame's (i3) is asked for the frame's corner.
 */
QPoint askedFor(QPoint at)
{
    return positionIsFrames && learnt ? at - QPoint(learnt->left(), learnt->top()) : at;
}

} // namespace

QMargins frameBeforeFirstShow(QWidget *window)
{
    xcb_connection_t *x = xConnection();
    if (!x)
        return {};
    const xcb_window_t root = rootOf(x);
    const Atoms &atoms = atomsOf(x);
    if (!managerSupports(x, root, atoms, atoms.request))
        return learnt.value_or(QMargins()); // the frame learnt from an earlier window, if any
    const qreal ratio = window->devicePixelRatioF();

    // The request names the window, so it exists now, not yet mapped. The manager answers by
    // setting the property on the window, as a rule within a millisecond.
    const auto target = xcb_window_t(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = atoms.request;
    xcb_send_event(x, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&message));
    xcb_flush(x);
    const std::optional<QMargins> answered =
        extentsOf(x, target, atoms, std::chrono::milliseconds(250), ratio, false);

    // The manager frames every screen alike, so a frame learnt once serves every later one.
    if (answered && !answered->isNull())
        learnt = answered;
    if (learnt)
        return *learnt;
    if (!answered)
        return {}; // a manager that stays silent: placed as if there were no frame

    // Some managers answer with an empty frame and draw one only round a mapped window (mutter
    // since it draws its frames in a client of its own). The frame is measured once, on a window
    // of the same kind that nobody sees.
    QWindow probe;
    probe.setFlags(window->windowFlags());
    probe.setOpacity(0);
    probe.resize(window->size());
    probe.show();
    learnt = extentsOf(x, xcb_window_t(probe.winId()), atoms, std::chrono::milliseconds(1000),
        ratio, true).value_or(QMargins());
    return *learnt;
}

QRect wholeWindow(const QWidget *window)
{
    const QRect known = window->frameGeometry();
    if (known != window->geometry() || !learnt)
        return known;
    return window->geometry().marginsAdded(*learnt);
}

QPoint centredOn(const QRect &area, QSize whole, const QRect &desktop)
{
    const QPoint centred = area.topLeft()
        + QPoint((area.width() - whole.width()) / 2, (area.height() - whole.height()) / 2);
    return {std::max(centred.x(), desktop.left()), std::max(centred.y(), desktop.top())};
}

void placeCentred(QWidget *window, const QRect &area)
{
    const QMargins frame = frameBeforeFirstShow(window);
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    const QRect desktop = screen ? screen->availableGeometry() : area;
    const QPoint wholeAt = centredOn(area, window->size().grownBy(frame), desktop);
    window->setGeometry(
        QRect(askedFor(wholeAt + QPoint(frame.left(), frame.top())), window->size()));
    if (learnt || !xConnection())
        return;
    // A manager that tells the frame only once it has framed a window (KWin sets the extents
    // after mapping, i3 sets none): the first window is learnt from and centred again with its
    // frame, once; every later one is placed with it at once.
    QPointer<QWidget> placed(window);
    FrameWatch::watch = std::make_unique<FrameWatch>(window, [placed, area, desktop] {
        if (!placed || !placed->isVisible())
            return;
        const QMargins known = *learnt;
        const QPoint centred = centredOn(area, placed->size().grownBy(known), desktop);
        // A shown window is moved by its own corner, as every manager reads it.
        placed->setGeometry(QRect(centred + QPoint(known.left(), known.top()), placed->size()));
    });
}

void placeAgain(QWidget *window, const QRect &where)
{
    // A manager that puts its frame where the window asks to be (i3) is asked for the frame's
    // corner, as on the first show, in the size hints too (which it reads first): it maps the
    // window where it was, not lower and to the right by its frame.
    const QPoint asked = askedFor(where.topLeft());
    window->setGeometry(QRect(asked, where.size()));
    xcb_connection_t *x = xConnection();
    if (!x || !window->windowHandle())
        return;
    // Asked for again even where Qt has the window there already: a manager may have moved it
    // when it let it go (to its frame's place: openbox, mutter, i3).
    const qreal ratio = window->devicePixelRatioF();
    const std::uint32_t values[] = {
        std::uint32_t(qRound(asked.x() * ratio)), std::uint32_t(qRound(asked.y() * ratio))};
    xcb_configure_window(x, xcb_window_t(window->winId()),
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(x);
}

QRect shownGeometry(const QWidget *window)
{
    xcb_connection_t *x = xConnection();
    if (!x || !window->windowHandle())
        return window->geometry();
    ReplyPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(x,
        xcb_translate_coordinates(x, xcb_window_t(window->winId()), rootOf(x), 0, 0), nullptr),
        &std::free);
    if (!at)
        return window->geometry();
    const qreal ratio = window->devicePixelRatioF();
    return QRect(QPoint(qRound(at->dst_x / ratio), qRound(at->dst_y / ratio)), window->size());
}

void keepOutOf(QWidget *window, Qt::WindowStates never)
{
    if (window->windowState() & never)
        window->setWindowState(window->windowState() & ~never);
}

void keepFixedSize(QWidget *window)
{
    // Once the event that told of the size (or of the state) has been seen to its end.
    QTimer::singleShot(0, window, [window] {
        const QSize fixed = window->minimumSize();
        if (fixed != window->maximumSize() || window->size() == fixed
            || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        xcb_connection_t *x = xConnection();
        if (!x || !window->windowHandle()) {
            window->resize(fixed);
            return;
        }
        // The size alone: where the window is, the manager may be putting back just now.
        const qreal ratio = window->devicePixelRatioF();
        const std::uint32_t values[] = {std::uint32_t(qRound(fixed.width() * ratio)),
            std::uint32_t(qRound(fixed.height() * ratio))};
        xcb_configure_window(x, xcb_window_t(window->winId()),
            XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(x);
    });
}

} // namespace shell
