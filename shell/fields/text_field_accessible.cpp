// The edit field's screen-reader interface: its text, caret, selection and boundaries, read
// in slices of a long text, and its edits.
#include "text_field.h"
#include "text_field_internal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace shell {

using namespace text_field_internal;

namespace {

// Screen readers' words and sentences are looked for this far either side of an offset; a long
// text is told to them as lines of about kAccessibleLine units.
constexpr int kAccessibleReach = 1024;
constexpr int kAccessibleLine = 2048;

} // namespace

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

    // QAccessibleEditableTextInterface: the text set anew, as QLineEdit's interface sets it (so
    // not undoable); refused when read-only or out of range.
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
        // As QLineEdit's interface edits: the new text set whole, not undoable.
        f->setText(QString(f->m_text).replace(startOffset, endOffset - startOffset, text));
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
