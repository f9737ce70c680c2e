// Painting and keyboard behaviour of the control kinds.
#include "controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <array>
#include <cmath>
#include <utility>

namespace shell {

namespace {

// System colour numbers and the palette roles that stand for them on this desktop.
struct SystemColor
{
    int index;
    QPalette::ColorRole role;
};
// clang-format off
constexpr std::array kSystemColors{
    SystemColor{ 1, QPalette::Window},          // desktop
    SystemColor{ 2, QPalette::Highlight},       // active caption
    SystemColor{ 4, QPalette::Window},          // menu
    SystemColor{ 5, QPalette::Base},            // window background
    SystemColor{ 6, QPalette::Shadow},          // window frame
    SystemColor{ 7, QPalette::WindowText},      // menu text
    SystemColor{ 8, QPalette::Text},            // window text
    SystemColor{ 9, QPalette::HighlightedText}, // caption text
    SystemColor{13, QPalette::Highlight},       // highlight
    SystemColor{14, QPalette::HighlightedText}, // highlighted text
    SystemColor{15, QPalette::Button},          // button face
    SystemColor{16, QPalette::Dark},            // button shadow
    SystemColor{18, QPalette::ButtonText},      // button text
    SystemColor{20, QPalette::Light},           // button highlight
    SystemColor{21, QPalette::Shadow},          // dark 3-D shadow
    SystemColor{22, QPalette::Midlight},        // 3-D light
    SystemColor{23, QPalette::ToolTipText},     // tooltip text
    SystemColor{24, QPalette::ToolTipBase},     // tooltip background
};
// clang-format on

QPalette::ColorRole roleOf(ColorRef color)
{
    for (const SystemColor &s : kSystemColors) {
        if (s.index == color.systemIndex())
            return s.role;
    }
    return QPalette::Window;
}

// The installed family each face of the screens is drawn in. The screens were laid out in it,
// and the program's package depends on its fonts (fonts-liberation2), so it is asked for first
// and the screens' own face, which is not installed, is never looked up. Its metric-compatible
// twins stand in where the package's fonts are missing.
struct FaceFamily
{
    std::string_view face;
    const char *family;
};
constexpr FaceFamily kFaceFamilies[] = {{"MS Sans Serif", "Liberation Sans"}};

QStringList familiesFor(std::string_view face)
{
    QString family = QString::fromUtf8(face.data(), qsizetype(face.size()));
    for (const FaceFamily &f : kFaceFamilies) {
        if (f.face == face)
            family = QString::fromLatin1(f.family);
    }
    return {family, QStringLiteral("Arimo"), QStringLiteral("Arial")};
}

} // namespace

QColor toQColor(ColorRef color)
{
    if (color.isSystem())
        return QApplication::palette().color(QPalette::Active, roleOf(color));
    return QColor(color.red(), color.green(), color.blue());
}

QFont toQFont(const FontSpec &spec)
{
    QFont font;
    font.setFamilies(familiesFor(spec.face));
    // Points at 96 dots per inch, as pixels: the layout is in pixels too, so text keeps its
    // size relative to the controls whatever the display's dots per inch.
    font.setPixelSize(int(std::lround(spec.size * 96.0 / 72.0)));
    font.setWeight(spec.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethrough);
    return font;
}

QString withoutAccessKeyMark(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// --- CommandButton -------------------------------------------------------------------------

CommandButton::CommandButton(const QString &caption, ColorRef face, QWidget *parent)
    : QPushButton(caption, parent), m_face(face)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    // The access key works with Shift held too; QAbstractButton registers only Alt+key.
    const QKeySequence accessKey = QKeySequence::mnemonic(caption);
    if (!accessKey.isEmpty()) {
        m_shiftedAccessKey =
            new QShortcut(QKeySequence(accessKey[0].toCombined() | Qt::SHIFT), this);
        connect(
            m_shiftedAccessKey, &QShortcut::activated, this, [this] { accessKeyPressed(false); });
        connect(m_shiftedAccessKey, &QShortcut::activatedAmbiguously, this,
            [this] { accessKeyPressed(true); });
    }
}

void CommandButton::accessKeyPressed(bool ambiguous)
{
    // A key shared by two buttons moves the focus between them; Space or Enter then clicks.
    if (ambiguous) {
        setFocus(Qt::ShortcutFocusReason);
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    } else {
        click();
    }
}

bool CommandButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // Clicked at once, not after the pressed-look delay of QAbstractButton::animateClick.
        accessKeyPressed(static_cast<QShortcutEvent *>(event)->isAmbiguous());
        return true;
    }
    return QPushButton::event(event);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush faceBrush(toQColor(m_face));
    const bool sunken = isDown();
    qDrawWinButton(&painter, rect(), palette(), sunken, &faceBrush);

    QRect textRect = rect().adjusted(3, 3, -3, -3);
    if (sunken)
        textRect.translate(1, 1);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

// --- TextBox -------------------------------------------------------------------------------

TextBox::TextBox(QWidget *parent) : TextField(parent) { }

void TextBox::focusInEvent(QFocusEvent *event)
{
    // A line edit selects its text as it takes the focus by Tab, before Qt tells a screen reader
    // of the focus: the selection reaches the reader as a change in a box it has not heard of yet,
    // and Orca 43 speaks it ("12 selected") ahead of the box, which it then presents with its
    // text once more. The box takes the focus as by any other means and selects once the reader
    // knows it has the focus; it then finds the text selected as it presents the box.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !text().isEmpty()
        && !hasSelectedText()) {
        m_selectOnEntry = true;
        QFocusEvent takenAsAnyOther(QEvent::FocusIn, Qt::OtherFocusReason);
        TextField::focusInEvent(&takenAsAnyOther);
        // Where no screen moved the focus, as soon as the event loop comes back.
        QMetaObject::invokeMethod(this, &TextBox::enteredByTab, Qt::QueuedConnection);
        return;
    }
    TextField::focusInEvent(event);
}

void TextBox::enteredByTab()
{
    if (std::exchange(m_selectOnEntry, false) && hasFocus())
        selectAll();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    m_selectOnEntry = false;
    TextField::focusOutEvent(event);
}

// --- OptionButton --------------------------------------------------------------------------

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    setAutoExclusive(true); // one group per container
    setFocusPolicy(Qt::StrongFocus);
    // The rectangle is filled from the Window role, where the builder puts BackColor; a button
    // would otherwise fill it from the Button role.
    setBackgroundRole(QPalette::Window);
    // A screen reader selects an option with its toggle action, which checks the button without
    // clicking it; the selection then raises Click as a click does, once the group has let go
    // of the option selected before.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && std::exchange(m_selectedFromOutside, false))
            emit clicked(true);
    });
}

void OptionButton::nextCheckState()
{
    const QScopedValueRollback clicking(m_clicking, true);
    QRadioButton::nextCheckState();
}

void OptionButton::checkStateSet()
{
    // Whenever the mark changes: by a click, by setValue, or from outside.
    QRadioButton::checkStateSet();
    keepEveryOptionATabStop();
    m_selectedFromOutside = isChecked() && !m_clicking && !m_writingValue;
}

void OptionButton::setValue(short value)
{
    const QSignalBlocker quiet(this);
    const QScopedValueRollback writing(m_writingValue, true);
    if (value == 0) {
        // An auto-exclusive radio button refuses to be unchecked while it is the group's
        // checked one; leaving the group for the moment lets the mark go.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    } else {
        setChecked(true);
    }
}

void OptionButton::focusInEvent(QFocusEvent *event)
{
    QRadioButton::focusInEvent(event);
    keepEveryOptionATabStop();
}

void OptionButton::keepEveryOptionATabStop()
{
    // Qt lets only the focused option of an exclusive group be reached by Tab. Here Tab goes
    // through every option in its TabIndex place, as through any other control; Space or an
    // arrow key selects.
    if (!parentWidget())
        return;
    for (OptionButton *option :
        parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly))
        option->setFocusPolicy(Qt::StrongFocus);
}

OptionButton *OptionButton::neighbour(bool forward) const
{
    const QWidget *self = this;
    for (QWidget *w = forward ? self->nextInFocusChain() : self->previousInFocusChain(); w != self;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        auto *option = dynamic_cast<OptionButton *>(w);
        if (option && option->parentWidget() == parentWidget() && option->isVisible()
            && option->isEnabled())
            return option;
    }
    return nullptr;
}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool ahead = key == Qt::Key_Down || key == Qt::Key_Right;
    if ((!back && !ahead) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    OptionButton *next = neighbour(ahead);
    if (!next) {
        event->ignore();
        return;
    }
    // The arrow keys move within the group, and select when the group has a selection. The
    // focus moves before the Click, so that a Click handler that puts it elsewhere has the
    // last word.
    const bool select = isChecked();
    next->setFocus(ahead ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (select)
        next->click();
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos); // the whole filled rectangle, not only the mark and caption
}

// --- FrameBox ------------------------------------------------------------------------------

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFlat(true);
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    const QFontMetrics metrics(font());
    const int edge = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, edge, -1, -1);
    // An etched edge: a shadow line with a highlight line inside it, one pixel apart.
    const QPalette system = QApplication::palette();
    painter.setPen(system.color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(system.color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    if (!title().isEmpty()) {
        const int width = metrics.horizontalAdvance(withoutAccessKeyMark(title())) + 4;
        const QRect captionRect(6, 0, std::min(width, this->width() - 8), metrics.height());
        painter.fillRect(captionRect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, title());
    }
}

// --- OptionGroup ---------------------------------------------------------------------------

OptionGroup::OptionGroup(QWidget *parent) : QGroupBox(parent)
{
    setFlat(true);
}

void OptionGroup::paintEvent(QPaintEvent *)
{
    // Nothing of its own: what lies under it shows through between its options.
}

// --- Shape ---------------------------------------------------------------------------------

Shape::Shape(ColorRef fill, bool opaque, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_opaque(opaque)
{
}

void Shape::setBackColor(ColorRef fill)
{
    m_fill = fill;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_opaque)
        painter.fillRect(rect(), toQColor(m_fill));
    painter.setPen(toQColor(syscolor::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- LineControl ---------------------------------------------------------------------------

LineControl::LineControl(QPoint from, QPoint to, ColorRef color, QWidget *parent)
    : QWidget(parent), m_from(from), m_to(to), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(toQColor(m_color), 1));
    painter.drawLine(m_from, m_to);
}

// --- ImageHolder ---------------------------------------------------------------------------

ImageHolder::ImageHolder(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace shell
