// Drawing a vector picture into an image, the one way the program does it: at run time, and in
// the build for the pictures it renders ahead (shell/prerender.cpp). The pictures are read by
// Qt's SVG image reader, a plugin Qt loads the first time a picture is drawn, so that start-up,
// whose pictures the build rendered ahead, never loads the SVG library at all.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cmath>

namespace shell {

/**
 * The picture drawn into an image of `pixels`, whatever its natural size, on transparency; with
 * no size given, at its natural size. A null image when the file is not a picture.
 */
inline QImage renderPicture(const QString &path, QSize pixels = {})
{
    QImageReader reader(path, "svg");
    if (pixels.isValid())
        reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

/** The picture at its natural size in logical pixels, for `devicePixelRatio`. */
inline QImage renderPicture(const QString &path, qreal devicePixelRatio)
{
    const QSize natural = QImageReader(path, "svg").size();
    QImage image = renderPicture(path,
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
