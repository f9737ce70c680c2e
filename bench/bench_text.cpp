// Long texts in the boxes, as a user meets them: a paste, the keystroke after it and a Calculate
// that reads the box, each from the key press to the box repainted, for texts of digits and of
// mixed scripts at 10 kB, 1 MB and 16 MB, in the program's edit field and in Qt's QLineEdit side
// by side. Prints one line per case: "FIELD TEXT SIZE paste_ms P key_ms K calculate_ms C", the
// median of three runs each, or "skipped" where one run would take longer than ten seconds.
//   bench_text
#include "runtime.h"
#include "text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// A sample of what a paste from anywhere may hold: Latin, accents and combining marks, Arabic,
// Hebrew, a right-to-left override, zero-width spaces, emoji (one a joined sequence), CJK, and
// a lone surrogate of each kind, repeated to the size asked for.
QString mixedScripts(qsizetype size)
{
    const QString sample = QString::fromUtf16(
        u"Ohm 4.7k \u00e9\u00e8 e\u0301 \u0627\u0644\u0645\u0642\u0627\u0648\u0645\u0629 "
        u"\u05e0\u05d2\u05d3 \u202e12\u202c \u200b\U0001F600\U0001F469\u200D\U0001F52C "
        u"\u7535\u963b ")
        + QChar(0xD800) + QStringLiteral(" ") + QChar(0xDC00) + QStringLiteral(" 1.5e3 ");
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += sample;
    text.truncate(size);
    return text;
}

QString digits(qsizetype size)
{
    QString text(size, u'0');
    for (qsizetype i = 0; i < size; ++i)
        text[i] = QChar(char16_t(u'0' + (i * 7 + 3) % 10));
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// One field kind, measured: a paste into the empty, focused field, a key typed at the end of
// what it holds, and what a Calculate does with it (reads the text and converts it).
template <class Field>
void measure(const char *fieldName, const char *textName, qsizetype size, const QString &text)
{
    std::vector<double> paste, key, calculate;
    for (int run = 0; run < 3; ++run) {
        QWidget window;
        window.resize(200, 40);
        auto *field = new Field(&window);
        field->setGeometry(10, 10, 97, 19);
        if constexpr (std::is_same_v<Field, QLineEdit>)
            field->setMaxLength(std::numeric_limits<int>::max()); // as the program's boxes
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            std::fprintf(stderr, "the window did not become active\n");
        field->setFocus();
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText(text);
        paste.push_back(timedMs([&] {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            field->repaint();
        }));
        key.push_back(timedMs([&] {
            QTest::keyClick(field, Qt::Key_7);
            field->repaint();
        }));
        calculate.push_back(timedMs([&] {
            rt::runHandler(&window, [&] { (void)rt::toNumber(field->text()); });
        }));
        if (field->text().size() != size + 1)
            std::fprintf(stderr, "%s lost text: %lld of %lld\n", fieldName,
                (long long)field->text().size(), (long long)size + 1);
    }
    std::printf("%s %s %lld paste_ms %.2f key_ms %.2f calculate_ms %.2f\n", fieldName, textName,
        (long long)size, median(paste), median(key), median(calculate));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    rt::setFaultReporter([](QWidget *, const rt::Fault &) {}); // mixed text is no number
    const qsizetype sizes[] = {10 * 1024, 1 << 20, 16 << 20};
    for (const qsizetype size : sizes) {
        const QString d = digits(size), m = mixedScripts(size);
        measure<shell::TextField>("TextField", "digits", size, d);
        measure<shell::TextField>("TextField", "mixed", size, m);
        // Qt's field lays out its whole text on every change and paint: beyond these sizes one
        // keystroke takes it from seconds to minutes.
        if (size <= (1 << 20))
            measure<QLineEdit>("QLineEdit", "digits", size, d);
        else
            std::printf("QLineEdit digits %lld skipped\n", (long long)size);
        if (size < (1 << 20))
            measure<QLineEdit>("QLineEdit", "mixed", size, m);
        else
            std::printf("QLineEdit mixed %lld skipped\n", (long long)size);
    }
    return 0;
}
