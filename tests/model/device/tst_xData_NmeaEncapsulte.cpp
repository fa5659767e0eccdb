/*
 * Checks the sentences that xData_NmeaEncapsulte composes as BBM, ABM and MEB. Two helpers build
 * records, one with binary data and one with text; a gen call composes them, and getNmeaList()
 * hands back the result. The golden rows compare whole sentences, while the length rows check how
 * a payload is split, numbered and padded. The last two tests compose twice from one record, so
 * that anything kept from the first composition would show in the second.
 */
#include "device/xData_NmeaEncapsulte.h"

#include <QtTest>

using Lengths = QList<int>;

// Lets a whole record travel as a test data column, from addColumn() to QFETCH.
Q_DECLARE_METATYPE(xData_NmeaEncapsulte)

namespace {

QStringList fieldsOf(const std::string& sentence)
{
    // split() keeps empty fields, so positions stay fixed: a MEB without a destination still has
    // its payload at index 12. The armored alphabet has no comma, so a payload is not cut in two.
    return QString::fromStdString(sentence).split(',');
}

// Takes 0 to 255 bytes, since the length is narrowed to uint8_t. The pattern starts 0xA5, 0xA4,
// 0xA7, so neighbouring bytes differ. The MMSI and the destination keep their defaults.
xData_NmeaEncapsulte binaryMessage(uint8_t msgId, int bytes)
{
    xData_NmeaEncapsulte m;
    m.m_MsgId = msgId;
    m.m_BinLen = static_cast<uint8_t>(bytes);
    for (int i = 0; i < bytes; ++i)
        m.m_BinData[size_t(i)] = static_cast<uint8_t>(0xA5 ^ i);
    return m;
}

xData_NmeaEncapsulte textMessage(uint8_t msgId, const std::string& text)
{
    xData_NmeaEncapsulte m;
    m.m_MMSI = 992111001;
    m.m_MsgId = msgId;
    m.m_MsgIndex = 2;
    m.m_Text = text;
    return m;
}

} // namespace

// QtTest pairs a slot with the one of the same name plus _data and runs it once per row.
// readBackMessageComposesAgain has no such partner and runs once.
class tst_xData_NmeaEncapsulte : public QObject
{
    Q_OBJECT
private slots:
    void goldenSentences_data();
    void goldenSentences();
    void pieceLengths_data();
    void pieceLengths();
    void readBackMessageComposesAgain();
    void reusedRecordComposesItsFieldsNow_data();
    void reusedRecordComposesItsFieldsNow();
};

void tst_xData_NmeaEncapsulte::goldenSentences_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QStringList>("expected");

    // The three bytes 0x04 0x00 0x00 are 000001 000000 000000 000000 in groups of six bits, which
    // armor to "1000". 24 bits fill four characters exactly, so the last field, the fill bits, is
    // 0.
    xData_NmeaEncapsulte met = binaryMessage(8, 0);
    met.m_BinLen = 3;
    met.m_BinData = {0x04, 0x00, 0x00};
    xData_NmeaEncapsulte bbm = met;
    bbm.genBBM();
    // at(0) throws on an empty list, so a composition without a sentence stops the test while its
    // rows are still being built.
    QTest::newRow("bbm-three-bytes") << QStringList{QString::fromStdString(bbm.getNmeaList().at(0))}
                                     << QStringList{"!AIBBM,1,1,1,0,08,1000,0"};
    xData_NmeaEncapsulte abm = met;
    // ABM writes a zero destination as nine digits, whereas the MEB rows below leave that field
    // empty.
    abm.m_DestMMSI = 0;
    abm.genABM();
    QTest::newRow("abm-three-bytes") << QStringList{QString::fromStdString(abm.getNmeaList().at(0))}
                                     << QStringList{"!AIABM,1,1,1,000000000,0,08,1000,0"};

    // Takes the record by value: composing works on a copy, so the caller can go on changing its
    // record for the next row.
    auto meb = [](xData_NmeaEncapsulte m, char status) {
        m.genMEB(status);
        QStringList out;
        for (const std::string& s : m.getNmeaList())
            out << QString::fromStdString(s);
        return out;
    };
    QTest::newRow("meb-broadcast-text-no-destination")
        << meb(textMessage(14, "HI"), 'C') << QStringList{"!AIMEB,1,1,1,0,992111001,14,2,0,,0,C,89,0"};
    xData_NmeaEncapsulte addressed = textMessage(12, "HI");
    addressed.m_DestMMSI = 970000001;
    QTest::newRow("meb-addressed-text") << meb(addressed, 'R')
                                        << QStringList{"!AIMEB,1,1,1,0,992111001,12,2,0,970000001,0,R,89,0"};
    // Behaviour 2 changes two fields: the channel after the sequence number becomes empty, and the
    // behaviour field reads 2.
    addressed.m_Behaviour = 2;
    QTest::newRow("meb-behaviour-2-empty-channel")
        << meb(addressed, 'C') << QStringList{"!AIMEB,1,1,1,,992111001,12,2,2,970000001,0,C,89,0"};
    xData_NmeaEncapsulte broadcastToDest = textMessage(14, "HI");
    broadcastToDest.m_DestMMSI = 970000001;
    QTest::newRow("meb-message-14-never-carries-destination")
        << meb(broadcastToDest, 'C') << QStringList{"!AIMEB,1,1,1,0,992111001,14,2,0,,0,C,89,0"};
}

void tst_xData_NmeaEncapsulte::goldenSentences()
{
    QFETCH(QStringList, sentences);
    QFETCH(QStringList, expected);
    QCOMPARE(sentences, expected);
}

// The pieces column holds the payload length of each sentence in order, and lastFillBits belongs
// to the last one. A row without sentences carries -1, which is never compared. A tag ending in
// "-refused" also tells the test to expect false from the gen call.
void tst_xData_NmeaEncapsulte::pieceLengths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<xData_NmeaEncapsulte>("message");
    QTest::addColumn<Lengths>("pieces");
    QTest::addColumn<int>("lastFillBits");

    const xData_NmeaEncapsulte sixty = binaryMessage(8, 60); // 80 armored characters, no fill bits
    QTest::newRow("bbm-60-bytes") << "BBM" << sixty << Lengths{57, 23} << 0;
    // ABM holds ten characters fewer than BBM, 47 against 57: the nine-digit destination and its
    // comma take that room.
    QTest::newRow("abm-60-bytes") << "ABM" << sixty << Lengths{47, 33} << 0;
    // 20 bytes are 160 bits; 27 characters carry 162, so 2 are fill.
    QTest::newRow("bbm-20-bytes-fill-2") << "BBM" << binaryMessage(8, 20) << Lengths{27} << 2;
    QTest::newRow("bbm-1-byte-fill-4") << "BBM" << binaryMessage(8, 1) << Lengths{2} << 4;
    // Beyond what a fixed 200-character work area could hold.
    QTest::newRow("bbm-200-bytes") << "BBM" << binaryMessage(8, 200) << Lengths{57, 57, 57, 57, 39} << 2;
    // Nothing to send still counts as success: the call returns true and the list is empty.
    QTest::newRow("bbm-nothing-to-send") << "BBM" << binaryMessage(8, 0) << Lengths{} << -1;

    xData_NmeaEncapsulte meb = binaryMessage(6, 60);
    // The room for payload depends on the other fields. It is 38 here; behaviour 2 drops the
    // channel digit and gives 39; a nine-digit destination takes nine off either, giving 29 and
    // 30. In all four rows the pieces add up to 80.
    QTest::newRow("meb-without-destination") << "MEB" << meb << Lengths{38, 38, 4} << 0;
    meb.m_Behaviour = 2;
    QTest::newRow("meb-without-destination-behaviour-2") << "MEB" << meb << Lengths{39, 39, 2} << 0;
    meb.m_DestMMSI = 970000001;
    QTest::newRow("meb-destination-behaviour-2") << "MEB" << meb << Lengths{30, 30, 20} << 0;
    meb.m_Behaviour = 0;
    QTest::newRow("meb-destination") << "MEB" << meb << Lengths{29, 29, 22} << 0;
    QTest::newRow("meb-text-one-character-each") << "MEB" << textMessage(14, std::string(40, 'A'))
                                                 << Lengths{38, 2} << 0;
    QTest::newRow("meb-empty-text") << "MEB" << textMessage(12, "") << Lengths{} << -1;
    // The sentence count is one digit: nine sentences go, ten are refused whole.
    QTest::newRow("meb-nine-sentences") << "MEB" << textMessage(14, std::string(9 * 38, 'A'))
                                        << Lengths{38, 38, 38, 38, 38, 38, 38, 38, 38} << 0;
    QTest::newRow("meb-ten-sentences-refused") << "MEB" << textMessage(14, std::string(9 * 38 + 1, 'A'))
                                               << Lengths{} << -1;
    xData_NmeaEncapsulte longest = binaryMessage(6, 255); // 340 characters, 29 to a sentence
    longest.m_DestMMSI = 970000001;
    QTest::newRow("meb-twelve-sentences-refused") << "MEB" << longest << Lengths{} << -1;
}

void tst_xData_NmeaEncapsulte::pieceLengths()
{
    QFETCH(QString, kind);
    QFETCH(xData_NmeaEncapsulte, message);
    QFETCH(Lengths, pieces);
    QFETCH(int, lastFillBits);

    // Any kind other than BBM or ABM is composed as MEB.
    const bool composed = kind == "BBM" ? message.genBBM() : kind == "ABM" ? message.genABM() : message.genMEB('C');
    QCOMPARE(composed, !QByteArray(QTest::currentDataTag()).endsWith("-refused"));
    // The payload sits one field later in ABM than in BBM because of the destination, and at 12 in
    // MEB.
    const int pieceField = kind == "BBM" ? 6 : kind == "ABM" ? 7 : 12;
    const std::vector<std::string> list = message.getNmeaList();
    Lengths lengths;
    for (size_t i = 0; i < list.size(); ++i) {
        const QStringList f = fieldsOf(list[i]);
        QCOMPARE(f.value(1).toInt(), int(list.size()));
        QCOMPARE(f.value(2).toInt(), int(i + 1));
        lengths << f.value(pieceField).size();
        const int fill = f.last().toInt();
        // Only the last sentence may carry fill bits; the earlier ones are cut on whole characters
        // and must say 0.
        QCOMPARE(fill, i + 1 == list.size() ? lastFillBits : 0);
    }
    QCOMPARE(lengths, pieces);
}

void tst_xData_NmeaEncapsulte::readBackMessageComposesAgain()
{
    // As the AtoN store keeps a MEB message read from the device: the armored
    // data, and the text it stands for.
    xData_NmeaEncapsulte stored;
    stored.m_MMSI = 992111001;
    stored.m_MsgId = 12;
    stored.m_MsgIndex = 2;
    stored.m_EncapData = "P000@@@w";
    stored.takeTextOfArmored();
    stored.genMEB('C');
    QCOMPARE(stored.getNmeaList(), std::vector<std::string>{"!AIMEB,1,1,1,0,992111001,12,2,0,,0,C,P000@@@w,0"});
    // Unarmored by hand: 'P' is 32, a space; '0' is 0, '@'; '@' is 16, 'P'; 'w' is 63, '?'.
    QCOMPARE(QString::fromStdString(stored.m_Text), QString(" @@@PPP?"));

    // The text it took composes the same way as message 14.
    stored.m_MsgId = 14;
    stored.genMEB('C');
    QCOMPARE(stored.getNmeaList(), std::vector<std::string>{"!AIMEB,1,1,1,0,992111001,14,2,0,,0,C,P000@@@w,0"});
}

// A record is reused: composing again takes its fields as they are now. A
// text emptied since gives no sentence, whatever pieces the last composition
// left in the record.
void tst_xData_NmeaEncapsulte::reusedRecordComposesItsFieldsNow_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("second"); // the text at the second composition
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("message-14-text-emptied") << 14 << QString() << QStringList{};
    QTest::newRow("message-12-text-emptied") << 12 << QString() << QStringList{};
    QTest::newRow("message-14-text-changed") << 14 << QStringLiteral("HO") << QStringList{QStringLiteral("8?")};
}

void tst_xData_NmeaEncapsulte::reusedRecordComposesItsFieldsNow()
{
    QFETCH(int, msgId);
    QFETCH(QString, second);
    QFETCH(QStringList, pieces);
    xData_NmeaEncapsulte record = textMessage(uint8_t(msgId), "HI");
    QVERIFY(record.genMEB('C'));
    // Shows that the first composition left a sentence in the record, without which the emptied
    // rows would prove nothing.
    QCOMPARE(int(record.getNmeaList().size()), 1);
    record.m_Text = second.toStdString();
    // Emptying the text is no refusal, so this must return true as well.
    QVERIFY(record.genMEB('C'));
    QStringList sent;
    for (const std::string& s : record.getNmeaList())
        sent << fieldsOf(s).value(12);
    // "HO" gives "8?", since O is 15 and armors to '?'.
    QCOMPARE(sent, pieces);
}

// Runs without an application object, so nothing here may depend on an event loop.
QTEST_APPLESS_MAIN(tst_xData_NmeaEncapsulte)
#include "tst_xData_NmeaEncapsulte.moc"
