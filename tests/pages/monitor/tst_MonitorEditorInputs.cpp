// Generated input for the data log page's two editors that reach the device:
// the command (checksum and line end added) and the raw text (sent as typed).
// Either it goes exactly as the editor shows it, or Send is held with the
// reason and nothing goes.

#include "pages/monitor/qwDatalog.h"
#include "support/xEditorCheck.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"

#include <QtTest>

namespace {

qwDatalog* page(xqWidget* p)
{
    return static_cast<qwDatalog*>(p);
}

// A command, a sentence's start before it now and then.
QString typedCommand(xCheckRandom& r)
{
    return (r.chance(50) ? QStringLiteral("$AITXT,") : QString()) + xInputDraws::text(r, 90);
}

// The raw line goes byte for byte, CR and LF after it; a sentence in it
// whose checksum is wrong, which the device drops, does not go unsaid.
QString rawAsTyped(const QString& shown, const QStringList& sent)
{
    if (sent.size() != 1 || sent.first() != shown + QStringLiteral("\r\n"))
        return QStringLiteral("shows [%1], sent [%2]").arg(shown, sent.join(QLatin1Char('|')));
    for (const QString& line : shown.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const int star = line.size() - 3;
        const bool sentence = line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char('!'));
        if (sentence && star > 0 && line.at(star) == QLatin1Char('*')
            && line.mid(star + 1).compare(xEditorCheck::checksum(line.left(star)), Qt::CaseInsensitive) != 0)
            return QStringLiteral("sent [%1]: the device drops it, its checksum is wrong").arg(line);
    }
    return QString();
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };

    add(QStringLiteral("datalog-command"), xEditorCase{
        [] {
            // The command's group as a user reaches it: shown by the five
            // clicks on the label, unfolded by its title's tick box.
            auto* p = new qwDatalog;
            emit p->rawLabel()->signal_MultiClicked();
            p->sendGroup()->setChecked(true);
            return p;
        },
        [](xqWidget* p) { return page(p)->commandField(); },
        [](xqWidget* p) { return page(p)->sendButton(); }, typedCommand, xEditorCheck::lineTrimmed()});
    add(QStringLiteral("datalog-raw"), xEditorCase{
        [] {
            auto* p = new qwDatalog;
            p->crBox()->setChecked(true);
            p->lfBox()->setChecked(true);
            return p;
        },
        [](xqWidget* p) { return page(p)->rawField(); }, [](xqWidget* p) { return page(p)->rawSendButton(); },
        typedCommand, rawAsTyped});
    return out;
}

} // namespace


class tst_MonitorEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_MonitorEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_MonitorEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("command-too-short") << all.value(QStringLiteral("datalog-command")) << QStringLiteral("~4v");
    QTest::newRow("command-starting-with-star") << all.value(QStringLiteral("datalog-command")) << QStringLiteral("*AITXT");
    // Pasted with a line break inside, it went as one item, the break in it.
    QTest::newRow("command-pasted-line-break")
        << all.value(QStringLiteral("datalog-command")) << QStringLiteral("$AITXT,01,01,01,A\nB");
    // A module command first let the whole paste through: the device
    // dropped the sentences after it, and nobody was told.
    QTest::newRow("raw-pasted-after-a-module-command")
        << all.value(QStringLiteral("datalog-raw"))
        << QStringLiteral("AT\r\n$PZRN,C,USER,999,22,7,*00\r\n$PZRN,C,USER,999,22,8,*00");
}

void tst_MonitorEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    // What a key cannot type is pasted.
    bool keys = true;
    for (const QChar c : typed)
        keys = keys && c.unicode() >= 0x20;
    const QString wrong = xEditorCheck::typing(editor, typed, nullptr, keys ? xEditorCheck::Keys : xEditorCheck::Paste);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_MonitorEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_MonitorEditorInputs)
#include "tst_MonitorEditorInputs.moc"
