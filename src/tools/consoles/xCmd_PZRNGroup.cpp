/*
 * Numbers a group's rows by first arrival: the map leads from key to row, the vector from row to
 * key, and intake() fills both.
 */
#include "xCmd_PZRNGroup.h"

#include "tools/consoles/xCmdSentence.h"

xCmd_PZRNGroup::Intake xCmd_PZRNGroup::intake(const xPZRNPar& record)
{
    std::string key = record.getKeyPattern(1);
    const auto [it, added] = m_Rows.try_emplace(std::move(key), rowCount());
    // A new key has been moved into the map, so the vector copies it from there.
    if (added)
        m_Keys.push_back(it->first);
    return {it->second, added};
}

int xCmd_PZRNGroup::rowOf(const std::string& key) const
{
    const auto it = m_Rows.find(key);
    return it == m_Rows.end() ? -1 : it->second;
}

std::vector<int> xCmd_PZRNGroup::rowsInKeyOrder() const
{
    std::vector<int> rows;
    rows.reserve(m_Rows.size());
    // The map iterates by key, compared as text: with sub id 2 in row 0 and 10 in row 1 the result
    // is 1, 0.
    for (const auto& entry : m_Rows)
        rows.push_back(entry.second);
    return rows;
}

QString xCmd_PZRNGroup::headerQuery(const QString& formatter, const QString& functionId)
{
    xPZRNPar query;
    query.setFormatter(formatter.toStdString());
    query.setFunctionId(xCmdSentence::readInt(functionId));
    return xCmdSentence::preview(query.getSetence('Q'));
}
