#include "core/ui/xqStyleSheet.h"
#include "support/xCursorStack.h"
#include "widgets/base/xqLineEdit.h"

#include <QMimeData>
#include <QPointer>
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
    void validatorIsReplaced();
    void sentenceSafety_data();
    void sentenceSafety();
    void errorStateAndItsLook();
    void changeIsCaseSensitive();
    void sentenceTextPastItsLimit();
    void drops_data();
    void drops();
    void hoverCursor_data();
    void hoverCursor();
};

void tst_xqLineEdit::forms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maxValue");

    const int noLimit = 32767;
    QTest::newRow("mmsi") << "mmsi" << "999999999;_" << "000000000" << 9 << int(Kind::InputMask_MMSI) << -1;
    QTest::newRow("four-digits") << "digits:4" << ">9999;_" << "0000" << 4 << int(Kind::InputMask_Digit) << -1;
    QTest::newRow("hex-16") << "hex:16" << ">HHHHHHHHHHHHHHHH;_" << "0000000000000000" << 16
                            << int(Kind::InputMask_Hex) << -1;
    QTest::newRow("digit-kind-with-maximum")
        << "type:2:3:255" << ">999;_" << "000" << 3 << int(Kind::InputMask_Digit) << 255;
    QTest::newRow("digit-kind-maximum-0-is-none") << "type:2:3:0" << ">999;_" << "000" << 3
                                                  << int(Kind::InputMask_Digit) << -1;
    QTest::newRow("six-bit-kind") << "type:3:20:-1" << "" << "" << noLimit << int(Kind::InputMask_Ais_6bit_ASCII)
                                  << -1;
    // Its limit is the field's rule, not a cut (sentenceTextPastItsLimit).
    QTest::newRow("sentence-text-kind") << "type:5:10:-1" << "" << "" << noLimit
                                        << int(Kind::InputMask_SentenceText) << -1;
    QTest::newRow("mmsi-kind-applies-the-form") << "type:1:0:-1" << "999999999;_" << "000000000" << 9
                                                << int(Kind::InputMask_MMSI) << -1;
    QTest::newRow("six-bit-after-hex-drops-the-mask")
        << "hex:4 type:3:20:-1" << "" << "" << noLimit << int(Kind::InputMask_Ais_6bit_ASCII) << -1;
    QTest::newRow("hex-kind-applies-the-form")
        << "type:4:2:-1" << ">HH;_" << "00" << 2 << int(Kind::InputMask_Hex) << -1;
}

void tst_xqLineEdit::forms()
{
    QFETCH(QString, form);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(int, kind);
    QFETCH(int, maxValue);
    xqLineEdit edit;
    for (const QString& step : form.split(QLatin1Char(' ')))
        applyForm(edit, step);
    QCOMPARE(edit.inputMask(), mask);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.maxLength(), maxLength);
    QCOMPARE(int(edit.inputMaskType()), kind);
    QCOMPARE(edit.maxValue(), maxValue);
    QVERIFY(!edit.isError());
    if (form == QLatin1String("digits:4")) // as wide as four wide characters need
        QCOMPARE(edit.maximumWidth(),
                 4 * QFontMetrics(edit.font()).maxWidth() * 2 + 3 * xqStyleSheet::getThePadding());
}

void tst_xqLineEdit::typing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("typed"); // each: the field emptied, then the keys
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("error");

    QTest::newRow("digit-above-maximum") << "type:2:3:255" << QStringList{"256"} << "256" << 3 << true;
    QTest::newRow("digit-back-to-maximum") << "type:2:3:255" << QStringList{"256", "255"} << "255" << 3 << false;
    QTest::newRow("digit-maximum-0-never-errs") << "type:2:3:0" << QStringList{"999"} << "999" << 3 << false;
    QTest::newRow("digits-alone-never-err") << "digits:3" << QStringList{"999"} << "999" << 3 << false;
    QTest::newRow("six-bit-upper-case") << "type:3:20:-1" << QStringList{"abc"} << "ABC" << 3 << false;
    QTest::newRow("six-bit-refuses-brace") << "type:3:20:-1" << QStringList{"a{"} << "A" << 1 << false;
    QTest::newRow("six-bit-refuses-tilde") << "type:3:20:-1" << QStringList{"a~b"} << "AB" << 2 << false;
    QTest::newRow("six-bit-comma-is-reserved") << "type:3:20:-1" << QStringList{"a,b"} << "A,B" << 3 << true;
    QTest::newRow("six-bit-dollar-is-reserved") << "type:3:20:-1" << QStringList{"$"} << "$" << 1 << true;
    QTest::newRow("six-bit-reserved-removed") << "type:3:20:-1" << QStringList{"a*", "ab"} << "AB" << 2 << false;
    QTest::newRow("six-bit-length-20") << "type:3:20:-1" << QStringList{"abcdefghijklmnopqrstuvw"}
                                       << "ABCDEFGHIJKLMNOPQRST" << 20 << false;
    QTest::newRow("six-bit-without-length-one-character")
        << "type:3:0:-1" << QStringList{"ab"} << "A" << 1 << false;
    QTest::newRow("sentence-text-keeps-case") << "type:5:0:-1" << QStringList{"Hello 1"} << "Hello 1" << 7 << false;
    QTest::newRow("sentence-text-backslash") << "type:5:0:-1" << QStringList{"a\\b"} << "a\\b" << 3 << true;
    QTest::newRow("sentence-text-length") << "type:5:4:-1" << QStringList{"abcdef"} << "abcd" << 4 << false;
    QTest::newRow("plain-field-takes-anything") << "type:0:0:-1" << QStringList{"a,b"} << "a,b" << 3 << false;
}

void tst_xqLineEdit::typing()
{
    QFETCH(QString, form);
    QFETCH(QStringList, typed);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, error);
    xqLineEdit edit;
    applyForm(edit, form);
    for (const QString& keys : typed) {
        edit.clear();
        edit.home(false);
        QTest::keyClicks(&edit, keys);
    }
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursor);
    QCOMPARE(edit.isError(), error);
    QCOMPARE(errorProperty(edit), error ? QVariant(1) : QVariant());
}

// Sentence text past its limit is never cut: a paste past it is refused
// whole, and a longer text the program sets stays as it is, in the error
// state, until it fits.
void tst_xqLineEdit::sentenceTextPastItsLimit()
{
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_SentenceText, 4, -1);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    edit.insert(QStringLiteral("cde"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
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

// The field owns its validator: a new form replaces it, another kind drops it.
void tst_xqLineEdit::validatorIsReplaced()
{
    xqLineEdit edit;
    edit.setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 5, -1);
    QPointer<const QValidator> first = edit.validator();
    QVERIFY(first);
    edit.setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, 10, -1);
    QVERIFY(first.isNull());
    QPointer<const QValidator> second = edit.validator();
    QVERIFY(second);
    QTest::keyClicks(&edit, QStringLiteral("abcdefghijkl"));
    QCOMPARE(edit.text(), QStringLiteral("ABCDEFGHIJ"));
    edit.setInputMaskType(xqLineEdit::InputMask_Digit, 3, -1);
    QVERIFY(second.isNull());
    QVERIFY(!edit.validator());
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
