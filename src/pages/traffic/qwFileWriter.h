#pragma once
// The record-to-file strip at the foot of a text log: the Recording box, the
// path field with its new-name and Browse buttons. It drives the log's
// recording file (xLogFileWriter), which the log owns and writes to on each
// flush.
//
// signal_RecordStart(true) leaves only once the file is open and its start
// marker written; a file that cannot be opened warns, unticks the box and
// leaves the strip idle. A write that fails later (a full disk, a vanished
// drive) ends the recording: the box is unticked, the controls are freed,
// signal_RecordStart(false) leaves and a warning follows.
//
// Its controls have no parent of their own until the strip's layout takes
// them, so they join no page's change tracking. GUI thread only.

#include "pages/traffic/xLogFileWriter.h"
#include "widgets/base/xqWidget.h"

class xqCheckBox;
class xqLabel;
class xqLineEdit;
class xqToolButton;

class qwFileWriter : public xqWidget
{
    Q_OBJECT
public:
    // The writer is the log's and outlives the strip.
    explicit qwFileWriter(xLogFileWriter& writer, QWidget* parent = nullptr);
    ~qwFileWriter() override;

    // Keeps the log name and puts a fresh file name for it into the path field.
    void setFileName(const QString& logName);
    // The same as the writer: "yyyyMMdd_HHmmss" of the local time now.
    static QString getCurrentTimeStamp() { return xLogFileWriter::getCurrentTimeStamp(); }
    bool isRecording() const { return m_Writer.isRecording(); }
    xLogFileWriter& writer() { return m_Writer; }
    // The path field's text.
    QString filePath() const;

    void updateText();

    xqCheckBox* recordBox() const { return m_RecordBox; }
    xqLabel* pathLabel() const { return m_PathLabel; }
    xqToolButton* newNameButton() const { return m_NewNameButton; }
    xqLineEdit* pathEdit() const { return m_PathEdit; }
    xqToolButton* browseButton() const { return m_BrowseButton; }

signals:
    void signal_RecordStart(bool started);

public slots:
    void handleMsg(int msg, const QVariant& var);
    void newFileName();
    void onBrowse();
    // The Recording box's click.
    void handleChange();

private:
    static const xqMsgTable<qwFileWriter>& msgTable();
    void setupDisp();
    void setupConnection();
    // Path field and buttons locked while recording, free while idle.
    void lockControls(bool recording);
    // Back to idle after a recording that ended or never started.
    void untick();
    void onWriteFailed();
    static void warn(const char* text);

    xLogFileWriter& m_Writer;
    xqCheckBox* m_RecordBox = nullptr;
    xqLabel* m_PathLabel = nullptr;
    xqToolButton* m_NewNameButton = nullptr;
    xqLineEdit* m_PathEdit = nullptr;
    xqToolButton* m_BrowseButton = nullptr;
};
