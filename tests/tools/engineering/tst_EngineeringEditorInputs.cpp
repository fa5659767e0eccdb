// Generated input for the editors of the engineering composers that reach the
// device: what a user types either goes exactly as the editor shows it, or
// Send is held with the reason and nothing goes.

#include "aisReadBack.h"
#include "support/xEditorCheck.h"
#include "tools/engineering/qwAisMsg_test.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace {

template <class Page>
Page* as(xqWidget* p)
{
    return static_cast<Page*>(p);
}

// An MMSI as typed: nine digits or fewer or more, now and then any text.
QString typedMmsi(xCheckRandom& r)
{
    return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9);
}

// The message the sentences carry, read back as a receiver reads it, names
// the shown MMSI as its source: nine digits, exactly.
QString sourceIsShown(const QString& shown, const QStringList& sent)
{
    QString payload;
    int fill = 0;
    for (const QString& line : sent) {
        const QStringList f = xEditorCheck::fields(line);
        if (f.size() != 7)
            return QStringLiteral("not a VDM/VDO sentence: %1").arg(line.trimmed());
        payload += f.at(5);
        fill = f.at(6).toInt();
    }
    const quint32 mmsi = aisReadBack(payload, fill).m_MMSI;
    const QString nine = QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
    if (nine != shown)
        return QStringLiteral("shows [%1], the message's source is %2").arg(shown, nine);
    return QString();
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };

    add(QStringLiteral("ais-test-source-mmsi"), xEditorCase{
        [] { return new qwAisMsg_test; }, [](xqWidget* p) { return as<qwAisMsg_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAisMsg_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    add(QStringLiteral("aton-vdl-source-mmsi"), xEditorCase{
        [] { return new qwAtoNVDL_test; }, [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    return out;
}

} // namespace


class tst_EngineeringEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_EngineeringEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_EngineeringEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("ais-source-mmsi-short") << all.value(QStringLiteral("ais-test-source-mmsi")) << QStringLiteral("1234");
    QTest::newRow("ais-source-mmsi-zero-typed-short") << all.value(QStringLiteral("ais-test-source-mmsi")) << QStringLiteral("0");
    QTest::newRow("aton-vdl-source-mmsi-short") << all.value(QStringLiteral("aton-vdl-source-mmsi")) << QStringLiteral("1234");
}

void tst_EngineeringEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_EngineeringEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_EngineeringEditorInputs)
#include "tst_EngineeringEditorInputs.moc"
