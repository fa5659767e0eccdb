#pragma once
// Which row of a parameter group a proprietary parameter record lands in: one
// row per function group, function id and sub id, rows numbered in order of
// first arrival. The group's widgets follow what intake() decides.

#include "device/xPZRNPar.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

class xCmd_PZRNGroup
{
public:
    struct Intake
    {
        int row = -1;       // the record's row
        bool isNew = false; // true: a row was added for it (always the last row)
    };

    // The record's key with its sub id: an absent sub id keys "..._2147483647".
    Intake intake(const xPZRNPar& record);
    // The row of a key with sub id; -1 when there is none.
    int rowOf(const std::string& key) const;
    int rowCount() const { return int(m_Keys.size()); }
    const std::string& key(int row) const { return m_Keys.at(size_t(row)); }
    // The rows in byte-wise order of their keys (the order of a redisplay).
    std::vector<int> rowsInKeyOrder() const;

    // The header's query: the formatter text (nothing when it holds a reserved
    // character) and the function id read as a decimal number, sub id, value
    // and text empty; with checksum.
    static QString headerQuery(const QString& formatter, const QString& functionId);

private:
    std::map<std::string, int> m_Rows;
    std::vector<std::string> m_Keys; // by row
};
