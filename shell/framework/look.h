// The look shared by all screens: the button face, the caption colours, the fonts, the pictures.
// clang-format off
#pragma once

#include "screen_model.h"

namespace shell::look {

inline constexpr ColorRef kButtonFace{0x00FF8080};   // light blue
inline constexpr ColorRef kLightYellow{0x0080FFFF};  // red 255, green 255, blue 128
inline constexpr ColorRef kRed{0x000000FF};
inline constexpr ColorRef kTeal{0x00808000};         // red 0, green 128, blue 128: below the diagrams
inline constexpr ColorRef kLightRed{0x008080FF};     // red 255, green 128, blue 128: prompts on teal
inline constexpr ColorRef kBlue{0x00FF0000};

inline constexpr FontSpec kFont{};                   // MS Sans Serif 8.25 pt bold
inline constexpr FontSpec kBoxFont{.size = 9.75};    // the larger text of boxes and captions

/** The schematic tile, and its large form two across and two down. */
inline constexpr PictureSpec kTile{.resource = ":/tile.svg"};
inline constexpr PictureSpec kLargeTile{.resource = ":/tile.svg", .repeat = 2};

} // namespace shell::look
// clang-format on
