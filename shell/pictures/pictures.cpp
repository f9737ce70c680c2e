// Renders vector pictures once per device-pixel ratio and keeps them in Qt's pixmap cache. The
// start-up screen's picture, for a ratio of 1, and the window icon at its common sizes come
// rendered ahead by the build; the others are drawn when first asked for.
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

// A picture the build rendered ahead (prerender.cpp), by its name under ":/prerendered/": width,
// height and image format as three 32-bit numbers, then the pixels. The image reads them where
// they lie in the program; a null image when there is none.
QImage prerendered(const QString &name)
{
    const QResource resource(QStringLiteral(":/prerendered/") + name);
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

// The picture drawn into `pixels`, or at its natural size for `devicePixelRatio`.
QImage drawnPicture(const QString &path, QSize pixels, qreal devicePixelRatio)
{
    return pixels.isValid() ? renderPicture(path, pixels) : renderPicture(path, devicePixelRatio);
}

// The resource's name without its ":/", the way the build names what it rendered ahead.
QString nameOf(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) ? path.mid(2) : QString();
}

// The picture drawn into the rectangle it is given, whatever its size; the square sizes the
// build rendered ahead ("icon.svg@16") come as they were rendered, and the picture is read only
// for a size the build did not render.
class VectorIconEngine : public QIconEngine
{
public:
    explicit VectorIconEngine(const QString &path) : m_path(path) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QImage image;
        if (size.width() == size.height())
            image = prerendered(
                nameOf(m_path) + QLatin1Char('@') + QString::number(size.width()));
        if (image.isNull())
            image = drawnPicture(m_path, size, 1.0);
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

    QImage image = devicePixelRatio == 1.0 ? prerendered(nameOf(path)) : QImage();
    if (image.isNull())
        image = drawnPicture(path, QSize(), devicePixelRatio);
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
