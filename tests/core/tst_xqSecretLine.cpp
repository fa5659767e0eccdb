// The one rule for secrets in text that leaves the program: which lines carry
// one (by their shape, never by a value found in them), the line as a person
// or a file gets it, a stream's lines judged with the lines before them, and
// a masked text filled in again before it goes to the device.

#include "core/xqConfigIni.h"
#include "core/xqSecretLine.h"
#include "support/xSimDevice.h"

#include <QTemporaryDir>
#include <QtTest>

#include <iterator>
#include <map>
#include <memory>

using S = xqSecretLine;

// Lets a Context travel through the test table, which stores its cells as QVariant. It has to
// stand at global scope and before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(xqSecretLine::Context)

namespace {

// The view borrows the bytes, so the QByteArray must be a named local that outlives it, as in
// masking() and resolve(). The length is passed along, so a zero byte would not end the view
// early.
std::string_view viewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

} // namespace

// Most tests are pairs: a _data slot fills a table and the slot of the same name runs once for
// each row. A row states the text and the exact result, so a changed rule shows up as the name of
// the row it breaks.
class tst_xqSecretLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test and cleanupTestCase() after the last one.
    void initTestCase();
    void cleanupTestCase();
    void masking_data();
    void masking();
    void stream_data();
    void stream();
    void streamCutAnywhere_data();
    void streamCutAnywhere();
    void resolve_data();
    void resolve();
    void trafficPassesWhateverIsConfigured_data();
    void trafficPassesWhateverIsConfigured();
    void manyThreadsAtOnce();

private:
    // Made in initTestCase() and deleted with the test object, which removes the folder and the
    // config.ini written into it.
    std::unique_ptr<QTemporaryDir> m_Dir;
    // The folder to return to in cleanupTestCase().
    QString m_StartDir;
    // Counts the writes of config.ini, so that each one can get a later file time than the one
    // before.
    int m_Writes = 0;
};

// Moves the process into an empty folder of its own, so the tests neither read nor overwrite a
// config.ini lying where they were started.
void tst_xqSecretLine::initTestCase()
{
    // Before anything opens "./config.ini": the INI object binds to this folder.
    m_StartDir = QDir::currentPath();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    // The settings file is opened by a relative path, so the working folder decides which file is
    // read.
    QVERIFY(QDir::setCurrent(m_Dir->path()));
}

// Leaves the temporary folder before it is removed; some systems refuse to delete a process's
// current folder.
void tst_xqSecretLine::cleanupTestCase()
{
    QDir::setCurrent(m_StartDir);
}

// One row for each shape of line: the text, what may have been said before it, the kinds of secret
// expected and the line as shown. A hidden field becomes "[masked]" and the checksum of its
// sentence becomes "--", because the checksum is an XOR over all its characters and would give
// away the XOR of the hidden ones. Rows with None expect the text back byte for byte, checksum
// included.
void tst_xqSecretLine::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<xqSecretLine::Context>("context");
    // The kinds are bits that can be joined with |, as one text may hold several secrets; hence a
    // uint and not the enum.
    QTest::addColumn<uint>("kinds");
    QTest::addColumn<QString>("shown");
    // Most rows use plain, where nothing is known of earlier lines; due stands for a passphrase
    // query that still waits for its reply.
    const auto plain = S::Context::Plain;
    const auto due = S::Context::PassphraseReplyDue;

    // Encryption keys, sent and reported.
    QTest::newRow("cek-reply") << "$AICEK,1,1,,992501234,30313233343536373839414243444546,R*5A\r\n" << plain
                               << uint(S::EncryptionKey) << "$AICEK,1,1,,992501234,[masked],R*--\r\n";
    // The key's field, the fifth after the address, is empty. There is nothing to hide, so the
    // checksum stays as well.
    QTest::newRow("cek-empty-key-nothing-to-hide") << "$AICEK,1,1,,U,,R*00" << plain << uint(S::None)
                                                   << "$AICEK,1,1,,U,,R*00";
    // This sentence has two key fields side by side, and both are hidden while the identifier
    // before them stays readable.
    QTest::newRow("ake-both-keys") << "$AIAKE,UNIT01,AB12,CD34,R*11\r\n" << plain << uint(S::EncryptionKey)
                                   << "$AIAKE,UNIT01,[masked],[masked],R*--\r\n";
    // The tag block has a checksum of its own, *4C, which covers nothing hidden and is kept; the
    // sentence's *55 is dashed.
    QTest::newRow("cek-after-tag-block") << "\\s:r1,c:1600000000*4C\\!AICEK,1,1,,U,ABCD,R*55" << plain
                                         << uint(S::EncryptionKey)
                                         << "\\s:r1,c:1600000000*4C\\!AICEK,1,1,,U,[masked],R*--";
    // A long key spans two sentences, numbered 2,1 and 2,2. Each one has the full set of fields,
    // so each is masked by its own shape.
    QTest::newRow("key-split-over-two-sentences")
        << "$AICEK,2,1,3,U,3031323334353637,C*11\r\n$AICEK,2,2,3,U,3839414243444546,C*22\r\n" << plain
        << uint(S::EncryptionKey) << "$AICEK,2,1,3,U,[masked],C*--\r\n$AICEK,2,2,3,U,[masked],C*--\r\n";
    // No line end stands between the two. The second '$' begins a new sentence, whose fields are
    // counted afresh.
    QTest::newRow("two-sentences-on-one-line") << "$AICEK,2,1,3,U,ABCD,C*11$AICEK,2,2,3,U,EF01,C*22\r\n" << plain
                                               << uint(S::EncryptionKey)
                                               << "$AICEK,2,1,3,U,[masked],C*--$AICEK,2,2,3,U,[masked],C*--\r\n";
    // Fields go on being counted behind the '*': ABCD is still the fifth after the address and
    // gets masked, though it stands after the checksum.
    QTest::newRow("fields-after-the-checksum") << "$AICEK,1,1,,U*5A,ABCD,R" << plain << uint(S::EncryptionKey)
                                               << "$AICEK,1,1,,U*--,[masked],R";
    // The mask ends at the '*', so the field shows both the placeholder and the dashed checksum.
    QTest::newRow("checksum-inside-the-key-field") << "$AICEK,1,1,,U,ABCD*5A,R" << plain << uint(S::EncryptionKey)
                                                   << "$AICEK,1,1,,U,[masked]*--,R";
    // A sentence of a secret's kind that departs from its shape tells no
    // field's place: every field after its address is masked.
    QTest::newRow("cek-cut-short") << "$AICEK,1,1,,U,ABCD" << plain << uint(S::EncryptionKey)
                                   << "$AICEK,[masked],[masked],,[masked],[masked]";
    // Five fields where a complete sentence has six: the key has slid into the identifier's place,
    // and masking by position would have shown it. An empty field stays empty, so the number of
    // fields can still be read.
    QTest::newRow("cek-unique-identifier-missing") << "$AICEK,1,1,,SECRETKEY3,R" << plain << uint(S::EncryptionKey)
                                                   << "$AICEK,[masked],[masked],,[masked],[masked]";
    // Seven fields: the usual key field is empty and the key stands one further on. Judged by the
    // fifth field alone, this line would pass as having nothing to hide.
    QTest::newRow("cek-a-field-too-many") << "$AICEK,1,1,,U,,SECRETKEY3,R*11\r\n" << plain << uint(S::EncryptionKey)
                                          << "$AICEK,[masked],[masked],,[masked],,[masked],[masked]*--\r\n";
    // The count of six is right, but the last field is empty where the status letter belongs, so
    // the places are not trusted.
    QTest::newRow("cek-status-no-letter") << "$AICEK,1,1,,SECRETKEY3,R,*11" << plain << uint(S::EncryptionKey)
                                          << "$AICEK,[masked],[masked],,[masked],[masked],*--";
    // Three fields against the four of the complete sentence above, so both keys and the status
    // letter are hidden alike.
    QTest::newRow("ake-unique-identifier-missing") << "$AIAKE,AB12,CD34,R*11" << plain << uint(S::EncryptionKey)
                                                   << "$AIAKE,[masked],[masked],[masked]*--";
    // Again three fields in place of four. The password happens to be last here too, but the
    // sentence has lost its shape and every filled field is masked.
    QTest::newRow("spw-unique-identifier-missing") << "$AISPW,EPV,2,s3cr&t*3E" << plain << uint(S::Password)
                                                   << "$AISPW,[masked],[masked],[masked]*--";
    // What a console puts before the sentence is kept as it is, and the status letter C is treated
    // like R.
    QTest::newRow("console-echo-prefix") << "[Tx__] $AICEK,1,1,,U,ABCD,C*11\r\n" << plain << uint(S::EncryptionKey)
                                         << "[Tx__] $AICEK,1,1,,U,[masked],C*--\r\n";

    // The SPW password.
    QTest::newRow("spw-password") << "$AISPW,EPV,UNIT01,2,s3cr&t*3E\r\n" << plain << uint(S::Password)
                                  << "$AISPW,EPV,UNIT01,2,[masked]*--\r\n";
    // Three characters are masked like a long password: its place in the sentence decides, not its
    // length.
    QTest::newRow("spw-short-password") << "$AISPW,EPV,U,2,abc*00" << plain << uint(S::Password)
                                        << "$AISPW,EPV,U,2,[masked]*--";

    // Service guards in the commands that carry them, any status letter.
    QTest::newRow("reset-guard") << "$PZRN,C,USER,183,918273645,2,*7D\r\n" << plain << uint(S::ServiceGuard)
                                 << "$PZRN,C,USER,183,[masked],2,*--\r\n";
    // The text behind the guard is no secret and stays readable, so a log still tells what the
    // command was for.
    QTest::newRow("reset-guard-with-text") << "$PZRN,C,USER,183,918273645,1,Reset setting*4A" << plain
                                           << uint(S::ServiceGuard) << "$PZRN,C,USER,183,[masked],1,Reset setting*--";
    // Two secrets in one sentence: the nine-digit guard, and the service number in the field after
    // it that elsewhere holds a plain 1 or 2.
    QTest::newRow("erase-guard-and-service-number") << "$PZRN,C,USER,183,918273645,63524178,*47" << plain
                                                    << uint(S::ServiceGuard)
                                                    << "$PZRN,C,USER,183,[masked],[masked],*--";
    // The device's answer (R) repeats the guard, so replies are masked just as commands (C) are.
    QTest::newRow("guard-reported-back") << "$PZRN,R,USER,183,918273645,1,*7F" << plain << uint(S::ServiceGuard)
                                         << "$PZRN,R,USER,183,[masked],1,*--";
    // Here 6746 is an ordinary number that stays, and the secret is the field behind it.
    QTest::newRow("unlock-service-number") << "$PZRN,C,USER,999,6746,63524178,*76" << plain << uint(S::ServiceGuard)
                                           << "$PZRN,C,USER,999,6746,[masked],*--";
    // The minus sign marks this value as a guard and not an MMSI, and it disappears under the mask
    // with the digits. resolve() has to put it back.
    QTest::newRow("mmsi-clear") << "$PZRN,C,MID,-81726354,*30" << plain << uint(S::ServiceGuard)
                                << "$PZRN,C,MID,[masked],*--";
    // The same command in its short form, without the $PZRN,C head: the value is now the first
    // field after the address.
    QTest::newRow("bare-mmsi-clear") << "$PMID,-81726354,*00" << plain << uint(S::ServiceGuard)
                                     << "$PMID,[masked],*--";
    // No comma follows the guard, so its field ends at the '*'.
    QTest::newRow("tps-guard-in-the-last-field") << "$PZRN,C,TPS,120,73625184*1A\r\n" << plain
                                                 << uint(S::ServiceGuard) << "$PZRN,C,TPS,120,[masked]*--\r\n";
    // The short form of the row above, again with 120 in front of the guard.
    QTest::newRow("bare-tps-guard") << "$PTPS,120,73625184*3C" << plain << uint(S::ServiceGuard)
                                    << "$PTPS,120,[masked]*--";
    // Words before the '$' do not hide the sentence from the search, and they are kept.
    QTest::newRow("jump-in-a-debug-line") << "send jump to application $PZRN,C,DFU,1,81726354,1,*0A" << plain
                                          << uint(S::ServiceGuard)
                                          << "send jump to application $PZRN,C,DFU,1,[masked],1,*--";
    QTest::newRow("guard-behind-a-tag-block") << "\\c:1600000000*4C\\$PZRN,C,USER,183,918273645,1,*7E" << plain
                                              << uint(S::ServiceGuard)
                                              << "\\c:1600000000*4C\\$PZRN,C,USER,183,[masked],1,*--";

    // The same commands without a guard, and lines that merely hold digits
    // or words a guard or password could be: byte for byte.
    QTest::newRow("ordinary-parameter-of-the-same-function") << "$PZRN,C,USER,183,29,1,*7D\r\n" << plain
                                                             << uint(S::None) << "$PZRN,C,USER,183,29,1,*7D\r\n";
    // Seven digits in the guard's place are still a parameter number; the guards masked there in
    // the rows above have nine.
    QTest::newRow("largest-parameter-number") << "$PZRN,R,USER,183,6243902,1,*4F" << plain << uint(S::None)
                                              << "$PZRN,R,USER,183,6243902,1,*4F";
    // Eight digits, as many as the service number in the erase row, but behind parameter 1403 and
    // not behind a guard, so the value stays.
    QTest::newRow("eight-digit-parameter-value") << "$PZRN,R,USER,183,1403,86400000,*63" << plain << uint(S::None)
                                                 << "$PZRN,R,USER,183,1403,86400000,*63";
    // Function 999 again, but with 4 where the unlock command has 6746: its last field is plain
    // text.
    QTest::newRow("production-serial-text") << "$PZRN,C,USER,999,4,0,ZRN240042*3A" << plain << uint(S::None)
                                            << "$PZRN,C,USER,999,4,0,ZRN240042*3A";
    // Nine digits without a minus sign are an MMSI being set. Compare the clear command, which
    // differs in the sign.
    QTest::newRow("mmsi-set") << "$PZRN,C,MID,463902170,*0E" << plain << uint(S::None) << "$PZRN,C,MID,463902170,*0E";
    // All zeros is still an MMSI by shape, though it clears the setting too.
    QTest::newRow("mmsi-cleared-to-zero") << "$PZRN,C,MID,000000000,*0D" << plain << uint(S::None)
                                          << "$PZRN,C,MID,000000000,*0D";
    QTest::newRow("mmsi-reply-holding-guard-digits") << "$PZRN,R,MMSI,463902170,*5B" << plain << uint(S::None)
                                                     << "$PZRN,R,MMSI,463902170,*5B";
    // With 12 in place of 120 the same sentence carries no guard, even though these digits are
    // masked in the jump command.
    QTest::newRow("tps-text") << "$PTPS,12,81726354*01" << plain << uint(S::None) << "$PTPS,12,81726354*01";
    // A query with zeros in the guard's place: nothing to hide.
    QTest::newRow("dfu-query") << "$PZRN,Q,DFU,1,0,0,*2C" << plain << uint(S::None) << "$PZRN,Q,DFU,1,0,0,*2C";
    // The guard's place holds 103 here, too short to be one, so ordinary commands of this kind
    // stay readable in a log.
    QTest::newRow("dfu-command") << "$PZRN,C,DFU,1,103,1,*15" << plain << uint(S::None) << "$PZRN,C,DFU,1,103,1,*15";
    // The digits of a guard, 81726354, stand in the middle of this payload by chance. A search for
    // known values would damage the line; a rule by shape leaves it whole.
    QTest::newRow("payload-holding-guard-digits") << "!AIVDM,1,1,,A,1381726354P0Rs3lOg5;0O,0*2C" << plain
                                                  << uint(S::None) << "!AIVDM,1,1,,A,1381726354P0Rs3lOg5;0O,0*2C";
    // Position reports are full of short digit runs that could equal somebody's password.
    QTest::newRow("gga-holding-1234") << "$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A"
                                      << plain << uint(S::None)
                                      << "$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A";
    // Outside a sentence or module command digits mean nothing, so free text is left alone.
    QTest::newRow("free-text-holding-digits") << "Sending row 10 with 70368142 now" << plain << uint(S::None)
                                              << "Sending row 10 with 70368142 now";

    // Wi-Fi passphrases: commands in any letter case, NINA replies, a
    // ConJing reply only when one is due.
    QTest::newRow("nina-ap-passphrase") << "AT+UWAPC=0,8,\"s3cret pw\"\r\n" << plain << uint(S::WiFiPassphrase)
                                        << "AT+UWAPC=0,8,[masked]\r\n";
    // The command is found in any letter case and is shown as it was typed.
    QTest::newRow("conjing-typed-in-lower-case") << "at+psk=0,s3cretpw\r\n" << plain << uint(S::WiFiPassphrase)
                                                 << "at+psk=0,[masked]\r\n";
    // The module's reply has a ':' where the command has '='; it ends at the same passphrase
    // field.
    QTest::newRow("nina-client-reply") << "+UWSC:0,8,s3cretpw\r\n" << plain << uint(S::WiFiPassphrase)
                                       << "+UWSC:0,8,[masked]\r\n";
    // A passphrase may hold '$', '!', ',' and '*'. None of them ends it or starts a sentence
    // inside it: the mask runs to the line end, and the line end is kept.
    QTest::newRow("passphrase-holding-sentence-starts") << "AT+PSK=0,pa$$w!rd,x*1\n" << plain
                                                        << uint(S::WiFiPassphrase) << "AT+PSK=0,[masked]\n";
    // The first command wins and its mask covers the second one, which could just as well be part
    // of the passphrase.
    QTest::newRow("the-earliest-of-two-commands") << "AT+UWSC=0,8,one AT+UWAPC=0,8,two" << plain
                                                  << uint(S::WiFiPassphrase) << "AT+UWSC=0,8,[masked]";
    // The "AT>" in front is a log's marker and not the command; the search goes on to the real
    // one.
    QTest::newRow("command-in-a-debug-line") << "AT> AT+UWSC=0,8,s3cretpw" << plain << uint(S::WiFiPassphrase)
                                             << "AT> AT+UWSC=0,8,[masked]";
    // A passphrase's shape is the command (or reply) and the parameter,
    // whatever the configuration and the blanks a person or a module puts in.
    QTest::newRow("nina-client-configuration-1") << "AT+UWSC=1,8,\"s3cret pw\"\r\n" << plain << uint(S::WiFiPassphrase)
                                                 << "AT+UWSC=1,8,[masked]\r\n";
    // Configuration number, letter case and a missing line end vary together, and the passphrase
    // is still found.
    QTest::newRow("nina-ap-configuration-3") << "at+uwapc=3,8,s3cretpw" << plain << uint(S::WiFiPassphrase)
                                             << "at+uwapc=3,8,[masked]";
    // Replies are held to the same rule as commands: 2 is as good as 0.
    QTest::newRow("nina-reply-configuration-2") << "+UWSC:2,8,s3cretpw\r\n" << plain << uint(S::WiFiPassphrase)
                                                << "+UWSC:2,8,[masked]\r\n";
    // The blank behind the colon is kept, so what is shown differs from the original in the
    // passphrase alone.
    QTest::newRow("nina-reply-blank-after-colon") << "+UWAPC: 0,8,\"s3cret pw\"\r\n" << plain
                                                  << uint(S::WiFiPassphrase) << "+UWAPC: 0,8,[masked]\r\n";
    // The other module's command allows the same blank before its single number.
    QTest::newRow("conjing-blank-after-equals") << "AT+PSK= 0,s3cretpw\r\n" << plain << uint(S::WiFiPassphrase)
                                                << "AT+PSK= 0,[masked]\r\n";
    // The mask starts right behind the last comma, so the blank before the passphrase is hidden
    // with it, while the blanks before 1 and 8 stay.
    QTest::newRow("blanks-after-every-separator") << "AT+UWAPC= 1, 8, s3cret pw" << plain << uint(S::WiFiPassphrase)
                                                  << "AT+UWAPC= 1, 8,[masked]";
    // Here the blanks stand on both sides of the numbers. The number is compared without them and
    // shown with them.
    QTest::newRow("blanks-around-the-numbers") << "+UWSC: 1 , 8 ,s3cretpw" << plain << uint(S::WiFiPassphrase)
                                               << "+UWSC: 1 , 8 ,[masked]";
    // Typed in the console, a blank may stand before the '=' too.
    QTest::newRow("blank-before-equals") << "AT+UWSC =1,8,s3cretpw" << plain << uint(S::WiFiPassphrase)
                                         << "AT+UWSC =1,8,[masked]";
    // An addressed message 25 or 26: its application identifier follows the
    // destination.
    QTest::newRow("vdl-key-msg26-addressed") << "!AIVDO,1,1,,B,J>jQMtdr=1l0uq3vo;bHMU@j40000,0*2E" << plain
                                             << uint(S::VdlKey) << "!AIVDO,1,1,,B,[masked],0*--";
    // With a destination in the message the identifier lies further into the payload than in the
    // broadcast form tested below, so its place has to be worked out from the message's own head.
    QTest::newRow("vdl-key-msg25-addressed") << "!AIVDM,1,1,,A,I>jQMtdr=1l0uq3vo;bHMU@j40,0*1C" << plain
                                             << uint(S::VdlKey) << "!AIVDM,1,1,,A,[masked],0*--";
    // Parameter 2 is a name and not the passphrase, which is parameter 8; the configuration number
    // plays no part in that.
    QTest::newRow("nina-other-tag-configuration-1") << "AT+UWSC=1,2,\"Dock 8\"\r\n" << plain << uint(S::None)
                                                    << "AT+UWSC=1,2,\"Dock 8\"\r\n";
    // The whole number is compared: 80 begins with an 8 but is another parameter.
    QTest::newRow("nina-tag-starting-with-8") << "+UWAPC: 1,80,Dock\r\n" << plain << uint(S::None)
                                              << "+UWAPC: 1,80,Dock\r\n";
    // A network name can contain anything, even the text of a reply. This one stands in the middle
    // of a line, where no reply begins.
    QTest::newRow("nina-reply-shape-inside-a-scan-row")
        << "+UWSCAN:001122334455,8,\"Cafe+UWSC:0,8,Net\",6,-40,18,8,8\r\n" << plain << uint(S::None)
        << "+UWSCAN:001122334455,8,\"Cafe+UWSC:0,8,Net\",6,-40,18,8,8\r\n";
    // After a passphrase query, context due, the reply is masked.
    QTest::newRow("conjing-reply-due") << "+ok=0,s3cret pw\r\n" << due << uint(S::WiFiPassphrase)
                                       << "+ok=0,[masked]\r\n";
    // Only the passphrase reply has the form "+ok=0,...": masked by its
    // shape where a reply stands (the line's start, after a console's tag);
    // another number is a passphrase only when it answers a passphrase query.
    QTest::newRow("conjing-reply-by-its-shape") << "+ok=0,s3cret pw\r\n" << plain << uint(S::WiFiPassphrase)
                                                << "+ok=0,[masked]\r\n";
    // A reply counts as standing at the start of its line even behind the console's "[Rx__]" tag.
    QTest::newRow("conjing-reply-shape-in-a-console-line") << "[Rx__] +ok=0,s3cret" << plain
                                                           << uint(S::WiFiPassphrase) << "[Rx__] +ok=0,[masked]";
    // An open network has no passphrase: the field is empty and the line stays as it is.
    QTest::newRow("conjing-reply-empty-passphrase") << "+ok=0,\r\n" << plain << uint(S::None) << "+ok=0,\r\n";
    // The same form with another number answers many questions; without a query before it there is
    // no reason to hide it.
    QTest::newRow("conjing-other-number-not-due") << "+ok=1,Harbour\r\n" << plain << uint(S::None)
                                                  << "+ok=1,Harbour\r\n";
    // A '.' and not a ',' follows the first 0, so this is a pair of addresses and not a passphrase
    // reply.
    QTest::newRow("conjing-address-pair") << "+ok=0.0.0.0,255.0.0.0\r\n" << plain << uint(S::None)
                                          << "+ok=0.0.0.0,255.0.0.0\r\n";
    // Due alone is not enough: the line must also have the form of a number, a comma and a value.
    QTest::newRow("other-reply-while-due") << "+ok=Harbour\r\n" << due << uint(S::None) << "+ok=Harbour\r\n";
    // The reply's shape inside another line is no reply: a scan row whose
    // SSID holds it, a sentence whose text field does.
    QTest::newRow("scan-row-holding-the-reply-shape") << "Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2\r\n" << plain
                                                      << uint(S::None)
                                                      << "Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2\r\n";
    // Even with a reply due, a row with text before "+ok=" is not that reply and keeps its name
    // and address.
    QTest::newRow("scan-row-holding-the-reply-shape-while-due")
        << "Guest+ok=1,Net,00:11:22:33:44:55,6,-40,WPA2\r\n" << due << uint(S::None)
        << "Guest+ok=1,Net,00:11:22:33:44:55,6,-40,WPA2\r\n";
    // The reply's text sits in a field of a sentence, so it is judged as part of that sentence,
    // which has no guard.
    QTest::newRow("test-cmd-row-holding-the-reply-shape") << "$PZRN,C,USER,183,1402,0,+ok=0,notsecret" << plain
                                                          << uint(S::None) << "$PZRN,C,USER,183,1402,0,+ok=0,notsecret";
    // The query contains the command but no value. In a stream it is the line that makes the next
    // reply a secret.
    QTest::newRow("psk-query") << "AT+PSK=?\n" << plain << uint(S::None) << "AT+PSK=?\n";

    // The AtoN VDL key function (DAC 990, function 16), under every head.
    QTest::newRow("vdl-key-msg6-vdo") << "!AIVDO,1,1,0,A,600000000000uq3oT>jQMtP4SAFN9btog000,0*4B" << plain
                                      << uint(S::VdlKey) << "!AIVDO,1,1,0,A,[masked],0*--";
    // Found in received (VDM) as well as sent (VDO) sentences, and whatever the message type.
    QTest::newRow("vdl-key-msg25-vdm") << "!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38" << plain
                                       << uint(S::VdlKey) << "!AIVDM,1,1,0,B,[masked],0*--";
    QTest::newRow("vdl-key-msg8-vdm") << "!AIVDM,1,1,0,A,8000003oT0000000000000000000,0*26" << plain
                                      << uint(S::VdlKey) << "!AIVDM,1,1,0,A,[masked],0*--";
    // Here the payload starts directly with the identifier, with no message head before it. The
    // addressee in the field in front stays readable.
    QTest::newRow("vdl-key-abm") << "!AIABM,1,1,0,992501234,1,6,uq3oT>jQMtP0000000000000,0*22" << plain
                                 << uint(S::VdlKey) << "!AIABM,1,1,0,992501234,1,6,[masked],0*--";
    // The broadcast counterpart: one field fewer before the payload, so the place to mask moves
    // with the sentence type.
    QTest::newRow("vdl-key-bbm") << "!AIBBM,1,1,0,1,70,uq3d`GO800000000000000,4*58" << plain << uint(S::VdlKey)
                                 << "!AIBBM,1,1,0,1,70,[masked],4*--";
    // The second payload has no identifier in it. It is masked because it shares the total 2,
    // sequence id 3 and channel A with the first, which was recognised.
    QTest::newRow("vdl-key-split-over-two-sentences")
        << "!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B\r\n!AIVDO,2,2,3,A,MtP4SAFN9btog000,0*47\r\n" << plain
        << uint(S::VdlKey) << "!AIVDO,2,1,3,A,[masked],0*--\r\n!AIVDO,2,2,3,A,[masked],0*--\r\n";
    // The broadcast form, without a destination.
    QTest::newRow("vdl-key-msg26-vdo") << "!AIVDO,1,1,,B,J>jQMtSoT>jQMtwsLfaQnE38@@00,0*3B" << plain << uint(S::VdlKey)
                                       << "!AIVDO,1,1,,B,[masked],0*--";
    // A head cut across fragments is told where it ends: the fragments
    // before hold no key.
    QTest::newRow("vdl-key-msg6-head-cut-at-12")
        << "!AIVDO,2,1,4,A,600000000000,0*15\r\n!AIVDO,2,2,4,A,uq3oT>jQMtP4SAFN9btog000,0*49\r\n" << plain
        << uint(S::VdlKey) << "!AIVDO,2,1,4,A,600000000000,0*15\r\n!AIVDO,2,2,4,A,[masked],0*--\r\n";
    // The payload differs from the key message above in the identifier, "up" against "uq", which
    // is enough to leave it alone.
    QTest::newRow("vdl-other-function") << "!AIVDO,1,1,0,A,600000000000up3oP>jQMtP4SAFN9btog000,0*4E" << plain
                                        << uint(S::None)
                                        << "!AIVDO,1,1,0,A,600000000000up3oP>jQMtP4SAFN9btog000,0*4E";
    // The same DAC with a neighbouring function: both parts of the identifier have to match.
    QTest::newRow("vdl-abm-function-15") << "!AIABM,1,1,0,992501234,1,6,upwoSvjQMtP0000000000000,0*28" << plain
                                         << uint(S::None)
                                         << "!AIABM,1,1,0,992501234,1,6,upwoSvjQMtP0000000000000,0*28";

    // Many lines in one text, ended by LF, CR or both, the last by nothing:
    // each sentence is judged on its own, wherever it begins.
    QTest::newRow("lines-ended-every-way")
        << "$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A\n$AICEK,1,1,,U,ABCD,R*55\r"
           "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n\r\nrow 7: $AISPW,EPV,U,2,abc*00"
        << plain << uint(S::EncryptionKey | S::Password)
        << "$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A\n$AICEK,1,1,,U,[masked],R*--\r"
           "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n\r\nrow 7: $AISPW,EPV,U,2,[masked]*--";
    // A line's end ends its sentence: what follows on the next line is no
    // field of it (short texts, and the characters after the last sixteen).
    QTest::newRow("line-end-ends-the-sentence") << "$AICEK\r\n,,,,,A" << plain << uint(S::None) << "$AICEK\r\n,,,,,A";
    // The first line is fifteen characters and its line feed, so the sentence begins exactly where
    // a second block of sixteen would.
    QTest::newRow("line-end-ends-the-sentence-after-a-line")
        << "0123456789abcde\n$AICEK\r\n,,,,,A" << plain << uint(S::None) << "0123456789abcde\n$AICEK\r\n,,,,,A";
    // The passphrase's mask stops at the line end, so the sentence on the next line is judged
    // separately and both kinds are reported.
    QTest::newRow("module-line-before-a-sentence")
        << "AT+PSK=0,s3cret\r\n$AICEK,1,1,,U,ABCD,R*55\r\n" << plain
        << uint(S::WiFiPassphrase | S::EncryptionKey) << "AT+PSK=0,[masked]\r\n$AICEK,1,1,,U,[masked],R*--\r\n";

    // A line that begins as an ordinary position report may still carry a
    // secret after it: another sentence, a module command, a key on the next line.
    QTest::newRow("key-sentence-after-a-position-report")
        << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24$AICEK,1,1,,U,ABCD,R*55" << plain << uint(S::EncryptionKey)
        << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24$AICEK,1,1,,U,[masked],R*--";
    // The sentence's end does not end the search of the line: a module command behind it is still
    // found.
    QTest::newRow("module-command-after-a-position-report")
        << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24 AT+PSK=0,s3cret" << plain << uint(S::WiFiPassphrase)
        << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24 AT+PSK=0,[masked]";
    // The report goes under the mask too. A passphrase can hold a '!', so what follows it on the
    // line cannot be told apart from it.
    QTest::newRow("module-command-before-a-position-report")
        << "[Tx__] AT+PSK=0,s3cret!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n" << plain
        << uint(S::WiFiPassphrase) << "[Tx__] AT+PSK=0,[masked]\r\n";
    // What stands before a sentence is read sixteen characters at a time:
    // a module line, a key or a plain report behind a long prefix.
    QTest::newRow("module-command-far-before-a-position-report")
        << "[Tx__] 2024-05-01 12:00:00 AT+PSK=0,s3cret!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n"
        << plain << uint(S::WiFiPassphrase) << "[Tx__] 2024-05-01 12:00:00 AT+PSK=0,[masked]\r\n";
    // The tag block is longer than two blocks of sixteen, and its own '*' and commas must not be
    // taken for the sentence's.
    QTest::newRow("vdl-key-behind-a-long-tag-block")
        << "\\s:base-station-7,c:1714521600*1F\\!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38\r\n"
        << plain << uint(S::VdlKey) << "\\s:base-station-7,c:1714521600*1F\\!AIVDM,1,1,0,B,[masked],0*--\r\n";
    // The same prefix before an ordinary report: a long prefix alone is no reason to change a
    // line.
    QTest::newRow("position-report-behind-a-long-tag-block")
        << "\\s:base-station-7,c:1714521600*1F\\!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n"
        << plain << uint(S::None)
        << "\\s:base-station-7,c:1714521600*1F\\!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
    // The line end falls inside what is skipped before the sentence, and must neither be lost nor
    // hide the '$' behind it.
    QTest::newRow("line-end-in-a-long-prefix")
        << "recorded 2024-05-01 12:00:00\r\n$AISPW,EPV,U,2,abc*00" << plain << uint(S::Password)
        << "recorded 2024-05-01 12:00:00\r\n$AISPW,EPV,U,2,[masked]*--";
    // A lone CR ends the report, and the next line starts directly with the key's sentence.
    QTest::newRow("vdl-key-on-the-line-after-a-position-report")
        << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38"
        << plain << uint(S::VdlKey) << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r!AIVDM,1,1,0,B,[masked],0*--";
    // No line end at all, and a payload long enough that the second sentence begins far into the
    // line.
    QTest::newRow("vdl-key-after-a-long-position-report")
        << "!AIVDM,2,1,5,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C"
           "!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38"
        << plain << uint(S::VdlKey)
        << "!AIVDM,2,1,5,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C!AIVDM,1,1,0,B,[masked],0*--";

    // Ordinary lines go through unchanged.
    QTest::newRow("position-report") << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n" << plain
                                     << uint(S::None) << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
    // The query names the key sentence but carries no key.
    QTest::newRow("cek-query") << "$AIAIQ,CEK*30\r\n" << plain << uint(S::None) << "$AIAIQ,CEK*30\r\n";
    // Parameter 2 again, now for configuration 0: a network's name stays visible next to its
    // masked passphrase.
    QTest::newRow("other-nina-setting") << "AT+UWAPC=0,2,\"Dock 7\"\r\n" << plain << uint(S::None)
                                        << "AT+UWAPC=0,2,\"Dock 7\"\r\n";
    QTest::newRow("plain-text") << "plain text, with a comma" << plain << uint(S::None) << "plain text, with a comma";
    // Empty in, empty out, and no kind reported.
    QTest::newRow("empty") << "" << plain << uint(S::None) << "";
}

// Runs a row through each way of asking, so that the bits from classify(), the yes or no from
// carriesSecret() and both forms of masked() cannot drift apart.
void tst_xqSecretLine::masking()
{
    QFETCH(QString, text);
    QFETCH(xqSecretLine::Context, context);
    QFETCH(uint, kinds);
    QFETCH(QString, shown);
    // Kept in a local because the view passed to classify() points into it.
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(S::classify(viewOf(bytes), context), kinds);
    // The quick question must agree with the full one: true exactly when some kind was found.
    QCOMPARE(S::carriesSecret(text, context), kinds != S::None);
    QCOMPARE(S::masked(text, context), shown);
    // Byte and text callers have to get the same line.
    QCOMPARE(S::masked(bytes, context), shown.toUtf8());
    QCOMPARE(S::masked(shown, context), shown); // a masked text stays as it is
}

// A stream's lines one by one: a ConJing reply is a passphrase after its
// query, a VDL key's later fragments are key, whatever stands between.
void tst_xqSecretLine::stream_data()
{
    // Each list is one stream in order; the entry at the same place in shown is what must come out
    // for that line.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shown");

    // A key message in two parts, used by many rows below. The first part holds the identifier;
    // the second holds nothing that would give it away by itself.
    const QString keyFirst = "!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B";
    const QString keySecond = "!AIVDO,2,2,3,A,MtP4SAFN9btog000,0*47";
    QTest::newRow("passphrase-reply-after-its-query") << QStringList{"AT+PSK=?\r\n", "+ok=0,s3cret pw\r\n"}
                                                      << QStringList{"AT+PSK=?\r\n", "+ok=0,[masked]\r\n"};
    // The query is recognised behind a console tag and in lower case, as a person types it.
    QTest::newRow("query-in-a-console-echo") << QStringList{"[Tx__] at+psk=?", "[Rx__] +ok=0,s3cret"}
                                             << QStringList{"[Tx__] at+psk=?", "[Rx__] +ok=0,[masked]"};
    // One query covers one reply: the first "+ok=1" is masked, and the second, the same in form,
    // is shown.
    QTest::newRow("only-the-reply-to-it") << QStringList{"AT+PSK=?", "+ok=1,pw", "+ok=1,Dock"}
                                          << QStringList{"AT+PSK=?", "+ok=1,[masked]", "+ok=1,Dock"};
    // A newer query replaces the older one, so the reply belongs to AT+STA and is not hidden.
    QTest::newRow("reply-to-another-query") << QStringList{"AT+PSK=?", "AT+STA=?", "+ok=1,Dock"}
                                            << QStringList{"AT+PSK=?", "AT+STA=?", "+ok=1,Dock"};
    // The baseline for the rows above: without the query this line is not masked.
    QTest::newRow("no-query-seen") << QStringList{"+ok=1,Dock"} << QStringList{"+ok=1,Dock"};
    // A line holding the reply's shape inside it is not the reply.
    QTest::newRow("scan-row-is-not-the-reply")
        << QStringList{"AT+PSK=?", "Guest+ok=1,Net,00:11:22:33:44:55,6,-40,WPA2", "+ok=1,s3cret"}
        << QStringList{"AT+PSK=?", "Guest+ok=1,Net,00:11:22:33:44:55,6,-40,WPA2", "+ok=1,[masked]"};
    // The passphrase reply's own shape needs no query before it.
    QTest::newRow("shape-without-query") << QStringList{"AT+STA=?", "+ok=0,s3cret"}
                                         << QStringList{"AT+STA=?", "+ok=0,[masked]"};
    // Setting a passphrase is masked itself but asks no question, so the reply after it is not
    // taken for a passphrase.
    QTest::newRow("setting-a-passphrase-asks-nothing")
        << QStringList{"AT+PSK=0,s3cret", "+ok=1,Dock"} << QStringList{"AT+PSK=0,[masked]", "+ok=1,Dock"};
    // The second line is masked by what the stream remembers of the first.
    QTest::newRow("vdl-key-fragments-on-two-lines") << QStringList{keyFirst, keySecond}
                                                    << QStringList{"!AIVDO,2,1,3,A,[masked],0*--",
                                                                   "!AIVDO,2,2,3,A,[masked],0*--"};
    QTest::newRow("vdl-key-fragments-with-a-line-between")
        << QStringList{keyFirst, "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,54.7,191124,,,A*66", keySecond}
        << QStringList{"!AIVDO,2,1,3,A,[masked],0*--",
                       "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,54.7,191124,,,A*66",
                       "!AIVDO,2,2,3,A,[masked],0*--"};
    // Traffic goes on between a message's fragments: other messages, whole
    // or in parts of their own, take nothing from the key's later fragments.
    const QString single = "!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24";
    // The first part of a longer ordinary message, with sequence id 5 on channel B, where the key
    // has id 3 on channel A.
    const QString otherFirst = "!AIVDM,2,1,5,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
    // A message complete in one sentence has no sequence id and must not end the key message under
    // way.
    QTest::newRow("vdl-key-fragments-with-a-whole-message-between")
        << QStringList{keyFirst, single, keySecond}
        << QStringList{"!AIVDO,2,1,3,A,[masked],0*--", single, "!AIVDO,2,2,3,A,[masked],0*--"};
    // Two unfinished messages at once: each is followed under its own id, so the second key part
    // is masked and the other message is not.
    QTest::newRow("vdl-key-fragments-with-another-message-begun-between")
        << QStringList{keyFirst, otherFirst, keySecond}
        << QStringList{"!AIVDO,2,1,3,A,[masked],0*--", otherFirst, "!AIVDO,2,2,3,A,[masked],0*--"};
    // A new message under the key's sequence id ends the key message.
    QTest::newRow("sequence-id-taken-by-a-new-message")
        << QStringList{keyFirst, "!AIVDO,2,1,3,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*14",
                       "!AIVDO,2,2,3,A,88888888880,2*25"}
        << QStringList{"!AIVDO,2,1,3,A,[masked],0*--",
                       "!AIVDO,2,1,3,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*14",
                       "!AIVDO,2,2,3,A,88888888880,2*25"};
    // Same total and channel, but sequence id 4 and not 3: it does not continue the key message
    // and stays as it is.
    QTest::newRow("second-fragment-of-another-message")
        << QStringList{keyFirst, "!AIVDO,2,2,4,A,MtP4SAFN9btog000,0*40"}
        << QStringList{"!AIVDO,2,1,3,A,[masked],0*--", "!AIVDO,2,2,4,A,MtP4SAFN9btog000,0*40"};

    // A message whose head (up to its DAC and function) is cut across
    // fragments: the fragment that completes it tells, and it and those after
    // it are masked when it is the key; the fragments before hold no key bit.
    const QString masked6 = "!AIVDO,2,2,4,A,[masked],0*--";
    // A payload character carries six bits, and message 6 has 72 bits before its 16-bit
    // identifier, so the head is complete at 88. Eight characters give 48 bits: the first part
    // cannot be judged and is shown.
    QTest::newRow("vdl-key-msg6-head-cut-at-8")
        << QStringList{"!AIVDO,2,1,4,A,60000000,0*15", "!AIVDO,2,2,4,A,0000uq3oT>jQMtP4SAFN9btog000,0*49"}
        << QStringList{"!AIVDO,2,1,4,A,60000000,0*15", masked6};
    // Twelve characters are exactly the 72 bits before the identifier, which therefore lies wholly
    // in the second part.
    QTest::newRow("vdl-key-msg6-head-cut-at-12")
        << QStringList{"!AIVDO,2,1,4,A,600000000000,0*15", "!AIVDO,2,2,4,A,uq3oT>jQMtP4SAFN9btog000,0*49"}
        << QStringList{"!AIVDO,2,1,4,A,600000000000,0*15", masked6};
    // 48 and 24 bits make 72, so the third part is the one that tells. The whole message in
    // between must not disturb the count.
    QTest::newRow("vdl-key-msg6-head-over-three-fragments")
        << QStringList{"!AIVDM,3,1,7,B,60000000,0*16", single, "!AIVDM,3,2,7,B,0000,0*13",
                       "!AIVDM,3,3,7,B,uq3oT>jQMtP4SAFN9btog000,0*4B"}
        << QStringList{"!AIVDM,3,1,7,B,60000000,0*16", single, "!AIVDM,3,2,7,B,0000,0*13",
                       "!AIVDM,3,3,7,B,[masked],0*--"};
    // The broadcast form of message 26 has 40 bits before the identifier, so its head ends at 56;
    // eight characters reach 48.
    QTest::newRow("vdl-key-msg26-head-cut-at-8")
        << QStringList{"!AIVDO,2,1,5,A,J>jQMtSo,0*58", "!AIVDO,2,2,5,A,T>jQMtwsLfaQnE38@@00,0*47"}
        << QStringList{"!AIVDO,2,1,5,A,J>jQMtSo,0*58", "!AIVDO,2,2,5,A,[masked],0*--"};
    // Twelve characters are 72 bits, past the 56 of the head: the first part already holds key
    // bits and is masked.
    QTest::newRow("vdl-key-msg26-cut-at-12")
        << QStringList{"!AIVDO,2,1,5,A,J>jQMtSoT>jQ,0*09", "!AIVDO,2,2,5,A,MtwsLfaQnE38@@00,0*16"}
        << QStringList{"!AIVDO,2,1,5,A,[masked],0*--", "!AIVDO,2,2,5,A,[masked],0*--"};
    // Fifteen characters are 90 bits against a head of 88. Two bits of what follows are already in
    // the first part, which is enough to mask it.
    QTest::newRow("vdl-key-msg6-head-cut-inside-the-key")
        << QStringList{"!AIVDO,2,1,4,A,600000000000uq3,0*22", "!AIVDO,2,2,4,A,oT>jQMtP4SAFN9btog000,0*7E"}
        << QStringList{"!AIVDO,2,1,4,A,[masked],0*--", masked6};
    // A destination makes the head longer: fourteen characters, 84 bits, would complete the
    // broadcast form but do not complete this one.
    QTest::newRow("vdl-key-msg26-addressed-head-cut-at-14")
        << QStringList{"!AIVDO,2,1,5,A,J>jQMtdr=1l0uq,0*26", "!AIVDO,2,2,5,A,3vo;bHMU@j40000,0*2C"}
        << QStringList{"!AIVDO,2,1,5,A,J>jQMtdr=1l0uq,0*26", "!AIVDO,2,2,5,A,[masked],0*--"};
    // The second sentence leaves the message number's field empty, and it still belongs to the
    // first by its sequence id.
    QTest::newRow("vdl-key-abm-in-two-sentences")
        << QStringList{"!AIABM,2,1,1,992501234,1,6,uq3oT>jQMt,0*40", "!AIABM,2,2,1,992501234,1,,P0000000000000,0*25"}
        << QStringList{"!AIABM,2,1,1,992501234,1,6,[masked],0*--", "!AIABM,2,2,1,992501234,1,,[masked],0*--"};
    // One character is six of the identifier's sixteen bits, so the first sentence says nothing
    // yet and the second completes it.
    QTest::newRow("vdl-key-abm-head-cut")
        << QStringList{"!AIABM,2,1,1,992501234,1,6,u,0*05", "!AIABM,2,2,1,992501234,1,,q3oT>jQMtP0000000000000,0*60"}
        << QStringList{"!AIABM,2,1,1,992501234,1,6,u,0*05", "!AIABM,2,2,1,992501234,1,,[masked],0*--"};
    // Binary messages of another DAC or function, cut the same way: as they are.
    const QStringList otherFunction[] = {
        {"!AIVDO,2,1,4,A,60000000,0*15", "!AIVDO,2,2,4,A,0000up3oP>jQMtP4SAFN9btog000,0*4C"},
        {"!AIVDO,2,1,4,A,600000000000,0*15", "!AIVDO,2,2,4,A,up3oP>jQMtP4SAFN9btog000,0*4C"},
        {"!AIVDO,2,1,5,A,J>jQMtPr,0*46", "!AIVDO,2,2,5,A,jfjQMtwsLfaQnE38@@00,0*21"},
        {"!AIVDO,2,1,5,A,J>jQMtPrjfjQ,0*71", "!AIVDO,2,2,5,A,MtwsLfaQnE38@@00,0*16"},
        {"!AIVDO,2,1,6,A,80000000,0*19", "!AIVDO,2,2,6,A,Gh000000000000000000,0*3D"},
        {"!AIVDO,2,1,6,A,80000000Gh00,0*36", "!AIVDO,2,2,6,A,0000000000000000,0*12"},
        {"!AIVDO,1,1,,B,J>jQMtPrjfjQMtwsLfaQnE38@@00,0*2C"},
    };
    // One name for each entry of otherFunction, in the same order. A new message there needs a
    // name here, or the loop below reads past the end.
    const char* const otherNames[] = {"msg6-cut-at-8",  "msg6-cut-at-12", "msg26-cut-at-8", "msg26-cut-at-12",
                                      "msg8-cut-at-8",  "msg8-cut-at-12", "msg26-whole"};
    // The same list serves as input and as expected output, because these messages pass unchanged.
    for (size_t i = 0; i < std::size(otherFunction); ++i)
        QTest::newRow(qPrintable(QStringLiteral("vdl-other-function-") + otherNames[i]))
            << otherFunction[i] << otherFunction[i];
}

// Feeds a row through two separate objects, one for text that is shown or saved and one for the
// way into the program, since each remembers queries and unfinished messages as it goes.
void tst_xqSecretLine::stream()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    // One object for the whole row; a new one for each line would forget the query or the first
    // part of the key.
    S::StreamLines stream;
    QStringList out;
    for (const QString& line : lines)
        out << stream.lines(line);
    QCOMPARE(out, shown);
    // Into the receive road only the passphrase goes masked: the stores read
    // the real sentences.
    S::StreamLines entering;
    for (int i = 0; i < lines.size(); ++i) {
        // In these rows the lines that begin with '!' are the radio sentences, expected unmasked
        // here; the others are expected as in shown.
        const QString expected = lines[i].startsWith('!') ? lines[i] : shown[i];
        QCOMPARE(entering.receivedLine(lines[i].toUtf8()), expected.toUtf8());
    }
}

// A stream that comes in pieces (the reads of a link, a log's appends): cut
// anywhere, in two places at once, it shows what the whole text shows, no
// secret field's end uncovered and nothing of an ordinary line held back or
// lost; the line after it is shown as it is.
void tst_xqSecretLine::streamCutAnywhere_data()
{
    // All lines of a row are one text, because the cuts fall anywhere, even between a CR and its
    // LF.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // null: the text as it is

    QTest::newRow("cek") << "$AICEK,1,1,,992501234,30313233343536373839414243444546,R*5A\r\n"
                         << "$AICEK,1,1,,992501234,[masked],R*--\r\n";
    QTest::newRow("ake") << "$AIAKE,UNIT01,AB12,CD34,R*11\r\n" << "$AIAKE,UNIT01,[masked],[masked],R*--\r\n";
    QTest::newRow("spw") << "$AISPW,EPV,UNIT01,2,s3cr&t*3E\r\n" << "$AISPW,EPV,UNIT01,2,[masked]*--\r\n";
    // The fields "1,1" are masked because of what comes later in the line. To give this result at
    // every cut, the stream must hold them back until the sentence's shape is known.
    QTest::newRow("cek-unique-identifier-missing") << "$AICEK,1,1,,SECRETKEY3,R*11\r\n"
                                                   << "$AICEK,[masked],[masked],,[masked],[masked]*--\r\n";
    // The count is wrong by one field at the very end, the latest point at which the shape can
    // fail.
    QTest::newRow("cek-a-field-too-many") << "$AICEK,1,1,,U,ABCD,R,SECRETKEY3*11\r\n"
                                          << "$AICEK,[masked],[masked],,[masked],[masked],[masked],[masked]*--\r\n";
    // The guard and the field behind it: whether the last number is a service number depends on
    // the one before, which may have come in an earlier piece.
    QTest::newRow("reset-guard-and-service-number") << "$PZRN,C,USER,183,918273645,63524178,*47\r\n"
                                                    << "$PZRN,C,USER,183,[masked],[masked],*--\r\n";
    QTest::newRow("unlock-service-number") << "$PZRN,C,USER,999,6746,63524178,*76\r\n"
                                           << "$PZRN,C,USER,999,6746,[masked],*--\r\n";
    // A cut can fall between the minus sign and the digits, and the digits alone would look like
    // part of an MMSI.
    QTest::newRow("mmsi-clear") << "$PZRN,C,MID,-81726354,*30\r\n" << "$PZRN,C,MID,[masked],*--\r\n";
    QTest::newRow("bare-mmsi-clear") << "$PMID,-81726354,*00\r\n" << "$PMID,[masked],*--\r\n";
    QTest::newRow("tps-guard") << "$PZRN,C,TPS,120,73625184*1A\r\n" << "$PZRN,C,TPS,120,[masked]*--\r\n";
    QTest::newRow("bare-tps-guard") << "$PTPS,120,73625184*3C\r\n" << "$PTPS,120,[masked]*--\r\n";
    QTest::newRow("jump-guard") << "$PZRN,C,DFU,1,81726354,1,*0A\r\n" << "$PZRN,C,DFU,1,[masked],1,*--\r\n";
    QTest::newRow("nina-command") << "AT+UWAPC=0,8,\"s3cret pw\"\r\n" << "AT+UWAPC=0,8,[masked]\r\n";
    QTest::newRow("nina-reply") << "+UWSC:0,8,s3cretpw\r\n" << "+UWSC:0,8,[masked]\r\n";
    // Pieces can begin with the '$' or '!' of the passphrase and must not be taken for the start
    // of a sentence.
    QTest::newRow("conjing-command") << "at+psk=0,pa$$w!rd,x*1\r\n" << "at+psk=0,[masked]\r\n";
    // A cut can separate a number from the blanks around it, or the 8 from a digit that might
    // still follow.
    QTest::newRow("nina-reply-configuration-1-with-blanks") << "+UWAPC: 1 , 8 , s3cret\r\n"
                                                            << "+UWAPC: 1 , 8 ,[masked]\r\n";
    // The query's effect has to survive even when the cut falls inside the query or inside the
    // reply.
    QTest::newRow("conjing-reply-to-its-query") << "AT+PSK=?\r\n+ok=0,s3cret pw\r\n"
                                                << "AT+PSK=?\r\n+ok=0,[masked]\r\n";
    QTest::newRow("vdl-key-msg6") << "!AIVDO,1,1,0,A,600000000000uq3oT>jQMtP4SAFN9btog000,0*4B\r\n"
                                  << "!AIVDO,1,1,0,A,[masked],0*--\r\n";
    QTest::newRow("vdl-key-msg25") << "!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38\r\n"
                                   << "!AIVDM,1,1,0,B,[masked],0*--\r\n";
    QTest::newRow("vdl-key-abm") << "!AIABM,1,1,0,992501234,1,6,uq3oT>jQMtP0000000000000,0*22\r\n"
                                 << "!AIABM,1,1,0,992501234,1,6,[masked],0*--\r\n";
    QTest::newRow("vdl-key-bbm") << "!AIBBM,1,1,0,1,70,uq3d`GO800000000000000,4*58\r\n"
                                 << "!AIBBM,1,1,0,1,70,[masked],4*--\r\n";
    QTest::newRow("vdl-key-msg26") << "!AIVDO,1,1,,B,J>jQMtSoT>jQMtwsLfaQnE38@@00,0*3B\r\n"
                                   << "!AIVDO,1,1,,B,[masked],0*--\r\n";
    // Both the parts of the message and the pieces of the stream split the head here, and the
    // first line must still come out readable.
    QTest::newRow("vdl-key-msg6-head-cut-at-8")
        << "!AIVDO,2,1,4,A,60000000,0*15\r\n!AIVDO,2,2,4,A,0000uq3oT>jQMtP4SAFN9btog000,0*49\r\n"
        << "!AIVDO,2,1,4,A,60000000,0*15\r\n!AIVDO,2,2,4,A,[masked],0*--\r\n";
    QTest::newRow("vdl-key-two-fragments")
        << "!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B\r\n!AIVDO,2,2,3,A,MtP4SAFN9btog000,0*47\r\n"
        << "!AIVDO,2,1,3,A,[masked],0*--\r\n!AIVDO,2,2,3,A,[masked],0*--\r\n";

    // Ordinary lines, among them ones whose last field is judged only once
    // it has ended: unchanged.
    QTest::newRow("position-fix") << "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,54.7,191124,,,A*66\r\n" << QString();
    // Null as the expected text means unchanged, see streamCutAnywhere().
    QTest::newRow("position-report") << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n" << QString();
    // After "2" or "29" the number could still grow into a guard. It is settled at the comma, and
    // the digits must then come out complete.
    QTest::newRow("short-parameter-number") << "$PZRN,C,USER,183,29,1,*7D\r\n" << QString();
    QTest::newRow("largest-parameter-number") << "$PZRN,R,USER,183,6243902,1,*4F\r\n" << QString();
    QTest::newRow("dfu-command") << "$PZRN,C,DFU,1,103,1,*15\r\n" << QString();
    QTest::newRow("vdl-other-function") << "!AIVDO,1,1,0,A,600000000000up3oP>jQMtP4SAFN9btog000,0*4E\r\n" << QString();
    // The first part alone does not tell whether this is a key; when the second shows it is not,
    // nothing may be missing.
    QTest::newRow("vdl-other-function-msg6-cut-at-8")
        << "!AIVDO,2,1,4,A,60000000,0*15\r\n!AIVDO,2,2,4,A,0000up3oP>jQMtP4SAFN9btog000,0*4C\r\n" << QString();
    QTest::newRow("abm-function-15") << "!AIABM,1,1,0,992501234,1,6,upwoSvjQMtP0000000000000,0*28\r\n" << QString();
    // The first reply is not in the passphrase form but still uses up the query, so the "+ok=1"
    // after it is shown.
    QTest::newRow("conjing-replies-to-no-passphrase-query") << "AT+PSK=?\r\n+ok=Harbour\r\n+ok=1,Dock\r\n" << QString();
    QTest::newRow("scan-row-holding-the-reply-shape") << "Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2\r\n" << QString();
    // Masked by its form with no passphrase query before it, and so at every cut as well.
    QTest::newRow("conjing-reply-shape-without-query") << "AT+STA=?\r\n+ok=0,s3cret pw\r\n"
                                                       << "AT+STA=?\r\n+ok=0,[masked]\r\n";
}

// Tries each pair of cut places, empty pieces included: a text of n characters gives (n + 1)(n +
// 2) / 2 pairs, so the 23 of the bare TPS guard row are run 300 times.
void tst_xqSecretLine::streamCutAnywhere()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Tests for null, not for empty, so a row could still ask for an empty result.
    if (shown.isNull())
        shown = text;
    // An ordinary line, sent after each text to show that the stream has nothing left over from
    // it.
    const QString next = QStringLiteral("$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A\r\n");
    for (int a = 0; a <= text.size(); ++a) {
        // b starts at a, so the middle piece can be empty and the text is then cut in one place.
        for (int b = a; b <= text.size(); ++b) {
            // A new stream for each pair, or a query or key part from the last round would change
            // this one.
            S::StreamLines stream;
            // What comes out of one call may lag behind what went in, so the three results are
            // compared joined and not one by one.
            QString out = stream.masked(text.left(a));
            out += stream.masked(text.mid(a, b - a));
            out += stream.masked(text.mid(b));
            // QFAIL and not QCOMPARE, because the message must name the two places to find the
            // failing cut again.
            if (out != shown)
                QFAIL(qPrintable(QStringLiteral("cut at %1 and %2: %3").arg(a).arg(b).arg(out)));
            // A held-back rest would show up before this line, and a mask left open would swallow
            // it.
            QCOMPARE(stream.masked(next), next);
        }
    }
}

// A masked text filled in again: each placeholder in a service guard field
// from its setting, the checksum made again; nothing else can be.
void tst_xqSecretLine::resolve_data()
{
    // The columns: the masked text, the service number on file, the text to send, and for a
    // refusal the kind and setting that were missing. The other three settings are fixed in
    // resolve().
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("serviceNumber"); // null: not configured
    QTest::addColumn<QString>("out"); // null: refused
    QTest::addColumn<uint>("missingKind");
    QTest::addColumn<int>("missingSource");

    // The source goes through the table as an int, which needs no metatype.
    const int none = int(S::Source::None);
    const QString number = QStringLiteral("63524178");
    // 183 leads to the reset guard's setting: the placeholder becomes 918273645, and the dashes
    // become a checksum worked out over the filled sentence.
    QTest::newRow("reset-guard") << "$PZRN,C,USER,183,[masked],1,*--" << number << "$PZRN,C,USER,183,918273645,1,*7E"
                                 << uint(S::None) << none;
    // Two placeholders in one sentence come from two different settings, and the checksum is made
    // after both are in.
    QTest::newRow("erase-both") << "$PZRN,C,USER,183,[masked],[masked],*--" << number
                                << "$PZRN,C,USER,183,918273645,63524178,*47" << uint(S::None) << none;
    // The setting holds 81726354 and the command needs -81726354. The sign was hidden with the
    // digits, so it is added here.
    QTest::newRow("mmsi-clear-gets-its-sign") << "$PZRN,C,MID,[masked],*--" << number << "$PZRN,C,MID,-81726354,*30"
                                              << uint(S::None) << none;
    QTest::newRow("bare-tps") << "$PTPS,120,[masked]*--" << number << "$PTPS,120,73625184*3C" << uint(S::None) << none;
    // The jump takes the same setting as the MMSI clear but without the sign: the command decides
    // the form.
    QTest::newRow("jump") << "$PZRN,C,DFU,1,[masked],1,*--" << number << "$PZRN,C,DFU,1,81726354,1,*0A"
                          << uint(S::None) << none;
    // Where no "*--" stands, no checksum is made up.
    QTest::newRow("no-checksum-none-added") << "$PZRN,C,USER,999,6746,[masked]," << number
                                            << "$PZRN,C,USER,999,6746,63524178," << uint(S::None) << none;
    // Each line is treated on its own; the line without a placeholder and the line ends come
    // through untouched.
    QTest::newRow("lines-of-a-set") << "$AIAIQ,VER\n$PZRN,C,MID,[masked],*--\n" << number
                                    << "$AIAIQ,VER\n$PZRN,C,MID,-81726354,*30\n" << uint(S::None) << none;
    // A number typed by hand is kept though the configured guard is another one: placeholders are
    // filled, values are not corrected.
    QTest::newRow("typed-value-stays") << "$PZRN,C,USER,183,111222333,1," << number << "$PZRN,C,USER,183,111222333,1,"
                                       << uint(S::None) << none;
    // The kind is known but no setting holds it, so the source is None and the text is refused.
    QTest::newRow("password-is-kept-nowhere") << "$AISPW,EPV,123456,2,[masked]*--" << number << QString()
                                              << uint(S::Password) << none;
    QTest::newRow("passphrase-is-kept-nowhere") << "AT+PSK=0,[masked]" << number << QString() << uint(S::WiFiPassphrase)
                                                << none;
    QTest::newRow("key-is-kept-nowhere") << "$AICEK,1,1,,U,[masked],C*--" << number << QString()
                                         << uint(S::EncryptionKey) << none;
    // The difference to the row above: a setting exists for this field but is not filled in, and
    // the answer names it.
    QTest::newRow("not-configured") << "$PZRN,C,USER,999,6746,[masked],*--" << QString() << QString()
                                    << uint(S::ServiceGuard) << int(S::Source::ServiceNumber);
    // The comma and the star are dropped from the setting, "1234,5*6" to 123456, so a value cannot
    // open a new field or end the sentence early.
    QTest::newRow("value-cannot-add-fields") << "$PZRN,C,USER,999,6746,[masked],*--" << "1234,5*6"
                                             << "$PZRN,C,USER,999,6746,123456,*79" << uint(S::None) << none;
    // A placeholder where no secret belongs has no kind and no setting, and is refused rather than
    // sent to the device as it is.
    QTest::newRow("mask-in-no-secret-field") << "$PZRN,C,TXT,1,2,[masked]*--" << number << QString() << uint(S::None)
                                             << none;
}

// Fills each row from settings given by the test itself, so config.ini plays no part, and checks
// either the finished text or the reason for refusing it.
void tst_xqSecretLine::resolve()
{
    QFETCH(QString, text);
    QFETCH(QString, serviceNumber);
    QFETCH(QString, out);
    QFETCH(uint, missingKind);
    QFETCH(int, missingSource);
    // Three different numbers for the guards, so a value taken from the wrong setting shows in the
    // result.
    const std::map<S::Source, std::string> values{{S::Source::ResetGuard, "918273645"},
                                                  {S::Source::MidGuard, "81726354"},
                                                  {S::Source::TpsGuard, "73625184"},
                                                  {S::Source::ServiceNumber, serviceNumber.toStdString()}};
    const auto lookup = [&](S::Source source) -> std::optional<std::string> {
        // Not configured is told by nullopt, not by an empty string.
        if (source == S::Source::ServiceNumber && serviceNumber.isNull())
            return std::nullopt;
        // at() throws for a source that is not in the map, so a lookup for anything but these four
        // settings fails the test.
        return values.at(source);
    };
    const QByteArray bytes = text.toUtf8();
    std::string filled;
    S::Missing missing;
    // A null expected text stands for a refusal.
    QCOMPARE(S::resolve(viewOf(bytes), lookup, filled, missing), !out.isNull());
    if (!out.isNull()) {
        QCOMPARE(QString::fromStdString(filled), out);
        QCOMPARE(S::masked(QString::fromStdString(filled)), S::masked(text)); // the same shape, masked again
        return;
    }
    // Looked at after a refusal alone; a filled text has left the function above.
    QCOMPARE(missing.kind, missingKind);
    QCOMPARE(int(missing.source), missingSource);
    // Why, naming the setting at most, never a value.
    const QString reason = S::refusalText(missing);
    // Empty values are passed over, since every text contains the empty string and the check would
    // fail for nothing.
    for (const auto& value : values)
        QVERIFY(value.second.empty() || !reason.contains(QString::fromStdString(value.second)));
}

// Simulated traffic passes byte for byte, whatever config.ini holds and
// however often it is read; every command that carries a configured value
// still shows none of it.
void tst_xqSecretLine::trafficPassesWhateverIsConfigured_data()
{
    QTest::addColumn<QByteArray>("config");
    // Zeros are everywhere in radio traffic, so this password would damage many lines if values
    // were searched for.
    QTest::addRow("password-0000") << QByteArray("[Service]\nDevicePassword=0000\nEngineeringPassPhrase=0000\n");
    QTest::addRow("password-1234") << QByteArray("[Service]\nDevicePassword=1234\nEngineeringPassPhrase=1234\n");
    // The settings hold the very numbers used in the tables above, and passwords with an '&' and a
    // '.' in them.
    QTest::addRow("planted") << QByteArray("[Service]\nResetGuard=918273645\nMidGuard=81726354\nTpsGuard=73625184\n"
                                           "ServiceNumber=63524178\nPatchSerial=ZRN240042\n"
                                           "DevicePassword=Dock&Pass.5\nEngineeringPassPhrase=Gate&Phrase7\n");
}

// Writes the row's config.ini, has every setting read once, then sends a large run of simulated
// lines through both ways of masking and expects no change at all.
void tst_xqSecretLine::trafficPassesWhateverIsConfigured()
{
    QFETCH(QByteArray, config);
    // m_Dir is also the working folder, so this is the file the program's relative path finds.
    QFile file(m_Dir->filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(config), qint64(config.size()));
    // Written out before the time is set, because a later write would stamp the file anew.
    QVERIFY(file.flush());
    // A rewrite of the same size within one clock tick must still count as a change.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_Writes), QFileDevice::FileModificationTime));
    file.close();
    // Read as the program reads them, every one.
    const QString password = xqConfigIni::devicePassword();
    xqConfigIni::engineeringPassPhrase();
    xqConfigIni::resetGuard();
    xqConfigIni::midGuard();
    xqConfigIni::tpsGuard();
    xqConfigIni::serviceNumber();
    xqConfigIni::patchSerial();

    // Simulated traffic gives far more variety of payloads than written rows could, and so more
    // chances for a false match.
    xSimDevice device(xSimDevice::T573);
    device.setTrafficTargets(200);
    QByteArrayList lines = device.nextTrafficLines(20000);
    lines += xSimDevice::ownTransmissionLines({{'A', 18, 1200, 3, 1700}, {'B', 24, 40, 1, 900}});
    // Added by hand: lines holding 1234, runs of zeros or the password itself in free text, where
    // none of it is a secret.
    lines << "$GPGGA,123456.00,2503.1234,N,12130.1234,E,1,08,0.9,12.3,M,16.1,M,,*6A\r\n"
          << "$GPRMC,000000.00,A,2500.0000,N,12100.0000,E,0.0,0.0,010124,,,A*6C\r\n"
          << "$PZRN,R,MMSI,463902170,*5B\r\n"
          << "Sending row 10 with " + password.toUtf8() + " now";
    int changed = 0;
    S::StreamLines stream;
    // A line counts once if either way alters it. The one stream runs through all lines, so
    // something wrongly remembered from an earlier line would show too.
    for (const QByteArray& line : lines)
        changed += S::masked(line) != line || stream.masked(line) != line;
    QCOMPARE(changed, 0);

    // The secret-bearing commands, with what the file holds in them.
    const QString guard = QStringLiteral("918273645");
    // The other direction: in the field made for it the same password must disappear. The fixed
    // parts of these commands must not contain a row's password, or the check below would fail on
    // them.
    const QStringList commands{"$AISPW,EPV,UNIT01,2," + password, "$PZRN,C,USER,183," + guard + ",1,"};
    for (const QString& command : commands) {
        const QString shown = S::masked(command);
        // Looks for the placeholder first, so a line that merely lost its value would not pass.
        QVERIFY2(shown.contains("[masked]"), qPrintable(command));
        QVERIFY2(!shown.contains(password) && !shown.contains(guard), qPrintable(shown));
    }
}

// The log handler and the text logs mask on any thread at once (the
// ThreadSanitizer build runs this).
void tst_xqSecretLine::manyThreadsAtOnce()
{
    // A number that is in no configuration used here; it is masked because it stands in the
    // guard's place.
    const QString line = QStringLiteral("$PZRN,C,USER,183,123456789,2,*7D");
    const QString shown = QStringLiteral("$PZRN,C,USER,183,[masked],2,*--");
    // Atomic because all threads add to it. The checks cannot stand in the threads themselves, as
    // a failing QCOMPARE just returns from the function it is in.
    std::atomic<int> wrong{0};
    QVector<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads use line, shown and wrong by reference, so they have to end before this
        // function does. create() does not start a thread, hence the start() below.
        threads << QThread::create([&] {
            for (int i = 0; i < 2000; ++i)
                if (S::masked(line) != shown)
                    ++wrong;
        });
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        // Up to thirty seconds for each thread. A QThread may be deleted only once it has
        // finished, so the wait comes first.
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    // Read after all threads have ended, so the count is final.
    QCOMPARE(wrong.load(), 0);
}

// A main() with a QCoreApplication and no window system, which is enough for these tests and lets
// them run on a machine without a display.
QTEST_GUILESS_MAIN(tst_xqSecretLine)
#include "tst_xqSecretLine.moc"
