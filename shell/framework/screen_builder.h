// Turns a screen's layout table into widgets.
#pragma once

#include "screen_model.h"

#include <string_view>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QObject;
class QString;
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

/**
 * Qt reports a plain top-level widget as a client area; a screen is a window to a screen reader,
 * named by its caption. An accessibility factory: Qt keeps the first interface it makes for a
 * widget, so it is installed before the first screen exists (init()).
 */
QAccessibleInterface *screenAsWindow(const QString &className, QObject *object);

} // namespace shell
