// Background pictures, rendered from their vector assets at the display's resolution.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace shell {

/**
 * The picture of a resource (":/tile.svg") at its natural size in logical pixels, rendered for
 * `devicePixelRatio`, so it stays sharp on high-density displays. Rendered once per ratio.
 */
QPixmap picture(std::string_view resource, qreal devicePixelRatio);

/**
 * An icon drawn from the vector picture at whatever size it is asked for. It is drawn by the
 * program's own renderer, so no icon plugin is looked for or loaded.
 */
QIcon vectorIcon(std::string_view resource);

/** Lets go of the rendered picture; the next picture() call renders it again. */
void releasePicture(std::string_view resource, qreal devicePixelRatio);

} // namespace shell
