// The look the two resistor screens share: the drawn resistor's leads and the 12 pt texts.
#pragma once

#include "screen_model.h"

namespace resistor_look {

inline constexpr shell::ColorRef kLead{0x00004080}; // the brown of the leads
inline constexpr shell::FontSpec kValueFont{.size = 12};
inline constexpr shell::FontSpec kHeadingFont{.size = 12, .italic = true};

} // namespace resistor_look
