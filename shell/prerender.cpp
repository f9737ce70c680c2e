// Build tool: renders a picture ahead for a device-pixel ratio of 1, with the program's own
// renderer, into the form shell::picture() reads from ":/prerendered/": width, height and image
// format as three native 32-bit numbers, then the pixels, row after row.
//   ohm_prerender PICTURE.svg OUTPUT
#include "picture_render.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE.svg OUTPUT\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a picture\n", argv[1]);
        return 1;
    }
    QImage image = shell::renderPicture(renderer, 1.0);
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
