#include "core/ui/xqStyleSheet.h"
#include "support/xCursorStack.h"
#include "widgets/base/xqLineEdit.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QToolTip>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValidator>
#include <QtTest>

namespace {
using Kind = xqLineEdit::xLineEdit_InputMask;

// "mmsi", "digits:n", "hex:n", "type:kind:a:b": the form a page applies.
void applyForm(xqLineEdit& edit, const QString& form)
{
    const QStringList p = form.split(QLatin1Char(':'));
    if (p[0] == QLatin1String("mmsi"))
        edit.setInputMask_MMSI();
    else if (p[0] == QLatin1String("digits"))
        edit.setInputMask_Digits(p[1].toInt());
    else if (p[0] == QLatin1String("hex"))
        edit.setInputMask_Hex(p[1].toInt());
    else if (p[0] == QLatin1String("type"))
        edit.setInputMaskType(Kind(p[1].toInt()), p[2].toInt(), p[3].toInt());
}

QVariant errorProperty(const xqLineEdit& edit)
{
    return edit.property(xqLineEdit::m_PropertyName);
}

// A drag or drop of the given data on the field.
template <class Event>
bool offer(xqLineEdit& edit, QMimeData* data)
{
    Event event(QPoint(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &event);
    return event.isAccepted();
}

// Counts the widgets it polishes.
class tPolishCount : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        ++m_Polished;
        QProxyStyle::polish(widget);
    }
    int m_Polished = 0;
};
} // namespace

// The text field: its input forms, what typing does in each, the error state
// and its look, the free-text check, change state, drops and the hover cursor.
class tst_xqLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xCursorStack::take(); }

    void forms_data();
    void forms();
    void typing_data();
    void typing();
    void oneTextChangedPerKey();
    void formsAndRules();
    void sentenceSafety_data();
    void sentenceSafety();
    void errorStateAndItsLook();
    void changeIsCaseSensitive();
    void refusedTypedTextStaysChanged_data();
    void refusedTypedTextStaysChanged();
    void sentenceTextPastItsLimit();
    void drops_data();
    void drops();
    void hoverCursor_data();
    void hoverCursor();
};

void tst_xqLineEdit::forms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maxValue");

    QTest::newRow("mmsi") << "mmsi" << "000000000" << int(Kind::InputMask_MMSI) << -1;
    QTest::newRow("four-digits") << "digits:4" << "0000" << int(Kind::InputMask_Digit) << -1;
    QTest::newRow("hex-16") << "hex:16" << "0000000000000000" << int(Kind::InputMask_Hex) << -1;
    QTest::newRow("digit-kind-with-maximum") << "type:2:3:255" << "000" << int(Kind::InputMask_Digit) << 255;
    QTest::newRow("digit-kind-maximum-0-is-none") << "type:2:3:0" << "000" << int(Kind::InputMask_Digit) << -1;
    QTest::newRow("six-bit-kind") << "type:3:20:-1" << "" << int(Kind::InputMask_Ais_6bit_ASCII) << -1;
    QTest::newRow("sentence-text-kind") << "type:5:10:-1" << "" << int(Kind::InputMask_SentenceText) << -1;
    QTest::newRow("mmsi-kind-applies-the-form") << "type:1:0:-1" << "000000000" << int(Kind::InputMask_MMSI) << -1;
    QTest::newRow("six-bit-after-hex-keeps-the-text") << "hex:4 type:3:20:-1" << "0000" << int(Kind::InputMask_Ais_6bit_ASCII) << -1;
    QTest::newRow("hex-kind-applies-the-form") << "type:4:2:-1" << "00" << int(Kind::InputMask_Hex) << -1;
}

// Every form starts with its default text, refuses none of it, and has no
// mask, validator or length limit that could drop a key.
void tst_xqLineEdit::forms()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, maxValue);
    xqLineEdit edit;
    for (const QString& step : form.split(QLatin1Char(' ')))
        applyForm(edit, step);
    QCOMPARE(edit.text(), text);
    QCOMPARE(int(edit.inputMaskType()), kind);
    QCOMPARE(edit.maxValue(), maxValue);
    QVERIFY(!edit.isError());
    QCOMPARE(edit.refusal(), QString());
    QCOMPARE(edit.inputMask(), QString());
    QVERIFY(!edit.validator());
    QCOMPARE(edit.maxLength(), 32767);
    if (form == QLatin1String("digits:4")) // as wide as four wide characters need
        QCOMPARE(edit.maximumWidth(),
                 4 * QFontMetrics(edit.font()).maxWidth() * 2 + 3 * xqStyleSheet::getThePadding());
}

void tst_xqLineEdit::typing_data()
{
    QTest::addColumn<QString>("form");
    // Each: the field emptied, then the keys; "paste:" pastes the rest.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("text");    // what the field holds: everything typed
    QTest::addColumn<QString>("refusal"); // the reason shown, "" none

    const QString notDigit = QStringLiteral("is not taken: digits 0-9 only");
    QTest::newRow("digit-above-maximum") << "type:2:3:255" << QStringList{"256"} << "256" << "256 is above 255";
    QTest::newRow("digit-back-to-maximum") << "type:2:3:255" << QStringList{"256", "255"} << "255" << "";
    QTest::newRow("digit-maximum-0-never-errs") << "type:2:3:0" << QStringList{"999"} << "999" << "";
    QTest::newRow("digits-letter-kept") << "digits:3" << QStringList{"1a2"} << "1a2"
                                        << "character 2 (\"a\") " + notDigit;
    QTest::newRow("digits-past-their-number") << "digits:3" << QStringList{"1234"} << "1234"
                                              << "4 characters, at most 3 are taken";
    QTest::newRow("mmsi-nine-digits") << "mmsi" << QStringList{"244123456"} << "244123456" << "";
    QTest::newRow("mmsi-short") << "mmsi" << QStringList{"24412"} << "24412" << "5 digits, an MMSI has 9";
    QTest::newRow("mmsi-letter") << "mmsi" << QStringList{"24412345x"} << "24412345x"
                                 << "character 9 (\"x\") " + notDigit;
    QTest::newRow("mmsi-ten-digits") << "mmsi" << QStringList{"2441234567"} << "2441234567"
                                     << "10 characters, at most 9 are taken";
    QTest::newRow("mmsi-pasted-blank") << "mmsi" << QStringList{"paste:244 23456"} << "244 23456"
                                       << "character 4 (U+0020) " + notDigit;
    QTest::newRow("hex-upper-case") << "hex:4" << QStringList{"a1b2"} << "A1B2" << "";
    QTest::newRow("hex-not-hex") << "hex:4" << QStringList{"a1g2"} << "A1G2"
                                 << "character 3 (\"G\") is not taken: hexadecimal digits 0-9, A-F only";
    QTest::newRow("hex-short") << "hex:4" << QStringList{"a1"} << "A1" << "2 digits, 4 are needed";
    const QString sixBit =
        QStringLiteral("is not taken: AIS six-bit text only: A-Z, 0-9, blank and \"#%&'()+-./:;<=>?@[]_");
    QTest::newRow("six-bit-upper-case") << "type:3:20:-1" << QStringList{"abc"} << "ABC" << "";
    QTest::newRow("six-bit-brace-kept") << "type:3:20:-1" << QStringList{"a{"} << "A{"
                                        << "character 2 (\"{\") " + sixBit;
    QTest::newRow("six-bit-tilde-kept") << "type:3:20:-1" << QStringList{"a~b"} << "A~B"
                                        << "character 2 (\"~\") " + sixBit;
    QTest::newRow("six-bit-comma-is-reserved") << "type:3:20:-1" << QStringList{"a,b"} << "A,B"
                                               << "character 2 (\",\") " + sixBit;
    QTest::newRow("six-bit-reserved-removed") << "type:3:20:-1" << QStringList{"a*", "ab"} << "AB" << "";
    // Only a-z are raised: any other letter stays as typed, one character
    // for one, and is refused as typed.
    QTest::newRow("six-bit-umlaut-pasted") << "type:3:20:-1" << QStringList{QString::fromUtf8("paste:Müller")}
                                           << QString::fromUtf8("MüLLER") << "character 2 (\"ü\") " + sixBit;
    QTest::newRow("six-bit-sharp-s-kept") << "type:3:20:-1" << QStringList{QStringLiteral("stra\u00DFe")}
                                          << QStringLiteral("STRA\u00DFE") << "character 5 (\"\u00DF\") " + sixBit;
    QTest::newRow("six-bit-dotless-i-pasted") << "type:3:20:-1" << QStringList{QStringLiteral("paste:\u0131mo")}
                                            << QStringLiteral("\u0131MO") << "character 1 (\"\u0131\") " + sixBit;
    QTest::newRow("six-bit-past-20") << "type:3:20:-1" << QStringList{"abcdefghijklmnopqrstuvw"}
                                     << "ABCDEFGHIJKLMNOPQRSTUVW" << "23 characters, at most 20 are taken";
    QTest::newRow("six-bit-without-length-one-character") << "type:3:0:-1" << QStringList{"ab"} << "AB"
                                                          << "2 characters, at most 1 are taken";
    QTest::newRow("armoured-carries-framing") << "type:6:10:-1" << QStringList{"a,b*"} << "A,B*" << "";
    QTest::newRow("armoured-brace") << "type:6:10:-1" << QStringList{"a{"} << "A{"
                                    << "character 2 (\"{\") is not taken: AIS six-bit text only: A-Z, 0-9, blank "
                                       "and !\"#$%&'()*+,-./:;<=>?@[\\]^_";
    const QString sentence = QStringLiteral("is not taken: a sentence carries no , * $ ! \\ ^ ~, no control "
                                            "character and nothing outside printable ASCII");
    QTest::newRow("sentence-text-keeps-case") << "type:5:0:-1" << QStringList{"Hello 1"} << "Hello 1" << "";
    QTest::newRow("sentence-text-backslash") << "type:5:0:-1" << QStringList{"a\\b"} << "a\\b"
                                             << "character 2 (\"\\\") " + sentence;
    QTest::newRow("sentence-text-tab-pasted") << "type:5:0:-1" << QStringList{"paste:a\tb"} << "a\tb"
                                              << "character 2 (U+0009) " + sentence;
    QTest::newRow("sentence-text-past-4") << "type:5:4:-1" << QStringList{"abcdef"} << "abcdef"
                                          << "6 characters, at most 4 are taken";
    QTest::newRow("plain-field-takes-anything") << "type:0:0:-1" << QStringList{"a,b"} << "a,b" << "";
}

// What is typed or pasted stays in the field; a text the form refuses shows
// the error look and carries its reason.
void tst_xqLineEdit::typing()
{
    QFETCH(QString, form);
    QFETCH(QStringList, typed);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    xqLineEdit edit;
    applyForm(edit, form);
    for (const QString& keys : typed) {
        edit.clear();
        edit.home(false);
        if (keys.startsWith(QLatin1String("paste:"))) {
            QApplication::clipboard()->setText(keys.mid(6));
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&edit, keys);
        }
    }
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), text.size()); // the upper case moves no cursor
    QCOMPARE(edit.refusal(), refusal);
    const bool error = !refusal.isEmpty();
    QCOMPARE(edit.isError(), error);
    QCOMPARE(errorProperty(edit), error ? QVariant(1) : QVariant());
}

// Sentence text past its limit is never cut, typed, pasted or set by the
// program: it stays in the error state until it fits.
void tst_xqLineEdit::sentenceTextPastItsLimit()
{
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_SentenceText, 4, -1);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    edit.insert(QStringLiteral("cde"));
    QCOMPARE(edit.text(), QStringLiteral("abcde"));
    QVERIFY(edit.isError());
    edit.setText(QStringLiteral("abcdef"));
    QCOMPARE(edit.text(), QStringLiteral("abcdef"));
    QVERIFY(edit.isError());
    edit.setText(QStringLiteral("abcd"));
    QVERIFY(!edit.isError());
}

// Turning the text to upper case happens inside the change: the slot sees
// one change per key, and so does anyone else.
void tst_xqLineEdit::oneTextChangedPerKey()
{
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 20, -1);
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("a")); // as typed, before the upper case
    QCOMPARE(edit.text(), QStringLiteral("ABC"));
}

// A new form replaces the earlier one; the caller's rule is asked after the
// form's, and the reason is announced, named after the field's label and
// shown in its tool tip.
void tst_xqLineEdit::formsAndRules()
{
    QWidget host;
    auto* label = new QLabel(QStringLiteral("Call sign:"), &host);
    auto* edit = new xqLineEdit(&host);
    edit->setNameLabel(label);
    edit->setToolTip(QStringLiteral("The ship's call sign"));
    edit->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 5, -1);
    edit->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 10, -1);
    QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
    QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(edit->refusal(), QStringLiteral("12 characters, at most 10 are taken"));

    QSignalSpy announced(edit, &xqLineEdit::refusalChanged);
    edit->setRule([](const QString& text) {
        return text.startsWith(QLatin1Char('X')) ? QStringLiteral("no X first") : QString();
    });
    QCOMPARE(announced.size(), 0); // the form's reason still stands first
    edit->setText(QStringLiteral("XY"));
    QCOMPARE(edit->refusal(), QStringLiteral("no X first"));
    QCOMPARE(edit->namedRefusal(), QStringLiteral("Call sign: no X first"));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("no X first"));

    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(edit, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("no X first\n\nThe ship's call sign"));

    edit->setText(QStringLiteral("YX"));
    QCOMPARE(edit->refusal(), QString());
    QVERIFY(!edit->isError());
    QCOMPARE(announced.size(), 2);
    QCOMPARE(edit->namedRefusal(), QString());

    edit->setInputMaskType(xqLineEdit::InputMask_Digit, 3, -1);
    QCOMPARE(edit->text(), QStringLiteral("000"));
    QVERIFY(!edit->isError());

    // Form and rule taken away, a refusal they made goes with them.
    edit->setText(QStringLiteral("X1"));
    QVERIFY(edit->isError());
    edit->setRule(nullptr);
    edit->setInputMaskType(xqLineEdit::InputMask_None, 0, -1);
    QCOMPARE(edit->refusal(), QString());
    QVERIFY(!edit->isError());
}

void tst_xqLineEdit::sentenceSafety_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("safe");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("six-bit-text") << "MY BOAT-1 @#%&()+./:;<=>?[]_" << true;
    QTest::newRow("lower-case-and-quotes") << "it's \"fine\"" << true;
    // Blanks are text, runs of them included: a sentence carries them as typed.
    QTest::newRow("two-blanks-in-a-row") << "AB  12" << true;
    // Texts a sentence would carry otherwise than typed (the rule's own table
    // is the model's, xNmea0183_ex::isSentenceText).
    QTest::newRow("not-ascii") << QString::fromUtf8("CAFÉ €") << false;
    for (const char* reserved : {"\r", "\n", "$", "*", ",", "!", "\\", "^", "~", "\x7f", "\t", "\x01"})
        QTest::newRow(qPrintable(QStringLiteral("reserved-0x%1").arg(uchar(reserved[0]), 2, 16, QLatin1Char('0'))))
            << QStringLiteral("AB%1C").arg(QLatin1String(reserved)) << false;
}

// The one check of every free-text field that goes into a sentence; a field
// with such a form follows it on every change, the program's own included.
void tst_xqLineEdit::sentenceSafety()
{
    QFETCH(QString, text);
    QFETCH(bool, safe);
    QCOMPARE(xqLineEdit::isSentenceSafe(text), safe);
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_SentenceText, 0, -1);
    edit.setText(text);
    QCOMPARE(edit.isError(), !safe);
    edit.setText(QStringLiteral("OK"));
    QVERIFY(!edit.isError());
}

void tst_xqLineEdit::errorStateAndItsLook()
{
    QWidget host;
    host.setStyleSheet(xqLineEdit::genStyleSheet());
    auto* edit = new xqLineEdit(&host);
    edit->resize(80, 24);
    host.resize(100, 40);
    const QRgb red = qRgb(255, 0, 0);
    const auto middle = [edit] { return edit->grab().toImage().pixel(edit->width() / 2, edit->height() / 2); };
    QVERIFY(middle() != red);
    edit->setTheError(true);
    QVERIFY(edit->isError());
    QCOMPARE(errorProperty(*edit), QVariant(1));
    QCOMPARE(middle(), red);
    edit->setTheError(false);
    QVERIFY(!edit->isError());
    QVERIFY(!errorProperty(*edit).isValid()); // removed: the error rule no longer matches
    QVERIFY(middle() != red);
    edit->setTheProperty(1); // the look alone
    QCOMPARE(middle(), red);
    QVERIFY(!edit->isError());

    // The state is set again on every key: only a change of look repolishes.
    auto* style = new tPolishCount;
    style->setParent(edit);
    edit->setStyle(style);
    const int before = style->m_Polished;
    for (const bool error : {true, true, false, false, true})
        edit->setTheError(error);
    QCOMPARE(style->m_Polished - before, 2);
    QCOMPARE(errorProperty(*edit), QVariant(1));
    QVERIFY(edit->isError());
}

void tst_xqLineEdit::changeIsCaseSensitive()
{
    xqLineEdit edit;
    edit.setText(QStringLiteral("ABC"));
    edit.updatePreviousData();
    QVERIFY(!edit.isChanged());
    edit.setText(QStringLiteral("abc"));
    QVERIFY(edit.isChanged());
    edit.setText(QStringLiteral("ABC"));
    QVERIFY(!edit.isChanged());
}

// What the field holds counts as unchanged once stored, unless it is a text
// the user typed and the form refuses: that stays an edit, to be refused,
// until the program shows the device's value in its place.
void tst_xqLineEdit::refusedTypedTextStaysChanged_data()
{
    QTest::addColumn<QString>("typed");  // "" when the program set "shown"
    QTest::addColumn<QString>("shown");  // set by the program afterwards, or ""
    QTest::addColumn<bool>("changed");
    QTest::newRow("typed-taken") << "abc" << "" << false;
    QTest::newRow("typed-refused") << "a{c" << "" << true;
    QTest::newRow("typed-refused-then-device-value") << "a{c" << "XYZ" << false;
    QTest::newRow("device-value-refused-goes-back-as-it-came") << "" << "a{c" << false;
}

void tst_xqLineEdit::refusedTypedTextStaysChanged()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 20, -1);
    edit.setText(QStringLiteral("OLD"));
    edit.updatePreviousData();
    QTest::keyClicks(&edit, typed);
    if (!shown.isEmpty())
        edit.setText(shown);
    edit.updatePreviousData();
    QCOMPARE(edit.isChanged(), changed);
}

void tst_xqLineEdit::drops_data()
{
    QTest::addColumn<QStringList>("files"); // "+name" exists, "-name" does not
    QTest::addColumn<QString>("text");      // the file whose path stays, or "" for unchanged
    QTest::newRow("one-file") << QStringList{"+a.log"} << "a.log";
    QTest::newRow("two-files-last-stays") << QStringList{"+a.log", "+b.log"} << "b.log";
    QTest::newRow("missing-file-leaves-the-text") << QStringList{"-gone.log"} << "";
    QTest::newRow("missing-after-existing") << QStringList{"+a.log", "-gone.log"} << "a.log";
    QTest::newRow("folder") << QStringList{"+."} << ".";
}

void tst_xqLineEdit::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QUrl> urls;
    for (const QString& f : files) {
        const QString path = dir.filePath(f.mid(1));
        if (f.startsWith(QLatin1Char('+')) && f != QLatin1String("+.")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        urls << QUrl::fromLocalFile(f == QLatin1String("+.") ? dir.path() : path);
    }
    xqLineEdit edit;
    edit.setText(QStringLiteral("before"));
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(offer<QDragEnterEvent>(edit, &data));
    offer<QDropEvent>(edit, &data);
    const QString expected = text.isEmpty() ? QStringLiteral("before")
                             : text == QLatin1String(".")
                                 ? QDir::toNativeSeparators(dir.path())
                                 : QDir::toNativeSeparators(dir.filePath(text));
    QCOMPARE(edit.text(), expected);

    QMimeData plain; // text is no path: refused
    plain.setText(QStringLiteral("some text"));
    QVERIFY(!offer<QDragEnterEvent>(edit, &plain));
}

void tst_xqLineEdit::hoverCursor_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busyDuringHover");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("left"); // the stack after leave, top first
    QTest::newRow("enabled-text-cursor") << true << false << "text" << QStringList{};
    QTest::newRow("disabled-forbidden") << false << false << "forbidden" << QStringList{};
    QTest::newRow("busy-pushed-while-hovered-stays") << true << true << "busy" << QStringList{"busy"};
}

void tst_xqLineEdit::hoverCursor()
{
    QFETCH(bool, enabled);
    QFETCH(bool, busyDuringHover);
    QFETCH(QString, shown);
    QFETCH(QStringList, left);
    xqLineEdit edit;
    edit.setEnabled(enabled);
    QSignalSpy hovered(&edit, &xqLineEdit::hovered);
    xCursorStack::sendEnter(&edit);
    if (busyDuringHover)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCOMPARE(xCursorStack::peek().value(0), shown);
    xCursorStack::sendLeave(&edit);
    QCOMPARE(xCursorStack::peek(), left);
    QCOMPARE(hovered.size(), 2); // a disabled field reports hover as well
    QCOMPARE(hovered.at(0).at(0).toBool(), true);
    QCOMPARE(hovered.at(1).at(0).toBool(), false);
}

QTEST_MAIN(tst_xqLineEdit)
#include "tst_xqLineEdit.moc"
