// The edit field that lays out only what it shows.
//
// Up to kWholeTextLimit units the field does what QLineEdit does, step for step: the whole text
// in one QTextLayout (control characters shown as spaces), its direction left to the layout,
// centred vertically by the ink height of the whole text, scrolled by QLineEdit's rules. Longer
// texts are laid out in a window around the caret, and that changes a few things, all of them at
// least a margin (windowMargin(), no less than the field's width in units) away from the caret:
//
// - Bidirectional text. The paragraph's direction is that of the first strong character within
//   the first kWholeTextLimit units (left to right if there is none there), where QLineEdit
//   reads the whole text for it. The bidi algorithm runs on the window alone: embeddings,
//   overrides and isolates opened before the window and not closed by its start are carried in
//   when they are found within kEmbeddingScan units before it, but neutrals and weak characters
//   at the window's edges are resolved without the text beyond. A right-to-left stretch longer
//   than the window inside left-to-right text (or the reverse) is shown reversed as it should
//   be, but what QLineEdit would show next to its far visual end, the text that logically
//   follows the whole stretch, is not in the window: the window's end shows there instead,
//   until the caret gets near that text.
// - Shaping across the cut. The window's edges are grapheme boundaries, found in a slice of
//   2 * kSnapContext units around them (a cluster longer than that is cut at a code point,
//   never inside a surrogate pair); flags pair from their run's start when it is within
//   kRegionalScan units, and pair by guess deeper into a longer run. Arabic joining and kerning
//   across an edge are lost there.
// - Vertical placement. QLineEdit centres the line by the ink height of every font its whole
//   text uses; the window is measured instead, so a tall fallback glyph far from the caret does
//   not move the baseline, and one entering the window does.
// - Sub-pixel positions. Glyphs are placed from the window's start rather than the text's, so
//   they may sit at another fraction of a pixel than in QLineEdit (same text, same places to the
//   pixel, not always the same anti-aliased pixels).
// - Scrolling. The horizontal offset is kept relative to the window: when the window moves, an
//   anchor in both windows keeps its place on the screen; a jump (Home, End, a new text) brings
//   the caret in at the edge it moved towards, as QLineEdit's rules do.
// - Word moves (Ctrl+arrows, Ctrl+Backspace, Ctrl+Delete, a double-click) find their word in
//   the window: a word longer than the margin is crossed in more than one step.
//
// The undo history keeps one entry per step (position, removed text, inserted text), never a
// copy of the text. Typing merges into one step while the caret stays at the typed text's end,
// consecutive Backspaces into one and consecutive Deletes into one, as QLineEdit merges its
// per-character commands; a paste, a cut, a deleted selection, an input-method replacement and
// an edit by a screen reader are steps of their own; setText() forgets the history, clear() is
// undoable. Undo and Redo restore the caret and the selection from before the step and, unlike
// QLineEdit, tell screen readers what text came back or went.
#include "text_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace shell {

namespace {

// QLineEdit's margins between the contents rectangle and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// The layout window: at least this many units either side of the caret, whatever the width.
constexpr int kMinMargin = 128;
// A window edge is a grapheme boundary within this reach of where it was wanted, found with at
// least this much text on either side of it.
constexpr int kSnapContext = 32;
// How far before the window directional embeddings still open are looked for.
constexpr int kEmbeddingScan = 4096;
// How far back the start of a run of regional indicators (flags) is looked for.
constexpr int kRegionalScan = 1 << 16;
// The bidi algorithm's maximum embedding depth.
constexpr int kMaxEmbedding = 125;
// Input methods see this many units either side of the caret.
constexpr int kSurrounding = 1024;
// Screen readers' words and sentences are looked for this far either side of an offset; a long
// text is told to them as lines of about kAccessibleLine units.
constexpr int kAccessibleReach = 1024;
constexpr int kAccessibleLine = 2048;
// How often a drag held beyond an edge moves the caret on.
constexpr int kAutoScrollMs = 50;

bool isDirectionalControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The text as the layout shows it: what QLineEdit replaces by spaces, so that a font without a
// glyph for them draws no box.
QString shownText(QStringView text)
{
    QString shown = text.toString();
    QChar *uc = shown.data();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = uc[i].unicode();
        if ((c < 0x20 && c != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar::ObjectReplacementCharacter)
            uc[i] = QChar(u' ');
    }
    return shown;
}

// The keyboard scheme of the platform theme, told apart by a binding only Windows' has.
bool windowsKeyboardScheme()
{
    static const bool windows = QKeySequence::keyBindings(QKeySequence::Undo)
                                    .contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    return windows;
}

QString editMenuText(const char *text, QKeySequence::StandardKey key)
{
    QString shown = QCoreApplication::translate("QLineEdit", text);
    if (QGuiApplication::styleHints()->showShortcutsInContextMenus()
        && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        && key != QKeySequence::UnknownKey)
        shown += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return shown;
}

// Selected text given to the clipboard or to the X11 selection: the field's text is shared as
// it was, and the selection is cut out of it only when someone asks for it, so that offering a
// selection of millions of units after every key costs nothing until it is pasted.
class OfferedText : public QMimeData
{
public:
    OfferedText(const QString &text, int start, int length)
        : m_text(text), m_start(start), m_length(length)
    {
    }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &mimeType) const override
    {
        return mimeType == QLatin1String("text/plain");
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType) const override
    {
        if (mimeType != QLatin1String("text/plain"))
            return QVariant();
        return m_text.mid(m_start, m_length);
    }

private:
    QString m_text;
    int m_start, m_length;
};

void setThemeIcon(QAction *action, const QString &name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

} // namespace

// --- Construction and properties ----------------------------------------------------------

TextField::TextField(QWidget *parent) : TextField(QString(), parent) { }

TextField::TextField(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text), m_cursor(int(text.size())), m_lastCursor(m_cursor)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect);
#ifndef QT_NO_CURSOR
    setCursor(Qt::IBeamCursor);
#endif
    m_layout.setCacheEnabled(true);
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
        [this] { startBlinking(); });
}

TextField::~TextField() = default;

void TextField::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextField::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
#ifndef QT_NO_CURSOR
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
#endif
    QEvent change(QEvent::ReadOnlyChange);
    QCoreApplication::sendEvent(this, &change);
    startBlinking();
    update();
    QAccessible::State changed;
    changed.readOnly = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TextField::setFrame(bool frame)
{
    m_frame = frame;
    update();
    updateGeometry();
}

int TextField::windowMargin() const
{
    return std::max(kMinMargin, lineWidth());
}

// --- Signals ------------------------------------------------------------------------------

void TextField::finish(const Before &before, bool edited)
{
    if (m_textChanged) {
        m_textChanged = false;
        m_modifiedSinceFinished = true;
        if (edited)
            emit textEdited(m_text);
        emit textChanged(m_text);
    }
    const bool hadSelection = before.selEnd > before.selStart;
    const bool selectionMoved = hadSelection != hasSelectedText()
        || (hadSelection && (before.selStart != m_selStart || before.selEnd != m_selEnd));
    if (selectionMoved) {
        if (m_preedit.isEmpty()) {
            QStyleOptionFrame option;
            initStyleOption(&option);
            setCursorVisible(hasSelectedText()
                    ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                    : hasFocus());
        }
        emit selectionChanged();
        QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    }
    emitCursorChange();
    updateInputMethod();
    update();
}

void TextField::emitCursorChange()
{
    if (m_cursor == m_lastCursor)
        return;
    const int old = std::exchange(m_lastCursor, m_cursor);
    emit cursorPositionChanged(old, m_cursor);
    // With a selection, the selection's event carries the caret.
    if (!hasSelectedText()) {
        QAccessibleTextCursorEvent event(this, m_cursor);
        QAccessible::updateAccessibility(&event);
    }
}

// --- Editing ------------------------------------------------------------------------------

void TextField::replaceUnrecorded(int pos, int length, const QString &with)
{
    if (length > 0 && QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(this, pos, m_text.mid(pos, length));
        QAccessible::updateAccessibility(&event);
    }
    if (!with.isEmpty() && QAccessible::isActive()) {
        QAccessibleTextInsertEvent event(this, pos, with);
        QAccessible::updateAccessibility(&event);
    }
    if (length == m_text.size() && with.isEmpty())
        m_text = QString();
    else
        m_text.replace(pos, length, with);
    noteDamage(pos, length, int(with.size()));
    if (pos <= m_directionDecidedAt)
        m_directionDecidedAt = -1;
    m_textChanged = true;
}

void TextField::replace(int pos, int length, const QString &with, EditKind kind)
{
    if (length == 0 && with.isEmpty())
        return;
    Edit edit{pos, m_text.mid(pos, length), with, kind, m_cursor, m_selStart, m_selEnd};
    replaceUnrecorded(pos, length, with);
    m_cursor = pos + int(with.size());
    m_selStart = m_selEnd = 0;
    record(std::move(edit));
}

void TextField::record(Edit edit)
{
    // What was undone and not redone goes for good.
    m_history.erase(m_history.begin() + m_undoState, m_history.end());
    Edit *last = m_separate || m_history.empty() ? nullptr : &m_history.back();
    if (last && edit.kind == EditKind::Typing && last->kind == EditKind::Typing
        && edit.removed.isEmpty() && edit.pos == last->pos + last->inserted.size()) {
        last->inserted += edit.inserted;
    } else if (last && edit.kind == EditKind::Backspace && last->kind == EditKind::Backspace
        && edit.pos + edit.removed.size() == last->pos) {
        last->removed.prepend(edit.removed);
        last->pos = edit.pos;
    } else if (last && edit.kind == EditKind::Delete && last->kind == EditKind::Delete
        && edit.pos == last->pos) {
        last->removed += edit.removed;
    } else {
        m_history.push_back(std::move(edit));
    }
    m_separate = m_history.back().kind == EditKind::Other;
    m_undoState = int(m_history.size());
}

void TextField::removeSelection(EditKind kind)
{
    if (!hasSelectedText())
        return;
    m_separate = true;
    replace(m_selStart, m_selEnd - m_selStart, QString(), kind);
}

void TextField::setText(const QString &text)
{
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->reset();
    const Before was = before();
    const QString old = m_text;
    m_selStart = m_selEnd = 0;
    m_text = text;
    noteDamage(0, int(old.size()), int(m_text.size()));
    m_directionDecidedAt = -1;
    m_history.clear();
    m_undoState = 0;
    m_separate = true;
    m_cursor = int(m_text.size());
    m_textChanged = old != m_text;
    finish(was, false);
    if (!QAccessible::isActive())
        return;
    if (old.isEmpty()) {
        QAccessibleTextInsertEvent event(this, 0, m_text);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    } else if (m_text.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, old);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, 0, old, m_text);
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    }
}

void TextField::clear()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    // The whole text is selected and removed, as in QLineEdit: undone, it comes back selected,
    // and the selection's end is told.
    m_selStart = 0;
    m_selEnd = int(m_text.size());
    const Before was = before();
    m_separate = true;
    replace(0, int(m_text.size()), QString(), EditKind::Other);
    finish(was, false);
}

void TextField::insert(const QString &text)
{
    const Before was = before();
    if (hasSelectedText()) {
        m_separate = true;
        replace(m_selStart, m_selEnd - m_selStart, text, EditKind::Typing);
    } else {
        replace(m_cursor, 0, text, EditKind::Typing);
    }
    finish(was, true);
}

void TextField::backspace()
{
    const Before was = before();
    if (hasSelectedText()) {
        removeSelection(EditKind::Other);
    } else if (m_cursor > 0) {
        int from = m_cursor - 1;
        // A surrogate pair goes as one.
        if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
            --from;
        replace(from, m_cursor - from, QString(), EditKind::Backspace);
    }
    finish(was, true);
}

void TextField::del()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    const Before was = before();
    if (hasSelectedText()) {
        removeSelection(EditKind::Other);
    } else {
        const int next = nextGrapheme(m_cursor);
        if (next > m_cursor)
            replace(m_cursor, next - m_cursor, QString(), EditKind::Delete);
    }
    finish(was, true);
}

void TextField::undo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    if (!isUndoAvailable())
        return;
    const Before was = before();
    const Edit &edit = m_history[--m_undoState];
    replaceUnrecorded(edit.pos, int(edit.inserted.size()), edit.removed);
    m_cursor = edit.cursorBefore;
    m_selStart = edit.selStartBefore;
    m_selEnd = edit.selEndBefore;
    m_separate = true;
    emitCursorChange(); // before the text, as QLineEdit tells it
    finish(was, true);
}

void TextField::redo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    if (!isRedoAvailable())
        return;
    const Before was = before();
    const Edit &edit = m_history[m_undoState++];
    replaceUnrecorded(edit.pos, int(edit.removed.size()), edit.inserted);
    m_cursor = edit.pos + int(edit.inserted.size());
    m_selStart = m_selEnd = 0;
    m_separate = true;
    emitCursorChange();
    finish(was, true);
}

void TextField::copyTo(int mode) const
{
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setMimeData(
            new OfferedText(m_text, m_selStart, m_selEnd - m_selStart), QClipboard::Mode(mode));
    }
}

void TextField::copy() const
{
    copyTo(QClipboard::Clipboard);
}

void TextField::cut()
{
    if (hasSelectedText()) {
        copy();
        del();
    }
}

void TextField::paste()
{
    paste(QClipboard::Clipboard);
}

void TextField::paste(int mode)
{
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Mode(mode));
    if (clip.isEmpty() && !hasSelectedText())
        return;
    const Before was = before();
    m_separate = true;
    if (hasSelectedText())
        replace(m_selStart, m_selEnd - m_selStart, clip, EditKind::Other);
    else
        replace(m_cursor, 0, clip, EditKind::Other);
    m_separate = true;
    finish(was, true);
}

// --- Caret and selection ------------------------------------------------------------------

QString TextField::selectedText() const
{
    return hasSelectedText() ? m_text.mid(m_selStart, m_selEnd - m_selStart) : QString();
}

void TextField::moveCursor(int pos, bool mark)
{
    commitPreedit();
    const Before was = before();
    if (pos != m_cursor)
        m_separate = true;
    if (mark) {
        int anchor = m_cursor;
        if (hasSelectedText() && m_cursor == m_selStart)
            anchor = m_selEnd;
        else if (hasSelectedText() && m_cursor == m_selEnd)
            anchor = m_selStart;
        m_selStart = std::min(anchor, pos);
        m_selEnd = std::max(anchor, pos);
    } else {
        m_selStart = m_selEnd = 0;
    }
    m_cursor = pos;
    finish(was, false);
}

void TextField::setCursorPosition(int position)
{
    if (position <= m_text.size())
        moveCursor(std::max(0, position), false);
}

void TextField::setSelection(int start, int length)
{
    commitPreedit();
    const int n = int(m_text.size());
    if (start < 0 || start > n) {
        qWarning("TextField::setSelection: Invalid start position");
        return;
    }
    const Before was = before();
    if (length > 0) {
        m_selStart = start;
        m_selEnd = std::min(start + length, n);
        m_cursor = m_selEnd;
    } else if (length < 0) {
        m_selStart = std::max(start + length, 0);
        m_selEnd = start;
        m_cursor = m_selStart;
    } else {
        m_selStart = m_selEnd = 0;
        m_cursor = start;
    }
    if (m_cursor != was.cursor)
        m_separate = true;
    finish(was, false);
}

void TextField::deselect()
{
    const Before was = before();
    m_selStart = m_selEnd = 0;
    finish(was, false);
}

void TextField::selectAll()
{
    commitPreedit();
    const Before was = before();
    m_selStart = 0;
    m_selEnd = m_cursor = int(m_text.size());
    m_separate = true;
    finish(was, false);
}

void TextField::home(bool mark)
{
    moveCursor(0, mark);
}

void TextField::end(bool mark)
{
    moveCursor(int(m_text.size()), mark);
}

int TextField::nextGrapheme(int pos)
{
    ensureLayout();
    return fromLayout(m_layout.nextCursorPosition(toLayout(pos)));
}

int TextField::previousGrapheme(int pos)
{
    ensureLayout();
    return fromLayout(m_layout.previousCursorPosition(toLayout(pos)));
}

void TextField::cursorForward(bool mark, int steps)
{
    int c = m_cursor;
    for (; steps > 0; --steps)
        c = nextGrapheme(c);
    for (; steps < 0; ++steps)
        c = previousGrapheme(c);
    moveCursor(c, mark);
}

void TextField::cursorWordForward(bool mark)
{
    ensureLayout();
    moveCursor(
        fromLayout(m_layout.nextCursorPosition(toLayout(m_cursor), QTextLayout::SkipWords)), mark);
}

void TextField::cursorWordBackward(bool mark)
{
    ensureLayout();
    moveCursor(
        fromLayout(m_layout.previousCursorPosition(toLayout(m_cursor), QTextLayout::SkipWords)),
        mark);
}

void TextField::selectWordAt(int pos)
{
    ensureLayout();
    int next = pos + 1;
    if (next > m_text.size())
        --next;
    const int start =
        fromLayout(m_layout.previousCursorPosition(toLayout(next), QTextLayout::SkipWords));
    moveCursor(start, false);
    ensureLayout();
    int end = fromLayout(m_layout.nextCursorPosition(toLayout(start), QTextLayout::SkipWords));
    while (end > pos && m_text.at(end - 1).isSpace())
        --end;
    moveCursor(end, true);
}

// --- The layout window --------------------------------------------------------------------

int TextField::codePointBoundary(int pos) const
{
    if (pos > 0 && pos < m_text.size() && m_text.at(pos).isLowSurrogate()
        && m_text.at(pos - 1).isHighSurrogate())
        return pos - 1;
    return pos;
}

int TextField::graphemeBoundaryNear(int pos) const
{
    const int n = int(m_text.size());
    if (pos <= 0)
        return 0;
    if (pos >= n)
        return n;
    // Regional indicators pair into flags counting from the start of their run, however far
    // back that is: the run's start is looked for within kRegionalScan units.
    auto regional = [&](int i) {
        return i >= 0 && i + 1 < n && m_text.at(i).unicode() == 0xD83C
            && m_text.at(i + 1).unicode() >= 0xDDE6 && m_text.at(i + 1).unicode() <= 0xDDFF;
    };
    const int at = codePointBoundary(pos);
    if (regional(at) && regional(at - 2)) {
        int run = at;
        while (run >= 2 && regional(run - 2) && at - run < kRegionalScan)
            run -= 2;
        if (!regional(run - 2))
            return run + (at - run) / 4 * 4;
    }
    const int from = std::max(0, pos - 2 * kSnapContext);
    const int to = std::min(n, pos + 2 * kSnapContext);
    QTextBoundaryFinder finder(
        QTextBoundaryFinder::Grapheme, m_text.constData() + from, to - from, nullptr, 0);
    // A boundary is trusted only with kSnapContext units of the slice on either side of it
    // (or the text's own end): a ZWJ sequence or a flag cut by the slice looks like two.
    auto trusted = [&](int at) {
        return (at - from >= kSnapContext || from == 0) && (to - at >= kSnapContext || to == n);
    };
    finder.setPosition(pos - from);
    if (finder.isAtBoundary() && trusted(pos))
        return pos;
    QTextBoundaryFinder back = finder;
    const qsizetype after = finder.toNextBoundary();
    const qsizetype before = back.toPreviousBoundary();
    const int forward = after < 0 ? -1 : from + int(after);
    const int backward = before < 0 ? -1 : from + int(before);
    const bool forwardOk = forward >= 0 && forward - pos <= kSnapContext && trusted(forward);
    const bool backwardOk = backward >= 0 && pos - backward <= kSnapContext && trusted(backward);
    if (forwardOk && (!backwardOk || forward - pos <= pos - backward))
        return forward;
    if (backwardOk)
        return backward;
    return codePointBoundary(pos);
}

bool TextField::windowFits(int start, int end) const
{
    const int n = int(m_text.size());
    if (n <= kWholeTextLimit)
        return start == 0 && end == n;
    if (m_cursor < start || m_cursor > end)
        return false;
    const int margin = windowMargin();
    return (start == 0 || m_cursor - start >= margin) && (end == n || end - m_cursor >= margin)
        && end - start <= 6 * margin;
}

void TextField::chooseWindow(int &start, int &end) const
{
    const int n = int(m_text.size());
    if (n <= kWholeTextLimit) {
        start = 0;
        end = n;
        return;
    }
    const int reach = 2 * windowMargin();
    start = m_cursor - reach <= 0 ? 0 : graphemeBoundaryNear(m_cursor - reach);
    end = m_cursor + reach >= n ? n : graphemeBoundaryNear(m_cursor + reach);
}

QString TextField::openDirectionalControls(int start) const
{
    // Embeddings and overrides are closed by PDF, isolates by PDI (which also closes whatever
    // was opened inside the isolate); a PDF inside an isolate opened later closes nothing.
    QString open;
    for (int i = std::max(0, start - kEmbeddingScan); i < start; ++i) {
        const char16_t c = m_text.at(i).unicode();
        if (!isDirectionalControl(c))
            continue;
        if (c == 0x202C) {
            if (!open.isEmpty() && open.back().unicode() < 0x2066)
                open.chop(1);
        } else if (c == 0x2069) {
            const qsizetype isolate = std::max({open.lastIndexOf(QChar(0x2066)),
                open.lastIndexOf(QChar(0x2067)), open.lastIndexOf(QChar(0x2068))});
            if (isolate >= 0)
                open.truncate(isolate);
        } else if (open.size() < kMaxEmbedding) {
            open += QChar(c);
        }
    }
    return open;
}

void TextField::noteDamage(int pos, int removed, int inserted)
{
    m_inkHeight = -1;
    if (!m_hasLayout)
        return;
    if (!m_damaged) {
        m_damaged = true;
        m_dmgFrom = pos;
        m_dmgTo = pos + inserted;
        m_dmgDelta = inserted - removed;
        return;
    }
    const int unionEnd = std::max(m_dmgTo, pos + removed);
    m_dmgFrom = std::min(m_dmgFrom, pos);
    m_dmgTo = unionEnd + inserted - removed;
    m_dmgDelta += inserted - removed;
}

int TextField::mapFromLayoutTime(int pos, bool atEnd) const
{
    if (!m_damaged || pos < m_dmgFrom || (pos == m_dmgFrom && !atEnd))
        return pos;
    if (pos >= m_dmgTo - m_dmgDelta)
        return pos + m_dmgDelta;
    return atEnd ? m_dmgTo : m_dmgFrom;
}

bool TextField::isRightToLeft() const
{
    if (m_direction != Qt::LayoutDirectionAuto)
        return m_direction == Qt::RightToLeft;
    if (m_directionDecidedAt >= 0)
        return m_rightToLeft;
    // The first strong character outside isolates, as QString::isRightToLeft() finds it, within
    // the first kWholeTextLimit units; a lone surrogate counts as a neutral there too.
    const int limit = std::min(int(m_text.size()), int(kWholeTextLimit));
    int isolates = 0;
    for (int i = 0; i < limit;) {
        char32_t c = m_text.at(i).unicode();
        int length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < m_text.size()
            && m_text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(m_text.at(i), m_text.at(i + 1));
            length = 2;
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        switch (QChar::direction(c)) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++isolates;
            break;
        case QChar::DirPDI:
            if (isolates)
                --isolates;
            break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (!isolates) {
                m_rightToLeft = QChar::direction(c) != QChar::DirL;
                m_directionDecidedAt = i;
                return m_rightToLeft;
            }
            break;
        default:
            break;
        }
        i += length;
    }
    m_rightToLeft = false;
    m_directionDecidedAt = limit;
    return false;
}

Qt::LayoutDirection TextField::alignmentDirection() const
{
    // As QLineEdit's: undecided for an empty text, which aligns as left to right.
    if (m_direction != Qt::LayoutDirectionAuto || m_text.isEmpty())
        return m_direction;
    return isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void TextField::ensureLayout()
{
    const int n = int(m_text.size());
    const bool whole = n <= kWholeTextLimit;
    int start = 0, end = n;
    bool sameWindow = false;
    if (m_hasLayout) {
        start = mapFromLayoutTime(m_layStart, false);
        end = mapFromLayoutTime(m_layEnd, true);
        sameWindow = m_layWhole == whole && windowFits(start, end);
    }
    if (m_hasLayout && !m_layoutStale && !m_damaged && sameWindow)
        return;

    int from = start, to = end;
    if (!sameWindow)
        chooseWindow(from, to);

    // Keep the view still: a position in both the old and the new window keeps its place on the
    // screen. A position's x counts the text from the line's left end, which is the window's start
    // left to right and its end right to left: the anchor is the later start, or the earlier end,
    // and only where the text on that side of it has not changed since it was laid out.
    const bool hadLayout = m_hasLayout;
    const bool bothWhole = m_layWhole && whole;
    int anchor = -1;
    qreal anchorWasAt = 0;
    int cursorWas = m_cursor;
    if (hadLayout && !bothWhole) {
        cursorWas = mapFromLayoutTime(m_layCursor, false);
        const bool rtl = isRightToLeft();
        const int candidate = rtl ? std::min(to, end) : std::max(from, start);
        int old = candidate;
        bool unchanged = true;
        if (m_damaged && rtl) {
            unchanged = candidate >= m_dmgTo;
            old = candidate - m_dmgDelta;
        } else if (m_damaged) {
            unchanged = candidate <= m_dmgFrom;
        }
        if (std::max(from, start) <= std::min(to, end) && unchanged && old >= m_layStart
            && old <= m_layEnd) {
            int index = m_layPrefix + old - m_layStart;
            if (!m_preedit.isEmpty() && old > m_layCursor)
                index += int(m_preedit.size());
            anchor = candidate;
            anchorWasAt = m_layout.lineAt(0).cursorToX(index);
        }
    }

    // Lay out the window.
    const QString carried = whole ? QString() : openDirectionalControls(from);
    const QString shown = carried + shownText(QStringView(m_text).sliced(from, to - from));
    m_layout.setFont(font());
    m_layout.setText(shown);
    QTextOption option = m_layout.textOption();
    Qt::LayoutDirection direction = m_direction;
    if (!whole && direction == Qt::LayoutDirectionAuto)
        direction = isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    const int preeditAt = int(carried.size()) + m_cursor - from;
    if (m_preedit.isEmpty()) {
        m_layout.setPreeditArea(-1, QString());
        m_layout.clearFormats();
    } else {
        m_layout.setPreeditArea(preeditAt, m_preedit);
        QList<QTextLayout::FormatRange> formats = m_preeditFormats;
        for (QTextLayout::FormatRange &range : formats)
            range.start += preeditAt;
        m_layout.setFormats(formats);
    }
    m_layout.beginLayout();
    const QTextLine line = m_layout.createLine();
    m_layout.endLayout();
    m_ascent = qRound(line.ascent());

    m_hasLayout = true;
    m_layoutStale = false;
    m_damaged = false;
    m_layWhole = whole;
    m_layStart = from;
    m_layEnd = to;
    m_layPrefix = int(carried.size());
    m_layCursor = m_cursor;
    m_inkHeight = -1;
    m_laidOut = int(shown.size() + m_preedit.size());
    m_laidOutTotal += m_laidOut;

    if (!hadLayout || bothWhole)
        return; // the scroll offset as it was: QLineEdit's own rules take it from there
    if (anchor >= 0) {
        m_hscroll += qRound(m_layout.lineAt(0).cursorToX(toLayout(anchor)) - anchorWasAt);
    } else {
        // A jump: the caret comes in at the edge it went towards.
        const int cix = qRound(cursorX());
        const bool towardsRight = (m_cursor >= cursorWas) != isRightToLeft();
        m_hscroll = towardsRight ? cix - lineWidth() + 1 : cix;
    }
}

int TextField::toLayout(int pos) const
{
    int index = m_layPrefix + std::clamp(pos, m_layStart, m_layEnd) - m_layStart;
    if (!m_preedit.isEmpty() && pos > m_cursor)
        index += int(m_preedit.size());
    return index;
}

int TextField::fromLayout(int index) const
{
    index -= m_layPrefix;
    if (!m_preedit.isEmpty()) {
        const int preeditAt = m_cursor - m_layStart;
        if (index > preeditAt)
            index = std::max(preeditAt, index - int(m_preedit.size()));
    }
    return std::clamp(m_layStart + index, m_layStart, m_layEnd);
}

int TextField::cursorLayoutIndex() const
{
    return toLayout(m_cursor) + (m_preeditCursor != -1 ? m_preeditCursor : 0);
}

qreal TextField::cursorX() const
{
    return m_layout.lineAt(0).cursorToX(cursorLayoutIndex());
}

QRect TextField::contentsRectForText() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

int TextField::lineWidth() const
{
    return contentsRectForText().width() - 2 * kHorizontalMargin;
}

int TextField::inkHeight()
{
    if (m_inkHeight < 0) {
        // What QLineEdit measures: the text, then the preedit, as one string.
        QString measured = m_layWhole ? m_text : m_text.sliced(m_layStart, m_layEnd - m_layStart);
        measured += m_preedit;
        m_inkHeight = fontMetrics().boundingRect(measured).height();
        m_laidOutTotal += measured.size();
    }
    return m_inkHeight;
}

void TextField::scrollToCaret()
{
    ensureLayout();
    updateHorizontalScroll(lineRect(contentsRectForText()),
        QStyle::visualAlignment(alignmentDirection(), m_alignment));
}

QRect TextField::lineRect(const QRect &r)
{
    const int fmHeight = std::max(inkHeight(), fontMetrics().height());
    const Qt::Alignment visual = QStyle::visualAlignment(alignmentDirection(), m_alignment);
    switch (visual & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        m_vscroll = r.y() + r.height() - fmHeight - kVerticalMargin;
        break;
    case Qt::AlignTop:
        m_vscroll = r.y() + kVerticalMargin;
        break;
    default:
        m_vscroll = r.y() + (r.height() - fmHeight + 1) / 2;
        break;
    }
    return QRect(r.x() + kHorizontalMargin, m_vscroll, r.width() - 2 * kHorizontalMargin, fmHeight);
}

void TextField::updateHorizontalScroll(const QRect &lineRect, Qt::Alignment visual)
{
    // QLineEdit's rules, with the window standing for the text: alignment only when the whole
    // text is in it and fits; flush right only against the text's real end.
    const int n = int(m_text.size());
    const int cix = qRound(cursorX());
    const int widthUsed = qRound(m_layout.lineAt(0).naturalTextWidth()) + 1;
    const bool allShown = m_layStart == 0 && m_layEnd == n;
    const bool rightEndIsTextEnd = allShown || (isRightToLeft() ? m_layStart == 0 : m_layEnd == n);
    if (allShown && widthUsed <= lineRect.width()) {
        switch (visual & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            m_hscroll = widthUsed - lineRect.width() + 1;
            break;
        case Qt::AlignHCenter:
            m_hscroll = (widthUsed - lineRect.width()) / 2;
            break;
        default:
            m_hscroll = 0;
            break;
        }
    } else if (cix - m_hscroll >= lineRect.width()) {
        m_hscroll = cix - lineRect.width() + 1;
    } else if (cix - m_hscroll < 0 && m_hscroll < widthUsed) {
        m_hscroll = cix;
    } else if (rightEndIsTextEnd && widthUsed - m_hscroll < lineRect.width()) {
        m_hscroll = widthUsed - lineRect.width() + 1;
    } else {
        m_hscroll = std::max(0, m_hscroll);
    }
}

int TextField::xToPos(int x, QTextLine::CursorPosition how)
{
    ensureLayout();
    const QRect contents = contentsRectForText();
    x -= contents.x() - m_hscroll + kHorizontalMargin;
    return fromLayout(m_layout.lineAt(0).xToCursor(x, how));
}

int TextField::cursorPositionAt(const QPoint &pos)
{
    return xToPos(pos.x());
}

QRect TextField::rectForPos(int pos)
{
    ensureLayout();
    const QTextLine line = m_layout.lineAt(0);
    int index = toLayout(pos);
    if (m_preeditCursor != -1)
        index += m_preeditCursor;
    const int cix = qRound(line.cursorToX(index));
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const QRect rect(cix - 5, 0, width + 9, qRound(line.height()) + 1);
    const QRect contents = contentsRectForText();
    return rect.translated(contents.x() - m_hscroll + kHorizontalMargin,
        m_vscroll - m_ascent + fontMetrics().ascent());
}

QRect TextField::cursorRect()
{
    return rectForPos(m_cursor);
}

// --- Painting -----------------------------------------------------------------------------

void TextField::initStyleOption(QStyleOptionFrame *option) const
{
    if (!option)
        return;
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth =
        m_frame ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this) : 0;
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (m_readOnly)
        option->state |= QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

void TextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette pal = palette();

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(r);

    ensureLayout();
    const QFontMetrics fm = fontMetrics();
    const Qt::Alignment visual = QStyle::visualAlignment(alignmentDirection(), m_alignment);
    const QRect line = lineRect(r);
    updateHorizontalScroll(line, visual);

    // The baseline stays where the font's own would be whatever scripts the text mixes.
    const QPoint topLeft = line.topLeft() - QPoint(m_hscroll, m_ascent - fm.ascent());
    painter.setPen(pal.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::max(m_selStart, m_layStart), to = std::min(m_selEnd, m_layEnd);
        if (from < to) {
            QTextLayout::FormatRange range;
            range.start = toLayout(from);
            range.length = toLayout(to) - range.start;
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    m_layout.draw(&painter, topLeft, selections, r);

    if (m_cursorVisible && !m_readOnly && !m_hideCursor && m_blinkOn) {
        m_layout.drawCursor(&painter, topLeft, cursorLayoutIndex(),
            style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

// Tells the input method that what it may ask has changed. A field that is the edit part of
// another widget (its focus proxy, which holds the focus for it and answers for it, as a combo
// box does for its line edit) is asked through that widget, so it is told through it too.
void TextField::updateInputMethod()
{
    updateMicroFocus();
    const QWidget *proxy = focusProxy();
    if (proxy && proxy == QGuiApplication::focusObject())
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

// --- Caret blinking -----------------------------------------------------------------------

void TextField::startBlinking()
{
    m_blinkTimer.stop();
    if (m_cursorVisible && !m_readOnly) {
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime >= 2)
            m_blinkTimer.start(flashTime / 2, this);
    }
    m_blinkOn = true;
    update();
}

void TextField::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    startBlinking();
}

void TextField::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_blinkOn = !m_blinkOn;
        update();
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        m_tripleClickTimer.stop();
    } else if (event->timerId() == m_autoScrollTimer.timerId()) {
        // Scrolled to the caret first, as a paint would, so that the text under the pointer
        // is further on at every tick.
        scrollToCaret();
        moveCursor(xToPos(m_lastMousePos.x()), true);
    } else {
        QWidget::timerEvent(event);
    }
}

// --- Keyboard -----------------------------------------------------------------------------

bool TextField::isAcceptableInput(const QKeyEvent *event) const
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Formatting characters (ZWJ, ZWNJ, the directional marks) are typed with Ctrl+Shift on
    // some keyboards.
    if (c.category() == QChar::Other_Format)
        return true;
    if (event->modifiers() == Qt::ControlModifier
        || event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

void TextField::processShortcutOverride(QKeyEvent *event)
{
    // The keys the field handles itself are not taken by the window's shortcuts.
    if (event == QKeySequence::Copy || event == QKeySequence::MoveToNextWord
        || event == QKeySequence::MoveToPreviousWord || event == QKeySequence::MoveToStartOfLine
        || event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToStartOfBlock
        || event == QKeySequence::MoveToEndOfBlock || event == QKeySequence::MoveToStartOfDocument
        || event == QKeySequence::MoveToEndOfDocument || event == QKeySequence::SelectNextWord
        || event == QKeySequence::SelectPreviousWord || event == QKeySequence::SelectStartOfLine
        || event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectStartOfBlock
        || event == QKeySequence::SelectEndOfBlock || event == QKeySequence::SelectStartOfDocument
        || event == QKeySequence::SelectAll || event == QKeySequence::SelectEndOfDocument) {
        event->accept();
    } else if (event == QKeySequence::Paste || event == QKeySequence::Cut
        || event == QKeySequence::Redo || event == QKeySequence::Undo
        || event == QKeySequence::DeleteCompleteLine) {
        if (!m_readOnly)
            event->accept();
    } else if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier
        || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() < Qt::Key_Escape) {
            if (!m_readOnly)
                event->accept();
        } else {
            switch (event->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Backspace:
            case Qt::Key_Left:
            case Qt::Key_Right:
                event->accept();
                break;
            default:
                break;
            }
        }
    }
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        emit returnPressed();
        m_modifiedSinceFinished = false;
        emit editingFinished();
        event->ignore(); // the window's default button may want it too
        return;
    }

    const bool windows = windowsKeyboardScheme();
    const bool ltr = alignmentDirection() == Qt::LeftToRight;
    bool unknown = false;
    if (event == QKeySequence::Undo) {
        if (!m_readOnly)
            undo();
    } else if (event == QKeySequence::Redo) {
        if (!m_readOnly)
            redo();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        if (!m_readOnly) {
            QClipboard::Mode mode = QClipboard::Clipboard;
            if (!windows && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                && event->key() == Qt::Key_Insert)
                mode = QClipboard::Selection;
            paste(mode);
        }
    } else if (event == QKeySequence::Cut) {
        if (!m_readOnly && hasSelectedText()) {
            copy();
            del();
        }
    } else if (event == QKeySequence::DeleteEndOfLine) {
        if (!m_readOnly) {
            setSelection(m_cursor, int(m_text.size()));
            copy();
            del();
        }
    } else if (event == QKeySequence::MoveToStartOfLine
        || event == QKeySequence::MoveToStartOfBlock) {
        home(false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        end(false);
    } else if (event == QKeySequence::SelectStartOfLine
        || event == QKeySequence::SelectStartOfBlock) {
        home(true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        end(true);
    } else if (event == QKeySequence::MoveToNextChar) {
        if (hasSelectedText() && !windows)
            moveCursor(m_selEnd, false);
        else
            cursorForward(false, ltr ? 1 : -1);
    } else if (event == QKeySequence::SelectNextChar) {
        cursorForward(true, ltr ? 1 : -1);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        if (hasSelectedText() && !windows)
            moveCursor(m_selStart, false);
        else
            cursorForward(false, ltr ? -1 : 1);
    } else if (event == QKeySequence::SelectPreviousChar) {
        cursorForward(true, ltr ? -1 : 1);
    } else if (event == QKeySequence::MoveToNextWord) {
        ltr ? cursorWordForward(false) : cursorWordBackward(false);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        ltr ? cursorWordBackward(false) : cursorWordForward(false);
    } else if (event == QKeySequence::SelectNextWord) {
        ltr ? cursorWordForward(true) : cursorWordBackward(true);
    } else if (event == QKeySequence::SelectPreviousWord) {
        ltr ? cursorWordBackward(true) : cursorWordForward(true);
    } else if (event == QKeySequence::Delete) {
        if (!m_readOnly)
            del();
    } else if (event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord) {
        // Qt 6.4's QLineEdit extends whatever is selected from the caret to the word's edge and
        // deletes that (so that a selection made backwards loses the word before it too); Qt
        // 6.8's deletes a selection alone and reaches for the word's edge only without one.
        // The field does what the Qt it runs with does, so that it stays the QLineEdit beside it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const bool toWordEdge = !hasSelectedText();
#else
        const bool toWordEdge = true;
#endif
        if (!m_readOnly) {
            if (toWordEdge) {
                if (event == QKeySequence::DeleteEndOfWord)
                    cursorWordForward(true);
                else
                    cursorWordBackward(true);
            }
            del();
        }
    } else if (event == QKeySequence::DeleteCompleteLine) {
        if (!m_readOnly) {
            setSelection(0, int(m_text.size()));
            copy();
            del();
        }
    } else if (event->key() == Qt::Key_Backspace) {
        if (!m_readOnly) {
            if (event->modifiers() & Qt::ControlModifier) {
                cursorWordBackward(true);
                del();
            } else {
                backspace();
            }
        }
    } else {
        unknown = true;
    }

    if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R) {
        m_direction = event->key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft;
        m_layoutStale = true;
        update();
        unknown = false;
    }

    if (unknown && !m_readOnly && isAcceptableInput(event)) {
        insert(event->text());
        unknown = false;
    }

    if (unknown) {
        event->ignore();
        return;
    }
    // A selection made from the keyboard is offered to the X11 selection, as a dragged one is.
    if (QGuiApplication::clipboard()->supportsSelection())
        copyTo(QClipboard::Selection);
    event->accept();
    startBlinking();
}

bool TextField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride)
        processShortcutOverride(static_cast<QKeyEvent *>(event));
    return QWidget::event(event);
}

// --- Mouse --------------------------------------------------------------------------------

namespace {

// Where a mouse event falls in the preedit, or -1.
int inPreedit(int layoutIndex, int preeditIndex, int preeditLength)
{
    const int offset = layoutIndex - preeditIndex;
    return offset >= 0 && offset <= preeditLength ? offset : -1;
}

} // namespace

void TextField::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_pressPos = pos;
    m_lastMousePos = pos;
    if (!m_preedit.isEmpty()) {
        ensureLayout();
        const QRect contents = contentsRectForText();
        const int index =
            m_layout.lineAt(0).xToCursor(pos.x() - (contents.x() - m_hscroll + kHorizontalMargin));
        if (inPreedit(index, toLayout(m_cursor), int(m_preedit.size())) >= 0)
            return; // the input method's own, told on release
    }
    if (event->button() == Qt::RightButton)
        return;
    if (m_tripleClickTimer.isActive()
        && (pos - m_tripleClickPos).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    moveCursor(xToPos(pos.x()), mark);
}

void TextField::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    m_lastMousePos = pos;
    // Far enough above or below the line selects to its start or end at once.
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    if (threshold > 0 && pos.y() > m_pressPos.y() + threshold) {
        layoutDirection() == Qt::RightToLeft ? home(true) : end(true);
    } else if (threshold > 0 && pos.y() + threshold < m_pressPos.y()) {
        layoutDirection() == Qt::RightToLeft ? end(true) : home(true);
    } else {
        moveCursor(xToPos(pos.x()), true);
    }
    // Held beyond an edge, the selection goes on growing: each tick moves the caret to what
    // lies under the pointer once the text has scrolled.
    const QRect contents = contentsRectForText();
    if (pos.x() < contents.left() || pos.x() > contents.right()) {
        if (!m_autoScrollTimer.isActive())
            m_autoScrollTimer.start(kAutoScrollMs, this);
    } else {
        m_autoScrollTimer.stop();
    }
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    m_autoScrollTimer.stop();
    const QPoint pos = event->position().toPoint();
    if (!m_preedit.isEmpty()) {
        ensureLayout();
        const QRect contents = contentsRectForText();
        const int index =
            m_layout.lineAt(0).xToCursor(pos.x() - (contents.x() - m_hscroll + kHorizontalMargin));
        const int offset = inPreedit(index, toLayout(m_cursor), int(m_preedit.size()));
        if (offset >= 0) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
            return;
        }
    }
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            copyTo(QClipboard::Selection);
        } else if (!m_readOnly && event->button() == Qt::MiddleButton) {
            deselect();
            paste(QClipboard::Selection);
        }
    }
    if (!m_readOnly && rect().contains(pos) && event->button() == Qt::LeftButton
        && qApp->autoSipEnabled()) {
        const auto behavior = QStyle::RequestSoftwareInputPanel(
            style()->styleHint(QStyle::SH_RequestSoftwareInputPanel));
        if (!m_clickCausedFocus || behavior == QStyle::RSIP_OnMouseClick)
            QGuiApplication::inputMethod()->show();
    }
    m_clickCausedFocus = false;
}

void TextField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (!m_preedit.isEmpty())
        commitPreedit();
    selectWordAt(xToPos(pos.x()));
    m_tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    m_tripleClickPos = pos;
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    if (QMenu *menu = createStandardContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}

// Text dragged in from elsewhere goes where it is dropped. (The field drags nothing out: like a
// QLineEdit, whose dragging is off unless asked for.)
void TextField::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TextField::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasFormat(QStringLiteral("text/plain")))
        return;
    event->acceptProposedAction();
    moveCursor(xToPos(event->position().toPoint().x()), false);
    m_cursorVisible = true;
    update();
}

void TextField::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_cursorVisible && !hasFocus()) {
        m_cursorVisible = false;
        update();
    }
}

void TextField::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || m_readOnly) {
        event->ignore();
        update();
        return;
    }
    const int at = xToPos(event->position().toPoint().x());
    moveCursor(at, false);
    m_cursorVisible = hasFocus();
    event->acceptProposedAction();
    m_separate = true;
    insert(dropped);
    m_separate = true;
}

QMenu *TextField::createStandardContextMenu()
{
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("qt_edit_menu"));
    QAction *action = nullptr;
    auto add = [&](const char *text, QKeySequence::StandardKey key, const char *name, bool enabled,
                   auto slot) {
        action = popup->addAction(editMenuText(text, key));
        action->setEnabled(enabled);
        action->setObjectName(QLatin1String(name));
        setThemeIcon(action, QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
    };
    const bool selection = hasSelectedText();
    if (!m_readOnly) {
        add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), &TextField::undo);
        add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), &TextField::redo);
        popup->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", selection, &TextField::cut);
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", selection, &TextField::copy);
    if (!m_readOnly) {
        add("&Paste", QKeySequence::Paste, "edit-paste",
            !QGuiApplication::clipboard()->text().isEmpty(), qOverload<>(&TextField::paste));
        add("Delete", QKeySequence::UnknownKey, "edit-delete", !m_text.isEmpty() && selection,
            [this] {
                const Before was = before();
                removeSelection(EditKind::Other);
                finish(was, true);
            });
    }
    if (!popup->isEmpty())
        popup->addSeparator();
    const bool allSelected = m_selStart == 0 && m_selEnd == m_text.size();
    add("Select All", QKeySequence::SelectAll, "select-all", !m_text.isEmpty() && !allSelected,
        &TextField::selectAll);
    return popup;
}

// --- Focus --------------------------------------------------------------------------------

void TextField::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason) {
        if (!hasSelectedText())
            selectAll();
        else
            updateInputMethod();
    } else if (reason == Qt::MouseFocusReason) {
        m_clickCausedFocus = true;
        updateInputMethod();
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    if ((!hasSelectedText() && m_preedit.isEmpty())
        || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
        setCursorVisible(true);
    startBlinking();
    update();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    setCursorVisible(false);
    m_blinkTimer.stop();
    const QWidget *popup = QApplication::activePopupWidget();
    if (reason != Qt::PopupFocusReason || !(popup && popup->parentWidget() == this)) {
        if (std::exchange(m_modifiedSinceFinished, false))
            emit editingFinished();
    }
    QWidget::focusOutEvent(event);
    update();
}

void TextField::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive))
            update();
        break;
    case QEvent::FontChange:
        m_layoutStale = true;
        m_inkHeight = -1;
        update();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// --- Input methods ------------------------------------------------------------------------

void TextField::commitPreedit()
{
    if (m_preedit.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (m_preedit.isEmpty())
        return;
    // The input method did not commit it: it is dropped, as QLineEdit drops it.
    m_preedit.clear();
    m_preeditFormats.clear();
    m_preeditCursor = -1;
    m_layoutStale = true;
    update();
}

int TextField::surroundingStart() const
{
    if (m_text.size() <= 2 * kSurrounding)
        return 0;
    return codePointBoundary(std::max(0, m_cursor - kSurrounding));
}

int TextField::surroundingEnd() const
{
    const int n = int(m_text.size());
    if (n <= 2 * kSurrounding)
        return n;
    return codePointBoundary(std::min(n, m_cursor + kSurrounding));
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    // Selections come in positions of the surrounding text the input method was given.
    const int offset = surroundingStart();
    const Before was = before();
    const bool gettingInput = !event->commitString().isEmpty()
        || event->preeditString() != m_preedit || event->replacementLength() > 0;
    if (gettingInput)
        removeSelection(EditKind::Other);

    const int n0 = int(m_text.size());
    int after = m_cursor; // the caret once the commit string is in
    if (event->replacementStart() <= 0)
        after += int(event->commitString().size())
            - std::min(-event->replacementStart(), event->replacementLength());
    m_cursor = std::clamp(m_cursor + event->replacementStart(), 0, n0);
    if (event->replacementLength() > 0) {
        const int length = std::min(event->replacementLength(), n0 - m_cursor);
        m_separate = true;
        replace(m_cursor, length, QString(), EditKind::Other);
    }
    if (!event->commitString().isEmpty())
        replace(m_cursor, 0, event->commitString(), EditKind::Typing);
    else
        m_cursor = std::clamp(after, 0, int(m_text.size()));

    const int n = int(m_text.size());
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type != QInputMethodEvent::Selection)
            continue;
        m_cursor = std::clamp(offset + a.start + a.length, 0, n);
        if (a.length) {
            m_selStart = std::clamp(offset + a.start, 0, n);
            m_selEnd = m_cursor;
            if (m_selEnd < m_selStart)
                std::swap(m_selStart, m_selEnd);
        } else {
            m_selStart = m_selEnd = 0;
        }
    }

    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    m_hideCursor = false;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = a.start;
            m_hideCursor = !a.length;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid()) {
                QTextLayout::FormatRange range;
                range.start = a.start;
                range.length = a.length;
                range.format = format;
                m_preeditFormats.append(range);
            }
        }
    }
    m_layoutStale = true;
    finish(was, true);
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // The queries lay out what they ask about, as painting would.
    auto *self = const_cast<TextField *>(this);
    const int from = surroundingStart(), to = surroundingEnd();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !m_readOnly;
    case Qt::ImCursorRectangle:
        return self->cursorRect();
    case Qt::ImAnchorRectangle: {
        const int anchor = !hasSelectedText() ? m_cursor
            : m_cursor == m_selStart          ? m_selEnd
                                              : m_selStart;
        return self->rectForPos(anchor);
    }
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
    case Qt::ImCursorPosition: {
        const int shift = query == Qt::ImCursorPosition ? from : 0;
        const QPointF pt = argument.toPointF();
        if (!pt.isNull())
            return self->xToPos(int(pt.x()), QTextLine::CursorBetweenCharacters) - shift;
        return m_cursor - shift;
    }
    case Qt::ImSurroundingText:
        return m_text.sliced(from, to - from);
    case Qt::ImCurrentSelection: {
        const int s = std::max(m_selStart, from), e = std::min(m_selEnd, to);
        return hasSelectedText() && s < e ? m_text.sliced(s, e - s) : QString();
    }
    case Qt::ImMaximumTextLength:
        return QVariant(); // no limit
    case Qt::ImAnchorPosition: {
        const int anchor = !hasSelectedText() ? m_cursor
            : m_cursor == m_selStart          ? m_selEnd
                                              : m_selStart;
        return std::clamp(anchor, from, to) - from;
    }
    case Qt::ImReadOnly:
        return m_readOnly;
    case Qt::ImTextBeforeCursor: {
        const QPointF pt = argument.toPointF();
        const int at = pt.isNull() ? m_cursor : self->xToPos(int(pt.x()));
        const int start = codePointBoundary(std::max(0, at - kSurrounding));
        return m_text.sliced(start, at - start);
    }
    case Qt::ImTextAfterCursor: {
        const QPointF pt = argument.toPointF();
        const int at = pt.isNull() ? m_cursor : self->xToPos(int(pt.x()));
        const int end = codePointBoundary(std::min(int(m_text.size()), at + kSurrounding));
        return m_text.sliced(at, end - at);
    }
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// --- Size hints ---------------------------------------------------------------------------

QSize TextField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int h = std::max(fm.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize TextField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
    const int w = fm.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

// --- Screen readers -----------------------------------------------------------------------

class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TextFieldAccessible(TextField *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    TextField *field() const { return static_cast<TextField *>(object()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value is the whole text, shared with the field rather than copied.
    QString text(QAccessible::Text type) const override
    {
        QString text;
        if (type == QAccessible::Value)
            text = field()->m_text;
        if (text.isEmpty())
            text = QAccessibleWidget::text(type);
        return text;
    }

    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        field()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        if (field()->isReadOnly())
            state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0)
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->hasSelectedText() ? field()->selectionEnd() : *startOffset;
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return QString();
        return field()->m_text.mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
        int *endOffset) const override
    {
        return around(-1, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
        int *endOffset) const override
    {
        return around(1, offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
        int *endOffset) const override
    {
        return around(0, offset, type, startOffset, endOffset);
    }
    int characterCount() const override { return int(field()->m_text.size()); }

    QRect characterRect(int offset) const override
    {
        TextField *f = field();
        if (offset < 0 || offset >= f->m_text.size())
            return QRect();
        f->ensureLayout();
        if (offset < f->m_layStart || offset >= f->m_layEnd)
            return QRect(); // not in the window, so not on the screen either
        const QTextLine line = f->m_layout.lineAt(0);
        const qreal x0 = line.cursorToX(f->toLayout(offset));
        const qreal x1 = line.cursorToX(f->toLayout(offset + 1));
        const QRect contents = f->contentsRectForText();
        const int left = contents.x() - f->m_hscroll + kHorizontalMargin + qRound(std::min(x0, x1));
        const QRect rect(left, f->m_vscroll, qRound(std::abs(x1 - x0)), f->fontMetrics().height());
        return QRect(f->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // The end brought into view first, then the caret put at the start, as QLineEdit does; the
    // view follows the end at once rather than at the next paint.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->scrollToCaret();
        field()->setCursorPosition(startIndex);
    }
    // Plain text: one run of no attributes over the whole text, as other toolkits' entries
    // report it (QLineEdit reports an empty run at the offset, from which Orca 43 takes the
    // stretch it speaks, cutting the value short).
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int n = characterCount();
        if (offset < 0 || offset > n) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = n;
        return QString();
    }

    // QAccessibleEditableTextInterface: edits as a user's, undoable, refused when read-only.
    void deleteText(int startOffset, int endOffset) override
    {
        edit(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { edit(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit(startOffset, endOffset, text);
    }

private:
    void edit(int startOffset, int endOffset, const QString &text)
    {
        TextField *f = field();
        const int n = int(f->m_text.size());
        if (f->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > n)
            return;
        const TextField::Before was = f->before();
        f->m_separate = true;
        f->replace(startOffset, endOffset - startOffset, text, TextField::EditKind::Other);
        f->m_separate = true;
        f->finish(was, true);
    }

    // The item before (-1), at (0) or after (1) offset, found in a slice around it: the
    // semantics of QAccessibleTextInterface's own, which reads the whole text for them.
    QString around(int which, int offset, QAccessible::TextBoundaryType type, int *startOffset,
        int *endOffset) const
    {
        const QString &all = field()->m_text;
        const int n = int(all.size());
        if (offset == -2)
            offset = cursorPosition();
        if (offset == -1)
            offset = n;
        *startOffset = *endOffset = -1;
        // Nothing before the start or after the end; and no character, word or sentence at the
        // end itself (where QAccessibleTextInterface's own search would never return).
        const bool item = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary
            || type == QAccessible::SentenceBoundary;
        if (n == 0 || offset < 0 || offset > n || (which < 0 && offset == 0)
            || (which > 0 && offset == n) || (which == 0 && offset == n && item))
            return QString();

        QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
        switch (type) {
        case QAccessible::CharBoundary:
            finderType = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            finderType = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            finderType = QTextBoundaryFinder::Sentence;
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return line(which, offset, startOffset, endOffset);
        case QAccessible::NoBoundary:
            if (which != 0)
                return QString();
            *startOffset = 0;
            *endOffset = n;
            return all;
        }

        const int from = field()->codePointBoundary(std::max(0, offset - kAccessibleReach));
        const int to = field()->codePointBoundary(std::min(n, offset + kAccessibleReach));
        const int length = to - from;
        QTextBoundaryFinder boundary(finderType, all.constData() + from, length, nullptr, 0);
        const auto edge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        // Where the finder stands in the text. Run off the slice, it stands at the slice's cut,
        // or nowhere (-1) at the text's own ends, as the whole-text finder would.
        auto at = [&](qsizetype position) {
            if (position >= 0)
                return from + int(position);
            return -1;
        };
        boundary.setPosition(offset - from);
        if (which < 0) {
            do {
                if (boundary.boundaryReasons() & edge)
                    break;
            } while (boundary.toPreviousBoundary() > 0);
            *endOffset = at(boundary.position());
            while (boundary.toPreviousBoundary() > 0) {
                if (boundary.boundaryReasons() & edge)
                    break;
            }
            *startOffset = boundary.position() < 0 && from > 0 ? from : at(boundary.position());
            return all.mid(std::max(0, *startOffset), *endOffset - std::max(0, *startOffset));
        }
        if (which == 0) {
            do {
                if (boundary.boundaryReasons() & edge)
                    break;
            } while (boundary.toPreviousBoundary() > 0);
            *startOffset = at(std::max<qsizetype>(0, boundary.position()));
            for (qsizetype next = boundary.toNextBoundary(); next >= 0 && next < length;
                 next = boundary.toNextBoundary()) {
                if (boundary.boundaryReasons() & edge)
                    break;
            }
            *endOffset = boundary.position() < 0 ? to : at(boundary.position());
            return all.mid(*startOffset, *endOffset - *startOffset);
        }
        auto next = [&] {
            while (true) {
                const qsizetype toNext = boundary.toNextBoundary();
                if (boundary.boundaryReasons() & edge)
                    break;
                if (toNext < 0 || toNext >= length)
                    break;
            }
            return boundary.position() < 0 && to < n ? to : at(boundary.position());
        };
        *startOffset = next();
        *endOffset = next();
        if (*startOffset == -1 || *endOffset == -1 || *startOffset == *endOffset) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    // Lines. The field shows one line; a text laid out whole is split at its newlines as
    // QAccessibleTextInterface splits it, a longer one is told as lines of about
    // kAccessibleLine units cut at grapheme boundaries, so that no answer holds more than that.
    QString line(int which, int offset, int *startOffset, int *endOffset) const
    {
        const QString &all = field()->m_text;
        const int n = int(all.size());
        if (n <= TextField::kWholeTextLimit) {
            if (which > 0) {
                offset = int(all.indexOf(QChar::LineFeed, std::min(offset, n - 1)));
                if (offset < 0)
                    return QString();
                ++offset;
            } else if (which < 0) {
                offset = int(all.lastIndexOf(QChar::LineFeed, std::max(offset - 1, 0)));
                if (offset < 0)
                    return QString();
            }
            *startOffset = offset > 0 ? int(all.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
            *endOffset = int(all.indexOf(QChar::LineFeed, std::min(offset, n - 1))) + 1;
            if (*endOffset <= 0 || *endOffset > n)
                *endOffset = n;
            return all.mid(*startOffset, *endOffset - *startOffset);
        }
        auto cut = [&](int k) {
            const qint64 at = qint64(k) * kAccessibleLine;
            return at <= 0 ? 0 : at >= n ? n : field()->graphemeBoundaryNear(int(at));
        };
        const int in = std::min(offset, n - 1); // the end belongs to the last line
        int k = in / kAccessibleLine;
        if (in < cut(k))
            --k;
        else if (in >= cut(k + 1))
            ++k;
        k += which;
        if (k < 0 || cut(k) >= n)
            return QString();
        *startOffset = cut(k);
        *endOffset = cut(k + 1);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
};

QAccessibleInterface *textFieldAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String(TextField::staticMetaObject.className()))
        return nullptr;
    auto *field = qobject_cast<TextField *>(object);
    return field ? new TextFieldAccessible(field) : nullptr;
}

} // namespace shell
