/*
 * Checks the text conversions of MTools: the e-mail pattern, UTF-16 in big-endian order, Latin-1
 * bytes, Base64 and zlib streams. Most tests run over rows filled by the matching _data slot. The
 * UTF-16 and Base64 rows are checked in both directions, so one row covers encoder and decoder.
 * Compressed data is inflated by Qt's own decoder, which makes that check independent of MTools.
 */
#include <TestMain.h>

#include <MTools/TextEncoding.h>

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void emailPatternIsExact();
    void emailPattern_data();
    void emailPattern();
    void utf16BigEndian_data();
    void utf16BigEndian();
    void oddByteCountKeepsTheLastByteAsHighByte();
    void latin1BytesKeepNulCharacters();
    void base64_data();
    void base64();
    void nonBase64TextDecodesTolerantly();
    void zlibStreamWithoutLengthPrefix_data();
    void zlibStreamWithoutLengthPrefix();
    void zlibOfNothingIsNothing();
};

// Length, backslashes and capture groups act as a fingerprint of the pattern: a backslash lost or
// doubled in its literal changes the first two counts.
void TestTextEncoding::emailPatternIsExact()
{
    const QString pattern = MTools::emailRegExp().pattern();
    QCOMPARE(pattern.size(), 65);
    QCOMPARE(pattern.count(QLatin1Char('\\')), 3);
    QCOMPARE(MTools::emailRegExp().captureCount(), 3);
}

void TestTextEncoding::emailPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("plain") << "anna.smith@example.com" << true;
    QTest::newRow("one-letter domain, two-letter label") << "a@b.cd" << true;
    QTest::newRow("dotted domain") << "first_last-1@mail.example.info" << true;
    QTest::newRow("capitals") << "Anna@Example.COM" << true;
    QTest::newRow("numeric address") << "x@192.168.0.1" << true;
    // The final label takes two to four letters, so .c and .abcde fail while .cd and .info pass.
    // The numeric address above passes although it ends in a single digit.
    QTest::newRow("one-letter label") << "a@b.c" << false;
    QTest::newRow("five-letter label") << "a@b.abcde" << false;
    QTest::newRow("blank") << "an na@example.com" << false;
    QTest::newRow("no at sign") << "example.com" << false;
    QTest::newRow("empty local part") << "@example.com" << false;
    QTest::newRow("plus sign") << "a+b@example.com" << false;
}

void TestTextEncoding::emailPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(MTools::emailRegExp().exactMatch(text), matches);
}

void TestTextEncoding::utf16BigEndian_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("A") << "A" << QByteArray("\x00\x41", 2);
    QTest::newRow("euro") << QString(QChar(0x20AC)) << QByteArray("\x20\xAC", 2);
    QTest::newRow("empty") << "" << QByteArray();
    // U+1D11E does not fit one 16-bit unit and becomes the surrogate pair D834 DD1E, four bytes.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9D\x84\x9E")
                                             << QByteArray("\xD8\x34\xDD\x1E", 4);
    QTest::newRow("Cyrillic") << QString::fromUtf8("\xD0\x96") << QByteArray("\x04\x16", 2);
}

void TestTextEncoding::utf16BigEndian()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(MTools::toUtf16BigEndian(text), bytes);
    QCOMPARE(MTools::fromUtf16BigEndian(bytes), text);
}

// A last byte without partner is read as if a zero byte followed: 42 becomes 0x4200.
void TestTextEncoding::oddByteCountKeepsTheLastByteAsHighByte()
{
    const QString text = MTools::fromUtf16BigEndian(QByteArray("\x00\x41\x42", 3));
    QCOMPARE(text.size(), 2);
    QCOMPARE(text.at(0), QChar(0x41));
    QCOMPARE(text.at(1), QChar(0x4200));
    QCOMPARE(MTools::fromUtf16BigEndian(QByteArray("\x7F", 1)), QString(QChar(0x7F00)));
}

void TestTextEncoding::latin1BytesKeepNulCharacters()
{
    // Each byte becomes the character of the same number, and a zero byte does not end the text
    // because the length decides.
    const unsigned char bytes[] = {'a', 0, 0xE9, 0xFF};
    const QString text = MTools::fromLatin1Bytes(bytes, 4);
    QCOMPARE(text.size(), 4);
    QCOMPARE(text.at(1), QChar(0));
    QCOMPARE(text.at(2), QChar(0xE9));
    QCOMPARE(text.at(3), QChar(0xFF));
    QVERIFY(MTools::fromLatin1Bytes(bytes, 0).isEmpty());
    // Zero or negative lengths and a null pointer give an empty text; the null case must not read,
    // whatever length comes with it.
    QVERIFY(MTools::fromLatin1Bytes(bytes, -3).isEmpty());
    QVERIFY(MTools::fromLatin1Bytes(nullptr, 4).isEmpty());
}

void TestTextEncoding::base64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utf16Base64");
    // "A" is the two bytes 00 41 in UTF-16, hence AEE= and not the QQ== of a single byte.
    QTest::newRow("A") << "A" << "AEE=";
    QTest::newRow("empty") << "" << "";
    // The expected value comes from the two single steps, so this row proves that toBase64Utf16
    // combines them and that the way back restores the text.
    QTest::newRow("host") << "http://zarvell.example" << MTools::toBase64String(MTools::toUtf16BigEndian(
                                                                  QStringLiteral("http://zarvell.example")));
}

void TestTextEncoding::base64()
{
    QFETCH(QString, text);
    QFETCH(QString, utf16Base64);
    QCOMPARE(MTools::toBase64Utf16(text), utf16Base64);
    QCOMPARE(MTools::fromBase64Utf16(utf16Base64), text);
    // These two work on plain bytes, without the step to UTF-16.
    QCOMPARE(MTools::toBase64String("abc"), QStringLiteral("YWJj"));
    QCOMPARE(MTools::fromBase64String(QStringLiteral("YWJj")), QByteArray("abc"));
}

void TestTextEncoding::nonBase64TextDecodesTolerantly()
{
    // Characters outside the alphabet are skipped, never a crash.
    QCOMPARE(MTools::fromBase64String(QStringLiteral("YW!!Jj")), QByteArray("abc"));
    // The lone byte 41 lands in the high half of the character, as in the odd byte count test.
    const QString odd = MTools::fromBase64Utf16(QStringLiteral("QQ=="));  // one byte: 'A'
    QCOMPARE(odd, QString(QChar(0x4100)));
    QVERIFY(MTools::fromBase64Utf16(QString(QChar(0x20AC))).isEmpty());
}

void TestTextEncoding::zlibStreamWithoutLengthPrefix_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("short") << QByteArray("a");
    QTest::newRow("text") << QByteArray("The quick brown fox jumps over the lazy dog, again and again and again.");
    // 70000 bytes is 0x00011170, so the length prefix built by the test needs more than its two
    // low bytes. The pattern repeats every 251 bytes and contains zero bytes.
    QByteArray binary(70000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) % 251);
    QTest::newRow("binary") << binary;
}

void TestTextEncoding::zlibStreamWithoutLengthPrefix()
{
    QFETCH(QByteArray, data);
    const QByteArray stream = MTools::zlibCompress(data);
    // Two header bytes and a four-byte checksum frame a zlib stream; anything beyond 6 is
    // compressed data.
    QVERIFY(stream.size() > 6);
    // 78 DA is the zlib header for a 32 KB window and the highest compression level.
    QCOMPARE(static_cast<uchar>(stream.at(0)), uchar(0x78));
    QCOMPARE(static_cast<uchar>(stream.at(1)), uchar(0xDA));
    // Put Qt's big-endian length prefix back to inflate with Qt's own decoder.
    QByteArray prefixed(4, '\0');
    // qUncompress expects the uncompressed size in four bytes, highest first: 70000 becomes 00 01
    // 11 70.
    const quint32 size = static_cast<quint32>(data.size());
    for (int i = 0; i < 4; ++i)
        prefixed[i] = static_cast<char>((size >> (24 - 8 * i)) & 0xFF);
    QCOMPARE(qUncompress(prefixed + stream), data);
}

// No data gives no bytes at all, not a stream made of header and checksum.
void TestTextEncoding::zlibOfNothingIsNothing()
{
    QVERIFY(MTools::zlibCompress(QByteArray()).isEmpty());
}

STRUMBRELLA_TEST_MAIN(TestTextEncoding)
#include "tst_TextEncoding.moc"
