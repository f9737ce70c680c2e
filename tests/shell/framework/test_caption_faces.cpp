// Every caption is drawn in its face alone: no fallback face is searched for a character it
// lacks, so each character of every caption on every screen must be in the face it is drawn in.
// What a user types into a box or list may be any text, and there every face on the system is
// searched as usual.
#include "all_screens.h"
#include "list_field.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

const char *const kScreens[] = {"frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu",
    "frmTimerMenu", "frmOhms", "frmResistorColor", "frmResistorValue", "frmOpamp", "frmOpamp1",
    "frmMonoTimer", "frmAstableTimer"};

QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(w))
        return frame->title();
    return {};
}

} // namespace

class CaptionFacesTest : public QObject
{
    Q_OBJECT

    shell::ScreenRegistry registry;

private slots:
    void initTestCase()
    {
        shell::init();
        shell::addAllScreens(registry);
    }

    void everyCaptionIsInItsFaceAndTypedTextInAnyFace_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : kScreens)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyCaptionIsInItsFaceAndTypedTextInAnyFace()
    {
        QFETCH(QString, screen);
        shell::Screen &s = registry.get(screen.toStdString());
        int captions = 0;
        for (const QWidget *w : s.findChildren<QWidget *>()) {
            if (qobject_cast<const shell::TextField *>(w) || qobject_cast<const shell::ListField *>(w)
                || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)) {
                QVERIFY2(!(w->font().styleStrategy() & QFont::NoFontMerging),
                    qPrintable(w->objectName() + QStringLiteral(" would not show typed text")));
                continue;
            }
            const QString caption = captionOf(w);
            if (caption.isEmpty())
                continue;
            ++captions;
            QVERIFY2(w->font().styleStrategy() & QFont::NoFontMerging,
                qPrintable(w->objectName() + QStringLiteral(" searches other faces")));
            // The face the caption is drawn in is the installed one it was laid out in.
            QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
            const QFontMetrics metrics(w->font());
            for (const char32_t c : caption.toUcs4()) {
                QVERIFY2(metrics.inFontUcs4(c),
                    qPrintable(QStringLiteral("%1: U+%2 of \"%3\" is not in its face")
                            .arg(w->objectName())
                            .arg(uint(c), 4, 16, QLatin1Char('0'))
                            .arg(caption)));
            }
        }
        QVERIFY(captions > 0);
    }
};

QTEST_MAIN(CaptionFacesTest)
#include "test_caption_faces.moc"
