#pragma once
// What the K740 and R310 configuration pages share: the own-ship static data
// and dimension groups (adopted), Read / Program / Reset, the command pane
// and, in app type 7, the received-data pane with its button; the "CFG"
// status poll; the Wi-Fi module report; the static-data text the device
// lists its settings in.
//
//   Read       values stored as unchanged, Query_DeviceSetting, highlight off
//   Reset      "$PZRN,C,DBG,100,108,,,,,," (baud 38400, GNSS output 1 s)
//   poll       "$PZRN,Q,CFG,8117,,," every fifth qualifying tick; none in
//              Wi-Fi bridge mode; each counting tick reports the model's
//              Wi-Fi module kind (87) when it changed since the last report
//              (-1 again after a disconnection)
//   text       received lines of the page's product go one by one to the
//              model's static-data reader; a line that set a value refreshes;
//              in app type 7 the received-data pane shows them as received
//
// GUI thread only.

#include "core/xqSecretLine.h"
#include "pages/settings/qwSettingsPage.h"
#include "widgets/base/xSettingsList.h"

#include <QString>

#include <string>

class QGridLayout;
class qwShipDimension;
class xDebugPar;
class qwShipStaticData;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqSplitter;

class qwClassBPage : public qwSettingsPage
{
    Q_OBJECT
public:
    static constexpr int ProgramFlags = 0x21;
    static constexpr int ProgramPaceMs = 500;
    // The received lines' pane keeps its last characters this many, each
    // line cut at xqLongLine::MaxChars.
    static constexpr int ReceivedCharLimit = 4 * 1024 * 1024;
    static constexpr const char* StatusQuery = "$PZRN,Q,CFG,8117,,,";
    static constexpr const char* ResetCommand = "$PZRN,C,DBG,100,108,,,,,,";

    qwShipStaticData* staticData() const { return m_StaticData; }
    qwShipDimension* dimension() const { return m_Dimension; }
    xqPushButton* readButton() const { return m_BtnRead; }
    xqPushButton* resetButton() const { return m_BtnReset; }
    xqPushButton* auxButton() const { return m_BtnAux; }
    xqPlainTextEdit* receivedPane() const { return m_Received; }
    int lastWiFiState() const { return m_LastWiFi; }
    // How many static-data blocks the page has read to their end marker.
    int staticBlocksRead() const { return m_StaticBlocksRead; }

    // Appends to the received-data pane, a line end added where missing; the
    // view follows the end only when it was there without a selection.
    void showDataReceived(const QString& text);
    // Read: values stored as unchanged, the device asked, highlight cleared.
    void readDevice();
    void handle_SendResetCommand();
    // The static-data path: the received texts' whole lines, one by one (a
    // line cut between two reads waits for its end).
    void handleDataReceived(const QString& text);

protected:
    qwClassBPage(const Pattern& pattern, QWidget* parent);

    // The model's reader of one static-data line; true when it stored a value.
    virtual bool parseStaticLine(const std::string& line) = 0;
    // The model's static-data reader is inside a block.
    virtual bool staticDataOpen() const = 0;
    // The model's reader of a received "$PDBG" pair; true when it stored it.
    virtual bool takeDebugPar(const xDebugPar& pair) = 0;
    // The model's Wi-Fi module kind (xZarnProduct::WiFiModuleKind).
    virtual int wifiModuleKind() const = 0;
    // R310: the bridge mode also restarts the count.
    virtual bool bridgeResetsCount() const = 0;

    QString statusQuery() const override { return QString::fromLatin1(StatusQuery); }
    xSettingsPoll::Input pollConditions(bool qualifies) const override;
    void pollTicked(xSettingsPoll::Tick tick) override;
    bool subEditorsChanged() const override;
    QList<const xqWidget*> subEditorPages() const override;
    void updateSubEditorsPrevious() override;
    void resetSubEditors() override;
    void handleOtherMsg(int msg, const QVariant& var) override;

    // The splitter (groups | panes) over the button row; `groups` holds the
    // static data and dimension groups in row 0 and the page's own groups.
    void layoutPage(QGridLayout* groups, bool splitterStretch);
    void setupCommonConnections();
    void updateCommonTexts();
    // Received-data pane and its button: shown in app type 7 only.
    void showEngineeringPanes();
    // "38400" 2, "9600" 5, "4800" 6.
    static xSettingsList::Items baudItems();

    qwShipStaticData* m_StaticData = nullptr;
    qwShipDimension* m_Dimension = nullptr;
    xqPushButton* m_BtnRead = nullptr;
    xqPushButton* m_BtnProgram = nullptr;
    xqPushButton* m_BtnReset = nullptr;
    xqPushButton* m_BtnAux = nullptr;
    xqPlainTextEdit* m_Pane = nullptr;
    xqPlainTextEdit* m_Received = nullptr;
    xqSecretLine::StreamLines m_ReceivedSecrets; // what the pane has shown so far
    QString m_ReceivedPartial;                  // a line not ended yet
    QString m_StaticPartial;                    // the same for the static-data reader
    int m_StaticBlocksRead = 0;
    xqSplitter* m_Splitter = nullptr;
    int m_LastWiFi = -1;

private:
    static const xqMsgTable<qwClassBPage>& msgTable();
};
