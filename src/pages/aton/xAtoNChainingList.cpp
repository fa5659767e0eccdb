/*
 * Keeps the state of the chaining rows and works out what each row's field, button and refusal
 * show. Data from the store comes in through updateData_Chaining, typed text through setText, and
 * both end in judge(), whose refusal command() checks before it builds a sentence. A successful
 * command empties the store's chaining data, so the next AID replies decide what the rows show.
 */
#include "xAtoNChainingList.h"

#include "pages/aton/xAtoNText.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"

#include <QDebug>

namespace {

// Why a row sends nothing.
const char* const kUnread = QT_TRANSLATE_NOOP("xqLanguist", "Not read from the device yet: AID. The chaining list sends nothing until the device has reported its own station, which heads every command (Refresh reads it again).");
const char* const kPartial = QT_TRANSLATE_NOOP("xqLanguist", "%1 is no MMSI: the chaining list sends an MMSI of nine digits, not all zeros, as it is typed.");
const char* const kEmpty = QT_TRANSLATE_NOOP("xqLanguist", "Nothing to set: type the MMSI, nine digits, not all zeros.");

// Takes ASCII digits alone, where QChar::isDigit would accept those of other scripts too. An empty
// text passes, so the caller has to check the length.
bool isDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// Runs when a row is filled or emptied by the program. Run on typed text, it would make the field
// read-only at the first digit.
void xAtoNChainingList::updateDisplay(Row& r)
{
    r.readOnly = !r.text.isEmpty();
    r.buttonText = r.readOnly ? QStringLiteral("Delete") : QStringLiteral("  Set ");
    r.buttonValue = r.readOnly ? 0 : 1;
    judge(r);
}

QString xAtoNChainingList::unreadText()
{
    return xAtoNText::tr(kUnread);
}

QString xAtoNChainingList::partialText(const QString& text)
{
    return xAtoNText::tr(kPartial).arg(text);
}

QString xAtoNChainingList::emptyText()
{
    return xAtoNText::tr(kEmpty);
}

xAtoNChainingList::AidFault xAtoNChainingList::aidFault(uint32_t own, const QString& text)
{
    if (own == 0)
        return AidFault::OwnUnread;
    // The length is tested before the conversion: nine digits are at most 999999999, which fits 32
    // bits, so a result of 0 can only mean all zeros. 000000012 passes, 12 does not.
    if (text.size() != MmsiDigits || !isDigits(text) || text.toUInt() == 0)
        return AidFault::NoMmsi;
    return AidFault::None;
}

void xAtoNChainingList::judge(Row& r)
{
    // An empty row's Set is held too: it says what it waits for.
    if (r.text.isEmpty()) {
        r.refusal = emptyText();
        return;
    }
    switch (aidFault(r.ownMmsi, r.text)) {
    case AidFault::OwnUnread: r.refusal = unreadText(); break;
    case AidFault::NoMmsi: r.refusal = partialText(r.text); break;
    case AidFault::None: r.refusal.clear(); break;
    }
}

xAtoNChainingList::xAtoNChainingList()
{
    qDebug() << "qwAtoN_ChainingSetting";
    // Rows start as 'C', so only the parent needs its letter.
    m_Rows[0].type = 'P';
    reset();
}

void xAtoNChainingList::reset()
{
    m_RealMmsi = 0;
    for (Row& r : m_Rows) {
        r.ownMmsi = 0;
        r.text.clear();
        updateDisplay(r);
    }
}

bool xAtoNChainingList::handleMsg(int msg, const QVariant& var)
{
    if (msg == xMsg::Session_Disconnected) {
        reset();
        return true;
    }
    if (msg != xMsg::Update_Nmea0183_Formatter || xAtoNText::formatterOf(var) != QStringLiteral("AID"))
        return false;
    updateData_Chaining();
    return true;
}

void xAtoNChainingList::setMmsi(int row, uint32_t mmsi, char type)
{
    Row& r = m_Rows[size_t(row)];
    r.type = type;
    r.text = mmsi == 0 ? QString() : xAtoNText::mmsi9(mmsi);
    updateDisplay(r);
}

void xAtoNChainingList::updateData_Chaining()
{
    setMmsi(0, xData_AtoN::getChaining_ParentMMSI(), 'P');
    const std::vector<uint32_t> children = xData_AtoN::getChaining_Child();
    // Row i shows child i - 1. With two children, rows 1 and 2 are filled and rows 3 to 10 get 0,
    // which empties them.
    for (int i = 1; i < RowCount; ++i)
        setMmsi(i, size_t(i - 1) < children.size() ? children[size_t(i - 1)] : 0, 'C');
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    // setMmsi judged the rows by the own MMSI they held so far, so a new one means judging each
    // row again.
    if (real != m_RealMmsi) {
        m_RealMmsi = real;
        for (Row& r : m_Rows) {
            r.ownMmsi = real;
            judge(r);
        }
    }
}

bool xAtoNChainingList::setText(int row, const QString& typed)
{
    // A read-only row turns typed text away, and the widget's next refresh puts the stored MMSI
    // back.
    if (row < 0 || row >= RowCount || m_Rows[size_t(row)].readOnly)
        return false;
    m_Rows[size_t(row)].text = typed;
    judge(m_Rows[size_t(row)]);
    return true;
}

std::optional<QString> xAtoNChainingList::command(int row)
{
    if (row < 0 || row >= RowCount || m_Rows[size_t(row)].text.isEmpty())
        return std::nullopt;
    const Row& r = m_Rows[size_t(row)];
    if (!r.refusal.isEmpty())
        return std::nullopt;
    // With own station 201000001, deleting parent 201000002 gives
    // $AIAID,201000001,0,201000002,P,C. The text is digits alone by now, so it cannot bring a %
    // marker into the next arg().
    const QString text = QStringLiteral("$AIAID,%1,%2,%3,%4,C")
                             .arg(xAtoNText::mmsi9(r.ownMmsi))
                             .arg(r.buttonValue)
                             .arg(r.text) // whole: nine digits, as shown
                             .arg(QLatin1Char(r.type));
    // The device's AID list is read again: the rows show what it then reports,
    // the parent included (a deleted one is not reported again).
    xData_AtoN::chainingListReset();
    xData_AtoN::chainingParentReset();
    return text;
}
