// The edit fields beside Qt's own, by random sequences: the same keys and mouse events, drawn
// from a seed, go into a TextField and a QLineEdit, and into a ListField and an editable
// QComboBox, built alike; after every event the text, caret, selection, undo and redo, the
// clipboard and (for a text laid out whole) the pixels must be the same. A sequence that
// differs is shortened, by delta debugging, to the fewest events that still differ, and printed.
//
// OHM_DIFF_SEED gives the seed (CI sets one, so that a run can be repeated exactly); without it
// a fresh seed is drawn and printed. OHM_DIFF_SEQUENCES gives how many sequences each widget
// gets (a few dozen unless told).
#include "controls.h"
#include "field_comparison.h"
#include "list_field.h"
#include "look.h"
#include "text_field.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using shell::ListField;
using shell::TextField;
using namespace field_comparison;

namespace {

const SavedAs kSaved{"field_differential", "qt", "ours"};

// What is typed and pasted: the scripts and the troublesome characters of the monkey's corpus
// (Latin, digits, accents and combining marks, Arabic and its digits, Hebrew, directional
// embeddings, overrides, isolates and their ends, zero-width characters, emoji, joined
// sequences and flags, CJK, full-width digits, no-break space, soft hyphen, lone surrogates,
// control characters).
const std::vector<QString> &alphabet()
{
    static const std::vector<QString> pieces = [] {
        std::vector<QString> p;
        for (const char *s : {"a", "b", "e", "E", "k", "x", "O", "h", "m", "1", "2", "4", "7", "0",
                 ".", ",", "-", "+", "&", " ", " ", "(", ")"})
            p.push_back(QString::fromLatin1(s));
        for (const char16_t *s : {u"\u00e9", u"\u00e8", u"\u0301", u"\u0302", u"\u0308",
                 u"\u0627", u"\u0644", u"\u0645", u"\u0642", u"\u0661", u"\u0662", u"\u05e9",
                 u"\u05dc", u"\u05d5", u"\u05dd", u"\u202e", u"\u202b", u"\u2067", u"\u202c",
                 u"\u2069", u"\u200b", u"\u200d", u"\u00a0", u"\u00ad", u"\u7535", u"\u963b",
                 u"\uff11", u"\U0001F600", u"\U0001F469\u200D\U0001F52C", u"\U0001F1E9\U0001F1EA",
                 u"\U0001F44D\U0001F3FD", u"\t", u"\u0001", u"\u007f"})
            p.push_back(QString::fromUtf16(s));
        p.push_back(QString(QChar(0xD800)));
        p.push_back(QString(QChar(0xDC00)));
        return p;
    }();
    return pieces;
}

// One event of a sequence.
struct Event
{
    enum Kind { Key, Type, Paste, Click, ShiftClick, DoubleClick, TripleClick, Drag } kind = Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text; // typed or pasted
    std::vector<int> xs; // the press, then the moves of a drag ("hold" as INT_MIN)
    int dy = 0; // a drag's moves this far below (or above) the line
};

constexpr int kHold = std::numeric_limits<int>::min();
constexpr int kHoldMs = 60;

QString shown(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate()
            || c.category() == QChar::Other_Format || c.category() == QChar::Mark_NonSpacing
            || c.unicode() == 0xa0)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString describe(const Event &e)
{
    switch (e.kind) {
    case Event::Key: {
        QString name = QKeySequence(e.key).toString();
        QString mods;
        if (e.modifiers & Qt::ShiftModifier)
            mods += QStringLiteral("S-");
        if (e.modifiers & Qt::ControlModifier)
            mods += QStringLiteral("C-");
        return QStringLiteral("<%1%2>").arg(mods, name);
    }
    case Event::Type:
        return QStringLiteral("type [%1]").arg(shown(e.text));
    case Event::Paste:
        return QStringLiteral("paste [%1]").arg(shown(e.text));
    case Event::Click:
        return QStringLiteral("click %1").arg(e.xs[0]);
    case Event::ShiftClick:
        return QStringLiteral("shift-click %1").arg(e.xs[0]);
    case Event::DoubleClick:
        return QStringLiteral("double-click %1").arg(e.xs[0]);
    case Event::TripleClick:
        return QStringLiteral("triple-click %1").arg(e.xs[0]);
    case Event::Drag: {
        QStringList xs;
        for (int x : e.xs)
            xs << (x == kHold ? QStringLiteral("hold") : QString::number(x));
        return QStringLiteral("drag %1 (dy %2)").arg(xs.join(QLatin1Char(' '))).arg(e.dy);
    }
    }
    return QString();
}

// A sequence: where it starts, and its events.
struct Sequence
{
    QString text;
    int cursor = 0;
    std::vector<Event> events;
};

class Generator
{
public:
    Generator(quint64 seed, bool list) : m_rng(seed), m_list(list) { }

    Sequence next(int width)
    {
        Sequence s;
        const int length = oneIn(6) ? 0 : oneIn(8) ? int(below(600)) : int(below(24));
        s.text = randomText(length);
        // Now and then a text beyond the whole-text limit, which the field lays out in a window
        // around the caret: compared in all but its pixels.
        if (oneIn(60)) {
            while (s.text.size() <= TextField::kWholeTextLimit + int(below(2000)))
                s.text += randomText(64);
        }
        s.cursor = int(below(quint64(s.text.size()) + 1));
        const int count = 8 + int(below(28));
        for (int i = 0; i < count; ++i)
            s.events.push_back(event(width));
        return s;
    }

private:
    quint64 below(quint64 n) { return n ? m_rng() % n : 0; }
    bool oneIn(quint64 n) { return below(n) == 0; }

    QString randomText(int pieces)
    {
        QString text;
        for (int i = 0; i < pieces; ++i) {
            // Runs of one script, as real text has them, more often than a mix.
            const auto &a = alphabet();
            text += a[below(a.size())];
        }
        return text;
    }

    int randomX(int width)
    {
        if (oneIn(8))
            return int(below(4)); // at the very edge
        return int(below(quint64(width)));
    }

    Event event(int width)
    {
        Event e;
        const quint64 pick = below(100);
        if (pick < 22) {
            e.kind = Event::Type;
            e.text = alphabet()[below(alphabet().size())];
            return e;
        }
        if (pick < 28) {
            e.kind = Event::Paste;
            e.text = randomText(1 + int(below(oneIn(4) ? 60 : 6)));
            return e;
        }
        if (pick < 70) {
            e.kind = Event::Key;
            struct K
            {
                int key;
                Qt::KeyboardModifiers modifiers;
            };
            static const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier,
                                                     ctrl = Qt::ControlModifier,
                                                     both = Qt::ShiftModifier
                | Qt::ControlModifier;
            static const std::vector<K> keys = {{Qt::Key_Left, none}, {Qt::Key_Right, none},
                {Qt::Key_Left, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, ctrl},
                {Qt::Key_Right, ctrl}, {Qt::Key_Left, both}, {Qt::Key_Right, both},
                {Qt::Key_Home, none}, {Qt::Key_End, none}, {Qt::Key_Home, shift},
                {Qt::Key_End, shift}, {Qt::Key_Home, ctrl}, {Qt::Key_End, ctrl},
                {Qt::Key_Backspace, none}, {Qt::Key_Backspace, none}, {Qt::Key_Delete, none},
                {Qt::Key_Backspace, ctrl}, {Qt::Key_Delete, ctrl}, {Qt::Key_Backspace, shift},
                {Qt::Key_Delete, shift}, {Qt::Key_Insert, shift}, {Qt::Key_Insert, ctrl},
                {Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}, {Qt::Key_X, ctrl}, {Qt::Key_V, ctrl},
                {Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrl}, {Qt::Key_Y, ctrl}, {Qt::Key_Z, both},
                {Qt::Key_K, ctrl}, {Qt::Key_U, ctrl}, {Qt::Key_D, ctrl}, {Qt::Key_Up, none},
                {Qt::Key_Down, none}, {Qt::Key_Return, none}, {Qt::Key_Escape, none}};
            const K &k = keys[below(keys.size())];
            e.key = k.key;
            e.modifiers = k.modifiers;
            // The list's Up and Down pick items; the edit field's Up and Down do nothing.
            (void)m_list;
            return e;
        }
        if (pick < 80) {
            e.kind = Event::Click;
        } else if (pick < 84) {
            e.kind = Event::ShiftClick;
        } else if (pick < 90) {
            e.kind = Event::DoubleClick;
        } else if (pick < 93) {
            e.kind = Event::TripleClick;
        } else {
            e.kind = Event::Drag;
            e.xs.push_back(randomX(width));
            const int moves = 1 + int(below(4));
            for (int i = 0; i < moves; ++i) {
                if (oneIn(50)) {
                    e.xs.push_back(kHold);
                    continue;
                }
                // Past either edge as often as within.
                const int x = oneIn(2) ? randomX(width)
                    : oneIn(2)          ? -1 - int(below(80))
                                        : width + int(below(80));
                e.xs.push_back(x);
            }
            e.dy = oneIn(6) ? (oneIn(2) ? 1 : -1) * int(below(40)) : 0;
            return e;
        }
        e.xs.push_back(randomX(width));
        return e;
    }

    std::mt19937_64 m_rng;
    bool m_list;
};

QFont boxFont()
{
    QFont font = shell::toQFont(shell::look::kBoxFont);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont listFont()
{
    QFont font = shell::toQFont(shell::look::kFont);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

const QStringList kItems = {QStringLiteral("Black"), QStringLiteral("Brown"),
    QStringLiteral("Red"), QStringLiteral("Orange"), QStringLiteral("Yellow"),
    QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Violet"),
    QStringLiteral("Gray"), QStringLiteral("White"), QStringLiteral("Gold"),
    QStringLiteral("Silver")};

constexpr QSize kBoxSize(120, 21);
constexpr QSize kListSize(113, 21);
// The double-click interval, long enough for a triple click however loaded the machine.
constexpr int kDoubleClickMs = 20000;

// One run of a sequence on one widget: the widget is made afresh in the window, shown, focused,
// given the start, and each event is sent to the window as a window system sends it; the state
// and a grab are kept after each.
struct Step
{
    QString state;
    QImage image;
    bool qtAstray = false; // Qt's widget in a state of its own faults (see firstDifference)
    bool pointerInWindowed = false; // a mouse event after the text went past the limit
};

template <class Edit>
QString editState(Edit *edit)
{
    return QStringLiteral("text=[%1] cursor=%2 selection=%3+%4 undo=%5 redo=%6 clipboard=[%7]")
        .arg(shown(edit->text()))
        .arg(edit->cursorPosition())
        .arg(edit->selectionStart())
        .arg(edit->selectedText().size())
        .arg(edit->isUndoAvailable())
        .arg(edit->isRedoAvailable())
        .arg(shown(QGuiApplication::clipboard()->text()));
}

// The widget as the window shows it once the events waiting are handled: painted as often as
// it asks to be, and no more (a grab would paint it once again, and the horizontal scrolling
// of a line edit takes a step at every paint).
QImage onScreen(QWidget *w)
{
    QCoreApplication::processEvents();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return w->screen()
        ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class Runner
{
public:
    explicit Runner(bool list) : m_list(list)
    {
        m_window.resize(260, 60);
        m_window.show();
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window))
            qWarning("the window did not become active");
    }

    QSize size() const { return m_list ? kListSize : kBoxSize; }
    // How far into the edit part presses go: a list's arrow is not the edit part's.
    int editWidth() const { return m_list ? kListSize.width() - 24 : kBoxSize.width(); }

    // Runs the sequence on Qt's widget (ours false) or ours; stops after limit events.
    std::vector<Step> run(const Sequence &s, const std::vector<Event> &events, bool ours)
    {
        // The pointer away from where the widget comes, so that none is hovered at the start.
        QTest::mouseMove(m_window.windowHandle(), QPoint(250, 55));
        std::unique_ptr<QWidget> widget = make(ours);
        QWidget *w = widget.get();
        QWidget *edit = editOf(w);
        w->setGeometry(QRect(QPoint(10, 10), size()));
        w->show();
        if (!m_window.isActiveWindow()) {
            m_window.activateWindow();
            if (!QTest::qWaitForWindowActive(&m_window))
                qWarning("the window did not become active");
        }
        setStart(w, s);
        w->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        QTest::lastMouseTimestamp += 2 * kDoubleClickMs; // no double click with the run before
        std::vector<Step> steps;
        QCoreApplication::processEvents();
        bool windowed = s.text.size() > TextField::kWholeTextLimit;
        for (const Event &e : events) {
            Step step;
            step.pointerInWindowed = windowed && e.kind != Event::Key && e.kind != Event::Type
                && e.kind != Event::Paste;
            send(edit, e);
            QCoreApplication::processEvents();
            step.state = state(w);
            step.qtAstray = !ours && astray(w);
            windowed = windowed || textOf(w).size() > TextField::kWholeTextLimit;
            if (!windowed)
                step.image = onScreen(w);
            steps.push_back(std::move(step));
        }
        return steps;
    }

private:
    std::unique_ptr<QWidget> make(bool ours)
    {
        QWidget *w = nullptr;
        if (m_list && ours) {
            auto *field = new ListField(&m_window);
            field->addItems(kItems);
            field->setCurrentIndex(-1);
            field->clearEditText();
            w = field;
        } else if (m_list) {
            auto *combo = new QComboBox(&m_window);
            combo->setEditable(true);
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setDuplicatesEnabled(true);
            combo->addItems(kItems);
            combo->setCurrentIndex(-1);
            combo->clearEditText();
            combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
            w = combo;
        } else if (ours) {
            w = new TextField(&m_window);
        } else {
            auto *line = new QLineEdit(&m_window);
            line->setMaxLength(std::numeric_limits<int>::max());
            w = line;
        }
        if (m_list)
            colour(w, listFont(), shell::toQColor(shell::look::kBlue));
        else
            colour(w, boxFont(), shell::toQColor(shell::syscolor::WindowText));
        return std::unique_ptr<QWidget>(w);
    }

    static QWidget *editOf(QWidget *w)
    {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->lineEdit();
        if (auto *list = qobject_cast<ListField *>(w))
            return list->lineEdit();
        return w;
    }

    static QString textOf(QWidget *w)
    {
        if (auto *line = qobject_cast<QLineEdit *>(editOf(w)))
            return line->text();
        return static_cast<TextField *>(editOf(w))->text();
    }

    static bool astray(QWidget *w)
    {
        auto *line = qobject_cast<QLineEdit *>(editOf(w));
        return line
            && (line->cursorPosition() > line->text().size()
                || (line->hasSelectedText()
                    && (line->selectionStart() < 0 || line->selectionEnd() > line->text().size())));
    }

    static void setStart(QWidget *w, const Sequence &s)
    {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText(s.text);
        else if (auto *list = qobject_cast<ListField *>(w))
            list->setEditText(s.text);
        QWidget *edit = editOf(w);
        if (auto *line = qobject_cast<QLineEdit *>(edit)) {
            if (!qobject_cast<QComboBox *>(w))
                line->setText(s.text);
            line->setCursorPosition(s.cursor);
        } else {
            auto *field = static_cast<TextField *>(edit);
            if (!qobject_cast<ListField *>(w))
                field->setText(s.text);
            field->setCursorPosition(s.cursor);
        }
    }

    QString state(QWidget *w) const
    {
        QString s;
        if (auto *line = qobject_cast<QLineEdit *>(editOf(w)))
            s = editState(line);
        else
            s = editState(static_cast<TextField *>(editOf(w)));
        if (auto *combo = qobject_cast<QComboBox *>(w))
            s += QStringLiteral(" index=%1").arg(combo->currentIndex());
        else if (auto *list = qobject_cast<ListField *>(w))
            s += QStringLiteral(" index=%1").arg(list->currentIndex());
        s += QStringLiteral(" focus=%1").arg(editOf(w)->hasFocus() || w->hasFocus());
        return s;
    }

    void send(QWidget *edit, const Event &e)
    {
        QWindow *window = m_window.windowHandle();
        const int y = edit->height() / 2;
        // Where the pointer goes: x in the edit part's own coordinates.
        auto at = [&](int x) { return edit->mapTo(&m_window, QPoint(x, y)); };
        auto inEdit = [](int x) { return x; };
        switch (e.kind) {
        case Event::Key:
            QTest::keyClick(window, Qt::Key(e.key), e.modifiers);
            break;
        case Event::Type:
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(0), e.text, Qt::NoModifier);
            break;
        case Event::Paste:
            QGuiApplication::clipboard()->setText(e.text);
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            break;
        case Event::Click:
            QTest::mouseClick(window, Qt::LeftButton, {}, at(inEdit(e.xs[0])));
            break;
        case Event::ShiftClick:
            QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at(inEdit(e.xs[0])));
            break;
        case Event::DoubleClick:
            QTest::mouseDClick(window, Qt::LeftButton, {}, at(inEdit(e.xs[0])));
            break;
        case Event::TripleClick:
            QTest::mouseDClick(window, Qt::LeftButton, {}, at(inEdit(e.xs[0])));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // painted, as between a user's clicks
            QTest::mouseClick(window, Qt::LeftButton, {}, at(inEdit(e.xs[0])));
            break;
        case Event::Drag: {
            QPoint last = at(inEdit(e.xs[0]));
            QTest::mousePress(window, Qt::LeftButton, {}, last);
            for (size_t i = 1; i < e.xs.size(); ++i) {
                QCoreApplication::processEvents(); // painted: each move hit-tests what is shown
                if (e.xs[i] == kHold) {
                    // Held still, longer than a timer that went on selecting would wait.
                    QTest::qWait(kHoldMs);
                    continue;
                }
                last = at(inEdit(e.xs[i])) + QPoint(0, e.dy);
                QTest::mouseMove(window, last);
            }
            QTest::mouseRelease(window, Qt::LeftButton, {}, last);
            break;
        }
        }
    }

    QWidget m_window;
    bool m_list;
};

// The first step at which our widget differs from Qt's, or -1; what differs in detail.
int firstDifference(Runner &runner, const Sequence &s, const std::vector<Event> &events,
    QString *detail = nullptr, bool save = false)
{
    const std::vector<Step> qt = runner.run(s, events, false);
    const std::vector<Step> ours = runner.run(s, events, true);
    if (qEnvironmentVariableIsSet("OHM_DIFF_DEBUG") && detail) {
        for (size_t i = 0; i < qt.size(); ++i)
            qWarning("step %d\n  qt: %s\n  ours: %s", int(i), qPrintable(qt[i].state),
                qPrintable(ours[i].state));
    }
    for (size_t i = 0; i < qt.size(); ++i) {
        // QLineEdit's faults, which the fields do not copy: a redo can leave its caret one past
        // the end of the text (and what is typed then goes in after a space it adds), or, when
        // it redoes the removal of a one-unit selection made leftwards, a selection from -1 to
        // 1 (which shows the first character selected); and a drag in right-to-left text can
        // leave its selection reaching one past the end (and the next edit then leaves the
        // selected text in place). The two part ways from there: the rest is not compared.
        if (qt[i].qtAstray)
            return -1;
        // Beyond the whole-text limit the field lays out a window around the caret, resolving
        // directions and placing glyphs on the window alone, so a pointer falls where that
        // layout puts the text, which in mixed scripts is not always where QLineEdit's puts it;
        // from the first mouse event after the text went past the limit, the rest is not
        // compared. Nor are the pixels once it has been past it (and maybe back): the scroll
        // offset kept from the window's layout is another.
        if (qt[i].pointerInWindowed)
            return -1;
        if (qt[i].state != ours[i].state) {
            if (detail)
                *detail = QStringLiteral("\n     qt: %1\n   ours: %2").arg(qt[i].state, ours[i].state);
            return int(i);
        }
        if (qt[i].image.isNull() != ours[i].image.isNull())
            return int(i);
        if (!qt[i].image.isNull()) {
            const int pixels = save
                ? differingPixels(qt[i].image, ours[i].image, QStringLiteral("step"), kSaved)
                : (qt[i].image == ours[i].image ? 0 : 1);
            if (pixels) {
                if (detail)
                    *detail = QStringLiteral("\n   pixels differ (%1; saved as "
                                             "/tmp/field_differential_step_*.png)\n   state: %2")
                                  .arg(pixels)
                                  .arg(qt[i].state);
                return int(i);
            }
        }
    }
    return -1;
}

// Delta debugging: the fewest events (a 1-minimal subsequence) for which the widgets still
// differ somewhere.
std::vector<Event> shortened(Runner &runner, const Sequence &s, std::vector<Event> events)
{
    auto fails = [&](const std::vector<Event> &trial) {
        return firstDifference(runner, s, trial) >= 0;
    };
    // What comes after the first difference is never needed.
    const int first = firstDifference(runner, s, events);
    events.resize(size_t(first) + 1);
    size_t n = 2;
    int trials = 0;
    while (events.size() >= 2 && trials < 400) {
        const size_t chunk = (events.size() + n - 1) / n;
        bool reduced = false;
        for (size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> complement;
            for (size_t i = 0; i < events.size(); ++i) {
                if (i < start || i >= start + chunk)
                    complement.push_back(events[i]);
            }
            ++trials;
            if (!complement.empty() && fails(complement)) {
                events = complement;
                n = std::max<size_t>(n - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (n >= events.size())
                break;
            n = std::min(events.size(), 2 * n);
        }
    }
    return events;
}

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("OHM_DIFF_SEED").toULongLong(&ok);
    return ok ? seed : QRandomGenerator::system()->generate64();
}

int sequencesFromEnvironment()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("OHM_DIFF_SEQUENCES", &ok);
    return ok && count > 0 ? count : 40;
}

} // namespace

class FieldDifferentialTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initComparison();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);
        m_seed = seedFromEnvironment();
        m_sequences = sequencesFromEnvironment();
        qInfo("OHM_DIFF_SEED=%llu OHM_DIFF_SEQUENCES=%d", m_seed, m_sequences);
    }

    void cleanupTestCase() { cleanupComparison(); }

    void randomSequences_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("TextField and QLineEdit") << false;
        QTest::newRow("ListField and editable QComboBox") << true;
    }

    void randomSequences()
    {
        QFETCH(bool, list);
        Runner runner(list);
        Generator generator(m_seed + (list ? 1 : 0), list);
        for (int k = 0; k < m_sequences; ++k) {
            const Sequence s = generator.next(runner.editWidth());
            QString firstDetail;
            const int firstAt = firstDifference(runner, s, s.events, &firstDetail, qEnvironmentVariableIsSet("OHM_DIFF_DEBUG"));
            if (firstAt < 0)
                continue;
            if (qEnvironmentVariableIsSet("OHM_DIFF_DEBUG"))
                qWarning("first difference at %d of %d: %s", firstAt, int(s.events.size()),
                    qPrintable(describe(s.events[size_t(firstAt)]) + firstDetail));
            const std::vector<Event> shortest = shortened(runner, s, s.events);
            QString detail;
            const int at = firstDifference(runner, s, shortest, &detail, true);
            QStringList script;
            for (size_t i = 0; i < shortest.size(); ++i)
                script << QStringLiteral("%1%2").arg(describe(shortest[i]),
                    int(i) == at ? QStringLiteral("   <- differs") : QString());
            QFAIL(qPrintable(QStringLiteral("sequence %1 of seed %2 differs; shortened, from the "
                                            "text [%3] with the caret at %4:\n   %5%6")
                                 .arg(k)
                                 .arg(m_seed)
                                 .arg(shown(s.text))
                                 .arg(s.cursor)
                                 .arg(script.join(QStringLiteral("\n   ")), detail)));
        }
    }

    // Sequences the random ones found, shortened, replayed every time.
    void foundSequences_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("which");
        // Selecting lays the text out afresh, and a fresh layout measures a soft hyphen at the
        // end otherwise than one drawn once: scrolled otherwise, then hit otherwise.
        QTest::newRow("soft hyphens, selected, then dragged")
            << true
            << QString::fromUtf16(u"\u00ad\u0301\u0645\u0001e7\u00a0\u05e9\u0642\u030122h \tO")
                + QChar(0x202b) + QString::fromUtf16(u"\u7535\u0302k\u05d5\u00ad")
            << 4 << 0;
        // A letter typed between the halves of a pair: the pair decided the direction.
        QTest::newRow("a pair that decided the direction, broken")
            << true
            << QString::fromUtf16(u")\u0302") + QChar(0x202b)
                + QString::fromUtf16(u"\U0001F1E9\U0001F1EA\u0662")
            << 4 << 1;
        // A double-clicked word at the left edge deleted: the text re-aligned to the right.
        QTest::newRow("a word at the left edge deleted")
            << false << QStringLiteral("The quick brown fox jumps over the lazy dog") << 43 << 3;
        QTest::newRow("a word at the left edge deleted, list")
            << true << QStringLiteral("The quick brown fox jumps over the lazy dog") << 43 << 3;
        // Past the whole-text limit the paragraph's direction is still the first strong
        // character's, wherever it is, kept as edits come.
        QTest::newRow("a direction decided far into the text")
            << false << QString(5000, u'1') + QString::fromUtf16(u"\u05d0") << 0 << 4;
        QTest::newRow("a direction decided far into the text, list")
            << true << QString(5000, u'1') + QString::fromUtf16(u"\u05d0") << 0 << 4;
        // A letter with thousands of combining marks, past the window's edge: one grapheme.
        QTest::newRow("a grapheme longer than the window")
            << false
            << QStringLiteral("ab e") + QString(6000, QChar(0x0301)) + QStringLiteral("x y")
            << 3 << 5;
        // Words longer than the window, crossed and deleted whole.
        QTest::newRow("a word longer than the window")
            << false << QStringLiteral("ab ") + QString(6000, u'q') + QStringLiteral(" cd") << 0
            << 6;
        QTest::newRow("digits longer than the window, list")
            << true << QStringLiteral("R ") + QString(10000, u'7') + QStringLiteral(" ohm") << 0
            << 6;
        // Redo restores the selection the next step began with.
        QTest::newRow("redo of a paste over a selection")
            << false << QString::fromUtf16(u"\u05e9.7 x+e &m") << 10 << 2;
    }

    void foundSequences()
    {
        QFETCH(bool, list);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, which);
        Sequence s;
        s.text = text;
        s.cursor = cursor;
        auto key = [](int k, Qt::KeyboardModifiers m) {
            Event e;
            e.key = k;
            e.modifiers = m;
            return e;
        };
        const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
        if (which == 0) {
            Event drag;
            drag.kind = Event::Drag;
            drag.xs = {81, kHold, kHold, -21};
            s.events = {key(Qt::Key_Right, shiftCtrl), drag};
        } else if (which == 1) {
            Event typed;
            typed.kind = Event::Type;
            typed.text = QString::fromUtf16(u"\u05dc");
            s.events = {typed};
        } else if (which == 3) {
            for (int x : {2, 6, 1}) {
                Event dclick;
                dclick.kind = Event::DoubleClick;
                dclick.xs = {x};
                s.events.push_back(dclick);
                s.events.push_back(key(Qt::Key_Delete, {}));
                s.events.push_back(key(Qt::Key_End, {}));
            }
        } else if (which == 4) {
            Event typed;
            typed.kind = Event::Type;
            for (const char16_t *t : {u"a", u"\u05d1", u"\u2067", u"b"}) {
                s.events.push_back(key(Qt::Key_Left, {}));
                s.events.push_back(key(Qt::Key_Left, {}));
                s.events.push_back(key(Qt::Key_Home, {}));
                typed.text = QString::fromUtf16(t);
                s.events.push_back(typed);
                s.events.push_back(key(Qt::Key_Left, {}));
                s.events.push_back(key(Qt::Key_Backspace, {}));
                s.events.push_back(key(Qt::Key_Right, {}));
                s.events.push_back(key(Qt::Key_Backspace, {}));
                s.events.push_back(key(Qt::Key_End, {}));
                s.events.push_back(key(Qt::Key_Left, Qt::ControlModifier));
                s.events.push_back(key(Qt::Key_Left, {}));
            }
        } else if (which == 5) {
            for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Delete,
                     Qt::Key_Z, Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                     Qt::Key_Left, Qt::Key_Right})
                s.events.push_back(key(k, k == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier));
        } else if (which == 6) {
            const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
            s.events = {key(Qt::Key_End, {}), key(Qt::Key_Left, ctrl), key(Qt::Key_Left, ctrl),
                key(Qt::Key_Left, ctrl), key(Qt::Key_Right, ctrl), key(Qt::Key_Right, ctrl),
                key(Qt::Key_Left, shiftCtrl), key(Qt::Key_End, {}), key(Qt::Key_Left, {}),
                key(Qt::Key_Left, {}), key(Qt::Key_Left, {}), key(Qt::Key_Left, {}),
                key(Qt::Key_Backspace, ctrl), key(Qt::Key_Z, ctrl), key(Qt::Key_Home, {}),
                key(Qt::Key_Right, ctrl), key(Qt::Key_Delete, ctrl), key(Qt::Key_Z, ctrl),
                key(Qt::Key_Right, shiftCtrl), key(Qt::Key_Right, shiftCtrl)};
        } else {
            s.events = {key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Insert, Qt::ShiftModifier),
                key(Qt::Key_Z, Qt::ControlModifier), key(Qt::Key_Z, shiftCtrl),
                key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier),
                key(Qt::Key_Insert, Qt::ShiftModifier), key(Qt::Key_Z, Qt::ControlModifier),
                key(Qt::Key_Z, shiftCtrl)};
        }
        Runner runner(list);
        QString detail;
        const int at = firstDifference(runner, s, s.events, &detail, true);
        QVERIFY2(at < 0, qPrintable(QStringLiteral("step %1: %2").arg(at).arg(detail)));
    }

private:
    quint64 m_seed = 0;
    int m_sequences = 0;
};

QTEST_MAIN(FieldDifferentialTest)
#include "test_field_differential.moc"
