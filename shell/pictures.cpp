// Renders vector pictures once per device-pixel ratio and keeps them in Qt's pixmap cache.
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace shell {

namespace {

QString cacheKey(const QString &path, qreal devicePixelRatio)
{
    return path + QLatin1Char('@') + QString::number(devicePixelRatio);
}

QString pathOf(std::string_view resource)
{
    return QString::fromUtf8(resource.data(), qsizetype(resource.size()));
}

} // namespace

QPixmap picture(std::string_view resource, qreal devicePixelRatio)
{
    const QString path = pathOf(resource);
    const QString key = cacheKey(path, devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    QSvgRenderer renderer(path);
    const QSize natural = renderer.defaultSize();
    QImage image(int(std::ceil(natural.width() * devicePixelRatio)),
        int(std::ceil(natural.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    cached = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, cached);
    return cached;
}

void releasePicture(std::string_view resource, qreal devicePixelRatio)
{
    QPixmapCache::remove(cacheKey(pathOf(resource), devicePixelRatio));
}

} // namespace shell
