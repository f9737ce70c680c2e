// The frame of a window asked of an X11 window manager (_NET_REQUEST_FRAME_EXTENTS).
#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

/** True when a running window manager says it answers a request for a frame's extents. */
bool managerAnswersFrameRequests(xcb_connection_t *x, xcb_window_t root, const Atoms &atoms)
{
    // The manager's check window names itself; a manager that has gone leaves a stale list.
    const auto onRoot = property(x, root, atoms.check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1 || property(x, onRoot[0], atoms.check, XCB_ATOM_WINDOW) != onRoot)
        return false;
    for (std::uint32_t supported : property(x, root, atoms.supported, XCB_ATOM_ATOM)) {
        if (supported == atoms.request)
            return true;
    }
    return false;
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

/** The frame the window manager draws round the program's windows, once learnt. */
std::optional<QMargins> learnt;

} // namespace

QMargins frameBeforeFirstShow(QWidget *window)
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *x = x11 ? x11->connection() : nullptr;
    if (!x)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const Atoms &atoms = atomsOf(x);
    if (!managerAnswersFrameRequests(x, root, atoms))
        return {};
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
    const QPoint wholeAt = centredOn(area, window->size().grownBy(frame),
        screen ? screen->availableGeometry() : area);
    window->setGeometry(QRect(wholeAt + QPoint(frame.left(), frame.top()), window->size()));
}

void keepOutOf(QWidget *window, Qt::WindowStates never)
{
    if (window->windowState() & never)
        window->setWindowState(window->windowState() & ~never);
}

} // namespace shell
