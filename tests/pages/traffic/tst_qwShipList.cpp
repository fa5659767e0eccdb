/*
 * Checks the Ship List page against a target model that each test fills by hand. The usual path is
 * announce(): the model hears a station, its counts are overwritten, the page is told and then
 * flushed at once, so no test has to wait for a timer to see its rows. Results are read mostly
 * through the view's model, a sort proxy, because display order and arrival order differ once a
 * column is sorted. The tests cover order, row colours, selection with its detail tree, clearing
 * from inside and outside the page, lookup by MMSI, and the page's layout and message links.
 */
#include "pages/traffic/qwShipList.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "pages/traffic/qwAisObjectView.h"
#include "pages/traffic/qwTxRxRecord.h"
#include "pages/traffic/xShipTableModel.h"
#include "tstAisHeader.h"
#include "tstTrafficModel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTableView.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {
constexpr uint32_t kA = 412000001;
constexpr uint32_t kB = 412000002;

// What the table shows (the sort proxy over the rows).
const QAbstractItemModel* shown(const qwShipList& page)
{
    // A row number here is a display position. tableModel() gives the rows beneath the proxy, so
    // indexes of the two must not be mixed.
    return page.tableView()->model();
}

// The MMSIs in display order.
QStringList shownMmsis(const qwShipList& page)
{
    QStringList out;
    for (int row = 0; row < shown(page)->rowCount(); ++row)
        out << shown(page)->index(row, qwShipList::ColMmsi).data().toString();
    return out;
}

// "mmsi rx tx" of each row in display order (arrival order until a sort).
QStringList shownRows(const qwShipList& page)
{
    QStringList out;
    for (int row = 0; row < shown(page)->rowCount(); ++row) {
        QStringList cells;
        // The first three columns are MMSI, Rx and Tx, which gives strings such as "412000001 3
        // 0".
        for (int c = 0; c < 3; ++c)
            cells << shown(page)->index(row, c).data().toString();
        out << cells.join(' ');
    }
    return out;
}

// The stations announced and the list flushed at once.
void showNow(qwShipList& page, uint32_t mmsi)
{
    // The message alone adds no row; flush() right after it does the work that otherwise waits for
    // the list's timer.
    page.handleMsg(xMsg::Update_AisObjectData, QVariant::fromValue(QVector<uint>{mmsi}));
    page.flush();
}
} // namespace

class tst_qwShipList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sorting_data();
    void sorting();
    void changedCountsTakeTheirSortedPlace();
    void rowsBandedInArrivalOrder();
    void firstAnnouncementSelectsNothing();
    void clickShowsTheStation();
    void clearEmptiesTheListAndTheModel();
    void followsAClearMadeElsewhere();
    void presenceIsAnExactMmsi_data();
    void presenceIsAnExactMmsi();
    void construction();

private:
    // The station heard, its counts set, announced to the page.
    void announce(qwShipList& page, uint32_t mmsi, uint rx, uint tx);

    std::unique_ptr<tTrafficModel> m_Model;
};

// Each data row also gets a new model, so counts set for one case do not reach the next.
void tst_qwShipList::init()
{
    m_Model = std::make_unique<tTrafficModel>();
}

void tst_qwShipList::cleanup()
{
    m_Model.reset();
}

// hear() comes first because edit() needs an entry to change, and because hearing counts a message
// itself: the counts given here must overwrite that. The page is told last and so reads the final
// values. A failing QVERIFY leaves this helper only; the calling test runs on, though QtTest has
// recorded the failure.
void tst_qwShipList::announce(qwShipList& page, uint32_t mmsi, uint rx, uint tx)
{
    m_Model->hear(mmsi);
    QVERIFY(m_Model->edit(mmsi, [&](xData_AisObject& o) {
        o.m_RxCount = rx;
        o.m_TxCount = tx;
    }));
    showNow(page, mmsi);
}

void tst_qwShipList::sorting_data()
{
    QTest::addColumn<QStringList>("stations"); // "mmsi rx tx", in arrival order
    QTest::addColumn<int>("column");           // -1: no header clicked
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("shown");

    // Two stations have a Tx count above zero and two have none. 4120002 has seven digits and is
    // shown padded to nine, as 004120002.
    const QStringList mixed{"412000003 1 0", "211000042 0 5", "4120002 2 0", "211000099 0 1"};
    QTest::newRow("arrival-order-until-a-header-click")
        << mixed << -1 << 0 << QStringList{"412000003", "211000042", "004120002", "211000099"};
    // The stations with transmissions, 211000042 and 211000099, come before the others; each group
    // is then ordered by MMSI, so 4120002 precedes 412000003.
    QTest::newRow("mmsi-ascending-transmitting-on-top")
        << mixed << 0 << int(Qt::AscendingOrder) << QStringList{"211000042", "211000099", "004120002", "412000003"};
    // The direction turns round inside each group, but the transmitting group stays on top.
    QTest::newRow("mmsi-descending-transmitting-on-top")
        << mixed << 0 << int(Qt::DescendingOrder) << QStringList{"211000099", "211000042", "412000003", "004120002"};
    const QStringList counts{"412000001 10 0", "412000002 9 0", "412000003 100 2", "412000004 0 10"};
    // Compared as numbers the order is 0, 9, 10, 100; compared as text, 9 would come last. The
    // transmitting stations are not kept on top in this column: 412000003 has a Tx count of 2 and
    // still stands last.
    QTest::newRow("rx-numeric-9-before-10")
        << counts << 1 << int(Qt::AscendingOrder) << QStringList{"412000004", "412000002", "412000001", "412000003"};
    QTest::newRow("rx-descending")
        << counts << 1 << int(Qt::DescendingOrder) << QStringList{"412000003", "412000001", "412000002", "412000004"};
    // The Tx counts 0, 0, 2, 10 are numeric as well; as text, 10 would come before 2.
    QTest::newRow("tx-numeric")
        << counts << 2 << int(Qt::AscendingOrder) << QStringList{"412000001", "412000002", "412000003", "412000004"};
}

void tst_qwShipList::sorting()
{
    QFETCH(QStringList, stations);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, shown);

    qwShipList page;
    for (const QString& s : stations)
        announce(page, s.section(' ', 0, 0).toUInt(), s.section(' ', 1, 1).toUInt(), s.section(' ', 2, 2).toUInt());
    // Setting the indicator makes the header emit the same signal as a click on it, with the
    // direction stated and not toggled. A column of -1 leaves the list in arrival order.
    if (column >= 0)
        page.tableView()->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
    QCOMPARE(shownMmsis(page), shown);
    // The row labels count display positions from 1 and do not travel with the stations. The :: is
    // needed because the fetched column named shown hides the function of that name.
    for (int row = 0; row < stations.size(); ++row)
        QCOMPARE(::shown(page)->headerData(row, Qt::Vertical).toInt(), row + 1);
    QCOMPARE(::shown(page)->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rx"));
}

// Once sorted, a new row and a row whose count changes go to their place.
void tst_qwShipList::changedCountsTakeTheirSortedPlace()
{
    qwShipList page;
    announce(page, kA, 5, 0);
    announce(page, kB, 7, 0);
    page.tableView()->horizontalHeader()->setSortIndicator(qwShipList::ColRx, Qt::AscendingOrder);
    QCOMPARE(shownMmsis(page), (QStringList{"412000001", "412000002"}));
    // kA rises from 5 to 8 and passes kB's 7, so its existing row must move without another header
    // click.
    announce(page, kA, 8, 0);
    QCOMPARE(shownMmsis(page), (QStringList{"412000002", "412000001"}));
    // A new station with 6 enters above 7 and 8 and is not appended at the end.
    announce(page, 412000003, 6, 0);
    QCOMPARE(shownMmsis(page), (QStringList{"412000003", "412000002", "412000001"}));
}

// Grey for the first, third ... station to arrive, white for the others;
// the colours move with their rows.
void tst_qwShipList::rowsBandedInArrivalOrder()
{
    qwShipList page;
    // This arrival order gives 412000003 grey, 412000001 white and 412000002 grey.
    for (uint32_t mmsi : {412000003u, 412000001u, 412000002u})
        announce(page, mmsi, 1, 0);
    const auto colours = [&] {
        QStringList out;
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3; ++c)
                out << shown(page)->index(row, c).data(Qt::BackgroundRole).value<QBrush>().color().name();
        return out;
    };
    const QString g = QColor(236, 236, 236).name(), w = QColor(Qt::white).name();
    QCOMPARE(colours(), (QStringList{g, g, g, w, w, w, g, g, g}));
    page.tableView()->horizontalHeader()->setSortIndicator(qwShipList::ColMmsi, Qt::AscendingOrder);
    QCOMPARE(shownMmsis(page), (QStringList{"412000001", "412000002", "412000003"}));
    // Sorted by MMSI, the bands read white, grey, grey. Two grey rows side by side show that the
    // colour belongs to the station; colouring by display position would alternate.
    QCOMPARE(colours(), (QStringList{w, w, w, g, g, g, g, g, g}));
}

void tst_qwShipList::firstAnnouncementSelectsNothing()
{
    qwShipList page;
    announce(page, kA, 1, 0);
    QCOMPARE(page.tableModel()->rowCount(), 1);
    QVERIFY(!page.tableView()->selectionModel()->hasSelection());
    announce(page, kB, 1, 0);
    // The view highlights row 0 after the second announcement, yet the page has no selected
    // station and the tree still shows "--". The highlight and the page's selected MMSI are
    // separate states.
    QVERIFY(page.tableView()->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(!page.hasSelectedMMSI());
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("--"));
    // Unknown to the target model: no row.
    showNow(page, 412000009);
    QCOMPARE(page.tableModel()->rowCount(), 2);
}

// A click, or the keyboard moving the current row, selects the station the
// row shows, sorted or not; the tree follows its station's messages.
void tst_qwShipList::clickShowsTheStation()
{
    qwShipList page;
    page.resize(800, 600);
    page.show();
    // Cell rectangles and mouse events need a window that is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    announce(page, kA, 1, 0);
    announce(page, kB, 2, 0);
    xqTableView* table = page.tableView();
    // Descending Rx puts kB (2) above kA (1), the reverse of their arrival. Display row 1 is then
    // the first station to arrive, so a click handler that skipped the proxy's mapping would pick
    // the wrong one.
    table->horizontalHeader()->setSortIndicator(qwShipList::ColRx, Qt::DescendingOrder);
    QCOMPARE(shownMmsis(page), (QStringList{"412000002", "412000001"}));
    const QRect cell = table->visualRect(shown(page)->index(1, qwShipList::ColRx));
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // table widget.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(page.selectedMMSI(), kA);
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000001"));

    table->setFocus();
    // Moves the current row from 1 to 0, which is kB.
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(page.selectedMMSI(), kB);
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000002"));
    // With 3 messages kA now sorts above kB. The tree must stay with the selected station, not
    // with the row number.
    announce(page, kA, 3, 0);
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000002"));
    QVERIFY(m_Model->edit(kB, [](xData_AisObject& o) { o.m_ShipName = "BRAVO"; }));
    // The tree picks up the new name when the station is announced again; editing the model does
    // not tell the page.
    showNow(page, kB);
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("BRAVO"));
}

void tst_qwShipList::clearEmptiesTheListAndTheModel()
{
    qwShipList page;
    page.show();
    announce(page, kA, 1, 0);
    announce(page, kB, 4, 0);
    // Calls the click handler directly with an index of the view's model; row 1 is kB, the second
    // to arrive.
    page.handle_Clicked(shown(page)->index(1, 0));
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000002"));

    // The button empties the rows, the model's entries and the underlying data base, while the
    // detail tree keeps the last station it showed.
    page.clearButton()->click();
    QCOMPARE(page.tableModel()->rowCount(), 0);
    QCOMPARE(qAisObjectData::entryCount(), 0);
    QCOMPARE(xData_AisDataBase::size(), size_t(0));
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::Mmsi), QStringLiteral("412000002"));

    // The selected station comes back with its next message and refreshes the tree.
    m_Model->hear(kB);
    QVERIFY(m_Model->edit(kB, [](xData_AisObject& o) { o.m_ShipName = "BRAVO"; }));
    showNow(page, kB);
    // The count is 1, from the single message heard since the clear; the earlier 4 is gone with
    // the old entry.
    QCOMPARE(shownRows(page), QStringList{"412000002 1 0"});
    QCOMPARE(page.detailView()->valueText(xAisObjectViewText::ShipName), QStringLiteral("BRAVO"));
}

// Another page cleared the target model (on a disconnection): a listed
// station's next announcement puts its new entry's counts into its row.
void tst_qwShipList::followsAClearMadeElsewhere()
{
    qwShipList page;
    // Each pass hears kA once more, so the row reaches an Rx count of 3.
    for (int i = 0; i < 3; ++i) {
        m_Model->hear(kA);
        showNow(page, kA);
    }
    m_Model->hear(kB);
    showNow(page, kB);
    QCOMPARE(shownRows(page), (QStringList{"412000001 3 0", "412000002 1 0"}));

    // Clears the model behind the page's back: the page gets no message and keeps its two rows.
    clearTargetModel();
    m_Model->hear(kA);
    showNow(page, kA);
    // kA's count becomes 1, taken from the new entry, not 4 as it would be if the row added up
    // messages itself. kB was not announced again, so its row stays as it was.
    QCOMPARE(shownRows(page), (QStringList{"412000001 1 0", "412000002 1 0"}));
    // Heard with true, the message counts as transmitted: Tx goes to 1 and Rx stays at 1.
    m_Model->hear(kA, true);
    showNow(page, kA);
    QCOMPARE(shownRows(page), (QStringList{"412000001 1 1", "412000002 1 0"}));
    // The row keeps its band.
    QCOMPARE(shown(page)->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(236, 236, 236));
}

// The absent values are chosen to catch a text search: 41200000 is the start of 412000001, and
// 412000 is the start of both listed MMSIs. A match on part of the digits would report them as
// present.
void tst_qwShipList::presenceIsAnExactMmsi_data()
{
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<bool>("present");
    QTest::newRow("listed") << 412000001u << true;
    QTest::newRow("listed-seven-digits") << 4120002u << true;
    QTest::newRow("leading-digits-of-a-listed-one") << 41200000u << false;
    QTest::newRow("shorter-one-of-a-listed-one") << 412000u << false;
    QTest::newRow("zero") << 0u << false;
}

void tst_qwShipList::presenceIsAnExactMmsi()
{
    QFETCH(uint, mmsi);
    QFETCH(bool, present);
    qwShipList page;
    announce(page, 412000001, 1, 0);
    announce(page, 4120002, 1, 0);
    QCOMPARE(page.isShipExist(mmsi), present);
}

void tst_qwShipList::construction()
{
    qwShipList page;
    page.resize(800, 600);
    page.show();
    // The splitter's sizes are checked below, and they are real only after the window has been
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.objectName(), QStringLiteral("qwShipList"));
    QCOMPARE(page.property("xWidgetType").toInt(), 12);
    QCOMPARE(page.logPane()->toPlainText(), QStringLiteral("row count 0"));
    // Table above the count record, the log pane collapsed below.
    QCOMPARE(page.paneSplitter()->count(), 3);
    QCOMPARE(page.paneSplitter()->widget(1), page.txRxRecord());
    // A size of 0 means collapsed: the log pane exists but takes no height until the user drags it
    // open.
    QCOMPARE(page.paneSplitter()->sizes().last(), 0);
    QVERIFY(page.paneSplitter()->sizes().at(1) > 0);
    QCOMPARE(page.clearButton()->text(), QStringLiteral("Clear"));
    QCOMPARE(page.clearButton()->toolTip(), QStringLiteral("Clear ship list"));
    QStringList headers;
    for (int c = 0; c < 3; ++c)
        headers << page.tableModel()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"MMSI", "Rx", "Tx"}));
    QCOMPARE(page.tableView()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The record is on the page's message tree: what the page receives, it counts.
    for (bool tx : {false, true}) {
        qZarnData d;
        d.m_AisMsgPacket = tstAisHeader::packet(1, kA, 'B', tx);
        page.slotMsgFromParent(tx ? xMsg::Update_TxAisMsgLog : xMsg::Update_RxAisMsgLog, QVariant::fromValue(d));
    }
    const xTxRxRecorder& rec = page.txRxRecord()->recorder();
    // Queued links deliver only when the event loop runs, which this macro does while it waits.
    // The Tx packet was sent second, so once it is counted the Rx one has been counted too, and a
    // plain comparison is enough for that.
    QTRY_COMPARE(rec.count(xTxRxRecorder::Tx, xTxRxRecorder::Ch_B), 1u); // the links are queued
    QCOMPARE(rec.count(xTxRxRecorder::Rx, xTxRxRecorder::Ch_B), 1u);
}

QTEST_MAIN(tst_qwShipList)
#include "tst_qwShipList.moc"
