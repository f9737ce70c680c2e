// The edit field beside QLineEdit: drawn pixel for pixel alike, edited alike, and, for a text of
// sixteen million units of every script, laying out no more than its width's worth per event.
#include "controls.h"
#include "field_comparison.h"
#include "look.h"
#include "text_field.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

#include <memory>

using shell::TextField;
using namespace field_comparison;

namespace {

const SavedAs kSaved{"text_field", "line", "field"};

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
    QPushButton *other;

    explicit Pair(QSize size = {120, 21})
    {
        window.resize(2 * size.width() + 30, size.height() + 22);
        line = new QLineEdit(&window);
        field = new TextField(&window);
        other = new QPushButton(QStringLiteral("Other"), &window);
        other->setGeometry(0, size.height() + 12, 40, 8);
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setGeometry(QRect(QPoint(10, 10), size));
        field->setGeometry(QRect(QPoint(20 + size.width(), 10), size));
        for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(field)})
            colour(w, boxFont(), shell::toQColor(shell::syscolor::WindowText));
        window.show();
        window.activateWindow(); // on an X display without a window manager, nobody else does
    }
};

// Sends a key as a keyboard does: the shortcut override first, then the press and the release.
// Returns whether the widget took the press.
bool sendKey(QWidget *w, const Key &k)
{
    QKeyEvent override(QEvent::ShortcutOverride, k.key, k.modifiers, k.text);
    QApplication::sendEvent(w, &override);
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QApplication::sendEvent(w, &release);
    return press.isAccepted();
}

// Types text a character (or a surrogate pair) at a time, as key events with no key code.
void typeText(QWidget *w, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        sendKey(w, Key{0, Qt::NoModifier, text.mid(i, length)});
        i += length - 1;
    }
}

// What a step left behind, for comparing the two widgets.
template <class Edit>
QString stateOf(Edit *w, bool accepted, const QStringList &signalsSeen)
{
    return QStringLiteral(
        "text=[%1] cursor=%2 selection=%3+%4 undo=%5 redo=%6 accepted=%7 clipboard=[%8] | %9")
        .arg(w->text())
        .arg(w->cursorPosition())
        .arg(w->selectionStart())
        .arg(w->selectedText().size())
        .arg(w->isUndoAvailable())
        .arg(w->isRedoAvailable())
        .arg(accepted)
        .arg(QGuiApplication::clipboard()->text(), signalsSeen.join(QLatin1Char(' ')));
}

// A script, told to both widgets in turn. "<S-C-Left>" is a key with Shift and Ctrl;
// "{set TEXT}", "{cursor N}", "{select START LENGTH}", "{clip TEXT}", "{readonly}", "{undo}",
// "{redo}", "{insert TEXT}", "{clear}", "{selectAll}", "{deselect}" call the API; anything else
// is typed, one key per character.
template <class Edit>
QStringList runScript(Edit *w, const QStringList &script)
{
    QStringList states;
    QStringList seen;
    QObject listening; // the connections end with the script
    QObject::connect(w, &Edit::textChanged, &listening,
        [&](const QString &t) { seen << QStringLiteral("changed:") + t; });
    QObject::connect(w, &Edit::textEdited, &listening,
        [&](const QString &t) { seen << QStringLiteral("edited:") + t; });
    QObject::connect(w, &Edit::cursorPositionChanged, &listening,
        [&](int from, int to) { seen << QStringLiteral("cursor:%1>%2").arg(from).arg(to); });
    QObject::connect(
        w, &Edit::returnPressed, &listening, [&] { seen << QStringLiteral("return"); });
    QObject::connect(
        w, &Edit::editingFinished, &listening, [&] { seen << QStringLiteral("finished"); });
    for (const QString &step : script) {
        seen.clear();
        bool accepted = true;
        if (const std::optional<Key> key = keyStep(step)) {
            accepted = sendKey(w, *key);
        } else if (step.startsWith(QLatin1Char('{')) && step.endsWith(QLatin1Char('}'))) {
            const QString call = step.mid(1, step.size() - 2);
            const QString verb = call.section(QLatin1Char(' '), 0, 0);
            const QString rest = call.section(QLatin1Char(' '), 1);
            if (verb == u"select"
                && rest.section(QLatin1Char(' '), 0, 0).toInt() > w->text().size())
                QTest::ignoreMessage(QtWarningMsg,
                    QRegularExpression(QStringLiteral("setSelection: Invalid start position")));
            if (verb == u"set")
                w->setText(rest);
            else if (verb == u"cursor")
                w->setCursorPosition(rest.toInt());
            else if (verb == u"select")
                w->setSelection(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                    rest.section(QLatin1Char(' '), 1, 1).toInt());
            else if (verb == u"clip")
                QGuiApplication::clipboard()->setText(rest);
            else if (verb == u"readonly")
                w->setReadOnly(true);
            else if (verb == u"undo")
                w->undo();
            else if (verb == u"redo")
                w->redo();
            else if (verb == u"insert")
                w->insert(rest);
            else if (verb == u"clear")
                w->clear();
            else if (verb == u"selectAll")
                w->selectAll();
            else if (verb == u"deselect")
                w->deselect();
            else if (verb == u"focus")
                w->setFocus(rest == u"tab"    ? Qt::TabFocusReason
                        : rest == u"backtab"  ? Qt::BacktabFocusReason
                        : rest == u"shortcut" ? Qt::ShortcutFocusReason
                                              : Qt::MouseFocusReason);
            else if (verb == u"blur")
                static_cast<QWidget *>(w)->window()->template findChild<QPushButton *>()->setFocus(
                    Qt::TabFocusReason);
            else if (verb == u"deactivate")
                elsewhere();
            else
                qFatal("unknown step %s", qPrintable(step));
        } else {
            typeText(w, step);
        }
        states << step + QStringLiteral(" -> ") + stateOf(w, accepted, seen);
    }
    return states;
}

// A sample of every kind of text the field keeps as it is: Latin, accents and combining marks,
// Arabic, Hebrew, a right-to-left override, zero-width spaces, emoji with modifiers and ZWJ
// sequences, CJK, digits, and a lone high and a lone low surrogate.
QString mixedSample()
{
    QString sample = QString::fromUtf8(
        "Latin text, café naïve Ångström; e\u0301\u0302 a\u0308 مرحبا بالعالم שלום עולם "
        "\u202Eoverride\u200Bzero\u200Bwidth 😀👍🏽👨‍👩‍👧‍👦🏳️‍🌈 "
        "漢字かな한국어 ");
    sample += QChar(0xD800);
    sample += QLatin1String("x");
    sample += QChar(0xDC00);
    sample += QLatin1String(" 0123456789 ");
    return sample;
}

QString mixedText(qsizetype units)
{
    return repeatedTo(mixedSample(), units);
}

QPoint inField(TextField *field, int x)
{
    return QPoint(x, field->height() / 2);
}

// A mouse script: "click X", "shift X" (a click with Shift), "dclick X", "triple X" (a double-
// click and a third press), "drag X1 X2 ...", "down X DY" (a drag DY pixels below the line),
// "right X" (a press of the right button); what each leaves behind is recorded, painted first
// so that both widgets hit-test what they show.
template <class Edit>
QStringList runMouse(Edit *w, const QStringList &script)
{
    QStringList states;
    for (const QString &step : script) {
        grabbed(w);
        const QStringList words = step.split(QLatin1Char(' '));
        const int y = w->height() / 2;
        auto at = [&](int i) { return QPoint(words[i].toInt(), y); };
        auto move = [&](QPoint p) {
            QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(w, &event);
        };
        if (words[0] == u"click") {
            QTest::mouseClick(w, Qt::LeftButton, {}, at(1));
        } else if (words[0] == u"shift") {
            QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, at(1));
        } else if (words[0] == u"dclick") {
            QTest::mouseDClick(w, Qt::LeftButton, {}, at(1));
        } else if (words[0] == u"triple") {
            QTest::mouseDClick(w, Qt::LeftButton, {}, at(1));
            QTest::mouseClick(w, Qt::LeftButton, {}, at(1));
        } else if (words[0] == u"drag") {
            QTest::mousePress(w, Qt::LeftButton, {}, at(1));
            for (int i = 2; i < words.size(); ++i) {
                grabbed(w);
                move(at(i));
            }
            QTest::mouseRelease(w, Qt::LeftButton, {}, at(int(words.size()) - 1));
        } else if (words[0] == u"down") {
            QTest::mousePress(w, Qt::LeftButton, {}, at(1));
            move(at(1) + QPoint(0, words[2].toInt()));
            QTest::mouseRelease(w, Qt::LeftButton, {}, at(1) + QPoint(0, words[2].toInt()));
        } else if (words[0] == u"right") {
            QTest::mousePress(w, Qt::RightButton, {}, at(1));
            QTest::mouseRelease(w, Qt::RightButton, {}, at(1));
        }
        states << step
                + QStringLiteral(" -> cursor=%1 selection=%2+%3")
                      .arg(w->cursorPosition())
                      .arg(w->selectionStart())
                      .arg(w->selectedText().size());
    }
    return states;
}

// An input method's event: "commit TEXT", "preedit TEXT", "replace START LENGTH TEXT" (a commit
// replacing a stretch around the caret), "select START LENGTH" (a selection in the
// surrounding text's positions), each with an underlined preedit when it has one.
std::unique_ptr<QInputMethodEvent> inputMethodEvent(const QString &told)
{
    const QString verb = told.section(QLatin1Char(' '), 0, 0);
    QList<QInputMethodEvent::Attribute> attributes;
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (verb == u"preedit") {
        const QString preedit = told.section(QLatin1Char(' '), 1);
        attributes << QInputMethodEvent::Attribute(
            QInputMethodEvent::TextFormat, 0, int(preedit.size()), underline);
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1, QVariant());
        return std::make_unique<QInputMethodEvent>(preedit, attributes);
    }
    if (verb == u"select") {
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Selection,
            told.section(QLatin1Char(' '), 1, 1).toInt(),
            told.section(QLatin1Char(' '), 2, 2).toInt(), QVariant());
        return std::make_unique<QInputMethodEvent>(QString(), attributes);
    }
    auto event = std::make_unique<QInputMethodEvent>(QString(), attributes);
    if (verb == u"commit") {
        event->setCommitString(told.section(QLatin1Char(' '), 1));
    } else if (verb == u"replace") {
        event->setCommitString(told.section(QLatin1Char(' '), 3),
            told.section(QLatin1Char(' '), 1, 1).toInt(),
            told.section(QLatin1Char(' '), 2, 2).toInt());
    }
    return event;
}

template <class Edit>
QString inputMethodState(Edit *w)
{
    QStringList answers;
    for (Qt::InputMethodQuery query : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImAnchorRectangle,
             Qt::ImFont, Qt::ImCursorPosition, Qt::ImAbsolutePosition, Qt::ImSurroundingText,
             Qt::ImCurrentSelection, Qt::ImAnchorPosition, Qt::ImReadOnly, Qt::ImHints,
             Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor}) {
        QString answer;
        QDebug(&answer) << w->inputMethodQuery(query);
        answers << answer;
    }
    return QStringLiteral("text=[%1] cursor=%2 selection=%3+%4 | %5")
        .arg(w->text())
        .arg(w->cursorPosition())
        .arg(w->selectionStart())
        .arg(w->selectedText().size())
        .arg(answers.join(QLatin1Char(' ')));
}

// Screen-reader events as a bridge would get them, written out; recorded while installed.
QStringList g_events;

void recordEvent(QAccessibleEvent *event)
{
    QString text;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        text = QStringLiteral("insert %1 [%2] caret %3")
                   .arg(e->changePosition())
                   .arg(e->textInserted())
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::TextRemoved: {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        text = QStringLiteral("remove %1 [%2] caret %3")
                   .arg(e->changePosition())
                   .arg(e->textRemoved())
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::TextUpdated: {
        auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        text = QStringLiteral("update %1 [%2]>[%3] caret %4")
                   .arg(e->changePosition())
                   .arg(e->textRemoved(), e->textInserted())
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::TextCaretMoved:
        text = QStringLiteral("caret %1")
                   .arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        text = QStringLiteral("selection %1-%2 caret %3")
                   .arg(e->selectionStart())
                   .arg(e->selectionEnd())
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::ValueChanged:
        text = QStringLiteral("value");
        break;
    case QAccessible::StateChanged:
        text = QStringLiteral("state");
        break;
    default:
        return; // focus, name and the like: the widget's, not the field's own
    }
    g_events << text;
}

QAccessibleTextInterface *textOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->textInterface() : nullptr;
}

} // namespace

class TextFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComparison(); }

    void cleanupTestCase() { cleanupComparison(); }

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
        QTest::addColumn<bool>("frame");

        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int centred = int(Qt::AlignHCenter | Qt::AlignVCenter);
        const QString shortText = QStringLiteral("1.5E+03");
        const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog 0123");
        const QString hebrew = QString::fromUtf8("שלום עולם");
        const QString mixed = QString::fromUtf8("R1 = שלום 47kΩ مرحبا");
        const QString emoji = QString::fromUtf8("ok 😀 👍🏽 👨‍👩‍👧");
        const QString scripts = QString::fromUtf8("e\u0301a\u0308 漢字 \u200Bx\u202Ey");
        // clang-format off
        QTest::newRow("empty")                  << QString() << left << false << -1 << 0 << 0 << false << true << true;
        QTest::newRow("empty, focused")         << QString() << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("short text")             << shortText << left << false << -1 << 0 << 0 << false << true << true;
        QTest::newRow("caret at the start")     << shortText << left << true << 0 << 0 << 0 << false << true << true;
        QTest::newRow("caret in the middle")    << shortText << left << true << 3 << 0 << 0 << false << true << true;
        QTest::newRow("caret at the end")       << shortText << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("selection")              << shortText << left << true << -1 << 1 << 4 << false << true << true;
        QTest::newRow("selection backwards")    << shortText << left << true << -1 << 5 << -3 << false << true << true;
        QTest::newRow("selection, inactive")    << shortText << left << true << -1 << 1 << 4 << false << false << true;
        QTest::newRow("centred")                << shortText << centred << false << -1 << 0 << 0 << false << true << true;
        QTest::newRow("centred, focused")       << shortText << centred << true << 2 << 0 << 0 << false << true << true;
        QTest::newRow("read-only")              << shortText << left << true << 2 << 0 << 0 << true << true << true;
        QTest::newRow("read-only, selection")   << shortText << left << true << -1 << 0 << 3 << true << true << true;
        QTest::newRow("long, at its end")       << longText << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("long, unfocused")        << longText << left << false << -1 << 0 << 0 << false << true << true;
        QTest::newRow("long, centred")          << longText << centred << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("long, selection")        << longText << left << true << -1 << 30 << 12 << false << true << true;
        QTest::newRow("right to left")          << hebrew << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("right to left, caret")   << hebrew << left << true << 2 << 0 << 0 << false << true << true;
        QTest::newRow("right to left, centred") << hebrew << centred << false << -1 << 0 << 0 << false << true << true;
        QTest::newRow("mixed directions")       << mixed << left << true << 8 << 0 << 0 << false << true << true;
        QTest::newRow("mixed, selection")       << mixed << left << true << -1 << 3 << 8 << false << true << true;
        QTest::newRow("emoji")                  << emoji << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("emoji, selection")       << emoji << left << true << -1 << 3 << 5 << false << true << true;
        QTest::newRow("marks, CJK, controls")   << scripts << left << true << 4 << 0 << 0 << false << true << true;
        // Without a frame, as the edit part of a drop-down list.
        QTest::newRow("frameless")              << shortText << left << false << -1 << 0 << 0 << false << true << false;
        QTest::newRow("frameless, caret")       << shortText << left << true << 3 << 0 << 0 << false << true << false;
        QTest::newRow("frameless, selection")   << shortText << left << true << -1 << 1 << 4 << false << true << false;
        QTest::newRow("frameless, long")        << longText << left << true << -1 << 0 << 0 << false << true << false;
        // Longer than kWholeTextLimit: laid out in a window around the caret.
        QString words;
        while (words.size() < 3 * TextField::kWholeTextLimit)
            words += QStringLiteral("resistor %1 ohms, ").arg(words.size());
        QTest::newRow("windowed, at its end")     << words << left << true << -1 << 0 << 0 << false << true << true;
        QTest::newRow("windowed, at its start")   << words << left << true << 0 << 0 << 0 << false << true << true;
        QTest::newRow("windowed, in the middle")  << words << left << true << 6001 << 0 << 0 << false << true << true;
        QTest::newRow("windowed, selection")      << words << left << true << -1 << 7000 << -9 << false << true << true;
        QTest::newRow("windowed, centred")        << words << centred << true << 9000 << 0 << 0 << false << true << true;
        QTest::newRow("windowed, unfocused")      << words << left << false << 100 << 0 << 0 << false << true << true;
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
        QFETCH(bool, frame);

        Pair pair;
        if (text.size() > TextField::kWholeTextLimit) {
            // Whole-pixel advances: QLineEdit places glyphs by the sum of every advance before
            // them, the window by those since its start, and only whole pixels add up alike.
            QFont font = boxFont();
            font.setHintingPreference(QFont::PreferFullHinting);
            pair.line->setFont(font);
            pair.field->setFont(font);
        }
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
            w->setFrame(frame);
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
        QCOMPARE(
            differingPixels(expected, actual, QString::fromUtf8(QTest::currentDataTag()), kSaved),
            0);
    }

    // Sixteen million units of every script: each event lays out no more than a bound set by the
    // field's width, a repaint alone lays out nothing, and the text afterwards is exactly what
    // the edits made of it, lone surrogates and all.
    void hugeTextLaysOutOnlyItsWidthsWorth()
    {
        QWidget window;
        window.resize(240, 40);
        auto *field = new TextField(&window);
        field->setGeometry(10, 10, 200, 21);
        field->setFont(boxFont());
        QVERIFY(shownActive(window));
        field->setFocus();

        LayoutWatch watch(field, [&] { field->repaint(); });
        const qint64 bound = watch.bound();
        QString expected = mixedText(16 << 20);
        auto step = [&](const QString &what, auto action) { watch.step(what, action); };
        auto key = [&](const char *name, int times = 1) {
            step(QString::fromLatin1(name), [&] {
                for (int i = 0; i < times; ++i)
                    sendKey(field, parseKey(QString::fromLatin1(name)));
            });
        };

        step(QStringLiteral("setText"), [&] { field->setText(expected); });
        QCOMPARE(field->cursorPosition(), expected.size());
        step(QStringLiteral("repaint"), [] {});
        QCOMPARE(field->laidOutLength() <= bound, true);
        const qint64 settled = field->laidOutTotal();
        field->repaint();
        QCOMPARE(field->laidOutTotal(), settled); // painting again lays out nothing

        key("x");
        expected += QLatin1Char('x');
        key("Home");
        QCOMPARE(field->cursorPosition(), 0);
        key("Right", 40);
        key("Left", 7);
        key("S-Right", 25);
        key("S-Left", 4);
        key("C-Right", 3);
        key("C-S-Left", 2);
        key("End");
        QCOMPARE(field->cursorPosition(), expected.size());
        key("S-Home");
        QCOMPARE(field->selectedText().size(), expected.size());
        key("Left");

        const int middle = int(expected.size() / 2) + 7;
        step(QStringLiteral("setCursorPosition"), [&] { field->setCursorPosition(middle); });
        step(QStringLiteral("typing"), [&] { typeText(field, QStringLiteral("abc")); });
        expected.insert(middle, QStringLiteral("abc"));
        for (int i = 0; i < 5; ++i) {
            const int at = field->cursorPosition();
            const qsizetype size = field->text().size();
            key("Backspace");
            expected.remove(at - (size - field->text().size()), size - field->text().size());
            key("Left");
        }
        for (int i = 0; i < 5; ++i) {
            const int at = field->cursorPosition();
            const qsizetype size = field->text().size();
            key("Delete");
            expected.remove(at, size - field->text().size());
        }
        key("C-Backspace");
        key("C-z");
        key("C-Delete");
        key("C-z");

        step(QStringLiteral("click"),
            [&] { QTest::mouseClick(field, Qt::LeftButton, {}, inField(field, 60)); });
        step(QStringLiteral("shift-click"), [&] {
            QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, inField(field, 150));
        });
        step(QStringLiteral("double-click"),
            [&] { QTest::mouseDClick(field, Qt::LeftButton, {}, inField(field, 90)); });
        step(QStringLiteral("drag"), [&] {
            QTest::mousePress(field, Qt::LeftButton, {}, inField(field, 40));
            QTest::mouseMove(field, inField(field, 120));
            QTest::mouseMove(field, inField(field, 400));
            QTest::mouseRelease(field, Qt::LeftButton, {}, inField(field, 400));
        });
        key("Right");

        const QString clip = mixedText(1 << 20);
        QGuiApplication::clipboard()->setText(clip);
        const int pasteAt = field->cursorPosition();
        key("C-v");
        expected.insert(pasteAt, clip);
        QCOMPARE(field->cursorPosition(), pasteAt + clip.size());
        QVERIFY(field->text() == expected);
        key("C-z");
        expected.remove(pasteAt, clip.size());
        QVERIFY(field->text() == expected);
        key("S-C-z"); // Redo in every keyboard scheme
        expected.insert(pasteAt, clip);

        // Half the text selected and typed over, then brought back.
        key("S-Home");
        step(QStringLiteral("typing over half"), [&] { typeText(field, QStringLiteral("Z")); });
        const QString before = expected;
        expected.replace(0, pasteAt + clip.size(), QStringLiteral("Z"));
        QVERIFY(field->text() == expected);
        key("C-z");
        expected = before;
        QCOMPARE(field->selectedText().size(), pasteAt + clip.size()); // the selection is back
        key("End");

        // An input method's preedit and commit at the caret.
        step(QStringLiteral("preedit"), [&] {
            QInputMethodEvent preedit(QStringLiteral("ni"), {});
            QApplication::sendEvent(field, &preedit);
        });
        const int commitAt = field->cursorPosition();
        step(QStringLiteral("commit"), [&] {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8("你"));
            QApplication::sendEvent(field, &commit);
        });
        expected.insert(commitAt, QString::fromUtf8("你"));
        QVERIFY(field->inputMethodQuery(Qt::ImSurroundingText).toString().size() <= 4096);
        QVERIFY(field->inputMethodQuery(Qt::ImTextBeforeCursor).toString().size() <= 4096);

        QCOMPARE(watch.faults(), QStringList());
        QCOMPARE(field->text().size(), expected.size());
        QVERIFY(field->text() == expected);
    }

    // Moving through a text laid out in a window, across the window's moves, scrolls it as
    // QLineEdit scrolls its whole text: both grabbed alike at every few steps.
    void scrollsAsQLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("every");
        QString latin, hebrew, mixed;
        for (int i = 0; latin.size() < 3 * TextField::kWholeTextLimit; ++i) {
            latin += QStringLiteral("resistor %1 ohms, ").arg(i);
            hebrew += QString::fromUtf8("נגד %1 אוהם, ").arg(i);
            mixed += QString::fromUtf8("R%1 = נגד kΩ, ").arg(i);
        }
        auto repeat = [](const char *first, const char *key, int times) {
            QStringList script{QString::fromLatin1(first)};
            for (int i = 0; i < times; ++i)
                script << QString::fromLatin1(key);
            return script;
        };
        QTest::newRow("right from the start") << latin << repeat("<Home>", "<Right>", 700) << 35;
        QTest::newRow("left from the end") << latin << repeat("<End>", "<Left>", 700) << 35;
        QTest::newRow("words from the start") << latin << repeat("<Home>", "<C-Right>", 150) << 10;
        QTest::newRow("selecting leftwards") << latin << repeat("<End>", "<S-Left>", 400) << 40;
        QTest::newRow("typing in the middle") << latin << repeat("{cursor 6000}", "x", 400) << 40;
        QTest::newRow("backspace in the middle")
            << latin << repeat("{cursor 6000}", "<Backspace>", 400) << 40;
        QTest::newRow("right to left, left") << hebrew << repeat("<End>", "<Left>", 500) << 25;
        QTest::newRow("right to left, right") << hebrew << repeat("<Home>", "<Right>", 500) << 25;
        QTest::newRow("mixed, right") << mixed << repeat("<Home>", "<Right>", 500) << 25;
    }

    void scrollsAsQLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, script);
        QFETCH(int, every);
        Pair pair;
        QFont font = boxFont();
        font.setHintingPreference(QFont::PreferFullHinting);
        pair.line->setFont(font);
        pair.field->setFont(font);
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *w) {
            QList<QImage> grabs;
            w->setFocus();
            w->setText(text);
            grabs << grabbed(w);
            for (int i = 0; i < script.size(); ++i) {
                runScript(w, {script[i]});
                if (i % every == 0 || i == script.size() - 1)
                    grabs << grabbed(w);
            }
            return grabs;
        };
        const QList<QImage> expected = run(pair.line);
        const QList<QImage> actual = run(pair.field);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QString name = QString::fromUtf8(QTest::currentDataTag()) + QString::number(i);
            QVERIFY2(differingPixels(expected[i], actual[i], name, kSaved) == 0, qPrintable(name));
        }
    }

    // Clicks, drags and double-clicks land where they land in QLineEdit, in whole and windowed
    // texts of either direction.
    void mouseAsQLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("script");
        QString words;
        while (words.size() < 3 * TextField::kWholeTextLimit)
            words += QStringLiteral("resistor %1 ohms, ").arg(words.size());
        const QStringList clicks = {"click 3", "click 20", "click 47", "click 90", "click 119",
            "shift 30", "shift 8", "click 200", "click -20", "right 60"};
        const QStringList words2 = {"dclick 10", "dclick 40", "dclick 70", "dclick 110",
            "triple 50", "click 50", "shift 100"};
        const QStringList drags = {"drag 10 40 80", "drag 80 20 5", "drag 30 90 160 300",
            "drag 60 -40 -100", "down 40 30", "down 40 -30", "click 60"};
        auto rows = [&](const char *name, const QString &text) {
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(", clicks")))
                << text << clicks;
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(", words")))
                << text << words2;
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(", drags")))
                << text << drags;
        };
        rows("short", QStringLiteral("R1 = 4.7E+03 ohms"));
        rows("scrolled", QStringLiteral("The quick brown fox jumps over the lazy dog again"));
        rows("right to left", QString::fromUtf8("שלום עולם, מה שלומך היום"));
        rows("mixed", QString::fromUtf8("R1 = שלום 47kΩ مرحبا world"));
        rows("windowed", words);
    }

    void mouseAsQLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, script);
        auto *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(60000); // a triple click however loaded the machine
        Pair pair;
        QFont font = boxFont();
        font.setHintingPreference(QFont::PreferFullHinting);
        pair.line->setFont(font);
        pair.field->setFont(font);
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *w) {
            w->setFocus();
            w->setText(text);
            w->setCursorPosition(int(text.size()) / 2);
            return runMouse(w, script);
        };
        const QStringList expected = run(pair.line);
        const QStringList actual = run(pair.field);
        hints->setMouseDoubleClickInterval(interval);
        QCOMPARE(actual, expected);
    }

    // The context menu holds QLineEdit's actions, named, worded and enabled alike, and they do
    // what QLineEdit's do.
    void contextMenuAsQLineEdit_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty") << QStringList{} << QString();
        QTest::newRow("text, no selection") << QStringList{"{set abc}"} << QStringLiteral("x");
        QTest::newRow("selection") << QStringList{"{set abc}", "{select 1 1}"} << QString();
        QTest::newRow("all selected") << QStringList{"{set abc}", "{selectAll}"} << QString();
        QTest::newRow("undo available") << QStringList{"ab"} << QStringLiteral("x");
        QTest::newRow("redo available") << QStringList{"ab", "{undo}"} << QString();
        QTest::newRow("read-only") << QStringList{"{set abc}", "{readonly}"} << QStringLiteral("x");
        QTest::newRow("read-only, selection")
            << QStringList{"{set abc}", "{readonly}", "{select 0 2}"} << QString();
    }

    void contextMenuAsQLineEdit()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, clipboard);
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto menuOf = [&](auto *w) {
            w->setFocus();
            runScript(w, script);
            QGuiApplication::clipboard()->setText(clipboard);
            QStringList entries;
            std::unique_ptr<QMenu> menu(w->createStandardContextMenu());
            for (QAction *action : menu->actions()) {
                entries << (action->isSeparator()
                        ? QStringLiteral("--")
                        : QStringLiteral("%1 %2").arg(action->text()).arg(action->isEnabled()));
            }
            // Each enabled action then does to the text what QLineEdit's does.
            for (QAction *action : menu->actions()) {
                if (action->isSeparator() || !action->isEnabled())
                    continue;
                action->trigger();
                entries << action->text()
                        + QStringLiteral(" -> [%1] %2 %3")
                              .arg(w->text())
                              .arg(w->cursorPosition())
                              .arg(w->selectedText());
            }
            return entries;
        };
        const QStringList expected = menuOf(pair.line);
        const QStringList actual = menuOf(pair.field);
        QCOMPARE(actual, expected);
    }

    // The right button opens that menu where it was pressed.
    void contextMenuOpensAtThePointer()
    {
        QWidget window;
        auto *field = new TextField(QStringLiteral("abc"), &window);
        field->setGeometry(10, 10, 120, 21);
        QVERIFY(shownActive(window));
        if (QGuiApplication::platformName() == u"offscreen") {
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            QTest::ignoreMessage(
                QtWarningMsg, "This plugin does not support grabbing the keyboard");
        }
        const QPoint at = field->mapToGlobal(QPoint(30, 10));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 10), at);
        QApplication::sendEvent(field, &event);
        auto *menu = field->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), at);
        QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
        menu->close();
    }

    // The size hints are QLineEdit's, whatever the font.
    void sizeHintsAsQLineEdit_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("box font") << boxFont();
        QTest::newRow("application font") << QApplication::font();
        QFont small = boxFont();
        small.setPixelSize(7);
        QTest::newRow("small") << small;
        QFont large = boxFont();
        large.setPixelSize(30);
        large.setBold(true);
        QTest::newRow("large, bold") << large;
    }

    void sizeHintsAsQLineEdit()
    {
        QFETCH(QFont, font);
        QLineEdit line;
        TextField field;
        line.setFont(font);
        field.setFont(font);
        QCOMPARE(field.sizeHint(), line.sizeHint());
        QCOMPARE(field.minimumSizeHint(), line.minimumSizeHint());
        QCOMPARE(field.sizePolicy(), line.sizePolicy());
        line.setFrame(false);
        field.setFrame(false);
        QCOMPARE(field.sizeHint(), line.sizeHint());
        QCOMPARE(field.minimumSizeHint(), line.minimumSizeHint());
    }

    // The caret blinks at half the desktop's flash time, is shown again by every key, and
    // stays on when the flash time is 0. Counted in grabs, never timed.
    void caretBlinks()
    {
        QWidget window;
        window.resize(140, 40);
        auto *field = new TextField(QStringLiteral("abc"), &window);
        field->setGeometry(10, 10, 120, 21);
        QVERIFY(shownActive(window));
        field->setFocus();
        const QImage on = grabbed(field);
        field->clearFocus();
        const QImage off = grabbed(field);
        QVERIFY(on != off);

        QGuiApplication::styleHints()->setCursorFlashTime(330); // not a multiple of the polls
        field->setFocus();
        QCOMPARE(grabbed(field), on);
        QTRY_VERIFY(grabbed(field) != on); // hidden once
        QTRY_COMPARE(grabbed(field), on); // and back
        QTRY_VERIFY(grabbed(field) != on);
        sendKey(field, parseKey(QStringLiteral("End"))); // a key shows it at once
        QCOMPARE(grabbed(field), on);

        QGuiApplication::styleHints()->setCursorFlashTime(0);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(10);
            QCOMPARE(grabbed(field), on);
        }
        field->setReadOnly(true); // a read-only field shows no caret
        QVERIFY(grabbed(field) != on);
    }

    // A preedit is drawn at the caret, underlined, with its own caret, as QLineEdit draws it.
    void preeditLooksAsQLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("event");
        QTest::newRow("at the end")
            << QStringLiteral("abc") << 3 << QStringLiteral("preedit nihao");
        QTest::newRow("in the middle")
            << QStringLiteral("abcdef") << 2 << QStringLiteral("preedit xy");
        QTest::newRow("in an empty field") << QString() << 0 << QString::fromUtf8("preedit 你好");
        QTest::newRow("right to left")
            << QString::fromUtf8("שלום") << 2 << QStringLiteral("preedit ab");
        QTest::newRow("scrolled") << QStringLiteral("The quick brown fox jumps over the dog") << 38
                                  << QStringLiteral("preedit lazy");
        QTest::newRow("ended") << QStringLiteral("abc") << 1 << QStringLiteral("preedit ");
    }

    void preeditLooksAsQLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, event);
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto render = [&](auto *w) {
            w->setFocus();
            w->setText(text);
            w->setCursorPosition(cursor);
            QApplication::sendEvent(w, inputMethodEvent(QStringLiteral("preedit xyz")).get());
            QApplication::sendEvent(w, inputMethodEvent(event).get());
            return grabbed(w);
        };
        const QImage expected = render(pair.line);
        const QImage actual = render(pair.field);
        QCOMPARE(
            differingPixels(expected, actual, QString::fromUtf8(QTest::currentDataTag()), kSaved),
            0);
    }

    // Commits, replacements and selections from an input method edit as they edit QLineEdit,
    // and its queries are answered alike.
    void inputMethodAsQLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("events");
        const QString abc = QStringLiteral("abcdef");
        QTest::newRow("commit") << abc << 2 << QStringList{"commit xy", "commit z"};
        QTest::newRow("preedit, then commit")
            << abc << 3 << QStringList{"preedit n", "preedit ni", "commit 你"};
        QTest::newRow("replace before the caret")
            << abc << 4 << QStringList{"replace -2 2 XY", "replace -1 1 "};
        QTest::newRow("replace after the caret") << abc << 1 << QStringList{"replace 1 2 Q"};
        QTest::newRow("select") << abc << 0
                                << QStringList{"select 1 3", "select 5 -2", "select 2 0"};
        QTest::newRow("commit over a selection")
            << abc << 0 << QStringList{"select 1 3", "commit W"};
        QTest::newRow("right to left")
            << QString::fromUtf8("שלום") << 2 << QStringList{"commit ab", "preedit c"};
    }

    void inputMethodAsQLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QStringList, events);
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *w) {
            w->setFocus();
            w->setText(text);
            w->setCursorPosition(cursor);
            QStringList states;
            for (const QString &told : events) {
                const auto e = inputMethodEvent(told);
                QApplication::sendEvent(w, e.get());
                grabbed(w); // the rectangles are where the last paint put the text
                states << told + QStringLiteral(" -> accepted=%1 ").arg(e->isAccepted())
                        + inputMethodState(w);
            }
            return states;
        };
        const QStringList expected = run(pair.line);
        const QStringList actual = run(pair.field);
        QCOMPARE(actual, expected);
    }

    // A read-only field takes nothing from an input method (where QLineEdit would still take a
    // commit sent to it), and says so.
    void readOnlyTakesNoInputMethodText()
    {
        TextField field(QStringLiteral("abc"));
        QVERIFY(field.testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(field.inputMethodQuery(Qt::ImEnabled).toBool(), true);
        field.setReadOnly(true);
        QVERIFY(!field.testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(field.inputMethodQuery(Qt::ImEnabled).toBool(), false);
        QCOMPARE(field.inputMethodQuery(Qt::ImReadOnly).toBool(), true);
        for (const char *told : {"commit xy", "preedit q", "replace -1 1 Z"}) {
            const auto e = inputMethodEvent(QString::fromLatin1(told));
            QApplication::sendEvent(&field, e.get());
            QVERIFY(!e->isAccepted());
            QCOMPARE(field.text(), QStringLiteral("abc"));
        }
    }

    // A long text is offered to input methods as a stretch around the caret: positions count
    // from the stretch's start, and selections the input method makes in them land there.
    void inputMethodSeesAStretchOfALongText()
    {
        QWidget window;
        auto *field = new TextField(&window);
        field->setGeometry(10, 10, 200, 21);
        QVERIFY(shownActive(window));
        field->setFocus();
        const QString text = mixedText(1 << 20);
        field->setText(text);
        const int caret = 500001;
        field->setCursorPosition(caret);
        const QString around = field->inputMethodQuery(Qt::ImSurroundingText).toString();
        const int offset = field->inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY(around.size() <= 4096);
        QVERIFY(offset > 0 && offset < around.size());
        const int start = caret - offset;
        QCOMPARE(around, text.mid(start, around.size()));
        QCOMPARE(field->inputMethodQuery(Qt::ImAnchorPosition).toInt(), offset);
        QCOMPARE(field->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), caret);
        QVERIFY(field->inputMethodQuery(Qt::ImMaximumTextLength).isNull()); // no limit

        QApplication::sendEvent(
            field, inputMethodEvent(QStringLiteral("select %1 5").arg(offset - 10)).get());
        QCOMPARE(field->selectionStart(), caret - 10);
        QCOMPARE(field->selectedText(), text.mid(caret - 10, 5));
        QCOMPARE(
            field->inputMethodQuery(Qt::ImCurrentSelection).toString(), text.mid(caret - 10, 5));
        QCOMPARE(field->inputMethodQuery(Qt::ImAnchorPosition).toInt(),
            field->inputMethodQuery(Qt::ImCursorPosition).toInt() - 5);

        QApplication::sendEvent(field, inputMethodEvent(QStringLiteral("replace -1 1 Q")).get());
        QString expected = text;
        expected.replace(caret - 10, 5, QString()); // the selection gives way to the input
        expected.replace(caret - 11, 1, QStringLiteral("Q"));
        QVERIFY(field->text() == expected);
        QCOMPARE(field->cursorPosition(), caret - 10);
        QCOMPARE(field->inputMethodQuery(Qt::ImSurroundingText).toString(),
            expected.mid(caret - 10 - field->inputMethodQuery(Qt::ImCursorPosition).toInt(),
                field->inputMethodQuery(Qt::ImSurroundingText).toString().size()));
    }

    // The factory answers for TextField alone, with an editable text of its text.
    void accessibleInterface()
    {
        QWidget window;
        auto *field = new TextField(QStringLiteral("4.7E+03"), &window);
        auto *line = new QLineEdit(&window);
        field->setAccessibleName(QStringLiteral("R1"));
        field->setGeometry(10, 10, 120, 21);
        QVERIFY(shownActive(window));
        line->setFocus();
        QCOMPARE(shell::textFieldAccessible(QStringLiteral("QLineEdit"), line), nullptr);
        QCOMPARE(shell::textFieldAccessible(QStringLiteral("QWidget"), &window), nullptr);
        QCOMPARE(shell::textFieldAccessible(QStringLiteral("shell::TextField"), line), nullptr);

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("R1"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("4.7E+03"));
        QVERIFY(iface->textInterface());
        QVERIFY(iface->editableTextInterface());
        QAccessible::State state = iface->state();
        QVERIFY(state.editable && state.selectableText && state.focusable);
        QVERIFY(!state.readOnly && !state.focused && !state.multiLine && !state.passwordEdit);
        field->setFocus();
        QVERIFY(iface->state().focused);
        field->setReadOnly(true);
        QVERIFY(iface->state().readOnly);

        // The value is the field's own text, shared rather than copied.
        field->setText(mixedText(1 << 20));
        QCOMPARE(iface->text(QAccessible::Value).constData(), field->text().constData());
        QCOMPARE(iface->textInterface()->characterCount(), 1 << 20);
    }

    // Characters, words, sentences and lines before, at and after an offset, as QLineEdit's
    // interface tells them (-2 is the caret; -1, where nothing is there).
    void accessibleBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("which"); // -1 before, 0 at, 1 after
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        const QString a = QStringLiteral("Hello world. Next one, here!\nSecond line");
        const QString g = QString::fromUtf8("a👨‍👩‍👧e\u0301b");
        const QString family = QString::fromUtf8("👨‍👩‍👧");
        const QString e = QString::fromUtf8("e\u0301");
        const int ch = QAccessible::CharBoundary, word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary;
        // clang-format off
        QTest::newRow("char at the start")    << a << 0 << ch << 0 << 0 << 1 << "H";
        QTest::newRow("char at the end")      << a << 0 << ch << 39 << 39 << 40 << "e";
        QTest::newRow("char after")           << a << 1 << ch << 5 << 6 << 7 << "w";
        QTest::newRow("char before")          << a << -1 << ch << 1 << 0 << 1 << "H";
        QTest::newRow("char, a ZWJ sequence") << g << 0 << ch << 1 << 1 << 9 << family;
        QTest::newRow("char, a mark")         << g << 0 << ch << 9 << 9 << 11 << e;
        QTest::newRow("char after a family")  << g << 1 << ch << 1 << 9 << 11 << e;
        QTest::newRow("char before a mark")   << g << -1 << ch << 9 << 1 << 9 << family;
        QTest::newRow("word at")              << a << 0 << word << 7 << 6 << 11 << "world";
        QTest::newRow("word before")          << a << -1 << word << 7 << 5 << 6 << " ";
        QTest::newRow("word after")           << a << 1 << word << 7 << 11 << 13 << ". ";
        QTest::newRow("word at the caret")    << a << 0 << word << -2 << 6 << 11 << "world";
        QTest::newRow("no word after the end") << a << 1 << word << 39 << -1 << -1 << "";
        QTest::newRow("no word before the start") << a << -1 << word << 1 << -1 << 0 << "";
        QTest::newRow("sentence at")          << a << 0 << sentence << 15 << 13 << 29 << "Next one, here!\n";
        QTest::newRow("sentence before")      << a << -1 << sentence << 15 << 0 << 13 << "Hello world. ";
        QTest::newRow("sentence after")       << a << 1 << sentence << 3 << 13 << 29 << "Next one, here!\n";
        QTest::newRow("line at")              << a << 0 << line << 5 << 0 << 29 << "Hello world. Next one, here!\n";
        QTest::newRow("line after")           << a << 1 << line << 5 << 29 << 40 << "Second line";
        QTest::newRow("line before")          << a << -1 << line << 35 << 0 << 29 << "Hello world. Next one, here!\n";
        QTest::newRow("no line before")       << a << -1 << line << 5 << -1 << -1 << "";
        QTest::newRow("paragraph at")         << a << 0 << int(QAccessible::ParagraphBoundary) << 33 << 29 << 40 << "Second line";
        QTest::newRow("no boundary")          << a << 0 << int(QAccessible::NoBoundary) << 9 << 0 << 40 << a;
        QTest::newRow("no word at the very end") << a << 0 << word << 40 << -1 << -1 << "";
        QTest::newRow("empty text")           << QString() << 0 << word << 0 << -1 << -1 << "";
        // clang-format on
    }

    void accessibleBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(int, which);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        TextField field(text);
        field.setCursorPosition(7);
        QAccessibleTextInterface *t = textOf(&field);
        QVERIFY(t);
        const auto type = QAccessible::TextBoundaryType(boundary);
        int s = 0, e = 0;
        const QString found = which < 0 ? t->textBeforeOffset(offset, type, &s, &e)
            : which == 0                ? t->textAtOffset(offset, type, &s, &e)
                                        : t->textAfterOffset(offset, type, &s, &e);
        QCOMPARE(found, expected);
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }

    // In a long text, words are found around the offset and lines are stretches of it that
    // follow each other, none of them the whole text.
    void accessibleBoundariesInALongText()
    {
        QString text = mixedText(1 << 20);
        const int middle = 600000;
        text.replace(middle - 3, 11, QStringLiteral(" capacitor "));
        TextField field(text);
        QAccessibleTextInterface *t = textOf(&field);
        int s = 0, e = 0;
        QCOMPARE(t->textAtOffset(middle, QAccessible::WordBoundary, &s, &e),
            QStringLiteral("capacitor"));
        QCOMPARE(s, middle - 2);
        int ls = 0, le = 0;
        const QString at = t->textAtOffset(middle, QAccessible::LineBoundary, &ls, &le);
        QVERIFY(ls <= middle && middle < le);
        QVERIFY(at.size() <= 4096);
        QCOMPARE(at, text.mid(ls, le - ls));
        int bs = 0, be = 0, as = 0, ae = 0;
        t->textBeforeOffset(middle, QAccessible::LineBoundary, &bs, &be);
        t->textAfterOffset(middle, QAccessible::LineBoundary, &as, &ae);
        QCOMPARE(be, ls);
        QCOMPARE(as, le);
        QVERIFY(bs < be && as < ae);
        t->textAtOffset(text.size(), QAccessible::LineBoundary, &ls, &le); // the last line
        QCOMPARE(le, text.size());
        QCOMPARE(t->textAfterOffset(ls, QAccessible::LineBoundary, &as, &ae), QString());
        QCOMPARE(t->text(middle - 2, middle + 7), QStringLiteral("capacitor"));
    }

    // Caret, selection, character places and scrolling through the interface.
    void accessibleCaretAndSelection()
    {
        QWidget window;
        window.resize(160, 40);
        auto *field = new TextField(QStringLiteral("resistors in series"), &window);
        field->setGeometry(10, 10, 120, 21);
        QVERIFY(shownActive(window));
        field->setFocus();
        grabbed(field);
        QAccessibleTextInterface *t = textOf(field);
        t->setCursorPosition(4);
        QCOMPARE(field->cursorPosition(), 4);
        QCOMPARE(t->cursorPosition(), 4);
        QCOMPARE(t->selectionCount(), 0);
        t->setSelection(0, 2, 9);
        QCOMPARE(field->selectedText(), QStringLiteral("sistors"));
        int s = 0, e = 0;
        t->selection(0, &s, &e);
        QCOMPARE(s, 2);
        QCOMPARE(e, 9);
        QCOMPARE(t->selectionCount(), 1);
        t->removeSelection(0);
        QVERIFY(!field->hasSelectedText());
        t->addSelection(10, 12);
        QCOMPARE(field->selectedText(), QStringLiteral("in"));
        t->selection(1, &s, &e);
        QCOMPARE(s, 0);
        QCOMPARE(e, 0);
        field->deselect();

        // Each character's rectangle is where it is drawn: a point in its left quarter is its
        // offset; rectangles follow one another left to right.
        int previousRight = -1;
        for (int i = 0; i < 10; ++i) {
            const QRect r = t->characterRect(i);
            QVERIFY(!r.isEmpty());
            QVERIFY(r.left() >= previousRight);
            previousRight = r.right();
            QCOMPARE(t->offsetAtPoint(QPoint(r.left() + r.width() / 4, r.center().y())), i);
        }
        QCOMPARE(t->characterRect(-1), QRect());

        // Scrolled to a stretch at the end, the field shows its end, and its start again after.
        t->setCursorPosition(0);
        const QImage before = grabbed(field);
        t->scrollToSubstring(13, 19);
        QCOMPARE(field->cursorPosition(), 13);
        const QImage scrolled = grabbed(field);
        QVERIFY(scrolled != before);
        QCOMPARE(t->offsetAtPoint(field->mapToGlobal(QPoint(field->width() - 6, 10))), 19);
        t->scrollToSubstring(0, 3);
        QCOMPARE(grabbed(field), before);
    }

    // The text's attributes: one run of none over the whole text, wherever it is asked, as other
    // toolkits' entries tell it; QLineEdit tells an empty run at the offset, and Orca 43 speaks
    // only the stretch of the run it is given. No run outside the text.
    void accessibleAttributeRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("at the start") << QStringLiteral("1.00E+01") << 0 << 0 << 8;
        QTest::newRow("inside") << QStringLiteral("1.00E+01") << 3 << 0 << 8;
        QTest::newRow("at the end") << QStringLiteral("1.00E+01") << 8 << 0 << 8;
        QTest::newRow("one character") << QStringLiteral("7") << 0 << 0 << 1;
        QTest::newRow("empty") << QString() << 0 << 0 << 0;
        QTest::newRow("before the start") << QStringLiteral("1e300") << -1 << -1 << -1;
        QTest::newRow("past the end") << QStringLiteral("1e300") << 6 << -1 << -1;
    }

    void accessibleAttributeRuns()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, start);
        QFETCH(int, end);
        TextField field(text);
        int s = -2, e = -2;
        QCOMPARE(textOf(&field)->attributes(offset, &s, &e), QString());
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }

    // Edits through the interface are a user's: undoable, told as edits, refused when read-only.
    void accessibleEditing()
    {
        TextField field(QStringLiteral("10 kohm"));
        QSignalSpy edited(&field, &TextField::textEdited);
        QAccessibleEditableTextInterface *edit =
            QAccessible::queryAccessibleInterface(&field)->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(2, QStringLiteral(".5"));
        QCOMPARE(field.text(), QStringLiteral("10.5 kohm"));
        edit->deleteText(5, 6);
        QCOMPARE(field.text(), QStringLiteral("10.5 ohm"));
        edit->replaceText(0, 4, QStringLiteral("22"));
        QCOMPARE(field.text(), QStringLiteral("22 ohm"));
        QCOMPARE(edited.size(), 3);
        field.undo();
        QCOMPARE(field.text(), QStringLiteral("10.5 ohm"));
        field.undo();
        field.undo();
        QCOMPARE(field.text(), QStringLiteral("10 kohm"));
        edit->deleteText(5, 99); // beyond the end: nothing
        edit->insertText(-1, QStringLiteral("x"));
        QCOMPARE(field.text(), QStringLiteral("10 kohm"));
        field.setReadOnly(true);
        edit->insertText(0, QStringLiteral("x"));
        edit->deleteText(0, 2);
        QCOMPARE(field.text(), QStringLiteral("10 kohm"));
        // Setting the value is setText, as for QLineEdit.
        QAccessible::queryAccessibleInterface(&field)->setText(
            QAccessible::Value, QStringLiteral("5"));
        QCOMPARE(field.text(), QStringLiteral("5"));
    }

    // The events a screen reader is sent. Only a platform with an accessibility bridge sends
    // any: offscreen has none, so this runs again on an X display (test_text_field_x11).
    void accessibilityEvents_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected"); // empty: as QLineEdit's
        auto row = [](const char *name, QStringList script, QStringList expected = {}) {
            QTest::newRow(name) << script << expected;
        };
        row("typing", {"{set abc}", "d", "<Left>", "<S-Left>", "<S-Left>", "x", "<Backspace>"});
        row("set text", {"{set abc}", "{set abc}", "{set }", "{set }", "{set q}"});
        row("selections",
            {"{set abcdef}", "{select 1 2}", "{select 4 -3}", "{deselect}", "{selectAll}",
                "<Delete>", "{insert zz}", "{cursor 1}"});
        row("deleting",
            {"{set one two}", "<End>", "<C-Backspace>", "<Home>", "<Delete>", "{clear}"});
        row("read-only", {"{set abc}", "{readonly}"});
        // Unlike QLineEdit, undo and redo tell what text came back or went.
        row("undo and redo", {"{set abc}", "d", "<Backspace>", "<C-z>", "<C-z>", "{redo}"},
            {"{set abc} -> update 0 [abc]>[abc] caret 3", "d -> insert 3 [d] caret 4 | caret 4",
                "<Backspace> -> remove 3 [d] caret 3 | caret 3",
                "<C-z> -> insert 3 [d] caret 4 | caret 4",
                "<C-z> -> remove 3 [d] caret 3 | caret 3",
                "{redo} -> insert 3 [d] caret 4 | caret 4"});
    }

    void accessibilityEvents()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        if (qEnvironmentVariableIsSet("OHM_ACCESSIBILITY_BRIDGE"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        if (!QAccessible::isActive())
            QSKIP("No accessibility bridge on this platform; test_text_field_x11 runs it");
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        const auto previous = QAccessible::installUpdateHandler(recordEvent);
        auto run = [&](auto *w) {
            QAccessible::queryAccessibleInterface(w);
            w->setFocus();
            w->setText(QStringLiteral("abc"));
            QStringList told;
            for (const QString &step : script) {
                g_events.clear();
                runScript(w, {step});
                told << step + QStringLiteral(" -> ") + g_events.join(QStringLiteral(" | "));
            }
            return told;
        };
        if (expected.isEmpty())
            expected = run(pair.line);
        const QStringList actual = run(pair.field);
        QAccessible::installUpdateHandler(previous);
        QCOMPARE(actual, expected);
    }

    // The X11 selection: what is selected by mouse or keyboard is offered there, a middle click
    // pastes it where it is pressed, Ctrl+Shift+Insert pastes it at the caret; as in QLineEdit.
    void primarySelection_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("readOnly");
        const QStringList script = {"drag 10 60", "click 30", "<S-Left>", "<S-Left>", "<C-a>",
            "{select 1 2}", "middle 50", "<End>", "<S-C-Insert>", "drag 5 20", "middle 80"};
        QTest::newRow("editable") << script << false;
        QTest::newRow("read-only") << script << true;
    }

    void primarySelection()
    {
        QFETCH(QStringList, script);
        QFETCH(bool, readOnly);
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("No X11 selection on this platform; test_text_field_x11 runs it");
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *w) {
            w->setFocus();
            w->setText(QStringLiteral("resistor colour code"));
            w->setReadOnly(readOnly);
            QGuiApplication::clipboard()->setText(QStringLiteral("none"), QClipboard::Selection);
            QStringList states;
            for (const QString &step : script) {
                if (step.startsWith(QLatin1String("middle "))) {
                    grabbed(w);
                    const QPoint at(step.mid(7).toInt(), w->height() / 2);
                    QTest::mouseClick(w, Qt::MiddleButton, {}, at);
                } else if (step.startsWith(QLatin1Char('<')) || step.startsWith(QLatin1Char('{'))) {
                    runScript(w, {step});
                } else {
                    runMouse(w, {step});
                }
                QCoreApplication::processEvents();
                states << step
                        + QStringLiteral(" -> [%1] %2 %3 offered [%4]")
                              .arg(w->text())
                              .arg(w->cursorPosition())
                              .arg(w->selectedText(),
                                  QGuiApplication::clipboard()->text(QClipboard::Selection));
            }
            return states;
        };
        const QStringList expected = run(pair.line);
        const QStringList actual = run(pair.field);
        QCOMPARE(actual, expected);
    }

    // A drag held beyond an edge goes on selecting as the text scrolls, without the pointer
    // moving again (QLineEdit moves only as the pointer does); counted in steps, not timed.
    void dragHeldBeyondAnEdgeScrolls()
    {
        QWidget window;
        window.resize(160, 40);
        auto *field = new TextField(&window);
        field->setGeometry(10, 10, 120, 21);
        QVERIFY(shownActive(window));
        QString words;
        while (words.size() < 1 << 16)
            words += QStringLiteral("resistor %1 ohms, ").arg(words.size());
        field->setText(words);
        field->setCursorPosition(30000);
        grabbed(field);
        const int y = field->height() / 2;
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(60, y));
        const int pressedAt = field->cursorPosition();
        const QPoint beyond(field->width() + 30, y);
        QMouseEvent move(QEvent::MouseMove, beyond, field->mapToGlobal(beyond), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        const int afterMove = field->cursorPosition();
        QTRY_VERIFY(field->cursorPosition() > afterMove + 40);
        QCOMPARE(field->selectionStart(), pressedAt);
        QTest::mouseRelease(field, Qt::LeftButton, {}, beyond);
        const int released = field->cursorPosition();
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(60);
            QCOMPARE(field->cursorPosition(), released); // and stops with the button
        }
        QCOMPARE(field->selectedText(), field->text().mid(pressedAt, released - pressedAt));
        QVERIFY(field->laidOutLength() <= 6 * std::max(128, field->width()) + 128);

        const QPoint before(-30, y); // and the other way
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(60, y));
        const int pressedAgain = field->cursorPosition();
        QMouseEvent back(QEvent::MouseMove, before, field->mapToGlobal(before), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &back);
        QTRY_VERIFY(field->cursorPosition() < pressedAgain - 40);
        QTest::mouseRelease(field, Qt::LeftButton, {}, before);
    }

    // Copied text is the selection as it was when copied, whatever is typed afterwards.
    void copiedTextStaysAsCopied()
    {
        TextField field(QStringLiteral("resistor colour code"));
        field.setSelection(9, 6);
        field.copy();
        field.insert(QStringLiteral("band"));
        QCOMPARE(field.text(), QStringLiteral("resistor band code"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("colour"));
        field.selectAll();
        field.cut();
        QCOMPARE(field.text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("resistor band code"));
        field.paste();
        field.paste();
        QCOMPARE(field.text(), QStringLiteral("resistor band coderesistor band code"));
    }

    // Text dragged in is dropped where QLineEdit would drop it, and refused when read-only.
    void dropsAsQLineEdit_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("x");
        QTest::newRow("at the start") << false << 3;
        QTest::newRow("in the middle") << false << 45;
        QTest::newRow("past the end") << false << 200;
        QTest::newRow("read-only") << true << 45;
    }

    void dropsAsQLineEdit()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, x);
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto drop = [&](auto *w) {
            w->setText(QStringLiteral("10 kohm"));
            w->setReadOnly(readOnly);
            grabbed(w);
            QMimeData data;
            data.setText(QStringLiteral("4.7"));
            const QPoint at(x, w->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &dropped);
            return QStringLiteral("%1 %2 [%3] %4 %5 %6")
                .arg(w->acceptDrops())
                .arg(enter.isAccepted())
                .arg(w->text())
                .arg(w->cursorPosition())
                .arg(w->selectionStart())
                .arg(w->selectedText());
        };
        QCOMPARE(drop(pair.field), drop(pair.line));
    }

    // Undo steps, where they are the field's own choice: typing merges while the caret stays
    // at its end, Backspaces merge, Deletes merge, a paste and a deleted selection are steps of
    // their own (QLineEdit folds a deleted selection into the typing after it), and typing after
    // an undo starts a new step rather than joining the one before.
    void undoSteps_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected"); // text|caret|selection start+length|undo redo
        auto row = [](const char *name, QStringList script, QStringList expected) {
            QTest::newRow(name) << script << expected;
        };
        row("typing merges until the caret moves", {"abc", "<Left>", "x", "{undo}", "{undo}"},
            {"abc|3|-1+0|10", "abc|2|-1+0|10", "abxc|3|-1+0|10", "abc|2|-1+0|11", "|0|-1+0|01"});
        row("backspaces merge",
            {"{set abcdef}", "<Backspace>", "<Backspace>", "<Backspace>", "{undo}", "{redo}"},
            {"abcdef|6|-1+0|00", "abcde|5|-1+0|10", "abcd|4|-1+0|10", "abc|3|-1+0|10",
                "abcdef|6|-1+0|01", "abc|3|-1+0|10"});
        row("deletes merge", {"{set abcdef}", "<Home>", "<Delete>", "<Delete>", "{undo}"},
            {"abcdef|6|-1+0|00", "abcdef|0|-1+0|00", "bcdef|0|-1+0|10", "cdef|0|-1+0|10",
                "abcdef|0|-1+0|01"});
        row("a deleted selection is a step",
            {"{set abcdef}", "{select 1 3}", "<Delete>", "x", "{undo}", "{undo}"},
            {"abcdef|6|-1+0|00", "abcdef|4|1+3|00", "aef|1|-1+0|10", "axef|2|-1+0|10",
                "aef|1|-1+0|11", "abcdef|4|1+3|01"});
        row("typing over a selection is one step",
            {"{set abcdef}", "{select 1 3}", "x", "y", "{undo}"},
            {"abcdef|6|-1+0|00", "abcdef|4|1+3|00", "axef|2|-1+0|10", "axyef|3|-1+0|10",
                "abcdef|4|1+3|01"});
        row("a paste is a step", {"ab", "{clip XY}", "<C-v>", "c", "{undo}", "{undo}", "{undo}"},
            {"ab|2|-1+0|10", "ab|2|-1+0|10", "abXY|4|-1+0|10", "abXYc|5|-1+0|10", "abXY|4|-1+0|11",
                "ab|2|-1+0|11", "|0|-1+0|01"});
        row("typing after an undo starts afresh", {"ab", "<C-z>", "c", "d", "{undo}", "{undo}"},
            {"ab|2|-1+0|10", "|0|-1+0|01", "c|1|-1+0|10", "cd|2|-1+0|10", "|0|-1+0|01",
                "|0|-1+0|01"});
        row("setText forgets, clear does not", {"ab", "{set q}", "{clear}", "{undo}"},
            {"ab|2|-1+0|10", "q|1|-1+0|00", "|0|-1+0|10", "q|1|0+1|01"});
    }

    void undoSteps()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        TextField field;
        QStringList states;
        for (const QString &step : script) {
            runScript(&field, {step});
            states << QStringLiteral("%1|%2|%3+%4|%5%6")
                          .arg(field.text())
                          .arg(field.cursorPosition())
                          .arg(field.selectionStart())
                          .arg(field.selectedText().size())
                          .arg(int(field.isUndoAvailable()))
                          .arg(int(field.isRedoAvailable()));
        }
        QCOMPARE(states, expected);
    }

    // Window edges fall between graphemes: every arrow through long runs of ZWJ sequences and
    // of flags moves by one whole cluster, across any number of moves of the window.
    void graphemesSurviveTheWindowsEdges_data()
    {
        QTest::addColumn<QString>("cluster");
        QTest::addColumn<int>("jump"); // a caret put deep into the run
        QTest::addColumn<int>("width"); // the window's reach follows it: edges fall anywhere
        for (int width : {120, 211, 262}) {
            QTest::addRow("families, %d pixels", width)
                << QString::fromUtf8("👨‍👩‍👧‍👦") << 40007 << width;
            QTest::addRow("flags, %d pixels", width) << QString::fromUtf8("🇩🇪") << 30002 << width;
            QTest::addRow("marks, %d pixels", width)
                << QString::fromUtf8("e\u0301\u0302\u0323") << 30001 << width;
        }
    }

    void graphemesSurviveTheWindowsEdges()
    {
        QFETCH(QString, cluster);
        QFETCH(int, jump);
        QFETCH(int, width);
        QWidget window;
        auto *field = new TextField(&window);
        field->setGeometry(10, 10, width, 21);
        QVERIFY(shownActive(window));
        QString text;
        while (text.size() < 60000)
            text += cluster;
        field->setText(text);
        const int size = int(cluster.size());
        auto walk = [&](const char *key, int steps) {
            for (int i = 0; i < steps; ++i) {
                const int from = field->cursorPosition();
                sendKey(field, parseKey(QString::fromLatin1(key)));
                if (i % 25 == 0)
                    field->repaint();
                const int step = field->cursorPosition() - from;
                if (std::abs(step) != size || field->cursorPosition() % size != 0)
                    return QStringLiteral("%1 from %2 moved %3")
                        .arg(QLatin1String(key))
                        .arg(from)
                        .arg(step);
            }
            return QString();
        };
        sendKey(field, parseKey(QStringLiteral("Home")));
        QCOMPARE(walk("Right", 1200), QString());
        QCOMPARE(walk("Left", 600), QString());
        sendKey(field, parseKey(QStringLiteral("End")));
        QCOMPARE(walk("Left", 1200), QString());
        field->setCursorPosition(jump - jump % size);
        QCOMPARE(walk("Right", 300), QString());
        QCOMPARE(walk("Left", 600), QString());
        QVERIFY(field->text() == text);
    }

    // The same keys and calls given to a QLineEdit and a TextField leave the same text, caret,
    // selection and undo state, take or pass on the same keys, and emit the same signals.
    void editsAsQLineEdit_data()
    {
        QTest::addColumn<QStringList>("script");
        const QString family = QString::fromUtf8("👨‍👩‍👧");
        const QString marked = QString::fromUtf8("e\u0301");
        const QString hebrew = QString::fromUtf8("שלום");
        auto row = [](const char *name, QStringList script) { QTest::newRow(name) << script; };
        row("typing and backspace", {"hello", "<Backspace>", "<Backspace>", "p"});
        row("backspace takes a pair whole and a mark alone",
            {"{set a" + QString::fromUtf8("😀") + marked + "}", "<Backspace>", "<Backspace>",
                "<Backspace>", "<Backspace>", "<Backspace>"});
        row("delete takes a grapheme",
            {"{set x" + family + marked + "y}", "<Home>", "<Right>", "<Delete>", "<Delete>",
                "<Delete>", "<Delete>"});
        row("arrows by grapheme",
            {"{set a" + family + marked + "b}", "<Home>", "<Right>", "<Right>", "<Right>",
                "<Right>", "<Left>", "<Left>"});
        row("shift and arrows",
            {"{set abcdef}", "<Home>", "<S-Right>", "<S-Right>", "<S-Right>", "<S-Left>", "<Right>",
                "<S-Left>", "<Left>", "<S-End>", "<S-Home>", "<End>"});
        row("a selection and an arrow",
            {"{set abcdef}", "{select 1 3}", "<Right>", "{select 5 -3}", "<Left>", "{select 1 2}",
                "<Home>"});
        row("words",
            {"{set one two  three.four, five}", "<C-Left>", "<C-Left>", "<C-Left>", "<C-Left>",
                "<C-Right>", "<C-S-Left>", "<C-S-Right>", "<C-S-Right>", "<C-Home>", "<Up>"});
        row("words deleted",
            {"{set one two  three.four}", "<C-Backspace>", "<C-Backspace>", "<Home>", "<C-Delete>",
                "<C-Delete>", "{select 1 2}", "<C-Delete>", "{set one two three}", "{select 6 -3}",
                "<C-Backspace>", "{select 1 2}", "<C-Backspace>", "{set one two three}",
                "{select 9 -4}", "<C-Delete>", "{select 5 4}", "<C-Backspace>"});
        row("select all and type", {"{set abc}", "<C-a>", "x", "y"});
        row("copy, cut and paste",
            {"{set abcdef}", "<Home>", "<S-Right>", "<S-Right>", "<C-c>", "<End>", "<C-v>",
                "<S-Left>", "<C-x>", "<C-v>", "<C-v>", "<S-Insert>", "<S-Left>", "<S-Delete>"});
        row("paste replaces the selection",
            {"{clip 12}", "{set abcd}", "{select 1 2}", "<C-v>", "{clip }", "{select 0 1}",
                "<C-v>"});
        row("undo and redo",
            {"abc", "<Backspace>", "<Backspace>", "<C-z>", "<C-z>", "<C-y>", "<C-y>", "<C-z>",
                "<C-S-z>"});
        row("undo of typing over a selection",
            {"{set abcd}", "<S-Left>", "<S-Left>", "x", "y", "<C-z>", "<C-y>"});
        row("undo after moving", {"ab", "<Left>", "c", "<C-z>", "<C-z>"});
        row("insert and clear",
            {"{insert abc}", "{clear}", "{undo}", "{redo}", "{set q}", "{undo}"});
        row("delete and undo", {"{set abcdef}", "<Home>", "<Delete>", "<Delete>", "<C-z>"});
        row("right to left",
            {"{set " + hebrew + "}", "<Right>", "<Right>", "<Left>", "<S-Right>", "<C-Right>",
                "<C-Left>", "<Home>", "<Left>"});
        row("mixed directions",
            {QString::fromUtf8("{set ab שלום cd}"), "<Home>", "<Right>", "<Right>", "<Right>",
                "<Right>", "<Right>", "<C-Right>", "<C-Right>", "<S-C-Left>"});
        row("return, escape, up", {"ab", "<Return>", "<Escape>", "<Up>", "<Return>"});
        row("read-only",
            {"{set abc}", "{readonly}", "x", "<Backspace>", "<Delete>", "<C-Backspace>", "<Left>",
                "<S-Left>", "<C-c>", "<C-x>", "<C-v>", "<C-z>", "<C-a>", "<Home>", "<End>"});
        row("lone surrogates",
            {QStringLiteral("{set a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00)
                    + QStringLiteral("c}"),
                "<Left>", "<Left>", "<Backspace>", "<Right>", "<Backspace>", "<Home>", "<Delete>",
                "<Delete>", "<S-End>"});
        row("no control characters", {"a", "\x01", "\t", "\x7f", "b"});
        row("alt and ctrl keys type nothing", {"<A-x>", "<C-q>", "<S-C-q>", "q"});
        // Line keys some schemes have (Ctrl+K, Ctrl+U, Ctrl+D on X11), and none on others.
        row("line keys",
            {"{set one two}", "<Home>", "<C-Right>", "<C-k>", "<C-d>", "{set ab}", "<C-u>",
                "<C-z>"});
        row("shift+backspace deletes", {"ab", "<S-Backspace>"});
        row("cursor beyond the end is ignored",
            {"{set abc}", "{cursor 1}", "{cursor 9}", "{cursor -4}", "{select 9 2}"});
        row("focus by tab selects all",
            {"{set abc}", "{cursor 1}", "{blur}", "{focus tab}", "x", "{blur}", "{focus backtab}",
                "{blur}", "{focus shortcut}"});
        row("focus by mouse keeps the caret",
            {"{set abc}", "{cursor 1}", "{blur}", "{focus mouse}", "y"});
        row("focus lost deselects",
            {"{set abc}", "{focus mouse}", "{select 0 2}", "{blur}", "{focus mouse}",
                "{select 1 2}", "{deactivate}"});
        row("editing finished after a change",
            {"{focus mouse}", "{blur}", "{focus mouse}", "x", "{blur}", "{focus mouse}", "{blur}",
                "{focus mouse}", "{set q}", "{blur}"});
        row("return finishes",
            {"{focus mouse}", "ab", "<Return>", "{blur}", "{focus mouse}", "<Return>", "<Return>"});
        row("tab moves on", {"{focus mouse}", "ab", "<Tab>", "{focus mouse}", "<Backtab>"});
    }

    void editsAsQLineEdit()
    {
        QFETCH(QStringList, script);
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        pair.line->setFocus();
        const QStringList expected = runScript(pair.line, script);
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        pair.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        pair.field->setFocus();
        const QStringList actual = runScript(pair.field, script);
        QCOMPARE(actual, expected);
    }
};

QTEST_MAIN(TextFieldTest)
#include "test_text_field.moc"
