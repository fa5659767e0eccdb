#pragma once
// The "KVQ 108" tool: the Class B stations of one log file of a chosen
// folder, and a composer of Class B messages.
//
// Upper half: pick a folder (Browse), click one of its entries to list every
// station that sent a message 18 or 24 in it, with its last valid position;
// click a station to see its lines, then "Send Log" sends them to the device
// one every 50 ms (while it runs the status line shows how far it is and the
// button, now "Stop", ends it; the status line then says how it ended), or
// "Save Log" writes them to "<MMSI>_Filter.txt" in the
// folder (before a station is chosen, "Filter.txt"). xClassBLogExtractor
// reads the logs (its own parser and assembler, never the live ones) and
// writes the filtered copy. A log is read on a worker thread
// (qClassBLogRead): the busy cursor shows and the window stays live; the
// status line under the buttons says what is being read and how a save went.
// A station's lines fill the view a slice per turn of the event loop.
//
// Lower half: MMSI, ship name, type and position give messages 18, 24A and
// 24B at once on every change (xClassBMsgComposer); "Send" sends the ticked
// rows' sentences. A row whose values cannot go as shown (a name without
// six-bit code, a position beyond 90 / 180 degrees) has no sentence, and
// while it is ticked Send is held with the reason as its tool tip; so it is
// while no row is ticked or a ticked row's sentence is emptied. A converter sets the position from degrees, minutes and
// seconds or decimal degrees (xPositionConverter); while one of its fields
// holds text it does not take (marked, the reason its tool tip and under
// the converter's fields), the position
// shown is not what the user typed, and Send is held as well when message 18
// is ticked.
//
// Texts are fixed English. The folder chooser is xqFileDialog's seam.
//
// GUI thread only.

#include "tools/logs/qClassBLogRead.h"
#include "tools/logs/xClassBLogExtractor.h"
#include "tools/logs/xClassBMsgComposer.h"
#include "widgets/base/xqWidget.h"

#include <QModelIndex>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>

class QStandardItemModel;
class qwGnssPosition;
class xqCheckBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;
class xqTableView;

class qwKVQ108 : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int SendLogIntervalMs = 50;
    static constexpr const char* SendLogText = "Send Log";
    static constexpr const char* StopSendText = "Stop";
    // The status line of a Send Log while it runs, and at its end (`failure`:
    // the outcome of the first line not written).
    static QString sendLogProgressText(int sent, int total);
    static QString sendLogEndText(bool complete, int failedIndex, int total, const xTxOutcome& failure);
    // A station's lines fill the view this many per turn of the event loop.
    static constexpr int LinesPerSlice = 5000;
    // Columns of the station table.
    enum StationColumn : int { ColMmsi = 0, ColLatitude = 1, ColLongitude = 2 };
    // The three message rows: 18, 24 part A, 24 part B.
    enum Row : int { Row18 = 0, Row24A = 1, Row24B = 2 };

    // The random source is message 18's (SOG, COG, heading); empty means the
    // framework's.
    explicit qwKVQ108(QWidget* parent = nullptr, xClassBMsgComposer::RandomSource random = {});
    ~qwKVQ108() override;

    const xClassBLogExtractor& extractor() const { return m_Extractor; }
    const xClassBMsgComposer& composer() const { return m_Composer; }
    QString folderPath() const { return m_FolderPath; }

    // --- upper half ------------------------------------------------------
    xqLineEdit* folderField() const { return m_FolderField; }
    xqPushButton* browseButton() const { return m_Browse; }
    xqTableView* fileTable() const { return m_FileTable; }
    xqTableView* stationTable() const { return m_StationTable; }
    QStandardItemModel* fileModel() const;
    QStandardItemModel* stationModel() const;
    xqPlainTextEdit* linesView() const { return m_LinesView; }
    xqLineEdit* outputField() const { return m_OutputField; }
    xqPushButton* sendLogButton() const { return m_SendLog; }
    xqPushButton* saveLogButton() const { return m_SaveLog; }
    xqLabel* statusLabel() const { return m_Status; }
    // While a log is being read (on the worker thread).
    bool isReading() const { return m_Read->isRunning(); }
    // While a station's lines are still filling the view.
    bool isFillingLines() const { return m_FillTimer.isActive(); }
    void setLinesPerSlice(int lines) { m_LinesPerSlice = std::max(1, lines); } // tests

    // --- lower half ------------------------------------------------------
    xqLineEdit* mmsiField() const { return m_Mmsi; }
    xqLineEdit* nameField() const { return m_Name; }
    xqSpinBox* typeField() const { return m_Type; }
    qwGnssPosition* positionEditor() const { return m_Position; }
    // 0 degrees, 1 minutes, 2 seconds.
    xqLineEdit* latitudeDms(int part) const { return m_LatDms[size_t(part)]; }
    // Why the converter sets no position, in sight under its fields (hidden while none).
    xqLabel* converterNotice() const { return m_ConverterNotice; }
    xqLineEdit* longitudeDms(int part) const { return m_LonDms[size_t(part)]; }
    xqLineEdit* latitudeDegrees() const { return m_LatDegrees; }
    xqLineEdit* longitudeDegrees() const { return m_LonDegrees; }
    xqLineEdit* payloadField(Row row) const { return m_Payload[size_t(row)]; }
    xqCheckBox* rowBox(Row row) const { return m_RowBox[size_t(row)]; }
    xqLineEdit* sentenceField(Row row) const { return m_Sentence[size_t(row)]; }
    xqPushButton* sendButton() const { return m_Send; }

    void handle_DataChange_18();
    void handle_DataChange_24();
    // The position editor to 26 00.0000 N, 122 00.0000 E (builds message 18).
    void setInitialValue();
    // A position editor's latitude and longitude in 1/10000 minute.
    static int getLatitude(const qwGnssPosition* editor);
    static int getLongitude(const qwGnssPosition* editor);
    // A decimal-degree field's refusal while its text sets no position
    // (beyond +-limit degrees, or no number in the current locale).
    static QString degreeRefusal(int limit);
    // The degrees, minutes and seconds fields' tool tip while they set no
    // position (a part that is no number).
    static QString dmsRefusal();

public slots:
    void handle_onBrowseFolder();
    void handle_onFolderChange();
    void handle_onTableViewSelect_FilaName(const QModelIndex& index);
    void handle_onTableViewSelect_Mmsi(const QModelIndex& index);
    void handle_SendLog();
    void handle_SaveLog();
    void handle_Send();
    void handle_DegreeOnlyChange();
    void handle_onPositionChange_DMS_Lat();
    void handle_onPositionChange_DMS_Lon();

private:
    void init();
    void setupTabOrder();
    // A degree-only field's rule: empty or decimal degrees within the limit.
    static QString degreeTextRefusal(const QString& text, int limit);
    static void markDmsFields(const std::array<xqLineEdit*, 3>& fields, bool taken);
    // Why a converter field sets no position (its tool tip); empty when none.
    QString converterRefusal() const;
    void setupDisp();
    QWidget* setupDisp_InputFile();
    QWidget* setupDisp_InputData();
    QWidget* setupDisp_Position_Converter();
    void setupDisp_Table(xqTableView* table, const QStringList& headers);
    void setupConnection();
    void clearFileNameList();
    void clearMmsiList();
    void fillStationTable();
    void handle_ReadFinished(const QString& path, bool scanned);
    void setBusy(bool busy);
    void showLines(QStringList lines);
    void fillSlice();
    void setFilling(bool filling);
    // Send Log's button: "Stop" while its batch runs, else "Send Log" (off
    // while a station's lines still fill the view).
    void updateSendLogButton();
    void sendLogEnded(bool complete, int failedIndex);
    void showEncoded(Row row, const xClassBEncoded& encoded);
    // Why Send is held: the first ticked row that cannot go; empty when it may send.
    QString sendRefusal() const;
    // Why the MMSI field names no station a message may carry; empty when it does.
    QString mmsiRefusal() const;
    void updateSendButton();

    xClassBLogExtractor m_Extractor;
    xClassBMsgComposer m_Composer;
    QString m_FolderPath;

    xqGroupBox* m_InputFile = nullptr;
    xqLineEdit* m_FolderField = nullptr;
    xqPushButton* m_Browse = nullptr;
    xqTableView* m_FileTable = nullptr;
    xqTableView* m_StationTable = nullptr;
    xqPlainTextEdit* m_LinesView = nullptr;
    xqLineEdit* m_OutputField = nullptr;
    xqPushButton* m_SendLog = nullptr;
    xqPushButton* m_SaveLog = nullptr;
    xqLabel* m_Status = nullptr;
    bool m_Filling = false;
    int m_SendLogTotal = 0; // lines of the running (or last) Send Log
    qClassBLogRead* m_Read = nullptr;
    bool m_Busy = false; // the busy cursor is ours
    QTimer m_FillTimer;
    QStringList m_PendingLines; // the station's lines not yet in the view
    QList<QByteArray> m_ShownBytes; // the log's own lines the view was filled with
    int m_PendingAt = 0;
    int m_LinesPerSlice = LinesPerSlice;

    xqGroupBox* m_InputData = nullptr;
    xqLineEdit* m_Mmsi = nullptr;
    xqLineEdit* m_Name = nullptr;
    xqSpinBox* m_Type = nullptr;
    qwGnssPosition* m_Position = nullptr;
    xqGroupBox* m_Converter = nullptr;
    xqLabel* m_ConverterNotice = nullptr;
    std::array<xqLineEdit*, 3> m_LatDms{};
    std::array<xqLineEdit*, 3> m_LonDms{};
    xqLineEdit* m_LatDegrees = nullptr;
    xqLineEdit* m_LonDegrees = nullptr;
    std::array<xqLineEdit*, 3> m_Payload{};
    std::array<xqCheckBox*, 3> m_RowBox{};
    std::array<xqLineEdit*, 3> m_Sentence{};
    std::array<QString, 3> m_RowError; // why the row's values cannot go
    xqPushButton* m_Send = nullptr;
    xqLabel* m_SendNote = nullptr; // why Send sends nothing; hidden while it sends
};
