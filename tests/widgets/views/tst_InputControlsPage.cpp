/*
 * Runs a small device settings page through one full cycle against the simulated device. read()
 * queries the parameters, handleMsg() puts the replies into the inputs and takes them as the
 * unchanged state, and edits reach handleDataChanged(), which sets the program button's state.
 * program() sends the six values as one batch, whose completion signal leads back to read().
 * m_Refresh keeps the page's own filling from counting as an edit. The test repeats the cycle per
 * link type and compares page and device after each stage.
 */
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "device/xPZRNPar.h"
#include "support/xWholeRoad.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/qwGnssPosition.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

// QTest carries the link column in a QVariant, so addColumn and QFETCH need the enum registered as
// a metatype, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
// The device parameters the page shows: one function of the product's
// group, one sub id per input.
constexpr int kFunction = 200;
// The values go out as sub ids in the sentences and come back in the replies, so a new entry in
// the middle would renumber those behind it on the wire.
enum tSub { SubName = 1, SubMode, SubInterval, SubEnable, SubLatitude, SubLongitude };
constexpr int kIntervalMs = 100;

// A settings page as the device settings pages build theirs: inputs made on
// the page (so its widget group tracks them) and a composite editor asked on
// its own; filled from the device's replies under the refresh lock, then
// stored as unchanged; every edit highlights the program button while
// anything differs, and a field in error disables it; the button sends the
// whole setting as a paced batch and reads it back when the batch is done.
class tInputControlsPage : public xqWidget
{
    Q_OBJECT
public:
    explicit tInputControlsPage(QByteArray group) : m_Group(std::move(group))
    {
        // Created with the page as parent, which also frees them. The signals are connected after
        // the set-up below, so ranges and items do not run handleDataChanged() on a half-built
        // page.
        m_Name = new xqLineEdit(this);
        m_Name->setInputMaskType(xqLineEdit::InputMask_SentenceText, 20, -1);
        m_Mode = new xqComboBox(this);
        // The item values 0, 2 and 7 are not the rows 0, 1 and 2: device values have to pass
        // through setCurrentIndexByValue() and getCurrentItemDataValue(), not the row index.
        m_Mode->addItem_Int(QStringLiteral("Off"), 0);
        m_Mode->addItem_Int(QStringLiteral("Harbour"), 2);
        m_Mode->addItem_Int(QStringLiteral("Sea"), 7);
        m_Interval = new xqSpinBox(this);
        m_Interval->setRange(1, 600);
        m_Interval->setFixedWidth(3);
        m_Enable = new qwLabelSwitchButton(this);
        m_Enable->setText(QStringLiteral("Enable"));
        m_Position = new qwGnssPosition(this);
        m_Program = new xqPushButton(this);
        m_Program->setText(QStringLiteral("Program"));
        auto* layout = new QVBoxLayout(this);
        // The element type is spelled out because the pointers are of different classes and a bare
        // braced list would not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{m_Name, m_Mode, m_Interval, m_Enable, m_Position, m_Program})
            layout->addWidget(w);

        connect(this, &xqWidget::signalMsgToChild, this, &tInputControlsPage::handleMsg);
        connect(m_Name, &QLineEdit::textChanged, this, &tInputControlsPage::handleDataChanged);
        connect(m_Mode, &QComboBox::currentTextChanged, this, &tInputControlsPage::handleDataChanged);
        connect(m_Interval, &QSpinBox::textChanged, this, &tInputControlsPage::handleDataChanged);
        connect(m_Enable, &qwLabelSwitchButton::statusChanged, this, &tInputControlsPage::handleDataChanged);
        // The slot takes no argument, so whatever the signal carries is dropped and the state of
        // the whole page is asked afresh.
        connect(m_Position, &xqWidget::signal_DataChanged, this, &tInputControlsPage::handleDataChanged);
        connect(m_Program, &QPushButton::clicked, this, &tInputControlsPage::program);
        connect(this, &xqWidget::signal_SendCommandsComplete, this, &tInputControlsPage::read);
    }

    // Leaves the fields after the function number empty, so one query covers the function's
    // parameters; the replies arrive one sub id at a time in handleMsg().
    void read()
    {
        sendCommand(QStringLiteral("$PZRN,Q,%1,%2,,,").arg(QLatin1String(m_Group)).arg(kFunction));
    }

    // The widget group does not answer for the composite editor, so both questions have to include
    // m_Position.
    bool isChanged() const { return widgetGroup()->isChanged() || m_Position->isChanged(); }
    bool hasError() const { return widgetGroup()->hasError() || m_Position->hasError(); }

    xqLineEdit* m_Name;
    xqComboBox* m_Mode;
    xqSpinBox* m_Interval;
    qwLabelSwitchButton* m_Enable;
    qwGnssPosition* m_Position;
    xqPushButton* m_Program;

private:
    void handleMsg(int msg, const QVariant& var)
    {
        if (msg != xMsg::Update_xPZRN || !var.canConvert<qZarnData>())
            return;
        const xPZRNPar par = var.value<qZarnData>().m_PZRNPar;
        // Replies for other groups or functions can reach the page too and must not touch its
        // inputs.
        if (par.formatter() != m_Group.toStdString() || par.functionId() != kFunction)
            return;
        // The setters below emit their change signals synchronously, so handleDataChanged() runs
        // inside this call while the lock is held. The locker also releases it on the early return
        // for an unknown sub id.
        QMutexLocker refreshing(&m_Refresh);
        const int value = int(par.value());
        switch (par.subId()) {
        case SubName: m_Name->setText(QString::fromStdString(par.text())); break;
        case SubMode: m_Mode->setCurrentIndexByValue(value); break;
        case SubInterval: m_Interval->setValue(value); break;
        case SubEnable: m_Enable->setCurrentStatusByUserData(value); break;
        case SubLatitude: m_Position->setLatitude(value); break;
        case SubLongitude: m_Position->setLongitude(value); break;
        default: return;
        }
        // Must follow the setter, or the new value would count as an edit. The baseline is taken
        // for the whole page, not just for the field this reply filled.
        widgetGroup()->updatePreviousData();
        m_Position->updatePreviousData();
        m_Program->setHighlight(false);
        m_Program->setEnabled(!hasError());
    }

    void handleDataChanged()
    {
        // tryLock() and not lock(): the holder is this same thread, further up the stack in
        // handleMsg(), and the mutex is not recursive, so waiting would deadlock.
        if (!m_Refresh.tryLock())
            return; // the page is filling itself
        const bool error = hasError();
        m_Program->setEnabled(!error);
        m_Program->setHighlight(!error && isChanged());
        m_Refresh.unlock();
    }

    void program()
    {
        if (hasError())
            return;
        const std::string group = m_Group.toStdString();
        // Numeric parameters leave the text empty, while the name passes value 0 with its text.
        // The sentence is trimmed because the batch puts its own line breaks between the lines.
        const auto line = [&](int sub, qint64 value, const QString& text = QString()) {
            return QString::fromStdString(
                       xPZRNPar::genSentence('C', group, kFunction, sub, value, text.toStdString()))
                .trimmed();
        };
        // The position getters count in the editor's current fraction digit. The page leaves that
        // at four, so they return the 1/10000 minute that the device holds and the setters take.
        const QStringList lines{line(SubName, 0, m_Name->text()),
                                line(SubMode, m_Mode->getCurrentItemDataValue()),
                                line(SubInterval, m_Interval->value()),
                                line(SubEnable, m_Enable->getCurrentUserData().toInt()),
                                line(SubLatitude, m_Position->latitude()),
                                line(SubLongitude, m_Position->longitude())};
        m_Batch.setPlainText(lines.join(QLatin1Char('\n')));
        // The document is handed over by address and the sending is paced, so it is a member that
        // outlives this call. The complete-signal flag goes with the connection to read().
        sendCommands(&m_Batch, xSendData_CompleteSignal | xSendData_ProgressBar, kIntervalMs);
    }

    QByteArray m_Group;
    QMutex m_Refresh;
    QTextDocument m_Batch;
};

bool highlighted(const xqPushButton* b)
{
    // A button without the property yields an invalid QVariant, which is not equal to 1 and so
    // reads as not highlighted.
    return b->property("xBtnType") == QVariant(1);
}
} // namespace

// A page of input controls against the simulated device, over a pty and over
// TCP: filled from the device, edited, programmed, read back.
class tst_InputControlsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(m_Dir.path())); } // the agent's settings store writes here
    void readEditProgram_data();
    void readEditProgram();

private:
    QTemporaryDir m_Dir;
};

void tst_InputControlsPage::readEditProgram_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_InputControlsPage::readEditProgram()
{
    QFETCH(xSimDevice::Link, link);
    const QByteArray group = xSimDevice::info(xSimDevice::K765).group;
    xWholeRoad road;
    auto* page = new tInputControlsPage(group);
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    // Connecting shows progress of its own. Waiting for its end keeps it out of the count taken
    // before the click.
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);
    xSimDevice* device = road.device();
    // In 1/10000 minute, south negative: 25°04.3000' S is -(15000000 + 40000 + 3000) = -15043000,
    // and 121°30.0500' E is 72900500.
    const int latitude = -(25 * 600000 + 4 * 10000 + 3000);
    const int longitude = 121 * 600000 + 30 * 10000 + 500;
    device->setParameter(kFunction, SubName, 0, "HARBOUR LIGHT 1");
    device->setParameter(kFunction, SubMode, 2);
    device->setParameter(kFunction, SubInterval, 15);
    device->setParameter(kFunction, SubEnable, 0);
    device->setParameter(kFunction, SubLatitude, latitude);
    device->setParameter(kFunction, SubLongitude, longitude);

    // Filled from the replies and taken as unchanged.
    page->read();
    // The longitude has the last sub id, so the immediate compares below count on the other
    // replies having come before it.
    QTRY_COMPARE_WITH_TIMEOUT(page->m_Position->longitude(), longitude, 10000);
    QCOMPARE(page->m_Name->text(), QStringLiteral("HARBOUR LIGHT 1"));
    QCOMPARE(page->m_Mode->currentText(), QStringLiteral("Harbour"));
    QCOMPARE(page->m_Interval->text(), QStringLiteral("015"));
    QVERIFY(!page->m_Enable->isChecked());
    QCOMPARE(page->m_Position->positionString(), QStringLiteral("2504.3000,S,12130.0500,E"));
    QVERIFY(!page->isChanged());
    QVERIFY(!highlighted(page->m_Program));

    // Edits light the button; a reserved character disables it until removed.
    page->m_Name->selectAll();
    // The comma is the field separator of the sentence. Two backspaces take away the 7 and then
    // the comma, and PIER stays for the corrected ending.
    QTest::keyClicks(page->m_Name, QStringLiteral("PIER,7"));
    QVERIFY(page->m_Name->isError());
    QVERIFY(!page->m_Program->isEnabled());
    QTest::keyClick(page->m_Name, Qt::Key_Backspace);
    QTest::keyClick(page->m_Name, Qt::Key_Backspace);
    QTest::keyClicks(page->m_Name, QStringLiteral(" 7"));
    QCOMPARE(page->m_Name->text(), QStringLiteral("PIER 7"));
    QVERIFY(page->m_Program->isEnabled());
    QVERIFY(highlighted(page->m_Program));
    // Row 2 is the item with value 7, the step makes 15 into 16, the press turns 0 into 1 and the
    // sign moves the latitude north. These are the values expected from the device below.
    page->m_Mode->setCurrentIndex(2);
    page->m_Interval->stepUp();
    QTest::mousePress(page->m_Enable->switchButton(), Qt::LeftButton);
    page->m_Position->setLatitude(-latitude);
    QVERIFY(page->isChanged());
    QVERIFY(highlighted(page->m_Program));

    // The click sends the setting and puts the highlight out; the device keeps it.
    const int batches = road.progressBarFirsts().size();
    QTest::mouseClick(page->m_Program, Qt::LeftButton);
    QVERIFY(!highlighted(page->m_Program));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts().size(), batches + 2, 10000);
    const QByteArray prefix = "$PZRN,C," + group + ",200,";
    // One sentence per sub id, the untouched longitude included, because program() sends the whole
    // setting.
    QTRY_COMPARE(device->receivedStartingWith(prefix).size(), 6);
    QCOMPARE(device->parameter(kFunction, SubName).text, QByteArray("PIER 7"));
    QCOMPARE(device->parameter(kFunction, SubMode).value, 7);
    QCOMPARE(device->parameter(kFunction, SubInterval).value, 16);
    QCOMPARE(device->parameter(kFunction, SubEnable).value, 1);
    QCOMPARE(device->parameter(kFunction, SubLatitude).value, -latitude);
    QCOMPARE(device->parameter(kFunction, SubLongitude).value, longitude);
    QCOMPARE(device->receivedStartingWith(prefix).first(),
             QByteArray::fromStdString(xPZRNPar::genSentence('C', group.toStdString(), kFunction, SubName, 0,
                                                             "PIER 7")));

    // Read back after the batch: what the page shows is the device's again.
    QTRY_COMPARE_WITH_TIMEOUT(device->receivedStartingWith("$PZRN,Q," + group + ",200,").size(), 2, 10000);
    QTRY_COMPARE(page->m_Position->positionString(), QStringLiteral("2504.3000,N,12130.0500,E"));
    // The edit had already put the northern position on the page, so the sign of the read-back is
    // this: handleMsg() is where the page takes a new baseline.
    QTRY_VERIFY(!page->isChanged());
    QVERIFY(!highlighted(page->m_Program));
}

QTEST_MAIN(tst_InputControlsPage)
#include "tst_InputControlsPage.moc"
