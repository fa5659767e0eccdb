#pragma once
// The machine's serial ports as the connection bar lists them, and the trial
// open that tells a free port from one another program holds.
//
// The program asks the system (QSerialPortInfo, a real open and close); a
// test installs its own list and its own answer with an Override, so pty
// paths, descriptions, USB identifiers and held ports can be set at will.
//
// GUI thread only.

#include <QList>
#include <QString>

#include <functional>

struct xSerialPortRecord
{
    QString portName;       // what the list shows and selects by
    QString systemLocation; // what the engine opens
    QString description;
    bool hasIdentifiers = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
};

class xSerialPorts
{
public:
    // What a trial open finds: the port free, held elsewhere, or gone (the
    // system lists it still, but its device is not there any more).
    enum class State { Free, InUse, Gone };
    using Lister = std::function<QList<xSerialPortRecord>()>;
    using Prober = std::function<State(const QString& portName)>;

    // The ports in the order the system reports them.
    static QList<xSerialPortRecord> available();
    // Opens the port for reading and writing and closes it at once. Gone: no
    // such device (an unplugged adapter); in use: any other refusal.
    static State probe(const QString& portName);

    // While it lives, the given functions answer in place of the system; an
    // empty function keeps the system's answer for that question.
    class Override
    {
    public:
        Override(Lister lister, Prober prober);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Lister m_PreviousLister;
        Prober m_PreviousProber;
    };
};
