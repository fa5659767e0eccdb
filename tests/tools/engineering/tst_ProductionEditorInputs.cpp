// Generated input for the K765 production tab's fields, each sent by its
// row's "Config": what a user types either goes exactly as the field shows
// it, in a sentence the device takes, or Config is held with the reason and
// nothing goes.

#include "device/xZarnDevice_K765.h"
#include "device/xPZRNPar.h"
#include "support/xEditorCheck.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace {

using Tab = qwProductSetting_K765;

// The device's answer to the production query as the read stores it.
void reportProduction()
{
    const auto reply = [](int32_t subId, int64_t value, const std::string& text) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter("USER");
        p.setFunctionId(999);
        p.setSubId(subId);
        p.setValue(value);
        p.setReportedText(text);
        (void)xZarnDevice_K765::updateDeviceInfo(p);
    };
    reply(4, 0, "K765-0001");
    reply(6251, 2, {});
    reply(6253, 1, {});
}

// The tab on a unit whose production data was read.
xqWidget* readTab()
{
    auto* tab = new Tab;
    reportProduction();
    tab->updateDispData();
    return tab;
}

// The one line sent is the row's USER 999 sentence, its field `index` what
// the field shows (a number as the same number).
std::function<QString(const QString&, const QStringList&)> row(int subId, int index, bool number)
{
    return [subId, index, number](const QString& shown, const QStringList& sent) -> QString {
        if (sent.size() != 1)
            return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
        const QStringList f = xEditorCheck::fields(sent.first());
        const QString head = QStringLiteral("$PZRN,C,USER,999,%1").arg(subId);
        bool same = f.mid(0, 5).join(QLatin1Char(',')) == head && f.size() == 7;
        if (number) {
            bool a = false;
            bool b = false;
            same = same && f.value(index).toLongLong(&a) == shown.toLongLong(&b) && a && b
                   && !shown.contains(QLatin1Char('+'));
        } else {
            same = same && f.value(index) == shown;
        }
        return same ? QString() : QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
    };
}

QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto field = [](int r) { return [r](xqWidget* p) { return static_cast<Tab*>(p)->rowEdit(r); }; };
    const auto config = [](int r) { return [r](xqWidget* p) { return static_cast<Tab*>(p)->configButton(r); }; };
    const QVector<qint64> bounds{-2147483648LL, -128, 0, 127, 2147483647LL};
    out.insert(QStringLiteral("serial-number"),
               xEditorCase{readTab, field(Tab::Row_SerialNumber), config(Tab::Row_SerialNumber),
                           [](xCheckRandom& r) { return xInputDraws::text(r, 70); }, row(4, 6, false)});
    out.insert(QStringLiteral("manufacture"),
               xEditorCase{readTab, field(Tab::Row_Manufacture), config(Tab::Row_Manufacture),
                           [bounds](xCheckRandom& r) {
                               return r.chance(20) ? xInputDraws::text(r, 12)
                                                   : QString::number(xInputDraws::number(r, bounds));
                           },
                           row(6251, 5, true)});
    out.insert(QStringLiteral("wifi-module"),
               xEditorCase{readTab, field(Tab::Row_WiFiModule), config(Tab::Row_WiFiModule),
                           [bounds](xCheckRandom& r) {
                               return r.chance(20) ? xInputDraws::text(r, 12)
                                                   : QString::number(xInputDraws::number(r, bounds));
                           },
                           row(6253, 5, true)});
    return out;
}

} // namespace

class tst_ProductionEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    // A value the device takes goes: the check would hold with a tab that
    // never sends.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
};

void tst_ProductionEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("serial-number") << all.value(QStringLiteral("serial-number")) << QStringLiteral("K765-Z/01 A");
    QTest::newRow("manufacture") << all.value(QStringLiteral("manufacture")) << QStringLiteral("4");
    QTest::newRow("wifi-module") << all.value(QStringLiteral("wifi-module")) << QStringLiteral("-1");
}

void tst_ProductionEditorInputs::plainValueGoes()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(!went.isEmpty(), "Config held for a value the device takes");
}

void tst_ProductionEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_ProductionEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_ProductionEditorInputs)
#include "tst_ProductionEditorInputs.moc"
