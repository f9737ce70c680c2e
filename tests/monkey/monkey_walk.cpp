// The random walk: pick an event a user could make on the shown screen, make it with QTest,
// let the program handle it, then check what the user would see.
#include "monkey_walk.h"

#include "all_screens.h"
#include "color_tables.h"
#include "controls.h"
#include "list_field.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace monkey {

namespace {

// What the program writes into a result box; anything else there must have been typed.
enum class Shows { Scientific, Formula, Echo, Ohms, Percent };

struct ResultBox
{
    std::string_view screen;
    std::string_view box;
    Shows shows;
};

// clang-format off
constexpr ResultBox kResultBoxes[] = {
    {"frmOhms",          "txtAnswer",    Shows::Scientific},
    {"frmOhms",          "txtFormula",   Shows::Formula},
    {"frmOpamp",         "txtResistor3", Shows::Scientific},
    {"frmOpamp",         "txtGain",      Shows::Scientific},
    {"frmOpamp1",        "txtGain",      Shows::Scientific},
    {"frmMonoTimer",     "txtCalculate", Shows::Scientific},
    {"frmAstableTimer",  "txtT1",        Shows::Scientific},
    {"frmAstableTimer",  "txtT2",        Shows::Scientific},
    {"frmAstableTimer",  "txtFrequency", Shows::Scientific},
    {"frmResistorColor", "txtMessage",   Shows::Echo},
    {"frmResistorColor", "txtResistor",  Shows::Ohms},
    {"frmResistorColor", "txtTolerance", Shows::Percent},
};
// clang-format on

// The faults each screen can meet: the arithmetic ones where a handler computes, the type
// mismatch where a character is compared with the digits; none on the menus, none where the
// resistance is put together as text.
struct FaultsOf
{
    std::string_view screen;
    std::u16string_view messages[3];
};

// clang-format off
constexpr FaultsOf kFaults[] = {
    {"frmOhms",          {u"Division by zero", u"Overflow", u"Invalid operation"}},
    {"frmOpamp",         {u"Division by zero", u"Overflow", u"Invalid operation"}},
    {"frmOpamp1",        {u"Division by zero", u"Overflow", u"Invalid operation"}},
    {"frmMonoTimer",     {u"Division by zero", u"Overflow", u"Invalid operation"}},
    {"frmAstableTimer",  {u"Division by zero", u"Overflow", u"Invalid operation"}},
    {"frmResistorValue", {u"Type mismatch"}},
};
// clang-format on

bool canFault(std::string_view screen, QStringView message)
{
    for (const FaultsOf &f : kFaults) {
        if (f.screen != screen)
            continue;
        for (const std::u16string_view m : f.messages) {
            if (!m.empty() && message == QStringView(m.data(), qsizetype(m.size())))
                return true;
        }
    }
    return false;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "1.23E+03", "-4.56E-300", "0.00E+00": one digit (not 0 unless the value is 0), a point, two
// decimals, "E", the exponent's sign and two or three digits within a double's range.
bool isScientific(QStringView t)
{
    if (t == u"0.00E+00")
        return true;
    if (t.startsWith(u'-'))
        t = t.sliced(1);
    if (t.size() < 8 || t.size() > 9)
        return false;
    if (!isDigit(t[0]) || t[0] == u'0' || t[1] != u'.' || !isDigit(t[2]) || !isDigit(t[3])
        || t[4] != u'E' || (t[5] != u'+' && t[5] != u'-'))
        return false;
    int exponent = 0;
    for (qsizetype i = 6; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
        exponent = exponent * 10 + (t[i].unicode() - u'0');
    }
    return t[5] == u'+' ? exponent <= 308 : exponent <= 324;
}

bool isFormula(QStringView t)
{
    return t.isEmpty() || t == u"V= I * R" || t == u"I = V / R" || t == u"R = V / I"
        || t == u"P = I * V";
}

// The resistance as the bands spell it: a first digit 1 to 9 or none, a second digit or none,
// up to nine zeros, then " Ohms".
bool isOhms(QStringView t)
{
    if (t.isEmpty())
        return true;
    if (!t.endsWith(u" Ohms"))
        return false;
    t.chop(5);
    qsizetype i = 0;
    if (i < t.size() && t[i] >= u'1' && t[i] <= u'9')
        ++i;
    if (i < t.size() && isDigit(t[i]))
        ++i;
    const qsizetype zeros = t.size() - i;
    if (zeros > 9)
        return false;
    for (; i < t.size(); ++i) {
        if (t[i] != u'0')
            return false;
    }
    return true;
}

bool isPercent(QStringView t)
{
    return t.isEmpty() || t == u" %" || t == u"5 %" || t == u"10 %";
}

// A text short enough to print, with the characters one cannot see spelt out.
QString shown(QStringView text)
{
    QString out;
    const qsizetype limit = 24;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\' && c != u'"')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    QString line = QLatin1Char('"') + out + QLatin1Char('"');
    if (text.size() > limit)
        line += QStringLiteral("... (%1 characters)").arg(text.size());
    return line;
}

QString nameOf(const QObject *object)
{
    return object ? object->objectName() : QStringLiteral("(none)");
}

std::uint64_t freshSeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

// The hostile texts: short ones are typed key by key, all of them may be pasted.
struct Corpus
{
    std::vector<QString> typed;
    std::vector<QString> pasted; // the long ones, pasted only, and rarely
};

Corpus makeCorpus(std::mt19937_64 &rng)
{
    Corpus c;
    c.typed = {QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("-0"),
        QStringLiteral("1e308"), QStringLiteral("1e309"), QStringLiteral("-1e309"),
        QStringLiteral("1e-400"), QStringLiteral("NaN"), QStringLiteral("inf"),
        QStringLiteral("-inf"), QStringLiteral("&H10"), QStringLiteral("&O17"),
        QStringLiteral("1,5"), QStringLiteral("1.2.3"), QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("-1"), QStringLiteral("2.2"), QStringLiteral("47k"),
        QStringLiteral("4.7 uF"), QStringLiteral("10"), QStringLiteral("100"),
        QStringLiteral("1000"), QStringLiteral("1e5"), QStringLiteral("-3.3e2"),
        QStringLiteral("0.001"), QStringLiteral("9.995"), QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("4.9e-324"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("."),
        QStringLiteral("e5"), QStringLiteral("1e"), QStringLiteral("1 2 3"),
        QStringLiteral("\t7\t"), QStringLiteral("Black"), QStringLiteral("Brown"),
        QStringLiteral("Red"), QStringLiteral("Orange"), QStringLiteral("Yellow"),
        QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Violet"),
        QStringLiteral("Grey"), QStringLiteral("White"), QStringLiteral("Gold"),
        QStringLiteral("Sliver"), QStringLiteral("Silver"), QStringLiteral("black"),
        QStringLiteral("12"), QStringLiteral("4700"), QStringLiteral("05"), QStringLiteral("1x"),
        QStringLiteral("12345678901"), QString::fromUtf16(u"\u0661\u0662\u0663"),
        QString::fromUtf16(u"\u05e9\u05dc\u05d5\u05dd 5"), QString::fromUtf16(u"\u202e1.5"),
        QString::fromUtf16(u"\uff11\uff12"), QString::fromUtf16(u"1\u00a05"),
        QString::fromUtf16(u"\u200b3"), QString::fromUtf16(u"\U0001F600"),
        QString::fromUtf16(u"1\U0001F600"), QString(QChar(0xD83D)), QString(QChar(0xDE00)),
        QString::fromUtf16(u"4\xD83D"
                           u"7"),
        QStringLiteral("\x01\x02\x7f"), QString::fromUtf16(u"1\0002", 3), QStringLiteral("3\r\n4")};
    c.pasted = {QString(100'000, u'9'), QStringLiteral("0.") + QString(100'000, u'3'),
        QStringLiteral("1") + QString(100'000, u'0'),
        QStringLiteral("1") + QString(100'000, u'0') + QStringLiteral("e-100000")};
    // A megabyte of blanks and digits, and one that is blanks with a number at the end.
    QString mixed;
    mixed.reserve(1 << 20);
    for (int i = 0; i < (1 << 20); ++i)
        mixed += (rng() % 4 == 0) ? QChar(u' ') : QChar(char16_t(u'0' + rng() % 10));
    c.pasted.push_back(mixed);
    c.pasted.push_back(QString((1 << 20) - 3, u' ') + QStringLiteral("4.7"));
    // Megabytes of what a paste from anywhere may hold, drawn at random from pieces of every
    // kind: Latin, accents and combining marks stacked deep, Arabic, Hebrew, directional
    // overrides, embeddings and isolates left open, zero-width characters, emoji and joined
    // sequences, flags, CJK, and lone surrogates of both kinds.
    const QString pieces[] = {QStringLiteral("Ohm 4.7k "), QString::fromUtf16(u"\u00e9\u00e8 "),
        QString::fromUtf16(u"e\u0301\u0302\u0303\u0304\u0305"),
        QString::fromUtf16(u"\u0627\u0644\u0645\u0642\u0627\u0648\u0645\u0629 "),
        QString::fromUtf16(u"\u05e0\u05d2\u05d3 "), QString::fromUtf16(u"\u202e12"),
        QString::fromUtf16(u"\u202b"), QString::fromUtf16(u"\u2067"), QString::fromUtf16(u"\u202c"),
        QString::fromUtf16(u"\u200b"), QString::fromUtf16(u"\u200d"),
        QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F469\u200D\U0001F52C"),
        QString::fromUtf16(u"\U0001F1E9\U0001F1EA"), QString::fromUtf16(u"\u7535\u963b "),
        QString(QChar(0xD800)), QString(QChar(0xDC00)), QStringLiteral(" 1.5e3 "),
        QStringLiteral("\t")};
    const auto scrambled = [&](qsizetype size) {
        QString text;
        text.reserve(size + 16);
        while (text.size() < size)
            text += pieces[rng() % std::size(pieces)];
        return text;
    };
    c.pasted.push_back(scrambled(1 << 20));
    c.pasted.push_back(scrambled(4 << 20));
    // Sixteen megabytes, digits with a number's end, which a Calculate reads in full.
    c.pasted.push_back(QString((16 << 20) - 4, u'7') + QStringLiteral("e-9"));
    return c;
}

// The hang watch: a step that has not ended after the hang limit is reported, then the process
// is stopped, so that a hang still names its seed and step.
class HangWatch
{
public:
    HangWatch(const Settings &settings) : m_settings(settings)
    {
        m_thread = std::thread([this] { watch(); });
    }
    ~HangWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    void stepStarts(long long step) { m_step = step; }

private:
    void watch()
    {
        const auto limit = std::chrono::seconds(m_settings.hangSeconds);
        long long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long long step = m_step;
            const auto now = std::chrono::steady_clock::now();
            if (step != seen) {
                seen = step;
                since = now;
            } else if (now - since > limit) {
                std::fprintf(stderr,
                    "monkey: step %lld has not ended after %lld s: the program hangs\n"
                    "replay: %s\n",
                    step,
                    (long long)std::chrono::duration_cast<std::chrono::seconds>(limit).count(),
                    replayLine(m_settings).toLocal8Bit().constData());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    Settings m_settings;
    std::atomic<long long> m_step{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A result box and who wrote its text last: the program, or the user typing into it.
struct BoxState
{
    shell::Screen *screen = nullptr;
    shell::TextField *box = nullptr;
    Shows shows = Shows::Scientific;
    bool typed = false; // the text stands as the user left it
    bool editing = false; // between a user edit and the change it brings
    bool writtenThisStep = false;
};

class Walker
{
public:
    explicit Walker(const Settings &settings)
        : m_settings(settings), m_rng(settings.seed), m_corpus(makeCorpus(m_rng))
    {
    }

    Outcome run();

private:
    using Action = void (Walker::*)();
    struct Choice
    {
        int weight;
        Action action;
        const char *kind;
    };

    // Random picks.
    std::uint64_t below(std::uint64_t n) { return n ? m_rng() % n : 0; }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }
    template <class T>
    const T &pick(const std::vector<T> &items)
    {
        return items[below(items.size())];
    }

    shell::Screen *shownScreen() const;
    std::vector<QWidget *> visibleControls(shell::Kind kind) const;
    void note(const QString &what);
    void ensureActive();

    // Events.
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {});
    void typeText(const QString &text);
    void paste(const QString &text);
    void clickAt(QWidget *widget);
    void clickOn(QWidget *widget, QPoint at);

    // One key or click: the time it takes to be handled, the slowest of the step kept.
    struct Timed
    {
        explicit Timed(Walker *w) : walker(w) { clock.start(); }
        ~Timed() { walker->m_worstNs = std::max(walker->m_worstNs, clock.nsecsElapsed()); }
        Walker *walker;
        QElapsedTimer clock;
    };
    qint64 m_worstNs = 0;

    // Actions, each one step.
    void clickButton();
    void clickOption();
    void clickTextBox();
    void pickInList();
    void pressTab();
    void pressBacktab();
    void pressSpace();
    void pressEnter();
    void pressAltKey();
    void typeFromCorpus();
    void pasteFromCorpus();
    void pressEditKey();
    void answerOpenList();

    // The message box of a fault, answered as a user would.
    void answerMessageBox();

    void trackNewScreens();
    QString check();
    QString recent() const;

    Settings m_settings;
    std::mt19937_64 m_rng;
    Corpus m_corpus;
    shell::ScreenRegistry *m_registry = nullptr;
    std::vector<std::unique_ptr<BoxState>> m_boxes;
    std::vector<shell::Screen *> m_tracked;

    long long m_step = 0;
    QString m_action;
    std::deque<QString> m_recent;
    QString m_faultProblem;
    QPointer<QMessageBox> m_answering;
    int m_answerTries = 0;
    int m_popupSteps = 0;

    std::map<QString, long long> m_kinds;
    std::map<QString, long long> m_faults;
    std::map<QString, long long> m_visits;
    long long m_quits = 0;
    long long m_activations = 0;
    std::uint64_t m_fingerprint = 0xcbf29ce484222325ull;
    long long m_picks = 0;
    qint64 m_slowestNs = 0;
    QString m_slowest;
};

shell::Screen *Walker::shownScreen() const
{
    for (shell::Screen *s : m_registry->builtScreens()) {
        if (s->isVisible())
            return s;
    }
    return nullptr;
}

std::vector<QWidget *> Walker::visibleControls(shell::Kind kind) const
{
    std::vector<QWidget *> found;
    shell::Screen *screen = shownScreen();
    if (!screen)
        return found;
    for (const shell::ControlSpec &c : screen->layout().controls) {
        if (c.kind != kind)
            continue;
        QWidget *w = screen->control<QWidget>(c.name);
        if (w->isVisible() && w->isEnabled())
            found.push_back(w);
    }
    return found;
}

void Walker::note(const QString &what)
{
    m_action = what;
}

// Keys go where a keyboard sends them, so the shown screen must be the active window; a user
// clicking on it would make it so.
void Walker::ensureActive()
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    shell::Screen *screen = shownScreen();
    if (screen && QApplication::activeWindow() != screen) {
        // The activation comes back as a window-system event; no waiting on the clock, so the
        // same seed makes the same walk.
        screen->activateWindow();
        QCoreApplication::processEvents();
        ++m_activations;
    }
}

void Walker::key(Qt::Key code, Qt::KeyboardModifiers modifiers, QString text)
{
    ensureActive();
    // The text a keyboard sends with the key: none with Ctrl, the letter itself with Alt.
    if (text.isNull() && QTest::keyToAscii(code))
        text = QString(QChar::fromLatin1(QTest::keyToAscii(code)));
    if (modifiers & Qt::ControlModifier)
        text.clear();
    // A null widget: the keyboard grabber, the open list, or the focus window, as a keyboard.
    const Timed timed(this);
    QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), code, text, modifiers);
}

void Walker::typeText(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f) {
            const char ascii = char(u);
            key(QTest::asciiToKey(ascii), Qt::NoModifier, QString(c));
        } else {
            key(Qt::Key_unknown, Qt::NoModifier, QString(c));
        }
    }
}

void Walker::paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    key(Qt::Key_V, Qt::ControlModifier);
}

void Walker::clickAt(QWidget *widget)
{
    const QRect r = widget->rect();
    const int x = r.width() > 2 ? 1 + int(below(std::uint64_t(r.width() - 2))) : r.width() / 2;
    const int y = r.height() > 2 ? 1 + int(below(std::uint64_t(r.height() - 2))) : r.height() / 2;
    const Timed timed(this);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void Walker::clickOn(QWidget *widget, QPoint at)
{
    const Timed timed(this);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void Walker::clickButton()
{
    const auto buttons = visibleControls(shell::Kind::CommandButton);
    if (buttons.empty())
        return pressTab();
    QWidget *button = pick(buttons);
    note(QStringLiteral("click %1").arg(nameOf(button)));
    clickAt(button);
}

void Walker::clickOption()
{
    const auto options = visibleControls(shell::Kind::OptionButton);
    if (options.empty())
        return clickButton();
    QWidget *option = pick(options);
    note(QStringLiteral("click %1").arg(nameOf(option)));
    clickAt(option);
}

void Walker::clickTextBox()
{
    auto boxes = visibleControls(shell::Kind::TextBox);
    for (QWidget *combo : visibleControls(shell::Kind::ComboBox))
        boxes.push_back(combo);
    if (boxes.empty())
        return clickButton();
    QWidget *box = pick(boxes);
    note(QStringLiteral("click into %1").arg(nameOf(box)));
    clickAt(box);
}

// Opens a colour list and picks in it: opened by its arrow and picked with the arrow keys, or
// opened from the keyboard and picked with the mouse; sometimes shut again with Esc.
void Walker::pickInList()
{
    const auto combos = visibleControls(shell::Kind::ComboBox);
    if (combos.empty())
        return clickTextBox();
    auto *combo = static_cast<shell::ListField *>(pick(combos));
    QAbstractItemView *view = combo->view();
    const int count = combo->count();
    const int item = int(below(std::uint64_t(count) + 2)) - 1; // -1: shut it with Esc
    if (oneIn(2)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = combo->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        note(
            QStringLiteral("open %1 with the mouse, item %2 by keys").arg(nameOf(combo)).arg(item));
        clickOn(combo, arrow.center());
        if (!view->isVisible())
            return;
        if (item < 0) {
            key(Qt::Key_Escape);
            return;
        }
        key(Qt::Key_Home);
        for (int i = 0; i < item && i < count; ++i)
            key(Qt::Key_Down);
        key(oneIn(2) ? Qt::Key_Return : Qt::Key_Enter);
    } else {
        note(
            QStringLiteral("open %1 by keys, item %2 with the mouse").arg(nameOf(combo)).arg(item));
        clickAt(combo->lineEdit());
        if (QApplication::focusWidget() != combo
            && QApplication::focusWidget() != combo->lineEdit())
            return;
        if (oneIn(2))
            key(Qt::Key_F4);
        else
            key(Qt::Key_Down, Qt::AltModifier);
        if (!view->isVisible())
            return;
        if (item < 0 || item >= count) {
            key(Qt::Key_Escape);
            return;
        }
        const QModelIndex index = view->model()->index(item, 0, view->rootIndex());
        view->scrollTo(index);
        const QRect r = view->visualRect(index);
        if (r.isValid() && view->viewport()->rect().contains(r.center()))
            clickOn(view->viewport(), r.center());
        else
            key(Qt::Key_Escape);
    }
    if (!view->isVisible() && item >= 0 && item < count
        && combo->currentText() == combo->itemText(item))
        ++m_picks;
}

// A list left open by a click on its arrow: pick in it by keys, shut it, or click elsewhere.
void Walker::answerOpenList()
{
    shell::ListField *combo = nullptr;
    for (QWidget *w : visibleControls(shell::Kind::ComboBox)) {
        if (static_cast<shell::ListField *>(w)->view()->isVisible())
            combo = static_cast<shell::ListField *>(w);
    }
    if (!combo) {
        note(QStringLiteral("Esc on the pop-up %1").arg(nameOf(QApplication::activePopupWidget())));
        key(Qt::Key_Escape);
        return;
    }
    QAbstractItemView *view = combo->view();
    const int item = int(below(std::uint64_t(combo->count())));
    switch (below(4)) {
    case 0:
        note(QStringLiteral("Esc on the open %1").arg(nameOf(combo)));
        key(Qt::Key_Escape);
        return;
    case 1:
        note(QStringLiteral("item %1 of the open %2 by keys").arg(item).arg(nameOf(combo)));
        key(Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        break;
    case 2:
        // A list opened by a mouse press lets the next release go by if it comes within a
        // double-click time, so the pick here is made from the keyboard, from the end up.
        note(QStringLiteral("item %1 of the open %2 by keys from the end")
                 .arg(item)
                 .arg(nameOf(combo)));
        key(Qt::Key_End);
        for (int i = combo->count() - 1; i > item; --i)
            key(Qt::Key_Up);
        key(Qt::Key_Enter);
        break;
    default:
        // The open list holds the mouse: a click anywhere else reaches it, outside its frame.
        note(QStringLiteral("click beside the open %1").arg(nameOf(combo)));
        QWidget *popup = QApplication::activePopupWidget();
        clickOn(popup, QPoint(-1 - int(below(20)), popup->height() / 2));
        return;
    }
    if (!view->isVisible() && combo->currentText() == combo->itemText(item))
        ++m_picks;
}

void Walker::pressTab()
{
    note(QStringLiteral("Tab"));
    key(Qt::Key_Tab);
}

void Walker::pressBacktab()
{
    note(QStringLiteral("Shift+Tab"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
}

void Walker::pressSpace()
{
    note(QStringLiteral("Space on %1").arg(nameOf(QApplication::focusWidget())));
    key(Qt::Key_Space);
}

void Walker::pressEnter()
{
    note(QStringLiteral("Enter on %1").arg(nameOf(QApplication::focusWidget())));
    key(oneIn(3) ? Qt::Key_Enter : Qt::Key_Return);
}

void Walker::pressAltKey()
{
    const auto i = below(36);
    const Qt::Key code = i < 26 ? Qt::Key(Qt::Key_A + int(i)) : Qt::Key(Qt::Key_0 + int(i - 26));
    const bool shift = oneIn(4);
    const Qt::KeyboardModifiers modifiers =
        shift ? Qt::AltModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::AltModifier);
    note(QStringLiteral("%1Alt+%2").arg(shift ? "Shift+" : "").arg(QChar(QTest::keyToAscii(code))));
    key(code, modifiers);
}

void Walker::typeFromCorpus()
{
    const QString &text = pick(m_corpus.typed);
    note(QStringLiteral("type %1 into %2").arg(shown(text), nameOf(QApplication::focusWidget())));
    typeText(text);
}

void Walker::pasteFromCorpus()
{
    // One paste in twenty is a long text, megabytes of it, added to what the box or list holds
    // or replacing it: they lay out only what they show, however long their text grows.
    const bool longText = oneIn(20);
    const QString &text = longText ? pick(m_corpus.pasted) : pick(m_corpus.typed);
    const bool replace = oneIn(2);
    note(QStringLiteral("%1paste %2 into %3")
             .arg(replace ? "select all, " : "", shown(text), nameOf(QApplication::focusWidget())));
    if (replace)
        key(Qt::Key_A, Qt::ControlModifier);
    paste(text);
}

void Walker::pressEditKey()
{
    struct EditKey
    {
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const EditKey keys[] = {{Qt::Key_Backspace, {}, "Backspace"},
        {Qt::Key_Delete, {}, "Delete"}, {Qt::Key_Home, {}, "Home"}, {Qt::Key_End, {}, "End"},
        {Qt::Key_Left, {}, "Left"}, {Qt::Key_Right, {}, "Right"}, {Qt::Key_Up, {}, "Up"},
        {Qt::Key_Down, {}, "Down"}, {Qt::Key_PageUp, {}, "PageUp"},
        {Qt::Key_PageDown, {}, "PageDown"}, {Qt::Key_Escape, {}, "Esc"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}, {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"}, {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"}};
    const EditKey &k = keys[below(std::size(keys))];
    note(QStringLiteral("%1 on %2").arg(k.name, nameOf(QApplication::focusWidget())));
    key(k.code, k.modifiers);
}

// Called from the message box's own event loop: the user reads the message and answers it
// with Enter, Esc, Space on OK, or a click on OK.
void Walker::answerMessageBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return;
    if (box != m_answering) {
        m_answering = box;
        m_answerTries = 0;
        const QString message = box->text();
        shell::Screen *screen = shownScreen();
        if (!screen || box->parentWidget() != screen)
            m_faultProblem =
                QStringLiteral("the message %1 is not on the shown screen").arg(shown(message));
        else if (!canFault(screen->name(), message))
            m_faultProblem = QStringLiteral("%1 says %2").arg(nameOf(screen), shown(message));
        ++m_faults[message];
    }
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    if (++m_answerTries > 20 || !ok) {
        m_faultProblem = QStringLiteral("the message box does not close");
        box->done(0);
        return;
    }
    if (m_answerTries > 1) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    switch (below(4)) {
    case 0:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 1:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case 2:
        QTest::keyClick(ok, Qt::Key_Space);
        break;
    default:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    }
}

void Walker::trackNewScreens()
{
    for (shell::Screen *screen : m_registry->builtScreens()) {
        if (std::find(m_tracked.begin(), m_tracked.end(), screen) != m_tracked.end())
            continue;
        m_tracked.push_back(screen);
        for (const ResultBox &r : kResultBoxes) {
            if (r.screen != screen->name())
                continue;
            auto state = std::make_unique<BoxState>();
            state->screen = screen;
            state->box = screen->control<shell::TextField>(r.box);
            state->shows = r.shows;
            BoxState *s = state.get();
            // A user edit signals textEdited and then textChanged; the program's setText
            // signals textChanged alone.
            QObject::connect(s->box, &shell::TextField::textEdited, s->box, [s] {
                s->typed = true;
                s->editing = true;
            });
            QObject::connect(s->box, &shell::TextField::textChanged, s->box, [s] {
                if (s->editing) {
                    s->editing = false;
                } else {
                    s->typed = false;
                    s->writtenThisStep = true;
                }
            });
            m_boxes.push_back(std::move(state));
        }
    }
}

QString Walker::check()
{
    if (!m_faultProblem.isEmpty())
        return std::exchange(m_faultProblem, QString());

    const std::vector<shell::Screen *> built = m_registry->builtScreens();
    int visible = 0;
    QStringList visibleNames;
    for (shell::Screen *s : built) {
        if (s->isVisible()) {
            ++visible;
            visibleNames << s->objectName();
        }
    }
    if (visible != 1)
        return QStringLiteral("%1 screens are shown: %2").arg(visible).arg(visibleNames.join(", "));

    // One instance per screen: every screen window is the registry's, each name once.
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = dynamic_cast<shell::Screen *>(w)) {
            if (std::find(built.begin(), built.end(), s) == built.end())
                return QStringLiteral("a second %1 exists outside the registry").arg(nameOf(s));
            if (names.contains(s->objectName()))
                return QStringLiteral("two instances of %1").arg(nameOf(s));
            names << s->objectName();
        }
    }
    if (names.size() != qsizetype(built.size()))
        return QStringLiteral("%1 screen windows for %2 built screens")
            .arg(names.size())
            .arg(built.size());

    if (QWidget *modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal window is still open: %1").arg(nameOf(modal));
    // A list may stay open after a click on its arrow, until the next event; never longer.
    if (QApplication::activePopupWidget()) {
        if (++m_popupSteps > 2)
            return QStringLiteral("a pop-up list stays open");
    } else {
        m_popupSteps = 0;
    }

    // The keys go to the shown screen: no other shown window is active and no other holds the
    // focus. (Offscreen, nothing hands the activation back when a message box or a list closes;
    // a window manager would, so a hidden active window is taken for the shown screen.)
    shell::Screen *screen = shownScreen();
    if (!QApplication::activePopupWidget()) {
        QWidget *active = QApplication::activeWindow();
        if (active && active != screen && active->isVisible())
            return QStringLiteral("%1 is shown but %2 is the active window")
                .arg(nameOf(screen), nameOf(QApplication::activeWindow()));
        QWidget *focus = QApplication::focusWidget();
        if (active == screen && focus && (focus->window() != screen || !focus->isVisible()))
            return QStringLiteral("the focus is on %1, not on a shown control of %2")
                .arg(nameOf(focus), nameOf(screen));
    }

    for (const auto &b : m_boxes) {
        const QString where = QStringLiteral("%1.%2").arg(nameOf(b->screen), nameOf(b->box));
        if (b->typed)
            continue; // the user's own text
        const QString text = b->box->text();
        bool fine = true;
        switch (b->shows) {
        case Shows::Scientific:
            fine = text.isEmpty() || isScientific(text);
            break;
        case Shows::Formula:
            fine = isFormula(text);
            break;
        case Shows::Ohms:
            fine = isOhms(text);
            break;
        case Shows::Percent:
            fine = isPercent(text);
            break;
        case Shows::Echo: {
            if (!b->writtenThisStep || text.isEmpty())
                break;
            QStringList lists;
            for (const char *name : {"cboColor1", "cboColor2", "cboColor3", "cboColor4"})
                lists << b->screen->control<shell::ListField>(name)->currentText();
            fine = text == lists.join(QStringLiteral(" , "));
            break;
        }
        }
        if (!fine)
            return QStringLiteral("%1 shows %2").arg(where, shown(text));
    }

    // The bands show a colour of the code, the window background, or the colour they were built with.
    for (shell::Screen *s : built) {
        for (const shell::ControlSpec &c : s->layout().controls) {
            if (c.kind != shell::Kind::Shape)
                continue;
            const shell::ColorRef fill = s->control<shell::Shape>(c.name)->backColor();
            bool fine = fill == c.backColor.value_or(shell::syscolor::WindowBackground)
                || fill == shell::syscolor::WindowBackground;
            for (const BandColor &band : BandColorTable)
                fine = fine || fill == band.color;
            for (const ToleranceBand &band : ToleranceBandTable)
                fine = fine || fill == band.color;
            if (!fine)
                return QStringLiteral("%1.%2 is painted &H%3")
                    .arg(nameOf(s), QString::fromUtf8(c.name.data(), qsizetype(c.name.size())))
                    .arg(fill.value, 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

QString Walker::recent() const
{
    QString lines;
    for (const QString &line : m_recent)
        lines += QStringLiteral("    ") + line + QLatin1Char('\n');
    return lines;
}

Outcome Walker::run()
{
    Outcome outcome;
    shell::init();
    const rt::EndAction previousEnd = rt::setEndAction([this] { ++m_quits; });
    const rt::FaultReporter previousReporter = rt::setFaultReporter({}); // the real message box
    rt::resetEnded();

    shell::ScreenRegistry registry;
    m_registry = &registry;
    shell::addAllScreens(registry);
    shell::Screen &start = shell::start(registry, "frmMainMenu");
    (void)QTest::qWaitForWindowActive(&start, 5000);
    trackNewScreens();

    // The message box runs its own event loop inside the handler; this timer answers it there.
    QTimer answerer;
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [this] { answerMessageBox(); });
    answerer.start();

    // clang-format off
    const Choice choices[] = {
        {16, &Walker::clickButton,     "click a button"},
        {5,  &Walker::clickOption,     "click an option"},
        {9,  &Walker::clickTextBox,    "click into a box"},
        {5,  &Walker::pickInList,      "pick in a list"},
        {8,  &Walker::pressTab,        "Tab"},
        {5,  &Walker::pressBacktab,    "Shift+Tab"},
        {5,  &Walker::pressSpace,      "Space"},
        {5,  &Walker::pressEnter,      "Enter"},
        {8,  &Walker::pressAltKey,     "Alt key"},
        {14, &Walker::typeFromCorpus,  "type"},
        {8,  &Walker::pasteFromCorpus, "paste"},
        {6,  &Walker::pressEditKey,    "edit key"},
    };
    // clang-format on
    int total = 0;
    for (const Choice &c : choices)
        total += c.weight;

    HangWatch hangWatch(m_settings);
    QElapsedTimer clock;
    clock.start();
    for (m_step = 1; m_step <= m_settings.events; ++m_step) {
        hangWatch.stepStarts(m_step);
        for (const auto &b : m_boxes)
            b->writtenThisStep = false;
        shell::Screen *before = shownScreen();
        int roll = int(below(std::uint64_t(total)));
        const Choice *choice = &choices[0];
        for (const Choice &c : choices) {
            if (roll < c.weight) {
                choice = &c;
                break;
            }
            roll -= c.weight;
        }
        m_action = QString::fromLatin1(choice->kind);
        if (QApplication::activePopupWidget()) {
            static const Choice open{0, &Walker::answerOpenList, "answer an open list"};
            choice = &open;
        }
        ++m_kinds[QString::fromLatin1(choice->kind)];

        // Each key or click is timed on its own, and so is the queued work they leave behind
        // (painting above all), handled as the step ends.
        m_worstNs = 0;
        (this->*choice->action)();
        {
            const Timed timed(this);
            QCoreApplication::processEvents();
        }
        const qint64 ns = m_worstNs;

        if (rt::ended())
            rt::resetEnded(); // Quit was pressed: the walk goes on where it was
        m_recent.push_back(
            QStringLiteral("step %1 on %2: %3").arg(m_step).arg(nameOf(before), m_action));
        if (m_recent.size() > 12)
            m_recent.pop_front();
        // The same seed walks the same way; the fingerprint of its events shows that it did.
        for (const QChar c : m_recent.back())
            m_fingerprint = (m_fingerprint ^ c.unicode()) * 0x100000001b3ull;
        if (m_settings.progressEvery > 0 && m_step % m_settings.progressEvery == 0)
            std::fprintf(stderr, "monkey: %lld of %lld events, %.0f s\n", m_step, m_settings.events,
                double(clock.nsecsElapsed()) / 1e9);
        if (shell::Screen *now = shownScreen())
            ++m_visits[now->objectName()];
        if (ns > m_slowestNs) {
            m_slowestNs = ns;
            m_slowest = m_recent.back();
        }

        trackNewScreens();
        // How long an event takes is reported, never judged: a loaded machine may take any
        // time. A step that never ends is the hang watch's.
        const QString problem = check();
        if (!problem.isEmpty()) {
            outcome.passed = false;
            outcome.failure = QStringLiteral("seed %1, step %2: %3\nthe last events:\n%4replay: %5")
                                  .arg(m_settings.seed)
                                  .arg(m_step)
                                  .arg(problem, recent(), replayLine(m_settings));
            break;
        }
    }
    outcome.steps = std::min(m_step, m_settings.events);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    answerer.stop();

    QString summary = QStringLiteral("seed %1: %2 events in %3 s, %4 events/s\n")
                          .arg(m_settings.seed)
                          .arg(outcome.steps)
                          .arg(seconds, 0, 'f', 1)
                          .arg(seconds > 0 ? double(outcome.steps) / seconds : 0.0, 0, 'f', 0);
    summary += QStringLiteral("slowest event: %1 ms, in %2\n")
                   .arg(double(m_slowestNs) / 1e6, 0, 'f', 1)
                   .arg(m_slowest);
    summary += QStringLiteral("quits: %1, activations: %2, list picks: %3, walk fingerprint %4\n")
                   .arg(m_quits)
                   .arg(m_activations)
                   .arg(m_picks)
                   .arg(m_fingerprint, 16, 16, QLatin1Char('0'));
    for (const auto &[message, count] : m_faults)
        summary += QStringLiteral("message \"%1\": %2\n").arg(message).arg(count);
    for (const auto &[screen, count] : m_visits)
        summary += QStringLiteral("after an event on %1: %2\n").arg(screen).arg(count);
    outcome.summary = summary;

    // The screens go with the registry; nothing of them may be left for the next walk.
    m_boxes.clear();
    m_tracked.clear();
    m_registry = nullptr;
    rt::setEndAction(previousEnd);
    rt::setFaultReporter(previousReporter);
    rt::resetEnded();
    return outcome;
}

long long fromEnvironment(const char *name, long long fallback)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::stoll(value, nullptr, 0);
}

} // namespace

Settings settingsFromEnvironment(long long defaultEvents)
{
    Settings s;
    s.events = fromEnvironment("OHM_MONKEY_EVENTS", defaultEvents);
    const char *seed = std::getenv("OHM_MONKEY_SEED");
    s.seed = seed && *seed ? std::stoull(seed, nullptr, 0) : freshSeed();
    s.hangSeconds = int(fromEnvironment("OHM_MONKEY_HANG_S", s.hangSeconds));
    return s;
}

QString replayLine(const Settings &settings)
{
    return QStringLiteral("OHM_MONKEY_SEED=%1 OHM_MONKEY_EVENTS=%2")
        .arg(settings.seed)
        .arg(settings.events);
}

Outcome walk(const Settings &settings)
{
    Walker walker(settings);
    return walker.run();
}

} // namespace monkey
