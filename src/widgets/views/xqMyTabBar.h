#pragma once
// The tab bar of xqTabWidget. Every entry lives in two forms at once: a
// horizontal xqTabBar, shown for tabs on top or at the bottom, and a vertical
// list with a folding button below it, shown for tabs on the left or right.
// The list folds to a 50-pixel column of icons and unfolds to icons with
// titles.
//
// Selection: whichever form the user picks in, and whatever an owner selects
// with setCurrentIndex, both forms end on the same entry and the bar
// announces the index once with currentChanged. The bar also follows the
// horizontal form when hiding the current entry makes it pick a neighbour
// (see setTabVisible). An index outside the entries is ignored.
//
// Titles are kept as given (the source of their translation, context
// "xqLanguist"); updateText shows them in the current language.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QIcon>
#include <QString>
#include <QTabWidget>
#include <QVariant>

class xqListWidget;
class xqTabBar;
class xqToolButton;

class xqMyTabBar : public xqWidget
{
    Q_OBJECT
public:
    // List entry roles beside the display text, tool tip and icon.
    enum Role {
        RestoreTextRole = Qt::UserRole + 1, // the display text unfolding puts back
        SourceTextRole = Qt::UserRole + 2,  // the title as added, never changed
    };
    static constexpr int FoldedWidth = 50;
    static constexpr int ListIconSize = 24;
    static constexpr int FoldingIconSize = 20;

    // The folding button's arrow and tool tip (untranslated) for a position.
    struct FoldingLook
    {
        int rotation; // degrees about the screen's normal
        const char* toolTip;
    };
    static FoldingLook foldingLook(QTabWidget::TabPosition position, bool folded);

    explicit xqMyTabBar(QWidget* parent = nullptr);

    // Appends an entry to both forms; returns its index.
    int addTab(const QIcon& icon, const QString& title);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    QTabWidget::TabPosition tabPosition() const { return m_Position; }
    // Shows the form of the position; for the left and right the list ends
    // unfolded. A value outside North..East changes nothing.
    void setTabPosition(QTabWidget::TabPosition position);

    bool isFolded() const { return m_Folded; }
    void setFolding(bool folded);
    QWidget* foldingButton() const;

    // Hides or shows the entry in both forms. Hiding the current entry lets
    // the horizontal form pick a visible neighbour, which both forms then
    // select and the bar announces; with no visible entry left nothing moves.
    void setTabVisible(int index, bool visible);
    // The list's icon, in its own colours until the next updateStyleSheet;
    // the horizontal form shows no icons.
    void setTabIcon(int index, const QIcon& icon);
    // Style value of both forms: "xTabBarType" and "xListViewType".
    void setTabBtnProperty(const QVariant& value);

    void updateText();
    // Recolours the folding button's and the list's icons to the theme's
    // text colour.
    void updateStyleSheet();

signals:
    void currentChanged(int index);

private:
    void onFormChosen(int index);
    void selectInForms(int index);
    void showTexts(bool folded);
    void updateFoldingState(bool folded);
    void applyListWidth();

    QTabWidget::TabPosition m_Position = QTabWidget::North;
    bool m_Folded = false;
    xqTabBar* m_Tabs = nullptr;
    xqListWidget* m_List = nullptr;
    xqToolButton* m_FoldingButton = nullptr;
};
