// The SVG library is loaded only when a picture the build did not render ahead is first shown:
// starting the program at its main menu loads neither it nor the picture module, and the first
// diagram screen loads both and shows its diagram. Where the module is looked for, as a table.
#include "all_screens.h"
#include "pictures.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"

#include <QApplication>
#include <QtTest>

#include <link.h>

#include <cstring>

namespace {

// Whether a loaded object's file name holds `part`.
bool loaded(const char *part)
{
    struct Search
    {
        const char *part;
        bool found = false;
    } search{part};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->part))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

} // namespace

class TestPictureModule : public QObject
{
    Q_OBJECT

private slots:
    void theSvgLibraryWaitsForTheFirstDiagram()
    {
        QVERIFY2(!loaded("libQt6Svg"), "the test itself must not link the SVG library");
        shell::init();
        shell::ScreenRegistry registry;
        shell::addAllScreens(registry);
        shell::Screen &menu = shell::start(registry, "frmMainMenu");
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QImage menuShown = menu.grab().toImage();
        QVERIFY(!menuShown.isNull());
        QVERIFY(!loaded("libQt6Svg"));
        QVERIFY(!loaded("ohmworks-pictures"));

        menu.hide();
        shell::Screen &timer = registry.get("frmMonoTimer");
        timer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&timer));
        QVERIFY(loaded("ohmworks-pictures"));
        QVERIFY(loaded("libQt6Svg"));
        // The diagram the screen shows is drawn: it holds more than one colour.
        const QImage diagram =
            shell::picture(":/diagram_monostable.svg", timer.devicePixelRatioF()).toImage();
        QVERIFY(!diagram.isNull());
        bool drawn = false;
        for (int y = 0; y < diagram.height() && !drawn; y += 3)
            for (int x = 0; x < diagram.width() && !drawn; x += 3)
                drawn = diagram.pixel(x, y) != diagram.pixel(0, 0);
        QVERIFY2(drawn, "the diagram is of one colour");
    }

    void moduleIsLookedForWhereTheProgramCameFrom_data()
    {
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("buildDir");
        QTest::addColumn<QString>("module");
        const QString build = QStringLiteral("/home/u/ohmworks/build");
        const QString inBuild = build + QStringLiteral("/lib/ohmworks/ohmworks-pictures.so");
        QTest::newRow("the program in the build tree") << build << build << inBuild;
        QTest::newRow("a test below it") << build + "/tests/shell" << build << inBuild;
        QTest::newRow("a folder that only begins alike")
            << build + "-old" << build << QStringLiteral("installed");
        QTest::newRow("installed") << QStringLiteral("/usr/bin") << build
                                   << QStringLiteral("installed");
        QTest::newRow("no build tree known") << QStringLiteral("/usr/bin") << QString()
                                             << QStringLiteral("installed");
    }

    void moduleIsLookedForWhereTheProgramCameFrom()
    {
        QFETCH(QString, programDir);
        QFETCH(QString, buildDir);
        QFETCH(QString, module);
        const QString path = shell::pictureModulePath(programDir, buildDir);
        if (module != QLatin1String("installed")) {
            QCOMPARE(path, module);
            return;
        }
        // Installed: in a private folder of the library folder beside the program's.
        const QString prefix = QDir::cleanPath(programDir + QStringLiteral("/.."));
        QVERIFY2(path.startsWith(prefix + QStringLiteral("/lib")), qPrintable(path));
        QVERIFY2(path.endsWith(QStringLiteral("/ohmworks/ohmworks-pictures.so")), qPrintable(path));
        QVERIFY2(buildDir.isEmpty() || !path.startsWith(buildDir + QLatin1Char('/')),
            qPrintable(path));
    }
};

QTEST_MAIN(TestPictureModule)
#include "test_picture_module.moc"
