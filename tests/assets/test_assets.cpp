// The pictures as the program loads them: natural size, and the lettering of the circuit
// diagrams, which must print exactly the formulas their screens compute, in their colours.
#include <QColor>
#include <QFile>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

namespace {

struct Lettering
{
    QString text;
    QColor fill;
};

// Every <text> of an SVG with the fill it inherits from its enclosing groups.
std::vector<Lettering> letteringOf(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Lettering> found;
    std::vector<QString> fills{QStringLiteral("#000000")};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto fill = xml.attributes().value(QStringLiteral("fill"));
            fills.push_back(fill.isEmpty() ? fills.back() : fill.toString());
            if (xml.name() == QStringLiteral("text")) {
                const QColor colour(fills.back());
                found.push_back({xml.readElementText(), colour});
                fills.pop_back();
            }
        } else if (xml.isEndElement()) {
            fills.pop_back();
        }
    }
    return found;
}

using Expected = std::vector<std::pair<QString, QColor>>;

const QColor kDarkRed(128, 0, 0), kRed(255, 0, 0), kTeal(0, 128, 128), kBlueViolet(64, 0, 255),
    kLightBlue(0, 128, 255);

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void picturesHaveTheirNaturalSize_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("schematic tile") << ":/tile.svg" << QSize(360, 400);
        QTest::newRow("monostable diagram") << ":/diagram_monostable.svg" << QSize(400, 300);
        QTest::newRow("astable diagram") << ":/diagram_astable.svg" << QSize(425, 300);
        QTest::newRow("inverting diagram") << ":/diagram_inverting.svg" << QSize(400, 203);
        QTest::newRow("non-inverting diagram") << ":/diagram_noninverting.svg" << QSize(400, 209);
    }
    void picturesHaveTheirNaturalSize()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QSvgRenderer renderer(resource);
        QVERIFY2(renderer.isValid(), qPrintable(resource));
        QCOMPARE(renderer.defaultSize(), size);
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));
    }

    void diagramsLetterTheirFormulas_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<Expected>("expected");
        QTest::newRow("monostable pulse width")
            << ":/diagram_monostable.svg"
            << Expected{{"555", kDarkRed}, {"Vcc +5 to +15 volts", kRed}, {"4 Reset", kRed},
                   {"Monostable Pulse", kLightBlue}, {"T= R1 x C1", kLightBlue},
                   {"T is independent of Vcc", kLightBlue}, {"T", kRed}, {"S1", kRed},
                   {".01uf", kRed}, {"Basic", kDarkRed}, {"Monostable", kDarkRed},
                   {"Mode", kDarkRed}};
        QTest::newRow("astable times and frequency")
            << ":/diagram_astable.svg"
            << Expected{{"555", kDarkRed}, {"Vcc +5 to +15 volts", kRed}, {"4 Reset", kRed},
                   {"Basic astable mode.", kBlueViolet}, {"T1=.693(R1+R2)C1", kBlueViolet},
                   {"T2=.693(R2 x C1)", kBlueViolet}, {"Freq= 1.44 / (R1+R2)C1", kBlueViolet},
                   {"T1", kRed}, {"T2", kRed}, {"Basic", kDarkRed}, {"Astable", kDarkRed},
                   {"Mode", kDarkRed}};
        QTest::newRow("inverting gain and bias resistor")
            << ":/diagram_inverting.svg"
            << Expected{{"741", kRed}, {"Input", kDarkRed}, {"Output", kDarkRed}, {"R1", kDarkRed},
                   {"R2", kDarkRed}, {"R3", kDarkRed}, {"+V", kDarkRed}, {"-V", kDarkRed},
                   {"Inverting", kTeal}, {"Amplifier", kTeal}, {"Gain = - ( R2/R1 )", kBlueViolet},
                   {"R3 = ( R1*R2 )/( R1+R2 )", kBlueViolet}};
        QTest::newRow("non-inverting gain")
            << ":/diagram_noninverting.svg"
            << Expected{{"741", kRed}, {"Input", kDarkRed}, {"Output", kDarkRed}, {"R1", kDarkRed},
                   {"R2", kDarkRed}, {"+V", kDarkRed}, {"-V", kDarkRed}, {"Non-Inverting", kTeal},
                   {"Amplifier", kTeal}, {"Gain = 1 + ( R2/R1 )", kBlueViolet}};
    }
    void diagramsLetterTheirFormulas()
    {
        QFETCH(QString, resource);
        QFETCH(Expected, expected);
        const std::vector<Lettering> lettering = letteringOf(resource);
        for (const auto &[text, colour] : expected) {
            bool shown = false;
            for (const Lettering &l : lettering)
                shown = shown || (l.text == text && l.fill == colour);
            QVERIFY2(shown,
                qPrintable(QStringLiteral("\"%1\" in %2 is missing").arg(text, colour.name())));
        }
    }
};

QTEST_MAIN(TestAssets)
#include "test_assets.moc"
