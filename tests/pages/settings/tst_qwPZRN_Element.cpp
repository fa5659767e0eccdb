// The proprietary parameter row: what it shows for a record, that showing
// writes nothing back, how edits read back in the notation shown, and the
// sentence of "Config".
#include "pages/settings/qwPZRN_Element.h"

#include "device/xData_ZARN.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include "tstSentence.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The default sub id 3 is the one most test rows are built with, so a record made here belongs to
// such a row unless another sub id is passed, as receivedRecord() does with 4. The setters fill it
// without a reply sentence; deviceFieldsGoBackAsTheyCame() builds its record from one instead.
xPZRNPar record(int64_t value, const char* text = "", const char* title = "", int32_t subId = 3)
{
    xPZRNPar r;
    r.setFormatter("USER");
    r.setFunctionId(183);
    r.setSubId(subId);
    r.setValue(value);
    r.setText(text);
    r.setTitle(title);
    return r;
}

// "sub value text config title comment": the shown widgets, "-" for hidden.
QString visibility(const qwPZRN_Element& row)
{
    QStringList out;
    const QList<QWidget*> widgets{row.getSubIdWidget(), row.getValueWidget(), row.getTextWidget(),
                                  row.getConfigWidget(), row.getTitle(), row.getComment()};
    // isHidden() tells an explicitly hidden widget from one that is merely not on screen. The
    // tests never show the row, so isVisible() would be false for all six widgets and tell
    // nothing.
    for (QWidget* w : widgets)
        out << (w->isHidden() ? QStringLiteral("-") : QStringLiteral("+"));
    return out.join(QString());
}

} // namespace

// QTest runs a slot that has a _data partner once for each row of that table. Only
// deviceFieldsGoBackAsTheyCame() passes a reply through the store of xData_ZARN; no init() clears
// it between rows, so each reply has to overwrite what the one before left.
class tst_qwPZRN_Element : public QObject
{
    Q_OBJECT
private slots:
    void display_data();
    void display();
    void readBack_data();
    void readBack();
    void config_data();
    void config();
    void deviceFieldsGoBackAsTheyCame_data();
    void deviceFieldsGoBackAsTheyCame();
    void receivedRecord();
};

void tst_qwPZRN_Element::display_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // In each row exactly one of the two fields is read-only. A plain record with a value has its
    // value open and its text locked; a plain record without a value, and a titled XDR record,
    // have it the other way round.
    QTest::addColumn<bool>("valueReadOnly");
    QTest::addColumn<bool>("textReadOnly");
    QTest::addColumn<QString>("visible");

    const int plain = qwPZRN_Element::PzrnData_Plain;
    const int xdr = qwPZRN_Element::PzrnData_XDR;
    QTest::newRow("absent") << qlonglong(xPZRNPar::NoValue) << "" << plain << "" << true << false << "++++--";
    // 65535 is the last value above zero that shows in decimal; one more gives eight hexadecimal
    // digits.
    QTest::newRow("65535") << 65535LL << "Rate" << plain << "65535" << false << true << "+++++-";
    QTest::newRow("65536") << 65536LL << "" << plain << "0x00010000" << false << true << "++++--";
    QTest::newRow("-32768") << -32768LL << "" << plain << "-32768" << false << true << "++++--";
    // Below -32768 the hexadecimal form is the 32-bit two's complement: 4294967296 - 32769 =
    // 4294934527, which is 0xFFFF7FFF.
    QTest::newRow("-32769") << -32769LL << "Offset" << plain << "0xFFFF7FFF" << false << true << "+++++-";
    // 67 is the ASCII code of "C", and a titled XDR row shows the character instead of the number.
    // Such a row also hides its sub id and Config.
    QTest::newRow("xdr-67") << 67LL << "Wind" << xdr << "C" << true << false << "-++-+-";
    // A number that is no printable character shows whole, never its low byte.
    QTest::newRow("xdr-3") << 3LL << "Wind" << xdr << "3" << true << false << "-++-+-";
    QTest::newRow("xdr-blank") << 32LL << "Wind" << xdr << "32" << true << false << "-++-+-";
    QTest::newRow("xdr-300") << 300LL << "Wind" << xdr << "300" << true << false << "-++-+-";
    // The low byte of -189 is 67, so cutting the value to a character would show "C", the same as
    // the valid record above.
    QTest::newRow("xdr-negative") << -189LL << "Wind" << xdr << "-189" << true << false << "-++-+-";
    QTest::newRow("xdr-absent") << qlonglong(xPZRNPar::NoValue) << "Wind" << xdr << "" << true << false << "-++-+-";
    // Without a title an XDR record gets no character: 67 shows as a number with the read-only
    // flags of a plain record, and all six widgets are hidden.
    QTest::newRow("xdr-untitled") << 67LL << "" << xdr << "67" << false << true << "------";
}

void tst_qwPZRN_Element::display()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, title);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(bool, valueReadOnly);
    QFETCH(bool, textReadOnly);
    QFETCH(QString, visible);

    xPZRNPar outside = record(value, "TXT", title.toLatin1().constData());
    // The row starts with value 0, which no table row uses, so a field that kept its first content
    // would fail the comparison.
    qwPZRN_Element row(record(0));
    // The spy comes before the kind and the record are set, so a change reported by either step is
    // counted and breaks the zero expected at the end.
    QSignalSpy changed(&row, &xqWidget::signal_DataChanged);
    row.setDataType(kind);
    row.setPZRNDataRef(&outside);
    QCOMPARE(row.getValueWidget()->text(), shown);
    QCOMPARE(row.getValueWidget()->isReadOnly(), valueReadOnly);
    QCOMPARE(row.getTextWidget()->isReadOnly(), textReadOnly);
    QCOMPARE(row.getTextWidget()->text(), QStringLiteral("TXT"));
    QCOMPARE(visibility(row), visible);
    // Showing the record is no edit: it stays as it was.
    QCOMPARE(qlonglong(outside.value()), value);
    QCOMPARE(outside.text(), std::string("TXT"));
    QCOMPARE(changed.count(), 0);
}

void tst_qwPZRN_Element::readBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qlonglong>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qlonglong>("stored");

    const int plain = qwPZRN_Element::PzrnData_Plain;
    QTest::newRow("cleared-is-absent") << plain << 12LL << "" << qlonglong(xPZRNPar::NoValue);
    QTest::newRow("decimal") << plain << 12LL << "-5" << -5LL;
    QTest::newRow("hex-as-shown") << plain << 12LL << "0x00010000" << 65536LL;
    // Hexadecimal input reads back as a signed 32-bit pattern, the reverse of how it is shown:
    // 4294934527 - 4294967296 = -32769.
    QTest::newRow("hex-negative-as-shown") << plain << 12LL << "0xFFFF7FFF" << -32769LL;
    // What is no number was not typed as one: the record keeps its value.
    QTest::newRow("not-a-number") << plain << 12LL << "12a" << 12LL;
    QTest::newRow("bad-hex") << plain << 12LL << "0xZZ" << 12LL;
    // An XDR row's character is never read back.
    QTest::newRow("xdr-keeps-value") << int(qwPZRN_Element::PzrnData_XDR) << 67LL << "D" << 67LL;
}

void tst_qwPZRN_Element::readBack()
{
    QFETCH(int, kind);
    QFETCH(qlonglong, start);
    QFETCH(QString, typed);
    QFETCH(qlonglong, stored);

    // The title keeps the XDR row in its character form; display() shows that an untitled one
    // falls back to a number.
    xPZRNPar outside = record(start, "", "Title");
    qwPZRN_Element row(record(0));
    row.setDataType(kind);
    row.setPZRNDataRef(&outside);
    // Created after the setup, unlike in display(), so that it counts the edit alone.
    QSignalSpy changed(&row, &xqWidget::signal_DataChanged);
    row.getValueWidget()->setText(typed);
    QCOMPARE(qlonglong(outside.value()), stored);
    // One edit gives one report even if the record did not take it: "12a" leaves 12 stored, and
    // the change is still announced.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);

    // An unedited hexadecimal field gives back the value it shows.
    outside.setValue(-32769);
    // The value was changed in the record behind the row's back, so the field still holds the
    // typed text until it is refreshed.
    row.updateDisp();
    row.getTextWidget()->setText(QStringLiteral("NEW"));
    QCOMPARE(outside.text(), std::string("NEW"));
    // Read without its sign, the 0xFFFF7FFF in the field would turn the record into 4294934527
    // once the text is edited. The XDR row is left out because its value field is never read back.
    if (kind == qwPZRN_Element::PzrnData_Plain)
        QCOMPARE(outside.value(), int64_t(-32769));
    // A text the sentence cannot carry as typed is refused and shown in
    // error; the stored one stays, and Config sends nothing.
    QSignalSpy configured(&row, &qwPZRN_Element::signal_Configure);
    // The comma separates the fields of a sentence, so "A,B" would arrive as two fields; the other
    // text has characters outside ASCII.
    for (const QString& unfit : {QStringLiteral("A,B"), QString::fromUtf8("CAFÉ €")}) {
        row.getTextWidget()->setText(unfit);
        QVERIFY2(row.getTextWidget()->isError(), qPrintable(unfit));
        QCOMPARE(outside.text(), std::string("NEW"));
        row.getConfigWidget()->click();
        QCOMPARE(configured.count(), 0);
    }
    // A run of blanks is the user's text: taken as typed.
    row.getTextWidget()->setText(QStringLiteral("AB  12"));
    // A fitting text after two refused ones clears the error and is stored, so a refusal does not
    // stick.
    QVERIFY(!row.getTextWidget()->isError());
    QCOMPARE(outside.text(), std::string("AB  12"));
}

void tst_qwPZRN_Element::config_data()
{
    QTest::addColumn<int>("subId");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sentence");
    QTest::newRow("value") << 3 << "5" << "" << tstSentence::withChecksum("$PZRN,C,USER,183,3,5,");
    // An emptied value field goes as 0.
    QTest::newRow("empty-value-field") << 3 << "" << "ABC" << tstSentence::withChecksum("$PZRN,C,USER,183,3,0,ABC");
    // What is typed in hexadecimal leaves in decimal: 0x00010000 goes as 65536.
    QTest::newRow("hex-as-shown") << 3 << "0x00010000" << "" << tstSentence::withChecksum("$PZRN,C,USER,183,3,65536,");
    QTest::newRow("no-sub-id") << int(xPZRNPar::Absent) << "7" << "" << tstSentence::withChecksum("$PZRN,C,USER,183,,7,");
}

void tst_qwPZRN_Element::config()
{
    QFETCH(int, subId);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QByteArray, sentence);

    // This record keeps sub id 3 in every row, also in "no-sub-id", where the sentence is expected
    // with an empty sub id field. The sentence therefore has to take its sub id from the row's own
    // record, not from the one it refers to.
    xPZRNPar outside = record(9);
    qwPZRN_Element row(record(1, "", "", subId));
    // The widget shows the plain number even for Absent; only the sentence leaves the field empty.
    QCOMPARE(row.getSubIdWidget()->text(), QString::number(subId));
    row.setPZRNDataRef(&outside);
    QSignalSpy configured(&row, &qwPZRN_Element::signal_Configure);
    row.getValueWidget()->setText(value);
    // The referenced record has a value, which locks the text field, as display() shows; it is
    // opened here before the text goes in.
    row.getTextWidget()->setReadOnly(false);
    row.getTextWidget()->setText(text);
    row.getConfigWidget()->click();
    QCOMPARE(configured.count(), 1);
    QCOMPARE(configured.at(0).at(0).toString().toLatin1(), sentence);
    // Config marks the row's own record with the same status letter the sentence carries.
    QCOMPARE(row.ownRecord().ssf(), 'C');
}

void tst_qwPZRN_Element::deviceFieldsGoBackAsTheyCame_data()
{
    QTest::addColumn<QString>("valueField"); // the reply's value and text fields
    QTest::addColumn<QString>("textField");
    QTest::addColumn<QString>("valueEdit"); // typed into the row; null: untouched
    QTest::addColumn<QString>("textEdit");
    QTest::addColumn<QString>("shownValue");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QByteArray>("sent"); // empty: Config refused
    QTest::addColumn<QString>("refusal");

    // A default-constructed QString is null, while "" in a table row is empty but not null. That
    // difference separates "not edited" from "emptied by the user".
    const QString untouched;
    // Takes the last two fields, value and text, and puts them behind the fixed head: c("8,A^2CB")
    // is the sentence with value 8 and the escaped text, checksum included.
    const auto c = [](const char* fields) { return tstSentence::withChecksum(QByteArray("$PZRN,C,USER,183,3,") + fields); };
    const QString badValue = QString::fromLatin1(qwPZRN_Element::RefusedValue);
    const QString badText = QString::fromLatin1(qwPZRN_Element::RefusedText);
    // Past the signed 32-bit range a value shows in decimal, not in hexadecimal. As 0xFFFFFFFF
    // this one would read back as -1.
    QTest::newRow("all-32-bits-set") << "4294967295" << "" << untouched << untouched << "4294967295" << ""
                                     << c("4294967295,") << "";
    QTest::newRow("above-signed-32") << "3000000000" << "" << untouched << untouched << "3000000000" << ""
                                     << c("3000000000,") << "";
    // 4294967400 is 2^32 + 104, so anything that narrows it to 32 bits on the way would send 104.
    QTest::newRow("beyond-32-bits") << "4294967400" << "" << untouched << untouched << "4294967400" << ""
                                    << c("4294967400,") << "";
    QTest::newRow("below-signed-32") << "-2147483649" << "" << untouched << untouched << "-2147483649" << ""
                                     << c("-2147483649,") << "";
    // The field shows 31 but 0x1F is sent, so an untouched value goes out from the received field,
    // not from the number shown.
    QTest::newRow("hex-field-as-it-came") << "0x1F" << "" << untouched << untouched << "31" << "" << c("0x1F,") << "";
    QTest::newRow("hex-shown-goes-as-it-came") << "-40000" << "" << untouched << untouched << "0xFFFF63C0" << ""
                                               << c("-40000,") << "";
    QTest::newRow("typed-decimal-above-signed-32") << "5" << "" << "3000000000" << untouched << "3000000000" << ""
                                                   << c("3000000000,") << "";
    // Typed hexadecimal has no received form to repeat and is sent as the signed decimal:
    // 0xFFFF63C0 is 4294927296, less 4294967296 gives -40000.
    QTest::newRow("typed-hex-as-shown") << "5" << "" << "0xFFFF63C0" << untouched << "0xFFFF63C0" << ""
                                        << c("-40000,") << "";
    QTest::newRow("typed-no-number") << "5" << "" << "12a" << untouched << "12a" << "" << QByteArray() << badValue;
    // Too large even for 64 bits, the input counts as no number and gets that refusal, not the one
    // that names the range.
    QTest::newRow("typed-beyond-64-bits") << "5" << "" << "99999999999999999999" << untouched
                                          << "99999999999999999999" << "" << QByteArray() << badValue;
    // What the typed value's 32-bit field cannot carry is refused, in the
    // field's error state, whatever the device reported it once held.
    const auto outside = [](const char* typed) {
        // The accepted range joins the signed and the unsigned 32-bit ranges, from -2147483648 up
        // to 4294967295. The refusal names the input as typed, then both limits.
        return QString::fromLatin1(qwPZRN_Element::RefusedRange).arg(QLatin1String(typed)).arg(-2147483648LL).arg(4294967295LL);
    };
    QTest::newRow("typed-past-32-bits") << "4294967400" << "" << "99999999999" << untouched << "99999999999" << ""
                                        << QByteArray() << outside("99999999999");
    // 0x100000000 is 4294967296, one past the upper limit.
    QTest::newRow("typed-hex-past-32-bits") << "5" << "" << "0x100000000" << untouched << "0x100000000" << ""
                                            << QByteArray() << outside("0x100000000");
    // The same number is sent when it came from the device untouched, as in "below-signed-32";
    // only typing it is refused.
    QTest::newRow("typed-below-32-bits") << "5" << "" << "-2147483649" << untouched << "-2147483649" << ""
                                         << QByteArray() << outside("-2147483649");
    QTest::newRow("typed-all-32-bits-set") << "5" << "" << "4294967295" << untouched << "4294967295" << ""
                                           << c("4294967295,") << "";
    // An emptied field goes as 0, whereas a value field that arrived empty goes back empty, as the
    // next row shows.
    QTest::newRow("typed-emptied") << "5" << "" << "" << untouched << "" << "" << c("0,") << "";
    // "^2C" stands for the comma by its hexadecimal code, so the text shows a real comma while the
    // received form can still travel in one field.
    QTest::newRow("escaped-text-as-it-came") << "" << "HIT^2C HELP" << untouched << untouched << "" << "HIT, HELP"
                                             << c(",HIT^2C HELP") << "";
    QTest::newRow("escaped-text-with-value") << "7" << "A^5EB" << untouched << untouched << "7" << "A^B"
                                             << c("7,A^5EB") << "";
    // Once the text is edited its received escape no longer applies, and a comma in the new text
    // is refused like any other typed comma.
    QTest::newRow("escaped-text-edited-unfit") << "" << "HIT^2C HELP" << untouched << "HIT, ME" << "" << "HIT, ME"
                                               << QByteArray() << badText;
    QTest::newRow("escaped-text-edited") << "" << "HIT^2C HELP" << untouched << "HIT HELP" << "" << "HIT HELP"
                                         << c(",HIT HELP") << "";
    // Editing the value does not touch the text: each field decides for itself whether its
    // received form goes back.
    QTest::newRow("value-edited-text-as-it-came") << "7" << "A^2CB" << "8" << untouched << "8" << "A,B"
                                                  << c("8,A^2CB") << "";
}

// What the device reported shows as it holds it, and what the user did not
// edit goes back exactly as it came; what cannot go as shown is refused.
void tst_qwPZRN_Element::deviceFieldsGoBackAsTheyCame()
{
    QFETCH(QString, valueField);
    QFETCH(QString, textField);
    QFETCH(QString, valueEdit);
    QFETCH(QString, textEdit);
    QFETCH(QString, shownValue);
    QFETCH(QString, shownText);
    QFETCH(QByteArray, sent);
    QFETCH(QString, refusal);

    QVERIFY(xData_ZARN::updateByNmea0183(
        {"$PZRN", "R", "USER", "183", "3", valueField.toStdString(), textField.toStdString()}));
    const xPZRNPar reply = xData_ZARN::pzrnData();
    QVERIFY(reply.isUpdated());
    qwPZRN_Element row(reply);
    QSignalSpy configured(&row, &qwPZRN_Element::signal_Configure);
    // Before an edit Config is open for every reply, including values that would be refused if
    // typed.
    QVERIFY(row.getConfigWidget()->isEnabled());
    if (!valueEdit.isNull())
        row.getValueWidget()->setText(valueEdit);
    if (!textEdit.isNull()) {
        row.getTextWidget()->setReadOnly(false);
        row.getTextWidget()->setText(textEdit);
    }
    QCOMPARE(row.getValueWidget()->text(), shownValue);
    QCOMPARE(row.getTextWidget()->text(), shownText);
    QCOMPARE(row.getConfigWidget()->isEnabled(), refusal.isEmpty());
    // Only a refused value marks the value field. With a refused text Config is closed too, but
    // the value field stays out of its error state.
    QCOMPARE(row.getValueWidget()->isError(), !refusal.isEmpty() && refusal != QString::fromLatin1(qwPZRN_Element::RefusedText));
    QCOMPARE(row.getConfigWidget()->toolTip(), refusal);
    row.getConfigWidget()->click();
    // A disabled button ignores click(), so a refused row has recorded no signal, and the
    // comparisons below would read an entry that is not there.
    if (sent.isEmpty()) {
        QCOMPARE(configured.count(), 0);
        return;
    }
    QCOMPARE(configured.count(), 1);
    QCOMPARE(configured.at(0).at(0).toString().toLatin1(), sent);
}

void tst_qwPZRN_Element::receivedRecord()
{
    qwPZRN_Element row(record(1, "OLD"));
    row.updatePZRN(record(5, "X", "", 4)); // another sub id
    QCOMPARE(row.getValueWidget()->text(), QStringLiteral("1"));
    // Same sub id as the row, so this record is taken. With its value absent the value field
    // empties and the text field, locked while there was a value, opens.
    row.updatePZRN(record(xPZRNPar::NoValue, "NEW"));
    QCOMPARE(row.getValueWidget()->text(), QString());
    QCOMPARE(row.getTextWidget()->text(), QStringLiteral("NEW"));
    QVERIFY(!row.getTextWidget()->isReadOnly());
}

// The widgets need a QApplication, which the main() from QTEST_MAIN creates.
QTEST_MAIN(tst_qwPZRN_Element)
#include "tst_qwPZRN_Element.moc"
