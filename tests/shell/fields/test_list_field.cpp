// The editable list beside an editable QComboBox made as the builder makes the screens' lists:
// drawn pixel for pixel alike, driven alike by keys, mouse and calls, told to screen readers
// alike, and, with sixteen million units pasted into it, laying out no more than its width's
// worth per event.
#include "controls.h"
#include "field_comparison.h"
#include "list_field.h"
#include "look.h"
#include "text_field.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QtTest>

#include <limits>

using shell::ListField;
using shell::TextField;
using namespace field_comparison;

namespace {

const SavedAs kSaved{"list_field", "combo", "field"};

const QStringList kColours = {QStringLiteral("Black"), QStringLiteral("Brown"),
    QStringLiteral("Red"), QStringLiteral("Orange"), QStringLiteral("Yellow"),
    QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Violet"),
    QStringLiteral("Gray"), QStringLiteral("White"), QStringLiteral("Gold"),
    QStringLiteral("Silver")};

QFont listFont()
{
    QFont font = shell::toQFont(shell::look::kFont);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// The list as the builder makes a screen's today: editable, no completion, nothing inserted,
// duplicates kept, no item current and no text.
QComboBox *makeCombo(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    return combo;
}

ListField *makeField(QWidget *parent, const QStringList &items)
{
    auto *field = new ListField(parent);
    field->addItems(items);
    field->setCurrentIndex(-1);
    field->clearEditText();
    return field;
}

// As the builder colours a list: its text blue.
void colourList(QWidget *w, const QFont &font)
{
    field_comparison::colour(w, font, shell::toQColor(shell::look::kBlue));
}

// Both lists in one window, the size of a screen's, and a button to take the focus elsewhere.
struct Pair
{
    QWidget window;
    QComboBox *combo;
    ListField *field;
    QPushButton *other;

    // The focus leaves the list under test for the button, never for the other list.
    void only(QWidget *box)
    {
        combo->setFocusPolicy(box == combo ? Qt::WheelFocus : Qt::NoFocus);
        field->setFocusPolicy(box == field ? Qt::WheelFocus : Qt::NoFocus);
    }

    explicit Pair(
        const QStringList &items = kColours, const QFont &font = listFont(), QSize size = {113, 21})
    {
        // The button to the right, where neither list's popup covers it.
        window.resize(2 * size.width() + 100, size.height() + 50);
        combo = makeCombo(&window, items);
        field = makeField(&window, items);
        other = new QPushButton(QStringLiteral("Other"), &window);
        other->setObjectName(QStringLiteral("other"));
        combo->setGeometry(QRect(QPoint(10, 10), size));
        field->setGeometry(QRect(QPoint(20 + size.width(), 10), size));
        other->setGeometry(30 + 2 * size.width(), 10, 60, 20);
        colourList(combo, font);
        colourList(field, font);
        window.show();
        window.activateWindow(); // on an X display without a window manager, nobody else does
    }
};

QWidget *popupOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->view()->window();
    return static_cast<ListField *>(box)->view()->window();
}

QRect arrowRect(QWidget *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return box->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
}

// Keys and clicks go in as a window system gives them: to the window, which hands them to the
// open popup or to the widget with the focus.
QWindow *windowOf(QWidget *w)
{
    return w->window()->windowHandle();
}

void click(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *window = w->window();
    QTest::mouseClick(windowOf(w), button, {}, w->mapTo(window, pos));
    QCoreApplication::processEvents();
}

// What a step left behind, for comparing the two lists.
template <class Box>
QString stateOf(Box *box, const QStringList &signalsSeen)
{
    auto *edit = box->lineEdit();
    QAbstractItemView *view = box->view();
    QWidget *focus = QApplication::focusWidget();
    const QString focusName = !focus ? QStringLiteral("none")
        : focus == box               ? QStringLiteral("list")
        : focus == view              ? QStringLiteral("popup")
                                     : focus->objectName();
    QStringList im;
    for (Qt::InputMethodQuery query : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImCursorPosition,
             Qt::ImAnchorPosition, Qt::ImSurroundingText, Qt::ImCurrentSelection, Qt::ImHints}) {
        QString answer;
        QDebug(&answer) << box->inputMethodQuery(query);
        im << answer;
    }
    // A context menu open, with what it offers.
    QString menu;
    if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        for (QAction *action : open->actions())
            menu += action->text() + (action->isEnabled() ? u'+' : u'-') + u' ';
    }
    return QStringLiteral("text=[%1] index=%2 cursor=%3 selection=%4+%5 undo=%6 popup=%7 row=%8 "
                          "focus=%9 menu=[%12] im=%10 | %11")
        .arg(box->currentText())
        .arg(box->currentIndex())
        .arg(edit->cursorPosition())
        .arg(edit->selectionStart())
        .arg(edit->selectedText().size())
        .arg(edit->isUndoAvailable())
        .arg(view->isVisible())
        .arg(view->currentIndex().row())
        .arg(focusName, im.join(QLatin1Char(' ')), signalsSeen.join(QLatin1Char(' ')), menu);
}

// A script for a list: "<S-C-Left>" is a key with Shift and Ctrl; "click:arrow", "click:frame",
// "click:text X", "click:right X" (in the text), "click:item N" (in the open popup) and
// "click:other" (on the button) are the mouse's; "{set TEXT}" (setEditText), "{current TEXT}"
// (setCurrentText), "{index N}", "{clearText}", "{items A B ...}" (addItems), "{clearItems}",
// "{show}", "{hide}", "{focus tab}", "{focus mouse}", "{blur}", "{disable}", "{rtl}", "{deactivate}" and
// "{move:arrow}" call the API or set the scene; anything else is typed. Each step's state is
// recorded with the signals it brought.
template <class Box>
QStringList runScript(Box *box, const QStringList &script)
{
    QStringList states;
    QStringList seen;
    QObject listening; // the connections end with the script
    QObject::connect(box, &Box::activated, &listening,
        [&](int i) { seen << QStringLiteral("activated:%1").arg(i); });
    QObject::connect(box, &Box::textActivated, &listening,
        [&](const QString &t) { seen << QStringLiteral("textActivated:") + t; });
    QObject::connect(box, &Box::highlighted, &listening,
        [&](int i) { seen << QStringLiteral("highlighted:%1").arg(i); });
    QObject::connect(box, &Box::textHighlighted, &listening,
        [&](const QString &t) { seen << QStringLiteral("textHighlighted:") + t; });
    QObject::connect(box, &Box::currentIndexChanged, &listening,
        [&](int i) { seen << QStringLiteral("index:%1").arg(i); });
    QObject::connect(box, &Box::currentTextChanged, &listening,
        [&](const QString &t) { seen << QStringLiteral("currentText:") + t; });
    QObject::connect(box, &Box::editTextChanged, &listening,
        [&](const QString &t) { seen << QStringLiteral("editText:") + t; });
    QWidget *other = box->window()->template findChild<QPushButton *>();
    for (const QString &step : script) {
        seen.clear();
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (const std::optional<Key> key = keyStep(step)) {
            QTest::keyClick(windowOf(box), Qt::Key(key->key), key->modifiers);
        } else if (verb == u"click:arrow") {
            click(box, arrowRect(box).center());
        } else if (verb == u"click:frame") {
            click(box, QPoint(1, box->height() / 2));
        } else if (verb == u"click:text") {
            click(box->lineEdit(), QPoint(rest.toInt(), box->lineEdit()->height() / 2));
        } else if (verb == u"click:right") {
            click(box->lineEdit(), QPoint(rest.toInt(), box->lineEdit()->height() / 2),
                Qt::RightButton);
        } else if (verb == u"click:item") {
            QAbstractItemView *view = box->view();
            const QRect item = view->visualRect(view->model()->index(rest.toInt(), 0));
            QTest::mouseClick(windowOf(view), Qt::LeftButton, {},
                view->viewport()->mapTo(view->window(), item.center()));
        } else if (verb == u"click:other") {
            click(other, QPoint(5, 5));
        } else if (verb == u"{set") {
            box->setEditText(rest.chopped(1));
        } else if (verb == u"{current") {
            box->setCurrentText(rest.chopped(1));
        } else if (verb == u"{index") {
            box->setCurrentIndex(rest.chopped(1).toInt());
        } else if (step == u"{clearText}") {
            box->clearEditText();
        } else if (verb == u"{items") {
            box->addItems(rest.chopped(1).split(QLatin1Char(' ')));
        } else if (step == u"{clearItems}") {
            box->clear();
        } else if (step == u"{show}") {
            box->showPopup();
        } else if (step == u"{hide}") {
            box->hidePopup();
        } else if (step == u"{focus tab}") {
            box->setFocus(Qt::TabFocusReason);
        } else if (step == u"{focus mouse}") {
            box->setFocus(Qt::MouseFocusReason);
        } else if (step == u"{blur}") {
            other->setFocus(Qt::TabFocusReason);
        } else if (step == u"{disable}") {
            box->setEnabled(false);
        } else if (step == u"{rtl}") {
            box->setLayoutDirection(Qt::RightToLeft);
        } else if (step == u"{deactivate}") {
            elsewhere();
        } else if (step == u"{move:arrow}") {
            QTest::mouseMove(windowOf(box), box->mapTo(box->window(), arrowRect(box).center()));
        } else {
            for (QChar c : step)
                QTest::keyClick(windowOf(box), c.toLatin1());
        }
        QCoreApplication::processEvents();
        states << step + QStringLiteral(" -> ") + stateOf(box, seen);
    }
    return states;
}

// Both lists through the same script, each from the same start: focused in an active window.
void comparePair(Pair &pair, const QStringList &script, bool focusFirst = true)
{
    auto run = [&](auto *box) {
        pair.only(box);
        pair.window.activateWindow();
        if (!QTest::qWaitForWindowActive(&pair.window))
            qWarning("the window did not become active");
        if (focusFirst)
            box->setFocus(Qt::OtherFocusReason);
        else
            pair.other->setFocus(Qt::OtherFocusReason);
        QStringList states = runScript(box, script);
        box->hidePopup();
        return states;
    };
    const QStringList expected = run(pair.combo);
    const QStringList actual = run(pair.field);
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        QVERIFY2(actual[i] == expected[i],
            qPrintable(QStringLiteral("\n   field: %1\n   combo: %2").arg(actual[i], expected[i])));
    }
    QCOMPARE(actual.size(), expected.size());
}

// A sample of every kind of text a list keeps as it is.
QString mixedSample()
{
    QString sample = QString::fromUtf8("Red 4k7 café e\u0301 مرحبا שלום \u202Eoverride\u200B "
                                       "😀👍🏽👨‍👩‍👧‍👦🏳️‍🌈 "
                                       "漢字かな한국어 ");
    sample += QChar(0xD800);
    sample += QLatin1String(" 0123456789 ");
    return sample;
}

QString mixedText(qsizetype units)
{
    return repeatedTo(mixedSample(), units);
}

// A screen reader's view of a list and its two children, written out.
QString accessibleState(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("none");
    const QAccessible::State s = iface->state();
    QStringList states;
    const std::pair<const char *, bool> bits[] = {{"disabled", bool(s.disabled)},
        {"selected", bool(s.selected)}, {"focusable", bool(s.focusable)},
        {"focused", bool(s.focused)}, {"pressed", bool(s.pressed)},
        {"checkable", bool(s.checkable)}, {"readOnly", bool(s.readOnly)},
        {"hotTracked", bool(s.hotTracked)}, {"expandable", bool(s.expandable)},
        {"expanded", bool(s.expanded)}, {"collapsed", bool(s.collapsed)},
        {"invisible", bool(s.invisible)}, {"offscreen", bool(s.offscreen)},
        {"hasPopup", bool(s.hasPopup)}, {"modal", bool(s.modal)}, {"active", bool(s.active)},
        {"editable", bool(s.editable)}, {"multiLine", bool(s.multiLine)},
        {"selectableText", bool(s.selectableText)}, {"searchEdit", bool(s.searchEdit)}};
    for (const auto &[name, on] : bits) {
        if (on)
            states << QLatin1String(name);
    }
    QStringList texts;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description,
             QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(t);
    QString actions;
    if (QAccessibleActionInterface *a = iface->actionInterface()) {
        for (const QString &name : a->actionNames())
            actions += name + QLatin1Char('=') + a->localizedActionDescription(name) + u'/'
                + a->keyBindingsForAction(name).join(u',') + u' ';
    }
    return QStringLiteral("role=%1 [%2] texts=[%3] children=%4 actions=[%5] text=%6 edit=%7")
        .arg(int(iface->role()))
        .arg(states.join(u' '), texts.join(u'|'))
        .arg(iface->childCount())
        .arg(actions)
        .arg(iface->textInterface() != nullptr)
        .arg(iface->editableTextInterface() != nullptr);
}

QStringList accessibleTree(QWidget *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QStringList tree{accessibleState(iface)};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        tree << QStringLiteral("child %1: %2 parent=%3 index=%4")
                    .arg(i)
                    .arg(accessibleState(child))
                    .arg(child && child->parent() == iface)
                    .arg(child ? iface->indexOfChild(child) : -2);
    }
    QAccessibleInterface *focus = iface->focusChild();
    tree << QStringLiteral("focus child: %1").arg(focus ? int(focus->role()) : -1);
    QAccessibleInterface *at = iface->childAt(5, 5);
    tree << QStringLiteral("child at 5,5: %1").arg(at ? int(at->role()) : -1);
    return tree;
}

// Screen-reader events as a bridge would get them, written out; recorded while installed. Each
// is told as the list's, its edit part's, or another object's by its class.
QStringList g_events;
QWidget *g_list = nullptr;
QWidget *g_edit = nullptr;
QObject *g_lastFocus = nullptr; // what the last focus event was for

void recordEvent(QAccessibleEvent *event)
{
    QString text;
    QObject *object = event->object();
    const QString who = object == g_list ? QStringLiteral("list")
        : object == g_edit               ? QStringLiteral("edit")
        : object                         ? QString::fromLatin1(object->metaObject()->className())
                                         : QStringLiteral("nothing");
    switch (event->type()) {
    case QAccessible::ValueChanged:
        text = QStringLiteral("value [%1]")
                   .arg(static_cast<QAccessibleValueChangeEvent *>(event)->value().toString());
        break;
    case QAccessible::TextInserted:
        text = QStringLiteral("insert [%1]")
                   .arg(static_cast<QAccessibleTextInsertEvent *>(event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        text = QStringLiteral("remove [%1]")
                   .arg(static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved());
        break;
    case QAccessible::TextUpdated: {
        auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        text = QStringLiteral("update [%1]>[%2]").arg(e->textRemoved(), e->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        text = QStringLiteral("caret %1")
                   .arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    case QAccessible::Focus:
        // A window given back its activation by the X server tells the focus again, sooner or
        // later; the focus moving is what counts.
        if (object == g_lastFocus)
            return;
        g_lastFocus = object;
        text = QStringLiteral("focus");
        break;
    case QAccessible::StateChanged:
        // The popup's own windows change state (active, shown) as the X server gets round to
        // them, in this step or in a later one; only the list's and its text's states count.
        if (object != g_list && object != g_edit)
            return;
        text = QStringLiteral("state");
        break;
    default:
        return;
    }
    g_events << who + QLatin1Char(' ') + text;
}

} // namespace

class ListFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initComparison();
        // A press on the arrow opens the list and the release that follows within this time
        // leaves it open, however slowly the machine runs the test.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000);
        QAccessible::installFactory(shell::listFieldAccessible);
    }

    void cleanupTestCase() { cleanupComparison(); }

    // Sizes, policies and where the text goes are QComboBox's, for any font and items.
    void measuredAsQComboBox_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QSize>("size");
        QTest::newRow("screen list") << listFont() << kColours << QSize(113, 21);
        QTest::newRow("no items") << listFont() << QStringList() << QSize(113, 21);
        QTest::newRow("long item")
            << listFont() << QStringList{QStringLiteral("A much longer item than the rest")}
            << QSize(80, 21);
        QFont large = listFont();
        large.setPixelSize(26);
        QTest::newRow("large font") << large << kColours << QSize(200, 40);
        QTest::newRow("application font") << QApplication::font() << kColours << QSize(150, 30);
    }

    void measuredAsQComboBox()
    {
        QFETCH(QFont, font);
        QFETCH(QStringList, items);
        QFETCH(QSize, size);
        Pair pair(items, font, size);
        QCOMPARE(pair.field->sizeHint(), pair.combo->sizeHint());
        QCOMPARE(pair.field->minimumSizeHint(), pair.combo->minimumSizeHint());
        QCOMPARE(pair.field->sizePolicy(), pair.combo->sizePolicy());
        QCOMPARE(pair.field->focusPolicy(), pair.combo->focusPolicy());
        QCOMPARE(pair.field->lineEdit()->geometry(), pair.combo->lineEdit()->geometry());
        QCOMPARE(pair.field->lineEdit()->hasFrame(), pair.combo->lineEdit()->hasFrame());
        QCOMPARE(pair.field->count(), pair.combo->count());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(pair.field->itemText(i), pair.combo->itemText(i));
        for (const QString &text :
            {QStringLiteral("Red"), QStringLiteral("red"), QStringLiteral("Re"), QString()}) {
            QCOMPARE(pair.field->findText(text), pair.combo->findText(text));
            QCOMPARE(pair.field->findText(text, Qt::MatchFixedString),
                pair.combo->findText(text, Qt::MatchFixedString));
        }
        // Measured before it has items, a list measures them again when first shown.
        QWidget hidden;
        auto *combo = new QComboBox(&hidden);
        auto *field = new ListField(&hidden);
        combo->setEditable(true);
        colourList(combo, font);
        colourList(field, font);
        QCOMPARE(field->sizeHint(), combo->sizeHint());
        combo->addItems(items);
        field->addItems(items);
        QCOMPARE(field->sizeHint(), combo->sizeHint()); // as measured before
        hidden.show();
        QCOMPARE(field->sizeHint(), combo->sizeHint());
        // A screen's list: its text is its USER property, as a QComboBox's.
        QCOMPARE(QString::fromLatin1(pair.field->metaObject()->userProperty().name()),
            QString::fromLatin1(pair.combo->metaObject()->userProperty().name()));
    }

    // Grabbed beside each other after the same steps, the lists are the same pixels; an open
    // popup is too, and opens at the same place.
    void looksAsQComboBox_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("wholePixels");
        const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog 0123");
        QString words;
        while (words.size() < 3 * TextField::kWholeTextLimit)
            words += QStringLiteral("resistor %1 ohms, ").arg(words.size());
        const auto row = [](const char *name, const QStringList &script, bool whole = false) {
            QTest::newRow(name) << script << whole;
        };
        row("empty", {});
        row("empty, focused", {"{focus tab}"});
        row("text", {"{set Brown}"});
        row("typed, focused", {"{focus mouse}", "Bro"});
        row("item, all selected by Tab", {"{index 2}", "{focus tab}"});
        row("caret inside", {"{focus mouse}", "Violet", "<Left>", "<Left>", "<S-Left>"});
        row("long text, at its end", {"{focus mouse}", "{set " + longText + "}"});
        row("long text, at its start", {"{focus mouse}", "{set " + longText + "}", "<Home>"});
        row("windowed text", {"{focus mouse}", "{set " + words + "}", "<Home>", "<C-Right>"}, true);
        row("right to left", {"{set " + QString::fromUtf8("שלום עולם") + "}"});
        row("disabled", {"{set Red}", "{disable}"});
        row("disabled, empty", {"{disable}"});
        row("window inactive", {"{focus mouse}", "Red", "{deactivate}"});
        row("hovered arrow", {"{move:arrow}"});
        row("popup", {"{focus mouse}", "<F4>"});
        row("popup, an item highlighted", {"{focus mouse}", "<A-Down>", "<Down>", "<Down>"});
        row("popup at the current item", {"{index 9}", "{focus mouse}", "<F4>"});
        row("popup from the arrow", {"click:arrow"});
        row("after a pick", {"{focus mouse}", "<F4>", "<Down>", "<Return>"});
        row("right to left layout", {"{rtl}", "{focus mouse}", "Red"});
        row("right to left layout, popup", {"{rtl}", "{focus mouse}", "<F4>", "<Down>"});
    }

    void looksAsQComboBox()
    {
        QFETCH(QStringList, script);
        QFETCH(bool, wholePixels);
        QFont font = listFont();
        if (wholePixels) // as the field's own test: QLineEdit adds advances from the text's start
            font.setHintingPreference(QFont::PreferFullHinting);
        Pair pair(kColours, font);
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        QImage shots[2][2];
        QPoint popupAt[2];
        QWidget *boxes[2] = {pair.combo, pair.field};
        for (int i = 0; i < 2; ++i) {
            pair.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&pair.window));
            pair.other->setFocus();
            if (i == 0)
                runScript(pair.combo, script);
            else
                runScript(pair.field, script);
            shots[i][0] = grabbed(boxes[i]);
            QWidget *popup = popupOf(boxes[i]);
            if (popup->isVisible()) {
                shots[i][1] = grabbed(popup);
                popupAt[i] = popup->geometry().topLeft() - boxes[i]->mapToGlobal(QPoint(0, 0));
            }
            popup->hide();
            hideElsewhere();
        }
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        QCOMPARE(differingPixels(shots[0][0], shots[1][0], name, kSaved), 0);
        QCOMPARE(shots[1][1].isNull(), shots[0][1].isNull());
        QCOMPARE(
            differingPixels(shots[0][1], shots[1][1], name + QStringLiteral(" popup"), kSaved), 0);
        QCOMPARE(popupAt[1], popupAt[0]);
    }

    // Keys, clicks and calls given to both lists in turn: text, caret, selection, current item,
    // popup, focus, what input methods are told and the signals, compared after every step.
    void drivenAsQComboBox_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("empty"); // starting with no items
        const auto row = [](const char *name, const QStringList &script, bool empty = false) {
            QTest::newRow(name) << script << empty;
        };
        row("typing",
            {"Br", "o", "wn", "<Backspace>", "<Return>", "<Escape>", "<Home>", "<End>", "<S-Home>",
                "x", "<C-z>"});
        row("a typed item's text taken on leaving",
            {"Red", "{blur}", "{focus tab}", "Re", "{blur}", "{focus mouse}", "d", "<Return>"});
        row("a text in other case is no item", {"red", "{blur}", "{focus mouse}", "<Down>"});
        row("up and down",
            {"<Up>", "<Down>", "<Down>", "<Down>", "<Up>", "<PageDown>", "<PageDown>", "<PageUp>",
                "<C-Down>", "<C-Up>", "<S-Down>", "<Up>", "<Up>", "<Up>", "<Up>"});
        row("down past the last item",
            {"{index 10}", "<Down>", "<Down>", "<Down>", "<PageDown>", "<Up>"});
        row("typing after a pick", {"<Down>", "x", "<Down>", "y", "<Up>", "<C-z>", "<Backspace>"});
        row("popup by F4, pick by Return", {"<F4>", "<Down>", "<Down>", "<Return>", "<Down>"});
        row("popup by Alt+Down, Escape",
            {"<A-Down>", "<Down>", "<Escape>", "<A-Down>", "<A-Down>"});
        row("F4 in the popup", {"<F4>", "<Down>", "<F4>", "<F4>", "<Enter>"});
        row("the current item picked again",
            {"<Down>", "<Down>", "x", "<F4>", "<Return>", "<S-Left>", "<F4>", "<Down>", "<Up>",
                "<Return>"});
        row("typing and an open popup", {"Gr", "<F4>", "g", "<Down>", "<Return>", "<Escape>"});
        row("calls",
            {"{index 3}", "{index 3}", "x", "{index 3}", "{set Violet}", "{index 7}",
                "{current xyz}", "{clearText}", "{index -1}", "{index 42}", "{index 0}", "{show}",
                "{hide}", "{clearItems}"});
        row("first items",
            {"ab", "{items Black Brown}", "{items Red}", "<Down>", "{clearItems}", "<Down>",
                "{clearItems}"},
            true);
        row("focus by Tab selects all", {"{index 2}", "{blur}", "{focus tab}", "x", "{blur}"});
        row("clicks",
            {"Orange", "click:text 10", "click:text 60", "click:frame", "click:arrow",
                "click:arrow", "<Down>"});
        row("a pick by mouse",
            {"<F4>", "click:item 4", "<F4>", "click:item 4", "x", "<F4>", "click:item 4"});
        row("a click elsewhere closes the popup",
            {"ab", "click:arrow", "click:other", "click:arrow", "click:text 20", "c"});
        row("the arrow opens and closes",
            {"click:arrow", "click:arrow", "click:arrow", "<Escape>"});
        row("the text's context menu",
            {"Red", "<S-Left>", "click:right 10", "<Escape>", "{clearText}", "click:right 5",
                "<Escape>", "<Down>"});
        row("right to left",
            {"{rtl}", "Red", "click:text 10", "<Down>", "click:arrow", "<Return>"});
    }

    void drivenAsQComboBox()
    {
        QFETCH(QStringList, script);
        QFETCH(bool, empty);
        Pair pair(empty ? QStringList() : kColours);
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        comparePair(pair, script);
    }

    // The wheel steps through the items as it does a QComboBox's, and not while the list is open.
    void wheelStepsAsQComboBox()
    {
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *box) {
            box->setFocus();
            QStringList states;
            for (int delta : {-120, -120, 120, 120, 120, -120}) {
                QWheelEvent wheel(QPointF(10, 10), QPointF(box->mapToGlobal(QPoint(10, 10))),
                    QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
                QApplication::sendEvent(box, &wheel);
                states << QStringLiteral("%1 -> %2 [%3] %4")
                              .arg(delta)
                              .arg(box->currentIndex())
                              .arg(box->currentText())
                              .arg(wheel.isAccepted());
            }
            box->showPopup();
            QWheelEvent wheel(QPointF(10, 10), QPointF(box->mapToGlobal(QPoint(10, 10))), QPoint(),
                QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            states << QStringLiteral("open -> %1").arg(box->currentIndex());
            box->hidePopup();
            return states;
        };
        const QStringList expected = run(pair.combo);
        QCOMPARE(run(pair.field), expected);
    }

    // Tab stops once at the list and selects its text, as at a QComboBox, both ways.
    void tabStopsOnceAsQComboBox()
    {
        auto run = [](auto make) {
            QWidget window;
            window.resize(120, 70);
            auto *before = new QPushButton(QStringLiteral("Before"), &window);
            auto *box = make(&window);
            auto *after = new QPushButton(QStringLiteral("After"), &window);
            before->setGeometry(0, 40, 50, 20);
            after->setGeometry(60, 40, 50, 20);
            box->setGeometry(0, 10, 113, 21);
            box->setEditText(QStringLiteral("Brown"));
            if (!shownActive(window))
                return QStringList{QStringLiteral("not active")};
            before->setFocus();
            QStringList focus;
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab}) {
                QTest::keyClick(window.windowHandle(), key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget *w = QApplication::focusWidget();
                focus << (w == box
                        ? QStringLiteral("list [%1]").arg(box->lineEdit()->selectedText())
                        : w == before ? QStringLiteral("before")
                        : w == after  ? QStringLiteral("after")
                                      : QStringLiteral("elsewhere"));
            }
            return focus;
        };
        const QStringList expected = run([](QWidget *w) { return makeCombo(w, kColours); });
        QCOMPARE(run([](QWidget *w) { return makeField(w, kColours); }), expected);
        QCOMPARE(expected.at(0), QStringLiteral("list [Brown]"));
    }

    // A screen reader sees a combo box with the list that drops down and the text as its
    // children, named by its text, as Qt shows an editable QComboBox; and opens it alike.
    void accessibleAsQComboBox_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("focused, typed") << QStringList{"{focus mouse}", "Bro"};
        QTest::newRow("item") << QStringList{"{index 4}"};
        QTest::newRow("popup") << QStringList{"{focus mouse}", "<F4>", "<Down>"};
        QTest::newRow("disabled") << QStringList{"{set Red}", "{disable}"};
    }

    void accessibleAsQComboBox()
    {
        QFETCH(QStringList, script);
        Pair pair;
        pair.combo->setAccessibleName(QStringLiteral("Band"));
        pair.field->setAccessibleName(QStringLiteral("Band"));
        pair.combo->setAccessibleDescription(QStringLiteral("Band"));
        pair.field->setAccessibleDescription(QStringLiteral("Band"));
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        auto run = [&](auto *box) {
            pair.window.activateWindow();
            if (!QTest::qWaitForWindowActive(&pair.window))
                qWarning("the window did not become active");
            pair.only(box);
            pair.other->setFocus();
            runScript(box, script);
            QStringList tree = accessibleTree(box);
            // Its action opens the list, and closes it when open.
            QAccessibleActionInterface *action =
                QAccessible::queryAccessibleInterface(box)->actionInterface();
            action->doAction(QAccessibleActionInterface::showMenuAction());
            tree << QStringLiteral("after its action: open=%1").arg(box->view()->isVisible());
            action->doAction(QAccessibleActionInterface::pressAction());
            tree << QStringLiteral("after again: open=%1").arg(box->view()->isVisible());
            box->hidePopup();
            return tree;
        };
        const QStringList expected = run(pair.combo);
        const QStringList actual = run(pair.field);
        QCOMPARE(actual, expected);
        QCOMPARE(QAccessible::queryAccessibleInterface(pair.field)->role(), QAccessible::ComboBox);
        // Where it parts from the combo: the edit part tells one run of attributes over its whole
        // text, as the boxes do, so that Orca 43 speaks the whole text (the combo's line edit
        // tells an empty run at the offset).
        pair.field->setEditText(QStringLiteral("Violet"));
        QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(pair.field)->child(1);
        QVERIFY(edit && edit->textInterface());
        int start = -2, end = -2;
        QCOMPARE(edit->textInterface()->attributes(2, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, 6);
    }

    // What a bridge is told as the list is driven: the list's value and the text's edits.
    void accessibilityEvents_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("typing and steps")
            << QStringList{"ab", "<Backspace>", "<Down>", "<Down>", "x", "<Up>"};
        QTest::newRow("popup and pick")
            << QStringList{"<F4>", "<Down>", "<Return>", "<F4>", "<Escape>"};
        QTest::newRow("calls") << QStringList{"{set Violet}", "{index 3}", "{clearText}",
            "{current xyz}", "{disable}", "{clearItems}"};
    }

    void accessibilityEvents()
    {
        QFETCH(QStringList, script);
        if (qEnvironmentVariableIsSet("OHM_ACCESSIBILITY_BRIDGE"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        if (!QAccessible::isActive())
            QSKIP("No accessibility bridge on this platform; test_list_field_x11 runs it");
        Pair pair;
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        const auto previous = QAccessible::installUpdateHandler(recordEvent);
        auto run = [&](auto *box) {
            pair.window.activateWindow();
            if (!QTest::qWaitForWindowActive(&pair.window))
                qWarning("the window did not become active");
            pair.only(box);
            QAccessible::queryAccessibleInterface(box);
            g_list = box;
            g_edit = box->lineEdit();
            g_lastFocus = nullptr;
            box->setFocus();
            QStringList told;
            for (const QString &step : script) {
                g_events.clear();
                runScript(box, {step});
                told << step + QStringLiteral(" -> ") + g_events.join(QStringLiteral(" | "));
            }
            box->hidePopup();
            return told;
        };
        const QStringList expected = run(pair.combo);
        const QStringList actual = run(pair.field);
        QAccessible::installUpdateHandler(previous);
        for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
            QVERIFY2(actual[i] == expected[i],
                qPrintable(
                    QStringLiteral("\n   field: %1\n   combo: %2").arg(actual[i], expected[i])));
        }
        QCOMPARE(actual.size(), expected.size());
    }

    // Sixteen million units of every script pasted in: each event lays out no more than a bound
    // set by the list's width, whatever the list does with the text (stepping to an item and
    // back, opening the popup, taking the focus away and back), and the text afterwards is
    // exactly what was pasted and typed.
    void hugePasteLaysOutOnlyItsWidthsWorth()
    {
        QWidget window;
        window.resize(240, 60);
        ListField *list = makeField(&window, kColours);
        list->setGeometry(10, 10, 200, 21);
        colourList(list, listFont());
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        other->setGeometry(10, 35, 60, 20);
        QVERIFY(shownActive(window));
        list->setFocus(Qt::MouseFocusReason);
        TextField *field = list->lineEdit();

        LayoutWatch watch(field, [&] {
            QCoreApplication::processEvents();
            list->repaint();
        });
        const qint64 bound = watch.bound();
        int texts = 0;
        connect(list, &ListField::editTextChanged, &window, [&] { ++texts; });
        auto step = [&](const QString &what, auto action) { watch.step(what, action); };
        auto key = [&](const char *name, int times = 1) {
            step(QString::fromLatin1(name), [&] {
                const Key k = parseKey(QString::fromLatin1(name));
                for (int i = 0; i < times; ++i)
                    QTest::keyClick(windowOf(list), Qt::Key(k.key), k.modifiers);
            });
        };

        QString expected = mixedText(16 << 20);
        QGuiApplication::clipboard()->setText(expected);
        key("C-v");
        QVERIFY(list->currentText() == expected);
        QCOMPARE(texts, 1);
        step(QStringLiteral("repaint"), [] {});
        const qint64 settled = field->laidOutTotal();
        list->repaint();
        QCOMPARE(field->laidOutTotal(), settled); // painting again lays out nothing

        key("x");
        expected += QLatin1Char('x');
        key("Home");
        key("Right", 30);
        key("S-End");
        key("Left");
        key("End");
        key("Backspace");
        expected.chop(1);
        step(QStringLiteral("leaving"), [&] { other->setFocus(Qt::TabFocusReason); });
        step(QStringLiteral("coming back by Tab"), [&] { list->setFocus(Qt::TabFocusReason); });
        QCOMPARE(field->selectedText().size(), expected.size());
        key("Right");
        key("F4");
        QVERIFY(list->view()->isVisible());
        key("Escape");
        QVERIFY(!list->view()->isVisible());
        QVERIFY(list->currentText() == expected);
        QCOMPARE(list->currentIndex(), -1);

        // Down makes an item the text; the long text comes back by a paste over it.
        key("Down");
        QCOMPARE(list->currentText(), kColours.at(0));
        key("C-a");
        key("C-v");
        QVERIFY(list->currentText() == expected);
        key("A-Down");
        key("Down");
        key("Return");
        QCOMPARE(list->currentText(), kColours.at(1));
        step(QStringLiteral("setEditText"), [&] { list->setEditText(expected); });
        step(QStringLiteral("setCurrentIndex"), [&] { list->setCurrentIndex(5); });
        QCOMPARE(list->currentText(), kColours.at(5));
        step(QStringLiteral("setCurrentText"), [&] { list->setCurrentText(expected); });
        step(QStringLiteral("accessible value"), [&] {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
            QVERIFY(iface->text(QAccessible::Value).size() == expected.size());
        });
        step(QStringLiteral("input method query"), [&] {
            QVERIFY(list->inputMethodQuery(Qt::ImSurroundingText).toString().size() < bound);
        });
        QVERIFY(list->currentText() == expected);
        QCOMPARE(watch.faults(), QStringList());
    }
};

QTEST_MAIN(ListFieldTest)
#include "test_list_field.moc"
