#pragma once
// Takes the log lines a test looks for while it lives: every line, or the
// lines of one kind (debug, warning, ...), optionally only those containing a
// text. Lines it does not take go on to the handler installed before it, so
// they still show in the test's output.
//
// Lines logged on other threads are taken too; those threads stop logging
// before the capture goes. One capture at a time.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <optional>

class xLogCapture
{
public:
    // Every line, of every kind.
    xLogCapture() { install(); }
    explicit xLogCapture(QtMsgType type, const QString& containing = QString())
        : m_Type(type), m_Containing(containing)
    {
        install();
    }
    ~xLogCapture()
    {
        qInstallMessageHandler(m_Previous);
        s_Active.store(nullptr);
    }
    xLogCapture(const xLogCapture&) = delete;
    xLogCapture& operator=(const xLogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines;
    }

private:
    void install()
    {
        s_Active.store(this);
        m_Previous = qInstallMessageHandler(&xLogCapture::handle);
    }
    bool takes(QtMsgType type, const QString& text) const
    {
        return (!m_Type || *m_Type == type) && (m_Containing.isEmpty() || text.contains(m_Containing));
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        xLogCapture* self = s_Active.load();
        if (!self)
            return;
        if (self->takes(type, text)) {
            std::lock_guard<std::mutex> lock(self->m_Lock);
            self->m_Lines << text;
        } else if (self->m_Previous) {
            self->m_Previous(type, context, text);
        }
    }

    inline static std::atomic<xLogCapture*> s_Active{nullptr};
    const std::optional<QtMsgType> m_Type;
    const QString m_Containing;
    QtMessageHandler m_Previous = nullptr;
    mutable std::mutex m_Lock;
    QStringList m_Lines;
};
