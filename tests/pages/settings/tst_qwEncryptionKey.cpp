// The encryption-key editor and the key's way through a settings page: what
// the field takes, which reports refresh it, a disconnection that reports no
// edit, and a key that never shows in clear in a pane, the echo or the export.
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwSettingsPage.h"

#include "core/xMsg.h"
#include "device/xData_NmeaCommon.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include "tstSentence.h"

#include "support/xPageLink.h"
#include <QSignalSpy>
#include <QtTest>

namespace {

std::string storedHex()
{
    return xData_NmeaCommon::encryptionKey();
}

// The fields of a CEK reply as the router hands them to the store.
std::vector<std::string> cekReply(int total, int number, const std::string& hexPiece)
{
    return {"$AICEK", std::to_string(total), std::to_string(number), total > 1 ? "3" : "", "000000000", hexPiece, "R"};
}

// Types as the keyboard does, also characters QTest has no key for.
void type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

QByteArray hexOf(const QByteArray& text)
{
    return text.toHex().toUpper();
}

// A settings page that sends the key editor's sentences and one other line.
class tKeyPage : public qwSettingsPage
{
public:
    tKeyPage() : qwSettingsPage(Pattern{}, nullptr)
    {
        m_Editor = new qwEncryptionKey(this);
        m_Pane = new xqPlainTextEdit(this);
        m_Program = new xqPushButton(this);
        addChildWidget(m_Editor);
        setupPattern(m_Pane, m_Program);
        connect(m_Editor, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    }
    std::vector<std::string> genCommands(char status) const override
    {
        std::vector<std::string> out{"$PZRN," + std::string(1, status) + ",USER,100,1,5,\r\n"};
        for (const std::string& line : m_Editor->cekSentences(status))
            out.push_back(line);
        return out;
    }
    qwEncryptionKey* m_Editor;
    xqPlainTextEdit* m_Pane;
    xqPushButton* m_Program;

protected:
    void showModel() override {}
    void storeWidgets() override {}
    bool subEditorsChanged() const override { return m_Editor->isChanged(); }
};

} // namespace

class tst_qwEncryptionKey : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void typing_data();
    void typing();
    void onlyTheCompleteReportRefreshes();
    void longDeviceKeyLimitComesBack_data();
    void longDeviceKeyLimitComesBack();
    void formatter();
    void disconnectionReportsNoEdit();
    void keyNeverInClear();
    void unknownKeyIsNeverProgrammed();
};

void tst_qwEncryptionKey::init()
{
    xData_NmeaCommon::setEncryptionKey_ASCII(std::string());
}

void tst_qwEncryptionKey::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the key the store holds: the last one the field took
    QTest::addColumn<QString>("refusal"); // "" none
    QTest::newRow("two-characters") << "Ab" << "Ab" << "";
    QTest::newRow("sixteen") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP" << "";
    QTest::newRow("seventeenth-kept-and-refused") << "ABCDEFGHIJKLMNOPQ" << "ABCDEFGHIJKLMNOP"
                                                  << "17 characters, at most 16 are taken";
    QTest::newRow("printable-punctuation") << "a,*$ ~" << "a,*$ ~" << "";
    QTest::newRow("non-ascii-kept-and-refused") << QString::fromUtf8("K\xc3\xa9y") << "K"
                                                << QString::fromUtf8("character 2 (\"\xc3\xa9\") is not taken: "
                                                                     "printable ASCII only");
}

// Behind the dots every key stays in the field: what the key cannot be is
// refused there with its reason, and never reaches the store.
void tst_qwEncryptionKey::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    qwEncryptionKey editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    type(editor.m_Key, typed);
    QCOMPARE(editor.m_Key->text(), typed);
    QCOMPARE(editor.m_Key->refusal(), refusal);
    QCOMPARE(editor.m_Key->isError(), !refusal.isEmpty());
    QCOMPARE(QByteArray::fromStdString(storedHex()), hexOf(stored.toLatin1()));
    QCOMPARE(changed.count(), typed.size());
    QVERIFY(editor.isChanged());
}

// Of a two-sentence report only the second shows the key, whole although it
// is longer than the field takes, and unchanged.
void tst_qwEncryptionKey::onlyTheCompleteReportRefreshes()
{
    qwEncryptionKey editor;
    const QByteArray key = "A KEY LONGER THAN THE FIELD"; // 27 characters, 54 hex digits
    const std::string hex = hexOf(key).toStdString();
    QVERIFY(!xData_NmeaCommon::updateByCEK(cekReply(2, 1, hex.substr(0, 52))));
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CEK"));
    QCOMPARE(editor.m_Key->text(), QString());
    QVERIFY(xData_NmeaCommon::updateByCEK(cekReply(2, 2, hex.substr(52))));
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CEK"));
    QCOMPARE(editor.m_Key->text(), QString::fromLatin1(key));
    QVERIFY(!editor.isChanged());
    QCOMPARE(storedHex(), hex);
    // An edit of its first character keeps the rest of it whole.
    QTest::keyClick(editor.m_Key, Qt::Key_Home);
    QTest::keyClick(editor.m_Key, Qt::Key_Delete);
    QTest::keyClicks(editor.m_Key, "B");
    QCOMPARE(QByteArray::fromStdString(storedHex()), hexOf("B" + key.mid(1)));
}

void tst_qwEncryptionKey::longDeviceKeyLimitComesBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cleared-by-hand") << "clear";
    QTest::newRow("page-reset") << "reset";
    QTest::newRow("cut-to-16") << "cut";
}

// A device key longer than 16 characters is no refusal while the field holds
// more than 16: afterwards a key past 16 is refused again, kept as typed.
void tst_qwEncryptionKey::longDeviceKeyLimitComesBack()
{
    QFETCH(QString, how);
    qwEncryptionKey editor;
    const QByteArray key = "A KEY OF TWENTY CHARS";
    QVERIFY(xData_NmeaCommon::updateByCEK(cekReply(1, 1, hexOf(key).toStdString())));
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CEK"));
    QCOMPARE(editor.m_Key->text(), QString::fromLatin1(key));
    QCOMPARE(editor.m_Key->refusal(), QString());
    QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    if (how == "clear") {
        editor.m_Key->selectAll();
        QTest::keyClick(editor.m_Key, Qt::Key_Delete);
    } else if (how == "reset") {
        editor.reset();
    } else {
        QTest::keyClick(editor.m_Key, Qt::Key_End);
        for (int i = key.size(); i > 16; --i)
            QTest::keyClick(editor.m_Key, Qt::Key_Backspace);
        typed = QString::fromLatin1(key.left(16)) + QStringLiteral("XYZ");
        type(editor.m_Key, QStringLiteral("XYZ"));
    }
    if (how != "cut")
        type(editor.m_Key, typed);
    QCOMPARE(editor.m_Key->text(), typed);
    QCOMPARE(editor.m_Key->refusal(), QStringLiteral("%1 characters, at most 16 are taken").arg(typed.size()));
}

void tst_qwEncryptionKey::formatter()
{
    qwEncryptionKey editor(nullptr, QStringLiteral("AKE"));
    QCOMPARE(editor.formatter(), QStringLiteral("CEK"));
    editor.setFormatter(QStringLiteral("cek"));
    editor.setFormatter(QStringLiteral("XYZ"));
    QCOMPARE(editor.formatter(), QStringLiteral("CEK"));
    editor.setFormatter(QStringLiteral("AKE"));
    QVERIFY(xData_NmeaCommon::updateByCEK(cekReply(1, 1, "4B31")));
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CEK"));
    QCOMPARE(editor.m_Key->text(), QString());
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AKE"));
    QCOMPARE(editor.m_Key->text(), QStringLiteral("K1"));
}

void tst_qwEncryptionKey::disconnectionReportsNoEdit()
{
    tKeyPage page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    QTest::keyClicks(page.m_Editor->m_Key, "SECRET");
    QVERIFY(page.isProgramHighlighted());
    page.m_Editor->updatePreviousData(); // as a program of the page does
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QSignalSpy changed(page.m_Editor, &xqWidget::signal_DataChanged);
    QTRY_COMPARE(page.m_Editor->m_Key->text(), QString()); // the editor hears it one hop later
    QCOMPARE(storedHex(), std::string());
    QVERIFY(!page.m_Editor->isChanged());
    QCOMPARE(changed.count(), 0);
    QVERIFY(page.m_Editor->cekSentences('C').empty());
    QVERIFY(!page.isChanged());
}

void tst_qwEncryptionKey::keyNeverInClear()
{
    tKeyPage page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    QTest::keyClicks(page.m_Editor->m_Key, "K1");
    const QString hex = QString::fromLatin1(hexOf("K1"));
    QVERIFY(!page.commandPane()->toPlainText().contains(hex));
    QVERIFY(page.commandPane()->toPlainText().contains(QStringLiteral("$AICEK,")));

    // Program sends the real sentence where the pane shows it masked.
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    QVERIFY(page.sendConfigure());
    // The batch ends with a progress report of its own one tick after the
    // last line: wait for its end, then look at what went out.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 10000);
    QStringList sent;
    QList<int> ids;
    for (const QList<QVariant>& call : up) {
        if (call.at(0).toInt() == xMsg::Update_ProgressDialogText)
            continue;
        ids << call.at(0).toInt();
        sent << call.at(1).toString();
    }
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(1).toLatin1(), tstSentence::withChecksum("$AICEK,1,1,,000000000,4B31,C"));
    // The key line leaves without console echo, the other one with it.
    QCOMPARE(ids, (QList<int>{xMsg::Send_NMEA0183_Data, xMsg::Send_NMEA0183_Data_WithoutPromptInConsole}));

    // The settings export leaves the key out.
    const std::vector<std::string> exported = page.getSettingCmds();
    QCOMPARE(exported.size(), size_t(1));
    QVERIFY(exported.front().rfind("$PZRN,R,USER,100", 0) == 0);
}

void tst_qwEncryptionKey::unknownKeyIsNeverProgrammed()
{
    xData_NmeaCommon::setEncryptionKey_ASCII("OLD"); // left from before
    qwEncryptionKey editor;
    QVERIFY(editor.cekSentences('C').empty()); // neither reported nor typed
    QVERIFY(xData_NmeaCommon::updateByCEK(cekReply(1, 1, "0107")));
    editor.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CEK"));
    QVERIFY(editor.isKeyKnown());
    QVERIFY(editor.cekSentences('C').empty()); // control characters: never sent back
    QTest::keyClicks(editor.m_Key, "Z"); // the field now holds what no one can type
    QCOMPARE(storedHex(), std::string("0107"));
}

QTEST_MAIN(tst_qwEncryptionKey)
#include "tst_qwEncryptionKey.moc"
