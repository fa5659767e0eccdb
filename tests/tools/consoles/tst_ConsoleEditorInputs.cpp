// Generated input for every editor of the service consoles that reaches the
// device: what a user types either goes exactly as the editor shows it, in a
// form the device takes, or Send is held with the reason and nothing goes.

#include "device/xData_NmeaCommon.h"
#include "support/xEditorCheck.h"
#include "tools/consoles/qwCmd_DebugPar.h"
#include "tools/consoles/qwCmd_PFRQ.h"
#include "tools/consoles/qwCmd_PZRN.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwCmd_ShipData.h"
#include "tools/consoles/qwCmd_TestBench.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QtTest>

namespace {

// The cast is unchecked, so Page must be the type the case's own factory creates. Each case below
// names the same class in its factory and in its two accessors; a mismatch would compile and be
// undefined behaviour at run time.
template <class Page>
Page* as(xqWidget* p)
{
    return static_cast<Page*>(p);
}

// A builder folded away holds its Send: the user opens it first.
template <class Page>
Page* unfolded(Page* page)
{
    page->groupBox()->setChecked(true);
    // The same pointer comes back, so a factory can create, open and return a page in one
    // expression.
    return page;
}

std::function<QString(xCheckRandom&)> typedText(int longest)
{
    // The length is captured by value because the generator is stored in a case and runs long
    // after this call has returned.
    return [longest](xCheckRandom& r) { return xInputDraws::text(r, longest); };
}

// A number at or past its bounds, now and then any text.
std::function<QString(xCheckRandom&)> typedNumber(QVector<qint64> bounds, int longest)
{
    // Bounds and length are copied into the generator for the same reason. When chance(20) hits,
    // the draw is free text instead of a number, so a numeric editor also meets letters and signs.
    return [bounds, longest](xCheckRandom& r) {
        return r.chance(20) ? xInputDraws::text(r, longest) : QString::number(xInputDraws::number(r, bounds));
    };
}

// The capitals a six-bit field shows: a-z raised, every other letter kept.
QString upper(const QString& s)
{
    // The two ssd cases pass this function twice, to the field check and as the case's last
    // member, so a typed "4v" is judged as "4V".
    return xqLineEdit::latinCapitals(s);
}

// The device's SPO reply, as the store takes it off the receive road.
void reportSpo(const QString& reply)
{
    // The split keeps empty parts, so each value stays at its position in the sentence: index 0 is
    // "$AISPO" and index 1 the field the spo-mmsi case edits.
    std::vector<std::string> fields;
    for (const QString& f : reply.split(QLatin1Char(',')))
        fields.push_back(f.toStdString());
    // The call names no object, so the reply is not tied to a page. It has to be made before a
    // page is asked to show what was reported.
    xData_NmeaCommon::updateByNmea0183(fields);
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    // Inserting under a name already present replaces the earlier case without a word, so a copied
    // entry with an unchanged name would drop an editor from the tests.
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };

    // The members go by position: page factory, editor, button that sends, generator of the typed
    // text, then the judgement of what is shown against what was sent. The numbers in field(1, 9)
    // are the field's index, with the sentence's start at 0, and the count of fields.
    add(QStringLiteral("ssd-call-sign"), xEditorCase{
        [] { return new qwCmd_SSD; }, [](xqWidget* p) { return as<qwCmd_SSD>(p)->callSignField(); },
        [](xqWidget* p) { return as<qwCmd_SSD>(p)->sendButton(); }, typedText(9), xEditorCheck::field(1, 9, upper),
        {}, {}, upper});
    add(QStringLiteral("ssd-ship-name"), xEditorCase{
        [] { return new qwCmd_SSD; }, [](xqWidget* p) { return as<qwCmd_SSD>(p)->shipNameField(); },
        [](xqWidget* p) { return as<qwCmd_SSD>(p)->sendButton(); }, typedText(22), xEditorCheck::field(2, 9, upper),
        {}, {}, upper});
    // The two EPV cases differ in accessor and index alone: the unique id is field 3 and the value
    // field 5 of the same six-field sentence.
    add(QStringLiteral("epv-unique-id"), xEditorCase{
        [] { return new qwCmd_EPV; }, [](xqWidget* p) { return as<qwCmd_EPV>(p)->uniqueIdField(); },
        [](xqWidget* p) { return as<qwCmd_EPV>(p)->sendButton(); }, typedText(12), xEditorCheck::field(3, 6)});
    add(QStringLiteral("epv-value"), xEditorCase{
        [] { return new qwCmd_EPV; }, [](xqWidget* p) { return as<qwCmd_EPV>(p)->valueField(); },
        [](xqWidget* p) { return as<qwCmd_EPV>(p)->sendButton(); }, typedText(12), xEditorCheck::field(5, 6)});
    // The SPW password behind its echo: Send sends the EPV line alone, and
    // the field holds what was typed.
    add(QStringLiteral("epv-spw-password"), xEditorCase{
        [] { return new qwCmd_EPV; }, [](xqWidget* p) { return as<qwCmd_EPV>(p)->passwordField(); },
        [](xqWidget* p) { return as<qwCmd_EPV>(p)->sendButton(); }, typedText(40),
        [](const QString& shown, const QStringList& sent) -> QString {
            // The size test comes first, so first() is not reached on an empty list. Unlike a held
            // Send, an empty list counts as wrong here: exactly one six-field line has to go
            // whatever the password is. The password itself is not compared.
            if (sent.size() != 1 || xEditorCheck::fields(sent.first()).size() != 6)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
            // An empty string means the case holds; any other text is the failure message the
            // tests print.
            return QString();
        }});
    add(QStringLiteral("spo-mmsi"), xEditorCase{
        [] {
            // The reply goes into the store before the page is built and told to show it. It has
            // 16 parts counting "$AISPO", which matches the 16 in the field check below.
            reportSpo(QStringLiteral("$AISPO,ZRN000123,E,1,0,1,1,1,0,0,0,0,1,0,1,R"));
            auto* page = new qwCmd_SPO;
            page->showReported();
            return page;
        },
        [](xqWidget* p) { return as<qwCmd_SPO>(p)->mmsiField(); },
        [](xqWidget* p) { return as<qwCmd_SPO>(p)->sendButton(); }, typedText(12), xEditorCheck::field(1, 16)});
    add(QStringLiteral("pmid-mmsi"), xEditorCase{
        [] {
            auto* page = new qwCmd_PMID;
            // Ticking the box brings the MMSI into play. The IMO box stays as the page starts it,
            // so this case varies one number.
            page->mmsiBox()->setChecked(true);
            return page;
        },
        [](xqWidget* p) { return as<qwCmd_PMID>(p)->mmsiNumber(); },
        [](xqWidget* p) { return as<qwCmd_PMID>(p)->sendButton(); }, typedNumber({0, 999999999}, 11),
        [](const QString& shown, const QStringList& sent) {
            // The shown number, as an MMSI goes: nine digits, not all zeros.
            if (const QString wrong = xEditorCheck::number(1, 3)(shown, sent); !wrong.isEmpty())
                return wrong;
            // first() and at(1) need a sent line that has this field, so they come after the
            // number check has accepted the line.
            const QString mmsi = xEditorCheck::fields(sent.first()).at(1);
            // Length alone is not enough: "-00000005" also has nine characters and falls to the
            // digit loop below, "1234567890" fails on its ten, and "000000000" on the comparison.
            // "000000005" passes.
            bool digits = mmsi.size() == 9 && mmsi != QLatin1String("000000000");
            for (const QChar c : mmsi)
                digits = digits && c.isDigit();
            return digits ? QString() : QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
        }});
    add(QStringLiteral("pmid-imo"), xEditorCase{
        [] {
            auto* page = new qwCmd_PMID;
            page->imoBox()->setChecked(true);
            return page;
        },
        [](xqWidget* p) { return as<qwCmd_PMID>(p)->imoNumber(); },
        [](xqWidget* p) { return as<qwCmd_PMID>(p)->sendButton(); }, typedNumber({0, 9999999}, 9),
        [](const QString& shown, const QStringList& sent) {
            if (const QString wrong = xEditorCheck::number(2, 3)(shown, sent); !wrong.isEmpty())
                return wrong;
            // The IMO number is field 2, behind the MMSI in the same three-field sentence.
            const QString imo = xEditorCheck::fields(sent.first()).at(2);
            // Seven characters, each a digit: "-000005" has the length but fails on its sign.
            // Unlike the MMSI, seven zeros are accepted here.
            bool digits = imo.size() == 7;
            for (const QChar c : imo)
                digits = digits && c.isDigit();
            return digits ? QString() : QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
        }});
    add(QStringLiteral("pdbg-id"), xEditorCase{
        [] { return unfolded(new qwCmd_PDBG); }, [](xqWidget* p) { return as<qwCmd_PDBG>(p)->idField(0); },
        [](xqWidget* p) { return as<qwCmd_PDBG>(p)->sendButton(); }, typedText(12), xEditorCheck::verbatim(1)});
    add(QStringLiteral("pdbg-value"), xEditorCase{
        [] {
            auto* page = unfolded(new qwCmd_PDBG);
            // The id is filled in beforehand so that the draw varies the value alone. The id is
            // field 1 of the line and the value field 2, hence verbatim(2).
            page->idField(0)->setText(QStringLiteral("7"));
            return page;
        },
        [](xqWidget* p) { return as<qwCmd_PDBG>(p)->valueField(0); },
        [](xqWidget* p) { return as<qwCmd_PDBG>(p)->sendButton(); }, typedText(12), xEditorCheck::verbatim(2)});
    // The id comes from a spin box, so it is compared as a number; the text in the next case is
    // compared character for character.
    add(QStringLiteral("ptps-text-id"), xEditorCase{
        [] { return unfolded(new qwCmd_PTPS); }, [](xqWidget* p) { return as<qwCmd_PTPS>(p)->textIdBox(); },
        [](xqWidget* p) { return as<qwCmd_PTPS>(p)->sendButton(); }, typedNumber({0, 99, 255, 65535}, 6),
        xEditorCheck::number(1, 3)});
    add(QStringLiteral("ptps-text"), xEditorCase{
        [] { return unfolded(new qwCmd_PTPS); }, [](xqWidget* p) { return as<qwCmd_PTPS>(p)->textField(); },
        [](xqWidget* p) { return as<qwCmd_PTPS>(p)->sendButton(); }, typedText(70), xEditorCheck::verbatim(2)});
    for (int k = 0; k < 5; ++k) {
        // The order is that of the sentence, and the index check below relies on it. In
        // "$PZRN,C,CFG,888,29,0,AB" the formatter is field 2 and the text field 6, which is 2 + k
        // for k from 0 to 4.
        const std::function<xqLineEdit*(qwCmd_PZRN_Debug*)> fieldOf[] = {
            [](qwCmd_PZRN_Debug* p) { return p->formatterField(); },
            [](qwCmd_PZRN_Debug* p) { return p->functionIdField(); },
            [](qwCmd_PZRN_Debug* p) { return p->subIdField(); },
            [](qwCmd_PZRN_Debug* p) { return p->valueField(); },
            [](qwCmd_PZRN_Debug* p) { return p->textField(); }};
        // The accessor is copied out and captured by value, because the array ends with this pass
        // of the loop while the case lives on in the map.
        const auto field = fieldOf[k];
        // The number in the name is the position in fieldOf: "pzrn-raw-field-3" is the value
        // field. The kept draws look it up by that name, so reordering the array would silently
        // point them at another field.
        add(QString::asprintf("pzrn-raw-field-%d", k), xEditorCase{
            [] { return unfolded(new qwCmd_PZRN_Debug); }, [field](xqWidget* p) { return field(as<qwCmd_PZRN_Debug>(p)); },
            [](xqWidget* p) { return as<qwCmd_PZRN_Debug>(p)->configButton(); }, typedText(20),
            xEditorCheck::verbatim(2 + k)});
    }
    // The PZRN console's query: its formatter and function id.
    const std::function<xqLineEdit*(qwCmd_PZRN*)> queryField[] = {[](qwCmd_PZRN* p) { return p->formatterField(); },
                                                                  [](qwCmd_PZRN* p) { return p->functionIdField(); }};
    // Names and accessors are paired by index, so both arrays must keep the same order: formatter
    // first, at field 2, then function id, at field 3.
    const char* const queryName[] = {"pzrn-query-formatter", "pzrn-query-function-id"};
    for (int k = 0; k < 2; ++k) {
        const auto field = queryField[k];
        add(QString::fromLatin1(queryName[k]), xEditorCase{
            [] { return new qwCmd_PZRN; }, [field](xqWidget* p) { return field(as<qwCmd_PZRN>(p)); },
            [](xqWidget* p) { return as<qwCmd_PZRN>(p)->queryButton(); }, typedText(80), xEditorCheck::verbatim(2 + k)});
    }
    // The draws are mostly numbers, but the editor is a text field, so the id has to go character
    // for character. The upper bound is the largest signed 32-bit value.
    add(QStringLiteral("test-id"), xEditorCase{
        [] { return unfolded(new qwCmd_TestBench); }, [](xqWidget* p) { return as<qwCmd_TestBench>(p)->testIdField(); },
        [](xqWidget* p) { return as<qwCmd_TestBench>(p)->sendButton(); },
        typedNumber({0, 2147483647LL}, 12), xEditorCheck::verbatim(1)});
    add(QStringLiteral("test-sub-type"), xEditorCase{
        [] { return unfolded(new qwCmd_TestBench); }, [](xqWidget* p) { return as<qwCmd_TestBench>(p)->subTypeBox(); },
        [](xqWidget* p) { return as<qwCmd_TestBench>(p)->sendButton(); }, typedNumber({0, 255, 65535}, 6),
        xEditorCheck::number(2, 6)});
    add(QStringLiteral("pfrq-frequency"), xEditorCase{
        [] { return unfolded(new qwCmd_PFRQ); }, [](xqWidget* p) { return as<qwCmd_PFRQ>(p)->frequencyBox(0); },
        [](xqWidget* p) { return as<qwCmd_PFRQ>(p)->sendButton(); },
        typedNumber({0, 156025000, 162025000, 999999999}, 11), xEditorCheck::number(1, 5)});
    add(QStringLiteral("test-command-row"), xEditorCase{
        [] { return new qwSendCommand; }, [](xqWidget* p) { return as<qwSendCommand>(p)->lineEdit(); },
        [](xqWidget* p) { return as<qwSendCommand>(p)->sendButton(); },
        [](xCheckRandom& r) {
            // With the prefix the draw looks like a sentence, without it the row gets bare text.
            // The 70 applies to the random part; the 16 characters of the prefix come on top.
            return (r.chance(50) ? QStringLiteral("$AITXT,01,01,01,") : QString()) + xInputDraws::text(r, 70);
        },
        xEditorCheck::line()});
    // The test console's commands box: each of its lines goes as typed, in a
    // paced batch, or none goes and the user is told why. Only an empty line
    // is skipped; one of blanks goes as a bare line end.
    add(QStringLiteral("test-commands"), xEditorCase{
        [] { return new qwCmd_TestCmd; }, [](xqWidget* p) { return as<qwCmd_TestCmd>(p)->commandsEditor(); },
        [](xqWidget* p) { return as<qwCmd_TestCmd>(p)->sendButton(); },
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("$AITXT,01,01,01,") : QString()) + xInputDraws::text(r, 70);
        },
        [](const QString& shown, const QStringList& sent) -> QString {
            // For "A", an empty line, a single blank and "B" the list holds three entries, so
            // three sent lines are expected. An editor with nothing but empty lines expects none.
            QStringList lines;
            for (const QString& line : shown.split(QLatin1Char('\n')))
                if (!line.isEmpty())
                    lines << line;
            // The counts are compared first, which keeps at(i) below within range of both lists.
            if (sent.size() != lines.size())
                return QStringLiteral("shows %1 lines, sent %2").arg(lines.size()).arg(sent.join(QLatin1Char('|')));
            // Lines are paired by position, so a batch sent in another order fails too. Each pair
            // is judged as a one-line send, and the first mismatch is the one reported.
            for (int i = 0; i < lines.size(); ++i)
                if (const QString why = xEditorCheck::asTyped()(lines.at(i), {sent.at(i)}); !why.isEmpty())
                    return why;
            return QString();
        }});
    return out;
}

} // namespace


// Qt Test runs each _data slot first and then its test once per row. The three tests share no
// members; each data slot builds its cases afresh through editors().
class tst_ConsoleEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    // A value the device takes goes: the check would hold with a page that
    // never sends.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_ConsoleEditorInputs::plainValueGoes_data()
{
    // QFETCH finds the columns by these names and types, so a change here has to be made in the
    // test as well.
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    // A name that is not in the map gives a default-made case with no functions to call instead of
    // an error, so the names below must match those in editors() exactly.
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("pzrn-query-formatter") << all.value(QStringLiteral("pzrn-query-formatter")) << QStringLiteral("T573");
    QTest::newRow("pzrn-query-function-id") << all.value(QStringLiteral("pzrn-query-function-id")) << QStringLiteral("183");
    QTest::newRow("test-commands") << all.value(QStringLiteral("test-commands")) << QStringLiteral("$AITXT,01,01,01,HELLO");
}

void tst_ConsoleEditorInputs::plainValueGoes()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QStringList went;
    // The optional list receives what was sent. The verdict alone would not do here, since it is
    // also empty when Send is held with its reason.
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(!went.isEmpty(), "held for a value the device takes");
}

void tst_ConsoleEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    // A case added to editors() is picked up here without further work. The map is sorted, so the
    // rows run in order of name and not of insertion.
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_ConsoleEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    // The field shows "4V" for these keys, so the comparison has to be made with the raised text.
    QTest::newRow("ship-name-typed-lower") << all.value(QStringLiteral("ssd-ship-name")) << QStringLiteral("4v");
    QTest::newRow("call-sign-send-before-an-edit") << all.value(QStringLiteral("ssd-call-sign")) << QStringLiteral("");
    QTest::newRow("epv-send-before-an-edit") << all.value(QStringLiteral("epv-value")) << QStringLiteral("");
    QTest::newRow("pzrn-raw-config-before-an-edit") << all.value(QStringLiteral("pzrn-raw-field-3")) << QStringLiteral("");
    QTest::newRow("test-row-empty") << all.value(QStringLiteral("test-command-row")) << QStringLiteral("");
    // Any number of the box went: MMSI 000000000, -00000005, 1234567890.
    QTest::newRow("pmid-mmsi-zero") << all.value(QStringLiteral("pmid-mmsi")) << QStringLiteral("0");
    // Padded to nine characters the sign would pass a test of length alone; the digit loop in the
    // case is what catches it.
    QTest::newRow("pmid-mmsi-negative") << all.value(QStringLiteral("pmid-mmsi")) << QStringLiteral("-5");
    // One digit more than an MMSI has, and past the 999999999 bound of the generated numbers.
    QTest::newRow("pmid-mmsi-ten-digits") << all.value(QStringLiteral("pmid-mmsi")) << QStringLiteral("1234567890");
    QTest::newRow("pmid-imo-negative") << all.value(QStringLiteral("pmid-imo")) << QStringLiteral("-5");
}

void tst_ConsoleEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    // No list is asked for, so a row passes whether the text goes correctly or Send is held with a
    // reason.
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_ConsoleEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    // There is no typed column in this test: the text comes from the generator stored in each
    // case.
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The macro supplies main() with the application object that widgets need. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_ConsoleEditorInputs)
#include "tst_ConsoleEditorInputs.moc"
