// The pictures as the screens and the windows get them: whether the build rendered them ahead (the
// start-up tile, the icon's common sizes) or the program draws them when shown, they must be the
// very pictures their vector assets draw, and a picture let go is drawn again the same.
#include "pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>

class PicturesTest : public QObject
{
    Q_OBJECT

private:
    // The asset drawn by Qt's SVG renderer itself into an image of `pixels`, on transparency.
    static QImage drawnFromAsset(const QString &resource, QSize pixels)
    {
        QSvgRenderer renderer(resource);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
        return image;
    }
    static QImage drawnFromAsset(const char *resource, qreal ratio)
    {
        const QSize natural = QSvgRenderer(QString::fromLatin1(resource)).defaultSize();
        QImage image = drawnFromAsset(QString::fromLatin1(resource),
            QSize(int(std::ceil(natural.width() * ratio)),
                int(std::ceil(natural.height() * ratio))));
        image.setDevicePixelRatio(ratio);
        return image;
    }
    static QImage asShown(const QPixmap &picture)
    {
        return picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private slots:
    void pictureIsWhatItsAssetDraws_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("tile, rendered ahead") << ":/tile.svg" << 1.0 << QSize(360, 400);
        QTest::newRow("tile on a dense display") << ":/tile.svg" << 2.0 << QSize(720, 800);
        QTest::newRow("a diagram, rendered when shown")
            << ":/diagram_monostable.svg" << 1.0 << QSize(400, 300);
    }

    void pictureIsWhatItsAssetDraws()
    {
        QFETCH(QString, resource);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        const QByteArray name = resource.toLatin1();
        const QPixmap picture = shell::picture(name.toStdString(), ratio);
        QCOMPARE(picture.size(), pixels);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(asShown(picture), drawnFromAsset(name.constData(), ratio));
    }

    void iconIsWhatItsAssetDraws_data()
    {
        QTest::addColumn<int>("pixels");
        for (int pixels : {16, 32, 64, 128})
            QTest::addRow("%d px, rendered ahead", pixels) << pixels;
        for (int pixels : {20, 48, 256})
            QTest::addRow("%d px, drawn when asked for", pixels) << pixels;
    }

    void iconIsWhatItsAssetDraws()
    {
        QFETCH(int, pixels);
        const QIcon icon = shell::vectorIcon(":/icon.svg");
        const QImage shown = asShown(icon.pixmap(QSize(pixels, pixels)));
        QCOMPARE(shown.size(), QSize(pixels, pixels));
        QCOMPARE(shown, drawnFromAsset(QStringLiteral(":/icon.svg"), QSize(pixels, pixels)));
    }

    void aPictureLetGoIsDrawnAgainTheSame()
    {
        const QImage before = asShown(shell::picture(":/diagram_astable.svg", 1.0));
        shell::releasePicture(":/diagram_astable.svg", 1.0);
        const QImage after = asShown(shell::picture(":/diagram_astable.svg", 1.0));
        QCOMPARE(after, before);
        QVERIFY(!after.isNull());
    }
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
