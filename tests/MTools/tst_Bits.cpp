/*
 * Checks the bit array Bits by building arrays from strings of 0 and 1, changing them, and
 * comparing the printed text, the return value or the stored bytes. bitsOf() and textOf() undo
 * each other, so a test states its input and its expected result in one notation. Shifts and
 * rotations are also compared with stepwise(), a plain model that moves one position at a time.
 * Output to the standard streams is observed through a StreamCapture, which has to exist before
 * the call under test. Qt Test runs a slot once per row of its _data partner, where it has one.
 */
#include <StreamCapture.h>
#include <TestMain.h>

#include <MTools/Bits.h>

#include <functional>
#include <vector>

using MTools::Bits;

namespace {

// Bits written as print() shows them: the top position first.
Bits bitsOf(const QString& text)
{
    Bits bits(text.size());
    // The last character is position 0: for "110", i = 0 sets position 2 and i = 2 clears position
    // 0, so the text reads like a binary number.
    for (int i = 0; i < text.size(); ++i)
        bits.setBit(static_cast<unsigned int>(text.size() - 1 - i), text[i] == QLatin1Char('1') ? 1 : 0);
    return bits;
}

QString textOf(const Bits& bits)
{
    TestSupport::StreamCapture capture(std::cout);
    bits.print(std::cout);
    return QString::fromStdString(capture.text());
}

int countOf(const std::string& text, const std::string& line)
{
    int count = 0;
    // Searching on from at + 1 passes the hit just counted; restarting at the same index would
    // never end.
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

const std::string kSetBitMessage = "Bits::setBit(int,int) Position is out of range\n";
const std::string kGetCodeMessage = "Bits::getCode(int) Out Of Range\n";

// The moves done one step at a time, the slow way, on plain ints (position 0 first).
// Shifts beyond the width keep shifting zeros, which is what the step rule gives.
int stepwise(const QString& operation, std::vector<int>& bits, unsigned int n)
{
    const int width = static_cast<int>(bits.size());
    // An empty vector must not reach the indexing below, and zero steps move nothing out, so both
    // cases give 0.
    if (n == 0 || width == 0)
        return 0;
    int last = 0;
    for (unsigned int step = 0; step < n; ++step) {
        if (operation.endsWith(QLatin1String("Right"))) {
            // Saved before the loop overwrites position 0. Copying upwards reads each bit before
            // its slot is replaced: positions 1,1,0,1 become 1,0,1 plus the fill bit.
            last = bits[0];
            for (int j = 0; j + 1 < width; ++j)
                bits[j] = bits[j + 1];
            bits[width - 1] = operation.startsWith(QLatin1String("rotate")) ? last : 0;
        } else {
            last = bits[width - 1];
            // Downwards here, because going up would spread position 0 over the whole array.
            for (int j = width - 1; j > 0; --j)
                bits[j] = bits[j - 1];
            bits[0] = operation.startsWith(QLatin1String("rotate")) ? last : 0;
        }
    }
    // The bit pushed out by the final step, so a shift beyond the width returns one of the zeros
    // filled in earlier.
    return last;
}

// Turns the operation name of a data row into the call. A name that fails the three comparisons
// runs shiftLeft(), so a misspelled row would test that one.
int move(const QString& operation, Bits& bits, unsigned int n)
{
    if (operation == "rotateRight")
        return bits.rotateRight(n);
    if (operation == "shiftRight")
        return bits.shiftRight(n);
    if (operation == "rotateLeft")
        return bits.rotateLeft(n);
    return bits.shiftLeft(n);
}

}  // namespace

class TestBits : public QObject
{
    Q_OBJECT

private slots:
    void byteCount_data();
    void byteCount();
    void positionsOutOfRange();
    void codes();
    void setCodeOnANarrowArray();
    void getCodeRange_data();
    void getCodeRange();
    void wideCodesKeepTheFirst32Bits();
    void moves_data();
    void moves();
    void movesMatchStepByStep();
    void removeLowBits_data();
    void removeLowBits();
    void append();
    void newStorageIsZeroed();
    void combine_data();
    void combine();
    void wholeBytes();
    void copiesAreDeep();
};

void TestBits::byteCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bytes");
    // Widths round up to whole bytes, so 10 bits take 2. A negative width counts as an empty
    // array.
    QTest::newRow("10 bits") << 10 << 2;
    QTest::newRow("8 bits") << 8 << 1;
    QTest::newRow("1 bit") << 1 << 1;
    QTest::newRow("0 bits") << 0 << 0;
    QTest::newRow("negative width") << -5 << 0;
}

void TestBits::byteCount()
{
    QFETCH(int, width);
    QFETCH(int, bytes);
    const Bits bits(width);
    QCOMPARE(bits.byteCount(), bytes);
    QCOMPARE(bits.toInt(), 0);
}

void TestBits::positionsOutOfRange()
{
    Bits bits(10);
    TestSupport::StreamCapture errors(std::cerr);
    // Valid positions are 0 to 9. The next value exceeds the largest int, so a signed comparison
    // would take it for a negative position.
    bits.setBit(10, 1);
    bits.setBit(4000000000u, 1);
    QCOMPARE(countOf(errors.text(), kSetBitMessage), 2);
    QCOMPARE(bits.toInt(), 0);
    QCOMPARE(bits.getBit(10), -1);
    QCOMPARE(bits.getBit(9), 0);

    // A nonzero value is stored as 1, so -1 does not read back as the -1 that marks a bad
    // position.
    bits.setBit(9, -1);
    QCOMPARE(bits.getBit(9), 1);
    bits.setBit(9, 0);
    QCOMPARE(bits.getBit(9), 0);
    QCOMPARE(countOf(errors.text(), kSetBitMessage), 2);
}

void TestBits::codes()
{
    Bits bits(32);
    bits.setCode(5);
    QCOMPARE(bits.getCode(3), 5);
    QCOMPARE(bits.getCode(32), 5);
    QCOMPARE(textOf(bits), QString(29, QLatin1Char('0')) + "101");
    {
        // printLine() starts with position 0, the reverse of print(), which puts the 101 in front.
        TestSupport::StreamCapture output(std::cout);
        bits.printLine();
        QCOMPARE(QString::fromStdString(output.text()), "101" + QString(29, QLatin1Char('0')) + "\n");
    }

    // -2 has only position 0 clear. Reading 31 bits leaves out the sign bit and gives 0x7FFFFFFE.
    bits.setCode(-2);
    QCOMPARE(bits.getCode(32), -2);
    QCOMPARE(bits.getCode(31), 0x7FFFFFFE);
    QCOMPARE(bits.toInt(), -2);
    bits.setCode(0x40000000);
    QCOMPARE(bits.getCode(31), 0x40000000);
    QCOMPARE(bits.getCode(30), 0);
}

void TestBits::setCodeOnANarrowArray()
{
    Bits bits(8);
    TestSupport::StreamCapture errors(std::cerr);
    // setCode() writes 32 positions whatever the width, so positions 8 to 31 are refused with 24
    // messages. Bit 8 of 0x1A5 is lost and 0xA5 remains.
    bits.setCode(0x1A5);
    QCOMPARE(countOf(errors.text(), kSetBitMessage), 24);
    QCOMPARE(bits.getCode(8), 0xA5);
}

void TestBits::getCodeRange_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("n");
    QTest::newRow("0") << 40 << 0;
    QTest::newRow("negative") << 40 << -1;
    // Refused although the array has 48 bits, so the count has a limit of its own; the next test
    // shows 39 being accepted.
    QTest::newRow("40") << 48 << 40;
    QTest::newRow("width + 1") << 10 << 11;
    QTest::newRow("empty array") << 0 << 1;
}

void TestBits::getCodeRange()
{
    QFETCH(int, width);
    QFETCH(int, n);
    Bits bits(width);
    // With ones everywhere, a read that ignored the range would not return 0.
    bits.invert();
    TestSupport::StreamCapture errors(std::cerr);
    QCOMPARE(bits.getCode(n), 0);
    QCOMPARE(errors.text(), kGetCodeMessage);
}

void TestBits::wideCodesKeepTheFirst32Bits()
{
    Bits bits(39);
    bits.invert();
    QCOMPARE(bits.getCode(39), -1);
    QCOMPARE(bits.getCode(33), -1);
    bits.setBit(0, 0);
    // Position 35 must not count. If it wrapped round to position 3, the result would be -10
    // instead of -2.
    bits.setBit(35, 0);
    QCOMPARE(bits.getCode(39), -2);
}

void TestBits::moves_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<uint>("n");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("result");
    QTest::newRow("rotate right") << "rotateRight" << "1011" << 1u << "1101" << 1;
    QTest::newRow("shift right") << "shiftRight" << "1011" << 1u << "0101" << 1;
    QTest::newRow("shift left") << "shiftLeft" << "1011" << 1u << "0110" << 1;
    QTest::newRow("rotate left") << "rotateLeft" << "1011" << 1u << "0111" << 1;
    QTest::newRow("rotate right by 3") << "rotateRight" << "1000" << 3u << "0001" << 0;
    QTest::newRow("rotate right a full turn") << "rotateRight" << "1011" << 4u << "1011" << 1;
    // 1000000001 leaves remainder 1 when divided by 4, so this equals a single step left, and the
    // bit that leaves is the top 0.
    QTest::newRow("rotate left past a turn") << "rotateLeft" << "0001" << 1000000001u << "0010" << 0;
    QTest::newRow("shift right by the width") << "shiftRight" << "1011" << 4u << "0000" << 1;
    // Four steps push out 1, 1, 0, 1; the fifth pushes out a filled-in 0, hence the different
    // result from the row above.
    QTest::newRow("shift right beyond the width") << "shiftRight" << "1011" << 5u << "0000" << 0;
    QTest::newRow("shift left by the width") << "shiftLeft" << "0111" << 4u << "0000" << 1;
    QTest::newRow("shift left far beyond the width") << "shiftLeft" << "1111" << 4000000000u << "0000" << 0;
    QTest::newRow("zero steps") << "rotateLeft" << "1011" << 0u << "1011" << 0;
    QTest::newRow("width 1 rotates onto itself") << "rotateRight" << "1" << 1u << "1" << 1;
    QTest::newRow("width 1 rotates left") << "rotateLeft" << "1" << 3u << "1" << 1;
    QTest::newRow("width 0 rotate") << "rotateRight" << "" << 3u << "" << 0;
    QTest::newRow("width 0 shift") << "shiftLeft" << "" << 1u << "" << 0;
}

void TestBits::moves()
{
    QFETCH(QString, operation);
    QFETCH(QString, bits);
    QFETCH(uint, n);
    QFETCH(QString, expected);
    QFETCH(int, result);
    Bits array = bitsOf(bits);
    QCOMPARE(move(operation, array, n), result);
    QCOMPARE(textOf(array), expected);
}

void TestBits::movesMatchStepByStep()
{
    const QStringList operations{"rotateRight", "shiftRight", "rotateLeft", "shiftLeft"};
    for (int width = 0; width <= 19; ++width) {
        // Counts go past two full turns, and widths up to 19 cross two byte borders.
        for (unsigned int n = 0; n <= 2u * width + 3; ++n) {
            for (const QString& operation : operations) {
                // Built anew for each operation because stepwise() and move() change their array
                // in place.
                std::vector<int> expected(width);
                Bits bits(width);
                for (int p = 0; p < width; ++p) {
                    // Sets one position in three, starting at a place that depends on the width:
                    // width 4 sets only position 2, as 2 * 7 + 4 = 18.
                    expected[p] = (p * 7 + width) % 3 == 0 ? 1 : 0;
                    bits.setBit(static_cast<unsigned int>(p), expected[p]);
                }
                const int expectedResult = stepwise(operation, expected, n);
                const int result = move(operation, bits, n);
                const QString context = QStringLiteral("%1 width %2 by %3").arg(operation).arg(width).arg(n);
                QVERIFY2(result == expectedResult, qPrintable(context));
                for (int p = 0; p < width; ++p)
                    QVERIFY2(bits.getBit(static_cast<unsigned int>(p)) == expected[p], qPrintable(context));
            }
        }
    }
}

void TestBits::removeLowBits_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<uint>("n");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("bytes");
    QTest::newRow("3 of 10") << "1100110101" << 3u << "1100110" << 1;
    QTest::newRow("none") << "101" << 0u << "101" << 1;
    QTest::newRow("all") << "1100110101" << 10u << "" << 0;
    QTest::newRow("more than all") << "1100110101" << 12u << "" << 0;
}

void TestBits::removeLowBits()
{
    QFETCH(QString, bits);
    QFETCH(uint, n);
    QFETCH(QString, expected);
    QFETCH(int, bytes);
    Bits array = bitsOf(bits);
    array.removeLowBits(n);
    QCOMPARE(textOf(array), expected);
    QCOMPARE(array.byteCount(), bytes);
}

void TestBits::append()
{
    Bits low = bitsOf("110010");
    // The argument lands above the existing bits, at positions 6 to 8, so its text appears on the
    // left.
    low.append(bitsOf("101"));
    QCOMPARE(low.width(), 9u);
    QCOMPARE(low.byteCount(), 2);
    QCOMPARE(textOf(low), QStringLiteral("101110010"));

    Bits twice = bitsOf("10");
    // Source and target are one object, so the two source bits must survive the change of width.
    twice.append(twice);
    QCOMPARE(textOf(twice), QStringLiteral("1010"));
    twice.append(Bits(0));
    QCOMPARE(textOf(twice), QStringLiteral("1010"));
}

void TestBits::newStorageIsZeroed()
{
    // Whole-byte reads see the bits above the width, so new storage must not hold leftovers.
    Bits ones = bitsOf("111");
    ones.append(Bits(2));
    QCOMPARE(ones.toInt(), 0x07);
    // The width is now 5, but all 8 bits of the byte flip: 0000 0111 becomes 1111 1000.
    ones.invert();
    QCOMPARE(ones.toInt(), 0xF8);

    Bits cut = bitsOf("1111111111");
    cut.removeLowBits(4);
    QCOMPARE(cut.toInt(), 0x3F);
}

void TestBits::combine_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expected");
    QTest::newRow("xor") << "xor" << "1100" << "1010" << "0110";
    QTest::newRow("and") << "and" << "1100" << "1010" << "1000";
    QTest::newRow("or") << "or" << "1100" << "1010" << "1110";
    // Arrays line up at position 0, and the shorter one acts as zeros above its width. That clears
    // bits for "and" but keeps them for "xor" and "or".
    QTest::newRow("and with shorter clears the rest") << "and" << "111111" << "01" << "000001";
    QTest::newRow("xor with shorter keeps the rest") << "xor" << "111111" << "01" << "111110";
    QTest::newRow("or with shorter keeps the rest") << "or" << "101000" << "01" << "101001";
    QTest::newRow("longer other is cut") << "or" << "00" << "111" << "11";
}

void TestBits::combine()
{
    QFETCH(QString, operation);
    QFETCH(QString, bits);
    QFETCH(QString, other);
    QFETCH(QString, expected);
    Bits array = bitsOf(bits);
    const Bits second = bitsOf(other);
    if (operation == "xor")
        array.xorWith(second);
    else if (operation == "and")
        array.andWith(second);
    else
        array.orWith(second);
    QCOMPARE(textOf(array), expected);
}

void TestBits::wholeBytes()
{
    Bits sixteen(16);
    // The first byte holds positions 0 to 7, so 0x34 (0011 0100) is the low byte and position 2 is
    // set.
    sixteen.setBytes("\x34\x12");
    QCOMPARE(sixteen.toInt(), 0x1234);
    QCOMPARE(sixteen.getBit(2), 1);
    sixteen.setBytes(nullptr);
    QCOMPARE(sixteen.toInt(), 0x1234);

    Bits ten(10);
    ten.invert();
    QCOMPARE(ten.toInt(), 0xFFFF);

    Bits forty(40);
    // toInt() takes the first four bytes, so 0x05 plays no part. 0x84 sets the top bit, which
    // makes the expected int negative.
    forty.setBytes("\x01\x02\x03\x84\x05");
    QCOMPARE(forty.toInt(), static_cast<int>(0x84030201u));
}

void TestBits::copiesAreDeep()
{
    Bits original = bitsOf("1010");
    Bits copy(original);
    Bits assigned(1);
    assigned = original;
    original.invert();
    QCOMPARE(textOf(copy), QStringLiteral("1010"));
    QCOMPARE(textOf(assigned), QStringLiteral("1010"));
    // Makes the next line a self-assignment, where releasing the old storage before copying would
    // lose the bits.
    Bits& same = assigned;
    assigned = same;
    QCOMPARE(textOf(assigned), QStringLiteral("1010"));
}

STRUMBRELLA_TEST_MAIN(TestBits)
#include "tst_Bits.moc"
