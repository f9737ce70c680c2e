// A single-line edit field for texts of any length: it lays out only the stretch of its text it
// shows, and looks and behaves as a QLineEdit does.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <vector>

class QAccessibleInterface;
class QMenu;
class QStyleOptionFrame;

namespace shell {

/**
 * TextField: a one-line plain-text edit field with the names and the behaviour of QLineEdit
 * (text, caret and selection, editing keys, mouse, clipboard, undo, input methods, screen
 * readers), drawn pixel for pixel as a QLineEdit with the same font, palette, size and
 * alignment. Positions are UTF-16 indices into text(), as in QLineEdit. The text has no length
 * limit and is kept exactly as typed or pasted.
 *
 * A text of up to kWholeTextLimit units is laid out whole, as QLineEdit lays out its text. A
 * longer one is laid out only around the caret: the window of text given to QTextLayout reaches
 * at least windowMargin() units beyond the caret on either side and never more than six
 * margins in all, so painting, caret movement, hit-testing and scrolling cost the same for a
 * text of a few kilobytes and of sixteen megabytes. The window's edges are cut at grapheme
 * boundaries found in a short slice of text around them; directional embeddings and overrides
 * still open at the window's start (found within a bounded stretch before it) are carried into
 * the layout. What is different about such a window, and why, is told in text_field.cpp.
 */
class TextField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool frame READ hasFrame WRITE setFrame)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
    Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

public:
    /** Texts up to this many UTF-16 units are laid out whole. */
    static constexpr int kWholeTextLimit = 4096;

    explicit TextField(QWidget *parent = nullptr);
    explicit TextField(const QString &text, QWidget *parent = nullptr);
    ~TextField() override;

    QString text() const { return m_text; }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    /** Whether the field draws its frame (on by default); off inside another widget's frame. */
    bool hasFrame() const { return m_frame; }
    void setFrame(bool frame);

    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position);
    /** The caret position for a point of the widget, as a click there would place it. */
    int cursorPositionAt(const QPoint &pos);

    bool hasSelectedText() const { return m_selEnd > m_selStart; }
    QString selectedText() const;
    /** The selection's first position, or -1 without a selection. */
    int selectionStart() const { return hasSelectedText() ? m_selStart : -1; }
    int selectionEnd() const { return hasSelectedText() ? m_selEnd : -1; }
    int selectionLength() const { return hasSelectedText() ? m_selEnd - m_selStart : -1; }
    /** Selects length units from start, backwards when length is negative; 0 deselects. */
    void setSelection(int start, int length);
    void deselect();

    /** Replaces the selection, if any, with text, or inserts it at the caret; undoable. */
    void insert(const QString &text);
    void backspace();
    void del();
    void home(bool mark);
    void end(bool mark);
    /** Moves the caret by graphemes in logical order (backwards for negative steps). */
    void cursorForward(bool mark, int steps = 1);
    void cursorBackward(bool mark, int steps = 1) { cursorForward(mark, -steps); }
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);

    bool isUndoAvailable() const { return m_undoState > 0; }
    bool isRedoAvailable() const { return m_undoState < int(m_history.size()); }

    /** Undo, Redo, Cut, Copy, Paste, Delete and Select All, enabled as QLineEdit enables them. */
    QMenu *createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

    /** How many UTF-16 units the last layout gave QTextLayout. */
    int laidOutLength() const { return m_laidOut; }
    /** How many units were given to QTextLayout and to font measurement, all told. */
    qint64 laidOutTotal() const { return m_laidOutTotal; }
    /** Units the layout window keeps on either side of the caret, at the field's width. */
    int windowMargin() const;

public slots:
    /** Replaces the whole text, puts the caret at its end and forgets the undo history. */
    void setText(const QString &text);
    /** Removes the whole text; undoable, as in QLineEdit. */
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void cursorPositionChanged(int oldPos, int newPos);
    void selectionChanged();
    void returnPressed();
    void editingFinished();

protected:
    /** Fills option as QLineEdit::initStyleOption does. */
    void initStyleOption(QStyleOptionFrame *option) const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TextFieldAccessible;

    enum class EditKind { Typing, Backspace, Delete, Other };
    /** One undo step: at pos, removed gave way to inserted. */
    struct Edit
    {
        int pos;
        QString removed;
        QString inserted;
        EditKind kind;
        int cursorBefore, selStartBefore, selEndBefore;
    };
    /** What the signals after an operation are measured against. */
    struct Before
    {
        int cursor, selStart, selEnd;
    };

    Before before() const { return {m_cursor, m_selStart, m_selEnd}; }
    /** Emits what changed since before, in QLineEdit's order: text, selection, caret. */
    void finish(const Before &before, bool edited);
    void emitCursorChange();
    void replace(int pos, int length, const QString &with, EditKind kind);
    void replaceUnrecorded(int pos, int length, const QString &with);
    void record(Edit edit);
    void removeSelection(EditKind kind);
    void moveCursor(int pos, bool mark);
    void selectWordAt(int pos);
    void commitPreedit();
    void paste(int mode);
    void copyTo(int mode) const;
    void processShortcutOverride(QKeyEvent *event);
    bool isAcceptableInput(const QKeyEvent *event) const;
    void startBlinking();
    void setCursorVisible(bool visible);
    void updateInputMethod();

    // Layout window.
    void ensureLayout();
    bool windowFits(int start, int end) const;
    void chooseWindow(int &start, int &end) const;
    int graphemeBoundaryNear(int pos) const;
    int codePointBoundary(int pos) const;
    QString openDirectionalControls(int start) const;
    void noteDamage(int pos, int removed, int inserted);
    int mapFromLayoutTime(int pos, bool atEnd) const;
    bool isRightToLeft() const;
    Qt::LayoutDirection alignmentDirection() const;
    int toLayout(int pos) const;
    int fromLayout(int index) const;
    int cursorLayoutIndex() const;
    qreal cursorX() const;
    int lineWidth() const;
    int inkHeight();
    QRect contentsRectForText() const;
    /** The line's rectangle in r, the contents, placed vertically as QLineEdit places it. */
    QRect lineRect(const QRect &r);
    void updateHorizontalScroll(const QRect &lineRect, Qt::Alignment visual);
    /** Scrolls the caret into view now, as the next paint would. */
    void scrollToCaret();
    int xToPos(int x, QTextLine::CursorPosition how = QTextLine::CursorBetweenCharacters);
    QRect rectForPos(int pos);
    QRect cursorRect();
    int nextGrapheme(int pos);
    int previousGrapheme(int pos);
    int surroundingStart() const;
    int surroundingEnd() const;

    QString m_text;
    int m_cursor = 0;
    int m_selStart = 0, m_selEnd = 0;
    int m_lastCursor = 0;
    Qt::Alignment m_alignment = Qt::AlignLeading | Qt::AlignVCenter;
    bool m_readOnly = false;
    bool m_frame = true;
    bool m_textChanged = false;
    bool m_modifiedSinceFinished = false;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
    mutable int m_directionDecidedAt = -1; // the first strong character's index, or the scan's end
    mutable bool m_rightToLeft = false;

    std::vector<Edit> m_history;
    int m_undoState = 0;
    bool m_separate = true;

    QTextLayout m_layout;
    bool m_hasLayout = false;
    bool m_layoutStale = true;
    int m_layStart = 0, m_layEnd = 0; // the window, in the text as it was laid out
    int m_layPrefix = 0; // directional controls carried in before the window
    int m_layCursor = 0;
    bool m_layWhole = true;
    bool m_layRightToLeft = false;
    bool m_damaged = false;
    int m_dmgFrom = 0, m_dmgTo = 0, m_dmgDelta = 0;
    int m_ascent = 0;
    int m_inkHeight = -1;
    int m_hscroll = 0, m_vscroll = 0;
    int m_laidOut = 0;
    qint64 m_laidOutTotal = 0;

    QString m_preedit;
    int m_preeditCursor = -1;
    bool m_hideCursor = false;
    QList<QTextLayout::FormatRange> m_preeditFormats; // relative to the preedit's start

    bool m_cursorVisible = false;
    bool m_blinkOn = true;
    QBasicTimer m_blinkTimer;

    QPoint m_pressPos;
    QPoint m_lastMousePos;
    QPoint m_tripleClickPos;
    QBasicTimer m_tripleClickTimer;
    QBasicTimer m_autoScrollTimer;
    bool m_clickCausedFocus = false;
};

/**
 * The screen-reader interface of a TextField, for QAccessible::installFactory; nullptr for any
 * other object, so that it can stand beside the program's other factories.
 */
QAccessibleInterface *textFieldAccessible(const QString &className, QObject *object);

} // namespace shell
