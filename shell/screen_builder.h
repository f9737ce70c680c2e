// Turns a screen's layout table into widgets.
#pragma once

#include "screen_model.h"

#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace shell {

/** The widgets built for a layout's controls, in table order. */
struct BuiltControls
{
    std::vector<std::pair<std::string_view, QWidget *>> widgets;
    QWidget *firstInTabOrder = nullptr; ///< the focusable control with the lowest TabIndex
};

/**
 * Builds every control of the layout onto `surface`, placed and sized from twips, with fonts,
 * colours, tooltips, stacking order and tab order as the table gives them.
 */
BuiltControls buildControls(const ScreenLayout &layout, QWidget *surface);

} // namespace shell
