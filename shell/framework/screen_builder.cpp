// The one builder from control tables to widgets.
#include "screen_builder.h"

#include "controls.h"
#include "list_field.h"
#include "text_field.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <string>

namespace shell {

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QRect pixels(const ControlSpec &c)
{
    return {twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width),
        twipsToPixels(c.height)};
}

// Labels, shapes, lines and images lie on the screen surface; the other kinds stand above them.
bool drawnOnSurface(Kind kind)
{
    return kind == Kind::Label || kind == Kind::Shape || kind == Kind::Line || kind == Kind::Image;
}

void setColors(QWidget *w, QPalette::ColorRole background, std::optional<ColorRef> back,
    ColorRef backDefault, QPalette::ColorRole foreground, std::optional<ColorRef> fore,
    ColorRef foreDefault)
{
    QPalette palette = w->palette();
    palette.setColor(background, toQColor(back.value_or(backDefault)));
    palette.setColor(foreground, toQColor(fore.value_or(foreDefault)));
    w->setPalette(palette);
}

Qt::Alignment textAlignment(Alignment a)
{
    return a == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget *makeLabel(const ControlSpec &c, QWidget *parent)
{
    auto *label = new QLabel(text(c.caption), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true); // at word boundaries; whatever runs past the bottom is cut off
    label->setAlignment(textAlignment(c.alignment) | Qt::AlignTop);
    setColors(label, QPalette::Window, c.backColor, syscolor::ButtonFace, QPalette::WindowText,
        c.foreColor, syscolor::WindowText);
    label->setAutoFillBackground(c.backStyle == BackStyle::Opaque);
    return label;
}

QWidget *makeTextBox(const ControlSpec &c, QWidget *parent)
{
    // No length limit, and whatever its length the box lays out only what it shows.
    auto *box = new TextBox(parent);
    box->setAlignment(textAlignment(c.alignment) | Qt::AlignVCenter);
    setColors(box, QPalette::Base, c.backColor, syscolor::WindowBackground, QPalette::Text,
        c.foreColor, syscolor::WindowText);
    return box;
}

QWidget *makeComboBox(const ControlSpec &c, QWidget *parent)
{
    // An editable list whose text is exactly what the user typed or picked: no completion, no
    // case correction, Enter adds no item, and no length limit; whatever its length, the list's
    // edit part lays out only what it shows.
    auto *list = new ListField(parent);
    for (std::string_view item : c.list)
        list->addItem(text(item));
    list->setCurrentIndex(-1);
    list->clearEditText();
    setColors(list, QPalette::Base, c.backColor, syscolor::WindowBackground, QPalette::Text,
        c.foreColor, syscolor::WindowText);
    return list;
}

QWidget *makeOptionButton(const ControlSpec &c, QWidget *parent)
{
    auto *option = new OptionButton(text(c.caption), parent);
    option->setAutoFillBackground(true);
    setColors(option, QPalette::Window, c.backColor, syscolor::ButtonFace, QPalette::WindowText,
        std::nullopt, syscolor::ButtonText);
    return option;
}

QWidget *makeFrame(const ControlSpec &c, QWidget *parent)
{
    auto *frame = new FrameBox(text(c.caption), parent);
    frame->setAutoFillBackground(true);
    setColors(frame, QPalette::Window, c.backColor, syscolor::ButtonFace, QPalette::WindowText,
        c.foreColor, syscolor::ButtonText);
    return frame;
}

QWidget *makeLine(const ControlSpec &c, QWidget *parent)
{
    const QPoint from(twipsToPixels(c.x1), twipsToPixels(c.y1));
    const QPoint to(twipsToPixels(c.x2), twipsToPixels(c.y2));
    const QRect box = QRect(from, to).normalized();
    auto *line = new LineControl(from - box.topLeft(), to - box.topLeft(),
        c.borderColor.value_or(syscolor::WindowText), parent);
    line->setGeometry(box);
    return line;
}

QWidget *make(const ControlSpec &c, QWidget *parent)
{
    switch (c.kind) {
    case Kind::CommandButton:
        return new CommandButton(
            text(c.caption), c.backColor.value_or(syscolor::ButtonFace), parent);
    case Kind::Label:
        return makeLabel(c, parent);
    case Kind::TextBox:
        return makeTextBox(c, parent);
    case Kind::OptionButton:
        return makeOptionButton(c, parent);
    case Kind::ComboBox:
        return makeComboBox(c, parent);
    case Kind::Frame:
        return makeFrame(c, parent);
    case Kind::Group:
        return new OptionGroup(parent);
    case Kind::Shape:
        return new Shape(c.backColor.value_or(syscolor::WindowBackground),
            c.backStyle == BackStyle::Opaque, parent);
    case Kind::Line:
        return makeLine(c, parent);
    case Kind::Image:
        return new ImageHolder(parent);
    }
    return nullptr;
}

// Text boxes, combo boxes and groups have no caption of their own: they take the name a screen
// reader speaks from the control their table names, else from a name of their own, else from
// their tooltip. A label that names a box becomes its buddy, so the box is also "labelled by" it
// (a group is the label of its options itself, as a frame is). Qt names a combo box by its
// current text, so a list gets its name as its description too.
void nameForScreenReaders(const ControlSpec &c, QWidget *w, std::span<const ControlSpec> controls,
    const std::vector<QWidget *> &widgets)
{
    QString name;
    if (!c.labelledBy.empty()) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].name != c.labelledBy)
                continue;
            name = withoutAccessKeyMark(text(controls[i].caption));
            auto *label = qobject_cast<QLabel *>(widgets[i]);
            if (label && label->parentWidget() == w->parentWidget() && c.kind != Kind::Group)
                label->setBuddy(w);
        }
    } else if (!c.accessibleName.empty()) {
        name = text(c.accessibleName);
    } else {
        name = text(c.toolTipText);
    }
    if (name.isEmpty())
        return;
    w->setAccessibleName(name);
    // Qt makes a group the label of its options when it has a title; it is never drawn, and
    // holds no access key.
    if (c.kind == Kind::Group)
        static_cast<QGroupBox *>(w)->setTitle(QString(name).replace(u'&', QStringLiteral("&&")));
    if (auto *list = qobject_cast<ListField *>(w)) {
        list->setAccessibleDescription(name);
        list->lineEdit()->setAccessibleName(name);
    }
}

} // namespace

QAccessibleInterface *screenAsWindow(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

BuiltControls buildControls(const ScreenLayout &layout, QWidget *surface)
{
    const std::span<const ControlSpec> controls = layout.controls;
    const FontSpec screenFont = layout.font ? *layout.font : FontSpec{};
    std::vector<QWidget *> widgets(controls.size(), nullptr);

    auto containerOf = [&](const ControlSpec &c) -> QWidget * {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (!c.container.empty() && controls[i].name == c.container)
                return widgets[i];
        }
        return surface;
    };
    auto buildOne = [&](std::size_t i) {
        const ControlSpec &c = controls[i];
        QWidget *w = make(c, containerOf(c));
        w->setObjectName(text(c.name));
        if (c.kind != Kind::Line)
            w->setGeometry(pixels(c));
        QFont font = toQFont(c.font ? *c.font : screenFont);
        // A caption is the table's own text, every character of it in the face: it is drawn in
        // that one face as it stands, without the search for fallback faces and the shaping that
        // what a user types needs (set explicitly there, or a box would take its frame's way).
        const bool typed = c.kind == Kind::TextBox || c.kind == Kind::ComboBox;
        font.setStyleStrategy(typed ? QFont::PreferDefault
                                    : QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
        w->setFont(font);
        if (!c.toolTipText.empty())
            w->setToolTip(text(c.toolTipText));
        if (!takesFocus(c.kind))
            w->setFocusPolicy(Qt::NoFocus); // labels, frames, shapes, lines and images
        widgets[i] = w;
    };
    // Frames and groups first, so that the controls inside them find their container.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (holdsControls(controls[i].kind))
            buildOne(i);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!holdsControls(controls[i].kind))
            buildOne(i);
    }

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Kind kind = controls[i].kind;
        if (kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::Group)
            nameForScreenReaders(controls[i], widgets[i], controls, widgets);
    }

    // Stacking: the surface kinds stay underneath, the others are raised above them.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!drawnOnSurface(controls[i].kind))
            widgets[i]->raise();
    }

    // Tab order: the focusable kinds in ascending TabIndex.
    std::vector<std::pair<int, QWidget *>> order;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (takesFocus(controls[i].kind))
            order.emplace_back(controls[i].tabIndex, widgets[i]);
    }
    std::sort(
        order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);

    BuiltControls built;
    built.firstInTabOrder = order.empty() ? nullptr : order.front().second;
    built.widgets.reserve(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        built.widgets.emplace_back(controls[i].name, widgets[i]);
    return built;
}

} // namespace shell
