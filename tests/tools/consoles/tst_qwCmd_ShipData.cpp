// The "Ship Data" tab as the engineering panel of the running program shows
// it: nothing composed before the first change, each builder following its
// controls, reserved characters stopping a builder, the device password kept
// out of sight, logs and the bus, and every Send and the SPO query reaching
// the simulated device over a pty and TCP as previewed.

#include "core/xLinkEnd.h"
#include "../../app/tToolRig.h"

#include "device/xData_NmeaCommon.h"
#include "support/xLogCapture.h"
#include "tools/consoles/qwCmd_ShipData.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using Rig = tToolRig<qwCmd_ShipData, xToolRegistry::Tool_ShipData>;

const QString kPassword = QStringLiteral("Made-up&pw9");
const QByteArray kConfig = "[Service]\nDevicePassword=Made-up&pw9\nServiceNumber=13572468\n";

// The device's SPO reply as the store takes it off the receive road, and
// its announcement reaching the builder.
void reportSpo(qwCmd_ShipData& page, const QString& reply)
{
    std::vector<std::string> fields;
    for (const QString& f : reply.split(QLatin1Char(',')))
        fields.push_back(f.toStdString());
    xData_NmeaCommon::updateByNmea0183(fields);
    page.spo()->showReported();
}

// One edit as a user makes it: "<builder>.<control>=<value>" ("spo.reply=<line>":
// the device's SPO reply came).
void apply(qwCmd_ShipData& page, const QString& edit)
{
    const QString control = edit.section('=', 0, 0);
    const QString value = edit.section('=', 1);
    const bool on = value == "on";
    if (control == "mid.mmsiBox")
        page.pmid()->mmsiBox()->setChecked(on);
    else if (control == "mid.mmsi")
        page.pmid()->mmsiNumber()->setValue(value.toInt());
    else if (control == "mid.imoBox")
        page.pmid()->imoBox()->setChecked(on);
    else if (control == "mid.imo")
        page.pmid()->imoNumber()->setValue(value.toInt());
    else if (control == "mid.pzrn")
        page.pmid()->formBox()->setChecked(on);
    else if (control == "ssd.callSign")
        page.ssd()->callSignField()->setText(value);
    else if (control == "ssd.shipName")
        page.ssd()->shipNameField()->setText(value);
    else if (control == "ssd.source")
        page.ssd()->sourceList()->setCurrentIndex(value.toInt());
    else if (control.startsWith("ssd.dim"))
        page.ssd()->dimension(control.right(1).toInt())->setValue(value.toInt());
    else if (control == "ssd.dte")
        page.ssd()->dteBox()->setChecked(on);
    else if (control == "epv.protected")
        page.epv()->protectedSentenceField()->setText(value);
    else if (control == "epv.uniqueId")
        page.epv()->uniqueIdField()->setText(value);
    else if (control == "epv.level")
        page.epv()->levelList()->setCurrentIndex(value.toInt());
    else if (control == "epv.password")
        page.epv()->passwordField()->setText(value);
    else if (control == "epv.value")
        page.epv()->valueField()->setText(value);
    else if (control == "spo.mmsi")
        page.spo()->mmsiField()->setText(value);
    else if (control == "spo.vdm")
        page.spo()->vdmBox()->setChecked(on);
    else if (control == "spo.vdo")
        page.spo()->vdoBox()->setChecked(on);
    else if (control == "spo.reply")
        reportSpo(page, value);
    else
        QFAIL(qPrintable("unknown control " + control));
}

QString previewOf(const qwCmd_ShipData& page, const QString& builder)
{
    if (builder == "mid")
        return page.pmid()->preview()->text();
    if (builder == "ssd")
        return page.ssd()->preview()->text();
    if (builder == "epv")
        return page.epv()->epvPreview()->text();
    if (builder == "spw")
        return page.epv()->spwPreview()->text();
    return page.spo()->preview()->text();
}

xqLineEdit* fieldOf(const qwCmd_ShipData& page, const QString& control)
{
    if (control == "ssd.callSign")
        return page.ssd()->callSignField();
    if (control == "ssd.shipName")
        return page.ssd()->shipNameField();
    if (control == "epv.protected")
        return page.epv()->protectedSentenceField();
    if (control == "epv.uniqueId")
        return page.epv()->uniqueIdField();
    if (control == "epv.password")
        return page.epv()->passwordField();
    if (control == "epv.value")
        return page.epv()->valueField();
    return page.spo()->mmsiField();
}

QList<xqPushButton*> sendButtons(const qwCmd_ShipData& page)
{
    return {page.pmid()->sendButton(), page.ssd()->sendButton(), page.epv()->sendButton(), page.spo()->sendButton()};
}

// Sends an MMSI line: every builder's line takes the same road, so one sent
// earlier stands before it. Returns it as the bus carries it.
QString sendMarker(qwCmd_ShipData& page)
{
    apply(page, QStringLiteral("mid.mmsi=5"));
    apply(page, QStringLiteral("mid.mmsiBox=on"));
    const QString line = previewOf(page, "mid");
    page.pmid()->sendButton()->click();
    return line + QStringLiteral("\r\n");
}

} // namespace

class tst_qwCmd_ShipData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reachedThroughItsToolRow();
    void buildersFollowTheirControls_data();
    void buildersFollowTheirControls();
    void reservedCharacterSendsNothing_data();
    void reservedCharacterSendsNothing();
    void passwordStaysSecret();
    void reachesTheDevice_data();
    void reachesTheDevice();
    void spoKeepsWhatTheDeviceHolds();
    void ssdKeepsEveryKey_data();
    void ssdKeepsEveryKey();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCmd_ShipData::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwCmd_ShipData::init()
{
    xLinkEnd::forgetUnit(); // no SPO reply came
}

// The tab in the panel, the four builders in order; nothing composed and
// nothing sent before the first change; SPO's Send says what it waits for.
void tst_qwCmd_ShipData::reachedThroughItsToolRow()
{
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_ShipData& page = *rig.page;
    QCOMPARE(rig.tabTitle(), QStringLiteral("Ship Data"));
    QWidget* inner = page.pmid()->parentWidget();
    auto* layout = qobject_cast<QVBoxLayout*>(inner ? inner->layout() : nullptr);
    QVERIFY(layout);
    QCOMPARE(layout->indexOf(page.pmid()), 0);
    QCOMPARE(layout->indexOf(page.ssd()), 1);
    QCOMPARE(layout->indexOf(page.epv()), 2);
    QCOMPARE(layout->indexOf(page.spo()), 3);

    for (const char* builder : {"mid", "ssd", "epv", "spw", "spo"})
        QVERIFY2(previewOf(page, builder).isEmpty(), builder);
    QVERIFY(!page.spo()->sendButton()->isEnabled());
    QCOMPARE(page.spo()->sendButton()->toolTip(), QString::fromLatin1(xCmd_SPO::NotRead));
    for (xqPushButton* send : sendButtons(page))
        send->click();
    const QString marker = sendMarker(page);
    QTRY_COMPARE(rig.sent(), QStringList{marker});
}

void tst_qwCmd_ShipData::buildersFollowTheirControls_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("preview");

    QTest::newRow("MMSI 5") << QStringList{"mid.mmsi=5", "mid.mmsiBox=on"} << "mid" << "$PMID,000000005,*25";
    QTest::newRow("MMSI off") << QStringList{"mid.mmsi=5"} << "mid" << "$PMID,,*10";
    QTest::newRow("PZRN form") << QStringList{"mid.pzrn=on"} << "mid" << "$PZRN,C,MID,,*15";
    QTest::newRow("PZRN form off again") << QStringList{"mid.pzrn=on", "mid.pzrn=off"} << "mid" << "$PMID,,*10";
    QTest::newRow("ten-digit IMO") << QStringList{"mid.imoBox=on", "mid.imo=1234567890"} << "mid"
                                   << "$PMID,,1234567890*11";
    QTest::newRow("SSD first change") << QStringList{"ssd.dte=on", "ssd.dte=off"} << "ssd"
                                      << "$AISSD,,,0,0,0,0,0,AI*74";
    QTest::newRow("SSD External") << QStringList{"ssd.source=1"} << "ssd" << "$AISSD,,,0,0,0,0,0,EX*61";
    QTest::newRow("SSD upper case, limits")
        << QStringList{"ssd.callSign=abc1234", "ssd.shipName=my ship", "ssd.dim0=511", "ssd.dim1=511",
                       "ssd.dim2=63", "ssd.dim3=63", "ssd.dte=on"}
        << "ssd" << xCmdSentence::preview(QStringLiteral("$AISSD,ABC1234,MY SHIP,511,511,63,63,1,AI"));
    // Past their lengths: never cut to fit, nothing composed (ssdKeepsEveryKey).
    QTest::newRow("SSD lengths") << QStringList{"ssd.callSign=ABCDEFGH", "ssd.shipName=ABCDEFGHIJKLMNOPQRSTU"}
                                 << "ssd" << "";
    // SPO composes on the device's reply: its identifier and switches shown,
    // its other outputs kept.
    const QString spoReply = QStringLiteral("spo.reply=$AISPO,ZRN000123,E,1,0,1,1,1,0,0,0,0,1,0,1,R");
    QTest::newRow("SPO not read") << QStringList{"spo.vdm=on", "spo.mmsi=211000001"} << "spo" << "";
    QTest::newRow("SPO as reported") << QStringList{spoReply} << "spo"
                                     << xCmdSentence::preview(QStringLiteral("$AISPO,ZRN000123,E,1,0,1,1,1,0,0,0,0,1,0,1,C"));
    QTest::newRow("SPO empty MMSI") << QStringList{spoReply, "spo.mmsi="} << "spo"
                                    << xCmdSentence::preview(QStringLiteral("$AISPO,,E,1,0,1,1,1,0,0,0,0,1,0,1,C"));
    QTest::newRow("SPO both VSI") << QStringList{spoReply, "spo.vdo=on"} << "spo"
                                  << xCmdSentence::preview(QStringLiteral("$AISPO,ZRN000123,E,1,0,1,1,1,0,0,0,0,1,1,1,C"));
    QTest::newRow("EPV defaults") << QStringList{"epv.value=", "epv.level=0", "epv.level=1"} << "epv"
                                  << "$AIEPV,C,AI,,106,*1B";
    QTest::newRow("EPV level leaves it") << QStringList{"epv.level=0"} << "epv" << "$AIEPV,C,AI,,106,*1B";
    QTest::newRow("EPV unique id and value") << QStringList{"epv.uniqueId=UNIT01", "epv.value=211000001"} << "epv"
                                             << xCmdSentence::preview(QStringLiteral("$AIEPV,C,AI,UNIT01,106,211000001"));
}

void tst_qwCmd_ShipData::buildersFollowTheirControls()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, builder);
    QFETCH(QString, preview);
    Rig rig;
    QVERIFY(rig.page);
    for (const QString& edit : edits)
        apply(*rig.page, edit);
    QCOMPARE(previewOf(*rig.page, builder), preview);
    if (builder == "ssd") {
        const QString callSign = rig.page->ssd()->callSignField()->text();
        QCOMPARE(callSign, callSign.toUpper());
    }
}

// A reserved character puts the field in its error state and its builder
// composes and sends nothing, Send disabled with the reason; mended, it
// composes again.
void tst_qwCmd_ShipData::reservedCharacterSendsNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("builder");

    QTest::newRow("SSD call sign comma") << "ssd.callSign" << "AB,C" << "ABC" << "ssd";
    QTest::newRow("SSD name star") << "ssd.shipName" << "SHIP*1" << "SHIP 1" << "ssd";
    QTest::newRow("SPO MMSI comma") << "spo.mmsi" << "2110,1" << "211001" << "spo";
    QTest::newRow("SPW sentence bang") << "epv.protected" << "EP!V" << "EPV" << "epv";
    QTest::newRow("unique id tab") << "epv.uniqueId" << "UN\tIT" << "UNIT" << "epv";
    QTest::newRow("password comma") << "epv.password" << "pass,word" << "password" << "epv";
    QTest::newRow("value star") << "epv.value" << "2110*" << "2110" << "epv";
}

void tst_qwCmd_ShipData::reservedCharacterSendsNothing()
{
    QFETCH(QString, control);
    QFETCH(QString, bad);
    QFETCH(QString, good);
    QFETCH(QString, builder);
    Rig rig;
    QVERIFY(rig.page);
    qwCmd_ShipData& page = *rig.page;
    if (builder == "spo")
        apply(page, QStringLiteral("spo.reply=$AISPO,ZRN000123,E,0,1,1,0,0,0,0,0,0,0,0,0,R"));
    apply(page, control + "=" + bad);
    QVERIFY(fieldOf(page, control)->isError());
    QVERIFY(previewOf(page, builder).isEmpty());
    if (builder == "epv")
        QVERIFY(previewOf(page, "spw").isEmpty());
    xqPushButton* own = builder == "ssd" ? page.ssd()->sendButton()
                        : builder == "epv" ? page.epv()->sendButton()
                                           : page.spo()->sendButton();
    QVERIFY(!own->isEnabled());
    QVERIFY2(own->toolTip().startsWith(QLatin1String("Not sent:")), qPrintable(own->toolTip()));
    for (xqPushButton* send : sendButtons(page))
        send->click();
    const QString marker = sendMarker(page);
    QTRY_COMPARE(rig.sent(), QStringList{marker});

    apply(page, control + "=" + good);
    QVERIFY(!fieldOf(page, control)->isError());
    QVERIFY(!previewOf(page, builder).isEmpty());
    QVERIFY(own->isEnabled());
}

// The configured password fills the field in password echo mode; the SPW
// preview shows it masked and a copy gives the real sentence; it reaches no
// log line and nothing on the bus.
void tst_qwCmd_ShipData::passwordStaysSecret()
{
    xLogCapture log;
    {
        Rig rig;
        QVERIFY(rig.page);
        qwCmd_EPV& epv = *rig.page->epv();
        QCOMPARE(epv.passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(epv.passwordField()->text(), kPassword);
        QCOMPARE(epv.levelList()->currentText(), QStringLiteral("2 - Administrator"));
        QCOMPARE(epv.protectedSentenceField()->text(), QStringLiteral("EPV"));

        apply(*rig.page, "epv.uniqueId=UNIT01");
        const QString real = xCmdSentence::preview(QStringLiteral("$AISPW,EPV,UNIT01,2,") + kPassword);
        QVERIFY(!epv.spwPreview()->text().isEmpty());
        QVERIFY(!epv.spwPreview()->text().contains(kPassword));
        QVERIFY(!epv.spwPreview()->text().contains(real.right(2))); // nor its checksum

        QGuiApplication::clipboard()->clear();
        epv.spwPreview()->selectAll();
        QTest::keySequence(epv.spwPreview(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), real);

        epv.sendButton()->click();
        const QString sentEpv = epv.epvPreview()->text() + "\r\n";
        const QString marker = sendMarker(*rig.page);
        QTRY_COMPARE(rig.sent(), (QStringList{sentEpv, marker})); // EPV only
        for (int id : rig.bus->ids())
            for (const QVariant& v : rig.bus->payloads(id))
                QVERIFY(!v.toString().contains(kPassword));
    }
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
}

void tst_qwCmd_ShipData::reachesTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_qwCmd_ShipData::reachesTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(link));
    qwCmd_ShipData& page = *rig.page;
    for (const char* edit : {"mid.mmsiBox=on", "mid.mmsi=211000001", "ssd.callSign=ABC", "ssd.shipName=ZARN ONE",
                             "epv.uniqueId=UNIT01", "epv.value=211000001", "spo.mmsi=211000001", "spo.vdo=on"})
        apply(page, QLatin1String(edit));
    const std::array<std::pair<const char*, QByteArray>, 3> builders = {
        {{"mid", "$PMID"}, {"ssd", "$AISSD"}, {"epv", "$AIEPV"}}};
    const QList<xqPushButton*> sends = sendButtons(page);
    for (int k = 0; k < 3; ++k) {
        const QString preview = previewOf(page, QLatin1String(builders[size_t(k)].first));
        QVERIFY(!preview.isEmpty());
        sends[k]->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines(builders[size_t(k)].second), QStringList{preview}, 15000);
    }
    page.spo()->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,SPO"), QStringList{"$AIAIQ,SPO*31"}, 15000);
    QVERIFY(rig.deviceLines("$AISPW").isEmpty());
    // A Class B unit reports no output selection: SPO's Send stays refused.
    QVERIFY(!page.spo()->sendButton()->isEnabled());
    QVERIFY(previewOf(page, "spo").isEmpty());
}

// SPO against an AtoN station holding outputs no control here offers: sent
// untouched, the device keeps them; one VSI box turned, that switch alone
// changes.
void tst_qwCmd_ShipData::spoKeepsWhatTheDeviceHolds()
{
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkPty, xSimDevice::T573));
    rig.device->setOutputSelection("$AISPO,x,E,1,0,1,1,1,0,0,0,0,1,0,1,C");
    qwCmd_SPO& spo = *rig.page->spo();
    QVERIFY(!spo.sendButton()->isEnabled());

    spo.queryButton()->click();
    const QString held = QStringLiteral("$AISPO,%1,E,1,0,1,1,1,0,0,0,0,1,0,1,C").arg(xSimDevice::UniqueIdentifier);
    QTRY_COMPARE_WITH_TIMEOUT(spo.preview()->text(), xCmdSentence::preview(held), 15000);
    QVERIFY(spo.vdmBox()->isChecked());
    QVERIFY(!spo.vdoBox()->isChecked());
    QVERIFY(spo.sendButton()->isEnabled());

    const xSimDevice::State before = rig.device->state();
    spo.sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AISPO"), QStringList{spo.preview()->text()}, 15000);
    QCOMPARE(xSimDevice::differences(before, rig.device->state()), QByteArrayList());

    spo.vdoBox()->setChecked(true);
    spo.sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AISPO").size(), 2, 15000);
    QCOMPARE(xSimDevice::differences(before, rig.device->state()), QByteArrayList{"SPO"});
    QCOMPARE(rig.device->state().value("SPO"), QByteArray("E,1,0,1,1,1,0,0,0,0,1,1,1"));
}

// SSD's call sign and ship name keep every key typed or pasted (lower case
// shows upper case at once: it changes no meaning). What the device cannot
// take, past the field's length or outside the six-bit text a sentence
// carries, is shown as refused with the reason under the preview, and Send
// sends nothing: the device keeps its own static data.
void tst_qwCmd_ShipData::ssdKeepsEveryKey_data()
{
    QTest::addColumn<QString>("control"); // ssd.callSign or ssd.shipName
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("refusal"); // a part of the reason shown; empty: it is sent
    QTest::newRow("call-sign-seven-sent") << "ssd.callSign" << "ABC1234" << false << "ABC1234" << QString();
    QTest::newRow("call-sign-eighth-key") << "ssd.callSign" << "ABCDEFGH" << false << "ABCDEFGH"
                                          << "8 characters, at most 7";
    QTest::newRow("call-sign-brace") << "ssd.callSign" << "AB{C" << false << "AB{C" << "character 3";
    QTest::newRow("name-lower-case-shown-upper") << "ssd.shipName" << "zarn one" << false << "ZARN ONE" << QString();
    QTest::newRow("name-pasted-21") << "ssd.shipName" << "ABCDEFGHIJKLMNOPQRSTU" << true << "ABCDEFGHIJKLMNOPQRSTU"
                                    << "21 characters, at most 20";
    QTest::newRow("name-comma") << "ssd.shipName" << "ZARN,ONE" << false << "ZARN,ONE" << "character 5";
    // Only a-z are raised: a letter whose capital is other letters stays, refused.
    QTest::newRow("name-sharp-s") << "ssd.shipName" << QString::fromUtf8("wei\u00dfe") << false
                                  << QString::fromUtf8("WEI\u00dfE") << "character 4";
    QTest::newRow("call-sign-pasted-ligature")
        << "ssd.callSign" << QString::fromUtf8("\ufb01sh") << true << QString::fromUtf8("\ufb01SH") << "character 1";
}

void tst_qwCmd_ShipData::ssdKeepsEveryKey()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, held);
    QFETCH(QString, refusal);
    Rig rig;
    QVERIFY(rig.page);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    qwCmd_SSD& ssd = *rig.page->ssd();
    const QByteArray before = rig.device->state().value("SSD");
    xqLineEdit* field = fieldOf(*rig.page, control);
    field->clear();
    if (pasted) {
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(field, typed);
    }
    QCOMPARE(field->text(), held);
    QCOMPARE(field->isError(), !refusal.isEmpty());
    QCOMPARE(ssd.sendButton()->isEnabled(), refusal.isEmpty());
    const xqLabel* notice = ssd.noticeLabel();
    QCOMPARE(notice->isVisibleTo(&ssd), !refusal.isEmpty());
    if (!refusal.isEmpty())
        QVERIFY2(notice->text().contains(refusal), qPrintable(notice->text()));
    ssd.sendButton()->click();
    if (refusal.isEmpty()) {
        QVERIFY(ssd.preview()->text().contains(QLatin1Char(',') + held + QLatin1Char(',')));
        QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AISSD"), QStringList{ssd.preview()->text()}, 15000);
        QVERIFY(rig.device->state().value("SSD").contains(held.toLatin1()));
        return;
    }
    // Behind the refused Send a query: once it is there, so would be the line.
    rig.page->spo()->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.deviceLines("$AIAIQ,SPO").size(), 1, 15000);
    QVERIFY(rig.deviceLines("$AISSD").isEmpty());
    QCOMPARE(rig.device->state().value("SSD"), before);
}

QTEST_MAIN(tst_qwCmd_ShipData)
#include "tst_qwCmd_ShipData.moc"
