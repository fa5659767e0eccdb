#pragma once
// The "Tx Record" tab: one row per own transmitted AIS packet that the data
// pipeline announces (Update_TxAisMsgLog) in a text log named "TxRecord",
// and per channel A and B the number of packets and their mean transmit
// power. xTxRecorder builds the rows and decides which packets are repeats.
// The page sends nothing to the device.
//
// GUI thread only.

#include "tools/logs/xTxRecorder.h"
#include "widgets/base/xqWidget.h"

#include <QStringList>

#include <array>

class QPlainTextEdit;
class qwTextLog;
class xqGroupBox;
class xqLabel;
class xqPushButton;

class qwTxRecord : public xqWidget
{
    Q_OBJECT
public:
    static constexpr const char* LogName = "TxRecord";

    explicit qwTxRecord(QWidget* parent = nullptr);

    // Records one transmitted packet: its row into the log, its power into
    // its channel's mean.
    void handleTxAisMsgLog(const xData_AisMsgPacket& packet);
    QStringList genRowData(const xData_AisMsgPacket& packet) const
    {
        return xTxRecorder::genRowData(packet, m_Rec.txIndex());
    }
    static QString getRowString(const QStringList& items) { return xTxRecorder::getRowString(items); }
    void updateTxCountPower(char channel, unsigned int power);
    void updateDisp();
    // The joined row as a new paragraph of the view.
    static void apppendRowData(QPlainTextEdit* view, const QStringList& items);
    // The text in a modal styled message box over the page.
    void popUpMessageBox(const QString& text);
    // Asks for a file (opened in the record folder) and appends the export
    // header and the rows shown to it; "Export complete", or "File open fail"
    // (also for a cancelled chooser) or "File write fail" in a message box.
    void exportToFile();

    const xTxRecorder& recorder() const { return m_Rec; }
    qwTextLog* textLog() const { return m_TextLog; }
    xqPushButton* resetButton() const { return m_ResetButton; }
    xqGroupBox* recordGroup() const { return m_RecordGroup; }
    // Channel 0 is A, 1 is B.
    xqLabel* countLabel(int channel) const { return m_Count[size_t(channel)]; }
    xqLabel* powerLabel(int channel) const { return m_Power[size_t(channel)]; }

public slots:
    void handle_MsgObject(int msg, const QVariant& var);
    // Counts and running number to 0, the log's view to the header row alone.
    void resetRecord();

private:
    static const xqMsgTable<qwTxRecord>& msgTable();
    void initObject();
    void setupDisp_Dashboard();
    void setupDisp();
    void setupConnection();

    xTxRecorder m_Rec;
    xqGroupBox* m_RecordGroup = nullptr;
    xqPushButton* m_ResetButton = nullptr;
    qwTextLog* m_TextLog = nullptr;
    std::array<xqLabel*, 2> m_Count{};
    std::array<xqLabel*, 2> m_Power{};
};
