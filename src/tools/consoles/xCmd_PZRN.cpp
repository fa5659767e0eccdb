/*
 * Filters replies by the two typed fields and sorts the accepted ones into groups, each of which
 * files the reply into a row. The map from key to position and the vector of groups grow and empty
 * together, so a position holds until the next clear.
 */
#include "xCmd_PZRN.h"

#include "tools/consoles/xCmdSentence.h"
#include "tools/consoles/xCmd_PZRN_Debug.h"

bool xCmd_PZRN::accepts(const QString& formatterField, const QString& functionIdField, const xPZRNPar& reply)
{
    if (formatterField.toStdString() != reply.formatter())
        return false;
    const int functionId = xCmdSentence::readInt(functionIdField);
    return functionId == 0 || reply.functionId() == functionId;
}

bool xCmd_PZRN::acceptsEveryFunction(const QString& functionIdField)
{
    return xCmdSentence::readInt(functionIdField) == 0;
}

xCmd_PZRN::Intake xCmd_PZRN::intake(const QString& formatterField, const QString& functionIdField,
                                    const xPZRNPar& reply)
{
    Intake result;
    if (!accepts(formatterField, functionIdField, reply))
        return result;
    result.taken = true;
    std::string key = reply.getKeyPattern(0);
    // groupCount() is read before the push below, so a new key maps to the index its group is
    // about to get: 0 for the first, 1 for the next.
    const auto [it, added] = m_Index.try_emplace(key, groupCount());
    if (added) {
        m_Groups.push_back(Group{std::move(key), acceptsEveryFunction(functionIdField), {}});
        result.newGroup = true;
    }
    result.group = it->second;
    // Bound only after the push_back, which may reallocate the vector and would leave an earlier
    // reference dangling.
    Group& group = m_Groups[size_t(result.group)];
    result.disabled = group.disabled;
    result.row = group.rows.intake(reply);
    return result;
}

QString xCmd_PZRN::query(const QString& formatterField, const QString& functionIdField)
{
    clear();
    return xCmd_PZRN_Debug::composeQuery(formatterField, functionIdField);
}

void xCmd_PZRN::clear()
{
    m_Index.clear();
    m_Groups.clear();
}
