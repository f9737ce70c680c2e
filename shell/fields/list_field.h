// An editable drop-down list whose edit part is a TextField: it looks and behaves as an editable
// QComboBox does, and a text of any length typed or pasted into it costs what the field shows.
#pragma once

#include <QItemSelectionModel>
#include <QStringList>
#include <QStyle>
#include <QWidget>

class QAbstractItemView;
class QAccessibleInterface;
class QComboBox;
class QStyleOptionComboBox;

namespace shell {

class TextField;

/**
 * ListField: an editable list of items with the names, the look and the behaviour of a QComboBox
 * made editable with no completer, no insertion of typed texts (QComboBox::NoInsert) and
 * duplicates allowed. Its text is whatever was typed or picked, kept by a TextField (lineEdit())
 * in the place and with the frame a QComboBox gives its QLineEdit; the list drops down below it
 * as an editable QComboBox's does, from the arrow, Alt+Down or F4.
 *
 * The signals are QComboBox's, emitted in its order: editTextChanged and currentTextChanged for
 * every change of the text, highlighted as an item becomes the list's current one,
 * currentIndexChanged when the current item changes, activated and textActivated when the user
 * picks an item (in the list, by Up and Down, or by leaving a text that is an item's).
 */
class ListField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentText READ currentText WRITE setCurrentText NOTIFY currentTextChanged
            USER true)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ count)

public:
    explicit ListField(QWidget *parent = nullptr);
    ~ListField() override;

    void addItem(const QString &text);
    void addItems(const QStringList &texts);
    int count() const;
    QString itemText(int index) const;
    /** The first item whose text matches, or -1; QComboBox::findText's flags. */
    int findText(const QString &text,
        Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const;

    int currentIndex() const { return m_index; }
    /** The text in the edit part, typed or picked. */
    QString currentText() const;
    /** The edit part, as QComboBox::lineEdit() gives its QLineEdit. */
    TextField *lineEdit() const { return m_field; }
    /** The list that drops down. */
    QAbstractItemView *view() const;

    void showPopup();
    void hidePopup();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

public slots:
    /** Removes every item; the text goes with the current item, as in QComboBox. */
    void clear();
    void clearEditText();
    void setEditText(const QString &text);
    void setCurrentIndex(int index);
    /** Sets the edit text, as QComboBox::setCurrentText does for an editable combo box. */
    void setCurrentText(const QString &text) { setEditText(text); }

signals:
    void activated(int index);
    void textActivated(const QString &text);
    void highlighted(int index);
    void textHighlighted(const QString &text);
    void currentIndexChanged(int index);
    void currentTextChanged(const QString &text);
    void editTextChanged(const QString &text);

protected:
    /** Fills option as QComboBox::initStyleOption does for an editable combo box. */
    void initStyleOption(QStyleOptionComboBox *option) const;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    /** An item picked in the popup: the popup's own signal. */
    void pickedInPopup(const QModelIndex &item);
    /** The popup let the arrow go. */
    void releaseArrow();

private:
    friend class ListFieldList;
    friend class ListFieldAccessible;

    void placeField();
    void updateHover(const QPoint &pos);
    /** Makes index the current item as QComboBox::setCurrentIndex does. */
    void changeIndex(int index);
    /** Makes the popup's current item the field's, as QComboBox does, and says so. */
    void syncPopup(QItemSelectionModel::SelectionFlags how);
    void editingFinished();
    void emitActivated(int index);
    void tellValue(const QString &value);
    bool popupVisible() const;
    QWidget *popup() const;

    QComboBox *m_list; // the items and the popup; never shown, its own current item always none
    TextField *m_field;
    int m_index = -1;
    bool m_arrowDown = false;
    bool m_opening = false; // between the popup's being asked for and its being shown
    int m_openedAt = -1; // the popup's current row when it was asked for
    bool m_shown = false;
    QStyle::SubControl m_hover = QStyle::SC_None;
    QRect m_hoverRect;
};

/**
 * The screen-reader interface of a ListField, for QAccessible::installFactory: a combo box with
 * the list and the edit part as its children, as Qt tells an editable QComboBox; nullptr for any
 * other object.
 */
QAccessibleInterface *listFieldAccessible(const QString &className, QObject *object);

} // namespace shell
