#pragma once
// A module page and a simulated module with the device's AT bridge between
// them, the page's machine on the test's clock: the page's lines go to the
// module as the device's bridge passes them, the module's lines come back
// as the Wi-Fi page forwards them.

#include "tWiFiRig.h"

#include "support/xSimWiFiModule.h"

#include <QtTest>

#include <memory>

namespace tWiFiDirect {
using S = xSimWiFiModule;
using NINA = xWiFi_Module_NINA;
using CJ = xWiFi_Module_ConJing;
const QByteArray kBridgeOnBody = "$PZRN,C,DBG,163,1,";
const QByteArray kBridgeOff = "$PDBG,163,0,,,,,,*15\r\n";
const QByteArray kGnssFix = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// The page and the module, the device's bridge between them.
class tDirect
{
public:
    explicit tDirect(S::Kind kind) : m_Module(kind)
    {
        m_Module.setRestartMs(0);
        NINA::forgetModule();
        CJ::forgetModule();
        if (kind == S::NINA)
            m_Page = std::make_unique<qwWiFi_Module_NINA>();
        else
            m_Page = std::make_unique<qwWiFi_Module_ConJing>();
        QObject::connect(m_Page.get(), &xqWidget::signalMsgToParent, m_Page.get(),
                         [this](int msg, const QVariant& var) { take(msg, var); });
        QObject::connect(&m_Module, &S::output, m_Page.get(), [this](const QByteArray& bytes) {
            if (!m_Bridged)
                return; // the device passes the module's lines only while bridged
            for (const QByteArray& line : bytes.split('\n'))
                if (!line.isEmpty())
                    m_Pending << line + '\n';
        });
    }
    S& module() { return m_Module; }
    qwWiFi_ModulePage* page() const { return m_Page.get(); }
    qwWiFi_Module_NINA* nina() const { return qobject_cast<qwWiFi_Module_NINA*>(m_Page.get()); }
    qwWiFi_Module_ConJing* conJing() const { return qobject_cast<qwWiFi_Module_ConJing*>(m_Page.get()); }
    int runs() { return timersOf(page()).m_Runs; }
    // The device passes lines between the page and the module.
    bool bridged() const { return m_Bridged; }

    // Ticks until the page's runs (a read-back included) are over.
    bool run()
    {
        tCountingTimers& timers = timersOf(page());
        for (int t = 0; t < 3000 && timers.isActive(); ++t) {
            timers.advance(page()->machine());
            if (!deliver())
                return false;
        }
        return !timers.isActive();
    }

private:
    void take(int msg, const QVariant& var)
    {
        if (msg != xMsg::Send_NMEA0183_Data && msg != xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            return;
        const QByteArray bytes = var.value<xTxItem>().bytes;
        if (m_Bridged) {
            if (bytes == kBridgeOff) {
                m_Bridged = false;
                m_Pending << kGnssFix; // the device is back to its sentences
            } else {
                m_Module.takeLine(bytes);
            }
        } else if (bytes.startsWith(kBridgeOnBody)) {
            m_Bridged = true;
            m_Module.confirmBridge();
        }
    }
    // Every line the module sent reaches the page; a restarting module has
    // come back first.
    bool deliver()
    {
        while (true) {
            if (m_Module.isRestarting() && !QTest::qWaitFor([&] { return !m_Module.isRestarting(); }, 10000))
                return false;
            if (m_Pending.isEmpty())
                return true;
            m_Page->process_AT_Command(QString::fromLatin1(m_Pending.takeFirst()));
        }
    }

    S m_Module;
    std::unique_ptr<qwWiFi_ModulePage> m_Page;
    bool m_Bridged = false;
    QByteArrayList m_Pending;
};
} // namespace tWiFiDirect
