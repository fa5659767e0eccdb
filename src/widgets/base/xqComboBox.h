#pragma once
// The drop-down choice of the whole program. Items carry a device code (an
// integer, sometimes a character) as their Qt::UserRole data: a page selects
// the device's value by its code and reads the code of the chosen item.
// Tracked by the page it is made on; single items can be disabled or hidden;
// the popup is an xqListView, made when first needed (shown, an item hidden,
// a delegate set): a page builds dozens of combo boxes whose popups are never
// opened, and the popup's container and views cost a third of a composer
// page's construction.
//
// GUI thread only.

#include "widgets/base/xqOverrideCursor.h"

#include <QComboBox>
#include <QItemDelegate>
#include <QVariant>

class xqComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit xqComboBox(QWidget* parent = nullptr);

    // The popup set-up again, with the theme's font on the given widget.
    void init(QWidget* widget);

    void showPopup() override;
    // The delegate of the popup's list, made first (a delegate set on the
    // list Qt makes in the meantime would go with it).
    void setItemDelegate(QAbstractItemDelegate* delegate);

    void addItem_Int(const QString& text, int value);
    // Selects the first item with the code and takes the selection as
    // unchanged; without such an item nothing changes.
    void setCurrentIndexByValue(int value);
    // The first item whose code equals the value; -1 when none does.
    int getIndexByValue(const QVariant& value) const;
    // The current item's code (item 0's when none is current); 0 when empty
    // or when the data is no number.
    int getCurrentItemDataValue() const;
    // Item i's code (item 0 for a negative i); 0 for a missing item.
    static int getItemDataValue(const QComboBox* box, int i);
    // The current item's data as a Latin-1 character; 0 when there is none,
    // when it is no character or when it lies above 255.
    static char getItemData_Char(const QComboBox* box);

    void setItemEnabled(int index, bool enabled);
    // Shows or hides the item in the popup, and enables or disables it.
    void setItemShow(int index, bool show);
    // Wide enough for the longest item text.
    void adjustWidth();

    void setPropertyStatus(const QVariant& value);
    void updatePreviousData();
    bool isChanged() const;
    void setTheFocus(bool) {}

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupView(QWidget* fontTarget);
    // The popup's list made, once.
    void ensureView();

    bool m_ViewMade = false;
    bool m_Building = true; // the constructor's fonts pass no popup on
    int m_PreviousData = -1;
    xqOverrideCursor m_Cursor{this};
};

// A delegate of fixed item height offered for combo boxes.
class xqComboBoxItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
