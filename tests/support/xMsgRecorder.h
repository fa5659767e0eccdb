#pragma once
// A bus component that records every message it handles into a journal, under
// its object name. Lives on whatever thread the test moves it to.

#include "core/xqObject.h"

class xMsgJournal;

class xMsgRecorder : public xqObject
{
    Q_OBJECT
public:
    xMsgRecorder(const QString& name, xMsgJournal* journal);

    // Sends from the recorder's own thread, as a component on that thread would.
    void sendFromOwnThread(int msg, const QVariant& var = QVariant());

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    xMsgJournal* m_Journal;
};
