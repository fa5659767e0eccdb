#pragma once
// The "Play Log" page of the engineering panel: replays a recorded text log
// line by line (qLogReplay) into the receive road while no device is
// connected, else to the device; and analyses a log offline into the report
// files its five output options name (qLogAnalysisRun, on a worker thread).
//
// While an analysis runs the page is disabled but for the replay's own
// controls ("Play Log" with its Pause, "Stop", "Jambo Line"); closing or
// destroying the page (closing the window) ends the run at the next line.
// Closing the page (the engineering panel closing) pauses a replay that
// plays, so that no line reaches the device out of sight, and the pane says
// so (in the user's language); Play resumes it. The resend, line and hex
// groups are built but send nothing: their two send buttons are held, saying so. Other texts are fixed English texts;
// the page reacts to no bus message. The file chooser goes through
// xqFileDialog's seam.
//
// GUI thread only.

#include "qLogAnalysisRun.h"
#include "qLogReplay.h"
#include "widgets/base/xSendsOnItsOwn.h"
#include "widgets/base/xqWidget.h"
#include "xLogFilter.h"

#include <QTimer>

#include <array>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class qwGenAnalysisFile;
class xqCheckBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;

class qwPlayLog : public xqWidget, public xSendsOnItsOwn
{
    Q_OBJECT
public:
    static constexpr int OptionCount = xLogAnalyzer::OutputCount;
    static constexpr int ListCount = xLogFilter::ListCount;
    // Filter editors' placeholders, in the order of xLogFilter::List.
    static const std::array<const char*, ListCount> ListPlaceholders;

    explicit qwPlayLog(QWidget* parent = nullptr);
    ~qwPlayLog() override;

    // The log pane: a new last line, shown.
    void appendLog(const QString& text);
    void ClearLog();
    // "Analysis file": the checked outputs of the path field's log.
    void analyzeFile();
    bool isAnalyzing() const { return m_Run->isRunning(); }
    bool sendsOnItsOwn() const override;
    void stopForTheEnd() override;
    // Opens the path field's log from its start (size in the pane, lines
    // counted, progress at 0) without touching the buttons or the output
    // options; false when it cannot be read.
    bool playLog();
    // The lines of a file as a standard input stream reads them; -1, with
    // "File is not exist" in the pane, when it cannot be opened.
    qint64 getFileLineCount(const QString& path);
    // Hours, minutes and seconds as seconds.
    static qint64 convertTimeToSecond(int hours, int minutes, int seconds)
    {
        return 3600 * qint64(hours) + 60 * qint64(minutes) + seconds;
    }

    // --- parts, for the panel's tests -----------------------------------------------
    qLogReplay* replay() const { return m_Replay; }
    qLogAnalysisRun* analysisRun() const { return m_Run; }
    xqLineEdit* pathField() const { return m_PathField; }
    xqPushButton* browseButton() const { return m_Browse; }
    xqPushButton* playButton() const { return m_Play; }
    xqPushButton* stopButton() const { return m_Stop; }
    xqSpinBox* linesPerTickBox() const { return m_JamboLine; }
    xqPushButton* analysisButton() const { return m_Analysis; }
    QPlainTextEdit* logPane() const { return m_LogPane; }
    QProgressBar* progressBar() const { return m_Progress; }
    xqLabel* progressText() const { return m_ProgressText; }
    xqPlainTextEdit* filterList(int list) const { return m_Lists[size_t(list)]; }
    qwGenAnalysisFile* outputOption(int k) const { return m_Options[size_t(k)]; }
    xqCheckBox* resendBox() const { return m_ResendBox; }
    xqPushButton* hexSendButton() const { return m_HexSend; }
    xqPushButton* playLineButton() const { return m_PlayLine; }
    xqLineEdit* lineField() const { return m_LineField; }
    xqLineEdit* hexField() const { return m_HexField; }

public slots:
    void onBrowse();
    // Checks the path the user typed since the last check; true when nothing
    // was typed or the typed file opens.
    bool checkTypedPath();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Ends a running analysis at its next line ("analysis stopped") and
    // pauses a replay that plays.
    void closeEvent(QCloseEvent* event) override;

private:
    void init();
    void setupDisp();
    void setupConnection();
    // The controls of a replay state, entered as `entry` says.
    void applyState(int entry);
    void showProgress(int value, int maximum);
    void setAnalyzing(bool on);
    // The path field and "...": open when the replay's state allows it and
    // no analysis runs.
    void updatePathAccess();

    qLogReplay* m_Replay = nullptr;
    qLogAnalysisRun* m_Run = nullptr;
    QWidget* m_Content = nullptr;
    bool m_PathOpen = true; // what the replay's state allows
    bool m_Analyzing = false;

    xqGroupBox* m_ResendGroup = nullptr;
    xqCheckBox* m_ResendBox = nullptr;
    xqSpinBox* m_ResendInterval = nullptr;
    QTimer m_TimerResend; // never started

    xqGroupBox* m_FileGroup = nullptr;
    xqLineEdit* m_PathField = nullptr;
    xqPushButton* m_Browse = nullptr;
    xqSpinBox* m_Spare = nullptr;
    xqSpinBox* m_JamboLine = nullptr;
    xqPushButton* m_Play = nullptr;
    xqPushButton* m_Stop = nullptr;

    xqGroupBox* m_LineGroup = nullptr;
    xqLineEdit* m_LineField = nullptr;
    xqPushButton* m_PlayLine = nullptr;
    xqGroupBox* m_HexGroup = nullptr;
    xqLineEdit* m_HexField = nullptr;
    xqPushButton* m_HexSend = nullptr;

    xqGroupBox* m_FilterGroup = nullptr;
    std::array<xqPlainTextEdit*, ListCount> m_Lists{};
    QProgressBar* m_Progress = nullptr;
    xqLabel* m_ProgressText = nullptr;
    xqCheckBox* m_EnableLog = nullptr;
    QPlainTextEdit* m_LogPane = nullptr;
    xqPushButton* m_ClearLog = nullptr;

    xqGroupBox* m_AnalysisGroup = nullptr;
    std::array<qwGenAnalysisFile*, OptionCount> m_Options{};
    xqPushButton* m_Analysis = nullptr;
};
