/*
 * Builds four text edits in a foldable group and hands an edit's whole text to the filter rule
 * whenever it changes. Widgets are created first, because the layout and placeholder steps use the
 * stored pointers. The edits hold only text; the pass or block decision is left to the rule
 * object.
 */
#include "pages/traffic/qwAisMsgFilter.h"

#include "core/xqLanguist.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QDebug>
#include <QHBoxLayout>

int qwAisMsgFilter::m_ObjectId = 0;

qwAisMsgFilter::qwAisMsgFilter(QWidget* parent) : xqWidget(parent)
{
    // The number grows with each panel built and is not given back, so object names stay distinct:
    // _0, then _1.
    setObjectName(QStringLiteral("qwAisMsgFilter_%1").arg(m_ObjectId++));
    qDebug() << objectName();
    initObject();
    setupDisp();
    updateText();
    m_FilterGroup->setChecked(true);
}

void qwAisMsgFilter::initObject()
{
    m_FilterGroup = new xqGroupBox(this);
    m_FilterGroup->setFoldable(true);
    m_FilterGroup->setTitle(QStringLiteral("Filter"));
    for (int i = 0; i < xAisMsgFilter::xFilter_Count; ++i) {
        const auto which = xFilter(i);
        auto* mmsi = new xqPlainTextEdit(m_FilterGroup);
        auto* msgId = new xqPlainTextEdit(m_FilterGroup);
        for (auto* edit : {mmsi, msgId})
            edit->setMinimumHeight(1);
        // The signal carries no text, so the slot reads the full list back. The loop's locals are
        // captured by value because they are gone when the slot runs.
        connect(mmsi, &QPlainTextEdit::textChanged, this,
                [this, which, mmsi] { m_Filter.setMmsiList(which, mmsi->toPlainText()); });
        connect(msgId, &QPlainTextEdit::textChanged, this,
                [this, which, msgId] { m_Filter.setMsgIdList(which, msgId->toPlainText()); });
        m_MmsiList[size_t(i)] = mmsi;
        m_MsgIdList[size_t(i)] = msgId;
    }
}

void qwAisMsgFilter::setupDisp()
{
    auto* lists = new QHBoxLayout(m_FilterGroup);
    lists->setSpacing(1);
    lists->setContentsMargins(1, 1, 1, 1);
    // Left to right this is the order of the placeholders p[0] to p[3]; change both together.
    lists->addWidget(m_MmsiList[xAisMsgFilter::xFilter_Allow]);
    lists->addWidget(m_MmsiList[xAisMsgFilter::xFilter_Deny]);
    lists->addWidget(m_MsgIdList[xAisMsgFilter::xFilter_Allow]);
    lists->addWidget(m_MsgIdList[xAisMsgFilter::xFilter_Deny]);
    auto* own = new QHBoxLayout(this);
    own->setSpacing(0);
    own->setContentsMargins(0, 0, 0, 0);
    own->addWidget(m_FilterGroup, 1);
}

void qwAisMsgFilter::setChecked(bool unfolded)
{
    m_FilterGroup->setChecked(unfolded);
}

// Can be repeated to retranslate: placeholders are not content, so typed lists stay and no
// textChanged reaches the rule.
void qwAisMsgFilter::updateText()
{
    const auto& p = xAisMsgFilter::Placeholders;
    m_MmsiList[xAisMsgFilter::xFilter_Allow]->setPlaceholderText(xqLanguist::tr(p[0]));
    m_MmsiList[xAisMsgFilter::xFilter_Deny]->setPlaceholderText(xqLanguist::tr(p[1]));
    m_MsgIdList[xAisMsgFilter::xFilter_Allow]->setPlaceholderText(xqLanguist::tr(p[2]));
    m_MsgIdList[xAisMsgFilter::xFilter_Deny]->setPlaceholderText(xqLanguist::tr(p[3]));
}
