// The pictures as the screens get them: the start-up tile rendered ahead by the build must be the
// very picture its vector asset draws, and a picture let go is drawn again the same.
#include "picture_render.h"
#include "pictures.h"

#include <QtTest>

class PicturesTest : public QObject
{
    Q_OBJECT

private:
    static QImage drawnFromAsset(const char *resource, qreal ratio)
    {
        QSvgRenderer renderer(QString::fromLatin1(resource));
        return shell::renderPicture(renderer, ratio)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
