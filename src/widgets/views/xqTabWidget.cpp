/*
 * Composes a tab widget from a separate tab bar and page stack that are matched by index: entry k
 * of the bar belongs to page k of the stack. A selection goes through the bar, whose
 * currentChanged signal leads to handel_currentChanged; that moves the stack, tells the pages and
 * then emits this class's own signal. Queries about pages are answered by the stack. setupDisp
 * rebuilds the outer layout from the stored position and the separate flag.
 */
#include "widgets/views/xqTabWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqFrame.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqStackedWidget.h"

#include <QBoxLayout>
#include <QPointer>
#include <QVector>

const QString xqTabWidget::m_PropertyName = QStringLiteral("xTabWidgetType");

xqTabWidget::xqTabWidget(QWidget* parent) : xqWidget(parent)
{
    m_TabBar = new xqMyTabBar(this);
    m_Stack = new xqStackedWidget(this);

    m_PageContainer = new xqWidget(this);
    m_PageContainer->setTheProperty(12);
    auto* pages = new QVBoxLayout(m_PageContainer);
    pages->setContentsMargins(0, 0, 0, 0);
    // Adding the stack to this layout makes it a child of the page container, although it was
    // created with the tab widget as its parent.
    pages->addWidget(m_Stack);

    m_Line = new xqFrame(this, 0); // the vertical line rule
    m_Line->setObjectName(QStringLiteral("line"));
    m_Line->setFrameShape(QFrame::VLine);
    m_Line->setFrameShadow(QFrame::Sunken);
    m_Line->hide();

    // Connected before any tab exists, so the selection of the first one already reaches the
    // stack.
    connect(m_TabBar, &xqMyTabBar::currentChanged, this, &xqTabWidget::handel_currentChanged);

    setupDisp();
    m_TabBar->setTabBtnProperty(9);
    setTabPosition(QTabWidget::North);
    setTheProperty(7);
}

// --- tabs ----------------------------------------------------------------------

int xqTabWidget::addTab(QWidget* page, const QIcon& icon, const QString& title)
{
    // Turned away before the bar is touched: a null page or a second entry for the same page would
    // leave the bar with more entries than the stack has pages.
    if (!page || m_Stack->indexOf(page) >= 0)
        return -1;
    m_TabBar->addTab(icon, title);
    // The stack keeps showing the selected page; the new one waits hidden.
    m_Stack->addWidget(page);
    // QStackedWidget makes its first page current by itself; the bar is told here so that both
    // point at entry 0.
    if (m_Stack->count() == 1)
        m_TabBar->setCurrentIndex(0);
    // Pages are appended, so the new index is the last one: the third page returns 2.
    return m_Stack->count() - 1;
}

int xqTabWidget::addTab(QWidget* page, const QString& title)
{
    return addTab(page, QIcon(), title);
}

int xqTabWidget::addTheTab(QWidget* page, const QIcon& icon, const QString& title)
{
    return addTab(page, icon, title);
}

QWidget* xqTabWidget::pageParent() const
{
    // Pages end up as children of the stack when added, so one created with this parent does not
    // change parents in addTab.
    return m_Stack;
}

int xqTabWidget::count() const
{
    return m_Stack->count();
}

int xqTabWidget::currentIndex() const
{
    return m_Stack->currentIndex();
}

int xqTabWidget::indexOf(QWidget* page) const
{
    return page ? m_Stack->indexOf(page) : -1;
}

QWidget* xqTabWidget::currentWidget() const
{
    return m_Stack->currentWidget();
}

QWidget* xqTabWidget::widget(int index) const
{
    return m_Stack->widget(index);
}

// --- selection -------------------------------------------------------------------

void xqTabWidget::setCurrentIndex(int index)
{
    if (isTab(index))
        m_TabBar->setCurrentIndex(index);
}

void xqTabWidget::setCurrentWidget(QWidget* page)
{
    // A null or foreign page becomes -1 and is left to the index check in setCurrentIndex.
    setCurrentIndex(indexOf(page));
}

void xqTabWidget::handel_currentChanged(int index)
{
    if (!isTab(index))
        return;
    // Numbers this selection so that a nested one can be noticed. If number 5 is being told and a
    // page selects another tab, the inner call raises the counter to 6 and runs to its end; the
    // outer one then finds 5 != 6 and stops without emitting an outdated index.
    const unsigned selection = ++m_Selection;
    // The stack moves before anyone is told, so a handler that asks for currentIndex() gets the
    // new page.
    m_Stack->setCurrentIndex(index);

    // The pages are gathered before any handler runs, because a handler may add, remove or delete
    // pages. A QPointer turns null when its page is deleted, and the loops below test for that.
    QVector<QPointer<xqWidget>> others;
    QPointer<xqWidget> chosen;
    for (int k = 0; k < m_Stack->count(); ++k) {
        // A page of another class is displayed like the rest but gets no call; the signal is still
        // emitted for it.
        if (auto* page = qobject_cast<xqWidget*>(m_Stack->widget(k))) {
            if (k == index)
                chosen = page;
            else
                others << page;
        }
    }
    // The page that goes stops before the one that comes starts. A page's
    // handler may select again: from then on the newer selection tells.
    for (const QPointer<xqWidget>& page : others) {
        if (page)
            page->setCurrentWidget(false);
        if (selection != m_Selection)
            return;
    }
    if (chosen)
        chosen->setCurrentWidget(true);
    if (selection != m_Selection)
        return;
    emit currentChanged(index);
}

// --- layout ------------------------------------------------------------------------

void xqTabWidget::setTabPosition(QTabWidget::TabPosition position)
{
    m_TabBar->setTabPosition(position);
    // Must be stored before setupDisp, which picks the arrangement from it.
    m_Position = position;
    setupDisp();
    update();
}

void xqTabWidget::setTabBarSeparate(bool separate)
{
    m_Separate = separate;
    setupDisp();
}

// Rebuilds the arrangement from scratch and can run any number of times. The bar, line and page
// container outlive each layout, since a Qt layout does not own the widgets it places.
void xqTabWidget::setupDisp()
{
    m_Line->hide();
    // Qt refuses a new layout while one is installed, so the old one has to go first. On the first
    // call there is none, and deleting null does nothing.
    delete layout();
    QBoxLayout* box = nullptr;
    // The bar is left out of this layout, so it can be placed elsewhere. Once the flag is cleared,
    // adding it to the new layout makes it a child of this widget again.
    if (m_Separate) {
        box = new QVBoxLayout;
        box->addWidget(m_PageContainer, 0);
    } else {
        // The cases cover the four tab positions, so box is set when the code below uses it.
        // Stretch 1 gives spare room to the pages, while 0 keeps the bar at its own size; the line
        // is shown only beside a vertical bar.
        switch (m_Position) {
        case QTabWidget::North:
            box = new QVBoxLayout;
            box->addWidget(m_TabBar, 0);
            box->addWidget(m_PageContainer, 1);
            break;
        case QTabWidget::South:
            box = new QVBoxLayout;
            box->addWidget(m_PageContainer, 1);
            box->addWidget(m_TabBar, 0);
            break;
        case QTabWidget::West:
            box = new QHBoxLayout;
            box->addWidget(m_TabBar, 0);
            box->addWidget(m_Line, 0);
            box->addWidget(m_PageContainer, 1);
            m_Line->show();
            break;
        case QTabWidget::East:
            box = new QHBoxLayout;
            box->addWidget(m_PageContainer, 1);
            box->addWidget(m_Line, 0);
            box->addWidget(m_TabBar, 0);
            m_Line->show();
            break;
        }
    }
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    setLayout(box);
}

// --- tab look ----------------------------------------------------------------------

void xqTabWidget::setTabVisible(int index, bool visible)
{
    if (!isTab(index))
        return;
    m_TabBar->setTabVisible(index, visible);
    // Has the bar lay its entries out again; a bar its owner hid stays hidden.
    if (!m_TabBar->isHidden()) {
        m_TabBar->hide();
        m_TabBar->show();
    }
    // Hiding a tab hides its page even when that page is current, and no other tab is selected in
    // its place. On the way back only the current page is shown, as showing another would put two
    // pages on top of each other in the stack.
    QWidget* page = m_Stack->widget(index);
    if (!visible)
        page->hide();
    else if (page == m_Stack->currentWidget())
        page->show();
}

void xqTabWidget::setTabIcon(QWidget* page, const QIcon& icon)
{
    const int index = indexOf(page);
    if (index >= 0)
        m_TabBar->setTabIcon(index, icon);
}

void xqTabWidget::updateText()
{
    m_TabBar->updateText();
}

void xqTabWidget::updateStyleSheet()
{
    m_TabBar->updateStyleSheet();
}

void xqTabWidget::setTabBtnProperty(const QVariant& value)
{
    m_TabBar->setTabBtnProperty(value);
}

void xqTabWidget::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    update();
}

void xqTabWidget::setFrameProperty(const QVariant& value)
{
    Q_UNUSED(value) // kept for callers; the page container has one look
}

QString xqTabWidget::genStyleSheet()
{
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QTabWidget"))
        .addContent(QStringLiteral("border: 1px solid;padding: 0px;margin: 0px;"));
    // The border shorthand above names no colour, so the colour follows as a declaration of its
    // own; placed before the shorthand it would be reset.
    b.setBorderColor(black);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabWidget::pane")).addContent(QStringLiteral("border: 1px solid;"));
    b.setBorderColor(QColor(166, 202, 240));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabWidget::tab-bar"))
        .addContent(QStringLiteral("padding: 0px;margin: 0px;spacing: 0px;"));
    b.setBorderColor(red);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabWidget::left-corner"))
        .addContent(QStringLiteral("padding: 0px;spacing: 0px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabWidget::right-corner")).setBackgroundColor(red);
    b.addContent(QStringLiteral("margin-top: 0px;"));
    out += b.genStyleSheet();
    return out;
}
