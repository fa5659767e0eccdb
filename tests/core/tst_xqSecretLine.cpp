// The one rule for secrets in text that leaves the program: which lines carry
// one, and the line as a person or a file gets it.

#include "core/xqSecretLine.h"

#include <QtTest>

using S = xqSecretLine;

Q_DECLARE_METATYPE(xqSecretLine::Context)

class tst_xqSecretLine : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { S::forgetServiceValues(); }
    void masking_data();
    void masking();
    void shortServiceValuesAreNotLookedFor();
    void manyThreadsAtOnce();
};

void tst_xqSecretLine::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serviceValues");
    QTest::addColumn<xqSecretLine::Context>("context");
    QTest::addColumn<uint>("kinds");
    QTest::addColumn<QString>("shown");
    const QStringList none;
    const auto plain = S::Context::Plain;
    const auto due = S::Context::PassphraseReplyDue;
    const QStringList guards{"123456789", "24681357", "13572468", "87654321"};

    // Encryption keys, sent and reported.
    QTest::newRow("cek-reply") << "$AICEK,1,1,,992501234,30313233343536373839414243444546,R*5A\r\n" << none
                               << plain << uint(S::EncryptionKey) << "$AICEK,1,1,,992501234,[masked],R*--\r\n";
    QTest::newRow("cek-empty-key-nothing-to-hide") << "$AICEK,1,1,,U,,R*00" << none << plain << uint(S::None)
                                                   << "$AICEK,1,1,,U,,R*00";
    QTest::newRow("ake-both-keys") << "$AIAKE,UNIT01,AB12,CD34,R*11\r\n" << none << plain << uint(S::EncryptionKey)
                                   << "$AIAKE,UNIT01,[masked],[masked],R*--\r\n";
    QTest::newRow("cek-after-tag-block") << "\\s:r1,c:1600000000*4C\\!AICEK,1,1,,U,ABCD,R*55" << none << plain
                                         << uint(S::EncryptionKey)
                                         << "\\s:r1,c:1600000000*4C\\!AICEK,1,1,,U,[masked],R*--";
    QTest::newRow("key-split-over-two-sentences")
        << "$AICEK,2,1,3,U,3031323334353637,C*11\r\n$AICEK,2,2,3,U,3839414243444546,C*22\r\n" << none << plain
        << uint(S::EncryptionKey) << "$AICEK,2,1,3,U,[masked],C*--\r\n$AICEK,2,2,3,U,[masked],C*--\r\n";
    QTest::newRow("two-sentences-on-one-line") << "$AICEK,2,1,3,U,ABCD,C*11$AICEK,2,2,3,U,EF01,C*22\r\n" << none
                                               << plain << uint(S::EncryptionKey)
                                               << "$AICEK,2,1,3,U,[masked],C*--$AICEK,2,2,3,U,[masked],C*--\r\n";
    QTest::newRow("fields-after-the-checksum") << "$AICEK,1,1,,U*5A,ABCD,R" << none << plain
                                               << uint(S::EncryptionKey) << "$AICEK,1,1,,U*--,[masked],R";
    QTest::newRow("checksum-inside-the-key-field") << "$AICEK,1,1,,U,ABCD*5A,R" << none << plain
                                                   << uint(S::EncryptionKey) << "$AICEK,1,1,,U,[masked]*--,R";
    QTest::newRow("cek-cut-short") << "$AICEK,1,1,,U,ABCD" << none << plain << uint(S::EncryptionKey)
                                   << "$AICEK,1,1,,U,[masked]";
    QTest::newRow("console-echo-prefix") << "[Tx__] $AICEK,1,1,,U,ABCD,C*11\r\n" << none << plain
                                         << uint(S::EncryptionKey) << "[Tx__] $AICEK,1,1,,U,[masked],C*--\r\n";

    // The SPW password.
    QTest::newRow("spw-password") << "$AISPW,EPV,UNIT01,2,s3cr&t*3E\r\n" << none << plain << uint(S::Password)
                                  << "$AISPW,EPV,UNIT01,2,[masked]*--\r\n";

    // [Service] values, in whatever sentence or text they stand.
    QTest::newRow("reset-guard") << "$PZRN,C,USER,183,123456789,2,*7D\r\n" << guards << plain
                                 << uint(S::ServiceValue) << "$PZRN,C,USER,183,[masked],2,*--\r\n";
    QTest::newRow("guard-and-service-number") << "$PZRN,C,USER,183,123456789,87654321,*00" << guards << plain
                                              << uint(S::ServiceValue) << "$PZRN,C,USER,183,[masked],[masked],*--";
    QTest::newRow("mmsi-clear-after-a-minus") << "$PZRN,C,MID,-24681357,*3B" << guards << plain
                                              << uint(S::ServiceValue) << "$PZRN,C,MID,[masked],*--";
    QTest::newRow("tps-guard-in-the-last-field") << "$PZRN,C,TPS,120,13572468*1A\r\n" << guards << plain
                                                 << uint(S::ServiceValue) << "$PZRN,C,TPS,120,[masked]*--\r\n";
    QTest::newRow("jump-in-a-debug-line") << "send jump to application $PZRN,C,DFU,1,24681357,1,*0B" << guards
                                          << plain << uint(S::ServiceValue)
                                          << "send jump to application $PZRN,C,DFU,1,[masked],1,*--";
    QTest::newRow("guard-behind-a-tag-block") << "\\c:1600000000*4C\\$PZRN,C,USER,183,123456789,1,*00" << guards
                                              << plain << uint(S::ServiceValue)
                                              << "\\c:1600000000*4C\\$PZRN,C,USER,183,[masked],1,*--";
    QTest::newRow("value-holding-a-comma-keeps-the-fields")
        << "$PZRN,C,TXT,1,2,pass,word*00" << QStringList{"pass,word"} << plain << uint(S::ServiceValue)
        << "$PZRN,C,TXT,1,2,[masked],[masked]*--";
    QTest::newRow("pass-phrase-in-free-text") << "typed Zarn&51946083 at the gate" << QStringList{"Zarn&51946083"}
                                              << plain << uint(S::ServiceValue) << "[masked]";
    QTest::newRow("value-beside-a-sentence-start") << "$PZRN,C,TXT,x!123456789y,2*00" << guards << plain
                                                   << uint(S::ServiceValue) << "$PZRN,C,TXT,x![masked],2*--";
    QTest::newRow("value-in-the-field-before-a-passphrase")
        << "x123456789 AT+PSK=0,s3cret" << guards << plain << uint(S::ServiceValue | S::WiFiPassphrase)
        << "[masked]AT+PSK=0,[masked]";
    QTest::newRow("ordinary-parameter-of-the-same-function") << "$PZRN,C,USER,183,29,1,*7D\r\n" << guards << plain
                                                             << uint(S::None) << "$PZRN,C,USER,183,29,1,*7D\r\n";

    // Wi-Fi passphrases: commands in any letter case, NINA replies, a
    // ConJing reply only when one is due.
    QTest::newRow("nina-ap-passphrase") << "AT+UWAPC=0,8,\"s3cret pw\"\r\n" << none << plain
                                        << uint(S::WiFiPassphrase) << "AT+UWAPC=0,8,[masked]\r\n";
    QTest::newRow("conjing-typed-in-lower-case") << "at+psk=0,s3cretpw\r\n" << none << plain
                                                 << uint(S::WiFiPassphrase) << "at+psk=0,[masked]\r\n";
    QTest::newRow("nina-client-reply") << "+UWSC:0,8,s3cretpw\r\n" << none << plain << uint(S::WiFiPassphrase)
                                       << "+UWSC:0,8,[masked]\r\n";
    QTest::newRow("passphrase-holding-sentence-starts") << "AT+PSK=0,pa$$w!rd,x*1\n" << none << plain
                                                        << uint(S::WiFiPassphrase) << "AT+PSK=0,[masked]\n";
    QTest::newRow("the-earliest-of-two-commands") << "AT+UWSC=0,8,one AT+UWAPC=0,8,two" << none << plain
                                                  << uint(S::WiFiPassphrase) << "AT+UWSC=0,8,[masked]";
    QTest::newRow("command-in-a-debug-line") << "AT> AT+UWSC=0,8,s3cretpw" << none << plain
                                             << uint(S::WiFiPassphrase) << "AT> AT+UWSC=0,8,[masked]";
    QTest::newRow("conjing-reply-due") << "+ok=0,s3cret pw\r\n" << none << due << uint(S::WiFiPassphrase)
                                       << "+ok=0,[masked]\r\n";
    QTest::newRow("conjing-reply-not-due") << "+ok=0,Harbour\r\n" << none << plain << uint(S::None)
                                           << "+ok=0,Harbour\r\n";
    QTest::newRow("other-reply-while-due") << "+ok=Harbour\r\n" << none << due << uint(S::None) << "+ok=Harbour\r\n";
    QTest::newRow("psk-query") << "AT+PSK=?\n" << none << plain << uint(S::None) << "AT+PSK=?\n";

    // The AtoN VDL key function (DAC 990, function 16), under every head.
    QTest::newRow("vdl-key-msg6-vdo") << "!AIVDO,1,1,0,A,600000000000uq3oT>jQMtP4SAFN9btog000,0*4B" << none << plain
                                      << uint(S::VdlKey) << "!AIVDO,1,1,0,A,[masked],0*--";
    QTest::newRow("vdl-key-msg25-vdm") << "!AIVDM,1,1,0,B,I000003oT>jQMtP0000000000000,0*38" << none << plain
                                       << uint(S::VdlKey) << "!AIVDM,1,1,0,B,[masked],0*--";
    QTest::newRow("vdl-key-abm") << "!AIABM,1,1,0,992501234,1,6,uq3oT>jQMtP0000000000000,0*22" << none << plain
                                 << uint(S::VdlKey) << "!AIABM,1,1,0,992501234,1,6,[masked],0*--";
    QTest::newRow("vdl-key-bbm") << "!AIBBM,1,1,0,1,70,uq3d`GO800000000000000,4*58" << none << plain
                                 << uint(S::VdlKey) << "!AIBBM,1,1,0,1,70,[masked],4*--";
    QTest::newRow("vdl-key-split-over-two-sentences")
        << "!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B\r\n!AIVDO,2,2,3,A,MtP4SAFN9btog000,0*47\r\n" << none << plain
        << uint(S::VdlKey) << "!AIVDO,2,1,3,A,[masked],0*--\r\n!AIVDO,2,2,3,A,[masked],0*--\r\n";
    QTest::newRow("vdl-other-function") << "!AIVDO,1,1,0,A,600000000000up3oP>jQMtP4SAFN9btog000,0*4E" << none
                                        << plain << uint(S::None)
                                        << "!AIVDO,1,1,0,A,600000000000up3oP>jQMtP4SAFN9btog000,0*4E";
    QTest::newRow("vdl-abm-function-15") << "!AIABM,1,1,0,992501234,1,6,upwoSvjQMtP0000000000000,0*28" << none
                                         << plain << uint(S::None)
                                         << "!AIABM,1,1,0,992501234,1,6,upwoSvjQMtP0000000000000,0*28";

    // Ordinary lines, with every kind of secret known, go through unchanged.
    QTest::newRow("position-report") << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n" << guards << plain
                                     << uint(S::None) << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
    QTest::newRow("gnss") << "$GPRMC,120000.00,A,2503.1234,N,12130.5678,E,0.0,0.0,010124,,,A*6C" << guards << plain
                          << uint(S::None) << "$GPRMC,120000.00,A,2503.1234,N,12130.5678,E,0.0,0.0,010124,,,A*6C";
    QTest::newRow("cek-query") << "$AIAIQ,CEK*30\r\n" << guards << plain << uint(S::None) << "$AIAIQ,CEK*30\r\n";
    QTest::newRow("other-nina-setting") << "AT+UWAPC=0,2,\"Dock 7\"\r\n" << guards << plain << uint(S::None)
                                        << "AT+UWAPC=0,2,\"Dock 7\"\r\n";
    QTest::newRow("plain-text") << "plain text, with a comma" << guards << plain << uint(S::None)
                                << "plain text, with a comma";
    QTest::newRow("empty") << "" << guards << plain << uint(S::None) << "";
}

void tst_xqSecretLine::masking()
{
    QFETCH(QString, text);
    QFETCH(QStringList, serviceValues);
    QFETCH(xqSecretLine::Context, context);
    QFETCH(uint, kinds);
    QFETCH(QString, shown);
    for (const QString& value : serviceValues)
        S::addServiceValue(value);
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(S::classify(std::string_view(bytes.constData(), size_t(bytes.size())), context), kinds);
    QCOMPARE(S::carriesSecret(text, context), kinds != S::None);
    QCOMPARE(S::masked(text, context), shown);
    QCOMPARE(S::masked(bytes, context), shown.toUtf8());
    QCOMPARE(S::masked(shown, context), shown); // a masked text stays as it is
}

// A password of three letters would mask every field holding them.
void tst_xqSecretLine::shortServiceValuesAreNotLookedFor()
{
    S::addServiceValue(QStringLiteral("abc"));
    S::addServiceValue(QString());
    QCOMPARE(S::masked(QStringLiteral("$PZRN,C,TXT,1,2,abc*00")), QStringLiteral("$PZRN,C,TXT,1,2,abc*00"));
    // In the field that holds a password it is masked all the same.
    QCOMPARE(S::masked(QStringLiteral("$AISPW,EPV,U,2,abc*00")), QStringLiteral("$AISPW,EPV,U,2,[masked]*--"));
}

// The log handler and the text logs mask on any thread while the GUI thread
// reads config.ini and adds a value (the ThreadSanitizer build runs this).
void tst_xqSecretLine::manyThreadsAtOnce()
{
    const QString line = QStringLiteral("$PZRN,C,USER,183,123456789,2,*7D");
    const QString shown = QStringLiteral("$PZRN,C,USER,183,[masked],2,*--");
    std::atomic<int> wrong{0};
    QVector<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([&] {
            for (int i = 0; i < 2000; ++i) {
                const QString out = S::masked(line);
                if (out != line && out != shown)
                    ++wrong;
            }
        });
        threads.last()->start();
    }
    S::addServiceValue(QStringLiteral("123456789"));
    S::addServiceValue(QStringLiteral("87654321"));
    for (QThread* thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(S::masked(line), shown);
}

QTEST_APPLESS_MAIN(tst_xqSecretLine)
#include "tst_xqSecretLine.moc"
