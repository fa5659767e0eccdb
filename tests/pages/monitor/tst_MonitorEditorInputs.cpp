// Generated input for the data log page's two editors that reach the device:
// the command (checksum and line end added) and the raw text (sent as typed).
// Either it goes exactly as the editor shows it, or Send is held with the
// reason and nothing goes.

#include "pages/monitor/qwDatalog.h"
#include "support/xEditorCheck.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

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

} // namespace

class tst_MonitorEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
};

void tst_MonitorEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");

    QTest::newRow("datalog-command") << xEditorCase{
        [] { return new qwDatalog; }, [](xqWidget* p) { return page(p)->commandField(); },
        [](xqWidget* p) { return page(p)->sendButton(); }, typedCommand, xEditorCheck::line()};
    QTest::newRow("datalog-raw") << xEditorCase{
        [] {
            auto* p = new qwDatalog;
            p->crBox()->setChecked(true);
            p->lfBox()->setChecked(true);
            return p;
        },
        [](xqWidget* p) { return page(p)->rawField(); }, [](xqWidget* p) { return page(p)->rawSendButton(); },
        typedCommand, rawAsTyped};
}

void tst_MonitorEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_MonitorEditorInputs)
#include "tst_MonitorEditorInputs.moc"
