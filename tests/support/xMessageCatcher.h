#pragma once
// Collects the messages of one type (warnings, debug lines) that Qt's logging
// sees while the catcher lives, and passes every message on to the handler
// that was installed before it. One catcher at a time.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class xMessageCatcher
{
public:
    explicit xMessageCatcher(QtMsgType type) : m_Type(type)
    {
        s_Active = this;
        m_Previous = qInstallMessageHandler(&xMessageCatcher::handle);
    }
    ~xMessageCatcher()
    {
        qInstallMessageHandler(m_Previous);
        s_Active = nullptr;
    }
    xMessageCatcher(const xMessageCatcher&) = delete;
    xMessageCatcher& operator=(const xMessageCatcher&) = delete;

    QStringList messages() const { return m_Messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        xMessageCatcher* self = s_Active;
        if (!self)
            return;
        if (type == self->m_Type)
            self->m_Messages << text;
        if (self->m_Previous)
            self->m_Previous(type, context, text);
    }

    inline static xMessageCatcher* s_Active = nullptr;
    QtMsgType m_Type;
    QtMessageHandler m_Previous = nullptr;
    QStringList m_Messages;
};
