/*
 * Keeps a table of heard stations, a title row about the own ship and a detail tree in step with
 * the shared AIS store. announce only marks stations; flush, run by a one-shot timer or when the
 * list comes into sight, reads the marked ones and updates rows, title and tree together.
 * Selecting a row fixes the station the tree shows; until then it follows the last one heard. The
 * store's lock is taken again in nested calls, as when flush calls showDetail, so it must stay
 * re-entrant.
 */
#include "pages/traffic/qwVesselList.h"

#include "ais/xAisNotAvailable.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwAisObjectView.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTableView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// The title row's captions, translated; the column titles stay English.
constexpr const char* kCaptions[qwVesselList::TitleCount] = {
    QT_TRANSLATE_NOOP("xqLanguist", "Own MMSI:"),   QT_TRANSLATE_NOOP("xqLanguist", "Latitude:"),
    QT_TRANSLATE_NOOP("xqLanguist", "Longitude:"),  QT_TRANSLATE_NOOP("xqLanguist", "COG:"),
    QT_TRANSLATE_NOOP("xqLanguist", "SOG:"),        QT_TRANSLATE_NOOP("xqLanguist", "Vessel Type:"),
    QT_TRANSLATE_NOOP("xqLanguist", "Vessel Count:"),
};

const QString kKnots = QStringLiteral(" kn");

QString notAvailable()
{
    return xAisObjectViewText::notAvailableText();
}
} // namespace

qwVesselList::qwVesselList(QWidget* parent, int type)
    : xqWidget(parent), m_Type(type), m_OwnLatitude(xData_AisObject::NotAvailableLat),
      m_OwnLongitude(xData_AisObject::NotAvailableLon)
{
    setObjectName(QStringLiteral("qwVesselList"));

    m_Table = new xqTableView(this);
    m_Model = new xVesselTableModel(this);
    m_Table->setModel(m_Model);
    m_Table->setSortingEnabled(true);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->verticalHeader()->hide();
    // Needs the model in place, as the header ignores a request to hide a column it does not have
    // yet.
    setTableType();

    m_Clear = new xqPushButton(this);
    m_Clear->hide();
    m_View = new qwAisObjectView(this);
    m_View->installEventFilter(this);
    m_Trace = new QPlainTextEdit(this);
    m_Trace->setReadOnly(true);
    // Bounds the memory: past the limit the oldest lines go. This matters even while the pane is
    // hidden, since trace appends either way.
    m_Trace->setMaximumBlockCount(TraceLineLimit);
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
    m_FlushTimer.setSingleShot(true);
    m_FlushTimer.setInterval(FlushMs);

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
    // Relies on the enum running from OwnMmsi to OwnVesselType without a gap. The vessel count is
    // left out here and goes to the right of the stretch.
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
    // The selection model comes with the model set above. A later setModel on the table would
    // bring a new one, and this connection would have to be made again.
    connect(m_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handle_Selected_Object(m_Table->currentIndex()); });
    connect(&m_AgeTimer, &QTimer::timeout, this, &qwVesselList::handle_Timeout);
    connect(&m_FlushTimer, &QTimer::timeout, this, &qwVesselList::flush);

    if (m_Type == Compact) {
        m_Clear->hide();
        m_View->hide();
        m_Trace->hide();
    }
    // Comes after the Compact block so that it wins: in the data logger even a compact list shows
    // the clear button and the trace, while its detail tree stays hidden.
    if (xZarnAppConfig::isZarnDataLogger()) {
        m_Clear->show();
        m_Trace->show();
    }
}

void qwVesselList::setTableType()
{
    // Compact leaves just the MMSI, name and range columns; any other type shows all but the
    // number column.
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
    m_Clear->setText(xqLanguist::tr("Clear"));
    m_Clear->setToolTip(xqLanguist::tr("Clear vessel list"));
    for (int i = 0; i < TitleCount; ++i)
        m_Captions[size_t(i)]->setText(xqLanguist::tr(kCaptions[i]));
}

void qwVesselList::disableTitle(bool disable)
{
    // Works one way: true hides the title for good, and false does not bring it back. The hidden
    // labels are still updated, and the clear button is not affected.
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

void qwVesselList::announce(const QVector<uint>& stations)
{
    if (stations.isEmpty())
        return;
    m_Model->mark(stations);
    // A running timer is left alone. Restarting it with each call would let a steady stream of
    // stations put off the flush again and again; this way it comes FlushMs after the first mark.
    if (!m_FlushTimer.isActive())
        m_FlushTimer.start();
}

void qwVesselList::flush()
{
    // Called from showEvent, flush may run ahead of the timer, which would then fire once more for
    // the same marks.
    m_FlushTimer.stop();
    if (m_Model->markedCount() == 0)
        return;
    // On a page out of sight in a shown window the marks wait (one each,
    // however often heard): the table reads them all as it comes into sight.
    if (!isVisible() && window()->isVisible())
        return;
    // Runs handle_Selected_Object through currentRowChanged, so m_SelectedMMSI can be set before
    // the tree is chosen below. While the table has no row, the index is invalid and nothing gets
    // selected.
    if (!m_Table->selectionModel()->hasSelection())
        m_Table->setCurrentIndex(m_Model->index(0, 0)); // selects the first row's station
    // Held to the end of the function, so the own ship's data and the rows come from one state of
    // the store and entry pointers stay usable.
    qAisObjectData::Lock lock;
    // The own number is looked up only while it is 0; reset, or a VER sentence without a usable
    // number, sets it back to 0 and so starts the lookup again.
    if (m_OwnMMSI == 0 && qAisObjectData::ownShipAisData()) {
        m_OwnMMSI = qAisObjectData::ownShipMMSI();
        trace(QStringLiteral("own MMSI = %1 ").arg(m_OwnMMSI));
    }
    m_Model->setExcluded(m_OwnMMSI);
    // The own position first: the rows read now measure from it.
    if (m_OwnMMSI != 0 && m_Model->isMarked(m_OwnMMSI))
        showOwnShip();
    const xStationTableModel::Flushed flushed = m_Model->flush();
    // Marked stations the store has no entry for are traced in one joined append, not one per
    // station.
    if (!flushed.missing.isEmpty()) {
        QStringList lines;
        for (const uint32_t mmsi : flushed.missing)
            lines << QStringLiteral("MMSI %1 nullptr").arg(mmsi);
        trace(lines.join(QLatin1Char('\n')));
    }
    m_Values[VesselCount]->setText(QString::number(m_Model->rowCount()));
    // A sort orders the rows once; rows read later keep their places. The
    // arrow goes when they no longer stand as it says.
    QHeaderView* header = m_Table->horizontalHeader();
    if (header->sortIndicatorSection() >= 0
        && !m_Model->inOrder(header->sortIndicatorSection(), header->sortIndicatorOrder()))
        header->setSortIndicator(-1, header->sortIndicatorOrder());
    // While no station is selected the tree shows each heard station in
    // turn: the last one heard.
    if (m_SelectedMMSI == 0)
        showDetail(flushed.last);
    else if (flushed.read.contains(m_SelectedMMSI))
        showDetail(m_SelectedMMSI);
}

// The caller must hold the store's lock, as the entry is read through a pointer into the store.
// Without an entry, title and reference position keep their last values.
void qwVesselList::showOwnShip()
{
    const qAisObjectData::Entry* entry = qAisObjectData::getAisData(m_OwnMMSI);
    if (!entry)
        return;
    const xData_AisObject& o = *entry->AisObjectData();
    m_OwnLatitude = o.m_Latitude;
    m_OwnLongitude = o.m_Longitude;
    m_Model->setReference(m_OwnLatitude, m_OwnLongitude);
    m_Values[OwnMmsi]->setText(QString::number(m_OwnMMSI));
    m_Values[OwnLatitude]->setText(xAisObjectViewText::positionText(o.m_Latitude, 2, 'N'));
    m_Values[OwnLongitude]->setText(xAisObjectViewText::positionText(o.m_Longitude, 2, 'E'));
    // The record keeps tenths; the title shows degrees and knots, as the rows do.
    m_Values[OwnCog]->setText(xAisObjectViewText::cogText(o.m_Cog));
    // A missing speed gets the plain not-available text, without the unit behind it.
    m_Values[OwnSog]->setText(xAisNotAvailable::sog(o.m_Sog) ? notAvailable()
                                                              : xAisObjectViewText::sogText(o.m_Sog) + kKnots);
    m_Values[OwnVesselType]->setText(QString::number(o.m_ShipType));
}

void qwVesselList::showDetail(uint32_t mmsi)
{
    if (mmsi == 0)
        return;
    // Out of sight only the latest number is kept, each call replacing the one before, so the tree
    // is filled once when shown and not for each station heard meanwhile.
    if (!m_View->isVisible()) {
        m_DetailDue = mmsi; // shown when the tree comes into sight
        return;
    }
    m_DetailDue = 0;
    qAisObjectData::Lock lock;
    if (const qAisObjectData::Entry* entry = qAisObjectData::getAisData(mmsi))
        m_View->updateDispData(*entry->AisObjectData());
}

void qwVesselList::showEvent(QShowEvent* event)
{
    // Qt marks a widget visible before it sends the show event, so the visibility check in flush
    // lets this call through.
    xqWidget::showEvent(event);
    flush(); // what was heard while out of sight, before the first paint
}

bool qwVesselList::eventFilter(QObject* watched, QEvent* event)
{
    // Queued so that the tree finishes showing first. The number is read when the call runs: a
    // newer one is taken, and if the tree was filled meanwhile it is 0 and showDetail returns at
    // once. The event itself is passed on, not swallowed.
    if (watched == m_View && event->type() == QEvent::Show && m_DetailDue != 0)
        QMetaObject::invokeMethod(this, [this] { showDetail(m_DetailDue); }, Qt::QueuedConnection);
    return xqWidget::eventFilter(watched, event);
}

void qwVesselList::handle_Timeout()
{
    // Without a session the ages stand still, since no station could be heard anew.
    if (xZarnAppConfig::isSessionConnected())
        m_Model->tickAge();
}

void qwVesselList::handle_Selected_Object(const QModelIndex& index)
{
    const uint32_t mmsi = index.isValid() ? m_Model->mmsiAt(index.row()) : 0;
    if (mmsi == 0)
        return;
    {
        qAisObjectData::Lock lock;
        // The row can outlive the station's entry in the store. The selection then falls back to
        // 0, and the tree follows the last station heard. An invalid index never gets here and
        // leaves the selection as it was.
        if (qAisObjectData::getAisData(mmsi)) {
            m_SelectedMMSI = mmsi;
            showDetail(mmsi);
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
    // toUInt gives 0 for text that is empty, not a decimal number or too large, so "ABC" clears
    // the label and the own number below. "012345678" gives 12345678, while the label keeps the
    // leading zero. A usable number does not set m_OwnMMSI here; flush takes that from the store.
    const uint32_t value = identifier.toUInt();
    xData_AisClassB::setMMSI(value);
    if (value == 0) {
        m_Values[OwnMmsi]->clear();
        m_OwnMMSI = 0;
    }
}

void qwVesselList::clearRows()
{
    m_Model->clear();
    m_Values[VesselCount]->setText(QStringLiteral("0"));
    // Both resets run under one lock, so other holders of the lock never find just one of them
    // done.
    qAisObjectData::Lock lock;
    xData_AisDataBase::reset();
    qAisObjectData::clearAisData();
}

void qwVesselList::clearList()
{
    // Leaves the own ship's number and title values standing, unlike reset.
    clearRows();
}

void qwVesselList::reset()
{
    clearRows();
    for (int i = OwnMmsi; i <= OwnVesselType; ++i)
        m_Values[size_t(i)]->clear();
    m_OwnMMSI = 0;
}
