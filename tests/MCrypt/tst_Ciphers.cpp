/*
 * Checks the Rijndael and Blowfish classes and the MCrypt wrappers against fixed answers, round
 * trips and refused sizes. The known-answer tests turn hex text into bytes, run a cipher and
 * compare the result as hex again, so that a failure prints readable values. Rijndael's lookup
 * tables are static and shared by the whole process, so a test that alters them has to leave them
 * rebuilt for those that follow. Refused sizes end the process, which is why those cases run in a
 * separate probe program and are judged by its exit and its error text.
 */
#include <StreamCapture.h>
#include <TestMain.h>

#include <MCrypt/Blowfish.h>
#include <MCrypt/MCrypt.h>
#include <MCrypt/Rijndael.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const QByteArray& hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return std::vector<unsigned char>(raw.begin(), raw.end());
}

QByteArray hexOf(const unsigned char* bytes, int count)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), count).toHex();
}

// The states after rounds 1 to 9 of the published AES-128 example (FIPS-197, appendix C.1).
QByteArray aes128RoundStates()
{
    // Nine states of 16 bytes each, one after another: the state after round n starts at byte (n -
    // 1) * 16, so the one after round 3 starts at byte 32.
    return QByteArray("89d810e8855ace682d1843d8cb128fe4"
                      "4915598f55e5d7a0daca94fa1f0a63f7"
                      "fa636a2825b339c940668a3157244d17"
                      "247240236966b3fa6ed2753288425b6c"
                      "c81677bc9b7ac93b25027992b0261996"
                      "c62fe109f75eedc3cc79395d84f9cf5d"
                      "d1876c0f79c4300ab45594add66ff41f"
                      "fde3bad205e5d0d73547964ef1fe37f1"
                      "bd6e7c3df2b5779e0b61216e8b10b689");
}

const QByteArray kAesPlain = "00112233445566778899aabbccddeeff";
const QByteArray kAes128Key = "000102030405060708090a0b0c0d0e0f";

// Restores the working folder when a test changed it.
class WorkingFolder
{
public:
    // The old path is stored in the initialiser list, before the body changes the folder.
    explicit WorkingFolder(const QString& path) : m_previous(QDir::currentPath()) { QDir::setCurrent(path); }
    // Runs also when a failed QVERIFY returns early, so later tests do not start in a folder that
    // is gone.
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

// Encrypts one block of 8 bytes given as 16 hex digits. The halves are read and written
// big-endian: 0123456789abcdef becomes left 0x01234567 and right 0x89abcdef on any machine. A
// shorter input would be read past its end.
QByteArray blowfishEncrypt(const Blowfish& cipher, const QByteArray& plainHex)
{
    const QByteArray plain = QByteArray::fromHex(plainHex);
    unsigned int left = qFromBigEndian<quint32>(plain.constData());
    unsigned int right = qFromBigEndian<quint32>(plain.constData() + 4);
    cipher.encrypt(left, right);
    QByteArray out(8, '\0');
    qToBigEndian<quint32>(left, out.data());
    qToBigEndian<quint32>(right, out.data() + 4);
    return out.toHex();
}

}  // namespace

// Qt Test runs the private slots in the order of declaration, and a slot whose name ends in _data
// supplies the rows for the slot without that ending. Q_OBJECT stands in a .cpp file here, so the
// .moc file is included at the bottom.
class TestCiphers : public QObject
{
    Q_OBJECT

private slots:
    void aesKnownAnswers_data();
    void aesKnownAnswers();
    void largerBlocksKnownAnswers_data();
    void largerBlocksKnownAnswers();
    void everySizeRoundTrips_data();
    void everySizeRoundTrips();
    void roundStatesMatchThePublishedExample();
    void wrongRoundStateIsReported();
    void tablesCheckFindsAChangedEntry();
    void tablesAreDumpedToTheWorkingFolder();
    void parityOfBytes();
    void wrapperLengths_data();
    void wrapperLengths();
    void wrapperRoundTripKeepsPadding();
    void keysAreCutAndFilledWithBlanks();
    void keyUnitsAbove255CountAsZero();
    void blocksAreEncryptedOnTheirOwn();
    void xorUndoesItself();
    void blowfishKnownAnswers_data();
    void blowfishKnownAnswers();
    void blowfishCopiesOwnTheirBoxes();
    void blowfishRefusesAnEmptyKey();
    void rijndaelWithoutValidSizesRefusesTheKey_data();
    void rijndaelWithoutValidSizesRefusesTheKey();
};

void TestCiphers::aesKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("128") << kAes128Key << QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("192") << QByteArray("000102030405060708090a0b0c0d0e0f1011121314151617")
                         << QByteArray("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("256") << QByteArray("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                         << QByteArray("8ea2b7ca516745bfeafc49904b496089");
}

void TestCiphers::aesKnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, cipher);
    const auto keyBytes = bytesOf(key);
    const auto plain = bytesOf(kAesPlain);

    Rijndael rijndael;
    rijndael.setParameters(static_cast<int>(keyBytes.size()) * 8, 128);
    QCOMPARE(rijndael.blockBytes(), 16);
    rijndael.startEncryption(keyBytes.data());
    unsigned char out[16];
    rijndael.encryptBlock(plain.data(), out);
    QCOMPARE(hexOf(out, 16), cipher);

    Rijndael inverse;
    inverse.setParameters(static_cast<int>(keyBytes.size()) * 8, 128);
    inverse.startDecryption(keyBytes.data());
    unsigned char back[16];
    inverse.decryptBlock(out, back);
    QCOMPARE(hexOf(back, 16), kAesPlain);
}

// Answers of an independent Rijndael implementation for the 192- and 256-bit blocks, with the
// key bytes 00, 01, 02, ... and the plain bytes 00, 11, 22, ...
void TestCiphers::largerBlocksKnownAnswers_data()
{
    QTest::addColumn<int>("keyBits");
    QTest::addColumn<int>("blockBits");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("key 128 block 192") << 128 << 192 << QByteArray("e64018d211d8349b350f38893d7d23899fece7a9aca7c6ba");
    QTest::newRow("key 192 block 192") << 192 << 192 << QByteArray("78be2d48f76d71da6966f3a175fb71ad66b70b2076c3cf1d");
    QTest::newRow("key 256 block 192") << 256 << 192 << QByteArray("65d851df8d04b5cbb510935fdd1eb17b33efb8cb255ee712");
    QTest::newRow("key 128 block 256")
        << 128 << 256 << QByteArray("98c6f98ba9631b91c34f431e0887c561b6ac44c985cecd38dbc4cb30b9170d2f");
    QTest::newRow("key 192 block 256")
        << 192 << 256 << QByteArray("3c386395e910345a59a7dd165dcbda604bf072f0a03a6b0055a79b734e668868");
    QTest::newRow("key 256 block 256")
        << 256 << 256 << QByteArray("288fa9d23d00d9dc0a39b33fa92867c6488b5e0f18a6f74c072078ec815462e6");
}

void TestCiphers::largerBlocksKnownAnswers()
{
    QFETCH(int, keyBits);
    QFETCH(int, blockBits);
    QFETCH(QByteArray, cipher);
    // 32 bytes cover the largest key and block; smaller sizes use the front part. The cast wraps
    // the plain bytes after index 15: 16 * 0x11 = 0x110 becomes 0x10.
    std::vector<unsigned char> key(32), plain(32);
    for (int i = 0; i < 32; ++i) {
        key[i] = static_cast<unsigned char>(i);
        plain[i] = static_cast<unsigned char>(i * 0x11);
    }
    Rijndael rijndael;
    rijndael.setParameters(keyBits, blockBits);
    rijndael.startEncryption(key.data());
    unsigned char out[32];
    rijndael.encryptBlock(plain.data(), out);
    QCOMPARE(hexOf(out, blockBits / 8), cipher);
}

void TestCiphers::everySizeRoundTrips_data()
{
    QTest::addColumn<int>("keyBits");
    QTest::addColumn<int>("blockBits");
    QTest::addColumn<int>("rounds");
    // Nine combinations. The larger of the two sizes sets the rounds: 128 and 128 give 128 / 32 +
    // 6 = 10, while 128 and 256 give 14.
    for (int keyBits : {128, 192, 256})
        for (int blockBits : {128, 192, 256})
            QTest::addRow("key %d block %d", keyBits, blockBits)
                << keyBits << blockBits << std::max(keyBits, blockBits) / 32 + 6;
}

void TestCiphers::everySizeRoundTrips()
{
    QFETCH(int, keyBits);
    QFETCH(int, blockBits);
    QFETCH(int, rounds);
    std::vector<unsigned char> key(32), plain(32);
    for (int i = 0; i < 32; ++i) {
        key[i] = static_cast<unsigned char>(7 * i + 1);
        plain[i] = static_cast<unsigned char>(255 - 3 * i);
    }
    Rijndael rijndael;
    rijndael.setParameters(keyBits, blockBits);
    QCOMPARE(rijndael.rounds(), rounds);
    QCOMPARE(rijndael.blockBytes(), blockBits / 8);
    rijndael.startEncryption(key.data());
    std::vector<unsigned char> cipher(32, 0), back(32, 0);
    rijndael.encryptBlock(plain.data(), cipher.data());
    // Makes sure that the block was changed at all; two calls that merely copied would pass the
    // round trip.
    QVERIFY(!std::equal(plain.begin(), plain.begin() + blockBits / 8, cipher.begin()));
    // The same object is switched to decryption and handed the key again; the sizes set before
    // stay in force.
    rijndael.startDecryption(key.data());
    rijndael.decryptBlock(cipher.data(), back.data());
    QVERIFY(std::equal(plain.begin(), plain.begin() + blockBits / 8, back.begin()));
}

void TestCiphers::roundStatesMatchThePublishedExample()
{
    const auto key = bytesOf(kAes128Key);
    const auto plain = bytesOf(kAesPlain);
    const auto states = bytesOf(aes128RoundStates());
    Rijndael rijndael;
    rijndael.setParameters(128, 128);
    rijndael.startEncryption(key.data());
    unsigned char out[16];
    unsigned char back[16];
    // A differing state is reported on std::cerr, as wrongRoundStateIsReported() shows, so an
    // empty capture stands for agreement. Decryption gets the states in the same order as
    // encryption.
    TestSupport::StreamCapture errors(std::cerr);
    rijndael.encryptBlock(plain.data(), out, states.data());
    rijndael.decryptBlock(out, back, states.data());
    QCOMPARE(QString::fromStdString(errors.text()), QString());
    QCOMPARE(hexOf(back, 16), kAesPlain);
}

void TestCiphers::wrongRoundStateIsReported()
{
    const auto key = bytesOf(kAes128Key);
    const auto plain = bytesOf(kAesPlain);
    auto states = bytesOf(aes128RoundStates());
    // Byte 2 * 16 = 32 opens the third state, so exactly one comparison is due to fail and just
    // one report is expected.
    states[2 * 16] ^= 0x01;  // round 3 should start with 0xfb instead of 0xfa
    Rijndael rijndael;
    rijndael.setParameters(128, 128);
    rijndael.startEncryption(key.data());
    unsigned char out[16];
    TestSupport::StreamCapture errors(std::cerr);
    rijndael.encryptBlock(plain.data(), out, states.data());
    QCOMPARE(QString::fromStdString(errors.text()),
             QStringLiteral("State 3 failed:\n"
                            "State     : fa 63 6a 28 25 b3 39 c9 40 66 8a 31 57 24 4d 17 \n"
                            "Should be : fb 63 6a 28 25 b3 39 c9 40 66 8a 31 57 24 4d 17 \n"));
    // The block goes on regardless.
    QCOMPARE(hexOf(out, 16), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

void TestCiphers::tablesCheckFindsAChangedEntry()
{
    QVERIFY(Rijndael::initTables(false, false));
    QCOMPARE(int(Rijndael::byteSub[0]), 0x63);
    QCOMPARE(int(Rijndael::invByteSub[0x63]), 0);
    // The inverse is that of the AES field: 2 times 0x8d is 0x11a, and reducing by 0x11b leaves 1.
    QCOMPARE(int(Rijndael::gf2_8_inv[2]), 0x8d);
    // Each round constant doubles the one before: 0x80 at index 8, then 0x100 reduced to 0x1b,
    // then 0x36 at index 10.
    QCOMPARE(Rijndael::rCon[10], 0x36u);

    // One change, three calls: a plain check has to return false, a call with true as first
    // argument has to succeed, and the plain check after it has to agree again.
    Rijndael::invByteSub[200] ^= 0x10;
    QVERIFY(!Rijndael::initTables(false, false));
    QVERIFY(Rijndael::initTables(true, false));
    QVERIFY(Rijndael::initTables(false, false));

    // Index 59 is the last entry, 0x80, so this shows that the check runs to the end of the table.
    Rijndael::rCon[59] = 0;
    QVERIFY(!Rijndael::initTables(false, false));
    // The wrappers rebuild the tables before they use them.
    const QByteArray cipher = MCrypt::encryptWithKey(QStringLiteral("k"), QByteArrayLiteral("data"));
    QVERIFY(Rijndael::initTables(false, false));
    QCOMPARE(MCrypt::decryptWithKey(QStringLiteral("k"), cipher).left(4), QByteArrayLiteral("data"));
}

void TestCiphers::tablesAreDumpedToTheWorkingFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        WorkingFolder inside(folder.path());
        QVERIFY(Rijndael::initTables(false, true));
    }
    QFile file(folder.filePath(QStringLiteral("Tables.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The three byte tables take 1308, 1307 and 1311 bytes with their names, line ends and empty
    // lines, and RCon takes 5 + 60 * 11 + 7 = 672; together 4598.
    QCOMPARE(text.size(), 4598);
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.at(0), QByteArray("gf2_8_inv"));
    QCOMPARE(lines.at(1), QByteArray("0x00,0x01,0x8d,0xf6,0xcb,0x52,0x7b,0xd1,0xe8,0x4f,0x29,0xc0,0xb0,0xe1,0xe5,0xc7,"));
    QCOMPARE(lines.at(17), QByteArray());
    QCOMPARE(lines.at(18), QByteArray());
    QCOMPARE(lines.at(19), QByteArray("byte_sub"));
    QCOMPARE(lines.at(20), QByteArray("0x63,0x7c,0x77,0x7b,0xf2,0x6b,0x6f,0xc5,0x30,0x01,0x67,0x2b,0xfe,0xd7,0xab,0x76,"));
    QCOMPARE(lines.at(38), QByteArray("inv_byte_sub"));
    QCOMPARE(lines.at(39), QByteArray("0x52,0x09,0x6a,0xd5,0x30,0x36,0xa5,0x38,0xbf,0x40,0xa3,0x9e,0x81,0xf3,0xd7,0xfb,"));
    QCOMPARE(lines.at(57), QByteArray("RCon"));
    QCOMPARE(lines.at(58), QByteArray("0x00000000,0x00000001,0x00000002,0x00000004,0x00000008,0x00000010,0x00000020,"
                                      "0x00000040,"));
    QCOMPARE(lines.last(), QByteArray("0x00000010,0x00000020,0x00000040,0x00000080,"));
    // RCon has 60 entries, 8 to a line: seven full lines and one of four after the name at 57, so
    // the last index is 65. The text has no final line break, or the last item would be empty.
    QCOMPARE(lines.size(), 66);
}

void TestCiphers::parityOfBytes()
{
    // The parity is 1 for an odd number of set bits: 0x57 is 01010111 with five, 0xFE has seven,
    // 0xFF eight.
    const QList<QPair<int, int>> cases = {{0x00, 0}, {0x01, 1}, {0x03, 0}, {0x80, 1}, {0xFF, 0}, {0xFE, 1}, {0x57, 1}};
    for (const auto& [byte, parity] : cases)
        QCOMPARE(Rijndael::parity(static_cast<unsigned char>(byte)), parity);
}

void TestCiphers::wrapperLengths_data()
{
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<int>("cipherLength");
    // The cipher length is (n / 32 + 1) * 32. A full block gets a whole block of blanks on top: 32
    // becomes 64, and 100 becomes 128.
    QTest::newRow("empty") << 0 << 32;
    QTest::newRow("31") << 31 << 32;
    QTest::newRow("32") << 32 << 64;
    QTest::newRow("33") << 33 << 64;
    QTest::newRow("100") << 100 << 128;
}

void TestCiphers::wrapperLengths()
{
    QFETCH(int, dataLength);
    QFETCH(int, cipherLength);
    const QByteArray data(dataLength, 'x');
    const QByteArray cipher = MCrypt::encryptWithKey(QStringLiteral("secret"), data);
    QCOMPARE(cipher.size(), cipherLength);
    const QByteArray back = MCrypt::decryptWithKey(QStringLiteral("secret"), cipher);
    // Decryption leaves the blanks in place, so a caller that needs the exact data has to know its
    // length: 31 bytes come back as 32.
    QCOMPARE(back, data + QByteArray(cipherLength - dataLength, ' '));
}

void TestCiphers::wrapperRoundTripKeepsPadding()
{
    // 70 bytes are filled up to 96, which leaves 26 blanks. The values wrap past 255 and start
    // with a zero, so handling the data as text up to a terminator would show.
    QByteArray data;
    for (int i = 0; i < 70; ++i)
        data.append(static_cast<char>(i * 37));
    const QByteArray cipher = MCrypt::encryptWithKey(QStringLiteral("Schlüssel"), data);
    QCOMPARE(MCrypt::decryptWithKey(QStringLiteral("Schlüssel"), cipher), data + QByteArray(26, ' '));
    QVERIFY(MCrypt::decryptWithKey(QStringLiteral("Schlussel"), cipher).left(70) != data);
    // A trailing incomplete block is ignored.
    QCOMPARE(MCrypt::decryptWithKey(QStringLiteral("k"), QByteArray(31, 'a')), QByteArray());
    // 96 cipher bytes and 4 extra make three full blocks; the 4 are dropped.
    QCOMPARE(MCrypt::decryptWithKey(QStringLiteral("Schlüssel"), cipher + "tail").size(), 96);
}

void TestCiphers::keysAreCutAndFilledWithBlanks()
{
    const QByteArray data = "attack at dawn";
    const QString longKey = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    QCOMPARE(MCrypt::encryptWithKey(QStringLiteral("abc"), data),
             MCrypt::encryptWithKey(QStringLiteral("abc") + QString(29, ' '), data));
    QCOMPARE(MCrypt::encryptWithKey(longKey, data), MCrypt::encryptWithKey(longKey.left(32), data));
    QVERIFY(MCrypt::encryptWithKey(QStringLiteral("abc"), data) != MCrypt::encryptWithKey(QStringLiteral("abd"), data));
    QVERIFY(MCrypt::encryptWithKey(QString(), data) != MCrypt::encryptWithKey(QString(32, QChar(0)), data));
    QCOMPARE(MCrypt::encryptWithKey(QString(), data), MCrypt::encryptWithKey(QString(32, ' '), data));
}

void TestCiphers::keyUnitsAbove255CountAsZero()
{
    const QByteArray data = "x";
    // Both words have four units above 255 and so the same length; with different lengths the
    // blank filling would differ, and the keys with it.
    const QString cyrillic = QString::fromUtf8("Ключ");
    const QString otherCyrillic = QString::fromUtf8("Замо");
    QCOMPARE(MCrypt::encryptWithKey(cyrillic, data), MCrypt::encryptWithKey(otherCyrillic, data));
    QCOMPARE(MCrypt::encryptWithKey(cyrillic, data), MCrypt::encryptWithKey(QString(4, QChar(0)), data));
    // Latin-1 units are their own byte.
    QVERIFY(MCrypt::encryptWithKey(QString::fromUtf8("é"), data) != MCrypt::encryptWithKey(QString(QChar(0)), data));
    QCOMPARE(MCrypt::xorWithKey(cyrillic, QByteArrayLiteral("abc")), QByteArrayLiteral("abc"));
}

void TestCiphers::blocksAreEncryptedOnTheirOwn()
{
    // The text key "secret" is the key bytes "secret" and 26 blanks (checked with an independent implementation).
    QCOMPARE(MCrypt::encryptWithKey(QStringLiteral("secret"), QByteArrayLiteral("attack at dawn")).toHex(),
             QByteArray("fa2a42cebb9dfb7a8d928e06c565640871bc79e2fb1e583449a919ed13829ccf"));

    const QByteArray block(32, 'q');
    // 67 bytes become three blocks of 32. Since blocks do not depend on their neighbours, equal
    // plain blocks give equal cipher blocks, here at 0 and 32.
    const QByteArray cipher = MCrypt::encryptWithKey(QStringLiteral("key"), block + block + "end");
    QCOMPARE(cipher.size(), 96);
    QCOMPARE(cipher.mid(0, 32), cipher.mid(32, 32));
    QCOMPARE(cipher.mid(0, 32), MCrypt::encryptWithKey(QStringLiteral("key"), block).left(32));
    QVERIFY(cipher.mid(0, 32) != block);
    // Without data, the one block is made of blanks. For 32 blanks there are two such blocks, the
    // second being the filling, and right(32) picks it.
    QCOMPARE(MCrypt::encryptWithKey(QStringLiteral("key"), QByteArray()),
             MCrypt::encryptWithKey(QStringLiteral("key"), QByteArray(32, ' ')).right(32));
}

void TestCiphers::xorUndoesItself()
{
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data.append(static_cast<char>(i));
    // The fourth unit is above 255 and counts as zero, so byte 3 stays 0x03. Byte 4 meets the
    // first unit again: 0x04 ^ 0x6b = 0x6f.
    const QString key = QStringLiteral("k\u00ffy\u4e00");
    const QByteArray scrambled = MCrypt::xorWithKey(key, data);
    QCOMPARE(scrambled.size(), data.size());
    QCOMPARE(static_cast<unsigned char>(scrambled[0]), static_cast<unsigned char>(0x00 ^ 'k'));
    QCOMPARE(static_cast<unsigned char>(scrambled[1]), static_cast<unsigned char>(0x01 ^ 0xFF));
    QCOMPARE(static_cast<unsigned char>(scrambled[3]), static_cast<unsigned char>(0x03));
    QCOMPARE(static_cast<unsigned char>(scrambled[4]), static_cast<unsigned char>(0x04 ^ 'k'));
    QCOMPARE(MCrypt::xorWithKey(key, scrambled), data);
    QCOMPARE(MCrypt::xorWithKey(QString(), data), data);
    QCOMPARE(MCrypt::zerosWithKey(key, data), QByteArray(300, '\0'));
    QVERIFY(MCrypt::emptyBytes().isEmpty());
}

void TestCiphers::blowfishKnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("zero") << QByteArray("0000000000000000") << QByteArray("0000000000000000")
                          << QByteArray("4ef997456198dd78");
    QTest::newRow("ones") << QByteArray("ffffffffffffffff") << QByteArray("ffffffffffffffff")
                          << QByteArray("51866fd5b85ecb8a");
    QTest::newRow("3000") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                          << QByteArray("7d856f9a613063f2");
    QTest::newRow("1111") << QByteArray("1111111111111111") << QByteArray("1111111111111111")
                          << QByteArray("2466dd878b963c9d");
    QTest::newRow("0123") << QByteArray("0123456789abcdef") << QByteArray("1111111111111111")
                          << QByteArray("61f9c3802281b096");
    QTest::newRow("fedc") << QByteArray("fedcba9876543210") << QByteArray("0123456789abcdef")
                          << QByteArray("0aceab0fc6a0a28d");
    QTest::newRow("7ca1") << QByteArray("7ca110454a1a6e57") << QByteArray("01a1d6d039776742")
                          << QByteArray("59c68245eb05282b");
    QTest::newRow("0131") << QByteArray("0131d9619dc1376e") << QByteArray("5cd54ca83def57da")
                          << QByteArray("b1b8cc0b250f09a0");
    // Blowfish repeats a short key over its 18 subkeys, so a single byte is a legal length; these
    // rows cover 1, 2 and 16 bytes.
    QTest::newRow("one-byte key") << QByteArray("f0") << QByteArray("fedcba9876543210")
                                  << QByteArray("f9ad597c49db005e");
    QTest::newRow("two-byte key") << QByteArray("f0e1") << QByteArray("fedcba9876543210")
                                  << QByteArray("e91d21c1d961a6d6");
    QTest::newRow("16-byte key") << QByteArray("f0e1d2c3b4a5968778695a4b3c2d1e0f") << QByteArray("fedcba9876543210")
                                 << QByteArray("93142887ee3be15c");
}

void TestCiphers::blowfishKnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const auto keyBytes = bytesOf(key);
    const Blowfish blowfish(keyBytes.data(), static_cast<int>(keyBytes.size()));
    QCOMPARE(blowfishEncrypt(blowfish, plain), cipher);

    const QByteArray raw = QByteArray::fromHex(cipher);
    unsigned int left = qFromBigEndian<quint32>(raw.constData());
    unsigned int right = qFromBigEndian<quint32>(raw.constData() + 4);
    // decrypt() works in place on the two halves, which are read from the expected cipher and not
    // from the encryption's result, so the two directions are tested apart.
    blowfish.decrypt(left, right);
    QByteArray back(8, '\0');
    qToBigEndian<quint32>(left, back.data());
    qToBigEndian<quint32>(right, back.data() + 4);
    QCOMPARE(back.toHex(), plain);
}

void TestCiphers::blowfishCopiesOwnTheirBoxes()
{
    const auto zeroKey = bytesOf("0000000000000000");
    const auto otherKey = bytesOf("fedcba9876543210");
    Blowfish* original = new Blowfish(zeroKey.data(), 8);
    const Blowfish copy(*original);
    // Starts with another key, so the later match can come only from the assignment replacing its
    // whole schedule.
    Blowfish assigned(otherKey.data(), 8);
    assigned = *original;
    delete original;  // the copies must not share its S-boxes
    QCOMPARE(blowfishEncrypt(copy, "0000000000000000"), QByteArray("4ef997456198dd78"));
    QCOMPARE(blowfishEncrypt(assigned, "0000000000000000"), QByteArray("4ef997456198dd78"));
    // An assignment that freed its own boxes before copying would lose them here.
    assigned = assigned;
    QCOMPARE(blowfishEncrypt(assigned, "0000000000000000"), QByteArray("4ef997456198dd78"));
}

void TestCiphers::blowfishRefusesAnEmptyKey()
{
    for (const QString& length : {QStringLiteral("0"), QStringLiteral("-3")}) {
        QProcess probe;
        probe.start(TestSupport::buildPath(QStringLiteral(CIPHER_PROBE_PATH)), {QStringLiteral("blowfish"), length});
        QVERIFY(probe.waitForFinished(20000));
        // An abort counts as a crash on some platforms and as a non-zero exit code on others, so
        // either is taken as a refusal.
        QVERIFY2(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0, qPrintable(length));
        // The probe also ends with 2 on wrong arguments; the asserted condition in its output
        // tells a refusal from that.
        QVERIFY(probe.readAllStandardError().contains("key != nullptr && length >= 1"));
    }
    // The smallest legal length has to pass, or the loop above could be met by a probe that fails
    // for every input.
    QProcess probe;
    probe.start(TestSupport::buildPath(QStringLiteral(CIPHER_PROBE_PATH)), {QStringLiteral("blowfish"), QStringLiteral("1")});
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
}

void TestCiphers::rijndaelWithoutValidSizesRefusesTheKey_data()
{
    QTest::addColumn<QString>("keyBits");
    QTest::addColumn<QString>("blockBits");
    QTest::addColumn<bool>("refused");
    QTest::newRow("key of 0 bits") << "0" << "128" << true;
    // A wrong block size alone has to stop the key as well, and with the same message about Nk.
    QTest::newRow("block of 100 bits") << "128" << "100" << true;
    QTest::newRow("both valid") << "256" << "192" << false;
}

void TestCiphers::rijndaelWithoutValidSizesRefusesTheKey()
{
    QFETCH(QString, keyBits);
    QFETCH(QString, blockBits);
    QFETCH(bool, refused);
    QProcess probe;
    probe.start(TestSupport::buildPath(QStringLiteral(CIPHER_PROBE_PATH)), {QStringLiteral("rijndael"), keyBits, blockBits});
    QVERIFY(probe.waitForFinished(20000));
    const QByteArray errors = probe.readAllStandardError();
    // For the valid row both comparisons turn round: a normal exit with code 0 and no such message
    // are required.
    QCOMPARE(probe.exitStatus() == QProcess::CrashExit || probe.exitCode() != 0, refused);
    // The message names the key length the way the algorithm does.
    QCOMPARE(errors.contains("Assertion `Nk > 0' failed."), refused);
}

STRUMBRELLA_TEST_MAIN(TestCiphers)
#include "tst_Ciphers.moc"
