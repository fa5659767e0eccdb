/*
 * Builds the four-group page and keeps it in step with the device stores. Incoming messages are
 * looked up in msgTable; the static-data handlers then read the shared stores afresh and write the
 * texts into the label pairs, while a layout from xHomeData decides which pairs are visible.
 * Vessel and satellite news is not painted on arrival: stations go to the vessel table's queue,
 * and satellite data marks a gate that the sky timer asks later. Clicks travel the other way,
 * through askForPage to the parent. The page starts disabled and is enabled by Session_Connected.
 */
#include "pages/monitor/qwHomePage.h"

#include "device/xData_AisClassB.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "pages/monitor/qwSatelliteView.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwVesselList.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/views/qwLabelText.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QTimer>
#include <QVBoxLayout>


namespace {

constexpr int kHomePageKind = 11;
constexpr int kHomeGroupKind = 1;
constexpr int kGnssGroupKind = 4;
constexpr int kHomeClickableLabelKind = 12;

// The message each group's click sends.
constexpr int kGroupTarget[qwHomePage::GroupCount] = {
    xMsg::Switch_Current_Tab_Configuration,
    xMsg::Switch_Current_Tab_GNSS,
    xMsg::Switch_Current_Tab_OtherVessel,
};

// The stretch in front pushes the label to the far end of the row. The row has no parent yet; the
// caller's addLayout takes ownership of it.
QHBoxLayout* linkRow(xqLabel* label)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(label, 0, Qt::AlignBottom); // the layout gives the label its parent
    return row;
}

// Puts several pairs on one line. A Qt layout gives hidden widgets no space, so pairs meant for
// different products can share a row and the visible ones fill it.
QHBoxLayout* pairRow(std::initializer_list<qwLabelText*> pairs)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    for (qwLabelText* pair : pairs)
        row->addWidget(pair);
    return row;
}

} // namespace

qwHomePage::qwHomePage(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwHomePage"));
    qDebug().noquote() << objectName();
    // The order matters: updateText and reset use the widgets that init creates, and the "More..."
    // labels have no parent until setupDisp puts them into a layout. reset comes last so that the
    // page starts empty and disabled.
    init();
    updateText();
    setupDisp();
    setupConnection();
    setTheProperty(kHomePageKind);
    reset();
}

void qwHomePage::init()
{
    // The page is a first parent only; setupDisp moves the pairs into the static group when it
    // lays them out.
    for (auto& pair : m_Pairs)
        pair = new qwLabelText(this, true);
    for (int g = 0; g < GroupCount; ++g) {
        auto* box = new xqGroupBox(this);
        box->setTheProperty(g == Group_Gnss ? kGnssGroupKind : kHomeGroupKind);
        box->setClickable(true);
        m_Groups[size_t(g)] = box;
        auto* more = new xqLabel; // adopted by its group's layout
        more->setTheProperty(kHomeClickableLabelKind);
        xqKeepAnyScriptHeight(more); // the Chinese text keeps its group's height
        m_More[size_t(g)] = more;
    }
    m_Identity = new qwGrpNMEA0183_VER(this, qwGrpNMEA0183_VER::Form_Compact);
    addChildWidget(m_Identity);

    m_SkyPlot = new qwSatelliteView(m_Groups[Group_Gnss]);
    m_SkyPlot->setViewMode(MODE_POS_VIEW);
    m_SkyPlot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_SkyPlot->setPaintTextFlag(0);

    m_Vessels = new qwVesselList(m_Groups[Group_Vessels], qwVesselList::Compact);
    m_Vessels->disableTitle(true);

    m_SkyGate.setSelected(true); // the plot's own visibility decides
    m_SkyTimer.setInterval(SkyTickMs);
    // The timer runs from here on, connected or not. A tick without satellite news ends in
    // handle_SkyTick without a repaint.
    m_SkyTimer.start();
}

void qwHomePage::setupDisp()
{
    using P = xHomeData;
    auto* data = new QVBoxLayout(m_Groups[Group_Static]);
    data->setSpacing(0);
    // Keeps the left, top and right margins the layout already has and drops the bottom one, so
    // that the link row sits on the group's lower edge.
    data->setContentsMargins(data->contentsMargins().left(), data->contentsMargins().top(),
                             data->contentsMargins().right(), 0);
    data->addWidget(m_Pairs[P::Pair_Mmsi]);
    data->addLayout(pairRow({m_Pairs[P::Pair_ShipName], m_Pairs[P::Pair_AtoNName], m_Pairs[P::Pair_Spare5]}));
    data->addLayout(pairRow({m_Pairs[P::Pair_CallSign], m_Pairs[P::Pair_Spare6]}));
    data->addLayout(pairRow({m_Pairs[P::Pair_VesselType], m_Pairs[P::Pair_Spare7]}));
    data->addLayout(linkRow(m_More[Group_Static]));

    auto* gnss = new QVBoxLayout(m_Groups[Group_Gnss]);
    gnss->setSpacing(0);
    gnss->setContentsMargins(gnss->contentsMargins().left(), gnss->contentsMargins().top(),
                             gnss->contentsMargins().right(), 0);
    gnss->addWidget(m_SkyPlot, 1);
    gnss->addLayout(linkRow(m_More[Group_Gnss]));

    auto* vessels = new QVBoxLayout(m_Groups[Group_Vessels]);
    vessels->setSpacing(0);
    vessels->setContentsMargins(0, 0, 0, 0);
    vessels->addWidget(m_Vessels, 1);
    vessels->addLayout(linkRow(m_More[Group_Vessels]));

    auto* grid = new QGridLayout;
    grid->addWidget(m_Groups[Group_Static], 0, 0);
    grid->addWidget(m_Identity, 0, 1);
    grid->addWidget(m_Groups[Group_Gnss], 1, 0);
    grid->addWidget(m_Groups[Group_Vessels], 1, 1);
    // Equal stretch for both rows and both columns shares spare space evenly among the four
    // groups.
    for (int i = 0; i < 2; ++i) {
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }

    // The datalogger's window may be smaller than the four groups: they scroll.
    xqScrollArea::setPageLayout(this, grid, xZarnAppConfig::isZarnDataLogger() ? new xqWidget : nullptr);
}

void qwHomePage::setupConnection()
{
    serve(this, msgTable());
    connect(&m_SkyTimer, &QTimer::timeout, this, &qwHomePage::handle_SkyTick);
    for (int g = 0; g < GroupCount; ++g) {
        // The frame and the label lead to the same askForPage. The loop variable is captured by
        // value because it is gone by the time a click arrives.
        connect(m_Groups[size_t(g)], &xqGroupBox::single_MouseRelease, this, [this, g] { askForPage(Group(g)); });
        connect(m_More[size_t(g)], &xqLabel::clicked, this, [this, g] { askForPage(Group(g)); });
    }
}

// A click on a label reaches its group as well (the label passes the release
// on): one click asks once. A disabled page gets no clicks at all.
void qwHomePage::askForPage(Group g)
{
    // Example: a click on the GNSS label calls this twice, once for the label and once for its
    // group. The first call sets the flag and queues the message; the second finds the flag set
    // and returns, so one Switch_Current_Tab_GNSS goes out.
    if (!isEnabled() || m_AskQueued[size_t(g)])
        return;
    m_AskQueued[size_t(g)] = true;
    // The zero delay runs the lambda after the current click has been handled completely, when
    // both signals have been seen. With the page as context, Qt drops the call if the page is
    // destroyed first.
    QTimer::singleShot(0, this, [this, g] {
        // Cleared before the message goes out, so a click that arrives while the parent is
        // handling it can queue a new request.
        m_AskQueued[size_t(g)] = false;
        emitMsgToParent(kGroupTarget[g], QVariant());
    });
}

void qwHomePage::updateText()
{
    m_Vessels->updateText();
    m_Groups[Group_Static]->setTitle(xqLanguist::tr("Configuration"));
    m_Groups[Group_Gnss]->setTitle(xqLanguist::tr("GNSS Status"));
    m_Groups[Group_Vessels]->setTitle(xqLanguist::tr("Other Vessels"));
    m_Identity->setTheTitle(xqLanguist::tr("Diagnostics"));
    // Captions uses the same index as the pairs: caption i belongs to pair i, so a new pair needs
    // its caption at the same position. Only the label part is set here; the values stay.
    for (size_t i = 0; i < xHomeData::Captions.size(); ++i)
        m_Pairs[i]->setLabel(xqLanguist::tr(xHomeData::Captions[i]));
    for (xqLabel* more : m_More)
        more->setText(xqLanguist::tr("More..."));
}

void qwHomePage::showPairs(const xHomeData::Shown& shown)
{
    // Sets the visibility of every pair, shown or hidden, so nothing of the previous product's
    // layout remains.
    for (int i = 0; i < xHomeData::PairCount; ++i)
        m_Pairs[size_t(i)]->setVisible(shown[size_t(i)]);
}

void qwHomePage::reset()
{
    m_Vessels->clearList();
    m_SkyPlot->reset();
    for (qwLabelText* pair : m_Pairs)
        pair->reset();
    showPairs(xHomeData::shownPairs(xHomeData::Layout_Reset));
    update();
    setEnabled(false);
    // Disabled in its own right, not just through the page. Qt does not re-enable such a child
    // along with its parent, which is why Session_Connected enables both.
    m_Identity->setEnabled(false);
}

void qwHomePage::handle_UpdateDeviceInfo()
{
    // Without a layout for the present session and product the rows stay as they are; hiding them
    // again is the task of reset.
    if (const auto layout = xHomeData::layoutFor(xZarnAppConfig::isSessionConnected(), xZarnDeviceInfo::productType()))
        showPairs(xHomeData::shownPairs(*layout));
}

void qwHomePage::handle_Nmea0183(const QString& formatter)
{
    if (formatter == QLatin1String("VER")) {
        // The lock must end with this block: updateDispalyStaticData takes the same mutex, which
        // is not recursive, so calling it while this guard lives would block forever.
        QMutexLocker guard(&m_RefreshMutex);
        // The text shown and the number stored for Class B come from one conversion of the same
        // identifier, so they cannot disagree.
        const xHomeData::Mmsi mmsi = xHomeData::mmsiOf(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
        m_Pairs[xHomeData::Pair_Mmsi]->setText(mmsi.shown);
        xData_AisClassB::setMMSI(mmsi.number);
    }
    // Either sentence causes a reread of all three Class B texts from the store, so it does not
    // matter which of the two arrives first.
    if (formatter == QLatin1String("SSD") || formatter == QLatin1String("VSD"))
        updateDispalyStaticData();
    if (formatter == QLatin1String("ACG"))
        update_StaticData_AtoN();
}

void qwHomePage::updateDispalyStaticData()
{
    QMutexLocker guard(&m_RefreshMutex);
    const xHomeData::ClassBTexts texts = xHomeData::classBFromStore();
    m_Pairs[xHomeData::Pair_ShipName]->setText(texts.shipName);
    m_Pairs[xHomeData::Pair_CallSign]->setText(texts.callSign);
    m_Pairs[xHomeData::Pair_VesselType]->setText(texts.vesselType);
}

void qwHomePage::update_StaticData_AtoN()
{
    m_Pairs[xHomeData::Pair_AtoNName]->setText(xHomeData::atonNameFromStore());
    // An AtoN station's VER identifier need not be a number: where it is
    // none, the station is known by the MMSI it transmits as.
    const QString mmsi = xHomeData::atonMmsiFromStore();
    // Both tests are needed: an empty stored MMSI would blank the row, and an identifier that does
    // read as a number takes precedence over the station's own.
    if (!mmsi.isEmpty() && xHomeData::mmsiOf(xData_NmeaCommon::FtmVER().m_UniqueIdentifier).shown.isEmpty())
        m_Pairs[xHomeData::Pair_Mmsi]->setText(mmsi);
}

void qwHomePage::updateAisObjectData(const QVector<uint>& stations)
{
    m_Vessels->announce(stations);
}

int qwHomePage::queuedCount() const
{
    return m_Vessels->announcedCount();
}

const xqMsgTable<qwHomePage>& qwHomePage::msgTable()
{
    using P = qwHomePage;
    // Built at the first call and shared by all pages of this class. The handlers therefore
    // capture nothing and get their page as an argument.
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             // Enabling does not choose the rows; that waits for Update_DeviceInfo, when the
             // product type is looked up.
             page.setEnabled(true);
             page.m_Identity->setEnabled(true);
         }},
        {xMsg::Session_Disconnected, &P::reset},
        {xMsg::Update_Nmea0183_Formatter, [](P& page, const QVariant& var) { page.handle_Nmea0183(var.toString()); }},
        {xMsg::Update_GnssData,
         [](P& page, const QVariant& var) {
             // Out of sight the plot paints the store as it is when shown again.
             page.m_SkyGate.announce(var.toString(), page.m_SkyPlot->isVisible());
         }},
        {xMsg::Update_DeviceInfo, &P::handle_UpdateDeviceInfo},
        {xMsg::Update_AisObjectData,
         [](P& page, const QVariant& var) { page.updateAisObjectData(qAisObjectData::stationsOf(var)); }},
        {xMsg::Update_UserData_K765, &P::updateDispalyStaticData},
        {xMsg::Update_Language, &P::updateText},
    };
    return table;
}

void qwHomePage::handle_SkyTick()
{
    if (m_SkyGate.takeTick())
        m_SkyPlot->update();
}

void qwHomePage::handle_OtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
