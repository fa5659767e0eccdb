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

// The raw line goes byte for byte, CR and LF after it.
QString rawAsTyped(const QString& shown, const QStringList& sent)
{
    if (sent.size() != 1 || sent.first() != shown + QStringLiteral("\r\n"))
        return QStringLiteral("shows [%1], sent [%2]").arg(shown, sent.join(QLatin1Char('|')));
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
        [](xqWidget* p) { return page(p)->sendButton(); }, typedCommand, xEditorCheck::line()});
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
}

void tst_MonitorEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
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
