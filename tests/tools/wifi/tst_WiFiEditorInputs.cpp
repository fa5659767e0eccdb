// Generated input for the module pages' fields that reach the module: the
// access point's SSID and passphrase (NINA: typed in both passphrase fields)
// on a module read in access-point mode, secured. The text is typed key by
// key or pasted; each field holds what was typed (behind the password echo
// a swallowed key is seen by nobody); then either Program is held with its
// reason beside the fields, or Program's run leaves the module keeping
// exactly what was typed, with no box after the click. And the Wi-Fi page's console: the command
// typed goes as one line, exactly as shown with the module's line end, or
// Send says why it did not go.
#include "tWiFiDirect.h"

#include "device/xSecretFields.h"
#include "support/xEditorCheck.h"
#include "support/xInputDraws.h"
#include "support/xModalAnswers.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/views/xqTableView.h"

#include <QStandardItemModel>
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
using S = xSimWiFiModule;
using tWiFiDirect::tDirect;

enum Field { Ssid, Passphrase };

QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F ? QString(c)
                                                          : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

using Entry = xEditorCheck::Entry;

// Empty when the field holds what was typed, as a plain line edit takes the
// same keys or paste.
QString retype(QLineEdit* editor, const QString& typed, Entry entry)
{
    xEditorCheck::enter(editor, typed, entry);
    const QString meant = *xEditorCheck::asEntered(editor, typed, entry);
    if (editor->text() != meant)
        return QStringLiteral("typed [%1]%2: the field holds [%3], not what was typed [%4]")
            .arg(escaped(typed), entry == Entry::Paste ? QStringLiteral(" (pasted)") : QString(),
                 escaped(editor->text()), escaped(meant));
    return QString();
}

// Empty when the typed text went exactly as typed and shown, or Program held
// with a reason.
QString typing(S::Kind kind, Field field, const QString& typed, Entry entry = Entry::Keys)
{
    const bool nina = kind == S::NINA;
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tDirect rig(kind);
    rig.module().setAccessPointMode(true);
    rig.module().setAccessPointSecurity(S::Wpa2Psk, "Harbour12");
    qwWiFi_ModulePage* page = rig.page();
    page->handle_btnRead();
    if (!rig.run())
        return QStringLiteral("the read did not end");
    const int commands = rig.module().commands().size();
    xqLineEdit* editor = page->ssidEditor();
    if (field == Passphrase) {
        if (nina) {
            rig.nina()->changePasswordBox()->setChecked(true);
            if (const QString wrong = retype(rig.nina()->confirmationEditor(), typed, entry); !wrong.isEmpty())
                return wrong;
            editor = rig.nina()->passphraseEditor();
        } else {
            if (rig.conJing()->noPasswordBox()->isChecked())
                rig.conJing()->noPasswordBox()->click();
            editor = rig.conJing()->passphraseEditor();
        }
    }
    if (const QString wrong = retype(editor, typed, entry); !wrong.isEmpty())
        return wrong;
    const QString shown = editor->text();
    const QString printable = escaped(typed);
    if (!page->programButton()->isEnabled()) {
        if (page->entryMessage()->text().trimmed().isEmpty())
            return QStringLiteral("typed [%1]: Program held without a reason").arg(printable);
        return QString();
    }
    page->programButton()->click();
    if (!rig.run())
        return QStringLiteral("typed [%1]: Program's run did not end").arg(printable);
    if (!modal.m_Boxes.isEmpty())
        return QStringLiteral("typed [%1], shown [%2]: Program offered, then told: %3")
            .arg(printable, escaped(shown), modal.m_Boxes.join(QStringLiteral(" / ")));
    if (rig.module().commands().size() == commands)
        return QStringLiteral("typed [%1]: Program offered, nothing sent").arg(printable);
    const QByteArray name = field == Ssid ? (nina ? "ap.2" : "apssid") : (nina ? "ap.8" : "appsk");
    const QByteArray kept = rig.module().storedSetting(name);
    // A ConJing passphrase field left empty (its placeholder stands for the
    // module's) keeps the module's own.
    const bool own = !nina && field == Passphrase && shown.isEmpty() && !xWiFi_Module_ConJing::apPassphraseEntered();
    if (own ? kept != "Harbour12" : kept != shown.toUtf8())
        return QStringLiteral("typed [%1], shown [%2]: the module keeps [%3]")
            .arg(printable, escaped(shown), escaped(QString::fromUtf8(kept)));
    return QString();
}

// Connect to a secured access point of a client's scan, the passphrase typed
// into the dialog: either a box says why and nothing reaches the module, or
// the module's station side keeps exactly what the dialog showed.
QString connecting(S::Kind kind, const QString& typed, Entry entry = Entry::Keys)
{
    const bool nina = kind == S::NINA;
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tDirect rig(kind);
    rig.module().setAccessPointMode(false);
    qwWiFi_ModulePage* page = rig.page();
    page->handle_btnRead();
    if (!rig.run())
        return QStringLiteral("the read did not end");
    page->refreshButton()->click();
    if (!rig.run())
        return QStringLiteral("the scan did not end");
    int row = -1;
    for (int r = 0; r < page->scanModel()->rowCount(); ++r)
        if (page->scanModel()->item(r, 2)->text().contains(QLatin1String("Quay Old")))
            row = r;
    if (row < 0)
        return QStringLiteral("the scan lists no secured access point");
    QString shown;
    QString held;
    xqInputDialog::setAnswerer([&](xqInputDialog& dialog) -> std::optional<QString> {
        auto* field = dialog.findChild<QLineEdit*>();
        if (!field)
            return std::nullopt;
        held = retype(field, typed, entry);
        shown = dialog.textValue();
        return shown;
    });
    const auto restore = qScopeGuard([] { xqInputDialog::setAnswerer({}); });
    page->scanTable()->selectRow(row);
    modal.m_Boxes.clear();
    const int commands = rig.module().commands().size();
    page->connectButton()->click();
    if (!rig.run())
        return QStringLiteral("typed [%1]: Connect's run did not end").arg(escaped(typed));
    if (!held.isEmpty())
        return held;
    const QByteArray kept = rig.module().setting(nina ? "sta.8" : "stapsk");
    const bool told = modal.m_Boxes.contains(qwWiFi_ModulePage::refusedEntryText())
                      || modal.m_Boxes.contains(qwWiFi_ModulePage::passphraseLengthText())
                      || modal.m_Boxes.contains(qwWiFi_ModulePage::promptMarkText())
                      || modal.m_Boxes.contains(qwWiFi_ModulePage::maskTextRefusal());
    if (told) {
        if (rig.module().commands().size() != commands)
            return QStringLiteral("typed [%1]: refused with a box, and the module got %2")
                .arg(escaped(typed), QString::fromUtf8(rig.module().commands().mid(commands).join('|')));
        return QString();
    }
    if (rig.module().commands().size() == commands)
        return QStringLiteral("typed [%1]: Connect sent nothing and said nothing (boxes: %2)")
            .arg(escaped(typed), modal.m_Boxes.join(QStringLiteral(" / ")));
    if (kept != shown.toUtf8())
        return QStringLiteral("typed [%1], shown [%2]: the module keeps [%3]")
            .arg(escaped(typed), escaped(shown), escaped(QString::fromUtf8(kept)));
    return QString();
}

// The console's command: one line, the text shown and the line end.
const xEditorCase& console()
{
    static const xEditorCase c{
        [] { return new qwWiFi; }, [](xqWidget* p) { return static_cast<qwWiFi*>(p)->commandBox(); },
        [](xqWidget* p) { return static_cast<qwWiFi*>(p)->sendButton(); },
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("AT+UWAPC=0,2,") : QString()) + xInputDraws::text(r, 90);
        },
        [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() == 1 && (sent.first() == shown + QStringLiteral("\r\n") || sent.first() == shown + '\n'))
                return QString();
            return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
        }};
    return c;
}

int longest(Field field)
{
    return field == Ssid ? qwWiFi_ModulePage::MaxSsid + 1 : qwWiFi_ModulePage::MaxPassphrase + 1;
}
} // namespace

Q_DECLARE_METATYPE(S::Kind)

class tst_WiFiEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // A value the module takes goes: the check would hold with a page that
    // never programs.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
    // Inputs that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
    void consoleInput();
    // Send with the box empty was offered and sent nothing, saying nothing.
    void consoleEmptyBox();
    // The passphrase Connect asks for in a dialog.
    void connectPassphrase_data();
    void connectPassphrase();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
    std::unique_ptr<tManualTimers> m_Manual;
};

void tst_WiFiEditorInputs::init()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
    m_Manual = std::make_unique<tManualTimers>();
}

void tst_WiFiEditorInputs::cleanup()
{
    m_Manual.reset();
    QDir::setCurrent(m_PreviousDir);
}

void tst_WiFiEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("nina-ssid") << S::NINA << int(Ssid) << QStringLiteral("Quay 7 North");
    QTest::newRow("nina-passphrase") << S::NINA << int(Passphrase) << QStringLiteral("Dock pass 9!");
    QTest::newRow("conjing-ssid") << S::ConJing << int(Ssid) << QStringLiteral("Quay 7 North");
    QTest::newRow("conjing-passphrase") << S::ConJing << int(Passphrase) << QStringLiteral("Dock pass 9!");
    // A ConJing answer holding '<' is not read: Program went, and its
    // read-back failed after Send. NINA reads it.
    QTest::newRow("conjing-ssid-angle") << S::ConJing << int(Ssid) << QStringLiteral("qq<");
    QTest::newRow("conjing-passphrase-angle") << S::ConJing << int(Passphrase) << QStringLiteral("Dock<pass9");
    QTest::newRow("nina-ssid-angle") << S::NINA << int(Ssid) << QStringLiteral("qq<");
}

void tst_WiFiEditorInputs::plainValueGoes()
{
    QFETCH(S::Kind, kind);
    QFETCH(int, field);
    QFETCH(QString, typed);
    const QString wrong = typing(kind, Field(field), typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_WiFiEditorInputs::generatedInput_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<int>("field");
    QTest::newRow("nina-ssid") << S::NINA << int(Ssid);
    QTest::newRow("nina-passphrase") << S::NINA << int(Passphrase);
    QTest::newRow("conjing-ssid") << S::ConJing << int(Ssid);
    QTest::newRow("conjing-passphrase") << S::ConJing << int(Passphrase);
}

void tst_WiFiEditorInputs::generatedInput()
{
    QFETCH(S::Kind, kind);
    QFETCH(int, field);
    // Each draw reads the module and runs Program, as a settings page's batch.
    const xInputDraws draws(xInputDraws::BatchPageInput);
    const QString wrong = draws.check([&](xCheckRandom& r) {
        const QString typed = xInputDraws::text(r, longest(Field(field)));
        return typing(kind, Field(field), typed, r.chance(33) ? Entry::Paste : Entry::Keys);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_WiFiEditorInputs::keptDraws_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    // The text the program writes for a hidden secret: the link refuses a
    // line holding it, so Program's run stopped with the SSID programmed and
    // the passphrase not.
    const QString mask = QString::fromLatin1(xSecretFields::Mask.data(), int(xSecretFields::Mask.size()));
    QTest::newRow("nina-passphrase-mask") << S::NINA << int(Passphrase) << mask << false;
    QTest::newRow("conjing-passphrase-mask") << S::ConJing << int(Passphrase) << QStringLiteral("x") + mask << false;
    QTest::newRow("nina-ssid-mask") << S::NINA << int(Ssid) << mask << false;
    QTest::newRow("conjing-ssid-mask") << S::ConJing << int(Ssid) << mask << false;
    // Each key the passphrase's validator refused was dropped in silence:
    // the fields held "Harbour1" behind the echo and the module got that.
    QTest::newRow("nina-passphrase-refused-keys") << S::NINA << int(Passphrase) << QStringLiteral("Harbour~{|}\\`1") << false;
    QTest::newRow("conjing-passphrase-refused-keys") << S::ConJing << int(Passphrase) << QStringLiteral("Harbour~{|}\\`1") << false;
    QTest::newRow("nina-passphrase-refused-keys-pasted")
        << S::NINA << int(Passphrase) << QStringLiteral("Harbour~{|}\\`1") << true;
    QTest::newRow("conjing-passphrase-refused-keys-pasted")
        << S::ConJing << int(Passphrase) << QStringLiteral("Harbour~{|}\\`1") << true;
    // Past the longest passphrase by one.
    QTest::newRow("nina-passphrase-too-long")
        << S::NINA << int(Passphrase) << QString(qwWiFi_ModulePage::MaxPassphrase + 1, QLatin1Char('p')) << false;
    QTest::newRow("conjing-passphrase-too-long")
        << S::ConJing << int(Passphrase) << QString(qwWiFi_ModulePage::MaxPassphrase + 1, QLatin1Char('p')) << false;
    QTest::newRow("nina-ssid-too-long") << S::NINA << int(Ssid) << QString(qwWiFi_ModulePage::MaxSsid + 1, QLatin1Char('s')) << false;
}

void tst_WiFiEditorInputs::keptDraws()
{
    QFETCH(S::Kind, kind);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    const QString wrong = typing(kind, Field(field), typed, pasted ? Entry::Paste : Entry::Keys);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_WiFiEditorInputs::consoleInput()
{
    QStringList went;
    const QString plain = xEditorCheck::typing(console(), QStringLiteral("AT+UWAPC=0,2,\"Quay 7\""), &went);
    QVERIFY2(plain.isEmpty(), qPrintable(plain));
    QCOMPARE(went.size(), 1);
    const QString wrong = xEditorCheck::run(console(), xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_WiFiEditorInputs::consoleEmptyBox()
{
    const QString wrong = xEditorCheck::typing(console(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_WiFiEditorInputs::connectPassphrase_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QString>("typed"); // a kept case; empty: generated draws
    QTest::newRow("nina-plain") << S::NINA << QStringLiteral("quay-wpa-1");
    QTest::newRow("conjing-plain") << S::ConJing << QStringLiteral("quay-wpa-1");
    QTest::newRow("conjing-angle") << S::ConJing << QStringLiteral("quay<wpa-1");
    // The text that stands for a hidden secret: Connect's run stopped at the
    // passphrase's line, after the lines before it had gone.
    QTest::newRow("nina-mask") << S::NINA << QStringLiteral("[masked]1");
    QTest::newRow("conjing-mask") << S::ConJing << QStringLiteral("[masked]1");
    QTest::newRow("nina-generated") << S::NINA << QString();
    QTest::newRow("conjing-generated") << S::ConJing << QString();
}

void tst_WiFiEditorInputs::connectPassphrase()
{
    QFETCH(S::Kind, kind);
    QFETCH(QString, typed);
    if (!typed.isEmpty()) {
        const QString wrong = connecting(kind, typed);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }
    const xInputDraws draws(xInputDraws::BatchPageInput);
    const QString wrong = draws.check([&](xCheckRandom& r) {
        if (r.chance(50)) {
            const QString typed = xInputDraws::text(r, longest(Passphrase));
            return connecting(kind, typed, r.chance(33) ? Entry::Paste : Entry::Keys);
        }
        // Printable ASCII around the module's 8 to 63 characters, quotes and
        // commas among them.
        QString typed;
        const int length = 6 + r.below(60);
        for (int i = 0; i < length; ++i)
            typed += QChar(QLatin1Char(char(0x20 + r.below(0x5F))));
        return connecting(kind, typed);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_WiFiEditorInputs)
#include "tst_WiFiEditorInputs.moc"
