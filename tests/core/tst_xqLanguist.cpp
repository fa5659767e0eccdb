/*
 * Checks how xqLanguist serves its interface texts in English and under translators installed
 * while the program runs. text() answers by index from what updateText() last filled in, so a
 * change of translator shows there after a refill, while tr() asks the installed translators at
 * once. A translator kept in memory marks each piece it knows with "zh:", so an expected string
 * shows piece by piece what was translated. The first test needs a table nobody has filled yet, so
 * the order of the slots matters.
 */
#include "core/xqLanguist.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <QtTest>

namespace {
const QString CrLf = QStringLiteral("\r\n");

// A translation in memory: the source texts it knows, in one context, come
// back with a "zh:" mark; every other text is left to the next translator.
class tTranslator : public QTranslator
{
public:
    // The context is held as a bare pointer, so the caller's string must outlive the translator;
    // the tests pass literals.
    tTranslator(const char* context, QStringList known) : m_Context(context), m_Known(std::move(known)) {}

    // A null result makes Qt ask the next translator and at last fall back to the source text. A
    // lookup with a disambiguation counts as unknown too.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(n)
        if (qstrcmp(context, m_Context) != 0 || disambiguation || !m_Known.contains(QString::fromUtf8(source)))
            return QString();
        return QStringLiteral("zh:") + QString::fromUtf8(source);
    }
    // A QTranslator that has loaded no file reports itself empty, and installTranslator() then
    // answers false; this override keeps the QVERIFY in install() passing.
    bool isEmpty() const override { return false; }

private:
    const char* m_Context;
    QStringList m_Known;
};

// The source table flattened to single pieces, the unit in which texts are looked up. Unused
// places in a text hold null pointers and are skipped.
QStringList allPieces()
{
    QStringList pieces;
    for (const xqLanguist::Pieces& text : xqLanguist::m_Source)
        for (const char* piece : text)
            if (piece)
                pieces << QString::fromUtf8(piece);
    return pieces;
}
} // namespace

class tst_xqLanguist : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs slots in the order they are declared.
    void emptyBeforeTheFirstRefill(); // must run first
    void englishTexts_data();
    void englishTexts();
    void outOfRangeIndexIsEmpty();
    void partialTranslationKeepsMissingPiecesInEnglish();
    void otherContextIsNotUsed();
    void languageSwitchBackToEnglish();
    void trTranslatesInItsOwnContext();

private:
    // Installs first and refills after, as the refill is what looks the pieces up. The caller
    // keeps the translator and removes it again, or later tests would see its marks.
    void install(QTranslator* translator)
    {
        QVERIFY(QCoreApplication::installTranslator(translator));
        xqLanguist::updateText();
    }
};

void tst_xqLanguist::emptyBeforeTheFirstRefill()
{
    QCOMPARE(xqLanguist::text(0), QString());
    QCOMPARE(xqLanguist::text(xqLanguist::Lang_SendCommand), QString());
    xqLanguist::updateText();
    QCOMPARE(xqLanguist::text(0), QStringLiteral("Read device settings"));
}

void tst_xqLanguist::englishTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("0-first") << 0 << "Read device settings";
    QTest::newRow("6-gnss-name") << 6 << "BeiDou";
    // Each piece brings its own line end, so joining adds nothing between them.
    QTest::newRow("10-two-pieces-joined") << 10
                                          << "The option decides whether device will be able to\r\n"
                                             "receive shore station messages with its DSC receiver.";
    QTest::newRow("13-four-pieces-last-without-crlf")
        << 13
        << "The option decides whether the device will output alarm sentences\r\n"
           "which are typically triggered when COG or HDG data is no more available.\r\n"
           "Default setting is disable.\r\n"
           "The enable option activates alarm output.";
    // A line end that closes the last piece stays in the text.
    QTest::newRow("16-ends-in-crlf") << 16
                                     << "When detect G-force over threshold,\r\n"
                                        "system will trigger transmit AIS message 12 with following text.\r\n";
    QTest::newRow("19-quoted-SO") << 19
                                  << "The message 27 is primarily intended for long range detection of AIS Class A "
                                     "and Class B \"SO\" equipped vessels typically by satellite.\r\n"
                                     "When the option is checked, the device will start transmitting message 27.\r\n"
                                     "The frequency will be 156.775 and 156.825 MHz";
    QTest::newRow("21-progress-caption") << 21 << "Send command";
    QTest::newRow("24-last") << 24 << "Encryption key, maximum 16 alphabetical characters.";
}

void tst_xqLanguist::englishTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    xqLanguist::updateText();
    QCOMPARE(xqLanguist::text(index), text);
}

void tst_xqLanguist::outOfRangeIndexIsEmpty()
{
    xqLanguist::updateText();
    // One step outside the table on either side: -1 and TextCount itself.
    QCOMPARE(xqLanguist::text(-1), QString());
    QCOMPARE(xqLanguist::text(xqLanguist::TextCount), QString());
}

void tst_xqLanguist::partialTranslationKeepsMissingPiecesInEnglish()
{
    QStringList known = allPieces();
    const QString missing = QStringLiteral("Default setting is disable.") + CrLf;
    // Exactly one removal proves the piece occurs once in the whole table, so the gap shows in
    // text 13 alone.
    QVERIFY(known.removeAll(missing) == 1);
    tTranslator zh("xqLanguist", known);
    install(&zh);

    // Four pieces: the first, second and fourth carry the mark, the third comes back in English in
    // its own place.
    QCOMPARE(xqLanguist::text(13),
             "zh:The option decides whether the device will output alarm sentences" + CrLf
                 + "zh:which are typically triggered when COG or HDG data is no more available." + CrLf + missing
                 + "zh:The enable option activates alarm output.");
    QCOMPARE(xqLanguist::text(21), QStringLiteral("zh:Send command"));
    QCoreApplication::removeTranslator(&zh);
}

void tst_xqLanguist::otherContextIsNotUsed()
{
    // It knows every piece, but under another context name, so text 21 must stay English.
    tTranslator other("qwSettings", allPieces());
    install(&other);
    QCOMPARE(xqLanguist::text(21), QStringLiteral("Send command"));
    QCoreApplication::removeTranslator(&other);
}

void tst_xqLanguist::languageSwitchBackToEnglish()
{
    tTranslator zh("xqLanguist", allPieces());
    install(&zh);
    QCOMPARE(xqLanguist::text(3), QStringLiteral("zh:GPS"));
    QCoreApplication::removeTranslator(&zh);
    // Without this refill text(3) would still be the one filled in under the translator.
    xqLanguist::updateText();
    QCOMPARE(xqLanguist::text(3), QStringLiteral("GPS"));
}

void tst_xqLanguist::trTranslatesInItsOwnContext()
{
    tTranslator zh("xqLanguist", {QStringLiteral("Exit?")});
    // Installed without a refill, since tr() does not read the filled table.
    QVERIFY(QCoreApplication::installTranslator(&zh));
    QCOMPARE(xqLanguist::tr("Exit?"), QStringLiteral("zh:Exit?"));
    QCOMPARE(xqLanguist::tr("Connect fail"), QStringLiteral("Connect fail"));
    QCoreApplication::removeTranslator(&zh);
}

QTEST_GUILESS_MAIN(tst_xqLanguist)
#include "tst_xqLanguist.moc"
