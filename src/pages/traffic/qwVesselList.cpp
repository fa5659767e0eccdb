#include "pages/traffic/qwVesselList.h"

#include "ais/xAisNotAvailable.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwAisObjectView.h"
#include "pages/traffic/xTailClosing.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTableView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QColor kEvenRow(236, 236, 236);

QString tr_(const char* source)
{
    return QCoreApplication::translate("xqLanguist", source);
}

constexpr const char* kCaptions[qwVesselList::TitleCount] = {
    "Own MMSI:", "Latitude:", "Longitude:", "COG:", "SOG:", "Vessel Type:", "Vessel Count:",
};

QString notAvailable()
{
    return xAisObjectViewText::notAvailableText();
}

// The report age: the seconds the table's clock (counting only while
// connected) moved on since the row's last refresh, worked out when read. The
// one-second tick moves the clock and repaints the column; it does not write
// every row. A value written sets the age it shows now (a text that is no
// number counts as 0).
class xAgeCell : public QStandardItem
{
public:
    explicit xAgeCell(const qint64& clock) : m_Clock(clock), m_Stamp(clock) {}
    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return int(m_Clock - m_Stamp);
        return QStandardItem::data(role);
    }
    void setData(const QVariant& value, int role) override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            QStandardItem::setData(value, role);
            return;
        }
        m_Stamp = m_Clock - value.toString().toInt();
        emitDataChanged();
    }
    QStandardItem* clone() const override { return new xAgeCell(m_Clock); }

private:
    const qint64& m_Clock;
    qint64 m_Stamp;
};
} // namespace

qwVesselList::qwVesselList(QWidget* parent, int type)
    : xqWidget(parent), m_Type(type), m_OwnLatitude(xData_AisObject::NotAvailableLat),
      m_OwnLongitude(xData_AisObject::NotAvailableLon)
{
    setObjectName(QStringLiteral("qwVesselList"));

    m_Table = new xqTableView(this);
    m_Model = new QStandardItemModel(0, ColumnCount, this);
    m_Model->setHorizontalHeaderLabels({
        QStringLiteral("No"), QStringLiteral("MMSI"), QStringLiteral("Ship's Name"), QStringLiteral("Call Sign"),
        QStringLiteral("Class"), QStringLiteral("SOG(Kn)"), QStringLiteral("COG"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("Range(NM)"), QString::fromUtf8("Bearing(\u00B0)"),
        QStringLiteral("Report Age(s)"),
    });
    m_Table->setModel(m_Model);
    m_Table->setSortingEnabled(true);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->verticalHeader()->hide();
    setTableType();

    m_Clear = new xqPushButton(this);
    m_Clear->hide();
    m_View = new qwAisObjectView(this);
    m_Trace = new QPlainTextEdit(this);
    m_Trace->setReadOnly(true);
    m_Trace->setMaximumBlockCount(TraceLineLimit);
    m_ForgetCursor = qAisObjectData::forgetCursor();
    m_Trace->hide();
    m_Splitter = new xqSplitter(this);
    m_Splitter->setOrientation(Qt::Horizontal);
    for (int i = 0; i < TitleCount; ++i) {
        m_Captions[size_t(i)] = new xqLabel(this);
        m_Captions[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_Values[size_t(i)] = new xqLabel(this);
        m_Values[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_Values[size_t(i)]->setTheProperty(11);
    }
    m_Values[VesselCount]->setText(QStringLiteral("0"));
    m_AgeTimer.setInterval(AgeIntervalMs);
    m_AgeTimer.start();

    updateText();
    auto* inner = new xqSplitter(this);
    inner->setOrientation(Qt::Vertical);
    inner->addWidget(m_Table);
    inner->addWidget(m_Trace);
    inner->setSizes({1, 0});
    m_Splitter->addWidget(inner);
    m_Splitter->addWidget(m_View);
    m_Splitter->setSizes({1, 0});

    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 5);
    title->setSpacing(10);
    for (int i = OwnMmsi; i <= OwnVesselType; ++i) {
        title->addWidget(m_Captions[size_t(i)]);
        title->addWidget(m_Values[size_t(i)]);
    }
    title->addStretch(1);
    title->addWidget(m_Captions[VesselCount]);
    title->addWidget(m_Values[VesselCount]);
    title->addWidget(m_Clear);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addWidget(m_Splitter, 1);

    connect(m_Clear, &QPushButton::clicked, this, &qwVesselList::clearList);
    connect(m_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handle_Selected_Object(m_Table->currentIndex()); });
    connect(&m_AgeTimer, &QTimer::timeout, this, &qwVesselList::handle_Timeout);
    // The model has sorted by then (the view's own connection came first).
    connect(m_Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        for (int row = 0; row < m_Model->rowCount(); ++row)
            setSessionColor(row);
    });

    if (m_Type == Compact) {
        m_Clear->hide();
        m_View->hide();
        m_Trace->hide();
    }
    if (xZarnAppConfig::isZarnDataLogger()) {
        m_Clear->show();
        m_Trace->show();
    }
}

void qwVesselList::setTableType()
{
    if (m_Type == Compact) {
        for (int c = 0; c < ColumnCount; ++c)
            m_Table->setColumnHidden(c, c != ColMmsi && c != ColName && c != ColRange);
    } else {
        m_Table->setColumnHidden(ColNo, true);
    }
    // Squeezed, the titles were cut: the table scrolls sideways instead.
    m_Table->setColumnsFitTitles(true);
}

void qwVesselList::updateText()
{
    m_Clear->setText(tr_("Clear"));
    m_Clear->setToolTip(tr_("Clear vessel list"));
    for (int i = 0; i < TitleCount; ++i)
        m_Captions[size_t(i)]->setText(tr_(kCaptions[i]));
}

void qwVesselList::disableTitle(bool disable)
{
    if (!disable)
        return;
    for (int i = 0; i < TitleCount; ++i) {
        m_Captions[size_t(i)]->hide();
        m_Values[size_t(i)]->hide();
    }
}

void qwVesselList::trace(const QString& line)
{
    m_Trace->appendPlainText(line);
}

void qwVesselList::updateDispData(uint32_t mmsi)
{
    qAisObjectData::Lock lock;
    if (qAisObjectData* entry = qAisObjectData::getAisData(mmsi)) {
        entry->update();
        if (m_SelectedMMSI == 0 || m_SelectedMMSI == mmsi)
            m_View->updateDispData(*entry->AisObjectData());
    } else {
        trace(QStringLiteral("MMSI %1 nullptr").arg(mmsi));
    }
    if (m_OwnMMSI == 0 && qAisObjectData::ownShipAisData()) {
        m_OwnMMSI = qAisObjectData::ownShipMMSI();
        trace(QStringLiteral("own MMSI = %1 ").arg(m_OwnMMSI));
    }
}

void qwVesselList::isExistedInTable(uint32_t mmsi)
{
    if (!m_Table->selectionModel()->hasSelection())
        m_Table->setCurrentIndex(m_Model->index(0, 0));
    qAisObjectData::Lock lock;
    qAisObjectData* entry = qAisObjectData::getAisData(mmsi);
    if (!entry)
        return;
    if (isShipExist(mmsi))
        updateShipData(entry, mmsi);
    else
        addShipData(entry, mmsi);
}

bool qwVesselList::isShipExist(uint32_t mmsi) const
{
    return rowOf(mmsi) >= 0;
}

int qwVesselList::rowOf(uint32_t mmsi) const
{
    const auto it = m_RowOf.constFind(mmsi);
    return it == m_RowOf.constEnd() || !it->isValid() ? -1 : it->row();
}

void qwVesselList::addShipData(qAisObjectData* entry, uint32_t mmsi)
{
    if (mmsi == m_OwnMMSI) {
        setShipData(entry, -1, mmsi);
        return;
    }
    while (!m_FreeRows.isEmpty()) {
        const QPersistentModelIndex free = m_FreeRows.takeLast();
        if (!free.isValid())
            continue;
        const int row = free.row();
        m_Model->setData(free, QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0')), Qt::EditRole);
        m_RowOf.insert(mmsi, free);
        setShipData(entry, row, mmsi);
        return;
    }
    const int row = m_Model->rowCount();
    auto* number = new QStandardItem;
    number->setData(row + 1, Qt::EditRole);
    number->setTextAlignment(Qt::AlignCenter);
    auto* mmsiCell = new QStandardItem;
    mmsiCell->setData(QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0')), Qt::EditRole);
    QList<QStandardItem*> cells{number, mmsiCell};
    for (int c = ColName; c < ColumnCount; ++c) {
        cells << (c == ColAge ? new xAgeCell(m_AgeClock) : new QStandardItem);
        if (c == ColLatitude || c == ColLongitude)
            cells.back()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_Model->appendRow(cells);
    m_RowOf.insert(mmsi, QPersistentModelIndex(mmsiCell->index()));
    m_Values[VesselCount]->setText(QString::number(m_Model->rowCount()));
    setShipData(entry, row, mmsi);
}

void qwVesselList::updateShipData(qAisObjectData* entry, uint32_t mmsi)
{
    const int row = rowOf(mmsi);
    if (row >= 0)
        setShipData(entry, row, mmsi);
}

void qwVesselList::setShipData(qAisObjectData* entry, int row, uint32_t mmsi)
{
    xData_AisObject& o = *entry->AisObjectData();
    if (mmsi == m_OwnMMSI) {
        m_OwnLatitude = o.m_Latitude;
        m_OwnLongitude = o.m_Longitude;
        m_Values[OwnMmsi]->setText(QString::number(m_OwnMMSI));
        m_Values[OwnLatitude]->setText(xAisObjectViewText::positionText(o.m_Latitude, 2, 'N'));
        m_Values[OwnLongitude]->setText(xAisObjectViewText::positionText(o.m_Longitude, 2, 'E'));
        m_Values[OwnCog]->setText(xAisNotAvailable::cog(o.m_Cog) ? notAvailable() : QString::number(o.m_Cog));
        m_Values[OwnSog]->setText(xAisNotAvailable::sog(o.m_Sog) ? notAvailable() : QString::number(o.m_Sog));
        m_Values[OwnVesselType]->setText(QString::number(o.m_ShipType));
        return;
    }
    if (row < 0 || row >= m_Model->rowCount())
        return;
    const auto set = [&](int column, const QVariant& value) {
        m_Model->setData(m_Model->index(row, column), value, Qt::EditRole);
    };
    set(ColName, checkString(o.m_Category == xData_AisObject::AtoN ? o.m_AtoNName : o.m_ShipName));
    set(ColCallSign, checkString(o.m_CallSign));
    set(ColClass, formatClass(o.m_Category));
    set(ColSog, xAisNotAvailable::sog(o.m_Sog) ? QVariant(notAvailable()) : QVariant(o.m_Sog / 10.0));
    set(ColCog, xAisNotAvailable::cog(o.m_Cog) ? QVariant(notAvailable()) : QVariant(o.m_Cog / 10.0));
    set(ColLatitude, xAisObjectViewText::positionText(o.m_Latitude, 2, 'N'));
    set(ColLongitude, xAisObjectViewText::positionText(o.m_Longitude, 2, 'E'));
    const bool placed = !xAisNotAvailable::position(m_OwnLatitude, m_OwnLongitude)
                        && !xAisNotAvailable::position(o.m_Latitude, o.m_Longitude);
    if (placed) {
        const double range = o.setRangeRefPos(m_OwnLatitude, m_OwnLongitude);
        o.setBearingRefPos(m_OwnLatitude, m_OwnLongitude);
        set(ColRange, QString::number(range, 'f', 2));
        set(ColBearing, o.m_Bearing);
    } else {
        set(ColRange, notAvailable());
        set(ColBearing, notAvailable());
    }
    set(ColAge, 0);
    setSessionColor(row);
}

void qwVesselList::setSessionColor(int row)
{
    const QBrush brush(row % 2 == 0 ? kEvenRow : QColor(Qt::white));
    for (int c = 0; c < ColumnCount; ++c)
        m_Model->setData(m_Model->index(row, c), brush, Qt::BackgroundRole);
}

QString qwVesselList::checkString(const std::string& text)
{
    QString s = QString::fromStdString(text);
    int end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char('@'))
        --end;
    s.truncate(end);
    return s;
}

QString qwVesselList::formatClass(int category)
{
    switch (category) {
    case xData_AisObject::ClassA: return QStringLiteral("[A]");
    case xData_AisObject::ClassB: return QStringLiteral("[B]");
    case xData_AisObject::BaseStation: return QStringLiteral("[BASE]");
    case xData_AisObject::AtoN: return QStringLiteral("[AtoN]");
    default: return QStringLiteral("--");
    }
}

void qwVesselList::handle_Timeout()
{
    if (!xZarnAppConfig::isSessionConnected())
        return;
    ++m_AgeClock;
    if (m_Model->rowCount() > 0)
        emit m_Model->dataChanged(m_Model->index(0, ColAge), m_Model->index(m_Model->rowCount() - 1, ColAge),
                                  {Qt::DisplayRole, Qt::EditRole});
}

void qwVesselList::handle_Selected_Object(const QModelIndex& index)
{
    const QStandardItem* cell = index.isValid() ? m_Model->item(index.row(), ColMmsi) : nullptr;
    if (!cell)
        return;
    const uint32_t mmsi = cell->text().toUInt();
    {
        qAisObjectData::Lock lock;
        if (qAisObjectData* entry = qAisObjectData::getAisData(mmsi)) {
            entry->update();
            m_SelectedMMSI = mmsi;
            m_View->updateDispData(*entry->AisObjectData());
        } else {
            m_SelectedMMSI = 0;
        }
    }
    trace(QStringLiteral("index row %1").arg(index.row()));
    trace(QStringLiteral("mmsi %1").arg(mmsi));
}

void qwVesselList::handle_Nmea0183(const QString& formatter)
{
    if (formatter != QLatin1String("VER"))
        return;
    const QString identifier = QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
    m_Values[OwnMmsi]->setText(identifier);
    const uint32_t value = identifier.toUInt();
    xData_AisClassB::setMMSI(value);
    if (value == 0) {
        m_Values[OwnMmsi]->clear();
        m_OwnMMSI = 0;
    }
}

void qwVesselList::clearRows()
{
    m_RowOf.clear(); // before the rows go: no index to move
    m_FreeRows.clear();
    m_Model->setRowCount(0);
    m_Values[VesselCount]->setText(QStringLiteral("0"));
    qAisObjectData::Lock lock;
    xData_AisDataBase::reset();
    qAisObjectData::clearAisData();
}

void qwVesselList::clearList()
{
    clearRows();
}

void qwVesselList::dropForgotten()
{
    qAisObjectData::Lock lock;
    closeFreeRows();
    const qAisObjectData::Forgotten forgotten = qAisObjectData::forgottenSince(m_ForgetCursor);
    std::vector<uint32_t> gone;
    if (forgotten.lost) {
        for (auto it = m_RowOf.cbegin(); it != m_RowOf.cend(); ++it)
            gone.push_back(it.key());
    } else {
        gone = forgotten.mmsis;
    }
    // A forgotten station's row is kept for the next new station, which
    // overwrites it: at the model's limit every new station takes the row of
    // one forgotten, and the table neither grows nor shifts (removing rows
    // above thousands of others costs Qt's item model dearly). The host
    // closes the rows no station took at the end of its tick (closeFreeRows).
    for (const uint32_t mmsi : gone) {
        if (qAisObjectData::getAisData(mmsi))
            continue; // heard again since: the model holds it
        const QPersistentModelIndex cell = m_RowOf.take(mmsi);
        if (cell.isValid())
            m_FreeRows << cell;
    }
}

void qwVesselList::closeFreeRows()
{
    // Rows freed that no new station took go now, from the bottom (xTailClosing).
    std::vector<int> free;
    for (const QPersistentModelIndex& index : qAsConst(m_FreeRows))
        if (index.isValid())
            free.push_back(index.row());
    m_FreeRows.clear();
    const xTailClosing plan = closeFromTail(m_Model->rowCount(), free);
    for (const auto& [from, into] : plan.moves) {
        for (int c = 0; c < ColumnCount; ++c) {
            const QModelIndex source = m_Model->index(from, c);
            const QModelIndex target = m_Model->index(into, c);
            if (c == ColAge)
                m_Model->setData(target, source.data(Qt::EditRole), Qt::EditRole);
            else
                m_Model->setItemData(target, m_Model->itemData(source));
        }
        const uint32_t moved = m_Model->index(into, ColMmsi).data().toString().toUInt();
        if (m_RowOf.contains(moved))
            m_RowOf.insert(moved, QPersistentModelIndex(m_Model->index(into, ColMmsi)));
    }
    if (plan.end < m_Model->rowCount())
        m_Model->removeRows(plan.end, m_Model->rowCount() - plan.end);
    m_Values[VesselCount]->setText(QString::number(m_Model->rowCount()));
}

void qwVesselList::reset()
{
    clearRows();
    for (int i = OwnMmsi; i <= OwnVesselType; ++i)
        m_Values[size_t(i)]->clear();
    m_OwnMMSI = 0;
}
