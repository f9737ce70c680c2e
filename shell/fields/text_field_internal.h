// What the edit field's files share: QLineEdit's margins, the layout window's measures, and the
// text as the layout shows it.
#pragma once

#include <QString>
#include <QStringView>

namespace shell::text_field_internal {

// QLineEdit's margins between the contents rectangle and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// The layout window: at least this many units either side of the caret, whatever the width.
constexpr int kMinMargin = 128;
// A window edge is a grapheme boundary within this reach of where it was wanted, found with at
// least this much text on either side of it.
constexpr int kSnapContext = 32;

// The text as the layout shows it: what QLineEdit replaces by spaces, so that a font without a
// glyph for them draws no box.
QString shownText(QStringView text);

} // namespace shell::text_field_internal
