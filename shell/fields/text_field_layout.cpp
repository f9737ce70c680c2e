// The edit field's layout window, and its painting and size hints.
//
// Up to kWholeTextLimit units the field does what QLineEdit does, step for step: the whole text
// in one QTextLayout (control characters shown as spaces), its direction left to the layout,
// centred vertically by the ink height of the whole text, scrolled by QLineEdit's rules. Longer
// texts are laid out in a window around the caret, and that changes a few things, all of them at
// least a margin (windowMargin(), no less than the field's width in units) away from the caret:
//
// - Bidirectional text. The paragraph's direction is that of the first strong character, as
//   QLineEdit reads it from the whole text: found once, then kept as edits come, and looked for
//   again over the whole text only when an edit before it removes it or involves isolates
//   (digits and Latin text are looked through many units at a time). The bidi algorithm runs
//   on the window alone: embeddings, overrides and isolates opened before the window and not
//   closed by its start are carried in when they are found within kEmbeddingScan units before
//   it, but neutrals and weak characters at the window's edges are resolved without the text
//   beyond. A right-to-left stretch longer than the window inside left-to-right text (or the
//   reverse) is shown reversed as it should be, but what QLineEdit would show next to its far
//   visual end, the text that logically follows the whole stretch, is not in the window: the
//   window's end shows there instead, until the caret gets near that text.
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
// - Long words and clusters. Word moves (Ctrl+arrows, Ctrl+Backspace, Ctrl+Delete, a double-
//   click) follow a word past the window, window after window, up to kWordReach units, and
//   arrows and Delete a grapheme in the text itself, up to kGraphemeReach units: a longer one
//   is crossed in steps of that many.
#include "text_field.h"
#include "text_field_internal.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace shell {

using namespace text_field_internal;

namespace text_field_internal {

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

} // namespace text_field_internal

namespace {

// How far before the window directional embeddings still open are looked for.
constexpr int kEmbeddingScan = 4096;
// How far back the start of a run of regional indicators (flags) is looked for.
constexpr int kRegionalScan = 1 << 16;
// The bidi algorithm's maximum embedding depth.
constexpr int kMaxEmbedding = 125;

bool isDirectionalControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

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

namespace {

bool isIsolateControl(char16_t c)
{
    return c >= 0x2066 && c <= 0x2069;
}

} // namespace

bool TextField::hasIsolateControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isIsolateControl(c.unicode()); });
}

char32_t TextField::codePointAt(int i) const
{
    const char16_t c = m_text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, m_text.at(i + 1).unicode());
    // A lone surrogate counts as a neutral, as QString::isRightToLeft() takes it.
    return QChar::isSurrogate(c) ? char32_t(QChar::ReplacementCharacter) : char32_t(c);
}

int TextField::firstStrong(int from, int to) const
{
    // Outside isolates, as QString::isRightToLeft() looks; from is outside any (no isolate
    // comes before it). Most units of digits and Latin text are told at a glance.
    const char16_t *units = reinterpret_cast<const char16_t *>(m_text.constData());
    int isolates = 0;
    constexpr int kBlock = 64;
    for (int i = from; i < to;) {
        const char16_t u = units[i];
        if (u < 0x41) {
            // Digits, blanks and punctuation, in blocks the compiler checks many at a time.
            while (i + kBlock <= to) {
                char16_t highest = 0;
                for (int k = 0; k < kBlock; ++k)
                    highest = std::max(highest, units[i + k]);
                if (highest >= 0x41)
                    break;
                i += kBlock;
            }
            if (i < to && units[i] < 0x41)
                ++i;
            continue;
        }
        if ((u > 0x5a && u < 0x61) || (u > 0x7a && u < 0xaa)) {
            ++i;
            continue;
        }
        if (isolates == 0 && ((u >= 0x41 && u <= 0x5a) || (u >= 0x61 && u <= 0x7a)))
            return i;
        const char32_t c = codePointAt(i);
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
            if (!isolates)
                return i;
            break;
        default:
            break;
        }
        i += c > 0xffff ? 2 : 1;
    }
    return -1;
}

bool TextField::isRightToLeft() const
{
    if (m_direction != Qt::LayoutDirectionAuto)
        return m_direction == Qt::RightToLeft;
    if (m_directionDecidedAt >= 0)
        return m_rightToLeft;
    // The first strong character outside isolates, as QString::isRightToLeft() finds it, over
    // the whole text; kept as edits come (see replaceUnrecorded()).
    const int n = int(m_text.size());
    const int strong = firstStrong(0, n);
    m_directionDecidedAt = strong >= 0 ? strong : n;
    m_rightToLeft = strong >= 0 && QChar::direction(codePointAt(strong)) != QChar::DirL;
    m_isolatesBeforeDecided =
        hasIsolateControl(QStringView(m_text).first(m_directionDecidedAt));
    return m_rightToLeft;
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

} // namespace shell
