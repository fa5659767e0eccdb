#pragma once
// A small service page for the STM32 USART bootloader: "Get command", "Get
// Version" and "Get ID" go out byte by byte as raw bytes, and the answers come
// back as raw bytes (the page asks the link for them while it lives). The
// conversation itself is xSTM_BootloaderProbe. No page id: the window never
// creates it.
//
// GUI thread only.

#include "tools/firmware/xSTM_BootloaderProbe.h"
#include "widgets/base/xqWidget.h"

class QTimer;
class xqCheckBox;
class xqPushButton;

class qwSTM_Bootloader : public xqWidget
{
    Q_OBJECT
public:
    explicit qwSTM_Bootloader(QWidget* parent = nullptr);
    ~qwSTM_Bootloader() override;

    xqCheckBox* rxEnableBox() const { return m_RxEnable; }
    xqPushButton* getCommandButton() const { return m_GetCommand; }
    xqPushButton* getVersionButton() const { return m_GetVersion; }
    xqPushButton* getIdButton() const { return m_GetId; }
    const xSTM_BootloaderProbe& probe() const { return m_Probe; }
    // The last answer's kind, for tests; nullopt-like Answer_Dropped before any.
    xSTM_BootloaderProbe::Answer lastAnswer() const { return m_LastAnswer; }
    int answerCount() const { return m_Answers; }

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwSTM_Bootloader>& msgTable();
    void askRawBytes(bool on);

    xSTM_BootloaderProbe m_Probe;
    xqCheckBox* m_RxEnable = nullptr;
    xqPushButton* m_GetCommand = nullptr;
    xqPushButton* m_GetVersion = nullptr;
    xqPushButton* m_GetId = nullptr;
    QTimer* m_Timer = nullptr; // drives the probe's byte pace and answer end
    xSTM_BootloaderProbe::Answer m_LastAnswer = xSTM_BootloaderProbe::Answer_Dropped;
    int m_Answers = 0;
};
