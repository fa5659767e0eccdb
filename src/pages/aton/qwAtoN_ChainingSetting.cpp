/*
 * Shows the chaining list as a grid of rows that all work on one shared set of rules, m_Rules. A
 * reset, new chaining data or a message goes to the rules first, and showRows() then refreshes the
 * rows from them. The constructor creates and places the rows before its closing reset() shows
 * them.
 */
#include "pages/aton/qwAtoN_ChainingSetting.h"

#include "core/xMsg.h"

#include "pages/aton/qwAtoN_MMSI_Configuration.h"

#include "core/xZarnAppConfig.h"
#include "core/ui/xqStyleSheet.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

qwAtoN_ChainingSetting::qwAtoN_ChainingSetting(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAtoN_ChainingSetting"));
    qDebug().noquote() << objectName();
    init();
    setupDisp();
    serve(this, msgTable());
    reset();
}

void qwAtoN_ChainingSetting::init()
{
    m_Group = new xqGroupBox(this);
    m_Group->setTitle(QStringLiteral("Chaining List"));
    for (int i = 0; i < xAtoNChainingList::RowCount; ++i) {
        // Each row gets the shared rules and its own index into them, so m_Rules must be used with
        // the same RowCount.
        m_Rows[size_t(i)] = new qwAtoN_MMSI_Configuration(m_Rules, i, this);
        addChildWidget(m_Rows[size_t(i)]);
    }
}

void qwAtoN_ChainingSetting::setupDisp()
{
    auto* grid = new QGridLayout(m_Group);
    grid->setSpacing(xqStyleSheet::getLayoutSpacing());
    // The controls go straight into the common grid, one column each, so they line up across the
    // rows.
    for (int i = 0; i < xAtoNChainingList::RowCount; ++i) {
        int column = 0;
        for (QWidget* control : m_Rows[size_t(i)]->controls())
            grid->addWidget(control, i, column++);
    }
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding), xAtoNChainingList::RowCount,
                  4);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    if (xZarnAppConfig::isZarnDataLogger()) {
        auto* scroll = new xqScrollArea(this);
        scroll->setWidget(m_Group);
        box->addWidget(scroll);
    } else {
        box->addWidget(m_Group);
    }
}

// Refreshes all rows, because a change in the shared rules may concern more than one.
void qwAtoN_ChainingSetting::showRows()
{
    for (qwAtoN_MMSI_Configuration* row : m_Rows)
        row->updateDispaly();
}

void qwAtoN_ChainingSetting::updateData_Chaining()
{
    m_Rules.updateData_Chaining();
    showRows();
}

void qwAtoN_ChainingSetting::reset()
{
    m_Rules.reset();
    showRows();
}

const xqMsgTable<qwAtoN_ChainingSetting>& qwAtoN_ChainingSetting::msgTable()
{
    using P = qwAtoN_ChainingSetting;
    static const xqMsgTable<P> table{
        // What the chaining list follows (xAtoNChainingList::handleMsg).
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant& var) {
             // The rules decide whether the message matters; on false the rows stay as they are.
             if (page.m_Rules.handleMsg(xMsg::Session_Disconnected, var))
                 page.showRows();
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (page.m_Rules.handleMsg(xMsg::Update_Nmea0183_Formatter, var))
                 page.showRows();
         }},
    };
    return table;
}

void qwAtoN_ChainingSetting::handle_MsgObj(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
