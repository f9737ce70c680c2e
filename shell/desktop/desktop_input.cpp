// The desktop's input settings, read from the X display's settings manager (XSETTINGS).
#include "desktop_input.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace shell {

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Reads the property's fields in the byte order it declares, never past its end.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> data) : m_data(data) { }

    bool has(std::size_t bytes) const { return m_data.size() - m_at >= bytes; }
    void setBigEndian(bool big) { m_big = big; }

    std::uint32_t card(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::uint32_t byte = m_data[m_at + std::size_t(i)];
            value |= m_big ? byte << (8 * (bytes - 1 - i)) : byte << (8 * i);
        }
        m_at += std::size_t(bytes);
        return value;
    }
    std::string_view text(std::size_t bytes)
    {
        const std::string_view s(reinterpret_cast<const char *>(m_data.data() + m_at), bytes);
        m_at += bytes;
        return s;
    }
    void skip(std::size_t bytes) { m_at += bytes; }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_at = 0;
    bool m_big = false;
};

constexpr std::size_t padded(std::size_t n)
{
    return (n + 3) & ~std::size_t(3);
}

// A time in milliseconds that a desktop can mean; anything else is not taken.
std::optional<int> milliseconds(std::int32_t value)
{
    if (value <= 0 || value > 60000)
        return std::nullopt;
    return int(value);
}

// The contents of the settings manager's property, or nothing where no manager runs. The manager
// of the first screen owns the selection _XSETTINGS_S0 and keeps the settings in a property of
// that window.
std::vector<std::uint8_t> settingsOf(xcb_connection_t *x)
{
    const char selectionName[] = "_XSETTINGS_S0", propertyName[] = "_XSETTINGS_SETTINGS";
    // Only if they exist: no settings manager has ever run on this display otherwise.
    const auto selectionCookie = xcb_intern_atom(x, 1, sizeof selectionName - 1, selectionName);
    const auto propertyCookie = xcb_intern_atom(x, 1, sizeof propertyName - 1, propertyName);
    const ReplyPtr<xcb_intern_atom_reply_t> selection(
        xcb_intern_atom_reply(x, selectionCookie, nullptr), &std::free);
    const ReplyPtr<xcb_intern_atom_reply_t> property(
        xcb_intern_atom_reply(x, propertyCookie, nullptr), &std::free);
    if (!selection || !property || selection->atom == XCB_ATOM_NONE
        || property->atom == XCB_ATOM_NONE)
        return {};
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection->atom), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {};
    const ReplyPtr<xcb_get_property_reply_t> contents(
        xcb_get_property_reply(x,
            xcb_get_property(x, 0, owner->owner, property->atom, property->atom, 0, 64 * 1024),
            nullptr),
        &std::free);
    if (!contents || contents->format != 8)
        return {};
    const auto *bytes = static_cast<const std::uint8_t *>(xcb_get_property_value(contents.get()));
    return {bytes, bytes + xcb_get_property_value_length(contents.get())};
}

} // namespace

DesktopInput parseXSettings(std::span<const std::uint8_t> property)
{
    enum Type : std::uint8_t { Integer = 0, String = 1, Color = 2 };
    DesktopInput found;
    Reader in(property);
    if (!in.has(12))
        return found;
    in.setBigEndian(in.card(1) == 1); // LSBFirst 0, MSBFirst 1
    in.skip(3);
    in.skip(4); // the manager's serial
    std::uint32_t settings = in.card(4);
    for (; settings > 0; --settings) {
        if (!in.has(4))
            break;
        const std::uint32_t type = in.card(1);
        in.skip(1);
        const std::size_t nameLength = in.card(2);
        if (!in.has(padded(nameLength) + 4))
            break;
        const std::string_view name = in.text(nameLength);
        in.skip(padded(nameLength) - nameLength);
        in.skip(4); // when it last changed
        if (type == Integer) {
            if (!in.has(4))
                break;
            const auto value = std::int32_t(in.card(4));
            if (name == "Net/CursorBlink")
                found.cursorBlinks = value != 0;
            else if (name == "Net/CursorBlinkTime")
                found.cursorBlinkTimeMs = milliseconds(value);
            else if (name == "Net/DoubleClickTime")
                found.doubleClickTimeMs = milliseconds(value);
        } else if (type == String) {
            if (!in.has(4))
                break;
            const std::size_t length = in.card(4);
            if (!in.has(padded(length)))
                break;
            in.skip(padded(length));
        } else if (type == Color) {
            if (!in.has(8))
                break;
            in.skip(8);
        } else {
            break; // a type this reader does not know: its length is unknown too
        }
    }
    return found;
}

void applyDesktopInput(const DesktopInput &settings)
{
    QStyleHints *hints = QGuiApplication::styleHints();
    if (settings.cursorBlinks == false)
        hints->setCursorFlashTime(0); // a cursor that never blinks
    else if (settings.cursorBlinkTimeMs)
        hints->setCursorFlashTime(*settings.cursorBlinkTimeMs);
    if (settings.doubleClickTimeMs)
        hints->setMouseDoubleClickInterval(*settings.doubleClickTimeMs);
}

void followDesktopInput()
{
    QTimer::singleShot(0, qApp, [] {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t *x = x11 ? x11->connection() : nullptr)
            applyDesktopInput(parseXSettings(settingsOf(x)));
    });
}

} // namespace shell
