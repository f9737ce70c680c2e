// Build tool: renders a picture ahead, with the program's own renderer, into the form the
// program reads from ":/prerendered/": width, height and image format as three native 32-bit
// numbers, then the pixels, row after row. Without SIZE, the picture at its natural size for a
// device-pixel ratio of 1 (shell::picture()); with SIZE, drawn into a square of SIZE pixels as
// the window icon is (shell::vectorIcon()).
//   ohm_prerender PICTURE.svg OUTPUT [SIZE]
#include "picture_render.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE.svg OUTPUT [SIZE]\n", argv[0]);
        return 2;
    }
    const int size = argc == 4 ? std::atoi(argv[3]) : 0;
    if (argc == 4 && (size <= 0 || size > 1024)) {
        std::fprintf(stderr, "%s: not a size\n", argv[3]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QImage image = size ? shell::renderPicture(path, QSize(size, size))
                        : shell::renderPicture(path, 1.0);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: not a picture\n", argv[1]);
        return 1;
    }
    // An opaque picture is kept as the pixmap holds it; the pixels are the same.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied) == image)
        image = opaque;
    const std::uint32_t header[3] = {
        std::uint32_t(image.width()), std::uint32_t(image.height()), std::uint32_t(image.format())};
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    out.write(reinterpret_cast<const char *>(header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return out.flush() ? 0 : 1;
}
