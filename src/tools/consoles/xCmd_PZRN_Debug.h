#pragma once
// The raw proprietary sentence: formatter, function id, sub id, value and
// text typed by hand into "$PZRN,C,..." and its query "$PZRN,Q,...". Fields go
// in as typed: a comma adds fields; a '*' stays, and the line is refused for
// sending.

#include <QString>

class xCmd_PZRN_Debug
{
public:
    static constexpr int FormatterMaxLength = 4;

    struct Input
    {
        QString formatter;
        QString functionId;
        QString subId;
        QString value;
        QString text;
    };

    // "$PZRN,C,<formatter>,<function id>,<sub id>,<value>,<text>" with its checksum.
    static QString composeConfig(const Input& input);
    // "$PZRN,Q,<formatter>,<function id>,,," with its checksum.
    static QString composeQuery(const QString& formatter, const QString& functionId);
};
