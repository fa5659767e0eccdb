#pragma once
// The console's text views until the full text log widget (with its controls
// and record-to-file strip) is in the program: a read-only plain-text view
// over xTextLog, flushed every 100 ms, keeping the most recent
// xTextLog::MaxViewLines lines, while a recording gets every line. Its
// members carry the text log widget's names, so the pages move over to it by
// changing the type.
//
// appendTheString(const QString&) is for any thread; the rest is GUI only.

#include "pages/traffic/xTextLog.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

class QTextDocument;
class xqPlainTextEdit;

class qwConsoleLog : public xqWidget
{
    Q_OBJECT
public:
    explicit qwConsoleLog(QWidget* parent = nullptr, xLogFileWriter::Clock clock = {});
    ~qwConsoleLog() override;

    void appendTheString(const QString& text) { m_Log.appendTheString(text); }
    void appendTheString(const char* text) { m_Log.appendTheString(text); }
    // Empties the view (what is pending is shown and recorded first).
    void clear() { m_Log.clear(); }
    // The user's clear: empties the view and emits signal_ClearLog.
    void handleClaerLog();
    QTextDocument* document() const;
    void setLogFileName(const QString& name);
    // Recording into the log's file (the path the name gave, or `path`);
    // signal_RecordStart(true) only once the file is open and marked.
    bool startRecording(const QString& path = QString());
    void stopRecording();

    xTextLog& log() { return m_Log; }
    QTimer& flushTimer() { return m_FlushTimer; }
    xqPlainTextEdit* logView() const { return m_LogView; }

signals:
    void signal_RecordStart(bool started);
    void signal_ClearLog();

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_TimerUpdateText() { m_Log.flush(); }

private:
    class ViewAdapter : public xTextLog::View
    {
    public:
        explicit ViewAdapter(qwConsoleLog& owner) : m_Owner(owner) {}
        void appendChunk(const QString& chunk) override;
        QString plainText() const override;
        void clear() override;

    private:
        qwConsoleLog& m_Owner;
    };

    ViewAdapter m_ViewAdapter{*this};
    xqPlainTextEdit* m_LogView = nullptr;
    xTextLog m_Log;
    QTimer m_FlushTimer;
    QString m_Path;
};
