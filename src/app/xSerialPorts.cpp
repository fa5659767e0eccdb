/*
 * Lists the serial ports and tests whether one can be opened, with one replaceable function for
 * each of the two questions. Both public calls look at their stored function first and ask the
 * system only while it is empty.
 */
#include "app/xSerialPorts.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
xSerialPorts::Lister& lister()
{
    static xSerialPorts::Lister instance;
    return instance;
}

xSerialPorts::Prober& prober()
{
    static xSerialPorts::Prober instance;
    return instance;
}
} // namespace

QList<xSerialPortRecord> xSerialPorts::available()
{
    if (lister())
        return lister()();
    QList<xSerialPortRecord> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        xSerialPortRecord record;
        record.portName = info.portName();
        record.systemLocation = info.systemLocation();
        record.description = info.description();
        // An identifier the system does not report reads as 0, so this flag has to be checked
        // before the two numbers are used.
        record.hasIdentifiers = info.hasVendorIdentifier() && info.hasProductIdentifier();
        record.vendorId = info.vendorIdentifier();
        record.productId = info.productIdentifier();
        out << record;
    }
    return out;
}

xSerialPorts::State xSerialPorts::probe(const QString& portName)
{
    if (prober())
        return prober()(portName);
    if (portName.isEmpty())
        return State::Gone;
    QSerialPort port;
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite))
        return port.error() == QSerialPort::DeviceNotFoundError ? State::Gone : State::InUse;
    port.close();
    return State::Free;
}

xSerialPorts::Override::Override(Lister newLister, Prober newProber)
    : m_PreviousLister(lister()), m_PreviousProber(prober())
{
    // The initialisers above have already copied the old functions, so overwriting them loses
    // nothing. An empty argument brings back the system's answer, even inside another override.
    lister() = std::move(newLister);
    prober() = std::move(newProber);
}

xSerialPorts::Override::~Override()
{
    lister() = std::move(m_PreviousLister);
    prober() = std::move(m_PreviousProber);
}
