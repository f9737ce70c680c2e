// The static description of a screen and its controls: colours, fonts, control specs, layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace shell {

/**
 * A colour written &H00BBGGRR: red in the low byte, then green, then blue. With the top bit set,
 * &H80000000 + n names the platform's system colour n instead of a fixed colour.
 */
struct ColorRef
{
    std::uint32_t value = 0;

    constexpr bool isSystem() const { return (value & 0x80000000u) != 0; }
    constexpr int systemIndex() const { return int(value & 0xFFu); }
    constexpr int red() const { return int(value & 0xFFu); }
    constexpr int green() const { return int((value >> 8) & 0xFFu); }
    constexpr int blue() const { return int((value >> 16) & 0xFFu); }
    friend constexpr bool operator==(ColorRef, ColorRef) = default;
};

/** The system colours the screens rely on. */
namespace syscolor {
inline constexpr ColorRef WindowBackground{0x80000005};
inline constexpr ColorRef WindowText{0x80000008};
inline constexpr ColorRef ButtonFace{0x8000000F};
inline constexpr ColorRef ButtonText{0x80000012};
} // namespace syscolor

/** A font as the screens name it; sizes in points at 96 dots per inch. */
struct FontSpec
{
    std::string_view face = "MS Sans Serif";
    double size = 8.25;
    int weight = 700;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

enum class Kind {
    CommandButton,
    Label,
    TextBox,
    OptionButton,
    ComboBox,
    Frame,
    Group, ///< option buttons gathered without a frame: drawn nothing, heard as their group
    Shape,
    Line,
    Image
};

/** Label and text-box text alignment. */
enum class Alignment { Left = 0, Center = 2 };
/** Labels: transparent or filled; shapes: opaque fill or outline only. */
enum class BackStyle { Transparent = 0, Opaque = 1 };
/** Command buttons: graphical buttons paint their face in their BackColor. */
enum class ButtonStyle { Standard = 0, Graphical = 1 };

/** One control of a screen. Geometry in twips, relative to the container's top-left corner. */
struct ControlSpec
{
    std::string_view name;
    Kind kind = Kind::Label;
    std::string_view container = {}; ///< empty: the screen; otherwise the name of a Frame or Group
    std::string_view caption = {}; ///< may hold one "&" before the access key
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< lines only
    std::int16_t tabIndex = -1; ///< -1: the kind has no place in the tab order
    std::optional<ColorRef> foreColor = {};
    std::optional<ColorRef> backColor = {};
    std::optional<ColorRef> borderColor = {};
    const FontSpec *font = nullptr; ///< null: the screen font
    std::string_view toolTipText = {};
    Alignment alignment = Alignment::Left;
    BackStyle backStyle = BackStyle::Transparent;
    ButtonStyle style = ButtonStyle::Standard;
    std::span<const std::string_view> list = {}; ///< combo boxes: the drop-down items
    /**
     * Text boxes and combo boxes: the control whose caption tells a screen reader what this one
     * is (the label that prompts it, the unit label of a result, the button that fills it).
     * Empty: the tooltip names the box. Groups: the label whose caption names the group.
     */
    std::string_view labelledBy = {};
    /** What a screen reader calls a box that no caption or tooltip of its screen names. */
    std::string_view accessibleName = {};
    /**
     * Text boxes and shapes that a Click handler writes (a result, a formula, a band): when a
     * handler changes what one shows, a screen reader is told its new value.
     */
    bool announced = false;
};

/** A background picture: an asset drawn from the top-left corner, `repeat` times across and down. */
struct PictureSpec
{
    std::string_view resource;
    int repeat = 1;
};

/** Where a screen first appears: in the middle of the desktop (the one place the screens use). */
enum class StartUpPosition { CenterScreen };

/** A whole screen: its own properties and its controls. */
struct ScreenLayout
{
    std::string_view name; ///< the key in the screen registry, e.g. "frmMainMenu"
    std::string_view caption; ///< window title, trailing blanks kept
    std::int32_t clientWidth = 0, clientHeight = 0; ///< twips
    std::optional<ColorRef> backColor = {}; ///< absent: the button face colour
    const PictureSpec *picture = nullptr;
    const FontSpec *font = nullptr; ///< the screen font, for controls without their own
    StartUpPosition startUpPosition = StartUpPosition::CenterScreen;
    std::span<const ControlSpec> controls = {};
};

/** Whether controls may stand inside one of this kind: a frame, or a group of options. */
constexpr bool holdsControls(Kind kind)
{
    return kind == Kind::Frame || kind == Kind::Group;
}

/** Twips to logical pixels: 15 twips to a pixel, rounded to the nearest pixel. */
constexpr int twipsToPixels(std::int32_t twips)
{
    // t = 15q + r never falls on a half pixel, so rounding is exact in integers.
    return twips >= 0 ? int((twips + 7) / 15) : -int((-twips + 7) / 15);
}

constexpr bool takesFocus(Kind kind)
{
    return kind == Kind::CommandButton || kind == Kind::TextBox || kind == Kind::OptionButton
        || kind == Kind::ComboBox;
}

/**
 * Checks a control table without building it: unique names and tab indices, prefixes by kind,
 * containers that are frames or groups (a group in nothing), a name for a screen reader on every
 * text box, combo box and group, and only boxes and shapes announced.
 */
constexpr bool wellFormed(std::span<const ControlSpec> controls)
{
    auto prefixed = [](std::string_view name, std::string_view prefix) {
        return name.substr(0, prefix.size()) == prefix;
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlSpec &c = controls[i];
        if (c.name.empty())
            return false;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (c.name == controls[j].name)
                return false;
            if (c.tabIndex >= 0 && c.tabIndex == controls[j].tabIndex)
                return false;
        }
        switch (c.kind) {
        case Kind::CommandButton:
            if (!prefixed(c.name, "cm")) // cmd…, and the one cmMainMenu
                return false;
            break;
        case Kind::TextBox:
            if (!prefixed(c.name, "txt"))
                return false;
            break;
        case Kind::OptionButton:
            if (!prefixed(c.name, "opt"))
                return false;
            break;
        case Kind::ComboBox:
            if (!prefixed(c.name, "cbo"))
                return false;
            break;
        case Kind::Group:
            if (!prefixed(c.name, "grp") || c.labelledBy.empty() || !c.container.empty())
                return false;
            break;
        default:
            break;
        }
        if (takesFocus(c.kind) && c.tabIndex < 0)
            return false;
        if (!c.container.empty()) {
            bool found = false;
            for (const ControlSpec &f : controls)
                found = found || (holdsControls(f.kind) && f.name == c.container);
            if (!found)
                return false;
        }
        // A box is named by the caption of another control of the same screen, or by its
        // tooltip, or, only where it has neither, by a name of its own; a group by a label.
        const bool box = c.kind == Kind::TextBox || c.kind == Kind::ComboBox;
        if (!c.labelledBy.empty()) {
            if (!(box || c.kind == Kind::Group) || !c.accessibleName.empty()
                || c.labelledBy == c.name)
                return false;
            bool found = false;
            for (const ControlSpec &l : controls) {
                found = found
                    || (l.name == c.labelledBy && !l.caption.empty()
                        && (l.kind == Kind::Label
                            || (box
                                && (l.kind == Kind::CommandButton
                                    || l.kind == Kind::OptionButton))));
            }
            if (!found)
                return false;
        } else if (!c.accessibleName.empty()) {
            if (!box || !c.toolTipText.empty())
                return false;
        } else if (box && c.toolTipText.empty()) {
            return false;
        }
        // What is told of a change is a box's text or a band's colour name.
        if (c.announced && c.kind != Kind::TextBox && c.kind != Kind::Shape)
            return false;
    }
    return true;
}

} // namespace shell
