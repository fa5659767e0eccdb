#pragma once
// Page 17 "Device Functionality": unit-specific corrections (patches). On
// every VER sentence of a connected device the page looks the manufacturer
// serial number up in its patch table (exact match); a listed unit shows the
// patch's description and command lines and Apply sends them (flags 9, 50 ms
// apart); any other unit reads "No patch need to apply.".
//
// The one table entry's key is the [Service] PatchSerial of ./config.ini; not
// configured, the table is empty. A VER announced after the link ended (the
// emptied identity) changes nothing: the page stays cleared until the next
// device identifies itself. Nothing can be dropped on the page.
//
// GUI thread only; one page per process (the panes are reached through
// class-wide pointers by the patch functions).

#include "widgets/base/xqWidget.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class qwGrpNMEA0183_VER;
class xqPlainTextEdit;
class xqPushButton;
class xqScrollArea;

class qwDeviceFunctionality : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int ApplyFlags = 0x09;
    static constexpr int ApplyIntervalMs = 50;
    static constexpr const char* NoPatch = QT_TRANSLATE_NOOP("xqLanguist", "No patch need to apply.");

    explicit qwDeviceFunctionality(QWidget* parent = nullptr);
    ~qwDeviceFunctionality() override;

    void registerPatchHandler();
    void updateDeviceSerialNumber(const QString& serial);
    void reset();
    static void appendDescription(const QString& text);
    static void appendCommands(const QString& text);

    xqPlainTextEdit* descriptionPane() const { return m_Description; }
    xqPlainTextEdit* commandPane() const { return m_Commands; }
    xqPushButton* applyButton() const { return m_Apply; }
    qwGrpNMEA0183_VER* identityGroup() const { return m_Identity; }
    bool hasPatchFor(const QString& serial) const { return m_PatchHandlers.count(serial) > 0; }

public slots:
    void handle_OtherMsg(int msg, const QVariant& var);
    void handle_btnSendComamnds();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    static const xqMsgTable<qwDeviceFunctionality>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();

    static xqPlainTextEdit* m_Description;
    static xqPlainTextEdit* m_Commands;
    xqPushButton* m_Apply = nullptr;
    qwGrpNMEA0183_VER* m_Identity = nullptr;
    std::map<QString, std::function<void()>> m_PatchHandlers;
};
