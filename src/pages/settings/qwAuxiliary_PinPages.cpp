/*
 * Shows a connector's pin assignment as a sortable table beside drawings of the device panel and
 * the connector faces. The base class does the work; each derived class passes it a pin table,
 * pictures and a product type. init() turns the pin table into heap records and rows, then
 * setupDisp() places the finished view in the layout, so the two run in that order. m_Pins owns
 * the records while the cells keep plain pointers to them, which fixes the order of destruction.
 * Later language and style messages reach a page through msgTable(), filtered by follows().
 */
#include "qwAuxiliary_PinPages.h"

#include "pages/settings/xConnectorDrawings.h"

#include "core/xMsg.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqLanguist.h"
#include "device/xData_AtoN.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/qCablePinDef.h"
#include "widgets/views/xqImage.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStyledItemDelegate.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// A default-constructed QColor is invalid, so a pin given kNone carries no text colour of its own.
const QColor kNone;
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

// Qt's predefined colours, as the tables name them.
constexpr QRgb kRed = 0xFFFF0000;
// The Rgb suffix keeps these wire colours apart from kBlack and kWhite above, which are QColor
// values for the text.
constexpr QRgb kBlackRgb = 0xFF000000;
constexpr QRgb kWhiteRgb = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGray = 0xFFA0A0A4;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kDarkGreen = 0xFF008000;
constexpr QRgb kBrown = 0xFFA52A2A;
constexpr QRgb kPink = 0xFFFFC0CB;
constexpr QRgb kOrange = 0xFFFFA500;
constexpr QRgb kPurple = 0xFF800080;
constexpr QRgb kOlive = 0xFF808000;

// A two-coloured wire becomes three bands with white in the middle: striped(kOrange) gives
// FFFFA500, FFFFFFFF, FFFFA500.
std::vector<QRgb> striped(QRgb main)
{
    return {main, kWhiteRgb, main};
}

} // namespace

qwAuxiliaryPinPage::qwAuxiliaryPinPage(QWidget* parent, const QString& name, int productType,
                                       const std::vector<Pin>& pins, const QPixmap& panel, const QList<QPixmap>& faces,
                                       bool centreFaces)
    : xqWidget(parent), m_ProductType(productType)
{
    setObjectName(name);
    qDebug() << objectName();
    // Their constructors put those stores into their initial contents.
    xZarnDevice_T573 t573;
    xData_AtoN aton;
    (void)t573;
    (void)aton;
    init(pins);
    setupDisp(panel, faces, centreFaces);
    // Called without asking follows(), so the tab text is updated here even while the page's
    // product is not connected.
    m_TabWidget->updateText();
    serve(this, msgTable());
    m_TabWidget->setCurrentIndex(0);
    // Armed last, so a style change during construction cannot use up the single refit before the
    // page is complete.
    m_FitOnStyle = true;
}

void qwAuxiliaryPinPage::changeEvent(QEvent* event)
{
    xqWidget::changeEvent(event);
    // The window is styled once its pages are built: the columns fitted here
    // fit again to the fonts its style gives. Later styles reach the page as
    // messages (updateStyleSheet).
    if (event->type() == QEvent::StyleChange && m_FitOnStyle) {
        // Cleared before the fit, so a style change raised while fitting does not start a second
        // one.
        m_FitOnStyle = false;
        m_Table->fitColumnsToContents();
    }
}

// Members are destroyed after this body but before QWidget deletes its children. Without the
// explicit delete the table and its model would therefore outlive the records in m_Pins. Deleting
// the tab widget takes the tab page, the splitter, the table and the model with it.
qwAuxiliaryPinPage::~qwAuxiliaryPinPage()
{
    // The cells point at the records: the table goes first.
    delete m_TabWidget;
}

void qwAuxiliaryPinPage::init(const std::vector<Pin>& pins)
{
    m_TabWidget = new xqTabWidget(this);
    m_TabWidget->setTabPosition(QTabWidget::West);
    if (QWidget* button = m_TabWidget->tabBar()->foldingButton())
        button->hide();
    m_TabPage = new xqWidget(this);
    m_Table = new xqTableView(m_TabPage);
    m_Table->verticalHeader()->hide();
    m_Model = new QStandardItemModel(m_Table);
    m_Table->setModel(m_Model);
    m_Table->setItemDelegate(new xqStyledItemDelegate(m_Table));
    // A null column delegate means the column has none of its own, so the cable colour cells use
    // the delegate set for the whole table.
    m_Table->setItemDelegateForColumn(1, nullptr);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);

    for (const Pin& pin : pins) {
        auto record = std::make_unique<qCablePinDef>();
        record->m_PinNo = pin.no;
        // The table's texts are read as Latin-1, one byte per character, so a character outside
        // that set would come out wrong.
        record->m_CableColor = QString::fromLatin1(pin.cableColor);
        record->m_PinDef = QString::fromLatin1(pin.pinDef);
        record->m_Description = QString::fromLatin1(pin.description);
        // fromRgba() keeps the alpha byte, which is why the colour constants start with FF;
        // 0x00FF0000 would give a fully transparent red.
        for (QRgb rgb : pin.colors)
            record->m_Colors << QColor::fromRgba(rgb);
        record->m_TextColor = pin.textColor;
        // A repeated key replaces the earlier record and frees it. No cell points at a record yet,
        // because the rows are added only after this loop.
        m_Pins[pin.key] = std::move(record);
    }
    m_Model->setHorizontalHeaderLabels(
        {QStringLiteral("No"), QStringLiteral(" Cable color "), QStringLiteral("Pin Definition"),
         QStringLiteral("Description")});
    // Rows follow the key, not the pin number, and the keys must run from 1 without gaps. With
    // keys 1, 2 and 4 the loop would try 1, 2 and 3, and the pin with key 4 would get no row.
    for (int key = 1; key <= int(m_Pins.size()); ++key) {
        const auto it = m_Pins.find(key);
        if (it != m_Pins.end())
            addCableDef(it->second.get());
    }
    // Sortable, but the rows stay in key order until a header is clicked.
    m_Table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting makes the view sort at once by the header's current indicator, so the
    // indicator has to be cleared first.
    m_Table->setSortingEnabled(true);
    m_Table->hide();
    m_Table->fitColumnsToContents();
    m_Table->show();
    updatePreviousData();
}

void qwAuxiliaryPinPage::addCableDef(qCablePinDef* record)
{
    QList<QStandardItem*> row;
    // The number is padded to two characters because the cells sort as text: " 8" comes before
    // "10", whereas "8" would come after it.
    row << new QStandardItem(QStringLiteral("%1").arg(record->m_PinNo, 2, 10, QLatin1Char(' ')));
    auto* colour = new QStandardItem(record->m_CableColor);
    // Only the address is stored, under a role of its own beside the display text, so the record
    // must stay in place for as long as the cell exists.
    colour->setData(QVariant::fromValue(record), qCablePinDef::Role);
    colour->setData(record->m_TextColor, Qt::ForegroundRole);
    row << colour << new QStandardItem(record->m_PinDef) << new QStandardItem(record->m_Description);
    m_Model->appendRow(row);
}

// Expects m_TabPage and m_Table from init(). The splitter and addTab() take both over as children,
// so they end up inside m_TabWidget.
void qwAuxiliaryPinPage::setupDisp(const QPixmap& panel, const QList<QPixmap>& faces, bool centreFaces)
{
    auto* pictures = new xqWidget(this);
    auto* column = new QVBoxLayout(pictures);
    column->setSpacing(xqStyleSheet::getLayoutSpacing());
    auto* panelImage = new xqImage(pictures);
    panelImage->setPixmap(panel);
    m_Pictures << panel;
    column->addWidget(panelImage, 1);
    auto* faceRow = new QHBoxLayout;
    for (const QPixmap& face : faces) {
        auto* image = new xqImage(pictures);
        image->setPixmap(face);
        // A face may shrink to half its pixmap's size but no further: a 400 x 300 drawing keeps at
        // least 200 x 150.
        image->setMinimumSize(face.size() / 2);
        m_Pictures << face;
        // With an alignment the image is held to its size hint and centred in its cell; without
        // one it fills the cell.
        if (centreFaces)
            faceRow->addWidget(image, 0, Qt::AlignCenter);
        else
            faceRow->addWidget(image, 0);
    }
    // The panel, the row of faces and the empty space below have equal stretch factors, so none of
    // them takes all the spare height.
    column->addLayout(faceRow, 1);
    column->addStretch(1);

    auto* splitter = new xqSplitter(m_TabPage);
    splitter->addWidget(pictures);
    splitter->addWidget(m_Table);
    // Extra width goes to the pictures, while the table keeps the width it has.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    auto* tabBox = new QVBoxLayout(m_TabPage);
    tabBox->setSpacing(0);
    tabBox->addWidget(splitter);
    // QT_TRANSLATE_NOOP only marks the text for translation and yields the literal itself, so the
    // tab starts with the English title.
    m_TabWidget->addTab(m_TabPage, QIcon(QStringLiteral(":/setting.png")),
                        QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Pin Assign")));

    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_TabWidget, 1);
    m_TabWidget->tabBar()->setFolding(true);
    m_TabWidget->tabBar()->setFolding(false);
}

// Only the tab widget is told; this page sets its column titles and pin texts once, in init().
void qwAuxiliaryPinPage::updateText()
{
    m_TabWidget->updateText();
}

void qwAuxiliaryPinPage::updateStyleSheet()
{
    m_TabWidget->updateStyleSheet();
    // Each column as wide as its title (with room for the sort arrow) and
    // its texts in the font the new style draws them in.
    m_Table->fitColumnsToContents();
}

void qwAuxiliaryPinPage::updatePreviousData()
{
    widgetGroup()->updatePreviousData();
}

const xqMsgTable<qwAuxiliaryPinPage>& qwAuxiliaryPinPage::msgTable()
{
    using P = qwAuxiliaryPinPage;
    // One table serves the pages of all three derived classes, so the handlers work on the page
    // passed in and capture nothing.
    static const xqMsgTable<P> table{
        // A page of one product follows only while that product is connected.
        {xMsg::Update_Language,
         [](P& page, const QVariant&) {
             if (page.follows())
                 page.updateText();
         }},
        {xMsg::Update_StyleSheet,
         [](P& page, const QVariant&) {
             if (page.follows())
                 page.updateStyleSheet();
         }},
    };
    return table;
}

// Product type 0 follows whatever is connected; otherwise the connected product must match. A
// language or style message that arrives while this is false is dropped, not kept for later.
bool qwAuxiliaryPinPage::follows() const
{
    return m_ProductType == 0 || xZarnDeviceInfo::productType() == m_ProductType;
}

void qwAuxiliaryPinPage::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// --- the models' tables -----------------------------------------------------------

const std::vector<qwAuxiliaryPinPage::Pin>& qwAuxiliary_R310::pins()
{
    // Here the key equals the pin number, so the rows appear in the order of the connector's pins.
    static const std::vector<Pin> table{
        {1, 1, "Brown", "NMEA 0183 port 1 TX+", "NMEA 0183 port 1 TX+ (Transmit+)", {kBrown}, kWhite},
        {2, 2, "Blue", "NMEA 0183 port 1 TX-", "NMEA 0183 port 1 TX- (Transmit-)", {kBlue}, kWhite},
        {3, 3, "White", "NMEA 0183 port 1 RX+", "NMEA 0183 port 1 RX+ (Receive+)", {kWhiteRgb}, kNone},
        {4, 4, "Green", "NMEA 0183 port 1 RX-", "NMEA 0183 port 1 RX- (Receive-)", {kDarkGreen}, kNone},
        {5, 5, "Yellow", "NMEA 0183 port 2 RX-", "NMEA 0183 port 2 RX- (Receive-)", {kYellow}, kNone},
        {6, 6, "Grey", "NMEA 0183 port 2 RX+", "NMEA 0183 port 2 RX+ (Receive+)", {kGray}, kWhite},
        {7, 7, "Pink", "NMEA 0183 port 2 TX-", "NMEA 0183 port 2 TX- (Transmit-)", {kPink}, kNone},
        {8, 8, "Red", "V+", "Power in +", {kRed}, kNone},
        {9, 9, "Black", "GND", "Power in -", {kBlackRgb}, kWhite},
        {10, 10, "Orange", "SW-", "Switch input -", {kOrange}, kNone},
        {11, 11, "Purple", "NMEA 0183 port 2 TX+", "NMEA 0183 port 2 TX+ (Transmit+)", {kPurple}, kNone},
        {12, 12, "Light green", "SW+", "Switch input +", {kGreen}, kNone},
    };
    return table;
}

const std::vector<qwAuxiliaryPinPage::Pin>& qwAuxiliary_K765::pins()
{
    // The first number places the row and the second is the pin on the connector. The rows are
    // grouped by function: supply, port 1, port 2, switch. Red is thus row 1 but pin 8. Pin
    // numbers and wire colours pair up as in the R310 table, so a change to the wiring of one
    // should be checked against the other.
    static const std::vector<Pin> table{
        {1, 8, "Red", "Power in+", "Power Supply", {kRed}, kBlack},
        {2, 9, "Black", "Power in-", "Power Supply", {kBlackRgb}, kWhite},
        {3, 1, "Brown", "Transmit+", "NMEA 0183 #1, Baud rate 38,400", {kBrown}, kWhite},
        {4, 2, "Blue", "Transmit-", "NMEA 0183 #1, Baud rate 38,400", {kBlue}, kWhite},
        {5, 3, "White", "Receive+", "NMEA 0183 #1, Baud rate 38,400", {kWhiteRgb}, kNone},
        {6, 4, "Green", "Receive-", "NMEA 0183 #1, Baud rate 38,400", {0xFF30D158}, kBlack},
        {7, 11, "Purple", "Transmit+", "NMEA 0183 #2, Baud rate 4,800", {kPurple}, kWhite},
        {8, 7, "Pink", "Transmit-", "NMEA 0183 #2, Baud rate 4,800", {kPink}, kNone},
        {9, 6, "Grey", "Receive+", "NMEA 0183 #2, Baud rate 4,800", {kGray}, kNone},
        {10, 5, "Yellow", "Receive-", "NMEA 0183 #2, Baud rate 4,800", {kYellow}, kNone},
        {11, 12, "Light Green", "Switch Input+", "Silent Switch (Tx Switch Box)", {kGreen}, kNone},
        {12, 10, "Orange", "Switch Input-", "Silent Switch (Tx Switch Box)", {kOrange}, kNone},
    };
    return table;
}

const std::vector<qwAuxiliaryPinPage::Pin>& qwAuxiliary_T573::pins()
{
    // Wires named with "/White" use striped(); the others have a single colour.
    static const std::vector<Pin> table{
        {1, 1, "Black", "V+ GND", "V+ out (Ground)", {kBlackRgb}, kWhite},
        {2, 2, "Red", "V+", "V+ out", {kRed}, kNone},
        {3, 3, "Orange/White", "0183 #1 TxN", "NMEA 0183 #1 Transmit - (TxN)", striped(kOrange), kNone},
        {4, 4, "Blue/White", "0183 #2 RxN", "NMEA 0183 #2 Receive - (RxN)", striped(kBlue), kWhite},
        {5, 5, "Blue", "0183 #2 RxP", "NMEA 0183 #2 Receive + (RxP)", {kBlue}, kWhite},
        {6, 6, "Olive", "0183 #1 RxP", "NMEA 0183 #1 Receive + (RxP)", {kOlive}, kNone},
        {7, 7, "Orange", "0183 #1 TxP", "NMEA 0183 #1 Transmit + (TxP)", {kOrange}, kNone},
        {8, 8, "Violiet", "Wakeup Out", "Wake up output", {0xFFEE82EE}, kNone},
        {9, 9, "Green", "", "Reserved", {kGreen}, kNone},
        {10, 10, "Bronw/White", "DI #1 (-)", "Isolated Digital Input #1 - (Negative)", striped(kBrown), kNone},
        {11, 11, "Olive/White", "0183 #1 RxN", "NMEA 0183 #1 Receive - (RxN)", striped(kOlive), kNone},
        {12, 12, "White", "DGND", "Digital Ground", {kWhiteRgb}, kNone},
        {13, 13, "Gray", "DI #3 (+)", "Isolated Digital Input #3 + (Positive)", {kGray}, kNone},
        {14, 14, "Red/White", "DI #2 (-)", "Isolated Digital Input #2 - (Negative)", striped(kRed), kNone},
        {15, 15, "Brown", "DI #1 (+)", "Isolated Digital Input #1 + (Positive)", {kBrown}, kNone},
        {16, 16, "Black/White", "DI #3 (-)", "Isolated Digital Input #3 - (Negative)", striped(kBlackRgb), kWhite},
        {17, 17, "Yellow", "Wakeup In", "Wake up input", {kYellow}, kNone},
        {18, 18, "Pink", "DI #2 (+)", "Isolated Digital Input #2 + (Positive)", {kPink}, kNone},
    };
    return table;
}

// Product type 0 lets this page take language and style messages with any product connected, or
// none. pins() is evaluated before the base class exists, so it must not touch the object.
qwAuxiliary_T573::qwAuxiliary_T573(QWidget* parent)
    : qwAuxiliaryPinPage(parent, QStringLiteral("qwAuxiliary_T573"), 0, pins(), xConnectorDrawings::panelT57x(),
                         {xConnectorDrawings::face7Pin(), xConnectorDrawings::face18Pin()}, false)
{
}

qwAuxiliary_K765::qwAuxiliary_K765(QWidget* parent)
    : qwAuxiliaryPinPage(parent, QStringLiteral("qwAuxiliary_K765"), xZarnDeviceInfo::Product_K765, pins(),
                         xConnectorDrawings::panelK765(), {xConnectorDrawings::face12Pin()}, true)
{
}

// Uses the same panel and 12-pin face drawings as the K765 page; the pin table, object name and
// product type differ.
qwAuxiliary_R310::qwAuxiliary_R310(QWidget* parent)
    : qwAuxiliaryPinPage(parent, QStringLiteral("qwAuxiliary_R310"), xZarnDeviceInfo::Product_R310, pins(),
                         xConnectorDrawings::panelK765(), {xConnectorDrawings::face12Pin()}, true)
{
}
