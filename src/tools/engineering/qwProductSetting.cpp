/*
 * Builds a page with two product tabs above one send button and routes messages to them through a
 * static table. A device message can bring a tab to the front, while each product's update message
 * refreshes that product's tab. The button asks the tab in front whether it is ready, then hands
 * over its command document. Both tabs must exist before the page is registered for messages,
 * because the handlers use them unchecked.
 */
#include "qwProductSetting.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "model/device/xZarnProductTable.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "tools/engineering/qwProductSetting_T573.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QDebug>
#include <QVBoxLayout>

qwProductTabEmpty::qwProductTabEmpty(QWidget* parent) : qwProductTab(parent)
{
    m_Commands = new xqPlainTextEdit(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Commands);
}

// Hands out the editor's own document, not a copy, so a send starts from the text the pane holds
// at the click.
QTextDocument* qwProductTabEmpty::getCommands()
{
    return m_Commands->document();
}

qwProductSetting::qwProductSetting(QWidget* parent, const Tabs& tabs) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwProductSetting"));
    qDebug().noquote() << objectName();
    m_Tabs = new xqTabWidget(this);
    // Never returns null, so the message handlers and the send can use either tab without a check.
    auto make = [this](const MakeTab& maker) -> qwProductTab* {
        qwProductTab* t = maker ? maker(this) : nullptr;
        return t ? t : new qwProductTabEmpty(this);
    };
    m_T573 = tabs.t573 ? make(tabs.t573) : new qwProductSetting_T573(this);
    addChildWidget(m_T573);
    m_K765 = tabs.k765 ? make(tabs.k765) : new qwProductSetting_K765(this);
    addChildWidget(m_K765);
    // The order of these two calls fixes the indices: T573 gets 0 and K765 gets 1, as the Tab enum
    // expects.
    m_Tabs->addTab(m_T573, QStringLiteral("T573"));
    m_Tabs->addTab(m_K765, QStringLiteral("K765"));
    m_Send = new xqPushButton(this);
    m_Send->setText(QStringLiteral("Send Commands"));

    // The bar is laid out once, in the page's column above the pages: the
    // tab widget keeps only the pages.
    m_Tabs->setTabBarSeparate(true);
    m_Tabs->setTabPosition(QTabWidget::North);
    m_Tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* body = new xqWidget(this);
    body->setTheProperty(3);
    auto* bodyBox = new QVBoxLayout(body);
    bodyBox->setSpacing(0);
    bodyBox->setContentsMargins(0, 0, 0, 0);
    bodyBox->addWidget(m_Tabs, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(new xqLabel(QStringLiteral("Product setting"), this));
    column->addWidget(m_Tabs->tabBar());
    column->addWidget(body, 1);
    column->addWidget(m_Send);
    xqScrollArea::setPageLayout(this, column, new xqWidget(this));

    serve(this, msgTable());
    connect(m_Send, &QPushButton::clicked, this, &qwProductSetting::handle_SendCommands);
    // The first page added to a QTabWidget is already current, so selecting index 0 alone would
    // change nothing. Going by index 1 makes both calls real switches, ending on T573.
    m_Tabs->setCurrentIndex(Tab_K765);
    m_Tabs->setCurrentIndex(Tab_T573);
}

// Built on the first call and shared by all pages; the entries capture nothing and get their page
// as an argument.
const xqMsgTable<qwProductSetting>& qwProductSetting::msgTable()
{
    using P = qwProductSetting;
    static const xqMsgTable<P> table{
        {xMsg::Update_DeviceInfo, [](P& page, const QVariant&) { page.handle_UpdateDeviceInfo(); }},
        {xMsg::Update_CorVaneT573, [](P& page, const QVariant&) { page.m_T573->updateDispData(); }},
        {xMsg::Update_UserData_K765, [](P& page, const QVariant&) { page.m_K765->updateDispData(); }},
    };
    return table;
}

void qwProductSetting::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwProductSetting::handle_UpdateDeviceInfo()
{
    if (!xZarnAppConfig::isSessionConnected() || xZarnAppConfig::getAppType() != xZarnAppConfig::AppType_ZarnDataLogger)
        return;
    // The product table's number goes straight to setCurrentIndex() below, so renumbering either
    // enum alone stops the build instead of opening the wrong tab.
    static_assert(int(Tab_T573) == xZarnProductTable::Engineering_T573
                  && int(Tab_K765) == xZarnProductTable::Engineering_K765);
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    if (!product)
        qDebug() << "unknoe product type";
    else if (product->engineeringTab != xZarnProductTable::Engineering_None)
        m_Tabs->setCurrentIndex(product->engineeringTab);
}

void qwProductSetting::handle_SendCommands()
{
    // Any index other than K765's falls to T573, so there is a tab to ask in every case.
    qwProductTab* current = m_Tabs->currentIndex() == Tab_K765 ? m_K765 : m_T573;
    if (!current->readyToSend())
        return;
    sendCommands(current->getCommands(), xSendData_NMEA0183 | xSendData_CompleteSignal | xSendData_ProgressBar,
                 m_SendIntervalMs);
}
