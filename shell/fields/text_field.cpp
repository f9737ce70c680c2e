// The edit field itself: its text and properties, the signals, editing, the undo history, the
// caret and the selection. Its layout window (and painting) is in text_field_layout.cpp, its
// keys, mouse, focus and input methods in text_field_input.cpp, its screen-reader interface in
// text_field_accessible.cpp; what they share in text_field_internal.h.
//
// The undo history is QLineEdit's, with a run of its per-character commands kept as one entry
// (position and text, never a copy of the whole text): insertions, Backspaces, Deletes, removed
// selections with the caret and selection they had, and separators where the caret moved or a
// paste or a removed selection began; Undo and Redo cross them by QLineEdit's rules, so a
// removed selection undoes with what was typed after it, and Redo gives back the caret and
// selection the next step began with. setText() and an edit by a screen reader (which sets the
// text anew, as QLineEdit's interface does) forget the history; clear() is undoable. Unlike
// QLineEdit, Undo and Redo tell screen readers what text came back or went.
#include "text_field.h"
#include "text_field_internal.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace shell {

using namespace text_field_internal;

namespace {

// How far a word running past the window's edge is followed.
constexpr int kWordReach = 1 << 14;
// How far a grapheme running past the window's edge is followed.
constexpr int kGraphemeReach = 1 << 16;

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

void TextField::finish(const Before &before, bool edited, int selectionToldAnyway)
{
    // Repainted whole, as QLineEdit is, when the text shown changed, or the caret moved, or a
    // change of the selection is told.
    bool repaint = before.cursor != m_cursor
        || (m_textChanged && (!before.textKept || before.text != m_text));
    if (m_textChanged) {
        m_textChanged = false;
        m_modifiedSinceFinished = true;
        if (edited)
            emit textEdited(m_text);
        emit textChanged(m_text);
    }
    const bool hadSelection = before.selEnd > before.selStart;
    bool selectionMoved = hadSelection != hasSelectedText()
        || (hadSelection && (before.selStart != m_selStart || before.selEnd != m_selEnd));
    if (selectionToldAnyway >= 0)
        selectionMoved = selectionToldAnyway;
    if (selectionMoved) {
        repaint = true;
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
    if (repaint)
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
    // The paragraph's direction, kept: an edit wholly before the first strong character, in a
    // text with no isolate before it, and with none in what it removes or inserts, leaves it
    // where it was (moved with the edit) unless a strong character came in with it, which a
    // look at the inserted text and the unit either side of it finds. Any other edit before it
    // has the whole text looked through again, when next asked.
    const int decided = m_directionDecidedAt;
    const bool kept = decided >= 0 && (pos + length <= decided) && !m_isolatesBeforeDecided
        && !hasIsolateControl(QStringView(m_text).sliced(pos, length))
        && !hasIsolateControl(with);
    if (length == m_text.size() && with.isEmpty())
        m_text = QString();
    else
        m_text.replace(pos, length, with);
    noteDamage(pos, length, int(with.size()));
    if (decided >= 0 && pos <= decided + 1) {
        m_directionDecidedAt = -1;
        if (kept) {
            const int from = std::max(0, pos - 1);
            const int to = std::min(int(m_text.size()), pos + int(with.size()) + 1);
            const int strong = firstStrong(from, to);
            if (strong >= 0) {
                m_directionDecidedAt = strong;
                m_rightToLeft = QChar::direction(codePointAt(strong)) != QChar::DirL;
            } else {
                m_directionDecidedAt = decided + int(with.size()) - length;
            }
        }
    }
    m_textChanged = true;
}

void TextField::record(Edit edit)
{
    // What was undone and not redone goes for good.
    m_history.erase(m_history.begin() + m_undoState, m_history.end());
    if (m_separate && !m_history.empty() && m_history.back().kind != EditKind::Separator) {
        // The caret where QLineEdit has it when it adds its first command for the entry: past
        // the first unit inserted, at the first unit a Backspace removes.
        int cursor = m_cursor;
        if (edit.kind == EditKind::Insert)
            cursor = edit.pos + 1;
        else if (edit.kind == EditKind::Remove)
            cursor = edit.pos + int(edit.text.size()) - 1;
        m_history.push_back(Edit{EditKind::Separator, 0, QString(), cursor, m_selStart, m_selEnd});
    }
    m_separate = false;
    // QLineEdit keeps a command per character; runs of one kind that follow on are kept here as
    // one entry, which undoes and redoes as the run of commands would.
    Edit *last = m_history.empty() ? nullptr : &m_history.back();
    if (last && last->kind == edit.kind && edit.kind == EditKind::Insert
        && edit.pos == last->pos + last->text.size()) {
        last->text += edit.text;
    } else if (last && last->kind == edit.kind && edit.kind == EditKind::Remove
        && edit.pos + edit.text.size() == last->pos) {
        last->text.prepend(edit.text);
        last->pos = edit.pos;
    } else if (last && last->kind == edit.kind && edit.kind == EditKind::Delete
        && edit.pos == last->pos) {
        last->text += edit.text;
    } else {
        m_history.push_back(std::move(edit));
    }
    m_undoState = int(m_history.size());
}

void TextField::insertAtCursor(const QString &text)
{
    if (text.isEmpty())
        return;
    record(Edit{EditKind::Insert, m_cursor, text});
    replaceUnrecorded(m_cursor, 0, text);
    m_cursor += int(text.size());
}

void TextField::removeAt(int pos, int length, EditKind kind)
{
    if (length <= 0)
        return;
    record(Edit{kind, pos, m_text.mid(pos, length)});
    replaceUnrecorded(pos, length, QString());
    m_cursor = pos;
}

void TextField::removeSelection()
{
    if (!hasSelectedText())
        return;
    m_separate = true;
    record(Edit{EditKind::SetSelection, 0, QString(), m_cursor, m_selStart, m_selEnd});
    const bool caretInside = m_selStart <= m_cursor && m_cursor < m_selEnd;
    record(Edit{caretInside ? EditKind::DeleteSelection : EditKind::RemoveSelection, m_selStart,
        m_text.mid(m_selStart, m_selEnd - m_selStart)});
    replaceUnrecorded(m_selStart, m_selEnd - m_selStart, QString());
    m_cursor = m_selStart;
    m_selStart = m_selEnd = 0;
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
    m_separate = false;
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
    removeSelection();
    m_separate = true;
    finish(was, false);
}

void TextField::insert(const QString &text)
{
    const Before was = before();
    removeSelection();
    insertAtCursor(text);
    finish(was, true);
}

void TextField::backspace()
{
    const Before was = before();
    if (hasSelectedText()) {
        removeSelection();
    } else if (m_cursor > 0) {
        int from = m_cursor - 1;
        // A surrogate pair goes as one.
        if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
            --from;
        removeAt(from, m_cursor - from, EditKind::Remove);
    }
    finish(was, true);
}

void TextField::del()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    const Before was = before();
    if (hasSelectedText()) {
        removeSelection();
    } else {
        const int next = nextGrapheme(m_cursor);
        if (next > m_cursor)
            removeAt(m_cursor, next - m_cursor, EditKind::Delete);
    }
    finish(was, true);
}

// Undo and Redo go over the history as QLineEdit goes over its commands: an undo step runs back
// until the entry before is of another kind that is no selection's (a selection's removal
// undoes with the typing after it) unless what was undone was a selection's and the entry
// before is a separator; a redo step runs on to the next separator or change of kind, and a
// separator it crosses gives back the caret and selection that were there when the next step
// began.
void TextField::undo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    if (!isUndoAvailable())
        return;
    const Before was = before();
    m_selStart = m_selEnd = 0;
    while (m_undoState > 0) {
        const Edit &edit = m_history[--m_undoState];
        switch (edit.kind) {
        case EditKind::Separator:
            continue;
        case EditKind::Insert:
            replaceUnrecorded(edit.pos, int(edit.text.size()), QString());
            m_cursor = edit.pos;
            break;
        case EditKind::Remove:
        case EditKind::RemoveSelection:
            replaceUnrecorded(edit.pos, 0, edit.text);
            m_cursor = edit.pos + int(edit.text.size());
            break;
        case EditKind::Delete:
        case EditKind::DeleteSelection:
            replaceUnrecorded(edit.pos, 0, edit.text);
            m_cursor = edit.pos;
            break;
        case EditKind::SetSelection:
            m_cursor = edit.cursor;
            m_selStart = edit.selStart;
            m_selEnd = edit.selEnd;
            break;
        }
        if (m_undoState > 0) {
            const EditKind before = m_history[m_undoState - 1].kind;
            if (before != edit.kind && before < EditKind::RemoveSelection
                && (edit.kind < EditKind::RemoveSelection || before == EditKind::Separator))
                break;
        }
    }
    emitCursorChange(); // before the text, as QLineEdit tells it
    // QLineEdit tells of the selection only that one it had went, not the one that came back.
    finish(was, true, was.selEnd > was.selStart);
}

void TextField::redo()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    if (!isRedoAvailable())
        return;
    const Before was = before();
    m_selStart = m_selEnd = 0;
    const int n = int(m_history.size());
    while (m_undoState < n) {
        const Edit &edit = m_history[m_undoState++];
        switch (edit.kind) {
        case EditKind::Insert:
            replaceUnrecorded(edit.pos, 0, edit.text);
            m_cursor = edit.pos + int(edit.text.size());
            break;
        case EditKind::Remove:
        case EditKind::Delete:
        case EditKind::RemoveSelection:
        case EditKind::DeleteSelection:
            replaceUnrecorded(edit.pos, int(edit.text.size()), QString());
            m_selStart = m_selEnd = 0;
            m_cursor = edit.pos;
            break;
        case EditKind::Separator:
        case EditKind::SetSelection:
            // QLineEdit's caret may come back one past the end of the text here (a separator
            // before an insertion at the end holds the caret after its first unit), and what is
            // typed then goes in after a space it adds; the field's caret stops at the end.
            m_cursor = std::min(edit.cursor, int(m_text.size()));
            m_selStart = edit.selStart;
            m_selEnd = edit.selEnd;
            break;
        }
        if (m_undoState < n) {
            const EditKind next = m_history[m_undoState].kind;
            if (next != edit.kind && edit.kind < EditKind::RemoveSelection
                && next != EditKind::Separator
                && (next < EditKind::RemoveSelection || edit.kind == EditKind::Separator))
                break;
        }
    }
    emitCursorChange();
    finish(was, true, was.selEnd > was.selStart);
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
    removeSelection();
    insertAtCursor(clip);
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
        // QLineEdit lays its text out afresh whenever it selects this way, and a fresh layout
        // measures a trailing soft hyphen otherwise than one drawn already: so does the field,
        // for a text laid out whole, so that it scrolls and hit-tests alike.
        if (m_layWhole && !m_text.isEmpty()) {
            m_layoutStale = true;
            update(); // the text shown anew is painted whole
        }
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
    if (m_selEnd > 0)
        m_separate = true; // QLineEdit moves its caret from the start to the end
    if (m_layWhole && !m_text.isEmpty()) {
        m_layoutStale = true; // and lays its text out afresh, as moveCursor() tells
        update();
    }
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

// A grapheme that runs past the window's edge (a letter with thousands of combining marks) is
// found whole in the text itself, in slices that grow fourfold up to kGraphemeReach units.
int TextField::nextGrapheme(int pos)
{
    ensureLayout();
    const int next = fromLayout(m_layout.nextCursorPosition(toLayout(pos)));
    const int n = int(m_text.size());
    if (m_layWhole || next < m_layEnd || m_layEnd >= n || !m_preedit.isEmpty())
        return next;
    for (int reach = 4 * kSnapContext;; reach *= 4) {
        const int to = std::min(n, pos + reach);
        const QString slice = shownText(QStringView(m_text).sliced(pos, to - pos));
        QTextBoundaryFinder finder(
            QTextBoundaryFinder::Grapheme, slice.constData(), slice.size(), nullptr, 0);
        const qsizetype found = finder.toNextBoundary();
        const int at = found < 0 ? to : pos + int(found);
        if (to == n || at < to - kSnapContext || reach >= kGraphemeReach)
            return codePointBoundary(at);
    }
}

int TextField::previousGrapheme(int pos)
{
    ensureLayout();
    const int previous = fromLayout(m_layout.previousCursorPosition(toLayout(pos)));
    if (m_layWhole || previous > m_layStart || m_layStart <= 0 || !m_preedit.isEmpty())
        return previous;
    for (int reach = 4 * kSnapContext;; reach *= 4) {
        const int from = codePointBoundary(std::max(0, pos - reach));
        const QString slice = shownText(QStringView(m_text).sliced(from, pos - from));
        QTextBoundaryFinder finder(
            QTextBoundaryFinder::Grapheme, slice.constData(), slice.size(), nullptr, 0);
        finder.toEnd();
        const qsizetype found = finder.toPreviousBoundary();
        const int at = found < 0 ? from : from + int(found);
        if (from == 0 || at > from + kSnapContext || reach >= kGraphemeReach)
            return at;
    }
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

// The word's edge the layout finds from pos, as QTextLayout's SkipWords finds it. Where that is
// the window's edge and the text goes on, the word may too: the window is laid out again around
// that edge and the search goes on from where the old window ended (the stretch between holds
// no word's edge), window after window, up to kWordReach units from pos.
int TextField::wordEdge(int pos, bool forward)
{
    ensureLayout();
    const auto find = [&](int from) {
        return fromLayout(forward
                ? m_layout.nextCursorPosition(toLayout(from), QTextLayout::SkipWords)
                : m_layout.previousCursorPosition(toLayout(from), QTextLayout::SkipWords));
    };
    int edge = find(pos);
    const int n = int(m_text.size());
    const int caret = m_cursor;
    while (!m_layWhole && m_preedit.isEmpty() && std::abs(edge - pos) < kWordReach
        && (forward ? edge >= m_layEnd && m_layEnd < n : edge <= m_layStart && m_layStart > 0)) {
        m_cursor = edge; // the window follows the caret
        ensureLayout();
        edge = find(forward ? std::max(pos, m_layStart) : std::min(pos, m_layEnd));
    }
    m_cursor = caret;
    return edge;
}

void TextField::cursorWordForward(bool mark)
{
    moveCursor(wordEdge(m_cursor, true), mark);
}

void TextField::cursorWordBackward(bool mark)
{
    moveCursor(wordEdge(m_cursor, false), mark);
}

void TextField::selectWordAt(int pos)
{
    int next = pos + 1;
    if (next > m_text.size())
        --next;
    const int start = wordEdge(next, false);
    moveCursor(start, false);
    int end = wordEdge(start, true);
    while (end > pos && m_text.at(end - 1).isSpace())
        --end;
    moveCursor(end, true);
}

} // namespace shell
