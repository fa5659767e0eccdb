// The generated-state check over the T57X settings page with a T571
// connected (tSettingsStates.h): a T571 is an AtoN of type 1, with no
// receiver, so the page keeps "Output all Rx messages" disabled, showing what
// the device holds. The states draw that switch, the two other option
// switches beside it and the two baud rates (port 2's is the one edited)
// over their whole domains (55 states reach every listed value, both range
// ends, values beyond and the 32-bit extremes of each) and lose each query of
// the read in turn, and a line of its answers of several; the page's other
// fields are the T573 program's.
#include "tSettingsStates.h"

namespace {

xDeviceStates t571States()
{
    const xDeviceStates all(xSimDevice::T571);
    QVector<xDeviceField> drawn;
    for (const xDeviceField& f : all.fields())
        if (f.name == "183,13711" || f.name == "183,29" || f.name == "183,1000" || f.name == "183,1"
            || f.name == "183,2")
            drawn << f;
    xDeviceStates states(drawn, all.queries(), xCheckBudgets::T571States);
    states.setPartialQueries(all.partialQueries());
    return states;
}

} // namespace

class tst_T571States : public QObject
{
    Q_OBJECT
    const xDeviceStates m_States = t571States();
private slots:
    void states_data() { tSettingsStates::addSlices(m_States); }
    void states()
    {
        const QString wrong = tSettingsStates::checkSlice(xSimDevice::T571, m_States);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_T571States)
#include "tst_T571States.moc"
