// A multi-sentence message goes whole or not at all: the lines a sender is
// about to send, judged as one message.
#include "nmea/xSentenceParts.h"

#include <QtTest>

// One table test: each row is a list of lines and the exact words that wholeMessageProblem must
// answer. Changing a message there means changing it here as well.
class tst_xSentenceParts : public QObject
{
    Q_OBJECT
private slots:
    void wholeMessage_data();
    void wholeMessage();
};

void tst_xSentenceParts::wholeMessage_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("problem"); // empty: the lines go; "?": refused, whatever the words

    // The three fields after the sentence name are the number of sentences, the number of this
    // one, and the identifier its parts share. ABM lines start with the same three.
    const QString vdo1 = QStringLiteral("!AIVDO,2,1,0,A,53m<Hd000000000000000000000000000000000000000000000000000000,0*1B");
    const QString vdo2 = QStringLiteral("!AIVDO,2,2,0,A,00000000000,2*27");
    const QString abm1 = QStringLiteral("!AIABM,2,1,0,000001028,0,06,0000000000000000000000000000000000000000000000,0");
    const QString abm2 = QStringLiteral("!AIABM,2,2,0,000001028,0,06,P,0");
    QTest::newRow("single-sentence") << QStringList{QStringLiteral("!AIVDO,1,1,2250,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*6B")}
                                     << QString();
    QTest::newRow("two-of-two") << QStringList{vdo1, vdo2} << QString();
    QTest::newRow("abm-two-of-two-no-checksum") << QStringList{abm1, abm2} << QString();
    // A TAG block or a blank in front of the "!" must not hide the part fields behind it.
    QTest::newRow("tag-block-and-blanks") << QStringList{QStringLiteral("\\s:X*00\\") + vdo1, QStringLiteral(" ") + vdo2}
                                          << QString();
    // With fewer lines than the message needs, the answer names the sentence at hand; with enough
    // lines but a wrong order, it names the line, counted from 1.
    QTest::newRow("first-alone") << QStringList{vdo1}
                                 << "sentence 1 of 2 would go without the rest of its message: a message goes whole or "
                                    "not at all";
    QTest::newRow("abm-second-alone") << QStringList{abm2}
                                      << "sentence 2 of 2 would go without the rest of its message: a message goes "
                                         "whole or not at all";
    QTest::newRow("out-of-order") << QStringList{vdo2, vdo1}
                                  << "line 1 is sentence 2 of 2: a message goes whole, its sentences in order";
    // The count of two lines fits "2 of 2", so only comparing each line's own number with its
    // place finds the repeated sentence.
    QTest::newRow("one-sentence-twice") << QStringList{vdo1, vdo1}
                                        << "line 2 is sentence 1 of 2: a message goes whole, its sentences in order";
    QTest::newRow("a-line-too-many")
        << QStringList{QStringLiteral("!AIVDO,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0"), vdo2}
        << "line 1 says its message has 1 sentence, and 2 lines are here: a message goes whole or not at all";
    // Count and order are right here; the differing identifiers alone, 0 and 1, show two messages.
    QTest::newRow("two-messages-mixed")
        << QStringList{vdo1, QStringLiteral("!AIVDO,2,2,1,A,00000000000,2")}
        << "line 2 carries the sequential message identifier \"1\", line 1 \"0\": the sentences of one message share "
           "it";
    // A receiver puts a message together from sentences of one kind: an ABM
    // part and a BBM part are two messages, each without its other part.
    QTest::newRow("abm-then-bbm") << QStringList{abm1, QStringLiteral("!AIBBM,2,2,0,0,08,P,0")} << QStringLiteral("?");
    QTest::newRow("vdo-then-vdm") << QStringList{vdo1, QStringLiteral("!AIVDM,2,2,0,A,00000000000,2*25")}
                                  << QStringLiteral("?");
    QTest::newRow("no-part-fields") << QStringList{QStringLiteral("!AIVDO,x,1,0,A,0,0")}
                                    << "line 1 does not say which sentence of its message it is";
    // Sentences count from 1, so 0 is treated like a field that is no number.
    QTest::newRow("sentence-0") << QStringList{QStringLiteral("!AIVDO,1,0,0,A,0,0")}
                                << "line 1 does not say which sentence of its message it is";
    // An empty list gets a problem of its own, since an empty answer would mean that the lines may
    // go.
    QTest::newRow("nothing") << QStringList{} << "there is no sentence to send";
}

void tst_xSentenceParts::wholeMessage()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, problem);
    std::vector<std::string> in;
    for (const QString& line : lines)
        in.push_back(line.toStdString());
    const QString got = QString::fromStdString(xSentenceParts::wholeMessageProblem(in));
    // For "?" rows any problem will do, so their wording can change without touching the table;
    // the other rows compare the full text, and an empty one means no problem.
    if (problem == QLatin1String("?"))
        QVERIFY2(!got.isEmpty(), "the lines would go");
    else
        QCOMPARE(got, problem);
}

QTEST_APPLESS_MAIN(tst_xSentenceParts)
#include "tst_xSentenceParts.moc"
