// The settings-page pattern on a small page of its own: refresh on the
// product's update message only for the page's product, once for updates
// delivered together, an edit made before their refresh kept on top of
// them, edits lighting the
// program button, program storing the values as unchanged where the page
// says so, the status poll's query, and the reset on disconnection.
#include "pages/settings/qwSettingsPage.h"
#include "widgets/base/xSettingsList.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgInbox.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include "support/xPageLink.h"
#include <QSignalSpy>
#include "tSettingsPane.h"

#include <QtTest>

namespace {

// The page's "model": one code, and a text the device may hold (its line
// goes out only while there is one).
int g_Model = 0;
std::string g_Text;

class tPage : public qwSettingsPage
{
public:
    static Pattern pattern(bool storeOnProgram, bool editBeforeProgram = true)
    {
        Pattern p;
        p.editBeforeProgram = editBeforeProgram;
        p.productType = xZarnDeviceInfo::Product_K740;
        p.updateMsg = xMsg::Update_UserData_K740;
        p.programFlags = 0x01;
        p.programPaceMs = 20;
        p.storeUnchangedOnProgram = storeOnProgram;
        return p;
    }
    explicit tPage(bool storeOnProgram = true, bool editBeforeProgram = true)
        : qwSettingsPage(pattern(storeOnProgram, editBeforeProgram), nullptr)
    {
        m_List = new xqComboBox(this);
        for (int code : {10, 20, 30})
            m_List->addItem_Int(QString::number(code), code);
        m_Text = new xqLineEdit(this);
        m_Pane = new xqPlainTextEdit(this);
        m_Program = new xqPushButton(this);
        setupPattern(m_Pane, m_Program);
        connect(m_List, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
        connect(m_Text, &QLineEdit::textChanged, this, &qwSettingsPage::handleDataChanged);
    }
    std::vector<std::string> genCommands(char status) const override
    {
        std::vector<std::string> out{xPZRNPar::genSentence(status, "CFG", 7, 1, g_Model, "")};
        if (!g_Text.empty())
            out.push_back(xPZRNPar::genSentence(status, "CFG", 7, 2, 0, g_Text));
        return out;
    }
    xqComboBox* m_List;
    xqLineEdit* m_Text;
    xqPlainTextEdit* m_Pane;
    xqPushButton* m_Program;
    int m_Resets = 0;
    int m_Shown = 0; // the model shown whole, a refresh each
    xSettingsPoll m_Poll;

protected:
    void showModel() override
    {
        ++m_Shown;
        xSettingsList::showCode(m_List, g_Model, xSettingsList::Kind::ByData);
        m_Text->setText(QString::fromStdString(g_Text));
    }
    // The code written back whole, as the list shows it; the text only once
    // the user changed it.
    void storeWidgets() override
    {
        g_Model = xSettingsList::code(m_List, xSettingsList::Kind::ByData).value_or(-1);
        if (m_Text->isChanged())
            g_Text = m_Text->text().toStdString();
    }
    void resetModel() override
    {
        ++m_Resets;
        g_Model = 10;
    }
    QString statusQuery() const override { return QStringLiteral("$PZRN,Q,CFG,8117,,,"); }
    xSettingsPoll* pollState() override { return &m_Poll; }
};

} // namespace

class tst_qwSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void refreshOnlyForTheProduct_data();
    void refreshOnlyForTheProduct();
    void editLightsAndProgramStores_data();
    void editLightsAndProgramStores();
    void lineTheRoadWouldRefuseStopsProgram_data();
    void lineTheRoadWouldRefuseStopsProgram();
    void pollSendsOnTheFifthTick();
    void disconnectionResets();
    void batchStopsAtTheLinksEnd_data();
    void batchStopsAtTheLinksEnd();
};

void tst_qwSettingsPage::init()
{
    xZarnAppConfig::restoreStartValues();
    g_Model = 10;
    g_Text.clear();
}

void tst_qwSettingsPage::refreshOnlyForTheProduct_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("msg");
    QTest::addColumn<int>("answers");   // updates delivered together, the model changed before each
    QTest::addColumn<QString>("typed"); // by the user after the last, before the delivery ends
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refreshes");
    const int own = int(xZarnDeviceInfo::Product_K740);
    const int update = int(xMsg::Update_UserData_K740);
    QTest::newRow("own-product") << own << update << 1 << QString() << "30" << 1;
    QTest::newRow("other-product") << int(xZarnDeviceInfo::Product_R310) << update << 1 << QString() << "10" << 0;
    QTest::newRow("other-message") << own << int(xMsg::Update_UserData_R310) << 1 << QString() << "10" << 0;
    // A read's answer of many lines: the page shows the last model once.
    QTest::newRow("burst-refreshes-once") << own << update << 3 << QString() << "30" << 1;
    // The answers are shown before the edit is stored: it goes on top of
    // them, neither written back over them nor taken for the device's.
    QTest::newRow("edit-before-the-refresh") << own << update << 3 << QStringLiteral("typed") << "30" << 1;
}

void tst_qwSettingsPage::refreshOnlyForTheProduct()
{
    QFETCH(int, productType);
    QFETCH(int, msg);
    QFETCH(int, answers);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, refreshes);
    tPage page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    xZarnDeviceInfo::setProductType(productType);
    page.refreshFromModel(); // showing the device's values before, as a product's page does from the start
    const int before = page.m_Shown;
    {
        const xqMsgBatch delivery; // as the bus hands a burst over
        for (int i = 0; i < answers; ++i) {
            g_Model = i + 1 < answers ? 20 : 30;
            page.slotMsgFromParent(msg, QVariant());
        }
        if (!typed.isEmpty())
            page.m_Text->setText(typed);
    }
    QCOMPARE(page.m_Shown - before, refreshes);
    QCOMPARE(page.m_List->currentText(), shown);
    QCOMPARE(g_Model, 30); // the device's, never written back over
    QCOMPARE(page.m_Text->text(), typed);
    QCOMPARE(QString::fromStdString(g_Text), typed);
    QCOMPARE(page.isProgramHighlighted(), !typed.isEmpty());
    // The pane composed from the answers and the edit on top.
    QStringList pane;
    for (const std::string& line : page.genCommands('C'))
        pane << QString::fromStdString(line).trimmed();
    if (refreshes > 0)
        QCOMPARE(paneLines(page), pane);
    QCOMPARE(pane.size(), typed.isEmpty() ? 1 : 2);
}

void tst_qwSettingsPage::editLightsAndProgramStores_data()
{
    QTest::addColumn<bool>("storeOnProgram");
    QTest::addColumn<bool>("written"); // the link writes the Program line
    QTest::newRow("stores-on-program") << true << true;
    QTest::newRow("keeps-until-refresh") << false << true;
    // What did not reach the device is not the device's: Program lights again.
    QTest::newRow("stored-but-not-written-lights-again") << true << false;
}

void tst_qwSettingsPage::editLightsAndProgramStores()
{
    QFETCH(bool, storeOnProgram);
    QFETCH(bool, written);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    tPage page(storeOnProgram);
    xPageLink<xqWidget> pageLink(&page, [written](int, const QByteArray&) {
        return written ? xTxOutcome::Written : xTxOutcome::NotSent;
    });
    page.slotMsgFromParent(xMsg::Update_UserData_K740, QVariant());
    QCOMPARE(paneLines(page), QStringList{"$PZRN,C,CFG,7,1,10,*10"});

    page.m_List->setCurrentIndex(1);
    QCOMPARE(g_Model, 20);
    QVERIFY(page.isProgramHighlighted());
    QCOMPARE(paneLines(page), QStringList{"$PZRN,C,CFG,7,1,20,*13"});

    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.programButton()->click();
    QCOMPARE(page.isProgramHighlighted(), !storeOnProgram);
    QVERIFY(!page.sendConfigure()); // the batch still runs
    QCOMPARE(page.isProgramHighlighted(), !storeOnProgram);
    QTRY_VERIFY(!page.isSendingCommands());
    QStringList sent;
    for (const QList<QVariant>& call : up)
        if (call.at(0).toInt() == xMsg::Send_NMEA0183_Data)
            sent << call.at(1).toString();
    QCOMPARE(sent, QStringList{"$PZRN,C,CFG,7,1,20,*13\r\n"});
    QCOMPARE(page.isProgramHighlighted(), !storeOnProgram || !written);
    // An edit taken back afterwards: what did not reach the device is still
    // unsent, though its values were stored as unchanged before the batch.
    page.m_List->setCurrentIndex(2);
    page.m_List->setCurrentIndex(1);
    QCOMPARE(page.isProgramHighlighted(), !storeOnProgram || !written);
    QCOMPARE(page.hasUnsentEdits(), !storeOnProgram || !written);
}

void tst_qwSettingsPage::lineTheRoadWouldRefuseStopsProgram_data()
{
    QTest::addColumn<bool>("editBeforeProgram"); // false: the pane goes as it stands
    QTest::addColumn<int>("textLength");         // of the text the device holds
    QTest::addColumn<QString>("typed");          // typed over the pane's text line; empty: none
    QTest::addColumn<bool>("refused");
    // "$PZRN,C,CFG,7,2,0," and "*hh": 59 characters of text fill a sentence.
    QTest::newRow("device-text-fits") << true << 59 << QString() << false;
    QTest::newRow("device-text-too-long") << true << 60 << QString() << true;
    QTest::newRow("device-text-too-long-pane-as-it-stands") << false << 60 << QString() << true;
    QTest::newRow("pane-line-typed-too-long")
        << false << 10 << (QStringLiteral("$PZRN,C,CFG,7,2,0,") + QString(60, QLatin1Char('T'))) << true;
}

// A batch goes whole or not at all: a line the road would refuse (too long
// for a sentence) keeps Program from sending anything, with the line named,
// and the user's edit stays unsent.
void tst_qwSettingsPage::lineTheRoadWouldRefuseStopsProgram()
{
    QFETCH(bool, editBeforeProgram);
    QFETCH(int, textLength);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    g_Text = std::string(size_t(textLength), 'T');
    tPage page(true, editBeforeProgram);
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    page.slotMsgFromParent(xMsg::Update_UserData_K740, QVariant());
    page.m_List->setCurrentIndex(1);
    if (!typed.isEmpty()) {
        QStringList lines = page.m_Pane->toPlainText().split(QLatin1Char('\n'));
        lines[1] = typed;
        page.m_Pane->setPlainText(lines.join(QLatin1Char('\n')));
    }
    const QString line = typed.isEmpty() ? paneLines(page).value(1) : typed;
    QCOMPARE(page.programButton()->isEnabled(), !refused);
    QCOMPARE(page.programButton()->toolTip().startsWith(QStringLiteral("\"%1\" cannot be sent").arg(line)), refused);

    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    QCOMPARE(page.sendConfigure(), !refused);
    QTRY_VERIFY(!page.isSendingCommands());
    QStringList sent;
    QStringList told;
    for (const QList<QVariant>& call : up) {
        if (call.at(0).toInt() == xMsg::Send_NMEA0183_Data)
            sent << call.at(1).toString().trimmed();
        if (call.at(0).toInt() == xMsg::MsgBox_AutoClose)
            told << call.at(1).toString();
    }
    const QStringList program{QStringLiteral("$PZRN,C,CFG,7,1,20,*13"), line};
    QCOMPARE(sent, refused ? QStringList() : program);
    QCOMPARE(told, refused ? QStringList{page.programButton()->toolTip()} : QStringList());
    QCOMPARE(page.isProgramHighlighted(), refused);
}

void tst_qwSettingsPage::pollSendsOnTheFifthTick()
{
    tPage page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    QVERIFY(page.pollTimer().isActive());
    QCOMPARE(page.pollTimer().interval(), 1000);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    for (int i = 0; i < 4; ++i)
        page.pollTick(); // not connected: nothing counts
    xZarnAppConfig::setSessionConnected(true);
    for (int i = 0; i < 4; ++i)
        page.pollTick();
    QCOMPARE(up.count(), 0);
    page.pollTick();
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(1).toString(), QStringLiteral("$PZRN,Q,CFG,8117,,,*0A\r\n"));
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qwSettingsPage::disconnectionResets()
{
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    tPage page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    page.m_List->setCurrentIndex(2);
    QVERIFY(page.isProgramHighlighted());
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QVERIFY(!page.pollTimer().isActive());
    QCOMPARE(page.m_Resets, 1);
    QCOMPARE(page.m_List->currentText(), QStringLiteral("10"));
    QCOMPARE(g_Model, 10);
    QVERIFY(!page.isChanged());
    QVERIFY(!page.isProgramHighlighted());
}

void tst_qwSettingsPage::batchStopsAtTheLinksEnd_data()
{
    QTest::addColumn<int>("end"); // what the page hears of the link's end first
    QTest::newRow("link-ended") << int(xMsg::Session_LinkEnded);
    QTest::newRow("disconnected") << int(xMsg::Session_Disconnected);
}

// The link ends while Program's first line is on its way: the rest of the
// batch, composed for that unit, never goes to the next one, and once the
// page is reset nothing of the batch counts as unsent.
void tst_qwSettingsPage::batchStopsAtTheLinksEnd()
{
    QFETCH(int, end);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    g_Text = "TEXT A";
    tPage page;
    // The end reaches the page before the first line's outcome does.
    xPageLink<xqWidget> pageLink(&page, [&page, end](int index, const QByteArray&) {
        if (index == 0)
            QMetaObject::invokeMethod(
                &page,
                [&page, end] {
                    page.slotMsgFromParent(end, end == xMsg::Session_LinkEnded
                                                    ? xMsg::linkEnded(xMsg::LinkEndedAtLink, 0)
                                                    : 0);
                },
                Qt::QueuedConnection);
        return xTxOutcome::Written;
    });
    page.slotMsgFromParent(xMsg::Update_UserData_K740, QVariant());
    page.m_List->setCurrentIndex(1);
    QVERIFY(page.sendConfigure());
    QTRY_VERIFY(!page.isSendingCommands());
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(pageLink.items(), QByteArrayList{"$PZRN,C,CFG,7,1,20,*13\r\n"});
    QVERIFY(!page.hasUnsentEdits());
    QVERIFY(!page.isChanged());
}

QTEST_MAIN(tst_qwSettingsPage)
#include "tst_qwSettingsPage.moc"
