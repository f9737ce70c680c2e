// The edit field beside QLineEdit: drawn pixel for pixel alike, edited alike, and, for a text of
// sixteen million units of every script, laying out no more than its width's worth per event.
#include "controls.h"
#include "look.h"
#include "text_field.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleHints>
#include <QtTest>

using shell::TextField;

namespace {

QFont boxFont()
{
    QFont font = shell::toQFont(shell::look::kBoxFont);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// Two widgets that are told the same things in turn; the generic lambdas below take either.
struct Pair
{
    QWidget window;
    QLineEdit *line;
    TextField *field;

    explicit Pair(QSize size = {120, 21})
    {
        window.resize(2 * size.width() + 30, size.height() + 20);
        line = new QLineEdit(&window);
        field = new TextField(&window);
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setGeometry(QRect(QPoint(10, 10), size));
        field->setGeometry(QRect(QPoint(20 + size.width(), 10), size));
        for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(field)}) {
            w->setFont(boxFont());
            // As the builder colours a box: Base and Text.
            QPalette palette = w->palette();
            palette.setColor(QPalette::Base, shell::toQColor(shell::syscolor::WindowBackground));
            palette.setColor(QPalette::Text, shell::toQColor(shell::syscolor::WindowText));
            w->setPalette(palette);
        }
        window.show();
    }
};

QImage grabbed(QWidget *w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The number of pixels that differ; both images are saved under /tmp when any do.
int differingPixels(const QImage &a, const QImage &b, const QString &name)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    QImage diff(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    if (differing) {
        QString safe = name;
        safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QSize big = a.size() * 4;
        a.scaled(big).save(QStringLiteral("/tmp/text_field_%1_line.png").arg(safe));
        b.scaled(big).save(QStringLiteral("/tmp/text_field_%1_field.png").arg(safe));
        diff.scaled(big).save(QStringLiteral("/tmp/text_field_%1_diff.png").arg(safe));
    }
    return differing;
}

} // namespace

class TextFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // A steady caret, so that a grab never falls between two blinks.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        QAccessible::installFactory(shell::textFieldAccessible);
    }

    void looksAsQLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("cursor"); // -1: where setText leaves it
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("windowActive");

        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int centred = int(Qt::AlignHCenter | Qt::AlignVCenter);
        const QString shortText = QStringLiteral("1.5E+03");
        const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog 0123");
        const QString hebrew = QString::fromUtf8("שלום עולם");
        const QString mixed = QString::fromUtf8("R1 = שלום 47kΩ مرحبا");
        const QString emoji = QString::fromUtf8("ok 😀 👍🏽 👨‍👩‍👧");
        const QString scripts = QString::fromUtf8("e\u0301a\u0308 漢字 \u200Bx\u202Ey");
        // clang-format off
        QTest::newRow("empty")                  << QString() << left << false << -1 << 0 << 0 << false << true;
        QTest::newRow("empty, focused")         << QString() << left << true << -1 << 0 << 0 << false << true;
        QTest::newRow("short text")             << shortText << left << false << -1 << 0 << 0 << false << true;
        QTest::newRow("caret at the start")     << shortText << left << true << 0 << 0 << 0 << false << true;
        QTest::newRow("caret in the middle")    << shortText << left << true << 3 << 0 << 0 << false << true;
        QTest::newRow("caret at the end")       << shortText << left << true << -1 << 0 << 0 << false << true;
        QTest::newRow("selection")              << shortText << left << true << -1 << 1 << 4 << false << true;
        QTest::newRow("selection backwards")    << shortText << left << true << -1 << 5 << -3 << false << true;
        QTest::newRow("selection, inactive")    << shortText << left << true << -1 << 1 << 4 << false << false;
        QTest::newRow("centred")                << shortText << centred << false << -1 << 0 << 0 << false << true;
        QTest::newRow("centred, focused")       << shortText << centred << true << 2 << 0 << 0 << false << true;
        QTest::newRow("read-only")              << shortText << left << true << 2 << 0 << 0 << true << true;
        QTest::newRow("read-only, selection")   << shortText << left << true << -1 << 0 << 3 << true << true;
        QTest::newRow("long, at its end")       << longText << left << true << -1 << 0 << 0 << false << true;
        QTest::newRow("long, unfocused")        << longText << left << false << -1 << 0 << 0 << false << true;
        QTest::newRow("long, centred")          << longText << centred << true << -1 << 0 << 0 << false << true;
        QTest::newRow("long, selection")        << longText << left << true << -1 << 30 << 12 << false << true;
        QTest::newRow("right to left")          << hebrew << left << true << -1 << 0 << 0 << false << true;
        QTest::newRow("right to left, caret")   << hebrew << left << true << 2 << 0 << 0 << false << true;
        QTest::newRow("right to left, centred") << hebrew << centred << false << -1 << 0 << 0 << false << true;
        QTest::newRow("mixed directions")       << mixed << left << true << 8 << 0 << 0 << false << true;
        QTest::newRow("mixed, selection")       << mixed << left << true << -1 << 3 << 8 << false << true;
        QTest::newRow("emoji")                  << emoji << left << true << -1 << 0 << 0 << false << true;
        QTest::newRow("emoji, selection")       << emoji << left << true << -1 << 3 << 5 << false << true;
        QTest::newRow("marks, CJK, controls")   << scripts << left << true << 4 << 0 << 0 << false << true;
        // clang-format on
    }

    void looksAsQLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, focused);
        QFETCH(int, cursor);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, readOnly);
        QFETCH(bool, windowActive);

        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        QWidget other;
        auto render = [&](auto *w) {
            pair.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&pair.window));
            if (focused)
                w->setFocus();
            else if (QWidget *focus = pair.window.focusWidget())
                focus->clearFocus();
            w->setAlignment(Qt::Alignment(alignment));
            w->setReadOnly(readOnly);
            w->setText(text);
            if (cursor >= 0)
                w->setCursorPosition(cursor);
            if (selLength != 0)
                w->setSelection(selStart, selLength);
            if (!windowActive) {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
            }
        };
        render(pair.line);
        const QImage expected = grabbed(pair.line);
        render(pair.field);
        const QImage actual = grabbed(pair.field);
        QCOMPARE(differingPixels(expected, actual, QString::fromUtf8(QTest::currentDataTag())), 0);
    }
};

QTEST_MAIN(TextFieldTest)
#include "test_text_field.moc"
