/*
 * Keeps the list of schedule rows and hands table-wide requests on to each of them. addSchedule
 * creates a row and refuses a key already in the list; the other methods walk m_Rows in that
 * order. handleMsg turns bus messages into a Reaction that tells the caller what to refresh. The
 * device AtoN type is shared state: a device message stores it in m_DeviceAtoNType, and
 * updateData_AccessScheme then applies it to the rows.
 */
#include "xAtoNScheduleTable.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"
#include "device/xZarnProductTable.h"

#include <QDebug>

QString xAtoNScheduleTable::hoverText(int msgId, int index)
{
    return msgId < 0 ? QString() : xAtoNScheduleRow::description(msgId, index);
}

xAtoNScheduleRow* xAtoNScheduleTable::addSchedule(int key)
{
    // Key 0x602 splits into message id 6 and index 2.
    const uint8_t msgId = msgIdOf(key);
    const uint8_t index = indexOf(key);
    for (const auto& row : m_Rows)
        if (row->msgId() == msgId && row->msgIdIndex() == index)
            return nullptr;
    m_Rows.push_back(std::make_unique<xAtoNScheduleRow>(0, msgId, index));
    return m_Rows.back().get();
}

void xAtoNScheduleTable::updatePreviousData()
{
    for (const auto& row : m_Rows)
        row->updatePreviousData();
}

bool xAtoNScheduleTable::isChanged() const
{
    for (const auto& row : m_Rows)
        if (row->isChanged())
            return true;
    return false;
}

std::vector<std::string> xAtoNScheduleTable::getSentence(char status) const
{
    std::vector<std::string> out;
    out.reserve(m_Rows.size());
    for (const auto& row : m_Rows)
        out.push_back(row->getSentence(status));
    return out;
}

void xAtoNScheduleTable::reset()
{
    // The type goes back first, because updateData_AccessScheme reads it below; type 3 unlocks the
    // scheme lists, as only type 1 locks them.
    m_DeviceAtoNType = 3;
    for (const auto& row : m_Rows)
        row->reset();
    updateData_AccessScheme();
}

bool xAtoNScheduleTable::updateData_AccessScheme()
{
    qDebug().noquote() << QStringLiteral("updateData_AccessScheme_%1").arg(m_DeviceAtoNType);
    bool written = false;
    // The call stands left of the || so that it runs for each row, even after an earlier row has
    // written.
    for (const auto& row : m_Rows)
        written = row->updateDisp_AccessScheme(m_DeviceAtoNType) || written;
    return written;
}

xAtoNScheduleTable::Reaction xAtoNScheduleTable::handleMsg(int msg, const QVariant& var)
{
    Reaction r;
    switch (msg) {
    case xMsg::Update_DeviceInfo: {
        const xZarnProductTable::Row* product = xZarnProductTable::current();
        if (!product || !product->atonType)
            break;
        m_DeviceAtoNType = product->atonType();
        r.written = updateData_AccessScheme();
        r.rowsShown = true;
        break;
    }
    case xMsg::Update_Language: r.texts = true; break;
    case xMsg::Update_Nmea0183_Formatter:
        if (const std::optional<QString> formatter = xAtoNText::formatterOf(var))
            r = handle_Nmea0183(*formatter);
        break;
    default: break;
    }
    return r;
}

xAtoNScheduleTable::Reaction xAtoNScheduleTable::handle_Nmea0183(const QString& formatter)
{
    Reaction r;
    if (!xZarnDeviceInfo::isAisAtoN() || formatter != QLatin1String("AID"))
        return r;
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    if (real == 0)
        return r;
    // A burst of replies names the same real station again and again: the
    // rows are shown again only when what they show changed.
    for (const auto& row : m_Rows) {
        // A copy, not a reference: view() refers to the row's live state, which setMmsi may change
        // before the comparison.
        const xAtoNScheduleRow::View before = row->view();
        row->setMmsi(real);
        r.rowsShown = r.rowsShown || row->view() != before;
    }
    return r;
}
