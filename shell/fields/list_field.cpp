// The editable list whose edit part lays out only what it shows.
//
// The items, the list that drops down and the way it drops down are a QComboBox's own: a combo
// box made editable, holding the items and dropping its popup down for the field, and never
// shown itself. It lies under the field, the size of it, so that the popup opens where and as an
// editable combo box's opens, with its frame, delegate and placement, and closes as it closes. It
// is kept quiet: its own current item stays none (it has a placeholder, so its first items do not
// make one), its line edit stays empty, it is left out when the field is enabled or disabled, and
// the popup's picks and the arrow's release come to the field instead of to it, so that it never
// tells a screen reader anything. The popup itself is the field's, as an editable combo box's is
// the combo box's. The field paints the frame and the arrow with the style option an editable
// QComboBox gives the style, and its text is a TextField placed where QComboBox places its line
// edit.
//
// Everything QComboBox does with its current item and its line edit, the field does with its own
// and the TextField, in the same order: what the keys do (Up, Down, Page Up and Page Down step
// through the items, Alt+Down and F4 open the list, the rest goes to the text), what a pick from
// the list does, what happens when the text is left as an item's, and when the popup's current
// row follows the current item.
#include "list_field.h"

#include "text_field.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <utility>

namespace shell {

/** The combo box that holds the items and drops the list down for a ListField. */
class ListFieldList : public QComboBox
{
public:
    explicit ListFieldList(ListField *owner) : QComboBox(owner), m_owner(owner)
    {
        // As the builder makes the lists the screens use: what is typed is not added, nothing
        // is completed, the same text may be there twice.
        setEditable(true);
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);
        // Its first items leave it without a current item, and whatever enables or disables the
        // field leaves it as it is: disabled from the start, without being told so.
        setPlaceholderText(QStringLiteral(" "));
        setAttribute(Qt::WA_Disabled);
        setAttribute(Qt::WA_ForceDisabled);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void styleOption(QStyleOptionComboBox *option) const { initStyleOption(option); }
    void press(QMouseEvent *event) { QComboBox::mousePressEvent(event); }
    void release(QMouseEvent *event) { QComboBox::mouseReleaseEvent(event); }

    // However the popup is asked for: by the field, by a press on the arrow.
    void showPopup() override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Qt 6.4's QComboBox first makes its own current item (none, here) the popup's current
        // row; the field makes it its own as the popup is shown (see ListField::eventFilter),
        // and nobody is told of the row in between.
        m_owner->m_openedAt = view()->currentIndex().row();
        m_owner->m_opening = true;
        view()->selectionModel()->blockSignals(true);
        QComboBox::showPopup();
        view()->selectionModel()->blockSignals(false);
        m_owner->m_opening = false;
#else
        QComboBox::showPopup();
#endif
    }

private:
    ListField *m_owner;
};

namespace {

ListFieldList *listOf(QComboBox *list)
{
    return static_cast<ListFieldList *>(list);
}

// Sends an event to the edit part as QComboBox sends its line edit one: straight to it, so that
// a key it leaves goes on from the list, not from it.
bool sendToField(TextField *field, QEvent *event)
{
    return static_cast<QObject *>(field)->event(event);
}

} // namespace

ListField::ListField(QWidget *parent)
    : QWidget(parent), m_list(new ListFieldList(this)), m_field(new TextField(this))
{
    // A QComboBox's, and the hover its style gives it.
    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::ComboBox));
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_Hover);

    // As QComboBox sets up its line edit.
    m_field->setFrame(false);
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    m_field->setFocusProxy(this);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(m_field, &TextField::textChanged, this, &ListField::editTextChanged);
    connect(m_field, &TextField::textChanged, this, &ListField::currentTextChanged);
    connect(m_field, &TextField::editingFinished, this, &ListField::editingFinished);
    connect(m_field, &TextField::cursorPositionChanged, this, [this] { updateMicroFocus(); });
    connect(m_field, &TextField::selectionChanged, this, [this] { updateMicroFocus(); });

    // The popup's highlight as it goes; its picks and the arrow's release are the field's.
    connect(m_list, &QComboBox::highlighted, this, [this](int index) {
        emit highlighted(index);
        emit textHighlighted(itemText(index));
    });
    QWidget *popup = m_list->view()->parentWidget();
    disconnect(popup, nullptr, m_list, nullptr);
    connect(popup, SIGNAL(itemSelected(QModelIndex)), this, SLOT(pickedInPopup(QModelIndex)));
    connect(popup, SIGNAL(resetButton()), this, SLOT(releaseArrow()));
    // The popup belongs to the field, as an editable QComboBox's to it: a screen reader goes up
    // from the list to the field, and the field repaints as the popup comes and goes.
    popup->setParent(this, popup->windowFlags());
    popup->installEventFilter(this);
    m_field->raise(); // after the popup among the children, as a QComboBox's line edit
    placeField();
}

ListField::~ListField()
{
    // The popup goes with the combo box that made it.
    QWidget *list = popup();
    list->removeEventFilter(this);
    list->setParent(m_list, list->windowFlags());
}

QWidget *ListField::popup() const
{
    return m_list->view()->parentWidget();
}

// --- Items --------------------------------------------------------------------------------

void ListField::addItem(const QString &text)
{
    addItems({text});
}

void ListField::addItems(const QStringList &texts)
{
    const bool wasEmpty = count() == 0;
    m_list->addItems(texts);
    // The first items make the first one current, and its text the field's, as in QComboBox.
    if (wasEmpty && count() > 0 && m_index == -1)
        changeIndex(0);
}

void ListField::clear()
{
    const bool hadItems = count() > 0;
    m_list->model()->removeRows(0, count(), m_list->rootModelIndex());
    if (hadItems)
        changeIndex(-1); // as QComboBox does when its model has lost its last row
    tellValue(QString());
}

int ListField::count() const
{
    return m_list->count();
}

QString ListField::itemText(int index) const
{
    return m_list->itemText(index);
}

int ListField::findText(const QString &text, Qt::MatchFlags flags) const
{
    return m_list->findText(text, flags);
}

QAbstractItemView *ListField::view() const
{
    return m_list->view();
}

// --- Text and current item ----------------------------------------------------------------

QString ListField::currentText() const
{
    return m_field->text();
}

void ListField::setEditText(const QString &text)
{
    m_field->setText(text);
    tellValue(text);
}

void ListField::clearEditText()
{
    m_field->clear();
    tellValue(QString());
}

void ListField::setCurrentIndex(int index)
{
    changeIndex(index);
}

void ListField::changeIndex(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    const bool changed = index != m_index;
    m_index = index; // current already while the text changes, as in QComboBox
    const QString text = itemText(index);
    if (m_field->text() != text)
        m_field->setText(text);
    if (!changed)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8's QComboBox makes its current item the popup's current row as it changes, which
    // highlights it; Qt 6.4's does it only as the popup opens (see eventFilter).
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (view()->selectionBehavior() == QAbstractItemView::SelectRows)
        how |= QItemSelectionModel::Rows;
    syncPopup(how);
#endif
    update();
    emit currentIndexChanged(index);
    tellValue(text);
}

void ListField::syncPopup(QItemSelectionModel::SelectionFlags how)
{
    if (QItemSelectionModel *selection = view()->selectionModel())
        selection->setCurrentIndex(m_list->model()->index(m_index, 0), how);
}

void ListField::pickedInPopup(const QModelIndex &item)
{
    const int index = item.isValid() ? item.row() : -1;
    if (index != m_index) {
        changeIndex(index);
    } else {
        // Picking the current item again brings its text back.
        m_field->selectAll();
        m_field->setText(itemText(index));
    }
    emitActivated(m_index);
}

// A text left as an item's, exactly, makes that item the current one, as a pick would.
void ListField::editingFinished()
{
    const QString text = m_field->text();
    if (text.isEmpty() || itemText(m_index) == text)
        return;
    const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index == -1)
        return;
    setCurrentIndex(index);
    emitActivated(m_index);
}

void ListField::emitActivated(int index)
{
    if (index < 0)
        return;
    emit activated(index);
    emit textActivated(itemText(index));
}

void ListField::tellValue(const QString &value)
{
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

// --- Popup --------------------------------------------------------------------------------

void ListField::showPopup()
{
    m_list->showPopup();
}

void ListField::hidePopup()
{
    m_list->hidePopup();
}

bool ListField::popupVisible() const
{
    return popup()->isVisible();
}

void ListField::releaseArrow()
{
    m_arrowDown = false;
    update();
}

bool ListField::eventFilter(QObject *watched, QEvent *event)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (watched == popup() && event->type() == QEvent::Show && m_opening) {
        // Qt 6.4's QComboBox makes its current item the popup's current and selected row as
        // the popup opens: quietly when it already was, and highlighting it when it was not.
        QItemSelectionModel *selection = view()->selectionModel();
        if (m_index == m_openedAt) {
            syncPopup(QItemSelectionModel::ClearAndSelect);
            selection->blockSignals(false);
        } else {
            selection->blockSignals(false);
            syncPopup(QItemSelectionModel::ClearAndSelect);
        }
        m_opening = false;
    }
#endif
    if (watched == popup() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        update(); // open or closed
    return QWidget::eventFilter(watched, event);
}

// --- Painting and geometry ----------------------------------------------------------------

void ListField::initStyleOption(QStyleOptionComboBox *option) const
{
    if (!option)
        return;
    // An editable combo box's, in the field's state.
    listOf(m_list)->styleOption(option);
    option->initFrom(this);
    if (m_arrowDown) {
        option->activeSubControls = QStyle::SC_ComboBoxArrow;
        option->state |= QStyle::State_Sunken;
    } else {
        option->activeSubControls = m_hover;
    }
    if (popupVisible())
        option->state |= QStyle::State_On;
    option->currentText = currentText();
}

void ListField::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ListField::placeField()
{
    m_list->setGeometry(rect());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_field->setLayoutDirection(Qt::LayoutDirection(
        style()->styleHint(QStyle::SH_ComboBox_LayoutDirection, &option, this)));
    m_field->setGeometry(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void ListField::resizeEvent(QResizeEvent *)
{
    placeField();
}

void ListField::updateHover(const QPoint &pos)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    const QStyle::SubControl hover =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
    const QRect rect = hover != QStyle::SC_None
        ? style()->subControlRect(QStyle::CC_ComboBox, &option, hover, this)
        : QRect();
    if (hover != m_hover) {
        update(m_hoverRect);
        update(rect);
    }
    m_hover = hover;
    m_hoverRect = rect;
}

QSize ListField::sizeHint() const
{
    return m_list->sizeHint();
}

QSize ListField::minimumSizeHint() const
{
    return m_list->minimumSizeHint();
}

// --- Events -------------------------------------------------------------------------------

bool ListField::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
        placeField();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        updateHover(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::ShortcutOverride:
        return sendToField(m_field, event);
    case QEvent::Show:
        // A combo box measures its items again when first shown; the one behind the field is
        // never shown, so it is told when the field is.
        if (!std::exchange(m_shown, true)) {
            QShowEvent shown;
            QCoreApplication::sendEvent(m_list, &shown);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ListField::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
        placeField();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            hidePopup();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void ListField::hideEvent(QHideEvent *)
{
    hidePopup();
}

void ListField::focusInEvent(QFocusEvent *event)
{
    update();
    sendToField(m_field, event);
}

void ListField::focusOutEvent(QFocusEvent *event)
{
    update();
    sendToField(m_field, event);
}

void ListField::keyPressEvent(QKeyEvent *event)
{
    enum class Move { None, Up, Down };
    Move move = Move::None;
    switch (event->key()) {
    case Qt::Key_Up:
        if (event->modifiers() & Qt::ControlModifier)
            break; // the text's
        [[fallthrough]];
    case Qt::Key_PageUp:
        move = Move::Up;
        break;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            showPopup();
            return;
        }
        if (event->modifiers() & Qt::ControlModifier)
            break; // the text's
        [[fallthrough]];
    case Qt::Key_PageDown:
        move = Move::Down;
        break;
    case Qt::Key_F4:
        if (!event->modifiers()) {
            showPopup();
            return;
        }
        break;
    default:
        if (popupVisible() && event->matches(QKeySequence::Cancel)) {
            hidePopup();
            event->accept();
        }
        break;
    }
    if (move == Move::None) {
        sendToField(m_field, event);
        return;
    }

    // The next or previous item that can be picked.
    event->accept();
    const QAbstractItemModel *model = m_list->model();
    const int rows = count();
    int index = m_index;
    const int step = move == Move::Down ? 1 : -1;
    index += step;
    while (index >= 0 && index < rows && !(model->index(index, 0).flags() & Qt::ItemIsEnabled))
        index += step;
    if (index >= 0 && index < rows && index != m_index) {
        setCurrentIndex(index);
        emitActivated(m_index);
    }
}

void ListField::keyReleaseEvent(QKeyEvent *event)
{
    sendToField(m_field, event);
}

// The combo box behind the field takes the press: only its arrow opens the list, and the list
// then takes the release as an editable QComboBox's does.
void ListField::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit = style()->hitTestComplexControl(
        QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    if (event->button() == Qt::LeftButton && hit == QStyle::SC_ComboBoxArrow && !popupVisible()
        && !QGuiApplication::styleHints()->setFocusOnTouchRelease()) {
        m_arrowDown = true;
        update();
    }
    listOf(m_list)->press(event);
}

void ListField::mouseReleaseEvent(QMouseEvent *event)
{
    releaseArrow();
    listOf(m_list)->release(event);
}

void ListField::wheelEvent(QWheelEvent *event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (!style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, this)
        || popupVisible())
        return;
    const QAbstractItemModel *model = m_list->model();
    const int rows = count();
    const int delta = event->angleDelta().y();
    int index = m_index;
    if (delta != 0) {
        const int step = delta > 0 ? -1 : 1;
        index += step;
        while (index >= 0 && index < rows && !(model->index(index, 0).flags() & Qt::ItemIsEnabled))
            index += step;
    }
    if (index >= 0 && index < rows && index != m_index) {
        setCurrentIndex(index);
        emitActivated(m_index);
    }
    event->accept();
}

void ListField::inputMethodEvent(QInputMethodEvent *event)
{
    sendToField(m_field, event);
}

QVariant ListField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_field->inputMethodQuery(query);
}

QVariant ListField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    return m_field->inputMethodQuery(query, argument);
}

// The text's own menu, which it does not open by itself.
void ListField::contextMenuEvent(QContextMenuEvent *event)
{
    const Qt::ContextMenuPolicy policy = m_field->contextMenuPolicy();
    m_field->setContextMenuPolicy(Qt::DefaultContextMenu);
    sendToField(m_field, event);
    m_field->setContextMenuPolicy(policy);
}

// --- Screen readers -----------------------------------------------------------------------

class ListFieldAccessible : public QAccessibleWidget
{
public:
    explicit ListFieldAccessible(ListField *list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    ListField *list() const { return static_cast<ListField *>(object()); }

    // The list that drops down, then the edit part.
    int childCount() const override { return 2; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (list()->view() == child->object())
            return 0;
        if (list()->lineEdit() == child->object())
            return 1;
        return -1;
    }

    // As Qt answers for a combo box: the edit part when the point, taken in its own
    // coordinates, falls in it.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return list()->lineEdit()->rect().contains(x, y) ? child(1) : nullptr;
    }

    // The edit part never has the focus itself (the list holds it for it), but it is what a
    // screen reader is on.
    QAccessibleInterface *focusChild() const override { return child(1); }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        switch (t) {
        case QAccessible::Name:
#ifndef Q_OS_UNIX
            // Elsewhere the name is the widget's; on Unix desktops the text names the list, as
            // relations tell what labels it.
            text = QAccessibleWidget::text(t);
            break;
#endif
        case QAccessible::Value:
            text = list()->currentText();
            break;
        case QAccessible::Accelerator:
            text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
        }
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = isValid() && list()->view()->isVisible();
        // Qt 6.4 tells an editable combo box's own state as not editable (only its line edit's
        // is); Qt 6.8 tells it editable. The field says what the Qt it runs with says.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        s.editable = true;
#endif
        return s;
    }

    QStringList actionNames() const override
    {
        return {showMenuAction(), pressAction()};
    }

    QString localizedActionDescription(const QString &name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QString();
    }

    void doAction(const QString &name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override
    {
        return {};
    }
};

QAccessibleInterface *listFieldAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("shell::ListField") && object && object->isWidgetType())
        return new ListFieldAccessible(static_cast<ListField *>(object));
    return nullptr;
}

} // namespace shell
