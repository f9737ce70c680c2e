// Renders vector pictures once per device-pixel ratio and keeps them in Qt's pixmap cache. The
// start-up screen's picture comes rendered ahead by the build, for a ratio of 1.
#include "pictures.h"

#include "picture_render.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace shell {

namespace {

// A picture the build rendered ahead (shell/prerender.cpp): ":/prerendered/tile.svg" for
// ":/tile.svg", holding width, height and image format as three 32-bit numbers, then the pixels.
// The image reads them where they lie in the program; a null image when there is none.
QImage prerendered(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio != 1.0 || !path.startsWith(QLatin1String(":/")))
        return {};
    const QResource resource(QStringLiteral(":/prerendered/") + path.mid(2));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    std::uint32_t header[3];
    if (resource.size() < qint64(sizeof header))
        return {};
    std::memcpy(header, resource.data(), sizeof header);
    const auto format = QImage::Format(header[2]);
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || resource.size() != qint64(sizeof header) + qint64(header[0]) * header[1] * 4)
        return {};
    const uchar *pixels = resource.data() + sizeof header;
    const QImage image(pixels, int(header[0]), int(header[1]), int(header[0]) * 4, format);
    // Rows of 32-bit pixels must start on a 32-bit boundary; elsewhere they are copied.
    return reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 ? image : image.copy();
}

// Draws the picture into the rectangle it is given, whatever its size.
class VectorIconEngine : public QIconEngine
{
public:
    explicit VectorIconEngine(const QString &path) : m_path(path) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        QSvgRenderer(m_path).render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paint(&painter, image.rect(), mode, state);
        }
        return QPixmap::fromImage(std::move(image));
    }
    // Sharp at the device's resolution: drawn with `scale` device pixels to a logical one.
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap drawn = pixmap((QSizeF(size) * scale).toSize(), mode, state);
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }
    QIconEngine *clone() const override { return new VectorIconEngine(m_path); }
    QString key() const override { return QStringLiteral("ohmworks-vector"); }

private:
    QString m_path;
};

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

    QImage image = prerendered(path, devicePixelRatio);
    if (image.isNull()) {
        QSvgRenderer renderer(path);
        image = renderPicture(renderer, devicePixelRatio);
    }
    cached = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, cached);
    return cached;
}

QIcon vectorIcon(std::string_view resource)
{
    return QIcon(new VectorIconEngine(pathOf(resource)));
}

void releasePicture(std::string_view resource, qreal devicePixelRatio)
{
    QPixmapCache::remove(cacheKey(pathOf(resource), devicePixelRatio));
}

} // namespace shell
