// Drawing a vector picture into an image, the one way the program does it: at run time, and in
// the build for the pictures it renders ahead (shell/prerender.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace shell {

/** The picture at its natural size in logical pixels, for `devicePixelRatio`, on transparency. */
inline QImage renderPicture(QSvgRenderer &renderer, qreal devicePixelRatio)
{
    const QSize natural = renderer.defaultSize();
    QImage image(int(std::ceil(natural.width() * devicePixelRatio)),
        int(std::ceil(natural.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace shell
