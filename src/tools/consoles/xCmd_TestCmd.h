#pragma once
// The test command console apart from its widgets: the preset command rows,
// what a row's Send turns its text into, the texts kept in the settings store
// under "qwCmd_TestCmd", and the countdown of the "Send Data" repetition.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class xCmd_TestCmd
{
public:
    static constexpr const char* ObjectName = "qwCmd_TestCmd";
    static constexpr int SetCount = 2;
    static constexpr int DefaultPeriod = 10; // seconds
    static constexpr int PeriodMax = 2147483647;
    // Page-base send flags of "Send Data": with or without a checksum per line.
    static constexpr int FlagChecksum = 0x01;
    static constexpr int FlagNoChecksum = 0x04;
    static int sendFlags(bool appendChecksum) { return appendChecksum ? FlagChecksum : FlagNoChecksum; }

    // The preset row that carries the [Service] ServiceNumber of config.ini:
    // it holds the program's placeholder, the mask, in the number's place.
    // It is the last row, so a saved row list that ends before it leaves it
    // at its preset.
    static constexpr int ServiceRow = 9;

    // The ten rows of a first start. The last is the USER command whose value
    // is the service number's placeholder.
    static QStringList presetRows();

    // What a row's Send writes back into the row and sends: its ends
    // trimmed, anything from the first '*' replaced by a fresh checksum,
    // whatever the first character is. An empty row stays empty.
    static QString rowSentence(const QString& rowText);

    // A row, a set or the "Send Data" lines are kept with their secrets
    // masked, so what was typed may come back holding the mask. What goes out
    // is what was typed: a text holding the mask is refused, nothing goes
    // out, `refusal` asks for the value to be typed again (xqSecretLine::
    // asTyped). Only the service row's own placeholder, while the row holds
    // it (`placeholder`), is filled with the configured ServiceNumber, read
    // then (xqSecretLine::resolved); without one configured nothing goes out.
    //
    // A row's Send: `sent` is the sentence that goes out (empty: nothing),
    // `shown` the row afterwards. A row without a placeholder shows the
    // sentence sent; one with a placeholder shows it masked again, so a value
    // read for it is kept nowhere. A refused row stays as it was.
    struct RowSend
    {
        QString sent;
        QString shown;
        QString refusal;
    };
    static RowSend rowSend(const QString& rowText, bool placeholder = false);
    // The text of a set or of "Send Data" as it goes out, or nothing with
    // `refusal` set.
    static std::optional<QString> editorSend(const QString& editorText, QString* refusal);

    // "CommandSet0", "CommandSet1".
    static QString setKey(int index);

    // Everything the page keeps between runs, as its editors hold it (lines
    // separated by "\n").
    struct Texts
    {
        QStringList rows;
        std::array<QString, SetCount> sets;
        QString commands; // the "Send Data" editor
        // The service row still holds the program's placeholder (nobody
        // typed over it): it is not saved, so the next start has the preset.
        bool placeholder = false;
    };
    // Fills texts from the page's entry of the whole settings object. A missing
    // entry or key leaves its part as it is; a value that is not an array reads
    // as empty and a non-string element as an empty string. Saved rows fill
    // only the existing rows; a set or the commands are replaced only by a
    // non-empty array (a set then ends with an empty line). Every text is read
    // masked: a file of an earlier run may hold a secret in clear. A saved
    // service row is what someone typed there, not the placeholder.
    static void readSetting(const QJsonObject& settings, Texts& texts);
    // Replaces the page's entry of the whole settings object by the four keys:
    // each row as typed (the service row left out while it holds the
    // placeholder), and of each editor every non-empty line as typed (a line
    // of blanks is kept with its blanks).
    static void writeSetting(QJsonObject& settings, const Texts& texts);
    // The lines of an editor's text as they are saved.
    static QStringList savedLines(const QString& editorText);

    // The resend countdown, one tick per second while the repetition runs.
    class Countdown
    {
    public:
        explicit Countdown(int period = DefaultPeriod) : m_Remaining(period) {}

        struct Tick
        {
            int shown = 0;          // the count the label shows for this tick
            bool send = false;      // the "Send Data" lines go out now
            bool stopTimer = false; // "Auto resend" is off: this was the last sending
        };
        // One tick: the count goes down and is shown; at 0 it reloads from the
        // period (as it reads now) and the lines are sent.
        Tick tick(int period, bool autoResend);
        // Stop: the count reloads from the period.
        void stop(int period) { m_Remaining = period; }
        int remaining() const { return m_Remaining; }
        // "remaining/period".
        static QString label(int remaining, int period);

    private:
        int m_Remaining;
    };
};
