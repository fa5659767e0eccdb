#pragma once
// Collects the log lines of one kind (debug, warning, ...) while it lives;
// lines of other kinds go on to the handler that was installed before.
// One at a time, on the thread that logs.

#include <QStringList>
#include <QtGlobal>

class xLogCapture
{
public:
    explicit xLogCapture(QtMsgType type) : m_Type(type)
    {
        current() = this;
        m_Previous = qInstallMessageHandler(&xLogCapture::handle);
    }
    ~xLogCapture()
    {
        qInstallMessageHandler(m_Previous);
        current() = nullptr;
    }
    xLogCapture(const xLogCapture&) = delete;
    xLogCapture& operator=(const xLogCapture&) = delete;

    const QStringList& lines() const { return m_Lines; }

private:
    static xLogCapture*& current()
    {
        static xLogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        xLogCapture* self = current();
        if (self && type == self->m_Type)
            self->m_Lines << text;
        else if (self && self->m_Previous)
            self->m_Previous(type, context, text);
    }

    QtMsgType m_Type;
    QtMessageHandler m_Previous = nullptr;
    QStringList m_Lines;
};
