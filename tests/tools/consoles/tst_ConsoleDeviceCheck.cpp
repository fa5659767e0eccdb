// The differential check over the service consoles that set what a device
// holds: the Commands page's builders and the Test Cmd rows and sets. What
// the user types reaches the device as typed (runs of blanks included) or is
// refused before sending, with the reason shown; the device drops nothing.
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_DebugPar.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwCmd_TestCmd.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

using State = xSimDevice::State;
using Edit = xDeviceCheckEdit;
using Prepare = xDeviceCheckPrepare;

struct tConsoles : QWidget
{
    qwCmd_Commands* commands = nullptr;
    qwCmd_TestCmd* testCmd = nullptr;
};


// The "Text" builder: id and text typed, then its Send.
Edit textBuilder(int id, const QString& text)
{
    return [id, text](QWidget* w) {
        qwCmd_PTPS* b = static_cast<tConsoles*>(w)->commands->textParameter();
        b->groupBox()->setChecked(true); // unfolded: it starts folded
        b->textIdBox()->setValue(id);
        xDeviceCheck::type(b->textField(), text);
        b->sendButton()->click();
    };
}

// The user's paste into a line edit: the text on the clipboard, then Ctrl+V.
void paste(QLineEdit* field, const QString& text)
{
    field->clear();
    field->setFocus();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The raw PZRN builder: a 888,29 line of the formatter with the text typed
// (the formatter pasted when asked), then Config, then Query. The formatter
// field holds what the user gave, key for key.
Edit rawBuilder(const QString& text, const QString& formatter = QStringLiteral("CFG"), bool pasted = false)
{
    return [text, formatter, pasted](QWidget* w) {
        qwCmd_PZRN_Debug* b = static_cast<tConsoles*>(w)->commands->pzrnDebug();
        b->groupBox()->setChecked(true);
        if (pasted)
            paste(b->formatterField(), formatter);
        else
            xDeviceCheck::type(b->formatterField(), formatter);
        QCOMPARE(b->formatterField()->text(), formatter);
        xDeviceCheck::type(b->functionIdField(), "888");
        xDeviceCheck::type(b->subIdField(), "29");
        xDeviceCheck::type(b->valueField(), "0");
        xDeviceCheck::type(b->textField(), text);
        b->configButton()->click();
        b->queryButton()->click();
    };
}

// A Test Cmd row typed, then its Send.
Edit testRow(const QString& text)
{
    return [text](QWidget* w) {
        qwSendCommand* row = static_cast<tConsoles*>(w)->testCmd->rows().front();
        xDeviceCheck::type(row->lineEdit(), text);
        row->sendButton()->click();
    };
}

// Test Cmd's first command set, then Config.
Edit testSet(const QString& text)
{
    return [text](QWidget* w) {
        qwCmd_TestCmd* page = static_cast<tConsoles*>(w)->testCmd;
        page->setEditor(0)->setPlainText(text);
        page->configButton()->click();
    };
}

} // namespace

class tst_ConsoleDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void check_data();
    void check();

private:
    QTemporaryDir m_Dir;
};

void tst_ConsoleDeviceCheck::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // no saved Test Cmd rows
}

void tst_ConsoleDeviceCheck::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    xZarnDeviceInfo::setProductType(0);
}

void tst_ConsoleDeviceCheck::check_data()
{
    xDeviceCheck::addColumns();
    const int k740 = xSimDevice::K740;
    const QString ascii = QStringLiteral("printable ASCII");
    QTest::newRow("text-builder-two-blanks") << k740 << Prepare() << textBuilder(5, "AB  CD")
                                             << State{{"TPS 5", "AB  CD"}} << QString();
    // Blanks at the end are the user's text; a '*' would end the sentence
    // early: refused, never cut.
    const QString star = QStringLiteral("\"*\" ends a sentence");
    QTest::newRow("text-builder-trailing-blanks") << k740 << Prepare() << textBuilder(5, "AB  ")
                                                  << State{{"TPS 5", "AB  "}} << QString();
    QTest::newRow("text-builder-star") << k740 << Prepare() << textBuilder(5, "AB*CD") << State{} << star;
    QTest::newRow("raw-builder-trailing-blanks") << k740 << Prepare() << rawBuilder("AB  ")
                                                 << State{{"CFG 888,29", "0,AB  "}} << QString();
    QTest::newRow("raw-builder-star") << k740 << Prepare() << rawBuilder("AB*CD") << State{} << star;
    // A formatter past its four characters is kept as typed or pasted, never
    // cut to another function group that the device would take: the field's
    // own refusal, named, stands in the notice.
    const QString formatter = QStringLiteral("Formatter: 5 characters, at most 4 are taken");
    QTest::newRow("raw-builder-formatter-fifth-key")
        << k740 << Prepare() << rawBuilder("AB", "CFGXY") << State{} << formatter;
    QTest::newRow("raw-builder-formatter-pasted-past-limit")
        << k740 << Prepare() << rawBuilder("AB", "CFG12", true) << State{} << formatter;
    QTest::newRow("raw-builder-formatter-four-pasted")
        << k740 << Prepare() << rawBuilder("AB", "CFG", true) << State{{"CFG 888,29", "0,AB"}} << QString();
    QTest::newRow("text-builder-empty") << k740 << Prepare() << textBuilder(5, QString()) << State{{"TPS 5", ""}}
                                        << QString();
    QTest::newRow("text-builder-non-ascii")
        << k740 << Prepare() << textBuilder(5, QStringLiteral("CAF\u00C9 \u20AC")) << State{} << ascii;
    QTest::newRow("debug-builder") << k740 << Prepare()
                                   << Edit([](QWidget* w) {
                                          qwCmd_PDBG* b = static_cast<tConsoles*>(w)->commands->debugParameter();
                                          xDeviceCheck::type(b->idField(0), "51");
                                          xDeviceCheck::type(b->valueField(0), "3");
                                          b->sendButton()->click();
                                      })
                                   << State{{"PDBG 51", "3"}} << QString();
    QTest::newRow("test-row-two-blanks") << k740 << Prepare() << testRow("$PZRN,C,CFG,888,29,0,AB  CD")
                                         << State{{"CFG 888,29", "0,AB  CD"}} << QString();
    QTest::newRow("test-row-non-ascii") << k740 << Prepare() << testRow(QStringLiteral("$PTPS,1,CAF\u00C9"))
                                        << State{} << ascii;
    QTest::newRow("test-set-two-blanks") << k740 << Prepare() << testSet("$PTPS,2,A  B\n$PTPS,3,C")
                                         << State{{"TPS 2", "A  B"}, {"TPS 3", "C"}} << QString();
}

void tst_ConsoleDeviceCheck::check()
{
    const auto [product, prepare, edit, expected, refusal] = xDeviceCheck::row();

    xWholeRoad road;
    tConsoles consoles;
    consoles.commands = new qwCmd_Commands(&consoles);
    consoles.testCmd = new qwCmd_TestCmd(&consoles);
    QVERIFY(road.addPage(consoles.commands));
    QVERIFY(road.addPage(consoles.testCmd));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, prepare));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    check.mark();

    edit(&consoles);
    QVERIFY(check.settle([&] { return consoles.testCmd->isSendingCommands(); }));
    // What the consoles show about a refusal: the tool tip of a disabled Send,
    // a notice on the bus.
    QStringList shown = road.texts(xMsg::MsgBox_AutoClose);
    qwCmd_PTPS* text = consoles.commands->textParameter();
    if (!text->sendButton()->isEnabled())
        shown << text->sendButton()->toolTip();
    // The raw builder's reason stands in its notice line, in sight.
    qwCmd_PZRN_Debug* raw = consoles.commands->pzrnDebug();
    if (!raw->configButton()->isEnabled() && raw->noticeLabel()->isVisibleTo(raw))
        shown << raw->noticeLabel()->text();
    const QString wrong = check.verdict(expected, refusal, shown.join(QLatin1Char('\n')));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_ConsoleDeviceCheck)
#include "tst_ConsoleDeviceCheck.moc"
