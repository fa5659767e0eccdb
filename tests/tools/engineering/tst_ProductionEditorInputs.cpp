// Generated input for the production tabs' fields: the K765's, each sent by
// its row's "Config"; the T573's, each sent by its row's "Config" and by the
// setup page's "Send Commands". What a user types either goes exactly as the
// field shows it, in a sentence the device takes, or the send is held with
// the reason and nothing goes.

#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_T573.h"
#include "device/xPZRNPar.h"
#include "pages/settings/qwPZRN_Element.h"
#include "support/xEditorCheck.h"
#include "support/xModalAnswers.h"
#include "tools/consoles/qwPZRN.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "tools/engineering/qwProductSetting_T573.h"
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
// the field shows (a number as the same number; an emptied parameter row's
// value as 0, when `emptyIsZero`).
std::function<QString(const QString&, const QStringList&)> row(int subId, int index, bool number,
                                                               bool emptyIsZero = false)
{
    return [subId, index, number, emptyIsZero](const QString& shown, const QStringList& sent) -> QString {
        if (sent.size() != 1)
            return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
        const QStringList f = xEditorCheck::fields(sent.first());
        const QString head = QStringLiteral("$PZRN,C,USER,999,%1").arg(subId);
        bool same = f.mid(0, 5).join(QLatin1Char(',')) == head && f.size() == 7;
        if (number) {
            bool a = false;
            bool b = false;
            const QString value = emptyIsZero && shown.isEmpty() ? QStringLiteral("0") : shown;
            same = same && f.value(index).toLongLong(&a) == value.toLongLong(&b) && a && b
                   && !value.contains(QLatin1Char('+'));
        } else {
            same = same && f.value(index) == shown;
        }
        return same ? QString() : QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
    };
}

// The boxes the pages raise, answered at once; what they said since the
// last page was made.
xModalAnswers* modal()
{
    static xModalAnswers answers;
    return &answers;
}

// The T573's answer to the production query as the read stores it.
void reportT573Production()
{
    const auto reply = [](int32_t subId, int64_t value, const std::string& text) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter("USER");
        p.setFunctionId(999);
        p.setSubId(subId);
        p.setValue(value);
        p.setReportedText(text);
        (void)xZarnDevice_T573::updatePzrnPar(p);
    };
    reply(4, 0, "T573-0001");
    reply(22, 5, {});
    reply(6232001, 0, {});
}

// "Setup before shipping" with the T573 tab in front, on a unit whose
// production data was read; its lines paced as fast as they go.
xqWidget* readSetup()
{
    modal()->m_Boxes.clear();
    auto* page = new qwProductSetting; // its T573 tab restores the model's defaults
    page->setSendIntervalMs(1);
    reportT573Production();
    page->tab(qwProductSetting::Tab_T573)->updateDispData();
    return page;
}

// The T573 tab alone, read, for its rows' "Config".
xqWidget* readT573Tab()
{
    modal()->m_Boxes.clear();
    auto* tab = new qwProductSetting_T573;
    reportT573Production();
    tab->updateDispData();
    return tab;
}

qwPZRN_Element* t573Row(xqWidget* p, int row)
{
    auto* setup = qobject_cast<qwProductSetting*>(p);
    auto* tab = static_cast<qwProductSetting_T573*>(setup ? setup->tab(qwProductSetting::Tab_T573) : p);
    return tab->parameterGroup()->row(row);
}

// Of the lines sent, the one of the row's sub id carries what the field
// shows; each line goes as the pane held it.
std::function<QString(const QString&, const QStringList&)> paneRow(int subId, int index, bool number)
{
    const auto one = row(subId, index, number, true);
    return [subId, one](const QString& shown, const QStringList& sent) -> QString {
        const QString head = QStringLiteral("$PZRN,C,USER,999,%1,").arg(subId);
        QStringList mine;
        for (const QString& line : sent)
            if (line.startsWith(head))
                mine << line;
        if (sent.size() != 3)
            return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
        return one(shown, mine);
    };
}

QString boxesTold(xqWidget*)
{
    return modal()->m_Boxes.join(QLatin1Char('|'));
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

    // The T573 rows: serial number (text), station count and VDM Tx (values).
    struct T573Row
    {
        const char* name;
        int row;
        int subId;
        bool number;
    };
    const T573Row t573[] = {{"t573-serial-number", xZarnDevice_T573::Setting_SerialNumber, 4, false},
                            {"t573-max-stations", xZarnDevice_T573::Setting_MaxStation, 22, true},
                            {"t573-vdm-tx", xZarnDevice_T573::Setting_VdmTx, 6232001, true}};
    for (const T573Row& r : t573) {
        const int at = r.row;
        const auto field = [at, number = r.number](xqWidget* p) -> QWidget* {
            qwPZRN_Element* e = t573Row(p, at);
            return number ? e->getValueWidget() : e->getTextWidget();
        };
        const auto draw = [number = r.number, bounds](xCheckRandom& g) {
            return !number || g.chance(20) ? xInputDraws::text(g, 70) : QString::number(xInputDraws::number(g, bounds));
        };
        out.insert(QString::fromLatin1(r.name) + QStringLiteral("-config"),
                   xEditorCase{readT573Tab, field,
                               [at](xqWidget* p) -> QAbstractButton* { return t573Row(p, at)->getConfigWidget(); },
                               draw, row(r.subId, r.number ? 5 : 6, r.number, true), {}, boxesTold});
        out.insert(QString::fromLatin1(r.name) + QStringLiteral("-send-commands"),
                   xEditorCase{readSetup, field,
                               [](xqWidget* p) -> QAbstractButton* {
                                   return static_cast<qwProductSetting*>(p)->sendButton();
                               },
                               draw, paneRow(r.subId, r.number ? 5 : 6, r.number), {}, boxesTold});
    }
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
    void lineTheLinkRefusesIsHeld_data();
    void lineTheLinkRefusesIsHeld();
    void generatedInput_data();
    void generatedInput();
    // A value row emptied: it went as an empty field, the device kept its
    // own value while the row showed none, and the send ended complete.
    void emptiedRow_data();
    void emptiedRow();
    // A value no 32-bit field holds went on the T573 rows as typed, where
    // the K765 tab refuses it.
    void pastThirtyTwoBitsIsHeld_data();
    void pastThirtyTwoBitsIsHeld();
};

void tst_ProductionEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("serial-number") << all.value(QStringLiteral("serial-number")) << QStringLiteral("K765-Z/01 A");
    QTest::newRow("manufacture") << all.value(QStringLiteral("manufacture")) << QStringLiteral("4");
    QTest::newRow("wifi-module") << all.value(QStringLiteral("wifi-module")) << QStringLiteral("-1");
    QTest::newRow("t573-serial-config") << all.value(QStringLiteral("t573-serial-number-config"))
                                        << QStringLiteral("T573-Z/01 A");
    QTest::newRow("t573-serial-send-commands") << all.value(QStringLiteral("t573-serial-number-send-commands"))
                                               << QStringLiteral("T573-Z/01 A");
    QTest::newRow("t573-stations-config") << all.value(QStringLiteral("t573-max-stations-config")) << QStringLiteral("12");
    QTest::newRow("t573-stations-send-commands") << all.value(QStringLiteral("t573-max-stations-send-commands"))
                                                 << QStringLiteral("12");
    // The field emptied, then the device's own value typed again: the
    // emptied field had gone into the record, which then went.
    QTest::newRow("t573-vdm-retyped-config") << all.value(QStringLiteral("t573-vdm-tx-config")) << QStringLiteral("0");
    QTest::newRow("t573-vdm-retyped-send-commands") << all.value(QStringLiteral("t573-vdm-tx-send-commands"))
                                                    << QStringLiteral("0");
    QTest::newRow("t573-serial-retyped-send-commands")
        << all.value(QStringLiteral("t573-serial-number-send-commands")) << QStringLiteral("T573-0001");
}

void tst_ProductionEditorInputs::lineTheLinkRefusesIsHeld_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    const QMap<QString, xEditorCase> all = editors();
    const QString longSerial = QStringLiteral("T573-").leftJustified(70, QLatin1Char('7'));
    QTest::newRow("t573-serial-too-long-config")
        << all.value(QStringLiteral("t573-serial-number-config")) << longSerial << QStringLiteral("82");
    QTest::newRow("t573-serial-too-long-send-commands")
        << all.value(QStringLiteral("t573-serial-number-send-commands")) << longSerial << QStringLiteral("82");
}

// A line the link would refuse is held where the user sends it, with the
// reason, before any send path is taken: never "Send command failed" after.
void tst_ProductionEditorInputs::lineTheLinkRefusesIsHeld()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(went.isEmpty(), qPrintable(went.join(QLatin1Char('|'))));
    const std::unique_ptr<xqWidget> page(editor.page());
    QStringList told;
    QObject::connect(page.get(), &xqWidget::signalMsgToParent, page.get(), [&told](int msg, const QVariant& var) {
        if (msg == xMsg::MsgBox_AutoClose)
            told << var.toString();
    });
    QWidget* field = editor.editor(page.get());
    qobject_cast<QLineEdit*>(field)->clear();
    xInputDraws::type(field, typed);
    QAbstractButton* send = editor.send(page.get());
    const QString before = send->isEnabled() ? QString() : send->toolTip();
    if (send->isEnabled())
        send->click();
    const QString said = before + boxesTold(page.get());
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('|'))));
    QVERIFY2(said.contains(reason), qPrintable(said));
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
    QTest::addColumn<int>("draws");
    const QMap<QString, xEditorCase> all = editors();
    // "Send Commands" sends a paced batch each draw.
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key()))
            << it.value()
            << (it.key().endsWith(QLatin1String("-send-commands")) ? xInputDraws::BatchPageInput
                                                                    : xInputDraws::PageInput);
}

void tst_ProductionEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    QFETCH(int, draws);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(draws));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_ProductionEditorInputs::emptiedRow_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (const char* name : {"t573-max-stations-config", "t573-max-stations-send-commands", "t573-vdm-tx-config"})
        QTest::newRow(name) << all.value(QLatin1String(name));
}

void tst_ProductionEditorInputs::emptiedRow()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::typing(editor, QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_ProductionEditorInputs::pastThirtyTwoBitsIsHeld_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    // The T573's counts are unsigned 32-bit; the K765's row a signed one.
    const QStringList unsignedPast{"4294967296", "-1", "99999999999"};
    const QStringList signedPast{"99999999999", "2147483648", "-2147483649"};
    const QVector<QPair<const char*, QStringList>> rows{{"t573-max-stations-config", unsignedPast},
                                                         {"t573-max-stations-send-commands", unsignedPast},
                                                         {"manufacture", signedPast}};
    for (const auto& row : rows)
        for (const QString& typed : row.second)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(row.first), typed)))
                << all.value(QLatin1String(row.first)) << typed;
}

void tst_ProductionEditorInputs::pastThirtyTwoBitsIsHeld()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(went.isEmpty(), qPrintable(went.join(QLatin1Char('|'))));
}

QTEST_MAIN(tst_ProductionEditorInputs)
#include "tst_ProductionEditorInputs.moc"
