#pragma once
// The log analysis page: picks a log (dropped or chosen), pre-checks it
// (exists, line count), starts the engine (qLogAnalysis) on it and shows the
// engine's lines and progress; at 100 % it lists the engine's transmitted
// and received message counts per channel. Nothing in the program creates
// it: a complete component the engineering panel does not offer.
//
// The engine is the page's child on the bus: its reports come back to the
// page only by way of the bus, so the page must sit in the bus tree. The
// four list editors filter nothing.
//
// GUI thread only.

#include "core/xMsg.h"
#include "widgets/base/xqWidget.h"
#include "core/xLogLineReader.h"

#include <QFile>
#include <QVariant>

class QProgressBar;
class qLogAnalysis;
class qwTextLog;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xData_AisMsgPacket;

class qwLogAnalysis : public xqWidget
{
    Q_OBJECT
public:
    enum xFilter { xFilter_Allow = 0, xFilter_Deny = 1, xFilter_Count = 2 };
    static constexpr const char* LogName = "RxRecord";

    explicit qwLogAnalysis(QWidget* parent = nullptr);
    ~qwLogAnalysis() override; // tells the engine Thread_Stop

    // Pre-check of the path field's log: "get file %1" and "line count %1",
    // or "file not exist %1".
    void preparserFile();
    // "Analysis": the engine on the path field's log, or "file not exist %1".
    void onAnalysis();
    // The four counts, one line each, at 100 %.
    void handleResult();
    // One step of the line-by-line delivery (nothing sends LA_ParserDone).
    void onParserDone();

    // Members nothing calls.
    void setupLogAnalysisPar();
    void apppendRowData(const QString& text);
    void emitSendMsg(xMsg::xMsgType msg, const QVariant& var) { emit signal_SendMsg_2(msg, var); }
    void updateProgress();
    bool isAllow(const xData_AisMsgPacket&) const { return false; }
    void handleRxAisMsgLog(const xData_AisMsgPacket&) {}
    // Whether a line of the text reads as the unsigned decimal value.
    static bool isInTheList(quint32 value, const QString& text);

    // --- parts, for tests -------------------------------------------------------------
    qLogAnalysis* engine() const { return m_Engine; }
    xqLineEdit* pathField() const { return m_PathField; }
    xqPushButton* browseButton() const { return m_Browse; }
    xqPushButton* analysisButton() const { return m_Analysis; }
    QProgressBar* progressBar() const { return m_Progress; }
    qwTextLog* log() const { return m_Log; }
    xqPlainTextEdit* list(int k) const { return m_Lists[k]; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void onBrowse();

signals:
    void signal_SendMsg_2(xMsg::xMsgType msg, const QVariant& var);
    void signal_SendMsg(int msg, const QVariant& var); // declared, never emitted

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static const xqMsgTable<qwLogAnalysis>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void appendLog(const QString& text);

    qLogAnalysis* m_Engine = nullptr;
    QFile m_File; // the line-by-line delivery's
    xLogLineReader m_Reader; // bound: the analysis' own
    int m_StoredProgress = 0;

    xqLineEdit* m_PathField = nullptr;
    xqPushButton* m_Browse = nullptr;
    QProgressBar* m_Progress = nullptr;
    xqPlainTextEdit* m_Lists[2 * xFilter_Count] = {};
    xqPushButton* m_Analysis = nullptr;
    qwTextLog* m_Log = nullptr;
};
