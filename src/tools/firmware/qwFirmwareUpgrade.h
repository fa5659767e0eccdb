#pragma once
// Page 12, "Firmware Upgrade": shows what the connected device reports, lets
// the user choose an image (dialog or drop), checks it against the device and
// hands it to the transfer machine (xFirmwareTransfer), which its 10 ms stage
// timer drives. Product type 1 takes the ".sbin" images named in the ".csv"
// lists of a folder; types 2 and 3 take one ".pdfu" text image. Only a
// complete image that passed its checks enables Start, and Start runs only
// the image of the path shown (a path shown since its check is checked
// first); during a run nothing dropped is taken, not even by the path field.
//
// No stop button: an interrupted transfer can leave a device without
// firmware. The user's disconnect ends a run as failed; a failure stays under
// the guidance until the next run.
//
// Dialogs go through the seams of xqFileDialog and xqMessageBox. GUI thread
// only.

#include "firmware/xDFU.h"
#include "tools/firmware/xFirmwareTransfer.h"
#include "widgets/base/xqWidget.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QTextBrowser;
class QTimer;
class xqPopupMessage;

class qwFirmwareUpgrade : public xqWidget
{
    Q_OBJECT
public:
    explicit qwFirmwareUpgrade(QWidget* parent = nullptr);
    ~qwFirmwareUpgrade() override;

    // The transfer's intervals and bounds for pages made from now on (tests
    // shorten them).
    static xFirmwareTransfer::Timing& timing();

    void checkInputPath();
    void reset();
    void onStop();
    void appedLog(const QString& text);
    void setProgressBarValue(int value);
    void updateComment(int step);
    // The link the connection bar offers (its name, and whether it is a
    // serial port): the guidance before a connection says what to do with it.
    void setLink(const QString& name, bool serial);
    // The end of the link on its way to this page is a loss: from that end
    // until the next connection the guidance says so, names the link and
    // offers to connect it again (the prompt of the other kind once the user
    // changes the link's kind).
    void linkLost();
    // The folder the dialog opened at last (empty at start and after a cancel).
    static QString& defaultDirectory();

    // For the window and tests.
    QPushButton* startButton() const { return m_BtnStart; }
    QPushButton* browseButton() const { return m_BtnBrowse; }
    QLineEdit* pathField() const { return m_PathEdit; }
    QCheckBox* skipCheckBox() const { return m_CheckSkip; }
    QPushButton* testButton() const { return m_BtnTest; }
    QWidget* fileArea() const { return m_FileArea; }
    QWidget* startArea() const { return m_StartArea; }
    QString logText() const;
    QString guidanceText() const;
    QString deviceModelText() const;
    QString currentVersionText() const;
    QString newVersionText() const;
    QString percentText() const;
    bool isWaitingPopupShown() const;
    int guidanceStep() const { return m_Step; }
    const xFirmwareTransfer& transfer() const { return m_Transfer; }
    const xDFU& image() const { return m_Dfu; }
    // An image larger than this, or a path that is no regular file, is read
    // on a thread of its own, so that the window answers while it is read.
    static constexpr qint64 ReadHereBytes = 1024 * 1024;
    bool isReadingImage() const { return m_ImageReader.joinable(); }
    // Tests: runs on the reading thread before it reads (holding it there).
    void setImageReadGate(std::function<void()> gate) { m_ImageReadGate = std::move(gate); }

public slots:
    void handelSWVersion(QString strVersion);
    void handelConntionChange(bool);
    void handle_OtherMsg(int msg, const QVariant& var);
    void onBrowse();
    void onStart();
    void onUpgradeTimeout();
    void handelConnectionStatus(bool connected);

private slots:
    // The image read on m_ImageReader is over: checked here, on this page's thread.
    void imageReadAside();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static const xqMsgTable<qwFirmwareUpgrade>& msgTable();
    void init();
    void setupDisp();
    void updateText();
    void setupConnection();
    void setUpgrdeDoc();
    void takePath(const QString& path);
    void checkInputFile();
    void checkInputFolder();
    // One ".csv" list: its used lines load in turn; true when the last loaded image is usable.
    void parserCsv(const QString& path);
    bool isDfuFileMatchDevice();
    bool isDfuModelMatch() const;
    void readyUpgrade(const QString& version);
    void handelDeviceInfoUpdate();
    void popUpMessageBox(const QString& text);
    // A refused file: the log line, and the reason under the guidance.
    void fileRefused(const QString& logLine, const QString& reason);
    QString refusalText(const xDFUResult& result);
    void transferFinished(const xFirmwareTransfer::Result& result);
    void setRawReceive(bool on);
    QString imagePattern() const;
    xFirmwareTransfer::Hooks hooks();

    xDFU m_Dfu;
    // The image checked (or refused), on this page's thread.
    void imageRead(const xDFUResult& result);
    // Reads the path's image on m_ImageReader; one read at a time, a path
    // shown meanwhile is checked once it is over.
    void readImageAside(const QString& path);
    std::thread m_ImageReader;
    std::function<void()> m_ImageReadGate;
    // What the reading thread hands over, under the lock.
    struct ImageReadAside
    {
        std::shared_ptr<xDFU> dfu;
        QString shown;
        xDFUResult result;
    };
    std::mutex m_ImageReadLock;
    std::optional<ImageReadAside> m_ImageReadDone;
    xFirmwareTransfer m_Transfer;
    QTimer* m_StageTimer = nullptr;
    int m_Step = 0;
    bool m_RawAsked = false;
    // The path shown when its image was last checked: Start runs only that.
    QString m_CheckedPath;
    bool showsUncheckedPath() const;
    // The last run's failure, shown under the guidance until the next run.
    QString m_Failure;
    QString m_LinkName;
    bool m_SerialLink = true;
    QString m_OpenLink; // the name of the link connected last
    QString m_LostLink; // the name of the link lost, until the next connection
    bool m_LossComing = false; // the end on its way here is a loss
    bool m_LostSerial = true;

    QWidget* m_FileArea = nullptr;
    QWidget* m_StartArea = nullptr;
    QLabel* m_LabelModelCaption = nullptr;
    QLabel* m_LabelModel = nullptr;
    QLabel* m_LabelCurrentCaption = nullptr;
    QLabel* m_LabelCurrent = nullptr;
    QLabel* m_LabelNewCaption = nullptr;
    QLabel* m_LabelNew = nullptr;
    QLabel* m_LabelFileCaption = nullptr;
    QLineEdit* m_PathEdit = nullptr;
    QPushButton* m_BtnBrowse = nullptr;
    QProgressBar* m_ProgressBar = nullptr;
    QLabel* m_LabelPercent = nullptr;
    QPushButton* m_BtnStart = nullptr;
    QTextBrowser* m_Guidance = nullptr;
    QPlainTextEdit* m_Log = nullptr;
    QPushButton* m_BtnClearLog = nullptr;
    QCheckBox* m_CheckSkip = nullptr;
    QPushButton* m_BtnTest = nullptr;
    xqPopupMessage* m_WaitingPopup = nullptr;
};
