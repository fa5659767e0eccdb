#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqTxPacer.h"
#include "core/xqLanguist.h"
#include "core/xqObject.h"
#include "core/xqSecretLine.h"
#include "support/xBusRegistrar.h"
#include "support/xDeviceCheck.h"
#include "support/xMsgJournal.h"
#include "support/xPageLink.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqDialog.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"
#include "widgets/base/xqWidgetGroup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
const QString Main = QString::fromLatin1(xBusRegistrar::kName);

// What a page sent up, one text per emission: "57 $A,1*5C\r\n",
// "65 {0,0,0}", "complete" for signal_SendCommandsComplete; an outcome the
// page announced itself as "88 not sent (<reason>) <line>", a withdrawal as
// "89 cancel". It also plays the link (xPageLink): every item the page sends
// gets its outcome back, written unless `rule` says otherwise.
class tUpward
{
public:
    using Rule = xPageLink<xqWidget>::Rule;
    explicit tUpward(xqWidget* page, Rule rule = {})
    {
        // Its own context: the page may outlive it (and says goodbye on the bus).
        QObject::connect(page, &xqWidget::signalMsgToParent, &m_Context,
                         [this](int msg, const QVariant& var) { m_Seen << describe(msg, var); });
        QObject::connect(page, &xqWidget::signal_SendCommandsComplete, &m_Context,
                         [this] { m_Seen << QStringLiteral("complete"); });
        m_Link = std::make_unique<xPageLink<xqWidget>>(page, std::move(rule));
    }
    static QString describe(int msg, const QVariant& var)
    {
        if (msg == xMsg::Session_DataTransmit_Outcome) {
            const xTxOutcome o = var.value<xTxOutcome>();
            return QStringLiteral("%1 not sent (%2) %3").arg(msg).arg(o.reason, o.item.text());
        }
        if (msg == xMsg::Session_DataTransmit_Cancel)
            return QStringLiteral("%1 cancel").arg(msg);
        if (var.canConvert<QList<int>>() && var.userType() != QMetaType::QString) {
            QStringList values;
            for (int v : var.value<QList<int>>())
                values << QString::number(v);
            return QStringLiteral("%1 {%2}").arg(msg).arg(values.join(QLatin1Char(',')));
        }
        return QStringLiteral("%1 %2").arg(msg).arg(var.toString());
    }
    QStringList seen() const { return m_Seen; }
    void setAnswering(bool on) { m_Link->setAnswering(on); }
    void holdItem(int index) { m_Link->holdItem(index); }

private:
    QObject m_Context;
    QStringList m_Seen;
    std::unique_ptr<xPageLink<xqWidget>> m_Link;
};

// A page whose own handler records what reaches it.
class tPage : public xqWidget
{
    Q_OBJECT
public:
    tPage(const QString& name, xMsgJournal* journal, QWidget* parent = nullptr) : xqWidget(parent)
    {
        setObjectName(name);
        connect(this, &xqWidget::signalMsgToChild, this,
                [this, journal](int msg, const QVariant& var) { journal->record(objectName(), msg, var); });
    }
    using xqWidget::setupConnection;
};

QRgb pixelOf(QWidget& widget)
{
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}

// One node of a message tree, of any of the three bus base classes.
struct tNode
{
    std::unique_ptr<QObject> object;
    std::function<bool(QObject*)> adopt;
    std::function<void(int, const QVariant&)> emitUp;
    std::function<void(int, const QVariant&)> fromParent;
};

template <class T>
tNode nodeOf(T* n, const std::function<void(int, const QVariant&)>& record)
{
    tNode node;
    QObject::connect(n, &T::signalMsgToChild, n, record);
    node.adopt = [n](QObject* c) { return n->addChildWidget(c); };
    node.emitUp = [n](int m, const QVariant& v) { n->emitMsgToParent(m, v); };
    node.fromParent = [n](int m, const QVariant& v) { n->slotMsgFromParent(m, v); };
    node.object.reset(n);
    return node;
}

tNode makeNode(const QString& kind, const QString& name, xMsgJournal* journal)
{
    const auto record = [journal, name](int msg, const QVariant& var) { journal->record(name, msg, var); };
    tNode node = kind == QLatin1String("page")     ? nodeOf(new xqWidget, record)
                 : kind == QLatin1String("dialog") ? nodeOf(new xqDialog, record)
                                                   : nodeOf(new xqObject, record);
    node.object->setObjectName(name);
    return node;
}

QStringList receiversOf(const xMsgJournal& journal, int msg)
{
    QStringList who;
    for (const xMsgEntry& e : journal.entries())
        if (e.msg == msg)
            who << e.receiver;
    return who;
}

// The same for the one message of msg that carries var.
QStringList receiversOf(const xMsgJournal& journal, int msg, const QVariant& var)
{
    QStringList who;
    for (const xMsgEntry& e : journal.entries())
        if (e.msg == msg && e.var == var)
            who << e.receiver;
    return who;
}

std::unique_ptr<QTextDocument> documentOf(const QStringList& lines)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setPlainText(lines.join(QLatin1Char('\n')));
    return doc;
}
} // namespace

// The page base: its place in the message tree, the one road of device
// commands (single and paced), its style variants; then a page on the whole
// road talking to the simulated device.
class tst_xqWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void sendCommandLines_data();
    void sendCommandLines();
    void batches_data();
    void batches();
    void batchWhileRunningIsRefused();
    void batchStopsAtALineTheLinkRefused_data();
    void batchStopsAtALineTheLinkRefused();
    void batchRefusalNamesTheLineAsSent_data();
    void batchRefusalNamesTheLineAsSent();
    void singleLineTheRoadRefusesIsTold_data();
    void singleLineTheRoadRefusesIsTold();
    void batchStopsAtItsLinksEnd_data();
    void batchStopsAtItsLinksEnd();
    void stopNamesTheLineOnItsWay_data();
    void stopNamesTheLineOnItsWay();
    void pageDestroyedInTheMiddleOfABatch();
    void lastWordsReachTheBusWhateverTheParentDoes_data();
    void lastWordsReachTheBusWhateverTheParentDoes();
    void setupConnectionTwiceSendsOneLinePerTick();

    void treeDeliversInOrderAfterTheEventLoop_data();
    void treeDeliversInOrderAfterTheEventLoop();
    void pagesWakeOnlyForTheLineMessagesTheyHandle();
    void otherObjectsAreNotAdopted();
    void delChildWidgetEndsOnlyTheUpwardLink();
    void selectedTabChangesSignalOnce();

    void styleSheetMessageRepolishesThePage();
    void variantRulesInTheLightTheme();

    void pageTalksToTheDevice_data();
    void pageTalksToTheDevice();
    void lineTheLinkWouldRefuseIsHeld_data();
    void lineTheLinkWouldRefuseIsHeld();

private:
    QTemporaryDir m_Dir;
};

void tst_xqWidget::initTestCase()
{
    xqLanguist::updateText();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// --- sending -------------------------------------------------------------------

void tst_xqWidget::sendCommandLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("sent");
    const QString ver = QStringLiteral("57 $AIAIQ,VER*3C\r\n");
    QTest::newRow("1-sentence-gets-checksum") << "$AIAIQ,VER" << 1 << QStringList{ver};
    QTest::newRow("1-bang-sentence-gets-checksum") << "!AIAIQ,VER" << 1 << QStringList{"57 !AIAIQ,VER*3C\r\n"};
    QTest::newRow("8-not-echoed") << "$AIAIQ,VER" << 8 << QStringList{"58 $AIAIQ,VER*3C\r\n"};
    QTest::newRow("4-no-checksum") << "$AIAIQ,VER" << 4 << QStringList{"57 $AIAIQ,VER\r\n"};
    QTest::newRow("2-unchanged") << "$AIAIQ,  VER" << 2 << QStringList{"57 $AIAIQ,  VER"};
    QTest::newRow("10-unchanged-not-echoed") << "AT+UWSC=0,8,\"a  b\"\r\n" << 10
                                             << QStringList{"58 AT+UWSC=0,8,\"a  b\"\r\n"};
    QTest::newRow("12-is-an-ordinary-send") << "$AIAIQ,VER" << 12 << QStringList{ver};
    QTest::newRow("0-is-an-ordinary-send") << "$AIAIQ,VER" << 0 << QStringList{ver};
    QTest::newRow("given-checksum-kept") << "$AIAIQ,VER*3C" << 1 << QStringList{ver};
    QTest::newRow("given-wrong-checksum-held")
        << "$AIAIQ,VER*00" << 1
        << QStringList{"55 Send command failed: $AIAIQ,VER*00 (the checksum *00 of its sentence does not match its "
                       "content (*3C))"};
    QTest::newRow("at-text-no-checksum-blanks-kept") << "AT  +UMLA=1" << 1 << QStringList{"57 AT  +UMLA=1\r\n"};
    QTest::newRow("at-text-flag-2-untouched") << "AT+UMLA=1\r\n" << 2 << QStringList{"57 AT+UMLA=1\r\n"};
    QTest::newRow("empty-sends-nothing") << "" << 1 << QStringList{};
    QTest::newRow("empty-not-echoed-sends-nothing") << "" << 8 << QStringList{};
    QTest::newRow("empty-at-text-goes-as-it-is") << "" << 2 << QStringList{"57 "};
    QTest::newRow("blanks-only-bare-line-end") << "   " << 1 << QStringList{"57 \r\n"};
    // A sentence's fields go as they stand, runs of blanks included; the
    // checksum is that of the line the device receives.
    QTest::newRow("inner-double-blank-kept") << "$A,B  C" << 1 << QStringList{"57 $A,B  C*6C\r\n"};
    QTest::newRow("given-checksum-over-blanks-kept") << "$A,B  C*6C" << 1 << QStringList{"57 $A,B  C*6C\r\n"};
    QTest::newRow("caller-line-end-not-in-checksum") << "$AIAIQ,VER\r\n" << 1 << QStringList{ver};
    QTest::newRow("leading-blank-still-a-sentence") << "  $AIAIQ,VER" << 1 << QStringList{ver};
    // A TAG block goes as typed, its '*' its own; the sentence after it gets its checksum.
    QTest::newRow("tag-block-sentence-gets-checksum")
        << "\\s:r3*08\\$AIAIQ,VER" << 1 << QStringList{"57 \\s:r3*08\\$AIAIQ,VER*3C\r\n"};
    QTest::newRow("tag-block-given-checksum-kept")
        << "\\s:r3*08\\$AIAIQ,VER*3C" << 1 << QStringList{"57 \\s:r3*08\\$AIAIQ,VER*3C\r\n"};
    QTest::newRow("blank-after-tag-block-held")
        << "\\s:r3*08\\ $AIAIQ,VER" << 1
        << QStringList{"55 Send command failed: \\s:r3*08\\ $AIAIQ,VER (\" \" stands between its TAG block and its "
                       "sentence: the device would lose it)"};
    // Only blanks, tabs and the line end are trimmed: another space typed at
    // an end stays, and the line is held with the reason.
    QTest::newRow("no-break-space-at-end-held")
        << QString::fromUtf8("$AIAIQ,VER\u00A0") << 1
        << QStringList{
               QString::fromUtf8("55 Send command failed: $AIAIQ,VER\u00A0*5E (it holds \"\u00A0\" (byte 0xC2 at "
                                 "position 11), which is not printable ASCII: the device would drop the line)")};
    QTest::newRow("ideographic-space-at-start-held")
        << QString::fromUtf8("\u3000$AIAIQ,VER") << 1
        << QStringList{QString::fromUtf8("55 Send command failed: \u3000$AIAIQ,VER (it holds \"\u3000\" (byte 0xE3 at "
                                         "position 1), which is not printable ASCII: the device would drop the line)")};
    // What cannot go is never changed into something that can, nor sent: a
    // tab inside is held with the wire guard's reason, as a line break is.
    QTest::newRow("tab-inside-held")
        << "$A,B\t C\r\n" << 8
        << QStringList{"55 Send command failed: $A,B\t C*45 (it holds (byte 0x09 at position 5), which is not printable "
                       "ASCII: the device would drop the line)"};
    QTest::newRow("inner-line-break-refused")
        << "$A,1\r\n$B,2" << 1
        << QStringList{QStringLiteral("%1 Send command failed: $A,1\r\n$B,2 (it holds a line break: it would go "
                                      "out as more than one line)")
                           .arg(int(xMsg::MsgBox_AutoClose))};
    QTest::newRow("inner-line-break-refused-as-typed")
        << QString::fromUtf8("\u00A0$A,1\r\n$B,2") << 1
        << QStringList{QString::fromUtf8("%1 Send command failed: \u00A0$A,1\r\n$B,2 (it holds a line break: it "
                                         "would go out as more than one line)")
                           .arg(int(xMsg::MsgBox_AutoClose))};
}

void tst_xqWidget::sendCommandLines()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QStringList, sent);
    xqWidget page;
    tUpward up(&page);
    page.sendCommand(text, flags);
    QCOMPARE(up.seen(), sent); // at once, not queued
}

void tst_xqWidget::batches_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QStringList>("atOnce");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("0x21-60ms-second-line-empty")
        << QStringList{"$A,1", "", "$A,3"} << 0x21 << 60 << QStringList{"65 {0,0,0}"}
        << QStringList{"65 {0,0,0}", "57 $A,1*5C\r\n", "66 Send command (1/2)", "57 $A,3*5E\r\n", "66 ", "65 {-1,0,0}"};
    QTest::newRow("0x31-empty-document") << QStringList{} << 0x31 << 20 << QStringList{"65 {0,0,0}"}
                                         << QStringList{"65 {0,0,0}", "complete", "66 ", "65 {-1,0,0}"};
    QTest::newRow("0x06-at-wins-over-no-checksum")
        << QStringList{"AT+A  B", "$A,1"} << 0x06 << 20 << QStringList{}
        << QStringList{"57 AT+A  B", "57 $A,1", "66 "};
    QTest::newRow("9-lines-still-echoed") << QStringList{"$A,1", "$A,2"} << 9 << 20 << QStringList{}
                                          << QStringList{"57 $A,1*5C\r\n", "57 $A,2*5F\r\n", "66 "};
    QTest::newRow("4-trimmed-without-checksum") << QStringList{"$A,1  x"} << 4 << 20 << QStringList{}
                                                   << QStringList{"57 $A,1  x\r\n", "66 "};
    QTest::newRow("0x12-at-lines-then-complete") << QStringList{"AT"} << 0x12 << 20 << QStringList{}
                                                 << QStringList{"57 AT", "complete", "66 "};
    QTest::newRow("50ms-no-progress-text") << QStringList{"$A,1", "$A,2", "$A,3"} << 1 << 50 << QStringList{}
                                           << QStringList{"57 $A,1*5C\r\n", "57 $A,2*5F\r\n", "57 $A,3*5E\r\n", "66 "};
    QTest::newRow("progress-counts-sent-lines")
        << QStringList{"$A,1", "$A,2", "$A,3"} << 1 << 51 << QStringList{}
        << QStringList{"57 $A,1*5C\r\n", "66 Send command (1/3)", "57 $A,2*5F\r\n", "66 Send command (2/3)",
                       "57 $A,3*5E\r\n", "66 "};
}

void tst_xqWidget::batches()
{
    QFETCH(QStringList, lines);
    QFETCH(int, flags);
    QFETCH(int, interval);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, sent);
    xqWidget page;
    tUpward up(&page);
    const auto doc = documentOf(lines);
    QVERIFY(page.sendCommands(doc.get(), flags, interval));
    QCOMPARE(up.seen(), atOnce); // the first line goes one interval later
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen(), sent);
    // And then nothing more: a batch started now sends its line next.
    const auto marker = documentOf({"$ZZMRK"});
    QVERIFY(page.sendCommands(marker.get(), 1, 0));
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen().mid(sent.size()), (QStringList{"57 $ZZMRK*54\r\n", "66 "}));
}

void tst_xqWidget::batchWhileRunningIsRefused()
{
    xqWidget page;
    tUpward up(&page);
    const auto first = documentOf({"$A,1", "$A,2"});
    const auto second = documentOf({"$B,1"});
    QVERIFY(page.sendCommands(first.get(), 0x21, 30));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("a batch is running"));
    QVERIFY(!page.sendCommands(second.get(), 0x31, 5));
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen(), (QStringList{"65 {0,0,0}", "57 $A,1*5C\r\n", "57 $A,2*5F\r\n", "66 ", "65 {-1,0,0}"}));

    QVERIFY(page.sendCommands(second.get(), 1, 5)); // once ended, a new batch starts
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen().mid(5), (QStringList{"57 $B,1*5F\r\n", "66 "}));

    // An interval no timer can keep (negative, or beyond a minute) starts
    // nothing, rather than leaving the page sending for good.
    for (const int interval : {-1, xqTxPacer::MaxIntervalMs + 1}) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("refused"));
        QVERIFY(!page.sendCommands(second.get(), 1, interval));
        QVERIFY(!page.isSendingCommands());
    }
    QCOMPARE(up.seen().size(), 7);
}

void tst_xqWidget::batchStopsAtALineTheLinkRefused_data()
{
    QTest::addColumn<int>("failing");     // index of the line the link does not write; -1 none
    QTest::addColumn<int>("result");      // its outcome
    QTest::addColumn<QStringList>("sent");
    const QString a1 = QStringLiteral("57 $A,1*5C\r\n");
    const QString a2 = QStringLiteral("57 $A,2*5F\r\n");
    const QString a3 = QStringLiteral("57 $A,3*5E\r\n");
    QTest::newRow("first-line-refused")
        << 0 << int(xTxOutcome::Refused)
        << QStringList{"65 {0,0,0}", a1, "88 not sent (batch stopped) $A,2*5F\r\n",
                       "88 not sent (batch stopped) $A,3*5E\r\n",
                       "55 Send command failed (1/3): $A,1*5C (refused)", "66 ", "65 {-1,0,0}"};
    // The link's end is the window's to tell (with how many lines went), not
    // a failed command of the page's.
    QTest::newRow("second-line-dropped-by-the-closing-link")
        << 1 << int(xTxOutcome::NotSent)
        << QStringList{"65 {0,0,0}", a1, a2, "88 not sent (batch stopped) $A,3*5E\r\n", "66 ", "65 {-1,0,0}"};
    QTest::newRow("second-line-on-its-way-as-the-link-closed")
        << 1 << int(xTxOutcome::Interrupted)
        << QStringList{"65 {0,0,0}", a1, a2, "88 not sent (batch stopped) $A,3*5E\r\n", "66 ", "65 {-1,0,0}"};
    // An outcome is matched by its item, not by its text: another sender's
    // line with the same bytes, refused, changes nothing here.
    QTest::newRow("same-bytes-from-another-sender")
        << -1 << int(xTxOutcome::Refused) << QStringList{"65 {0,0,0}", a1, a2, a3, "complete", "66 ", "65 {-1,0,0}"};
}

// A line the link did not write ends the batch that sent it: the rest never
// goes (each announced as not sent), the user is told which line failed, the
// progress ends, and the batch does not report itself complete.
void tst_xqWidget::batchStopsAtALineTheLinkRefused()
{
    QFETCH(int, failing);
    QFETCH(int, result);
    QFETCH(QStringList, sent);
    xqWidget page;
    tUpward up(&page, [failing, result](int index, const QByteArray&) {
        return index == failing ? xTxOutcome::Result(result) : xTxOutcome::Written;
    });
    if (failing < 0) {
        xTxOutcome other;
        other.item = xTxItem::make(QStringLiteral("another page"), "$A,1*5C\r\n");
        other.result = xTxOutcome::Refused;
        page.slotMsgFromParent(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(other));
    }
    int ended = 0;
    bool complete = false;
    connect(&page, &xqWidget::signal_SendCommandsEnded, &page, [&](bool c) {
        ++ended;
        complete = c;
    });
    if (failing >= 0)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("batch stopped: line %1 of 3").arg(failing + 1)));
    const auto doc = documentOf({"$A,1", "$A,2", "$A,3"});
    QVERIFY(page.sendCommands(doc.get(), 0x31, 20));
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen(), sent);
    QCOMPARE(ended, 1);
    QCOMPARE(complete, failing < 0);
}

void tst_xqWidget::batchRefusalNamesTheLineAsSent_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("named"); // the line the refusal names; empty: none
    QTest::addColumn<QString>("why");   // words of the guard's reason
    // 78 characters: the guard's limit with its line end, but not with the
    // checksum a batch appends.
    const QString full = QStringLiteral("$A,") + QString(75, QLatin1Char('X'));
    const QString key = QStringLiteral("$AICEK,1,1,,U,") + QString(64, QLatin1Char('A')) + QStringLiteral(",C");
    QTest::newRow("every-line-fits") << QStringList{"$A,1", "", "  $A,2  "} << 0x31 << QString() << QString();
    QTest::newRow("checksum-appended-counts") << QStringList{"$A,1", full, "$A,3"} << 0x31 << full
                                              << QStringLiteral("83 characters long");
    QTest::newRow("without-checksum-fits") << QStringList{"$A,1", full} << int(xqWidget::xSendData_WithoutChecksum)
                                           << QString() << QString();
    QTest::newRow("first-refused-line-named") << QStringList{"$A,1*00", full} << 0x01 << QStringLiteral("$A,1*00")
                                              << QStringLiteral("does not match");
    // Named as typed: a no-break space the reason points at is in sight.
    QTest::newRow("no-break-space-named")
        << QStringList{"$A,1", QString::fromUtf8("\u00A0$A,2")} << 0x01 << QString::fromUtf8("\u00A0$A,2")
        << QStringLiteral("byte 0xC2 at position 1");
    // A key line is named as every exit shows it: masked.
    QTest::newRow("key-line-named-masked") << QStringList{key} << 0x01 << xqSecretLine::masked(key)
                                           << QStringLiteral("characters long");
    QTest::newRow("at-command-held-to-the-mask-rule-only")
        << QStringList{QStringLiteral("AT+UWSC=0,2,\"") + QString(90, QLatin1Char('S')) + QStringLiteral("\"")}
        << int(xqWidget::xSendData_ATCommand) << QString() << QString();
}

// A batch the road would stop midway is refused whole before it starts: the
// first line it would refuse, as it would go out, named with the reason.
void tst_xqWidget::batchRefusalNamesTheLineAsSent()
{
    QFETCH(QStringList, lines);
    QFETCH(int, flags);
    QFETCH(QString, named);
    QFETCH(QString, why);
    const QString refusal = xqWidget::batchRefusal(lines, flags);
    if (named.isEmpty()) {
        QCOMPARE(refusal, QString());
        return;
    }
    QVERIFY2(refusal.startsWith(QStringLiteral("\"%1\" cannot be sent: ").arg(named)), qPrintable(refusal));
    QVERIFY2(refusal.contains(why), qPrintable(refusal));
}

// A page that goes in the middle of a batch withdraws what may still wait
// for the link, announces its other lines as not sent and closes the
// progress it opened.
void tst_xqWidget::singleLineTheRoadRefusesIsTold_data()
{
    QTest::addColumn<int>("result"); // the line's outcome
    QTest::addColumn<QStringList>("seen");
    const QString a1 = QStringLiteral("57 $A,1*5C\r\n");
    QTest::newRow("refused-told-with-its-reason")
        << int(xTxOutcome::Refused) << QStringList{a1, "55 Send command failed: $A,1*5C (refused)"};
    QTest::newRow("written-nothing-more") << int(xTxOutcome::Written) << QStringList{a1};
    // No link, or a link that ended: the status bar and the window tell.
    QTest::newRow("link-closed-told-elsewhere") << int(xTxOutcome::NotSent) << QStringList{a1};
}

// A single line the road refuses (a line the device would drop) is told to
// the user with the reason, as a batch's line is; nothing else is said for
// it, and another sender's refused line with the same bytes says nothing here.
void tst_xqWidget::singleLineTheRoadRefusesIsTold()
{
    QFETCH(int, result);
    QFETCH(QStringList, seen);
    xqWidget page;
    tUpward up(&page, [result](int index, const QByteArray&) {
        return index == 0 ? xTxOutcome::Result(result) : xTxOutcome::Written;
    });
    xTxOutcome other;
    other.item = xTxItem::make(QStringLiteral("another page"), "$A,1*5C\r\n");
    other.result = xTxOutcome::Refused;
    other.reason = QStringLiteral("refused");
    QVERIFY(page.sendCommand(QStringLiteral("$A,1")) != 0);
    page.slotMsgFromParent(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(other));
    // A marker line behind it: once its outcome is in, so is the first one's.
    const auto marker = documentOf({"$ZZMRK"});
    QVERIFY(page.sendCommands(marker.get(), 1, 0));
    QTRY_VERIFY(!page.isSendingCommands());
    QStringList got = up.seen();
    got.removeAll(QStringLiteral("57 $ZZMRK*54\r\n"));
    got.removeAll(QStringLiteral("66 "));
    QCOMPARE(got, seen);
}

void tst_xqWidget::batchStopsAtItsLinksEnd_data()
{
    QTest::addColumn<int>("end");      // what the page hears of a link's end while line 1 is on its way
    QTest::addColumn<int>("linkBack"); // Session_LinkEnded: how many links before the batch's the ended one is; -1 none named
    QTest::addColumn<bool>("stops");
    QTest::newRow("its-link-ended") << int(xMsg::Session_LinkEnded) << 0 << true;
    QTest::newRow("a-link-ended-none-named") << int(xMsg::Session_LinkEnded) << -1 << true;
    QTest::newRow("disconnected") << int(xMsg::Session_Disconnected) << 0 << true;
    QTest::newRow("an-older-links-end-late") << int(xMsg::Session_LinkEnded) << 1 << false;
}

// A batch belongs to the link it went out on: at that link's end the rest of
// it stays unsent (it would reach whatever unit connects next), the user is
// told the link cut it, and no box asks about it; the end of an older link,
// late on the road, leaves it going.
void tst_xqWidget::batchStopsAtItsLinksEnd()
{
    QFETCH(int, end);
    QFETCH(int, linkBack);
    QFETCH(bool, stops);
    xZarnAppConfig::beginSessionLink();
    const int link = xZarnAppConfig::beginSessionLink();
    xqWidget page;
    const int payload = end == xMsg::Session_Disconnected ? 0
                        : xMsg::linkEnded(xMsg::LinkEndedAtLink, linkBack < 0 ? 0 : link - linkBack);
    // The end reaches the page before the first line's outcome does.
    tUpward up(&page, [&page, end, payload](int index, const QByteArray&) {
        if (index == 0)
            QMetaObject::invokeMethod(
                &page, [&page, end, payload] { page.slotMsgFromParent(end, payload); }, Qt::QueuedConnection);
        return xTxOutcome::Written;
    });
    int failedAt = -2;
    connect(&page, &xqWidget::signal_SendCommandsEnded, &page,
            [&](bool complete, int index) { failedAt = complete ? -1 : index; });
    const auto doc = documentOf({"$A,1", "$A,2", "$A,3"});
    QVERIFY(page.sendCommands(doc.get(), 1, 0));
    QTRY_VERIFY(!page.isSendingCommands());
    const QStringList lines = up.seen().filter(QRegularExpression(QStringLiteral("^57 ")));
    QCOMPARE(lines.size(), stops ? 1 : 3);
    QCOMPARE(failedAt, stops ? 0 : -1);
    QVERIFY(up.seen().filter(QStringLiteral("55 ")).isEmpty());
    if (stops) {
        const xTxOutcome failure = page.sendCommandsFailure();
        QVERIFY(failure.isLinkEnd());
        QVERIFY(failure.reason != QLatin1String(xTxOutcome::Cancelled));
    }
}

void tst_xqWidget::stopNamesTheLineOnItsWay_data()
{
    QTest::addColumn<bool>("onItsWay"); // line 2 waits for the link at the stop; else no line went yet
    QTest::newRow("line-on-its-way") << true;
    QTest::newRow("before-the-first-line") << false;
}

// Stopped by the sender, a batch ends at the line still on its way (it may
// reach the device or not: the link's own outcome tells, later), else at the
// first line never handed; only the lines after it are announced unsent.
void tst_xqWidget::stopNamesTheLineOnItsWay()
{
    QFETCH(bool, onItsWay);
    xqWidget page;
    tUpward up(&page);
    up.holdItem(1);
    int failed = -2;
    int outcomes = 0; // taken by the page's batch
    connect(&page, &xqWidget::signal_SendCommandsEnded, &page, [&](bool, int index) { failed = index; });
    connect(&page, &xqWidget::signalMsgToChild, &page,
            [&](int msg, const QVariant&) { outcomes += msg == xMsg::Session_DataTransmit_Outcome; });
    const auto doc = documentOf({"$A,1", "$A,2", "$A,3"});
    // The first line goes one interval after the start.
    QVERIFY(page.sendCommands(doc.get(), 1, onItsWay ? 0 : xqTxPacer::MaxIntervalMs));
    if (onItsWay) {
        QTRY_VERIFY(up.seen().contains(QStringLiteral("57 $A,2*5F\r\n")));
        QCOMPARE(outcomes, 1); // line 1 written, line 2 on its way
    }
    page.cancelCommands();
    QVERIFY(!page.isSendingCommands());
    const int at = onItsWay ? 1 : 0;
    QCOMPARE(failed, at);
    const xTxOutcome failure = page.sendCommandsFailure();
    QCOMPARE(failure.result, onItsWay ? xTxOutcome::Interrupted : xTxOutcome::NotSent);
    QCOMPARE(failure.reason, QLatin1String(xTxOutcome::Cancelled));
    QCOMPARE(failure.item.batchLine, at + 1);
    QStringList unsent;
    for (const char* line : {"$A,1*5C", "$A,2*5F", "$A,3*5E"})
        unsent << QStringLiteral("88 not sent (cancelled) %1\r\n").arg(QLatin1String(line));
    QCOMPARE(up.seen().filter(QStringLiteral("88 not sent")), unsent.mid(onItsWay ? 2 : 0));
}

void tst_xqWidget::pageDestroyedInTheMiddleOfABatch()
{
    QPointer<xqWidget> page = new xqWidget;
    tUpward up(page);
    up.setAnswering(false); // the first line is still on its way when the page goes
    connect(page, &xqWidget::signalMsgToParent, page, [&](int msg) {
        if (msg == xMsg::Send_NMEA0183_Data)
            page->deleteLater();
    });
    const auto doc = documentOf({"$A,1", "$A,2", "$A,3"});
    QVERIFY(page->sendCommands(doc.get(), 0x31, 10));
    QTRY_VERIFY(!page);
    QCOMPARE(up.seen(), (QStringList{"65 {0,0,0}", "57 $A,1*5C\r\n", "89 cancel",
                                     "88 not sent (cancelled) $A,2*5F\r\n", "88 not sent (cancelled) $A,3*5E\r\n",
                                     "66 ", "65 {-1,0,0}"}));
}

namespace {
// A page that deletes the sub-page it adopted in its own destructor, before
// the page base's.
class tOwningPage : public xqWidget
{
public:
    ~tOwningPage() override { delete m_Sub.data(); }
    QPointer<xqWidget> m_Sub;
};
} // namespace

void tst_xqWidget::lastWordsReachTheBusWhateverTheParentDoes_data()
{
    QTest::addColumn<QString>("parentDoes");
    QTest::newRow("parent-goes-and-takes-the-page-with-it") << "goes";
    QTest::newRow("parent-deletes-the-page-in-its-destructor") << "deletes";
    QTest::newRow("parent-gone-before-the-page") << "gone";
    QTest::newRow("page-two-levels-down-all-go-together") << "nested";
}

// A sub-page in the middle of a batch withdraws its line from the link and
// closes its progress when it goes, and those last words reach the bus
// whatever its adopting parent does: going with it, deleting it first, or
// gone before it.
void tst_xqWidget::lastWordsReachTheBusWhateverTheParentDoes()
{
    QFETCH(QString, parentDoes);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    auto* parent = new tOwningPage;
    QVERIFY(bus.addMessageBox(parent));
    xqWidget* adopter = parent;
    if (parentDoes == QLatin1String("nested")) {
        adopter = new xqWidget(parent);
        QVERIFY(parent->addChildWidget(adopter));
    }
    QPointer<xqWidget> page = new xqWidget(parentDoes == QLatin1String("gone") ? nullptr : adopter);
    page->setObjectName(QStringLiteral("Sub"));
    QVERIFY(adopter->addChildWidget(page));
    if (parentDoes == QLatin1String("deletes"))
        parent->m_Sub = page;
    const QString key = page->txSender();

    // No link answers: the first line stays on its way when the page goes.
    const auto doc = documentOf({"$A,1", "$A,2"});
    QVERIFY(page->sendCommands(doc.get(), xqWidget::xSendData_NMEA0183 | xqWidget::xSendData_ProgressBar, 0));
    QTRY_COMPARE(receiversOf(journal, xMsg::Send_NMEA0183_Data), QStringList{Main});
    delete parent;
    if (parentDoes == QLatin1String("gone")) {
        QVERIFY(page);
        QTest::qWait(10);
        delete page.data();
    }
    QVERIFY(!page);

    const auto lastWords = [&] {
        QStringList said;
        for (const xMsgEntry& e : journal.entriesOf(Main)) {
            if (e.msg == xMsg::Session_DataTransmit_Cancel)
                said << (e.var.toString() == key ? QStringLiteral("cancel Sub") : QStringLiteral("cancel other"));
            else if (e.msg == xMsg::Update_ProgressDialogText)
                said << QStringLiteral("dialog '%1'").arg(e.var.toString());
            else if (e.msg == xMsg::Update_ProgressBar)
                said << QStringLiteral("bar %1").arg(e.var.value<QList<int>>().value(0));
        }
        return said;
    };
    QTRY_COMPARE(lastWords(), (QStringList{"bar 0", "cancel Sub", "dialog ''", "bar -1"}));
}

void tst_xqWidget::setupConnectionTwiceSendsOneLinePerTick()
{
    xMsgJournal journal;
    tPage page(QStringLiteral("P"), &journal);
    page.setupConnection();
    page.setupConnection();
    tUpward up(&page);
    const auto doc = documentOf({"$A,1", "$A,2"});
    QVERIFY(page.sendCommands(doc.get(), 1, 20));
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(up.seen(), (QStringList{"57 $A,1*5C\r\n", "57 $A,2*5F\r\n", "66 "}));
}

// --- message tree ------------------------------------------------------------------

void tst_xqWidget::treeDeliversInOrderAfterTheEventLoop_data()
{
    QTest::addColumn<QString>("parentKind");
    QTest::addColumn<QString>("childKind");
    for (const char* parent : {"page", "dialog", "object"})
        for (const char* child : {"page", "dialog", "object"})
            QTest::newRow(qPrintable(QStringLiteral("%1-adopts-%2").arg(parent, child))) << parent << child;
}

// Hub -> parent -> child -> grandchild (a page), every link made twice: a
// message from above reaches each level once, in order, and the levels below
// only once the event loop runs; the grandchild's message climbs to the hub
// and comes back down to everyone, once.
void tst_xqWidget::treeDeliversInOrderAfterTheEventLoop()
{
    QFETCH(QString, parentKind);
    QFETCH(QString, childKind);
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    tNode parent = makeNode(parentKind, QStringLiteral("Parent"), &journal);
    tNode child = makeNode(childKind, QStringLiteral("Child"), &journal);
    tNode grandchild = makeNode(QStringLiteral("page"), QStringLiteral("Grandchild"), &journal);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(bus.addMessageBox(parent.object.get()));
        QVERIFY(parent.adopt(child.object.get()));
        QVERIFY(child.adopt(grandchild.object.get()));
    }

    // Each message is followed by a second one the same way: a doubled
    // delivery of the first would come before the second's.
    parent.fromParent(xMsg::Update_Layout, 1);
    QCOMPARE(receiversOf(journal, xMsg::Update_Layout), QStringList{"Parent"});
    parent.fromParent(xMsg::Update_Layout, 10);
    QTRY_VERIFY(receiversOf(journal, xMsg::Update_Layout, 10).contains(QStringLiteral("Grandchild")));
    QCOMPARE(receiversOf(journal, xMsg::Update_Layout, 1), (QStringList{"Parent", "Child", "Grandchild"}));

    grandchild.emitUp(xMsg::Update_UI, 2);
    QCOMPARE(receiversOf(journal, xMsg::Update_UI), QStringList{});
    grandchild.emitUp(xMsg::Update_UI, 20);
    QTRY_VERIFY(receiversOf(journal, xMsg::Update_UI, 20).contains(QStringLiteral("Grandchild")));
    QCOMPARE(receiversOf(journal, xMsg::Update_UI, 2), (QStringList{Main, "Parent", "Child", "Grandchild"}));
}

namespace {
// A page whose table acts on the ids given, recording each into the journal.
template <int... Ids>
class tRowsPage : public xqWidget
{
public:
    tRowsPage(const QString& name, xMsgJournal* journal) : m_Journal(journal)
    {
        setObjectName(name);
        serve(this, msgTable());
    }

private:
    template <int Id>
    static void record(tRowsPage& page, const QVariant& var)
    {
        page.m_Journal->record(page.objectName(), Id, var);
    }
    static const xqMsgTable<tRowsPage>& msgTable()
    {
        static const xqMsgTable<tRowsPage> table{{Ids, &tRowsPage::record<Ids>}...};
        return table;
    }
    xMsgJournal* m_Journal;
};
} // namespace

// A page receives what its table acts on and what the pages it adopted act
// on, in order; it does not wake for anything else, however busy the link.
void tst_xqWidget::pagesWakeOnlyForTheLineMessagesTheyHandle()
{
    xMsgJournal journal;
    xqObject parent;
    tRowsPage<xMsg::Update_Layout, xMsg::Update_UI> quiet(QStringLiteral("Quiet"), &journal);
    tRowsPage<xMsg::Session_DataReceive, xMsg::Update_Layout, xMsg::Update_UI> console(QStringLiteral("Console"),
                                                                                     &journal);
    tRowsPage<xMsg::Update_RxAisMsgLog, xMsg::Update_UI> nested(QStringLiteral("Nested"), &journal);
    QVERIFY(parent.addChildWidget(&quiet));
    QVERIFY(parent.addChildWidget(&console));
    QVERIFY(quiet.addChildWidget(&nested));

    parent.slotMsgFromParent(xMsg::Session_DataReceive, QByteArray("$GPRMC\r\n"));
    parent.slotMsgFromParent(xMsg::Update_RxAisMsgLog, 1);
    parent.slotMsgFromParent(xMsg::Update_Layout, 2);
    parent.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VDM"));
    parent.slotMsgFromParent(xMsg::Update_UI, 3); // the marker behind
    QTRY_COMPARE(receiversOf(journal, xMsg::Update_UI).size(), 3);

    const auto idsOf = [&journal](const QString& who) {
        QList<int> ids;
        for (const xMsgEntry& e : journal.entriesOf(who))
            ids << e.msg;
        return ids;
    };
    QCOMPARE(idsOf(QStringLiteral("Quiet")), (QList<int>{xMsg::Update_Layout, xMsg::Update_UI}));
    QCOMPARE(idsOf(QStringLiteral("Console")), (QList<int>{xMsg::Session_DataReceive, xMsg::Update_Layout, xMsg::Update_UI}));
    QCOMPARE(idsOf(QStringLiteral("Nested")), (QList<int>{xMsg::Update_RxAisMsgLog, xMsg::Update_UI}));
    // What wakes each: its rows, the page base's own, and its children's.
    for (xqWidget* page : std::initializer_list<xqWidget*>{&quiet, &console, &nested}) {
        QVERIFY(!page->wantedMsgs().has(xMsg::Update_Nmea0183_Formatter));
        QVERIFY(page->wantedMsgs().has(xMsg::Update_StyleSheet));
    }
    QVERIFY(!quiet.wantedMsgs().has(xMsg::Session_DataReceive));
    QVERIFY(quiet.wantedMsgs().has(xMsg::Update_RxAisMsgLog)); // for the page it adopted
    QVERIFY(!nested.wantedMsgs().has(xMsg::Update_Layout));
}

void tst_xqWidget::otherObjectsAreNotAdopted()
{
    xMsgJournal journal;
    tPage page(QStringLiteral("P"), &journal);
    xqDialog dialog;
    xqObject object;
    QObject plain;
    QWidget widget;
    for (QObject* other : {&plain, static_cast<QObject*>(&widget), static_cast<QObject*>(nullptr)}) {
        QVERIFY(!page.addChildWidget(other));
        QVERIFY(!dialog.addChildWidget(other));
        QVERIFY(!object.addChildWidget(other));
    }
    // A child adopted after them gets the message behind any delivery to them.
    tPage child(QStringLiteral("C"), &journal);
    QVERIFY(page.addChildWidget(&child));
    page.emitToChild(xMsg::Update_Layout, QVariant());
    QTRY_COMPARE(journal.countOf(QStringLiteral("C")), 1);
    QCOMPARE(journal.countOf(QStringLiteral("P")), 1);
}

void tst_xqWidget::delChildWidgetEndsOnlyTheUpwardLink()
{
    xMsgJournal journal;
    tPage parent(QStringLiteral("Parent"), &journal);
    tPage child(QStringLiteral("Child"), &journal);
    QVERIFY(parent.addChildWidget(&child));
    tPage other(QStringLiteral("Other"), &journal); // its messages follow the child's, up and down
    QVERIFY(parent.addChildWidget(&other));
    QList<int> upward;
    int dataChanged = 0;
    connect(&parent, &xqWidget::signalMsgToParent, this, [&](int msg, const QVariant&) { upward << msg; });
    connect(&child, &xqWidget::signal_DataChanged, this, [&] { ++dataChanged; });

    parent.delChildWidget(&child);
    child.emitMsgToParent(xMsg::Update_UI, QVariant());
    other.emitMsgToParent(xMsg::Update_Language, QVariant());
    parent.emitToChild(xMsg::Update_Layout, QVariant());
    QTRY_COMPARE(journal.countOf(QStringLiteral("Child")), 1); // the downward link stays
    QTRY_COMPARE(upward, QList<int>{xMsg::Update_Language});
    emit child.signal_DataChanged(true); // the child's other connections stay
    QCOMPARE(dataChanged, 1);

    QVERIFY(parent.addChildWidget(&child)); // adopted again: up once more, down still once
    child.emitMsgToParent(xMsg::Update_UI, QVariant());
    parent.emitToChild(xMsg::Update_Layout, QVariant());
    parent.emitToChild(xMsg::Update_Language, QVariant());
    QTRY_COMPARE(upward, (QList<int>{xMsg::Update_Language, xMsg::Update_UI}));
    QTRY_COMPARE(journal.countOf(QStringLiteral("Child"), xMsg::Update_Language), 1);
    QCOMPARE(journal.countOf(QStringLiteral("Child"), xMsg::Update_Layout), 2);
}

void tst_xqWidget::selectedTabChangesSignalOnce()
{
    xqWidget page;
    QSignalSpy spy(&page, &xqWidget::signal_TabSelectedChange);
    QVERIFY(!page.isCurrentWidget());
    page.setCurrentWidget(false);
    page.setCurrentWidget(true);
    page.setCurrentWidget(true);
    page.setCurrentWidget(false);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// --- style ------------------------------------------------------------------------

// A variant changed without a re-polish shows once Update_StyleSheet passes
// through the page, before the page's own handler runs; a dialog passes the
// message on without re-polishing.
void tst_xqWidget::styleSheetMessageRepolishesThePage()
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    xMsgJournal journal;
    tPage page(QStringLiteral("P"), &journal);
    page.resize(40, 40);
    page.setStyleSheet(QStringLiteral("QWidget[xWidgetType=\"0\"] {background-color: #ffff0000;}"
                                      "QWidget[xWidgetType=\"2\"] {background-color: #ff00ff00;}"));
    QCOMPARE(pixelOf(page), red);
    page.setProperty("xWidgetType", 2);
    QCOMPARE(pixelOf(page), red);
    QRgb inHandler = 0;
    connect(&page, &xqWidget::signalMsgToChild, this, [&](int msg) {
        if (msg == xMsg::Update_StyleSheet)
            inHandler = pixelOf(page);
    });
    page.slotMsgFromParent(xMsg::Update_StyleSheet, QVariant());
    QCOMPARE(inHandler, green);
    QCOMPARE(pixelOf(page), green);

    xqDialog dialog;
    dialog.resize(40, 40);
    dialog.setStyleSheet(QStringLiteral("QDialog {background-color: #ffff0000;}"
                                        "QDialog[xDialogType=\"2\"] {background-color: #ff00ff00;}"));
    QCOMPARE(pixelOf(dialog), red);
    dialog.setProperty("xDialogType", 2);
    int passed = 0;
    connect(&dialog, &xqDialog::signalMsgToChild, this, [&] { ++passed; });
    dialog.slotMsgFromParent(xMsg::Update_StyleSheet, QVariant());
    QCOMPARE(passed, 1);
    QCOMPARE(pixelOf(dialog), red);
    xqStyledWidget::repolish(&dialog); // the look was only waiting for one
    QCOMPARE(pixelOf(dialog), green);
}

void tst_xqWidget::variantRulesInTheLightTheme()
{
    const auto colour = [](int role) {
        return xqStyleSheet::colorText(xqStyleSheet::getColor(xqStyleSheet::xTheme_Light, role));
    };
    const QString expected =
        QStringLiteral("QWidget[xWidgetType=\"0\"] {background: transparent;}"
                       "QWidget[xWidgetType=\"1\"] {background-color: #ff00ff00;}"
                       "QWidget[xWidgetType=\"2\"] {background-color: #%1;}"
                       "QWidget[xWidgetType=\"3\"] {background-color: #%2;}"
                       "QWidget[xWidgetType=\"7\"] {margin: 1px;}"
                       "QWidget[xWidgetType=\"6\"] {border: none;background: transparent;}"
                       "QWidget[xWidgetType=\"8\"] {border-width: 0px;border-style: solid;border-radius: 4px;"
                       "margin: 1px;background-color: #%3;}"
                       "QWidget[xWidgetType=\"9\"], QWidget[xWidgetType=\"10\"] {border-width: 0px;"
                       "border-style: solid;border-radius: 4px;background-color: #%3;}"
                       "QWidget[xWidgetType=\"12\"] {background-color: #%4;}"
                       "QWidget[xWidgetType=\"11\"] {background-color: #%5;}")
            .arg(colour(xqStyleSheet::xSC_TAB_CONTENT_BK), colour(xqStyleSheet::xSC_TAB_CONTENT_BK_2),
                 colour(xqStyleSheet::xSC_GRPBOX_BK), colour(xqStyleSheet::xSC_CONFIG_CONTENT_BK),
                 colour(xqStyleSheet::xSC_EDIT_BK));
    QCOMPARE(xqStyledWidget::generate(&xqWidget::genStyleSheet, xqStyleSheet::xTheme_Light, 9), expected);
    QVERIFY(xqStyledWidget::generate(&xqWidget::genStyleSheet, xqStyleSheet::xTheme_Dark, 9) != expected);

    xqWidget page;
    QCOMPARE(page.property("xWidgetType").toInt(), 0);
    QVERIFY(page.widgetGroup());
    QCOMPARE(page.widgetGroup()->parent(), &page);
    QVERIFY(page.widgetGroup()->widgets().isEmpty());
}

// --- over the whole road -------------------------------------------------------

void tst_xqWidget::pageTalksToTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_xqWidget::pageTalksToTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    auto* page = new xqWidget;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    // The agent's own start: version query, detection, the setting queries.
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);
    // Its last answers across the road before the page's own count starts.
    xDeviceCheck settled(road);
    settled.setQuietMs(0);
    QVERIFY(settled.settle([&] { return road.agent().isReadingSettings(); }));
    xSimDevice* device = road.device();

    // A typed text with a double blank and a line end: the blanks go as typed,
    // with the checksum of the line that leaves, so the device answers (its 9
    // parameters under 183).
    const auto repliesOf183 = [&] {
        int n = 0;
        for (const QString& line : road.texts(xMsg::Session_DataReceive))
            n += line.startsWith(QLatin1String("$PZRN,R,USER,183,"));
        return n;
    };
    const int before = repliesOf183();
    page->sendCommand(QStringLiteral("$PZRN,Q,USER,183,0,0,A  B\r\n"), xqWidget::xSendData_NMEA0183);
    QTRY_COMPARE(device->receivedStartingWith("$PZRN,Q,USER,183,0,0,A"),
                 QByteArrayList{"$PZRN,Q,USER,183,0,0,A  B*6F\r\n"});
    QTRY_COMPARE(repliesOf183(), before + 9);

    // A paced batch: in order, none before its tick, and the device keeps it.
    const auto doc = documentOf({"$PZRN,C,USER,183,1,7,", "$PZRN,C,USER,183,2,8,", "$PZRN,C,USER,183,29,0,"});
    const int interval = 100;
    const qint64 start = xSimDevice::clockMs();
    QVERIFY(page->sendCommands(doc.get(), 0x21, interval));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1, 0, -1}), 10000);
    QTRY_COMPARE(device->receivedStartingWith("$PZRN,C,"),
                 (QByteArrayList{"$PZRN,C,USER,183,1,7,*78\r\n", "$PZRN,C,USER,183,2,8,*74\r\n",
                                 "$PZRN,C,USER,183,29,0,*45\r\n"}));
    const QByteArrayList received = device->received();
    const QVector<qint64> at = device->receivedTimes();
    int k = 0;
    for (int i = 0; i < received.size(); ++i) {
        if (!received[i].startsWith("$PZRN,C,"))
            continue;
        ++k;
        QVERIFY2(at[i] >= start + k * interval - 1, qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(at[i] - start)));
    }
    QCOMPARE(device->parameter(183, 1).value, 7);
    QCOMPARE(device->parameter(183, 2).value, 8);
    QCOMPARE(device->parameter(183, 29).value, 0);

    // The version query from a page leads to a new device-information update.
    const int infos = road.seen(xMsg::Update_DeviceInfo).size();
    const int vers = device->receivedStartingWith("$AIAIQ,VER").size();
    page->sendCommand(QStringLiteral("$AIAIQ,VER"), xqWidget::xSendData_NMEA0183);
    QTRY_COMPARE_WITH_TIMEOUT(road.seen(xMsg::Update_DeviceInfo).size(), infos + 1, 10000);
    QCOMPARE(device->receivedStartingWith("$AIAIQ,VER").size(), vers + 1);
    QCOMPARE(device->receivedStartingWith("$AIAIQ,VER").last(), QByteArray("$AIAIQ,VER*3C\r\n"));
}

enum tSendPath { Single, Unchanged, Batch, Agent };

void tst_xqWidget::lineTheLinkWouldRefuseIsHeld_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QStringList>("lines"); // the last one cannot go
    QTest::addColumn<QString>("reason");    // words of what the user reads
    const QString tab = QStringLiteral("$AITXT,01,01,01,A\tB");
    const QString tooLong = QStringLiteral("$PZRN,C,USER,183,1,") + QString(70, QLatin1Char('7')) + QStringLiteral(",");
    const QString notPrintable = QStringLiteral("which is not printable ASCII");
    QTest::newRow("single-tab") << int(Single) << QStringList{tab} << QStringLiteral("(byte 0x09 at position 18)");
    QTest::newRow("single-control-character")
        << int(Single) << QStringList{QStringLiteral("$AITXT,01,01,01,A") + QChar(0x01) + QStringLiteral("B")}
        << QStringLiteral("(byte 0x01 at position 18)");
    QTest::newRow("single-non-ascii") << int(Single) << QStringList{QString::fromUtf8("$AITXT,01,01,01,M\u00d6WE")}
                                      << QString::fromUtf8("\"\u00d6\" (byte 0xC3");
    QTest::newRow("single-too-long") << int(Single) << QStringList{tooLong} << QStringLiteral("characters long");
    QTest::newRow("single-wrong-checksum")
        << int(Single) << QStringList{QStringLiteral("$AIAIQ,VER*00")} << QStringLiteral("does not match");
    QTest::newRow("as-it-stands-too-long") << int(Unchanged) << QStringList{tooLong + QStringLiteral("\r\n")}
                                           << QStringLiteral("characters long");
    QTest::newRow("batch-second-line")
        << int(Batch) << QStringList{QStringLiteral("$PZRN,C,USER,183,1,7,"), tab} << notPrintable;
    QTest::newRow("agent-second-line")
        << int(Agent) << QStringList{QStringLiteral("$PZRN,Q,USER,183,29,0,*57"), tooLong}
        << QStringLiteral("characters long");
}

// Whatever road a page sends by, a line the link would refuse is held before
// anything goes: nothing of it, nor of the batch it is in, leaves the page or
// reaches the device, and the user reads why.
void tst_xqWidget::lineTheLinkWouldRefuseIsHeld()
{
    QFETCH(int, path);
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    xWholeRoad road;
    auto* page = new xqWidget;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 20000);
    xSimDevice* device = road.device();

    switch (path) {
    case Single: QCOMPARE(page->sendCommand(lines.last(), xqWidget::xSendData_NMEA0183), quint64(0)); break;
    case Unchanged: QCOMPARE(page->sendCommand(lines.last(), xqWidget::xSendData_ATCommand), quint64(0)); break;
    case Batch: {
        const auto doc = documentOf(lines);
        QVERIFY(!page->sendCommands(doc.get(), xqWidget::xSendData_NMEA0183, 0));
        QVERIFY(!page->isSendingCommands());
        break;
    }
    default: QVERIFY(!page->sendAgentCommands(lines)); break;
    }
    // A line behind it: once the device has it, anything sent before would be there too.
    QVERIFY(page->sendCommand(QStringLiteral("$AIAIQ,ACA"), xqWidget::xSendData_NMEA0183) != 0);
    QTRY_COMPARE_WITH_TIMEOUT(device->receivedStartingWith("$AIAIQ,ACA"), QByteArrayList{"$AIAIQ,ACA*3E\r\n"}, 10000);
    // The agent paces its lines: once it is idle and nothing is on its way, the device has them all.
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning() && !road.inFlight(), 10000);
    for (const QString& line : lines) {
        const QString start = line.left(24);
        QVERIFY2(device->receivedStartingWith(start.toUtf8()).isEmpty(), qPrintable(start));
        for (const QString& sent : road.sentLines())
            QVERIFY2(!sent.startsWith(start), qPrintable(sent));
    }
    QTRY_VERIFY(!road.texts(xMsg::MsgBox_AutoClose).isEmpty());
    const QString told = road.texts(xMsg::MsgBox_AutoClose).join(QLatin1Char('\n'));
    QVERIFY2(told.contains(reason), qPrintable(told));
}

QTEST_MAIN(tst_xqWidget)
#include "tst_xqWidget.moc"
