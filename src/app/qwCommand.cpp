#include "app/qwCommand.h"

#include "app/xToolRegistry.h"
#include "core/xMsg.h"
#include "widgets/base/xSendsOnItsOwn.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTabWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QVBoxLayout>

qwCommand::qwCommand(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwCommand"));
    qDebug().noquote() << objectName();

    m_TabWidget = new xqTabWidget(this);
    m_TabWidget->setTabPosition(QTabWidget::East);
    m_TabWidget->setTabBtnProperty(8);

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    setupControlSet(this);

    layout->addWidget(m_TabWidget, 1);
    setLayout(layout);

    serve(this, msgTable());

    // Unfolded and folded again, so the list ends folded with the east
    // side's arrow and tool tip.
    m_TabWidget->tabBar()->setFolding(true);
    m_TabWidget->tabBar()->setFolding(false);
    m_TabWidget->tabBar()->setFolding(true);
    m_TabWidget->setCurrentIndex(0);
}

void qwCommand::setupControlSet(QWidget* parent)
{
    for (const xToolRegistry::Row& row : xToolRegistry::rows()) {
        const xToolRegistry::Make make = xToolRegistry::creator(row.number);
        if (!make)
            continue;
        qDebug() << row.className;
        xqWidget* page = make(parent);
        if (page)
            addControlSet(page, QIcon(QString::fromUtf8(row.icon)), QString::fromUtf8(row.title));
    }
}

void qwCommand::addControlSet(xqWidget* page, const QIcon& icon, const QString& title)
{
    // The panel is as wide as the user drags its splitter: a tool scrolls
    // sideways there rather than widening the window past the screen.
    for (xqScrollArea* scroll : page->findChildren<xqScrollArea*>())
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_TabWidget->addTab(page, icon, title);
    page->setWindowTitle(title); // how the window names the tool in its messages
    addChildWidget(page);
}

const xqMsgTable<qwCommand>& qwCommand::msgTable()
{
    using P = qwCommand;
    static const xqMsgTable<P> table{
        {xMsg::Update_StyleSheet, [](P& panel, const QVariant&) { panel.m_TabWidget->updateStyleSheet(); }},
    };
    return table;
}

void qwCommand::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

QStringList qwCommand::closeTools()
{
    QStringList cut;
    for (int i = 0; i < m_TabWidget->count(); ++i) {
        QWidget* tool = m_TabWidget->widget(i);
        auto* toolPage = qobject_cast<xqWidget*>(tool);
        const auto* selfSender = dynamic_cast<const xSendsOnItsOwn*>(tool);
        const bool ranOnItsOwn = selfSender && selfSender->sendsOnItsOwn();
        QCloseEvent toolClose;
        QCoreApplication::sendEvent(tool, &toolClose);
        // Whatever sends in batches (Send Log, Encapsulate, a production
        // setup): the lines not yet sent stay unsent.
        QList<xqWidget*> senders = tool->findChildren<xqWidget*>();
        if (toolPage)
            senders.prepend(toolPage);
        bool cancelled = false;
        for (xqWidget* sender : senders) {
            if (sender->isSendingCommands()) {
                sender->cancelCommands();
                cancelled = true;
            }
        }
        if (cancelled || (ranOnItsOwn && !selfSender->sendsOnItsOwn()))
            cut << tool->windowTitle();
    }
    return cut;
}

void qwCommand::closeEvent(QCloseEvent* event)
{
    // The panel only hides, but for its tools it is a close.
    closeTools();
    hide();
    event->accept();
}
