/*
 * Checks the byte string MString and its formatting subclass MStringWrap, comparing contents by
 * length so that zero bytes count as data. bytesOf() and stringOf() convert to and from
 * QByteArray, which lets the tables hold arbitrary bytes. File tests work in a temporary folder
 * that init() replaces before each test run, and thrownText() turns the C string thrown by a
 * failed operation into a value to compare. The instance numbers depend on how many strings are
 * alive, so no test may leave an MString behind, for example in a static variable.
 */
#include <StreamCapture.h>
#include <TestMain.h>

#include <MTools/MString.h>
#include <MTools/MStringWrap.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <limits>
#include <memory>

namespace {

QByteArray bytesOf(const MString& text)
{
    // The length is passed on because the string need not end in a zero and may contain zeros,
    // either of which would mislead a copy that looks for a terminator.
    return QByteArray(text.constData(), text.length());
}

MString stringOf(const QByteArray& bytes)
{
    return MString(bytes.constData(), bytes.size());
}

// The text a failed file operation threw, or an empty text when nothing was thrown.
template <typename Operation>
QString thrownText(Operation operation)
{
    // Only a thrown const char* is caught; an exception of another type passes through to the test
    // framework. Success and an empty message both give an empty text, so the expected messages
    // must not be empty.
    try {
        operation();
    } catch (const char* text) {
        return QString::fromLatin1(text);
    }
    return QString();
}

}  // namespace

class TestMString : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textWithoutTerminator();
    void nullTextIsEmpty();
    void appendAndConcatenate();
    void comparison_data();
    void comparison();
    void find_data();
    void find();
    void midCaseAndReverse();
    void printWritesZerosAsBlanks();
    void instanceNumbersAndIds();
    void fileRoundTrip();
    void partialRead_data();
    void partialRead();
    void fileErrorsThrowAndKeepTheString();
    void formattedNumbers_data();
    void formattedNumbers();
    void formattedTextHasNoLengthLimit();
    void wrapKeepsTheStringOperations();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestMString::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes its files. Each
    // data row thus starts with an empty folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestMString::textWithoutTerminator()
{
    MString text("abc");
    QCOMPARE(text.length(), 3);
    QCOMPARE(bytesOf(text), QByteArray("abc"));
    // Writes a zero behind the last byte without counting it, so index 3 may be read afterwards
    // although the length stays 3.
    text.terminate();
    QCOMPARE(text.length(), 3);
    QCOMPARE(text.data()[3], '\0');
    QCOMPARE(QByteArray(text.toCString()), QByteArray("abc"));

    const char bytes[] = {'a', '\0', 'b'};
    MString withZero(bytes, 3);
    QCOMPARE(withZero.length(), 3);
    QCOMPARE(withZero[2], 'b');
    QCOMPARE(withZero.at(1), '\0');

    // A single int is a length, not a number to format: the result is four zero bytes.
    MString sized(4);
    QCOMPARE(bytesOf(sized), QByteArray(4, '\0'));
    QVERIFY(MString().isEmpty());
    QCOMPARE(QByteArray(MString().toCString()), QByteArray());
}

void TestMString::nullTextIsEmpty()
{
    // A typed pointer selects the overloads that take text.
    const char* nothing = nullptr;
    MString fromNull(nothing);
    QVERIFY(fromNull.isEmpty());
    MString assigned("abc");
    assigned = nothing;
    QVERIFY(assigned.isEmpty());
    // The null pointer wins over the length, so no byte is read from it. Negative lengths give an
    // empty string as well.
    QVERIFY(MString(nothing, 5).isEmpty());
    QVERIFY(MString("abc", -1).isEmpty());
    QVERIFY(MString(-3).isEmpty());
}

void TestMString::appendAndConcatenate()
{
    MString empty;
    empty.append(MString("xy"));
    QCOMPARE(bytesOf(empty), QByteArray("xy"));

    const MString ab("ab");
    const MString joined = ab + MString("cd");
    QCOMPARE(bytesOf(joined), QByteArray("abcd"));
    QCOMPARE(bytesOf(ab), QByteArray("ab"));

    MString twice("ab");
    // The argument is the string being extended, so its two bytes must still be readable while the
    // result is put together.
    twice += twice;
    QCOMPARE(bytesOf(twice), QByteArray("abab"));
    twice.add(MString());
    QCOMPARE(bytesOf(twice), QByteArray("abab"));

    MString terminated("a");
    terminated.terminate();
    // The new byte takes the place of the terminator at index 1; if the terminator counted, the
    // result would be a, zero, b.
    terminated.append(MString("b"));
    QCOMPARE(bytesOf(terminated), QByteArray("ab"));
}

void TestMString::comparison_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("prefix is less") << QByteArray("ab") << QByteArray("abc") << -1;
    QTest::newRow("longer is greater") << QByteArray("abc") << QByteArray("ab") << 1;
    // The first differing byte decides before the length does, so "b" is greater than the longer
    // "abc".
    QTest::newRow("first difference decides") << QByteArray("b") << QByteArray("abc") << 1;
    // As a signed char, 0x80 is -128 and sorts below "A", which is 65. An unsigned comparison such
    // as memcmp() would reverse this.
    QTest::newRow("bytes compare signed") << QByteArray("\x80") << QByteArray("A") << -1;
    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << 0;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
    QTest::newRow("empty is less") << QByteArray() << QByteArray("a") << -1;
    QTest::newRow("zero byte counts") << QByteArray("a\0b", 3) << QByteArray("a\0c", 3) << -1;
}

void TestMString::comparison()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, order);
    const MString a = stringOf(left);
    const MString b = stringOf(right);
    // The sign of the order column gives the expected answer of every operator, so one row shows
    // whether they agree with each other.
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a.equals(b), order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a <= b, order <= 0);
    QCOMPARE(a >= b, order >= 0);
}

void TestMString::find_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<uint>("start");
    QTest::addColumn<int>("index");
    // The match at index 0 breaks off at the second "a". The search must resume at index 1, as
    // that "a" begins the real match.
    QTest::newRow("overlapping start") << QByteArray("aab") << QByteArray("ab") << 0u << 1;
    QTest::newRow("start beyond the end") << QByteArray("abc") << QByteArray("x") << 5u << -1;
    QTest::newRow("longer than the text") << QByteArray("ab") << QByteArray("abc") << 0u << -1;
    // The index counts from the beginning of the text, not from the start position: searching from
    // 2 gives 4, not 2.
    QTest::newRow("second occurrence") << QByteArray("abcabc") << QByteArray("bc") << 2u << 4;
    QTest::newRow("at the very end") << QByteArray("abcabc") << QByteArray("c") << 5u << 5;
    QTest::newRow("not found") << QByteArray("abcabc") << QByteArray("cb") << 0u << -1;
    QTest::newRow("empty is found at start") << QByteArray("abc") << QByteArray() << 1u << 1;
    // An empty text is found only at a start inside the string, so start 3 in three bytes gives -1
    // where start 1 gave 1.
    QTest::newRow("empty at the end") << QByteArray("abc") << QByteArray() << 3u << -1;
    QTest::newRow("in an empty text") << QByteArray() << QByteArray("a") << 0u << -1;
}

void TestMString::find()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, what);
    QFETCH(uint, start);
    QFETCH(int, index);
    QCOMPARE(stringOf(text).find(stringOf(what), start), index);
}

void TestMString::midCaseAndReverse()
{
    const MString hello("hello");
    // The second argument is an end position that is not included: 1 to 3 covers indexes 1 and 2.
    // Equal positions give an empty string.
    QCOMPARE(bytesOf(hello.mid(1, 3)), QByteArray("el"));
    QVERIFY(hello.mid(2, 2).isEmpty());
    QCOMPARE(bytesOf(hello.mid(0, 5)), QByteArray("hello"));

    // The characters @ and [ lie just outside A to Z, and ` and { just outside a to z, so a range
    // check that is off by one would change them. The byte 0xE4 is not ASCII and must stay as it
    // is.
    MString mixed("a-z{\xE4Q@[`");
    QCOMPARE(bytesOf(mixed.toUpper()), QByteArray("A-Z{\xE4Q@[`"));
    QCOMPARE(bytesOf(mixed.toLower()), QByteArray("a-z{\xE4q@[`"));

    MString even("abcd");
    QCOMPARE(bytesOf(even.reverse()), QByteArray("dcba"));
    MString odd("abc");
    QCOMPARE(bytesOf(odd.reverse()), QByteArray("cba"));
    MString empty;
    QVERIFY(empty.reverse().isEmpty());
}

void TestMString::printWritesZerosAsBlanks()
{
    const MString text("a\0b", 3);
    {
        TestSupport::StreamCapture output(std::cout);
        text.print(std::cout);
        QCOMPARE(output.text(), std::string("a b"));
    }
    {
        TestSupport::StreamCapture output(std::cout);
        // Unlike print(), this stops at the first zero. Without a zero it stops at the length, as
        // the last check shows.
        text.printText(std::cout);
        QCOMPARE(output.text(), std::string("a"));
    }
    TestSupport::StreamCapture output(std::cout);
    MString("no zero").printText(std::cout);
    QCOMPARE(output.text(), std::string("no zero"));
}

void TestMString::instanceNumbersAndIds()
{
    MString probe;
    // Leaves out the probe itself. The expected numbers below hold only if it is the sole live
    // string at this point.
    const int liveBefore = probe.instanceCount() - 1;
    QCOMPARE(liveBefore, 0);
    QCOMPARE(probe.instanceCounter(), 1);
    const QByteArray classId("41c69b52-961b-4eee-b5aa-36a830fc3d81");
    QCOMPARE(bytesOf(probe.classId()), classId);
    // The object id is the class id followed by the number of strings alive before this one, here
    // 0.
    QCOMPARE(bytesOf(probe.objectId()), classId + "0");
    QCOMPARE(bytesOf(probe.className()), QByteArray("MString"));

    {
        MString a("a");
        MString b(a);
        MString c;
        QCOMPARE(bytesOf(a.objectId()), classId + "1");
        QCOMPARE(bytesOf(b.objectId()), classId + "2");
        // Assignment copies the text but not the identity, so c keeps number 3.
        c = a;
        QCOMPARE(bytesOf(c.objectId()), classId + "3");
        QCOMPARE(probe.instanceCount(), 4);
    }
    QCOMPARE(probe.instanceCount(), 1);
    // Numbers count live strings, so a new string may reuse a number.
    MString later;
    QCOMPARE(bytesOf(later.objectId()), classId + "1");

    const MTools::MStringWrap wrap("w");
    // A wrapped string reports the class name of its base and takes part in the same numbering:
    // probe and later are alive, so it gets 2.
    QCOMPARE(bytesOf(wrap.className()), QByteArray("MString"));
    QCOMPARE(bytesOf(wrap.objectId()), classId + "2");
}

void TestMString::fileRoundTrip()
{
    // Zeros at both ends, a byte above 127 and a line break. A file size of exactly 10 shows that
    // no terminator was added and no line ending converted.
    const QByteArray bytes("\x00\xFF text\r\n\x00", 10);
    const QString path = m_folder->filePath("round trip.bin");
    MString written = stringOf(bytes);
    written.writeFile(QFile::encodeName(path).constData());
    QCOMPARE(QFile(path).size(), 10);

    MString read("previous content");
    read.readFile(QFile::encodeName(path).constData());
    QCOMPARE(bytesOf(read), bytes);

    // The path given as a string is terminated in place, its length unchanged.
    MString pathText = stringOf(QFile::encodeName(m_folder->filePath("second.bin")));
    const int pathLength = pathText.length();
    MString("other").writeFile(pathText);
    QCOMPARE(pathText.length(), pathLength);
    MString again;
    again.readFile(pathText);
    QCOMPARE(bytesOf(again), QByteArray("other"));

    // The file held 10 bytes, so writing an empty string has to truncate it; otherwise the read
    // below would bring the old bytes back.
    MString().writeFile(QFile::encodeName(path).constData());
    MString empty("x");
    empty.readFile(QFile::encodeName(path).constData());
    QVERIFY(empty.isEmpty());
}

void TestMString::partialRead_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("middle") << 2 << 3 << QByteArray("234");
    QTest::newRow("whole") << 0 << 10 << QByteArray("0123456789");
    // The result has the requested length even where the file ends: bytes 8 and 9 are read and the
    // other three are zeros.
    QTest::newRow("past the end is zero") << 8 << 5 << QByteArray("89\0\0\0", 5);
    QTest::newRow("entirely past the end") << 20 << 3 << QByteArray(3, '\0');
    QTest::newRow("nothing") << 4 << 0 << QByteArray();
    // The offset is raised to 0 and the count stays 2, so the bytes before the start are not
    // subtracted from it.
    QTest::newRow("negative offset reads from the start") << -5 << 2 << QByteArray("01");
    QTest::newRow("negative count reads nothing") << 3 << -2 << QByteArray();
}

void TestMString::partialRead()
{
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QByteArray, expected);
    // Kept in a variable because the pointer from constData() is used by two statements; a
    // temporary would be gone after the first.
    const QByteArray path = QFile::encodeName(m_folder->filePath("digits.txt"));
    MString("0123456789").writeFile(path.constData());
    MString excerpt("old");
    excerpt.readFile(path.constData(), offset, count);
    QCOMPARE(excerpt.length(), expected.size());
    QCOMPARE(bytesOf(excerpt), expected);
}

void TestMString::fileErrorsThrowAndKeepTheString()
{
    const QByteArray missingFolder = QFile::encodeName(m_folder->filePath("no such folder/file.txt"));
    const QByteArray missingFile = QFile::encodeName(m_folder->filePath("missing.txt"));
    const QByteArray folder = QFile::encodeName(m_folder->path());
    MString text("unchanged");

    QCOMPARE(thrownText([&] { text.writeFile(missingFolder.constData()); }), QStringLiteral("can not create the file"));
    QCOMPARE(thrownText([&] { text.readFile(missingFile.constData()); }), QStringLiteral("can not open the file"));
    QCOMPARE(thrownText([&] { text.readFile(missingFile.constData(), 0, 4); }), QStringLiteral("can not open the file"));
    // Some systems let a directory be opened for reading and fail only on the read, yet the same
    // message is expected here.
    QCOMPARE(thrownText([&] { text.readFile(folder.constData()); }), QStringLiteral("can not open the file"));
    const char* nothing = nullptr;
    QCOMPARE(thrownText([&] { text.readFile(nothing); }), QStringLiteral("can not open the file"));
    QCOMPARE(thrownText([&] { text.writeFile(nothing); }), QStringLiteral("can not create the file"));
    // Checked after all the failed calls: none of them may clear or replace the text before its
    // file is open.
    QCOMPARE(bytesOf(text), QByteArray("unchanged"));
    QVERIFY(!QFile::exists(missingFile));

    // A write that cannot complete (a full disk) must not pass for a saved file.
    if (QFile::exists(QStringLiteral("/dev/full")))
        QCOMPARE(thrownText([&] { text.writeFile("/dev/full"); }), QStringLiteral("can not write the file"));
}

void TestMString::formattedNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("int") << "int" << QByteArray("-7");
    // Needs a long of 64 bits, since the value does not fit in 32.
    QTest::newRow("long") << "long" << QByteArray("-1234567890123");
    // Taken as signed, this value would print as -1.
    QTest::newRow("unsigned max") << "unsigned" << QByteArray("4294967295");
    QTest::newRow("char") << "char" << QByteArray("x");
    QTest::newRow("float") << "float" << QByteArray("3.500000");
    QTest::newRow("double") << "double" << QByteArray("100.300000");
    // The float nearest to 100.3 shows as 100.300003 with six decimals, while the double row keeps
    // 100.300000.
    QTest::newRow("long double through float") << "long double" << QByteArray("100.300003");
    // An std::size_t is a length, so 3 gives three zero bytes and not the text "3".
    QTest::newRow("size") << "size" << QByteArray(3, '\0');
}

void TestMString::formattedNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    // The type of the argument picks the constructor, and a data column holds only one type, so
    // the rows carry a name and the values stand in the branches below.
    std::unique_ptr<MTools::MStringWrap> text;
    if (kind == "int")
        text = std::make_unique<MTools::MStringWrap>(-7);
    else if (kind == "long")
        text = std::make_unique<MTools::MStringWrap>(-1234567890123L);
    else if (kind == "unsigned")
        text = std::make_unique<MTools::MStringWrap>(std::numeric_limits<unsigned int>::max());
    else if (kind == "char")
        text = std::make_unique<MTools::MStringWrap>('x');
    else if (kind == "float")
        text = std::make_unique<MTools::MStringWrap>(3.5f);
    else if (kind == "double")
        text = std::make_unique<MTools::MStringWrap>(100.3);
    else if (kind == "long double")
        text = std::make_unique<MTools::MStringWrap>(100.3L);
    else
        text = std::make_unique<MTools::MStringWrap>(std::size_t(3));
    QCOMPARE(bytesOf(*text), expected);
}

void TestMString::formattedTextHasNoLengthLimit()
{
    for (double value : {1e119, 1e300, -1e300, std::numeric_limits<double>::max()}) {
        // The longest value, the largest double, has 309 digits, a point and six decimals: 317
        // bytes with the terminator.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f", value);
        const MTools::MStringWrap text(value);
        // Guards the test itself, making sure that the value really gives a long text.
        QVERIFY(std::strlen(expected) > 120);
        QCOMPARE(bytesOf(text), QByteArray(expected));
    }
}

void TestMString::wrapKeepsTheStringOperations()
{
    MTools::MStringWrap text("abc");
    text = "xyz";
    // The number is formatted first and then appended as text, giving "xyz42".
    text += MTools::MStringWrap(42);
    QCOMPARE(bytesOf(text), QByteArray("xyz42"));
    MTools::MStringWrap copy(text);
    QVERIFY(copy == text);
    QCOMPARE(bytesOf(MTools::MStringWrap("a\0b", 3)), QByteArray("a\0b", 3));

    TestSupport::StreamCapture output(std::cout);
    // Comparing addresses shows that printLine() returns std::cout itself, so further output can
    // be chained. The line break goes only to the stream; the length is still 5 afterwards.
    QCOMPARE(&text.printLine(), &std::cout);
    QCOMPARE(output.text(), std::string("xyz42\n"));
    QCOMPARE(text.length(), 5);
}

STRUMBRELLA_TEST_MAIN(TestMString)
#include "tst_MString.moc"
