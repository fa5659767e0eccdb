/*
 * Lets the user switch the store's per-parameter flags through lists whose entry 0 means 'V' and
 * entry 1 means 'A'. A refresh copies the store into the lists and takes a new baseline, while a
 * user's change runs handleDataChanged, which copies the lists into the store and emits
 * signal_DataChanged. The two directions meet at m_Lock: refreshes hold it while they move the
 * lists, and the slot gives up when it cannot take it.
 */
#include "qwTagBlock.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"

#include <QGridLayout>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {
constexpr int Shown[] = {TBPar_CPC, TBPar_CPS};
}

qwTagBlock::qwTagBlock(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwTagBlock"));
    init();
    setupDisp();
    updateText();
    setupConnection();
    // The program's start: every output off until the device reports its own.
    for (size_t i = 0; i < m_Lists.size(); ++i)
        xData_TagBlock::setTalkerFunction(int(i), 'V');
    // Must follow the loop: handleDataChanged writes m_Shown back for every unchanged list, and
    // m_Shown holds zero characters until this call copies the 'V' flags into it.
    updatePreviousData();
    handleDataChanged();
}

void qwTagBlock::init()
{
    m_Group = new xqGroupBox(this);
    for (size_t i = 0; i < m_Lists.size(); ++i) {
        // Hidden parameters get a list too, so the loops over m_Lists never meet a null pointer.
        m_Lists[i] = new xqComboBox(this);
        fill(m_Lists[i]);
        if (int(i) != TBPar_CPC && int(i) != TBPar_CPS)
            m_Lists[i]->hide();
    }
    m_LblUnixTime = new xqLabel(this);
    m_LblSourceId = new xqLabel(this);
}

void qwTagBlock::fill(xqComboBox* box)
{
    box->addItem(xqLanguist::tr("Disabled"), QStringLiteral("V"));
    box->addItem(xqLanguist::tr("Enabled"), QStringLiteral("A"));
}

void qwTagBlock::setupDisp()
{
    auto* grid = new QGridLayout(m_Group);
    grid->setSpacing(2);
    grid->addWidget(m_LblUnixTime, 0, 0);
    grid->addWidget(m_Lists[TBPar_CPC], 0, 1, 1, 2);
    grid->addWidget(m_LblSourceId, 1, 0);
    grid->addWidget(m_Lists[TBPar_CPS], 1, 1, 1, 2);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Group);
}

void qwTagBlock::setupConnection()
{
    serve(this, msgTable());
    for (xqComboBox* box : m_Lists)
        connect(box, &QComboBox::currentTextChanged, this, &qwTagBlock::handleDataChanged, Qt::UniqueConnection);
}

const xqMsgTable<qwTagBlock>& qwTagBlock::msgTable()
{
    using P = qwTagBlock;
    static const xqMsgTable<P> table{
        {xMsg::Update_TagBlockData, &P::updateDispData},
        {xMsg::Update_Language, &P::updateText},
    };
    return table;
}

void qwTagBlock::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwTagBlock::updateText()
{
    QMutexLocker locker(&m_Lock);
    m_Group->setTitle(xqLanguist::tr("Tag Block"));
    m_LblUnixTime->setText(xqLanguist::tr("UNIX time"));
    m_LblSourceId->setText(xqLanguist::tr("Source Id"));
    for (int par : Shown) {
        xqComboBox* box = m_Lists[size_t(par)];
        // clear() drops the selection, so the position is kept and set again; the text changes
        // this emits reach handleDataChanged, which the held lock turns away.
        const int chosen = box->currentIndex();
        box->clear();
        fill(box);
        box->setCurrentIndex(chosen);
    }
}

void qwTagBlock::updateDispData()
{
    QMutexLocker locker(&m_Lock);
    for (size_t i = 0; i < m_Lists.size(); ++i)
        m_Lists[i]->setCurrentIndex(xData_TagBlock::getTalkerFunction(int(i)) == 'A' ? 1 : 0);
    updatePreviousData();
}

void qwTagBlock::handleDataChanged()
{
    if (!m_Lock.tryLock(0))
        return;
    for (size_t i = 0; i < m_Lists.size(); ++i) {
        // A list the user left (or put back) as shown keeps the flag it showed.
        if (m_Lists[i]->isChanged())
            xData_TagBlock::setTalkerFunction(int(i), m_Lists[i]->currentIndex() == 1 ? 'A' : 'V');
        else
            xData_TagBlock::restoreTalkerFunction(int(i), m_Shown[i]);
    }
    // Released before the signal, so a receiver that calls updateDispData or updateText in turn
    // can take the lock; QMutex is not recursive and would deadlock.
    m_Lock.unlock();
    emit signal_DataChanged(true);
}

bool qwTagBlock::isChanged() const
{
    return widgetGroup()->isChanged();
}

void qwTagBlock::updatePreviousData()
{
    widgetGroup()->updatePreviousData();
    // The flags come from the store, not the lists: an 'X' there shows as entry 0 but stays 'X' in
    // m_Shown, ready to be restored.
    for (size_t i = 0; i < m_Shown.size(); ++i)
        m_Shown[i] = xData_TagBlock::getTalkerFunction(int(i));
}
