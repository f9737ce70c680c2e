// The picture renderer as a module of the program's own (ohmworks-pictures.so), loaded the first
// time a picture the build did not render ahead is drawn, so that starting the program loads
// neither it nor the SVG library it draws with. The module and the program share this header.
#pragma once

class QImage;
class QSize;
class QString;

namespace shell {

/**
 * Draws the picture of `path` into `drawn`, on transparency: into an image of `pixels` when they
 * are valid, otherwise at the picture's natural size for `devicePixelRatio`. A null image when
 * the file is not a picture.
 */
using PictureRenderer = void (*)(const QString &path, const QSize &pixels,
    double devicePixelRatio, QImage &drawn);

/** The name under which the module exports its PictureRenderer. */
inline constexpr char kPictureRendererSymbol[] = "ohm_render_picture";

} // namespace shell
