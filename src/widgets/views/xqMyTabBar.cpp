/*
 * Shows one set of tabs in two forms, a horizontal tab bar and a vertical list that folds down to
 * icons, and keeps the two in step. Tab n and row n are the same entry, so one index serves both.
 * A choice in either form goes through onFormChosen to setCurrentIndex, which moves both forms
 * silently and emits currentChanged once. Folding runs from setFolding through showTexts and
 * updateFoldingState to applyListWidth, which also follows a change of the titles.
 */
#include "widgets/views/xqMyTabBar.h"

#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqTabBar.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStyle>
#include <QTransform>
#include <QVBoxLayout>

namespace {
// Titles are looked up under the xqLanguist context, not this class's, so their translations have
// to be filed there; a title without one comes back unchanged.
QString inLanguage(const QString& source)
{
    return QCoreApplication::translate(xqLanguist::staticMetaObject.className(), source.toUtf8().constData());
}

QIcon foldingArrow(int rotation)
{
    const QIcon icon = xqStyleSheet::getIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QPixmap pixmap = icon.pixmap(icon.actualSize(QSize(32, 32)));
    // An icon with no pixmap to offer is used unturned.
    if (pixmap.isNull())
        return icon;
    QTransform turn;
    turn.rotate(rotation, Qt::ZAxis);
    return QIcon(pixmap.transformed(turn, Qt::FastTransformation));
}
} // namespace

xqMyTabBar::FoldingLook xqMyTabBar::foldingLook(QTabWidget::TabPosition position, bool folded)
{
    // Only marked for translation here; the callers pass the text through tr().
    const char* toolTip = folded ? QT_TR_NOOP("Expand") : QT_TR_NOOP("Collapse");
    // The arrow points where the list will grow or shrink.
    int rotation = 0;
    if (position == QTabWidget::West && !folded)
        rotation = 180;
    else if (position == QTabWidget::East && folded)
        rotation = 180;
    return {rotation, toolTip};
}

xqMyTabBar::xqMyTabBar(QWidget* parent) : xqWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    xqWidget::setTheProperty(4);

    m_Tabs = new xqTabBar(this);
    // Dragging a tab would break the match between tab and row numbers.
    m_Tabs->setMovable(false);

    m_List = new xqListWidget(this);
    m_List->setTheProperty(8);
    m_List->setIconSize(QSize(ListIconSize, ListIconSize));
    // The list's width hint does not count in the layout; its minimum width does, set by
    // resizeToNormal() or by the fixed folded width.
    m_List->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_List->adjustSize();

    m_FoldingButton = new xqToolButton(this);
    m_FoldingButton->setIconSize(QSize(FoldingIconSize, FoldingIconSize));
    m_FoldingButton->setText(QString());
    m_FoldingButton->setTheProperty(8);
    m_FoldingButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Needs both the list and the button to exist, since it sets the button's icon and ends by
    // sizing the list.
    updateFoldingState(false);
    m_FoldingButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_FoldingButton->setTheProperty(3);
    // Flat also before the application has a sheet of its own.
    m_FoldingButton->setStyleSheet(xqToolButton::genStyleSheet_Flat());

    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Tabs, 1);
    box->addWidget(m_List, 1);
    box->addWidget(m_FoldingButton, 0);

    connect(m_Tabs, &QTabBar::currentChanged, this, &xqMyTabBar::onFormChosen);
    connect(m_List, &QListWidget::currentRowChanged, this, &xqMyTabBar::onFormChosen);
    connect(m_FoldingButton, &QToolButton::clicked, this, [this] { setFolding(!m_Folded); });

    setTabBtnProperty(9);
    setTabPosition(QTabWidget::North);
    // setFolding() ignores a state already in force, so folding first makes sure that the
    // unfolding is carried out in full.
    setFolding(true);
    setFolding(false);
}

int xqMyTabBar::addTab(const QIcon& icon, const QString& title)
{
    int index;
    {
        // The first tab becomes the form's current one: not a choice to announce.
        const QSignalBlocker quiet(m_Tabs);
        index = m_Tabs->addTab(title);
        // The untranslated title stays with the tab, as under SourceTextRole in the list, for
        // updateText() to translate afresh.
        m_Tabs->setTabData(index, title);
    }
    // Filled before it joins the list: data changed on a listed item would discard the known
    // width, while an insertion only adds one row to measure.
    auto* item = new QListWidgetItem;
    item->setData(Qt::DisplayRole, m_Folded ? QString() : title);
    item->setData(Qt::ToolTipRole, title);
    item->setData(RestoreTextRole, title);
    item->setData(SourceTextRole, title);
    // Drawn in black until the next updateStyleSheet gives the theme colour.
    item->setIcon(xqIcon::updateIconTheme(icon, QColor(0, 0, 0, 0)));
    {
        // Silences the list but not its model, so the list still learns of the new row to measure.
        const QSignalBlocker quiet(m_List);
        m_List->addItem(item);
        if (m_List->currentRow() != m_Tabs->currentIndex())
            m_List->setCurrentRow(m_Tabs->currentIndex());
    }
    applyListWidth();
    return m_List->count() - 1;
}

int xqMyTabBar::count() const
{
    return m_Tabs->count();
}

int xqMyTabBar::currentIndex() const
{
    return m_Tabs->currentIndex();
}

void xqMyTabBar::setCurrentIndex(int index)
{
    // Also stops the -1 a form reports when it has no current entry.
    if (index < 0 || index >= count())
        return;
    selectInForms(index);
    emit currentChanged(index);
}

void xqMyTabBar::onFormChosen(int index)
{
    setCurrentIndex(index);
}

void xqMyTabBar::selectInForms(int index)
{
    // Without the blockers a form's change signal would come back through onFormChosen and
    // announce the choice again.
    const QSignalBlocker quietTabs(m_Tabs);
    const QSignalBlocker quietList(m_List);
    m_Tabs->setCurrentIndex(index);
    m_List->setCurrentRow(index);
}

void xqMyTabBar::setTabPosition(QTabWidget::TabPosition position)
{
    if (position < QTabWidget::North || position > QTabWidget::East)
        return;
    m_Position = position;
    const bool vertical = position == QTabWidget::West || position == QTabWidget::East;
    if (position == QTabWidget::West)
        m_FoldingButton->setLayoutDirection(Qt::RightToLeft);
    else if (position == QTabWidget::East)
        m_FoldingButton->setLayoutDirection(Qt::LeftToRight);
    m_Tabs->setVisible(!vertical);
    m_List->setVisible(vertical);
    m_FoldingButton->setVisible(vertical);
    if (vertical) {
        // Ends unfolded, with the arrow and tool tip of the new side.
        setFolding(true);
        setFolding(false);
    }
}

void xqMyTabBar::setFolding(bool folded)
{
    if (folded == m_Folded)
        return;
    // Texts come first: updateFoldingState() ends by sizing the list, and on unfolding it has to
    // find the titles back in place.
    showTexts(folded);
    updateFoldingState(folded);
}

QWidget* xqMyTabBar::foldingButton() const
{
    return m_FoldingButton;
}

void xqMyTabBar::showTexts(bool folded)
{
    for (int row = 0; row < m_List->count(); ++row) {
        QListWidgetItem* item = m_List->item(row);
        item->setData(Qt::DisplayRole, folded ? QString() : item->data(RestoreTextRole).toString());
    }
    m_FoldingButton->setToolButtonStyle(folded ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    xqStyledWidget::repolish(m_FoldingButton);
    m_FoldingButton->update();
}

void xqMyTabBar::updateFoldingState(bool folded)
{
    const FoldingLook look = foldingLook(m_Position, folded);
    m_FoldingButton->setIcon(foldingArrow(look.rotation));
    m_FoldingButton->setToolTip(tr(look.toolTip));
    // applyListWidth() reads the new state, so it is stored first.
    m_Folded = folded;
    applyListWidth();
}

void xqMyTabBar::applyListWidth()
{
    if (m_Folded) {
        m_List->setFixedWidth(FoldedWidth);
    } else {
        // A fixed width has equal minimum and maximum, and resizeToNormal() leaves such a list
        // alone, so the maximum is lifted first.
        m_List->setMaximumWidth(QWIDGETSIZE_MAX);
        m_List->resizeToNormal();
    }
    m_List->update();
}

void xqMyTabBar::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count())
        return;
    // Qt moves the horizontal form off a current tab it hides; onFormChosen
    // brings the list along and announces the new entry.
    m_Tabs->setTabVisible(index, visible);
    m_List->setRowHidden(index, !visible);
}

void xqMyTabBar::setTabIcon(int index, const QIcon& icon)
{
    // The item is null for an index out of range. The icon is shown as given until
    // updateStyleSheet() recolours it.
    if (QListWidgetItem* item = m_List->item(index))
        item->setIcon(icon);
}

void xqMyTabBar::setTabBtnProperty(const QVariant& value)
{
    m_List->setTheProperty(value);
    m_Tabs->setTheProperty(value);
}

void xqMyTabBar::updateText()
{
    for (int row = 0; row < m_List->count(); ++row) {
        QListWidgetItem* item = m_List->item(row);
        // Starts from the source title each time, because an already translated text would not
        // serve as the key for the next language.
        const QString text = inLanguage(item->data(SourceTextRole).toString());
        // A folded list keeps showing icons only; unfolding shows the new text.
        item->setData(Qt::DisplayRole, m_Folded ? QString() : text);
        item->setData(Qt::ToolTipRole, text);
        item->setData(RestoreTextRole, text);
    }
    for (int tab = 0; tab < m_Tabs->count(); ++tab)
        m_Tabs->setTabText(tab, inLanguage(m_Tabs->tabData(tab).toString()));
    m_FoldingButton->setToolTip(tr(foldingLook(m_Position, m_Folded).toolTip));
    applyListWidth();
}

void xqMyTabBar::updateStyleSheet()
{
    m_FoldingButton->updateIconTheme(); // in its colour role, the theme's text colour
    const QColor color = xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    for (int row = 0; row < m_List->count(); ++row) {
        QListWidgetItem* item = m_List->item(row);
        // A new icon counts as a changed entry, so the list's next measurement covers every row.
        item->setIcon(xqIcon::updateIconTheme(item->icon(), color));
    }
}
