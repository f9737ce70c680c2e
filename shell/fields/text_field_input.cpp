// The edit field's keys, mouse, context menu, drops, focus, caret blinking and input methods,
// as QLineEdit handles them.
#include "text_field.h"
#include "text_field_internal.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>

namespace shell {

using namespace text_field_internal;

namespace {

// Input methods see this many units either side of the caret.
constexpr int kSurrounding = 1024;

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

void setThemeIcon(QAction *action, const QString &name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

} // namespace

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

// The caret's blinking restarted, and the caret's rectangle repainted, as QLineEdit does after
// every key and whenever the caret is shown or hidden. A paint takes the horizontal scrolling a
// step further, and shows the step only within that rectangle until the whole is painted again:
// so the field paints when and where QLineEdit does, and scrolls and shows as it does whether
// the caret blinks or not.
void TextField::startBlinking()
{
    m_blinkTimer.stop();
    if (m_cursorVisible && !m_readOnly) {
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime >= 2)
            m_blinkTimer.start(flashTime / 2, this);
    }
    m_blinkOn = true;
    update(cursorRect());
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
        update(cursorRect());
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        m_tripleClickTimer.stop();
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
            // Backwards, a word move that selected nothing (the caret at the text's start, or a
            // selection it undid) deletes nothing, where del() alone would take the character
            // after the caret; forwards, QLineEdit deletes that character.
            if (event == QKeySequence::DeleteEndOfWord || hasSelectedText())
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
                if (hasSelectedText())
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

// Every key released restarts the caret's blinking too, as in QLineEdit.
void TextField::keyReleaseEvent(QKeyEvent *event)
{
    startBlinking();
    QWidget::keyReleaseEvent(event);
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
    // Far enough above or below the line selects to its start or end at once.
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    if (threshold > 0 && pos.y() > m_pressPos.y() + threshold) {
        layoutDirection() == Qt::RightToLeft ? home(true) : end(true);
    } else if (threshold > 0 && pos.y() + threshold < m_pressPos.y()) {
        layoutDirection() == Qt::RightToLeft ? end(true) : home(true);
    } else {
        moveCursor(xToPos(pos.x()), true);
    }
    // Held beyond an edge, the selection grows as the pointer moves, and only then, as in
    // QLineEdit: each move selects to what lies under it once the text has scrolled to the caret.
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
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
                removeSelection();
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
        removeSelection();

    const int n0 = int(m_text.size());
    int after = m_cursor; // the caret once the commit string is in
    if (event->replacementStart() <= 0)
        after += int(event->commitString().size())
            - std::min(-event->replacementStart(), event->replacementLength());
    m_cursor = std::clamp(m_cursor + event->replacementStart(), 0, n0);
    if (event->replacementLength() > 0) {
        // Replaced as QLineEdit replaces: selected, then removed.
        m_selStart = m_cursor;
        m_selEnd = m_cursor + std::min(event->replacementLength(), n0 - m_cursor);
        removeSelection();
    }
    if (!event->commitString().isEmpty())
        insertAtCursor(event->commitString());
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
    update();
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

} // namespace shell
