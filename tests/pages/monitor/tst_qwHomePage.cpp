// The Home page on its own: the MMSI from the identity, the own ship's texts,
// the AtoN name, which pairs each product shows, the group clicks (none while
// disabled), the station queue and the reset of a disconnection.

#include "core/xLinkEnd.h"
#include "pages/monitor/qwHomePage.h"

#include "tstLampSet.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_Formatters.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "pages/monitor/qwSatelliteView.h"
#include "pages/traffic/qwVesselList.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/qwLabelText.h"
#include "widgets/views/xqGroupBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

using C = xZarnAppConfig;
using H = xHomeData;

// Writes a VER sentence with the given unique identifier into the shared store only. The page
// shows nothing of it until a test also sends Update_Nmea0183_Formatter with "VER".
void ver(const QByteArray& identifier)
{
    const QByteArray body = "$AIVER,1,1,AI,ZRN," + identifier + ",SN-1,K765,1.0,A,0";
    xData_NmeaCommon::updateByNmea0183(tstSentence::fieldsOf(body.constData(), xNmeaFmt::DT_Common));
}

// Reads the station, changes the name and writes it back whole, so an MMSI set earlier survives
// the change.
void setAtoNName(const char* name)
{
    xAtoNStationData station = xData_AtoN::realStation();
    station.m_Name = name;
    xData_AtoN::setRealStation(station);
}

QString value(const qwHomePage& page, int pair)
{
    return page.pair(pair)->text()->text();
}

// Gives one character per pair, its digit where the pair is shown and a dot where it is hidden:
// "0...4.67" stands for pairs 0, 4, 6 and 7.
QString shownPairs(const qwHomePage& page)
{
    std::array<bool, H::PairCount> shown{};
    // isVisibleTo() asks whether the pair would be seen if the page were shown, so this works on a
    // page that never gets a window. isVisible() would be false for every pair there.
    for (int i = 0; i < H::PairCount; ++i)
        shown[size_t(i)] = page.pair(i)->isVisibleTo(&page);
    return lampSetText(shown, "01234567");
}

void feedGnss(const QByteArray& body)
{
    xData_GNSS::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Gnss));
}

// The paint events a widget receives.
class tPaints : public QObject
{
public:
    // The counter only watches the widget and does not own it. Paints that happened before
    // construction are not counted.
    explicit tPaints(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual while it is being
        // counted.
        return false;
    }
};

// The page-switch requests the page sent, as message ids.
QList<int> requests(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& call : spy)
        out << call.at(0).toInt();
    return out;
}

} // namespace

// The data stores and the session flag are static and outlive a page, so each test builds its own
// page and init() puts the shared settings back around it. Tests fill a store first and then send
// the page the message that makes it look there.
class tst_qwHomePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Running the same reset after a test keeps its connection and product from reaching whatever
    // runs next.
    void cleanup() { init(); }
    void mmsiFromTheIdentity_data();
    void mmsiFromTheIdentity();
    void vesselTypes_data();
    void vesselTypes();
    void ownShipAndAtoNTexts();
    void pairsByProduct_data();
    void pairsByProduct();
    void groupClicks_data();
    void groupClicks();
    void stationQueue();
    void skyPlotFollowsSatelliteData();
    void disconnectionClearsAndDisables();
    void languageChange();

private:
    std::unique_ptr<qwHomePage> makePage();
    void connectPage(qwHomePage& page);

    QTemporaryDir m_Dir;
};

void tst_qwHomePage::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Relative paths used during the run now resolve inside the temporary directory, which is
    // deleted together with the test object.
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

// Leaves the session disconnected and the product type at 0, the state in which a new page is
// expected to be disabled and to show pairs 0, 5, 6 and 7.
void tst_qwHomePage::init()
{
    C::restoreStartValues();
    C::setSessionConnected(false);
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(0);
}

// The page is returned unshown. Tests that need real clicks or paint events must show it and wait
// for its window themselves.
std::unique_ptr<qwHomePage> tst_qwHomePage::makePage()
{
    auto page = std::make_unique<qwHomePage>();
    page->resize(900, 700);
    return page;
}

// Sets the session flag before sending the message, so a handler that reads the flag already finds
// the new state. The disconnections in these tests keep the same order.
void tst_qwHomePage::connectPage(qwHomePage& page)
{
    C::setSessionConnected(true);
    page.handle_OtherMsg(xMsg::Session_Connected, QVariant());
}

void tst_qwHomePage::mmsiFromTheIdentity_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint32>("ownMmsi");
    QTest::newRow("number") << QByteArray("412345678") << "VER" << "412345678" << 412345678u;
    // The shown text keeps the nine digits as received, while the stored number is 123456.
    QTest::newRow("leading-zeros") << QByteArray("000123456") << "VER" << "000123456" << 123456u;
    // An identifier that is a number but zero counts as no MMSI, so the pair is empty rather than
    // nine zeros.
    QTest::newRow("zeros") << QByteArray("000000000") << "VER" << "" << 0u;
    QTest::newRow("text") << QByteArray("ZRN000123") << "VER" << "" << 0u;
    // 4294967296 is 2^32, one more than a quint32 can hold, so it must be refused like text.
    QTest::newRow("beyond-32-bits") << QByteArray("4294967296") << "VER" << "" << 0u;
    // An ignored message must leave the store as it was, hence the 7 set beforehand instead of 0.
    QTest::newRow("lower-case-formatter-ignored") << QByteArray("412345678") << "ver" << "" << 7u;
}

void tst_qwHomePage::mmsiFromTheIdentity()
{
    QFETCH(QByteArray, identifier);
    QFETCH(QString, formatter);
    QFETCH(QString, shown);
    QFETCH(quint32, ownMmsi);
    auto page = makePage();
    connectPage(*page);
    // The 7 tells an MMSI that was overwritten with 0 from one that was never touched. With a
    // start value of 0 the refused identifiers would pass even if nothing were written.
    xData_AisClassB::setMMSI(7);
    ver(identifier);
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, formatter);
    QCOMPARE(value(*page, H::Pair_Mmsi), shown);
    QCOMPARE(xData_AisClassB::mmsi(), ownMmsi);
}

void tst_qwHomePage::vesselTypes_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("text");
    // These rows hold only the start of the text, such as "20 = ". The trailing " = " tells
    // vesselTypes() to compare the beginning instead of the whole.
    for (int code : {20, 30, 31, 32, 33, 34, 35, 36, 37, 40, 50, 51, 52, 53, 54, 55, 58, 59, 60, 70, 80})
        QTest::newRow(qPrintable(QString::number(code))) << quint32(code) << QStringLiteral("%1 = ").arg(code);
    QTest::newRow("37-full") << 37u << "37 = Vessel-Pleasure craft";
    QTest::newRow("59-full") << 59u << "59 = Resolution 18(Mob-83)";
    QTest::newRow("38-number") << 38u << "38";
    QTest::newRow("0-number") << 0u << "0";
    QTest::newRow("99-number") << 99u << "99";
}

// A known code shows its text (here: its start), any other its number alone.
void tst_qwHomePage::vesselTypes()
{
    QFETCH(quint32, code);
    QFETCH(QString, text);
    auto page = makePage();
    connectPage(*page);
    xData_AisClassB::setTypeOfShipCargoCategory(code);
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VSD"));
    const QString shown = value(*page, H::Pair_VesselType);
    // The size check demands some description after the prefix; a bare "52 = " would fail.
    if (text.endsWith(QLatin1String(" = ")))
        QVERIFY2(shown.startsWith(text) && shown.size() > text.size(), qPrintable(shown));
    else
        QCOMPARE(shown, text);
}

void tst_qwHomePage::ownShipAndAtoNTexts()
{
    auto page = makePage();
    connectPage(*page);
    // Reads the labels anew at each call, so one lambda serves the comparisons before and after
    // the update.
    const auto texts = [&] {
        return QStringList{value(*page, H::Pair_ShipName), value(*page, H::Pair_CallSign),
                           value(*page, H::Pair_VesselType), value(*page, H::Pair_AtoNName)};
    };
    xData_AisClassB::updateByNmea0183(
        tstSentence::fieldsOf("$AISSD,CALL1,SEA DOG,10,20,3,4,1,AI", xNmeaFmt::DT_ClassB));
    // An SSD sentence carries no ship type, so the type is put into the store directly.
    xData_AisClassB::setTypeOfShipCargoCategory(52);
    // The store is already filled here. That all four texts stay empty shows that the lower-case
    // formatter is ignored, not that data is lacking.
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ssd"));
    QCOMPARE(texts(), QStringList({"", "", "", ""}));
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
    QCOMPARE(texts(), QStringList({"SEA DOG", "CALL1", "52 = Tug", ""}));

    // The K765 settings reply refreshes them too.
    xData_AisClassB::setTypeOfShipCargoCategory(70);
    page->handle_OtherMsg(xMsg::Update_UserData_K765, QVariant());
    QCOMPARE(value(*page, H::Pair_VesselType), QStringLiteral("70 = Cargo ship"));

    // ACG: the AtoN station's name, and its MMSI where the VER identifier
    // is none (a station's identifier need not be a number).
    ver("ZRN000123");
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QCOMPARE(value(*page, H::Pair_Mmsi), QString());
    setAtoNName("BUOY 7");
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACG"));
    QCOMPARE(value(*page, H::Pair_AtoNName), QStringLiteral("BUOY 7"));
    // Only the station's name has been set so far, so ACG has no MMSI to offer and the pair stays
    // empty.
    QCOMPARE(value(*page, H::Pair_Mmsi), QString());
    xAtoNStationData station = xData_AtoN::realStation();
    station.m_MMSI = 992501234;
    xData_AtoN::setRealStation(station);
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACG"));
    QCOMPARE(value(*page, H::Pair_Mmsi), QStringLiteral("992501234"));
    // A numeric identifier is the MMSI, the station's notwithstanding.
    ver("211000042");
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    // ACG comes last on purpose: the station's 992501234 is still in the store and must not
    // replace the number taken from VER.
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACG"));
    QCOMPARE(value(*page, H::Pair_Mmsi), QStringLiteral("211000042"));
}

void tst_qwHomePage::pairsByProduct_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QList<int>>("products"); // identified in this order
    QTest::addColumn<QString>("shown");
    QTest::newRow("built") << false << QList<int>{} << "0....567";
    QTest::newRow("velko") << true << QList<int>{1} << "0...4.67";
    QTest::newRow("t57x") << true << QList<int>{2} << "0...4.67";
    QTest::newRow("k765") << true << QList<int>{3} << "0123....";
    QTest::newRow("r310") << true << QList<int>{4} << "0123....";
    QTest::newRow("k740") << true << QList<int>{5} << "0123....";
    // Product 3 picks its rows first; the later product type 0 must not bring back the rows of a
    // page without a product.
    QTest::newRow("none-keeps-rows") << true << QList<int>{3, 0} << "0123....";
    QTest::newRow("unknown-keeps-rows") << true << QList<int>{2, 6} << "0...4.67";
    // The product type is stored and announced, but without a session the page keeps the rows it
    // was built with.
    QTest::newRow("disconnected-changes-nothing") << false << QList<int>{3} << "0....567";
}

void tst_qwHomePage::pairsByProduct()
{
    QFETCH(bool, connected);
    QFETCH(QList<int>, products);
    QFETCH(QString, shown);
    auto page = makePage();
    if (connected)
        connectPage(*page);
    for (int product : products) {
        // The message carries no product, so the type has to be in the store before it is sent.
        xZarnDeviceInfo::setProductType(product);
        page->handle_OtherMsg(xMsg::Update_DeviceInfo, QVariant());
    }
    QCOMPARE(shownPairs(*page), shown);
    // A disconnection brings back the rows of no product.
    C::setSessionConnected(false);
    page->handle_OtherMsg(xMsg::Session_Disconnected, QVariant());
    // For the rows that never connected this was already the set on show, so there it checks that
    // a disconnection changes nothing.
    QCOMPARE(shownPairs(*page), QStringLiteral("0....567"));
}

void tst_qwHomePage::groupClicks_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<int>("request");
    QTest::newRow("static-frame") << int(qwHomePage::Group_Static) << false << int(xMsg::Switch_Current_Tab_Configuration);
    QTest::newRow("static-more") << int(qwHomePage::Group_Static) << true << int(xMsg::Switch_Current_Tab_Configuration);
    QTest::newRow("gnss-frame") << int(qwHomePage::Group_Gnss) << false << int(xMsg::Switch_Current_Tab_GNSS);
    QTest::newRow("gnss-more") << int(qwHomePage::Group_Gnss) << true << int(xMsg::Switch_Current_Tab_GNSS);
    QTest::newRow("vessels-frame") << int(qwHomePage::Group_Vessels) << false
                                   << int(xMsg::Switch_Current_Tab_OtherVessel);
    QTest::newRow("vessels-more") << int(qwHomePage::Group_Vessels) << true << int(xMsg::Switch_Current_Tab_OtherVessel);
}

// One click asks once for the group's page while connected, never while disabled.
void tst_qwHomePage::groupClicks()
{
    QFETCH(int, group);
    QFETCH(bool, onLabel);
    QFETCH(int, request);
    auto page = makePage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy toParent(page.get(), &xqWidget::signalMsgToParent);
    // The casts give both branches of the conditional the common type QWidget*, which two
    // different widget classes would not have by themselves.
    QWidget* target = onLabel ? static_cast<QWidget*>(page->moreLabel(qwHomePage::Group(group)))
                              : static_cast<QWidget*>(page->group(qwHomePage::Group(group)));
    // A group is clicked 4 pixels below its top edge, halfway across, because in its middle a
    // child widget could take the click.
    const QPoint spot = onLabel ? target->rect().center() : QPoint(target->width() / 2, 4);

    // Each click's ask would come before the next click's.
    QTest::mouseClick(target, Qt::LeftButton, {}, spot);
    // This comparison does not wait. A request that arrived late from the disabled click would
    // still be caught below, as it would stand in the list ahead of the expected one.
    QCOMPARE(requests(toParent), QList<int>{});

    connectPage(*page);
    QTest::mouseClick(target, Qt::LeftButton, {}, spot);
    // Waits with the event loop running, since the request need not be there when the click
    // returns.
    QTRY_COMPARE(requests(toParent), QList<int>{request});
    const bool gnss = group == int(qwHomePage::Group_Gnss);
    // The click on another group acts as an end mark: a second request from the first click would
    // come before this one and break the exact two-item list.
    QWidget* other = page->group(gnss ? qwHomePage::Group_Static : qwHomePage::Group_Gnss);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() / 2, 4));
    const int otherRequest = gnss ? int(xMsg::Switch_Current_Tab_Configuration) : int(xMsg::Switch_Current_Tab_GNSS);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QTRY_COMPARE(requests(toParent), (QList<int>{request, otherRequest}));
}

// Announced stations go to the vessel table, each once; its flush takes
// them, connected or not.
void tst_qwHomePage::stationQueue()
{
    auto page = makePage();
    for (int i = 0; i < 3; ++i)
        page->handle_OtherMsg(xMsg::Update_AisObjectData, 244000001u);
    // A list is accepted as well as a single number. Of its two stations only 244000002 is new, so
    // the queue grows from 1 to 2.
    page->handle_OtherMsg(xMsg::Update_AisObjectData, QVariant::fromValue(QVector<uint>{244000002u, 244000001u}));
    // Checked before any event is processed, as the flush needs the event loop and would empty the
    // queue.
    QCOMPARE(page->queuedCount(), 2);
    QTRY_COMPARE(page->queuedCount(), 0);
    // A disconnection leaves the queue alone.
    page->handle_OtherMsg(xMsg::Update_AisObjectData, 244000003u);
    page->handle_OtherMsg(xMsg::Session_Disconnected, QVariant());
    // No events run between the announcement and this check, so the 1 is the station still waiting
    // for its flush.
    QCOMPARE(page->queuedCount(), 1);
}

// The sky plot shows the store when it paints: new satellite data repaint it
// at the page's next tick, once for a burst of announcements.
void tst_qwHomePage::skyPlotFollowsSatelliteData()
{
    auto page = makePage();
    connectPage(*page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Lets the paints caused by showing the window finish before the counter is attached.
    QCoreApplication::processEvents();
    tPaints paints(page->skyPlot());

    // The second cycle reports one satellite instead of three, so each round brings the plot a
    // changed sky.
    for (const QByteArray& cycle : {QByteArray("$GPGSV,1,1,03,03,39,230,23,08,31,170,31,11,10,020,28"),
                                    QByteArray("$GPGSV,1,1,01,08,31,170,31")}) {
        feedGnss("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,054.7,191124,,,A");
        feedGnss("$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20");
        feedGnss(cycle);
        // Taken after the store is filled and before the announcements, so only a paint that
        // follows them satisfies the wait.
        const int before = paints.count;
        for (const char* formatter : {"RMC", "GSA", "GSV"})
            page->handle_OtherMsg(xMsg::Update_GnssData, QString::fromLatin1(formatter));
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > before, 3 * qwHomePage::SkyTickMs);
    }
    // The second GSV is complete in one sentence (1 of 1) and so replaces the three satellites of
    // the first.
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 1);
}

void tst_qwHomePage::disconnectionClearsAndDisables()
{
    auto page = makePage();
    // init() left the session disconnected, so a new page starts disabled. The identity group is
    // checked separately, here and after each change.
    QVERIFY(!page->isEnabled());
    QVERIFY(!page->identityGroup()->isEnabled());
    connectPage(*page);
    QVERIFY(page->isEnabled());
    QVERIFY(page->identityGroup()->isEnabled());
    ver("412345678");
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    xData_AisClassB::updateByNmea0183(
        tstSentence::fieldsOf("$AISSD,CALL1,SEA DOG,10,20,3,4,1,AI", xNmeaFmt::DT_ClassB));
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("SSD"));
    setAtoNName("BUOY 7");
    page->handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACG"));
    QCOMPARE(value(*page, H::Pair_ShipName), QStringLiteral("SEA DOG"));

    C::setSessionConnected(false);
    page->handle_OtherMsg(xMsg::Session_Disconnected, QVariant());
    // Covers every pair, including those hidden for lack of a product, so no old value can
    // reappear when a later product shows its row.
    for (int i = 0; i < H::PairCount; ++i)
        QCOMPARE(value(*page, i), QString());
    // Only the values are emptied; the captions beside them stay.
    QCOMPARE(page->pair(H::Pair_Mmsi)->label()->text(), QStringLiteral("MMSI"));
    QVERIFY(!page->isEnabled());
    QVERIFY(!page->identityGroup()->isEnabled());
    // Mode 1 is what a GSA sentence gives for no fix.
    QCOMPARE(xData_GNSS::fixMode(), 1);
}

void tst_qwHomePage::languageChange()
{
    auto page = makePage();
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("monitor_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    // The page takes its new texts on this message, so the translator must be installed before it
    // is sent. The session is not connected here, so a disabled page is translated too.
    page->handle_OtherMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(page->group(qwHomePage::Group_Static)->title(), QStringLiteral("組態"));
    QCOMPARE(page->identityGroup()->groupBox()->title(), QStringLiteral("診斷"));
    // Removed before the second message, so the page looks its texts up again and finds the
    // built-in English ones.
    QCoreApplication::removeTranslator(&chinese);
    page->handle_OtherMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(page->group(qwHomePage::Group_Static)->title(), QStringLiteral("Configuration"));
}

// Widgets need a QApplication, which this macro creates before running the tests. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_qwHomePage)
#include "tst_qwHomePage.moc"
