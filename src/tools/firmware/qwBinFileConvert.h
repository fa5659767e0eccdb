#pragma once
// The "Bin file" page: prepares firmware files on the PC, without a device.
//
// Convert turns the application binary into the transfer image of the
// checked target (".sbin" for VELKO, ".pdfu" for T573 and the Class B
// units); Merge joins the bootloader and the application into one 1 MiB
// image (T573 and Class B targets only). Both files are named beside the
// application with a time stamp of the page's clock; every outcome is a line
// in the log pane. The scrambler and the merge marker come from config.ini:
// without them nothing is written and the log says so.
//
// The page takes no bus messages and sends nothing. Its file dialogs go
// through the choosers' seam (xqFileDialog); both path fields also take
// dropped files.
//
// GUI thread only.

#include "firmware/xDFU.h"
#include "widgets/base/xqWidget.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QButtonGroup;
class xqCheckBox;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
struct xFirmwareTarget;

class qwBinFileConvert : public xqWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit qwBinFileConvert(QWidget* parent = nullptr);
    ~qwBinFileConvert() override;

    // The clock of the time stamps (null: local time).
    void setClock(Clock clock);

    // "yyyyMMdd_HHmmss" of the page's clock.
    QString timeStamp() const;

    int targetType() const { return m_TargetType; }

    void updateOutputFile();
    void updateMergeFileName();
    void checkMergeCondition();
    void onBrowse(xqLineEdit* field);
    void merge_T573();

public slots:
    void onConvert();
    void onClear();
    void handle_GrpChanged();

private:
    void init();
    void setupDisp();
    void setupConnection();
    void addLog(const QString& line);

    xqLineEdit* m_BootloaderFile = nullptr;
    xqLineEdit* m_AppFile = nullptr;
    xqLineEdit* m_OutputFile = nullptr;
    xqLineEdit* m_MergeFile = nullptr;
    xqLineEdit* m_Version = nullptr;
    xqLineEdit* m_ModelCode = nullptr;
    xqPushButton* m_BrowseBootloader = nullptr;
    xqPushButton* m_BrowseApp = nullptr;
    xqPushButton* m_Convert = nullptr;
    xqPushButton* m_Merge = nullptr;
    xqPushButton* m_Clear = nullptr;
    xqCheckBox* m_Targets[4] = {};
    QButtonGroup* m_TargetGroup = nullptr;
    xqPlainTextEdit* m_Log = nullptr;

    int m_TargetType = 0;
    const xFirmwareTarget* m_Target = nullptr; // the checked box's target
    xDFU m_Dfu;
    Clock m_Clock;
};
