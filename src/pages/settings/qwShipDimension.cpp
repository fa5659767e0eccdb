/*
 * Shows four spin boxes for the antenna distances and keeps them and the xData_AisClassB store in
 * step in both directions. An edit runs through handle_DataChange into the store and out as
 * signal_DataChanged; an SSD message runs through updateDispData from the store into the boxes.
 * m_Lock tells the two apart: a refresh holds it, so the change signals it causes write nothing
 * back. m_Shown supplies the value for boxes the user left alone.
 */
#include "qwShipDimension.h"

#include "pages/aton/qwDimensionPaint.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "device/xData_AisClassB.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QVBoxLayout>

int qwShipDimension::m_ObjectIId = 1;

qwShipDimension::qwShipDimension(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwShipDimension %1").arg(m_ObjectIId++));
    qDebug() << objectName();
    // The later steps use the widgets init creates; connecting last keeps this setup from reaching
    // handle_DataChange.
    init();
    setupDisp();
    updateText();
    setupConnection();
}

void qwShipDimension::init()
{
    m_Group = new xqGroupBox(this);
    m_Paint = new qwDimensionPaint(this);
    m_Paint->setShapType(0);
    const char* letters[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < m_Box.size(); ++i) {
        m_Box[i] = new xqSpinBox(this);
        m_Box[i]->setRange(0, i < 2 ? MaxAB : MaxCD);
        m_Letter[i] = new xqLabel(QString::fromLatin1(letters[i]), this);
        m_Letter[i]->setStyleSheet(QStringLiteral("text-align: right;"));
        m_Letter[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_Unit[i] = new xqLabel(this);
    }
}

void qwShipDimension::setupDisp()
{
    auto* stack = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        stack->addWidget(m_Letter[size_t(i)], i, 0, Qt::AlignRight);
        stack->addWidget(m_Box[size_t(i)], i, 1);
        stack->addWidget(m_Unit[size_t(i)], i, 2);
    }
    auto* inner = new QHBoxLayout(m_Group);
    inner->addWidget(m_Paint, 1);
    inner->addLayout(stack);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Group);
}

void qwShipDimension::setupConnection()
{
    serve(this, msgTable());
    for (xqSpinBox* box : m_Box)
        connect(box, &QSpinBox::textChanged, this, &qwShipDimension::handle_DataChange);
}

void qwShipDimension::updateText()
{
    m_Group->setTitle(xqLanguist::tr("Ship's Dimensions and GNSS Antenna Location"));
    for (size_t i = 0; i < m_Box.size(); ++i) {
        m_Unit[i]->setText(xqLanguist::tr("m"));
        m_Box[i]->setToolTip(i < 2 ? xqLanguist::tr("0 ~ 511 meter") : xqLanguist::tr("0 ~ 63 meter"));
    }
}

void qwShipDimension::setTitle(const QString& text)
{
    m_Group->setTitle(text);
}

void qwShipDimension::updateDispData()
{
    // setValue emits textChanged synchronously, and handle_DataChange gives up when it finds this
    // mutex taken. Without it, the first setValue could store the new A beside the old B, C and D.
    QMutexLocker locker(&m_Lock);
    m_Box[0]->setValue(xData_AisClassB::dimension_A());
    m_Box[1]->setValue(xData_AisClassB::dimension_B());
    m_Box[2]->setValue(xData_AisClassB::dimension_C());
    m_Box[3]->setValue(xData_AisClassB::dimension_D());
    m_Shown = {xData_AisClassB::posRefA(), xData_AisClassB::posRefB(), xData_AisClassB::posRefC(),
               xData_AisClassB::posRefD()};
    widgetGroup()->updatePreviousData();
}

void qwShipDimension::reset()
{
    // Not under the lock: the zeros go into the store, every one of them.
    m_Shown = {};
    // m_Shown is zeroed first because each setValue may run handle_DataChange, which writes
    // m_Shown for unchanged boxes.
    for (xqSpinBox* box : m_Box)
        box->setValue(0);
    // A box already at 0 emits nothing, so the store is written here in any case.
    xData_AisClassB::setPosRef(0, 0, 0, 0);
    emit signal_DataChanged(isChanged());
}

bool qwShipDimension::isChanged() const
{
    return widgetGroup()->isChanged();
}

void qwShipDimension::updatePreviousData()
{
    m_Shown = {xData_AisClassB::posRefA(), xData_AisClassB::posRefB(), xData_AisClassB::posRefC(),
               xData_AisClassB::posRefD()};
    widgetGroup()->updatePreviousData();
}

void qwShipDimension::handle_DataChange()
{
    // A refresh on this same thread may hold the non-recursive mutex, so waiting for it would
    // deadlock.
    if (!m_Lock.tryLock(0))
        return;
    // With 600 stored for A the box stops at 511; editing only C to 10 still passes 600 for A,
    // because an unchanged box yields m_Shown.
    const auto value = [this](size_t i) { return m_Box[i]->isChanged() ? uint32_t(m_Box[i]->value()) : m_Shown[i]; };
    xData_AisClassB::setPosRef(value(0), value(1), value(2), value(3));
    // Released before the signal so that a slot may call updateDispData, which locks the same
    // mutex.
    m_Lock.unlock();
    emit signal_DataChanged(isChanged());
}

const xqMsgTable<qwShipDimension>& qwShipDimension::msgTable()
{
    using P = qwShipDimension;
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (var.toString() == QLatin1String("SSD"))
                 page.updateDispData();
         }},
        {xMsg::Update_Language, &P::updateText},
    };
    return table;
}

void qwShipDimension::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwShipDimension::paintEvent(QPaintEvent* event)
{
    // Real widths exist only after layout, hence the check while painting. Once C and D are as
    // wide as A the condition is false, so repaints do not keep changing the layout.
    if (m_Box[0]->width() > m_Box[2]->width()) {
        m_Box[2]->setMinimumWidth(m_Box[0]->width());
        m_Box[3]->setMinimumWidth(m_Box[0]->width());
    }
    xqWidget::paintEvent(event);
}
