// Drawing a vector picture into an image, the one way the program does it: at run time, and in
// the build for the pictures it renders ahead (shell/pictures/prerender.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cmath>

namespace shell {

/** The picture `renderer` holds drawn into an image of `pixels`, on transparency. */
inline QImage renderPicture(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

/**
 * The picture drawn into an image of `pixels`, whatever its natural size, on transparency; with
 * no size given, at its natural size. A null image when the file is not a picture.
 */
inline QImage renderPicture(const QString &path, QSize pixels = {})
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    return renderPicture(renderer, pixels.isValid() ? pixels : renderer.defaultSize());
}

/** The picture at its natural size in logical pixels, for `devicePixelRatio`, read once. */
inline QImage renderPicture(const QString &path, qreal devicePixelRatio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    QImage image = renderPicture(renderer,
        QSize(int(std::ceil(natural.width() * devicePixelRatio)),
            int(std::ceil(natural.height() * devicePixelRatio))));
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

/**
 * The sizes, in pixels, at which the window icon is rendered ahead by the build: the ones Qt asks
 * a scalable icon for to give an X11 window its icon. Other sizes are drawn when asked for.
 */
inline constexpr int kIconSizes[] = {16, 32, 64, 128};

} // namespace shell
