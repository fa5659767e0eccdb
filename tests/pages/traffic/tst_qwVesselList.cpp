/*
 * Checks the vessel list widget on a traffic model that the tests fill themselves. A test lets the
 * model hear a station, edits its record, then announces the station and flushes the list; the
 * results are read back from the row model, the title row, the trace pane and the detail tree. The
 * own ship takes the same road but is heard as transmitted, which sends it to the title row. App
 * type, connection flag, station entries and device identity are static state outside the list, so
 * they are put back around the tests that change them.
 */
#include "pages/traffic/qwVesselList.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "pages/traffic/qwAisObjectView.h"
#include "tstTrafficModel.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqTableView.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {
// The last three numbers rise from kA to kC, so the sorting test can tell the expected row order
// from the constants.
constexpr uint32_t kOwn = 211000042;
constexpr uint32_t kA = 412000001;
constexpr uint32_t kB = 412000002;
constexpr uint32_t kC = 412000003;

// "key=value;..." onto a record: cat, name, aton, call (texts as sent, '@'
// padding included), sog, cog (as stored), lat, lon (degrees; "na" for not
// available).
void applySpec(xData_AisObject& o, const QString& spec)
{
    // An empty spec changes nothing, and a key that is not given keeps the value the model set. An
    // unknown key is skipped without a message, so a misspelt one shows up as an unexpected
    // default cell.
    for (const QString& pair : spec.split(';', Qt::SkipEmptyParts)) {
        const QString key = pair.section('=', 0, 0);
        const QString value = pair.section('=', 1);
        // The caller passes the marker for its own axis, since latitude and longitude have
        // separate "not available" values. Other values are scaled to stored units and cut to an
        // integer.
        const auto degrees = [&](int notAvailable) {
            return value == QLatin1String("na") ? notAvailable : int(value.toDouble() * tDegree);
        };
        // Numbers go in as stored, not as shown: sog=123 is 12.3 knots and cog=2345 is 234.5
        // degrees.
        if (key == QLatin1String("cat"))
            o.m_Category = uint8_t(value.toUInt());
        else if (key == QLatin1String("name"))
            o.m_ShipName = value.toStdString();
        else if (key == QLatin1String("aton"))
            o.m_AtoNName = value.toStdString();
        else if (key == QLatin1String("call"))
            o.m_CallSign = value.toStdString();
        else if (key == QLatin1String("sog"))
            o.m_Sog = uint16_t(value.toUInt());
        else if (key == QLatin1String("cog"))
            o.m_Cog = uint16_t(value.toUInt());
        else if (key == QLatin1String("lat"))
            o.m_Latitude = degrees(xData_AisObject::NotAvailableLat);
        else if (key == QLatin1String("lon"))
            o.m_Longitude = degrees(xData_AisObject::NotAvailableLon);
    }
}

// A cell as the table shows it: floating point in six significant digits.
QString shown(const QModelIndex& cell)
{
    // QString::number drops trailing zeros, so a double 10.0 becomes "10" and 12.3 stays "12.3". A
    // cell expected as "60.00" must therefore hold text, because a double would come out as "60".
    const QVariant v = cell.data(Qt::DisplayRole);
    return v.userType() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
}

// Starts at the MMSI column by default and so leaves out the running number, which rowCells checks
// on its own.
QStringList rowTexts(const QAbstractItemModel* model, int row, int from = qwVesselList::ColMmsi)
{
    QStringList out;
    for (int c = from; c < qwVesselList::ColumnCount; ++c)
        out << shown(model->index(row, c));
    return out;
}

// The degree sign stands in a narrow literal as several bytes; decoding them as UTF-8 makes one
// character of them again.
QString deg(const char* text)
{
    return QString::fromUtf8(text);
}

// The stations announced and the table flushed at once.
void showNow(qwVesselList& list, const QVector<uint>& stations)
{
    // Announcing just notes the stations; the flush reads their records, so edits have to be made
    // before this call to be seen. The explicit flush spares the tests a wait for a timer. A list
    // hidden behind another page of a shown window keeps its stations noted through the flush.
    list.announce(stations);
    list.flush();
}

// The device identity as a VER sentence with this unique identifier sets it.
void identify(const std::string& identifier)
{
    // The identity is set through a static call and outlives the list under test, so a test that
    // calls this must put the old state back.
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", identifier, "SN1", "K765", "1.0", "A", "0"});
}
} // namespace

// Qt Test runs the private slots as tests, feeding each one the rows of the slot with the same
// name plus "_data". init and cleanup run around each test and, where there is data, around each
// data row.
class tst_qwVesselList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowCells_data();
    void rowCells();
    void textsFollowEachRead_data();
    void textsFollowEachRead();
    void ownShipOnlyInTheTitleRow_data();
    void ownShipOnlyInTheTitleRow();
    void agesGrowOnlyWhileConnected();
    void rowFoundByItsMmsiAfterSorting();
    void firstRowSelectedOnTheNextFlush();
    void detailTreeFilledWhenInSight();
    void pageOutOfSightCatchesUpAsItComesIntoSight();
    void stationWithoutEntry();
    void identityGivesTheOwnMmsiText_data();
    void identityGivesTheOwnMmsiText();
    void clearingAndReset();
    void typesAndTitle_data();
    void typesAndTitle();

private:
    // Learns the own ship (transmitted report, announcement, drain) at a position.
    void learnOwnShip(qwVesselList& list, const QString& spec);

    // Replaced for each test and data row, so a test starts with a model of its own.
    std::unique_ptr<tTrafficModel> m_Model;
};

// Starts from the default app type and a closed session, so that ages stand still and the
// datalogger's extra widgets stay away unless a test asks for them.
void tst_qwVesselList::init()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xZarnAppConfig::setSessionConnected(false);
    m_Model = std::make_unique<tTrafficModel>();
}

// Runs after a failed test too. A failed QCOMPARE leaves the test function at once, so resetting
// the app type and the session at the end of a test would not be enough.
void tst_qwVesselList::cleanup()
{
    m_Model.reset();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xZarnAppConfig::setSessionConnected(false);
}

// The flag in hear marks the report as transmitted by the device, which is how the list tells the
// own ship from other stations. The spec is applied before the flush so that the title row is
// filled from the finished record. A failed check returns from this helper only; the calling test
// goes on, though it counts as failed.
void tst_qwVesselList::learnOwnShip(qwVesselList& list, const QString& spec)
{
    m_Model->hear(kOwn, true);
    QVERIFY(m_Model->edit(kOwn, [&](xData_AisObject& o) { applySpec(o, spec); }));
    showNow(list, {kOwn});
    QCOMPARE(list.ownMMSI(), kOwn);
}

void tst_qwVesselList::rowCells_data()
{
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<QString>("own");    // the own ship's record; empty: no own ship
    QTest::addColumn<QString>("record"); // over a position report at 25 N 121 E
    QTest::addColumn<QStringList>("cells"); // MMSI ... Report Age

    // The position the model gives a station whose spec sets none, in degrees and minutes with
    // four decimals.
    const QString lat25 = deg("25\u00B000.0000' N"), lon121 = deg("121\u00B000.0000' E");
    // The text is cut at the padding, and the stored tenths become 12.3 and 234.5. Distance and
    // bearing are N/A because no own ship is known.
    QTest::newRow("class-a-padding-trimmed")
        << uint(kA) << QString() << "name=EVER GIVEN@@@@;call=H3RC@@;sog=123;cog=2345"
        << QStringList{"412000001", "EVER GIVEN", "H3RC", "[A]", "12.3", "234.5", lat25, lon121, "N/A", "N/A", "0"};
    QTest::newRow("class-b") << uint(kA) << QString() << "cat=1;name=SEA BIRD"
        << QStringList{"412000001", "SEA BIRD", "", "[B]", "10", "90", lat25, lon121, "N/A", "N/A", "0"};
    // Numbers shorter than nine digits are filled with zeros on the left: 4120002 becomes
    // 004120002.
    QTest::newRow("base-station-seven-digits") << 4120002u << QString() << "cat=2"
        << QStringList{"004120002", "", "", "[BASE]", "10", "90", lat25, lon121, "N/A", "N/A", "0"};
    // Both names are set here, so the cell shows which one is taken: for category 3 it is the AtoN
    // name.
    QTest::newRow("aton-shows-its-aton-name") << 992001001u << QString() << "cat=3;name=SHIP;aton=NORTH PIER@@"
        << QStringList{"992001001", "NORTH PIER", "", "[AtoN]", "10", "90", lat25, lon121, "N/A", "N/A", "0"};
    QTest::newRow("unknown-category") << uint(kA) << QString() << "cat=4"
        << QStringList{"412000001", "", "", "--", "10", "90", lat25, lon121, "N/A", "N/A", "0"};
    // 1023 and 3600 mean "not available" and must not come out as 102.3 and 360.
    QTest::newRow("sog-and-cog-not-available") << uint(kA) << QString() << "sog=1023;cog=3600"
        << QStringList{"412000001", "", "", "[A]", "N/A", "N/A", lat25, lon121, "N/A", "N/A", "0"};
    // One degree of latitude is 60 nautical miles, and due north is bearing 0.0. The unset speed
    // and course show the model's values, 10 and 90.
    QTest::newRow("one-degree-north") << uint(kA) << "lat=10;lon=20" << "lat=11;lon=20"
        << QStringList{"412000001", "", "", "[A]", "10", "90", deg("11\u00B000.0000' N"), deg("20\u00B000.0000' E"),
                       "60.00", "0.0", "0"};
    QTest::newRow("due-east") << uint(kA) << "lat=0;lon=0" << "lat=0;lon=1"
        << QStringList{"412000001", "", "", "[A]", "10", "90", deg("0\u00B000.0000' N"), deg("1\u00B000.0000' E"),
                       "60.00", "90.0", "0"};
    // Both legs are 60 miles, so the distance is 60 times the square root of 2, or 84.85. The
    // bearing is expected as 45.2; a calculation on a plane or a sphere would round to 45.0 and
    // fail here.
    QTest::newRow("bearing-in-tenths") << uint(kA) << "lat=0;lon=0" << "lat=1;lon=1"
        << QStringList{"412000001", "", "", "[A]", "10", "90", deg("1\u00B000.0000' N"), deg("1\u00B000.0000' E"),
                       "84.85", "45.2", "0"};
    QTest::newRow("station-without-position") << uint(kA) << "lat=10;lon=20" << "lat=na;lon=na"
        << QStringList{"412000001", "", "", "[A]", "10", "90", "N/A", "N/A", "N/A", "N/A", "0"};
    // One missing coordinate of the own ship is enough to leave out distance and bearing, even
    // though its longitude is 20.
    QTest::newRow("own-ship-without-position") << uint(kA) << "lat=na;lon=20" << ""
        << QStringList{"412000001", "", "", "[A]", "10", "90", lat25, lon121, "N/A", "N/A", "0"};
}

void tst_qwVesselList::rowCells()
{
    QFETCH(uint, mmsi);
    QFETCH(QString, own);
    QFETCH(QString, record);
    QFETCH(QStringList, cells);

    qwVesselList list(nullptr, qwVesselList::Full);
    // The own ship has to be known before the station is read, because distance and bearing are
    // worked out from its position. It adds no row, so the count below is 1 with or without it.
    if (!own.isEmpty())
        learnOwnShip(list, own);
    m_Model->hear(mmsi);
    QVERIFY(m_Model->edit(mmsi, [&](xData_AisObject& o) { applySpec(o, record); }));
    showNow(list, {mmsi});
    QCOMPARE(list.rowModel()->rowCount(), 1);
    QCOMPARE(rowTexts(list.rowModel(), 0), cells);
    QCOMPARE(list.rowModel()->index(0, qwVesselList::ColNo).data().toInt(), 1);
    QCOMPARE(list.titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("1"));
}

// A station's name and call sign as read once, then as read again.
void tst_qwVesselList::textsFollowEachRead_data()
{
    // The rows go for an update that skips texts it takes for unchanged. In "beyond-ascii" the
    // first name is two characters, C3 and A9, and the second is one character whose UTF-8 bytes
    // are C3 A9. Comparing the shown characters with the new bytes one by one would find them
    // equal and keep the old name.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("shown"); // name, call sign

    QTest::newRow("unchanged") << "name=ALPHA;call=AB12" << "name=ALPHA;call=AB12" << QStringList{"ALPHA", "AB12"};
    // The raw text grows while the shown text stays, so a different length alone does not mean a
    // new name.
    QTest::newRow("padding-added") << "name=ALPHA;call=AB12" << "name=ALPHA@@@;call=AB12@@"
                                   << QStringList{"ALPHA", "AB12"};
    QTest::newRow("shorter") << "name=ALPHA;call=AB12" << "name=ALPH;call=AB1" << QStringList{"ALPH", "AB1"};
    QTest::newRow("longer") << "name=ALPH;call=AB1" << "name=ALPHA;call=AB12" << QStringList{"ALPHA", "AB12"};
    QTest::newRow("same-length") << "name=ALPHA;call=AB12" << "name=ALPHB;call=AB13" << QStringList{"ALPHB", "AB13"};
    // The first '@' ends the text: of "ALPHA@BETA" only "ALPHA" is shown.
    QTest::newRow("text-after-the-padding") << "name=ALPHA;call=AB12" << "name=ALPHA@BETA;call=AB12@X"
                                            << QStringList{"ALPHA", "AB12"};
    // An empty text and one made of padding alone must both clear what the cell held before.
    QTest::newRow("emptied") << "name=ALPHA;call=AB12" << "name=;call=@@@@" << QStringList{"", ""};
    QTest::newRow("filled") << "name=;call=" << "name=ALPHA;call=AB12" << QStringList{"ALPHA", "AB12"};
    // Bytes outside ASCII are read as UTF-8, not one character each.
    QTest::newRow("beyond-ascii") << QString::fromUtf8("name=\u00C3\u00A9") << QString::fromUtf8("name=\u00E9")
                                  << QStringList{QString::fromUtf8("\u00E9"), ""};
    QTest::newRow("beyond-ascii-unchanged") << QString::fromUtf8("name=\u00E9") << QString::fromUtf8("name=\u00E9")
                                            << QStringList{QString::fromUtf8("\u00E9"), ""};
    QTest::newRow("aton-name") << "cat=3;name=SHIP;aton=NORTH PIER" << "cat=3;name=SHIP;aton=SOUTH PIER@@"
                               << QStringList{"SOUTH PIER", ""};
    // The ship name is the same in both reads. The new category alone moves the cell to the other
    // name field, so a check of the ship name would miss the change.
    QTest::newRow("becomes-aton") << "name=NORTH PIER" << "cat=3;name=NORTH PIER;aton=NORTH PIER 2"
                                  << QStringList{"NORTH PIER 2", ""};
}

void tst_qwVesselList::textsFollowEachRead()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    // This local hides the helper shown(), which is why the cells below are read with data()
    // directly.
    QFETCH(QStringList, shown);

    qwVesselList list(nullptr, qwVesselList::Full);
    m_Model->hear(kA);
    QVERIFY(m_Model->edit(kA, [&](xData_AisObject& o) { applySpec(o, first); }));
    showNow(list, {kA});
    QVERIFY(m_Model->edit(kA, [&](xData_AisObject& o) { applySpec(o, then); }));
    // The station already has its row, so this second read goes through the update of existing
    // cells and not through the adding of a row.
    showNow(list, {kA});
    const QAbstractItemModel* model = list.rowModel();
    QCOMPARE((QStringList{model->index(0, qwVesselList::ColName).data().toString(),
                          model->index(0, qwVesselList::ColCallSign).data().toString()}),
             shown);
}

void tst_qwVesselList::ownShipOnlyInTheTitleRow_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("title"); // MMSI, latitude, longitude, COG, SOG, type
    // Course and speed in degrees and knots, as the rows show them, not the stored tenths.
    QTest::newRow("moving-in-degrees-and-knots") << "lat=10;lon=20;sog=152;cog=3599"
        << QStringList{"211000042", deg("10\u00B000.0000' N"), deg("20\u00B000.0000' E"), deg("359.9\u00B0"),
                       "15.2 kn", "37"};
    // The vessel type stays 37 while the other values turn to N/A, since the spec does not touch
    // it.
    QTest::newRow("nothing-available") << "lat=na;lon=na;sog=1023;cog=3600"
        << QStringList{"211000042", "N/A", "N/A", "N/A", "N/A", "37"};
}

// The own ship fills the title row and never gets a row; a row that existed
// before it was learned stays where it is but no longer changes.
void tst_qwVesselList::ownShipOnlyInTheTitleRow()
{
    QFETCH(QString, record);
    QFETCH(QStringList, title);

    qwVesselList list(nullptr, qwVesselList::Full);
    // Heard without the transmitted flag, the number is a station like others and gets row 0.
    m_Model->hear(kOwn); // heard before the device transmitted as it
    showNow(list, {kOwn});
    QCOMPARE(list.rowOf(kOwn), 0);
    // Kept to prove below that the old row is left alone once the title row takes over.
    const QStringList before = rowTexts(list.rowModel(), 0);

    learnOwnShip(list, record);
    // Learning the own ship is traced once. The blank after the number belongs to the expected
    // text.
    QCOMPARE(list.tracePane()->toPlainText().count(QStringLiteral("own MMSI = 211000042 ")), 1);
    QStringList shownTitle;
    // Walks the title items by number, so the enumerators from OwnMmsi to OwnVesselType must stay
    // consecutive and in the order of the expected list.
    for (int i = qwVesselList::OwnMmsi; i <= qwVesselList::OwnVesselType; ++i)
        shownTitle << list.titleValue(qwVesselList::TitleItem(i))->text();
    QCOMPARE(shownTitle, title);
    QCOMPARE(rowTexts(list.rowModel(), 0), before);
    QCOMPARE(list.rowModel()->rowCount(), 1);
    QCOMPARE(list.titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("1"));

    // Cleared, the own ship comes back to the title row only.
    list.clearList();
    // clearList does not forget which MMSI is the own one, so this report goes to the title row
    // from the start and the count stays 0.
    m_Model->hear(kOwn, true);
    showNow(list, {kOwn});
    QCOMPARE(list.rowModel()->rowCount(), 0);
    QCOMPARE(list.titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("0"));
}

void tst_qwVesselList::agesGrowOnlyWhileConnected()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    // Announced one after the other, so kA takes row 0 and kB row 1, the order in which ages()
    // returns them.
    for (uint32_t mmsi : {kA, kB}) {
        m_Model->hear(mmsi);
        showNow(list, {mmsi});
    }
    const auto ages = [&] {
        return QStringList{shown(list.rowModel()->index(0, qwVesselList::ColAge)),
                           shown(list.rowModel()->index(1, qwVesselList::ColAge))};
    };
    // A tick without a session leaves both ages at 0; the two ticks after connecting bring them to
    // 2.
    list.handle_Timeout();
    QCOMPARE(ages(), (QStringList{"0", "0"}));
    xZarnAppConfig::setSessionConnected(true);
    list.handle_Timeout();
    list.handle_Timeout();
    QCOMPARE(ages(), (QStringList{"2", "2"}));
    showNow(list, {kB}); // a refresh starts its age again
    // Set up after the refresh of kB, whose own change signals would otherwise be counted with the
    // tick's.
    QSignalSpy changed(list.rowModel(), &QAbstractItemModel::dataChanged);
    list.handle_Timeout();
    QCOMPARE(ages(), (QStringList{"3", "1"}));
    // The tick signals the age column once, whatever the rows.
    QCOMPARE(changed.size(), 1);
    // The two arguments are the corners of the changed range, so a single signal covers the age
    // cells of both rows.
    QCOMPARE(changed[0][0].toModelIndex(), list.rowModel()->index(0, qwVesselList::ColAge));
    QCOMPARE(changed[0][1].toModelIndex(), list.rowModel()->index(1, qwVesselList::ColAge));
    xZarnAppConfig::setSessionConnected(false);
    list.handle_Timeout();
    // Disconnecting stops the ages where they are; it does not set them back to 0.
    QCOMPARE(ages(), (QStringList{"3", "1"}));
}

// Sorting moves the rows; each station is still refreshed in its own row,
// and the rows are banded anew from the top; the sort arrow stays while the
// rows stand in its order.
void tst_qwVesselList::rowFoundByItsMmsiAfterSorting()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    // Heard in the order B, A, C, which is neither rising nor falling, so the sort really has to
    // move rows.
    for (uint32_t mmsi : {kB, kA, kC})
        m_Model->hear(mmsi);
    showNow(list, {kB, kA, kC});
    // Setting the indicator sorts the table like a click on the header. The rows B, A, C become C,
    // B, A: kA goes from row 1 to 2 and kC from row 2 to 0.
    list.tableView()->horizontalHeader()->setSortIndicator(qwVesselList::ColMmsi, Qt::DescendingOrder);
    const QAbstractItemModel* model = list.rowModel();
    QCOMPARE(rowTexts(model, 0).first(), QStringLiteral("412000003"));
    QCOMPARE(rowTexts(model, 2).first(), QStringLiteral("412000001"));
    QCOMPARE(list.rowOf(kA), 2);

    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA"; }));
    QVERIFY(m_Model->edit(kC, [](xData_AisObject& o) { o.m_ShipName = "CHARLIE"; }));
    showNow(list, {kA, kC});
    QCOMPARE(shown(model->index(2, qwVesselList::ColName)), QStringLiteral("ALPHA"));
    QCOMPARE(shown(model->index(0, qwVesselList::ColName)), QStringLiteral("CHARLIE"));
    // Row 1 is kB, which was not edited. A row number remembered from before the sort would have
    // put ALPHA here.
    QCOMPARE(shown(model->index(1, qwVesselList::ColName)), QString());
    // The shade goes with the place and not with the station: grey on even rows, white on odd
    // ones.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model->index(row, qwVesselList::ColAge).data(Qt::BackgroundRole).value<QBrush>().color(),
                 row % 2 ? QColor(Qt::white) : QColor(236, 236, 236));

    QCOMPARE(list.tableView()->horizontalHeader()->sortIndicatorSection(), int(qwVesselList::ColMmsi));

    // A station heard later goes to the end: where that still stands in the
    // arrow's order the arrow stays; where not, it goes.
    m_Model->hear(412000000);
    // 412000000 is below 412000001, the last row of the falling order, so the rows remain sorted
    // with it at the end.
    showNow(list, {412000000});
    QCOMPARE(list.rowOf(412000000), 3);
    QCOMPARE(list.tableView()->horizontalHeader()->sortIndicatorSection(), int(qwVesselList::ColMmsi));
    m_Model->hear(412000009);
    // 412000009 after 412000000 breaks the falling order. Section -1 means that no column carries
    // the arrow.
    showNow(list, {412000009});
    QCOMPARE(list.rowOf(412000009), 4);
    QCOMPARE(list.tableView()->horizontalHeader()->sortIndicatorSection(), -1);
}

// While no station is selected the tree shows the last one heard; the flush
// after the first rows came makes the first row current, which selects its
// station; from then on only that station's news reach the tree.
void tst_qwVesselList::firstRowSelectedOnTheNextFlush()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    // The tree is filled only when in sight, so the list must be shown before the first flush.
    list.show();
    const auto shownMmsi = [&] { return list.detailView()->valueText(xAisObjectViewText::Mmsi); };
    m_Model->hear(kA);
    m_Model->hear(kB);
    showNow(list, {kA, kB});
    // The first flush adds the rows but selects none of them, so the tree holds kB, the last
    // station of the announcement.
    QCOMPARE(list.selectedMMSI(), 0u);
    QCOMPARE(shownMmsi(), QStringLiteral("412000002"));

    // kB is announced, yet the tree turns to kA: the selection is made before the records are
    // read, and kB's news then no longer reach the tree.
    showNow(list, {kB}); // makes row 0 current first
    QCOMPARE(list.selectedMMSI(), kA);
    QCOMPARE(shownMmsi(), QStringLiteral("412000001"));
    QVERIFY(list.tracePane()->toPlainText().contains(QStringLiteral("index row 0\nmmsi 412000001")));
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA"; }));
    showNow(list, {kA});
    QCOMPARE(list.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("ALPHA"));

    // Selecting a row by hand fills the tree at once, without an announcement or a flush.
    list.tableView()->selectRow(1);
    QCOMPARE(list.selectedMMSI(), kB);
    QCOMPARE(shownMmsi(), QStringLiteral("412000002"));
}

// The tree out of sight is not filled at each flush: it shows the station's
// record as it stands when it comes into sight. A compact table has none.
void tst_qwVesselList::detailTreeFilledWhenInSight()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    m_Model->hear(kA);
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA"; }));
    showNow(list, {kA});
    // The list has not been shown yet, so the flush made the row but left the tree at its
    // placeholder.
    QCOMPARE(list.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("--"));
    // Edited without an announcement. That the tree shows "ALPHA 2" later proves it reads the
    // record when it comes into sight and does not replay an earlier flush.
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA 2"; }));
    list.show();
    // Waits with QTRY_COMPARE, so the tree may also be filled after show() has returned.
    QTRY_COMPARE(list.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("ALPHA 2"));
    list.hide();
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA 3"; }));
    showNow(list, {kA});
    // The flush while hidden did not touch the tree, which still has the text from when it was
    // last in sight.
    QCOMPARE(list.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("ALPHA 2"));
    list.show();
    QTRY_COMPARE(list.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("ALPHA 3"));

    qwVesselList compact(nullptr, qwVesselList::Compact);
    compact.show();
    showNow(compact, {kA});
    QCOMPARE(compact.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("--"));
}

// A list on a page behind another in a shown window reads nothing while out
// of sight; what was heard meanwhile (new stations, changed records) is in
// its rows the moment it comes into sight.
void tst_qwVesselList::pageOutOfSightCatchesUpAsItComesIntoSight()
{
    QStackedWidget window;
    auto* other = new QWidget(&window);
    // Both pages are children of the window, which deletes them when it leaves the scope.
    auto* list = new qwVesselList(&window, qwVesselList::Full);
    window.addWidget(other);
    window.addWidget(list);
    window.setCurrentWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    m_Model->hear(kA);
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA"; }));
    showNow(*list, {kA});
    QCOMPARE(list->rowModel()->rowCount(), 1);

    window.setCurrentWidget(other);
    QVERIFY(m_Model->edit(kA, [](xData_AisObject& o) { o.m_ShipName = "ALPHA 2"; }));
    m_Model->hear(kB);
    m_Model->hear(kC);
    showNow(*list, {kA, kB, kC});
    // Changed after kB was first announced. The row must show BRAVO later, as the record is read
    // on catching up and not when it is announced.
    QVERIFY(m_Model->edit(kB, [](xData_AisObject& o) { o.m_ShipName = "BRAVO"; }));
    showNow(*list, {kB}); // heard again: still one read
    // Counts stations and not announcements: kA, kB and kC make 3, although kB was announced
    // twice.
    QCOMPARE(list->announcedCount(), 3);

    window.setCurrentWidget(list);
    // Checked without waiting, so the catching up has to be finished when setCurrentWidget
    // returns.
    QCOMPARE(list->announcedCount(), 0);
    QCOMPARE(list->rowModel()->rowCount(), 3);
    const auto name = [&](uint32_t mmsi) {
        return list->rowModel()->index(list->rowOf(mmsi), qwVesselList::ColName).data().toString();
    };
    QCOMPARE(name(kA), QStringLiteral("ALPHA 2"));
    QCOMPARE(name(kB), QStringLiteral("BRAVO"));
    QVERIFY(list->rowOf(kC) >= 0);
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("3"));
}

// Cleared meanwhile: a trace line, nothing else.
void tst_qwVesselList::stationWithoutEntry()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    list.show();
    // The model has not heard kA, so the announcement names a station that has no entry.
    showNow(list, {kA});
    QCOMPARE(list.rowModel()->rowCount(), 0);
    // Compares the whole pane, so a second line would fail the test as well.
    QCOMPARE(list.tracePane()->toPlainText(), QStringLiteral("MMSI 412000001 nullptr"));
    QCOMPARE(list.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("--"));
}

void tst_qwVesselList::identityGivesTheOwnMmsiText_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<uint>("classB");
    QTest::addColumn<uint>("own"); // the own MMSI the rows exclude afterwards
    QTest::newRow("identified") << "VER" << "211000042" << "211000042" << 211000042u << uint(kOwn);
    // An identifier of zeros counts as none: the text is emptied and both numbers go to 0, as they
    // do for one that is not a number.
    QTest::newRow("no-identifier") << "VER" << "000000000" << "" << 0u << 0u;
    QTest::newRow("not-a-number") << "VER" << "ZRN-1" << "" << 0u << 0u;
    // For another formatter the handler leaves the identity unread, so the learned number and the
    // preset 7 remain even though the device now holds 211000099.
    QTest::newRow("another-formatter") << "VDO" << "211000099" << "211000042" << 7u << uint(kOwn);
}

void tst_qwVesselList::identityGivesTheOwnMmsiText()
{
    QFETCH(QString, formatter);
    QFETCH(QString, identifier);
    QFETCH(QString, shown);
    QFETCH(uint, classB);
    QFETCH(uint, own);

    // Set up before the first change, so the identity and the class B number are put back even
    // when a check fails and leaves the function early.
    const auto restore = qScopeGuard([] {
        identify(xData_NmeaFtm_VER::NoUniqueIdentifier);
        xData_AisClassB::setMMSI(0);
    });
    // A value none of the VER rows expects, so they fail if the handler does not write the number.
    xData_AisClassB::setMMSI(7);
    qwVesselList list(nullptr, qwVesselList::Full);
    // With the own ship known beforehand, an empty text or a 0 afterwards means it was really
    // removed.
    learnOwnShip(list, QString());
    identify(identifier.toStdString());
    list.handle_Nmea0183(formatter);
    QCOMPARE(list.titleValue(qwVesselList::OwnMmsi)->text(), shown);
    QCOMPARE(xData_AisClassB::mmsi(), classB);
    QCOMPARE(list.ownMMSI(), own);
}

void tst_qwVesselList::clearingAndReset()
{
    qwVesselList list(nullptr, qwVesselList::Full);
    list.show();
    learnOwnShip(list, "lat=10;lon=20");
    m_Model->hear(kA);
    showNow(list, {kA});
    // Row 0 is kA, since the own ship has no row.
    list.tableView()->selectRow(0);
    QCOMPARE(list.selectedMMSI(), kA);

    list.clearList();
    QCOMPARE(list.rowModel()->rowCount(), 0);
    QCOMPARE(list.titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("0"));
    // Clearing empties the shared station entries too, not just the table of this list.
    QCOMPARE(qAisObjectData::entryCount(), 0);
    // clearList keeps the own ship, both its title text and its number; reset below drops them.
    QCOMPARE(list.titleValue(qwVesselList::OwnMmsi)->text(), QStringLiteral("211000042"));
    QCOMPARE(list.ownMMSI(), kOwn);

    // The same station must come back as row 0, which shows that its old row was forgotten with
    // the clear.
    m_Model->hear(kA);
    showNow(list, {kA});
    QCOMPARE(list.rowOf(kA), 0);
    list.reset();
    QCOMPARE(list.rowModel()->rowCount(), 0);
    QCOMPARE(qAisObjectData::entryCount(), 0);
    for (int i = qwVesselList::OwnMmsi; i <= qwVesselList::OwnVesselType; ++i)
        QCOMPARE(list.titleValue(qwVesselList::TitleItem(i))->text(), QString());
    QCOMPARE(list.ownMMSI(), 0u);
    // The detail tree keeps what it showed.
    QCOMPARE(list.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000001"));
    // The Clear button clears like clearList.
    m_Model->hear(kB);
    showNow(list, {kB});
    list.clearButton()->click();
    QCOMPARE(list.rowModel()->rowCount(), 0);
    QCOMPARE(qAisObjectData::entryCount(), 0);
}

void tst_qwVesselList::typesAndTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("appType");
    QTest::addColumn<QList<int>>("columns"); // shown
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("clearAndTrace");
    // Column 0 is missing because it is hidden in both types of list.
    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The type decides the columns and the detail tree; the app type decides the Clear button and
    // the trace pane. The four rows cover each pairing.
    QTest::newRow("full") << 0 << int(xZarnAppConfig::AppType_Configuration) << all << true << false;
    QTest::newRow("compact") << 1 << int(xZarnAppConfig::AppType_Configuration) << QList<int>{1, 2, 9} << false
                             << false;
    QTest::newRow("full-datalogger") << 0 << int(xZarnAppConfig::AppType_ZarnDataLogger) << all << true << true;
    QTest::newRow("compact-datalogger") << 1 << int(xZarnAppConfig::AppType_ZarnDataLogger) << QList<int>{1, 2, 9}
                                        << false << true;
}

void tst_qwVesselList::typesAndTitle()
{
    QFETCH(int, type);
    QFETCH(int, appType);
    QFETCH(QList<int>, columns);
    QFETCH(bool, detail);
    QFETCH(bool, clearAndTrace);

    // Set before the list is built, so that the list finds the app type already in place.
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    qwVesselList list(nullptr, type);
    // isVisible() is false for a widget whose window is not shown, so without this the expected
    // true values could not be met.
    list.show();
    QList<int> shownColumns;
    for (int c = 0; c < qwVesselList::ColumnCount; ++c)
        if (!list.tableView()->isColumnHidden(c))
            shownColumns << c;
    QCOMPARE(shownColumns, columns);
    QCOMPARE(list.detailView()->isVisible(), detail);
    QCOMPARE(list.clearButton()->isVisible(), clearAndTrace);
    QCOMPARE(list.tracePane()->isVisible(), clearAndTrace);
    QCOMPARE(list.titleCaption(qwVesselList::VesselCount)->text(), QStringLiteral("Vessel Count:"));
    QCOMPARE(list.clearButton()->toolTip(), QStringLiteral("Clear vessel list"));

    // On a fresh list, false leaves the title as it is. Once true has hidden it, false does not
    // bring it back, as the loop below checks for captions and values alike.
    list.disableTitle(false);
    QVERIFY(list.titleValue(qwVesselList::OwnMmsi)->isVisible());
    list.disableTitle(true);
    list.disableTitle(false); // shows nothing again
    for (int i = 0; i < qwVesselList::TitleCount; ++i) {
        QVERIFY(!list.titleCaption(qwVesselList::TitleItem(i))->isVisible());
        QVERIFY(!list.titleValue(qwVesselList::TitleItem(i))->isVisible());
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(tst_qwVesselList)
#include "tst_qwVesselList.moc"
