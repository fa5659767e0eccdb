/*
 * Builds the GNSS page and fills its tiles, values tree and satellite plots from the store. An
 * announcement carries only a formatter's name: the gate notes it, and a later timer tick runs
 * updateData, updateSatellite and updateGnssTreeItemsValue, which read their texts through
 * showFields. Showing the page or losing the session runs the same three without asking the gate,
 * and a click on a position tile re-reads just the two coordinates. The constructor's order
 * counts, since widgets must exist before they are laid out, connected and filled.
 */
#include "pages/monitor/qwGnssView.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/monitor/qwSatelliteView.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqInstrumentData.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTreeWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSlider>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

using F = xGnssTexts::Field;

// Ties a tile to the field it shows. The position in kTiles must match the Tile enum, because
// setupConnection picks tiles by enum: Tile_Latitude is 2 and kTiles[2] is Latitude. Reordering
// one without the other would make the wrong tiles clickable.
struct TileSpec
{
    const char* name;
    F field;
};
// In the panel's order, top to bottom.
constexpr std::array<TileSpec, qwGnssView::TileCount> kTiles = {{
    {"Fix", xGnssTexts::Field_Fix},
    {"UTC", xGnssTexts::Field_Utc},
    {"Latitude", xGnssTexts::Field_Latitude},
    {"Longitude", xGnssTexts::Field_Longitude},
    {"COG", xGnssTexts::Field_COG},
    {"SOG", xGnssTexts::Field_SOG},
    {"HDOP", xGnssTexts::Field_HDOP},
}};

constexpr int kGnssItemsLabelKind = 15;

// The layout starts without a parent, so the widgets keep theirs until a caller adds the row to a
// layout that sits on a widget; Qt then moves them to that widget.
QHBoxLayout* line(std::initializer_list<QWidget*> widgets)
{
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets)
        l->addWidget(w);
    return l;
}

void setRangeToStart(QSlider* slider)
{
    slider->setRange(0, 1);
}

} // namespace

// Only updateData runs here, so the satellite counts and the altitude wait for a later refresh,
// normally the first showEvent. The timer starts now and is not stopped with the session; ticks
// that have nothing to do end at the gate.
qwGnssView::qwGnssView(QWidget* parent)
    : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwGnssView"));
    qDebug().noquote() << objectName();
    init(this);
    setupDisp(this);
    setupConnection();
    resetAverage();
    updateData();
    m_Tree->expandAll();
    m_Timer.start();
    // By now setupDisp has moved the sliders, value labels and Reset button into this group, so
    // hiding the group hides them all.
    if (!xZarnAppConfig::isZarnDataLogger())
        m_Average->hide();
}

void qwGnssView::init(QWidget* w)
{
    m_Panel = new xqWidget(w);
    for (size_t i = 0; i < kTiles.size(); ++i) {
        m_Tiles[i] = new xqInstrumentData(m_Panel);
        m_Tiles[i]->setName(QLatin1String(kTiles[i].name));
    }
    m_Average = new xqGroupBox(w);
    m_BarChart = new qwSatelliteView(w);
    m_BarChart->setViewMode(MODE_SNR_VIEW);
    m_SkyPlot = new qwSatelliteView(w);
    m_SkyPlot->setViewMode(MODE_POS_VIEW);
    m_Legend = new qwSatelliteView(w);
    m_Legend->setViewMode(MODE_POS_LEGEND);
    m_Reset = new xqPushButton(w);
    m_Reset->setText(QStringLiteral("Reset"));
    for (auto& label : m_AverageValues)
        label = new xqLabel(w);
    // Rows with Field_None get no label, and a field without a label stays null in m_TreeValues,
    // which showFields checks. A field may have only one row: a second would replace the first
    // label in the array, and both rows would then be given the same widget.
    for (const xGnssTexts::TreeRow& row : xGnssTexts::TreeRows) {
        if (row.field == xGnssTexts::Field_None)
            continue;
        auto* value = new xqLabel(QStringLiteral("--"), w);
        value->setTheProperty(kGnssItemsLabelKind);
        // The page's black background reaches its children through the style sheet set in
        // setupDisp, so the text needs a light colour of its own.
        value->setStyleSheet(QStringLiteral("color: white;"));
        m_TreeValues[size_t(row.field)] = value;
    }
    m_LatSlider = new QSlider(Qt::Horizontal, w);
    m_LonSlider = new QSlider(Qt::Horizontal, w);
    for (QSlider* s : {m_LatSlider, m_LonSlider})
        s->setSingleStep(1);
    for (auto& label : m_AverageEnds)
        label = new xqLabel(w);
    m_Tree = new xqTreeWidget(w);
    m_Tree->setColumnCount(2);
    m_Tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    // With Ignored the tree's own size hint has no say in the layout; the splitter decides how
    // much room it gets.
    m_Tree->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (xqStyleSheet::useCustomizeStyle())
        m_Tree->setStyleSheet(xqTreeWidget::genStyleSheet());
    m_Timer.setInterval(TickMs);
}

QTreeWidgetItem* qwGnssView::addDispData(const QString& caption, QWidget* value, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_Tree);
    item->setText(0, caption);
    // The item must already belong to the tree, which both constructors above see to, or the
    // widget could not be attached. The tree takes ownership of the widget; a row without a value
    // gets a blank one.
    m_Tree->setItemWidget(item, 1, value ? value : new QWidget);
    return item;
}

void qwGnssView::setupDisp_TreeView()
{
    std::array<QTreeWidgetItem*, xGnssTexts::TreeRows.size()> items{};
    for (size_t i = 0; i < items.size(); ++i) {
        const xGnssTexts::TreeRow& row = xGnssTexts::TreeRows[i];
        // A parent is an index into the same table and must come before its children, because
        // items fills in order. A row with parent 0 hangs under items[0]; a negative parent makes
        // a top-level row. A parent listed later would still be null here, and the child would
        // land at the top level.
        QTreeWidgetItem* parent = row.parent < 0 ? nullptr : items[size_t(row.parent)];
        items[i] = addDispData(QLatin1String(row.caption), m_TreeValues[size_t(row.field)], parent);
        // The tooltip is dereferenced, so a row without one needs an empty string, not null.
        if (*row.tooltip)
            items[i]->setToolTip(0, QLatin1String(row.tooltip));
    }
}

QWidget* qwGnssView::setupDisp_PanelLeft()
{
    auto* column = new QVBoxLayout(m_Panel);
    column->setSpacing(0);
    for (xqInstrumentData* tile : m_Tiles)
        column->addWidget(tile);
    return m_Panel;
}

// The labels, sliders and button were created on the page by init; adding them to this group's
// layout makes them its children, so they show and hide with it.
void qwGnssView::setupAveragePos()
{
    m_Average->setTitle(QStringLiteral("Average"));
    auto* body = new QVBoxLayout(m_Average);
    body->setSpacing(0);
    body->addLayout(line({new xqLabel(QStringLiteral("Latitude"), m_Average), m_AverageValues[0]}));
    body->addWidget(m_LatSlider);
    m_AverageEnds[0]->setAlignment(Qt::AlignLeft);
    m_AverageEnds[1]->setAlignment(Qt::AlignRight);
    body->addLayout(line({m_AverageEnds[0], m_AverageEnds[1]}));
    body->addLayout(line({new xqLabel(QStringLiteral("Longitude"), m_Average), m_AverageValues[1]}));
    body->addWidget(m_LonSlider);
    m_AverageEnds[2]->setAlignment(Qt::AlignLeft);
    m_AverageEnds[3]->setAlignment(Qt::AlignRight);
    body->addLayout(line({m_AverageEnds[2], m_AverageEnds[3]}));
    body->addLayout(line({new xqLabel(QStringLiteral("Average Count"), m_Average), m_AverageValues[2], m_Reset}));
}

void qwGnssView::setupDisp(QWidget* w)
{
    setupDisp_TreeView();
    auto* splitter = new xqSplitter(w);
    splitter->setOrientation(Qt::Horizontal);
    splitter->setTheVisible(false);
    setupAveragePos();

    auto* left = new QWidget(splitter);
    auto* leftColumn = new QVBoxLayout(left);
    // The page's own margins hold it off the edges, as they do the tree: a
    // second set here took the height of a tile line from the tallest page.
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(setupDisp_PanelLeft());
    top->addWidget(m_SkyPlot);
    top->addWidget(m_Legend);
    leftColumn->addLayout(top);
    leftColumn->addWidget(m_BarChart, 1);

    auto* right = new QWidget(splitter);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setSpacing(0);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(m_Tree);
    rightColumn->addWidget(m_Average);

    splitter->addWidget(left);
    splitter->addWidget(right);
    // Indexes count the panes in the order added, so these calls must follow both addWidget calls.
    // The right pane has to be collapsible for the size of 0 below to close it, and the stretch
    // factors give extra width to the left pane.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1, 0}); // the values tree starts closed; the user drags it open

    QWidget* content = splitter;
    // On the datalogger the scroll area takes over the splitter as its widget, and the page layout
    // holds the scroll area instead.
    if (xZarnAppConfig::isZarnDataLogger()) {
        auto* scroll = new xqScrollArea(w);
        scroll->setWidget(splitter);
        content = scroll;
    }
    auto* page = new QVBoxLayout(w);
    page->setSpacing(0);
    page->addWidget(content, 1);
    w->setStyleSheet(QStringLiteral("background-color: black;"));
}

void qwGnssView::setupConnection()
{
    serve(this, msgTable());
    // The gate learns from this signal alone whether the page is the selected tab.
    connect(this, &xqWidget::signal_TabSelectedChange, this, [this](bool selected) { m_Gate.setSelected(selected); },
            Qt::UniqueConnection);
    connect(&m_Timer, &QTimer::timeout, this, &qwGnssView::handle_TimerUpdate, Qt::UniqueConnection);
    connect(m_Tiles[Tile_Latitude], &xqInstrumentData::clicked, this, &qwGnssView::nextPositionStyle);
    connect(m_Tiles[Tile_Longitude], &xqInstrumentData::clicked, this, &qwGnssView::nextPositionStyle);
    connect(m_Reset, &QPushButton::clicked, this, &qwGnssView::resetAverage);
}

void qwGnssView::resetAverage()
{
    setRangeToStart(m_LatSlider);
    setRangeToStart(m_LonSlider);
}

void qwGnssView::nextPositionStyle()
{
    // Both tiles share this one style, so latitude and longitude cannot differ in form. It
    // outlives a lost session, as nothing else sets it, and the new form shows at once without
    // waiting for a tick.
    m_PosStyle = xGnssTexts::nextPositionStyle(m_PosStyle);
    updatePosition();
}

void qwGnssView::showFields(std::initializer_list<xGnssTexts::Field> fields)
{
    // The texts are read once per call, so the fields of one call come from the same reading of
    // the store. Separate calls, as in updateData, read it again.
    const xGnssTexts::Values values = xGnssTexts::fromStore(m_PosStyle);
    for (const F field : fields) {
        const QString& text = values[size_t(field)];
        if (xqLabel* row = m_TreeValues[size_t(field)])
            row->setText(text);
        // Tree and tiles are served independently: a field may have a row, a tile, both or
        // neither, and one without either is passed over.
        for (size_t i = 0; i < kTiles.size(); ++i)
            if (kTiles[i].field == field)
                m_Tiles[i]->setValue(text);
    }
}

void qwGnssView::updateUtcDateTime()
{
    showFields({xGnssTexts::Field_Date, xGnssTexts::Field_Time, xGnssTexts::Field_Utc});
}

void qwGnssView::updatePosition()
{
    showFields({xGnssTexts::Field_Latitude, xGnssTexts::Field_Longitude});
}

void qwGnssView::updateData()
{
    updateUtcDateTime();
    updatePosition();
    showFields({xGnssTexts::Field_Fix, xGnssTexts::Field_SOG, xGnssTexts::Field_COG, xGnssTexts::Field_PDOP,
                xGnssTexts::Field_HDOP, xGnssTexts::Field_VDOP});
}

// The legend is left out: its mode is set once in init, and it shows no store data that this page
// has to refresh.
void qwGnssView::updateSatellite()
{
    showFields({xGnssTexts::Field_InUse, xGnssTexts::Field_InTrack, xGnssTexts::Field_InView});
    m_BarChart->updateDisp();
    m_SkyPlot->updateDisp();
}

void qwGnssView::updateGnssTreeItemsValue()
{
    showFields({xGnssTexts::Field_Altitude});
}

// Nothing is repainted here; the work waits for handle_TimerUpdate, so a burst of sentences does
// not cause a burst of repaints.
void qwGnssView::updateDispData(const QString& formatter)
{
    m_Gate.announce(formatter, true);
}

void qwGnssView::handle_TimerUpdate()
{
    if (!m_Gate.takeTick())
        return;
    updateData();
    updateSatellite();
    updateGnssTreeItemsValue();
}

void qwGnssView::showEvent(QShowEvent* event)
{
    xqWidget::showEvent(event);
    // Announcements that came while the page was hidden were dropped by the message table, so
    // everything is read afresh instead of waiting for the next one.
    updateData();
    updateSatellite();
    updateGnssTreeItemsValue();
}

void qwGnssView::hideEvent(QHideEvent* event)
{
    xqWidget::hideEvent(event);
}

// Built on the first call and shared by every instance, so the handlers get their page as an
// argument and capture nothing.
const xqMsgTable<qwGnssView>& qwGnssView::msgTable()
{
    using P = qwGnssView;
    static const xqMsgTable<P> table{
        {xMsg::Update_GnssData,
         [](P& page, const QVariant& var) {
             // A hidden page does not even note the news; showEvent makes up for it.
             if (page.isVisible())
                 page.updateDispData(var.toString());
         }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.m_BarChart->reset();
             page.m_SkyPlot->reset();
             // The reset emptied the store: the tiles and the tree say so now,
             // not the last fix of a device no longer there.
             page.updateData();
             page.updateSatellite();
             page.updateGnssTreeItemsValue();
         }},
    };
    return table;
}

void qwGnssView::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
