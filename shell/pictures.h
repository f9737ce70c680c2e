// Background pictures, rendered from their vector assets at the display's resolution.
#pragma once

#include <QPixmap>

#include <string_view>

namespace shell {

/**
 * The picture of a resource (":/tile.svg") at its natural size in logical pixels, rendered for
 * `devicePixelRatio`, so it stays sharp on high-density displays. Rendered once per ratio.
 */
QPixmap picture(std::string_view resource, qreal devicePixelRatio);

/** Lets go of the rendered picture; the next picture() call renders it again. */
void releasePicture(std::string_view resource, qreal devicePixelRatio);

} // namespace shell
