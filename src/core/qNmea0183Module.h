#pragma once
// The parser stage of the receive road, on a thread of its own: every line the
// bus carries as Session_DataReceive is parsed, and a valid sentence goes back
// on the bus as Update_Nmea0183Data (a qZarnData with the parsed sentence) for
// the data router. A line its reading (read()) refuses ends here, silently.
// The end of a link or of an imported file passes on behind the lines before it.
//
// The stage owns its parser; nothing else touches it. Lines are parsed one at
// a time, in the order they were sent.

#include "core/xqObject.h"
#include "device/xSecretFields.h"
#include "nmea/xNmea0183.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <string_view>

class xqWorkerThread;

class qNmea0183Module : public xqObject
{
    Q_OBJECT
public:
    // No parent: the stage moves itself onto its own thread, named
    // "thread_qNmea0183Module", with its bus handler connected before the
    // thread starts. The owner deletes it from the thread that created it;
    // that ends the thread first (quit, then wait without limit).
    qNmea0183Module();
    ~qNmea0183Module() override;

    // Display text of a position in 1/10000 minute (axis 'N' latitude, 'E'
    // longitude); stateless, callable from any thread.
    static QString formatPos(int position, int style, unsigned char axis);

    // The one reading of a received line, the road's, which whoever judges a
    // line the road will get (a settings import) asks too: why the road takes
    // no sentence from the line (None: `parser` holds the one it publishes).
    // The line is read up to its first NUL. TooLong is a sentence the road
    // takes all the same (a device's own line is shown, and the page refuses
    // to send it back, saying why), but one no file sets: what a file applies
    // goes back to the device as the page shows it.
    enum class xRefusal { None, NoSentence, Nul, ProprietaryBang, TwoSentences, TooLong };
    static xRefusal read(const QByteArray& line, xNmea0183& parser);
    // Whether the road publishes a line read so.
    static bool roadTakes(xRefusal why) { return why == xRefusal::None || why == xRefusal::TooLong; }
    // Why, as the user is told it (a plural, "N line(s) not applied: ...");
    // empty for None.
    static QString refusalText(xRefusal why);
    // A sentence's characters from "$" or "!", line end included.
    static constexpr size_t kMaxSentenceChars = 82;

public slots:
    void handleMsg(int msg, const QVariant& var); // a row of its table; others ignored
    void oneLineData_BA(const QByteArray& oneLine);

private:
    static const xqMsgTable<qNmea0183Module>& msgTable();
    // read() of a line's text (cut: a NUL ended it).
    static xRefusal read(std::string_view text, bool cut, xNmea0183& parser);

    xNmea0183 m_Parser;
    xSecretFields::Stream m_Secrets; // the valid lines, in order, for the log
    std::string m_Shown;
    xqWorkerThread* m_Thread = nullptr;
};
