#pragma once
// The proprietary parameter console apart from its widgets: the query it
// sends, which replies it takes, and the parameter groups the replies form
// (one per function group and function id, in order of first arrival, each
// with its rows).

#include "tools/consoles/xCmd_PZRNGroup.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

class xCmd_PZRN
{
public:
    static constexpr const char* DefaultFormatter = "K765";
    static constexpr const char* DefaultFunctionId = "599";

    // A reply is taken when its formatter equals the formatter field (case
    // counts) and, unless the function-id field reads 0 (empty and non-numeric
    // texts do), its function id equals the field's number.
    static bool accepts(const QString& formatterField, const QString& functionIdField, const xPZRNPar& reply);
    // Groups created while the function-id field reads 0 are disabled for good.
    static bool acceptsEveryFunction(const QString& functionIdField);

    struct Intake
    {
        bool taken = false;
        int group = -1;
        bool newGroup = false; // a group was added (always the last one)
        bool disabled = false; // the new group is to be disabled
        xCmd_PZRNGroup::Intake row;
    };
    Intake intake(const QString& formatterField, const QString& functionIdField, const xPZRNPar& reply);

    // Query: every group goes, and the query for the fields as typed is returned for sending.
    QString query(const QString& formatterField, const QString& functionIdField);
    void clear();

    int groupCount() const { return int(m_Groups.size()); }
    // The group key: the formatter, "_" and the function id, e.g. "K765_599".
    const std::string& groupKey(int group) const { return m_Groups.at(size_t(group)).key; }
    bool isDisabled(int group) const { return m_Groups.at(size_t(group)).disabled; }
    const xCmd_PZRNGroup& group(int group) const { return m_Groups.at(size_t(group)).rows; }

private:
    struct Group
    {
        std::string key;
        bool disabled = false;
        xCmd_PZRNGroup rows;
    };
    std::map<std::string, int> m_Index;
    std::vector<Group> m_Groups; // in order of first arrival
};
