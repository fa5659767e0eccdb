#pragma once
// The Tx/Rx count record: counts the connected device's AIS messages per
// direction and channel under its filter panel, shows the counts since the
// last reset with start, current time and duration, and writes one row per
// minute to its text log while a device is connected (xTxRxRecorder does the
// counting and the rows). The Ship List adopts it with addChildWidget, so it
// gets the bus messages; its text log is a plain child and gets none.
//
// GUI thread only.

#include "pages/traffic/xLogFileWriter.h"
#include "pages/traffic/xTxRxRecorder.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>

class qwAisMsgFilter;
class qwTextLog;
class xqGroupBox;
class xqLabel;
class xqPushButton;

class qwTxRxRecord : public xqWidget
{
    Q_OBJECT
public:
    // The number the next record's object name takes.
    static int nextObjectId() { return m_ObjectId; }

    // The clocks are seams: the record's (duration and row times) and the
    // text log's (recording file names and markers); empty means the system's.
    explicit qwTxRxRecord(QWidget* parent = nullptr, xTxRxRecorder::Clock clock = {},
                          xLogFileWriter::Clock fileClock = {});

    void handle_AisMsgPacket(const xData_AisMsgPacket& packet) { m_Rec.handle_AisMsgPacket(packet); }
    void updateDisp();
    QString genRowData(int kind) const { return m_Rec.genRowData(kind); }

    const xTxRxRecorder& recorder() const { return m_Rec; }
    qwAisMsgFilter* filter() const { return m_Filter; }
    qwTextLog* textLog() const { return m_TextLog; }
    xqGroupBox* recordGroup() const { return m_RecordGroup; }
    xqPushButton* resetButton() const { return m_ResetButton; }
    // The dashboard's value labels.
    xqLabel* startLabel() const { return m_Start; }
    xqLabel* endLabel() const { return m_End; }
    xqLabel* durationLabel() const { return m_Duration; }
    xqLabel* countLabel(xTxRxRecorder::Direction dir, xTxRxRecorder::Column col) const
    {
        return m_Counts[size_t(dir)][size_t(col)];
    }

public slots:
    void handleMsg(int msg, const QVariant& var);
    // The 100 ms tick; acts once per new second while a device is connected.
    void handle_OneSecond();
    // A new record: header and row 0 in the log, counts and duration from 0.
    void resetRecord();

private:
    static int m_ObjectId;
    static const xqMsgTable<qwTxRxRecord>& msgTable();
    void initObject(const xLogFileWriter::Clock& fileClock);
    void setupDisp();
    void setupConnection();

    xTxRxRecorder m_Rec;
    QTimer m_Timer;
    qwAisMsgFilter* m_Filter = nullptr;
    xqGroupBox* m_RecordGroup = nullptr;
    xqPushButton* m_ResetButton = nullptr;
    qwTextLog* m_TextLog = nullptr;
    xqLabel* m_Start = nullptr;
    xqLabel* m_End = nullptr;
    xqLabel* m_Duration = nullptr;
    std::array<std::array<xqLabel*, 3>, 2> m_Counts{};
};
