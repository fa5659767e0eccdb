// The differential check over the production tabs: each tab reads the
// simulated device's production data, the user types one value (or nothing)
// and sends, and the device then holds exactly that value; a serial number a
// sentence cannot carry is refused, and the tab says why. What the device did
// not report (its answer lost whole or a line of it) is refused by name; what
// it reported and nobody touched goes back as it came.
#include "core/xLinkEnd.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "tools/engineering/qwProductSetting_T573.h"

#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "pages/settings/qwPZRN_Element.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "tools/consoles/qwPZRN.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace {

using State = xSimDevice::State;
using Edit = xDeviceCheckEdit;
using Prepare = xDeviceCheckPrepare;

qwProductSetting_K765* k765(QWidget* w)
{
    return static_cast<qwProductSetting_K765*>(static_cast<qwProductSetting*>(w)->tab(qwProductSetting::Tab_K765));
}

qwProductSetting_T573* t573(QWidget* w)
{
    return static_cast<qwProductSetting_T573*>(static_cast<qwProductSetting*>(w)->tab(qwProductSetting::Tab_T573));
}

qwPZRN_Element* t573Row(QWidget* w, int row)
{
    return t573(w)->parameterGroup()->row(row);
}

void sendCommands(QWidget* w)
{
    static_cast<qwProductSetting*>(w)->sendButton()->click();
}

// The K765 tab's serial number, typed, then "Send Commands".
Edit k765Serial(const QString& text)
{
    return [text](QWidget* w) {
        xDeviceCheck::type(k765(w)->rowEdit(qwProductSetting_K765::Row_SerialNumber), text);
        sendCommands(w);
    };
}

// The K765 tab's manufacturer index, typed, then "Send Commands".
Edit k765Manufacture(const QString& text)
{
    return [text](QWidget* w) {
        xDeviceCheck::type(k765(w)->rowEdit(qwProductSetting_K765::Row_Manufacture), text);
        sendCommands(w);
    };
}

const QByteArray kProductionQuery = "$PZRN,Q,USER,999,,,";

// The device's answer to the production query lost whole, or its line `n`.
Prepare unanswered()
{
    return [](xSimDevice& d) { d.setReply(kProductionQuery, {}); };
}

Prepare lineLost(int n)
{
    return [n](xSimDevice& d) { d.loseReplyLine(kProductionQuery, n); };
}

Prepare holding(int subId, qint64 value, const QByteArray& text = QByteArray())
{
    return [=](xSimDevice& d) { d.setParameter(999, subId, value, text); };
}

// The T573 tab's serial number row, typed, then its own "Config".
Edit t573SerialConfig(const QString& text)
{
    return [text](QWidget* w) {
        qwPZRN_Element* row = t573Row(w, 0);
        xDeviceCheck::type(row->getTextWidget(), text);
        row->getConfigWidget()->click();
    };
}

// The T573 tab's value of a row, typed; then, when `refreshed`, the tab
// redisplayed from the model (as on Update_CorVaneT573) before "Send
// Commands".
Edit t573Value(int row, const QString& text, bool refreshed)
{
    return [=](QWidget* w) {
        xDeviceCheck::type(t573Row(w, row)->getValueWidget(), text);
        if (refreshed)
            static_cast<qwProductSetting*>(w)->handleMsg(xMsg::Update_CorVaneT573, QVariant());
        sendCommands(w);
    };
}

// The T573 tab's value of a row, typed, then the row's own "Config".
Edit t573ValueConfig(int row, const QString& text)
{
    return [=](QWidget* w) {
        xDeviceCheck::type(t573Row(w, row)->getValueWidget(), text);
        t573Row(w, row)->getConfigWidget()->click();
    };
}

} // namespace

class tst_ProductionDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void check_data();
    void check();

private:
    QStringList m_Boxes; // the texts of the message boxes shown
};

void tst_ProductionDeviceCheck::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    xLinkEnd::forgetUnit();
    m_Boxes.clear();
    xqMessageBox::setAnswerer([this](xqMessageBox& box) {
        m_Boxes << box.text();
        return int(QMessageBox::Ok);
    });
}

void tst_ProductionDeviceCheck::cleanup()
{
    xqMessageBox::setAnswerer({});
}

void tst_ProductionDeviceCheck::check_data()
{
    xDeviceCheck::addColumns();
    const int k765Device = xSimDevice::K765;
    const int t573Device = xSimDevice::T573;
    const QString refused = QStringLiteral("cannot carry");
    QTest::newRow("k765-untouched") << k765Device << Prepare() << Edit(sendCommands) << State{} << QString();
    QTest::newRow("k765-serial-with-two-blanks")
        << k765Device << Prepare() << k765Serial("AB  12") << State{{"USER 999,4", "0,AB  12"}} << QString();
    QTest::newRow("k765-serial-read-with-two-blanks")
        << k765Device << Prepare([](xSimDevice& d) { d.setParameter(999, 4, 0, "AB  12"); }) << Edit(sendCommands)
        << State{} << QString();
    QTest::newRow("k765-serial-empty") << k765Device << Prepare() << k765Serial(QString())
                                       << State{{"USER 999,4", "0,"}} << QString();
    QTest::newRow("k765-serial-comma-refused") << k765Device << Prepare() << k765Serial("AB,12") << State{} << refused;
    QTest::newRow("k765-serial-non-ascii-refused")
        << k765Device << Prepare() << k765Serial(QStringLiteral("SN\u00C9")) << State{} << refused;
    // A K765 answers with the serial number, the model code, the manufacturer
    // and the Wi-Fi module, in this order.
    const QString unread = QStringLiteral("Not read from the device yet: ");
    QTest::newRow("k765-unanswered-refused")
        << k765Device << unanswered() << Edit(sendCommands) << State{}
        << unread + "Serial Number (USER 999,4), Manufacture (USER 999,6251), Wi-Fi Module (USER 999,6253).";
    QTest::newRow("k765-manufacture-line-lost-refused")
        << k765Device << lineLost(2) << Edit(sendCommands) << State{} << unread + "Manufacture (USER 999,6251).";
    QTest::newRow("k765-wifi-line-lost-refused")
        << k765Device << lineLost(3) << k765Serial("K765Y0100") << State{} << unread + "Wi-Fi Module (USER 999,6253).";
    // Codes beyond 8 bits are the device's: they stay whole.
    QTest::newRow("k765-manufacture-200-untouched")
        << k765Device << holding(6251, 200) << Edit(sendCommands) << State{} << QString();
    QTest::newRow("k765-wifi-module-300-untouched")
        << k765Device << holding(6253, 300) << Edit(sendCommands) << State{} << QString();
    QTest::newRow("k765-manufacture-200-typed")
        << k765Device << Prepare() << k765Manufacture("200") << State{{"USER 999,6251", "200,"}} << QString();
    QTest::newRow("k765-serial-escaped-untouched")
        << k765Device << holding(4, 0, "K765^2C01") << Edit(sendCommands) << State{} << QString();
    QTest::newRow("t573-untouched") << t573Device << Prepare() << Edit(sendCommands) << State{} << QString();
    // A T573 answers with the serial number, the station count and VDM Tx.
    QTest::newRow("t573-unanswered-refused")
        << t573Device << unanswered() << Edit(sendCommands) << State{}
        << unread + "Serial Number (USER 999,4), Max Station (USER 999,22), VDM Tx (USER 999,6232001).";
    QTest::newRow("t573-max-station-line-lost-refused")
        << t573Device << lineLost(1) << t573Value(2, "0", false) << State{} << unread + "Max Station (USER 999,22).";
    QTest::newRow("t573-serial-escaped-untouched")
        << t573Device << holding(4, 0, "T573^2C01") << Edit(sendCommands) << State{} << QString();
    QTest::newRow("t573-serial-escaped-max-station-typed")
        << t573Device << holding(4, 0, "T573^2C01") << t573Value(1, "32", false) << State{{"USER 999,22", "32,"}}
        << QString();
    QTest::newRow("t573-serial-config-with-two-blanks")
        << t573Device << Prepare() << t573SerialConfig("T573Y  01") << State{{"USER 999,4", "0,T573Y  01"}}
        << QString();
    QTest::newRow("t573-serial-config-comma-refused")
        << t573Device << Prepare() << t573SerialConfig("T5,73") << State{} << refused;
    // A value that is no number goes nowhere: "Send Commands" says why and
    // sends nothing (not even the pane's line before it), and the model keeps
    // the device's value (a refresh would show it as 0, and the next send
    // send it).
    QTest::newRow("t573-max-station-no-number-refused")
        << t573Device << Prepare() << t573Value(1, "abc", false) << State{}
        << QStringLiteral("\"Max Station\" holds a value that is no number");
    QTest::newRow("t573-max-station-no-number-then-refresh")
        << t573Device << Prepare() << t573Value(1, "abc", true)
        << State{} << QString();
    QTest::newRow("t573-max-station-typed")
        << t573Device << Prepare() << t573Value(1, "32", false) << State{{"USER 999,22", "32,"}} << QString();
    // The device holds 16. Emptied, the station count goes as 0 on its
    // Config; "Send Commands" would send an empty field, which the device
    // ignores: it says so and sends nothing.
    QTest::newRow("t573-max-station-emptied-config")
        << t573Device << Prepare() << t573ValueConfig(1, QString()) << State{{"USER 999,22", "0,"}} << QString();
    QTest::newRow("t573-max-station-emptied-send-refused")
        << t573Device << Prepare() << t573Value(1, QString(), false) << State{}
        << QStringLiteral("\"Max Station\" is empty, and the device would keep its own value");
    // What the device's unsigned 32-bit field cannot take goes nowhere, on
    // Config or "Send Commands", and the tab says why.
    const struct
    {
        const char* name;
        const char* typed;
    } unfit[] = {{"minus-one", "-1"}, {"past-32-bits", "99999999999"}, {"hex-past-32-bits", "0x100000000"}};
    for (const auto& u : unfit) {
        const QString why = QStringLiteral("\"Max Station\" holds %1, outside 0 to 4294967295").arg(u.typed);
        QTest::newRow(qPrintable(QStringLiteral("t573-max-station-%1-config-refused").arg(u.name)))
            << t573Device << Prepare() << t573ValueConfig(1, u.typed) << State{} << why;
        QTest::newRow(qPrintable(QStringLiteral("t573-max-station-%1-send-refused").arg(u.name)))
            << t573Device << Prepare() << t573Value(1, u.typed, false) << State{} << why;
    }
    // The tab shows a value past 65535 in hex, eight digits: typed so, it is
    // the device's unsigned value, not a negative one.
    QTest::newRow("t573-max-station-hex-typed")
        << t573Device << Prepare() << t573Value(1, "0x20", false) << State{{"USER 999,22", "32,"}} << QString();
    QTest::newRow("t573-max-station-hex-all-32-bits-typed")
        << t573Device << Prepare() << t573Value(1, "0xFFFFFFFF", false) << State{{"USER 999,22", "4294967295,"}}
        << QString();
    QTest::newRow("t573-max-station-hex-high-bit-config")
        << t573Device << Prepare() << t573ValueConfig(1, "0x80000000") << State{{"USER 999,22", "2147483648,"}}
        << QString();
    QTest::newRow("t573-max-station-two-to-the-32-config-refused")
        << t573Device << Prepare() << t573ValueConfig(1, "4294967296") << State{}
        << QStringLiteral("\"Max Station\" holds 4294967296, outside 0 to 4294967295");
    QTest::newRow("t573-max-station-all-32-bits-typed")
        << t573Device << Prepare() << t573Value(1, "4294967295", false) << State{{"USER 999,22", "4294967295,"}}
        << QString();
}

void tst_ProductionDeviceCheck::check()
{
    const auto [product, prepare, edit, expected, refusal] = xDeviceCheck::row();

    xWholeRoad road;
    auto* page = new qwProductSetting;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, prepare));
    page->setSendIntervalMs(5);
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    check.mark();

    edit(page);
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    // What the tab shows about a refusal: its notice, the tool tip of a
    // disabled Config, a message box.
    QStringList shown = m_Boxes;
    for (const QString& notice : {k765(page)->noticeText(), t573(page)->noticeText()})
        if (!notice.isEmpty())
            shown << notice;
    for (int row = 0; row < 3; ++row)
        if (!t573Row(page, row)->getConfigWidget()->isEnabled())
            shown << t573Row(page, row)->getConfigWidget()->toolTip();
    const QString wrong = check.verdict(expected, refusal, shown.join(QLatin1Char('\n')));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // A row that expects no refusal expects the send to have gone: a device
    // left as it was may also mean nothing was sent.
    if (refusal.isEmpty()) {
        QByteArrayList production;
        for (const QByteArray& line : check.sent())
            if (line.startsWith("$PZRN,C,USER,999,"))
                production << line;
        QVERIFY2(!production.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(tst_ProductionDeviceCheck)
#include "tst_ProductionDeviceCheck.moc"
