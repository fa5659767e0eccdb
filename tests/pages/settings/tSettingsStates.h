#pragma once
// The differential check over the settings pages, on generated device states
// (xDeviceStates): the device holds values from each field's whole domain,
// texts with escapes, blanks and lower case, and now and then a query of the
// read goes unanswered. For every state, on each product's page:
// - what the lists and texts show is what the device holds;
// - read, Program untouched: the device keeps everything, or, when a query
//   the page programs from went unanswered, Program is refused with the
//   query named and nothing is sent;
// - read, one edit (port 2's baud rate, or the ship's name): the device
//   differs in that setting alone.
// A failure names the seed and the smallest failing state
// (ZARN_CHECK_SEED, ZARN_CHECK_STATES run others by hand). One program per
// product (tst_<product>States), so the products run side by side.
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwClassBPage.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwShipStaticData.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace tSettingsStates {

// The queries whose settings each page programs: one of them unanswered
// must refuse Program.
inline QByteArrayList programmedFrom(xSimDevice::Product product)
{
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571:
        return {"$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,623203,,,", "$AIAIQ,SPO", "$AIAIQ,CBR", "$AIAIQ,AID",
                QByteArray("$AITBR,") + xSimDevice::UniqueIdentifier + ",S"};
    case xSimDevice::K765: return {"$AIAIQ,SSD", "$AIAIQ,VSD", "$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,108,,,"};
    case xSimDevice::K740:
        return {"$AIAIQ,SSD",         "$AIAIQ,VSD",        "$PZRN,Q,CFG,183,,,",
                "$PZRN,Q,CFG,31,,,",  "$PZRN,Q,CFG,888,,,", "$PTST,,,,,16"};
    case xSimDevice::R310:
        return {"$AIAIQ,SSD",         "$AIAIQ,VSD",           "$PZRN,Q,CFG,108,,,",
                "$PZRN,Q,CFG,183,,,", "$PZRN,Q,CFG,61108,,,", "$PTST,,,,,16"};
    default: return {};
    }
}

// The stores as at the program's start.
inline void resetStores()
{
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::m_ProductType = 0;
    xData_NmeaCommon::reset();
    xData_TagBlock::reset();
    xData_AisClassB::reset();
    xData_AtoN::reset();
    xData_AtoN::reset_MsgSchedule();
    xData_AtoN::restoreMebData(12, 2, std::nullopt);
    xData_AtoN::setDestinationMMSI(0);
    qwAisSetting_K765::poll() = xSettingsPoll();
}


// Empty when the properties hold for the state.
inline QString settingsStateCheck(xSimDevice::Product product, const xDeviceState& state)
{
    resetStores();
    // The device information well before the agent's next query even on a
    // loaded machine: a reply that came before the product was detected
    // would not be the page's.
    xWholeRoad road(qZarnAgent::xIntervals{150, 200, 10, 5});
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    if (!road.adoptPage(advanced) || !road.adoptPage(configuration))
        return QStringLiteral("the pages are not on the road");
    if (!road.connectDevice(product, xSimDevice::LinkPty, 10000, [&](xSimDevice& d) { state.applyTo(d); }))
        return QStringLiteral("the device does not connect");
    qwSettingsPage* page = nullptr;
    switch (product) {
    case xSimDevice::T573: page = advanced->t57xPage(); break;
    case xSimDevice::K765: page = configuration->k765Page(); break;
    case xSimDevice::R310: page = configuration->r310Page(); break;
    default: page = configuration->k740Page(); break;
    }
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true); // the K765 lets Program be used on its tab only

    xDeviceCheck check(road);
    check.setQuietMs(100);
    // The read: the replies cross the parser and router threads after the
    // link, so the quiet time here is the road's full one; a program's end is
    // the device's (on this thread) and a shorter quiet time does.
    if (!check.settle({}, 500))
        return QStringLiteral("the read does not end");
    const xSimDevice& device = *road.device();

    // What the page shows is what the device holds.
    QStringList shown;
    const auto showsCode = [&](const char* what, xqComboBox* list, qint64 held) {
        if (list->currentData().toLongLong() != held)
            shown << QStringLiteral("%1 shows [%2], the device holds %3").arg(QLatin1String(what), list->currentText()).arg(held);
    };
    const auto showsText = [&](const char* what, QLineEdit* field, const QByteArray& held) {
        // (The name fields show capitals: AIS texts have no lower case.)
        const QString text = QString::fromStdString(xNmea0183_ex::decodeEscapes(held.toStdString()));
        if (!text.startsWith(field->text(), Qt::CaseInsensitive)
            || field->text().size() < qMin(text.size(), field->maxLength()))
            shown << QStringLiteral("%1 shows [%2], the device holds [%3]").arg(QLatin1String(what), field->text(), text);
    };
    const bool silenced = [&] {
        for (const QByteArray& q : state.silenced())
            if (programmedFrom(product).contains(q))
                return true;
        return false;
    }();
    if (!state.silencesAny()) {
        if (product == xSimDevice::T573) {
            auto* t57x = static_cast<qwDeviceSetting_T57X*>(page);
            showsCode("port 1", t57x->baudList(0), device.parameter(183, 1).value);
            showsCode("port 2", t57x->baudList(1), device.parameter(183, 2).value);
            showsText("SRM text", t57x->srmTextField(), device.parameter(183, 1402).text);
        } else if (product == xSimDevice::K765) {
            auto* k765 = static_cast<qwAisSetting_K765*>(page);
            showsCode("port 1", k765->port1List(), device.parameter(183, 1).value);
            showsText("ship name", k765->staticData()->nameField(),
                      xData_AisClassB::checkString(device.ownShipSentence("SSD").split(',').value(2).toStdString()).c_str());
        }
    }
    if (!shown.isEmpty()) {
        if (product == xSimDevice::T573)
            shown << QStringLiteral("(the model holds port 2 %1, SRM [%2]; product type %3)")
                         .arg(xZarnDevice_T573::settings().m_Baudrate[1])
                         .arg(QString::fromStdString(xZarnDevice_T573::settings().m_GsensorSrmText))
                         .arg(xZarnDeviceInfo::m_ProductType);
        return shown.join(QLatin1Char('\n'));
    }

    // Untouched Program: nothing changes; refused, naming what was not read,
    // when the device left a query of the page unanswered.
    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.refusal = silenced ? QStringLiteral("Not read from the device") : QString();
    QString wrong = check.program(untouched, page, page->programButton(), [page] { return page->isSendingCommands(); });
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Program:\n") + wrong;
    if (silenced) {
        // Queries (the page's status poll) aside, nothing went out.
        QByteArrayList commands;
        for (const QByteArray& line : check.sent())
            if (!line.startsWith("$PZRN,Q,") && !line.contains("AIQ,") && !line.startsWith("$PTST")
                && !line.startsWith("$PZRN,C,DBG,108,135,")) // the read's own version request
                commands << line;
        if (!commands.isEmpty())
            return QStringLiteral("refused, but sent:\n") + QString::fromLatin1(commands.join("\n"));
        return QString();
    }

    // One edit: that setting alone changes.
    xDeviceCheck::Row edited;
    if (product == xSimDevice::T573) {
        const qint64 held = device.parameter(183, 2).value;
        const int code = held == 1 ? 3 : 1;
        edited.edit = [code](QWidget* w) {
            xqComboBox* list = static_cast<qwDeviceSetting_T57X*>(w)->baudList(1);
            list->setCurrentIndex(list->findData(code));
        };
        edited.expected = {{"USER 183,2", QByteArray::number(code) + ','}};
    } else {
        const auto name = [](QWidget* w) -> qwShipStaticData* {
            if (auto* k765 = qobject_cast<qwAisSetting_K765*>(w))
                return k765->staticData();
            return static_cast<qwClassBPage*>(w)->staticData();
        };
        edited.edit = [name](QWidget* w) { xDeviceCheck::type(name(w)->nameField(), "EDITED NAME"); };
        edited.expected = {{"SSD", ""}};
    }
    wrong = check.program(edited, page, page->programButton(), [page] { return page->isSendingCommands(); });
    if (!wrong.isEmpty())
        return QStringLiteral("one edit:\n") + wrong;
    if (product != xSimDevice::T573) {
        // The name changed, every other field of SSD as the device held it.
        QByteArrayList before = check.before("SSD").split(',');
        before[1] = "EDITED NAME";
        if (check.value("SSD") != before.join(','))
            return QStringLiteral("SSD holds [%1], not [%2]")
                .arg(QString::fromLatin1(check.value("SSD")), QString::fromLatin1(before.join(',')));
    }
    return QString();
}


} // namespace tSettingsStates
