// The module that draws the pictures the build did not render ahead (shell/picture_module.h).
#include "picture_module.h"

#include "picture_render.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT void ohm_render_picture(
    const QString &path, const QSize &pixels, double devicePixelRatio, QImage &drawn)
{
    drawn = pixels.isValid() ? shell::renderPicture(path, pixels)
                             : shell::renderPicture(path, qreal(devicePixelRatio));
}

static_assert(std::is_same_v<decltype(&ohm_render_picture), shell::PictureRenderer>);
