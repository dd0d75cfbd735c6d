/*
 * Exercises the MMatrix template on small matrices whose results can be checked by hand. Expected
 * values are written as nested vectors: matrixOf() turns them into matrices and rowsOf() reads
 * results back, so one comparison covers a whole table. Arithmetic, printing and preconditions run
 * from data tables, while ownership, assignment and overflow have tests of their own. A violated
 * precondition ends the process, so those cases run one at a time in a separate probe program,
 * judged by its exit status and error output.
 */
#include <StreamCapture.h>
#include <TestMain.h>

#include <MTools/MMatrix.h>

#include <QProcess>

#include <limits>
#include <vector>

namespace {

using Rows = std::vector<std::vector<float>>;

// The column count comes from the first row alone, so no other row may be shorter: it would be
// read past its end. An empty table gives a 0x0 matrix without calling front(), which needs at
// least one element.
MMatrix<float> matrixOf(const Rows& rows)
{
    const int n = static_cast<int>(rows.size());
    const int m = n > 0 ? static_cast<int>(rows.front().size()) : 0;
    MMatrix<float> matrix(n, m, 0.0f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            matrix(i, j) = rows[i][j];
    return matrix;
}

// The non-const reference cannot bind to a temporary, which is why the tests store each result in
// a named variable before reading it.
Rows rowsOf(MMatrix<float>& matrix)
{
    Rows rows(matrix.rows(), std::vector<float>(matrix.columns()));
    for (int i = 0; i < matrix.rows(); ++i)
        for (int j = 0; j < matrix.columns(); ++j)
            rows[i][j] = matrix.getValue(i, j);
    return rows;
}

// A subclass whose row count differs from its storage, to show rows() asks getN().
class ReportsOneRow : public MMatrix<float>
{
public:
    ReportsOneRow() : MMatrix<float>(3, 3, 0.0f) {}
    int& getN() override { return m_one; }

private:
    // getN() returns a reference, so the value needs a member that outlives the call.
    int m_one = 1;
};

}  // namespace

// QTest columns and QFETCH carry values in a QVariant, which needs Rows known as a metatype. The
// macro specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Rows)

class TestMatrix : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic_data();
    void arithmetic();
    void operandsStayUnchanged();
    void setValuesFillsOnlyTheGivenBlock();
    void integerArithmeticWrapsAround();
    void copiesOwnTheirRows();
    void assignmentCopiesOverItsOwnSize();
    void rowsAndColumnsGoThroughTheGetters();
    void print_data();
    void print();
    void floatElementsPrintInDefaultFormat();
    void impossibleSizeThrowsWithoutLeaking();
    void preconditions_data();
    void preconditions();
};

// The operation text selects the branch in arithmetic(). Comparing nested vectors is exact,
// without the tolerance QCOMPARE has for single floats, so the values used are ones that float
// holds exactly.
void TestMatrix::arithmetic_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Rows>("left");
    QTest::addColumn<Rows>("right");
    QTest::addColumn<Rows>("expected");

    const Rows a = {{1, 2, 3}, {4, 5, 6}};
    const Rows b = {{10, 20, 30}, {40, 50, 60}};
    QTest::newRow("sum") << "+" << a << b << Rows{{11, 22, 33}, {44, 55, 66}};
    QTest::newRow("difference") << "-" << b << a << Rows{{9, 18, 27}, {36, 45, 54}};
    QTest::newRow("add in place") << "+=" << a << b << Rows{{11, 22, 33}, {44, 55, 66}};
    // Subtracts the larger operand, unlike the row for "-": 1 - 10 gives -9, so operands taken in
    // the wrong order would show as a wrong sign.
    QTest::newRow("subtract in place") << "-=" << a << b << Rows{{-9, -18, -27}, {-36, -45, -54}};
    // The first three columns of the right operand form the identity and reproduce the left one.
    // The fourth sums across a row: 1*1 + 2*2 + 3*3 = 14 and 4*1 + 5*2 + 6*3 = 32.
    QTest::newRow("2x3 times 3x4 is 2x4")
        << "*" << a << Rows{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}} << Rows{{1, 2, 3, 14}, {4, 5, 6, 32}};
    QTest::newRow("2x3 times 3x1 is 2x1") << "*" << a << Rows{{1}, {1}, {1}} << Rows{{6}, {15}};
    QTest::newRow("1x3 times 3x1 is 1x1") << "*" << Rows{{1, 2, 3}} << Rows{{4}, {5}, {6}} << Rows{{32}};
    // The data columns are the same for each row, so the factor travels as a 1x1 table that
    // arithmetic() reads as right[0][0].
    QTest::newRow("scalar") << "*k" << a << Rows{{-0.5f}} << Rows{{-0.5f, -1, -1.5f}, {-2, -2.5f, -3}};
}

void TestMatrix::arithmetic()
{
    QFETCH(QString, operation);
    QFETCH(Rows, left);
    QFETCH(Rows, right);
    QFETCH(Rows, expected);

    MMatrix<float> x = matrixOf(left);
    MMatrix<float> y = matrixOf(right);
    if (operation == "+") {
        MMatrix<float> result = x + y;
        QCOMPARE(rowsOf(result), expected);
    } else if (operation == "-") {
        MMatrix<float> result = x - y;
        QCOMPARE(rowsOf(result), expected);
    } else if (operation == "+=") {
        x += y;
        QCOMPARE(rowsOf(x), expected);
    } else if (operation == "-=") {
        x -= y;
        QCOMPARE(rowsOf(x), expected);
    } else if (operation == "*") {
        MMatrix<float> result = x * y;
        QCOMPARE(rowsOf(result), expected);
    } else {
        // Operation texts not matched above end up here, so a new operation needs a branch of its
        // own before this one.
        MMatrix<float> result = x * right[0][0];
        QCOMPARE(rowsOf(result), expected);
    }
}

void TestMatrix::operandsStayUnchanged()
{
    const Rows a = {{1, 2, 3}, {4, 5, 6}};
    const Rows b = {{6, 5, 4}, {3, 2, 1}};
    MMatrix<float> x = matrixOf(a);
    MMatrix<float> y = matrixOf(b);
    MMatrix<float> sum = x + y;
    MMatrix<float> difference = x - y;
    MMatrix<float> scaled = x * 3.0f;
    QCOMPARE(rowsOf(sum), (Rows{{7, 7, 7}, {7, 7, 7}}));
    QCOMPARE(rowsOf(difference), (Rows{{-5, -3, -1}, {1, 3, 5}}));
    QCOMPARE(rowsOf(scaled), (Rows{{3, 6, 9}, {12, 15, 18}}));
    // Compared only after all three operators have run, so a change made to an operand by one of
    // them is caught here.
    QCOMPARE(rowsOf(x), a);
    QCOMPARE(rowsOf(y), b);
}

void TestMatrix::setValuesFillsOnlyTheGivenBlock()
{
    MMatrix<float> matrix(3, 3, 9.0f);
    const float values[] = {1, 2, 3, 4};
    // The values are read row by row with the width of the block, not of the matrix: 1, 2 go to
    // row 0 and 3, 4 to row 1. The elements outside the top left 2x2 block keep their 9.
    QCOMPARE(matrix.setValues(values, 2, 2), 0);
    QCOMPARE(rowsOf(matrix), (Rows{{1, 2, 9}, {3, 4, 9}, {9, 9, 9}}));

    QCOMPARE(matrix.setValue(2, 2, 7.0f), 7.0f);
    QCOMPARE(matrix.getValue(2, 2), 7.0f);
}

void TestMatrix::integerArithmeticWrapsAround()
{
    // Overflow of signed int is undefined in plain C++; the test sets wrap-around modulo 2^32 as
    // the rule for int elements in products, sums and scaling.
    const int big = std::numeric_limits<int>::max();
    MMatrix<int> row(1, 2, 65536);
    MMatrix<int> column(2, 1, 65536);
    MMatrix<int> product = row * column;
    QCOMPARE(product.getValue(0, 0), 0);  // 2 * 2^32 wraps to 0

    MMatrix<int> top(1, 1, big);
    MMatrix<int> one(1, 1, 1);
    MMatrix<int> sum = top + one;
    QCOMPARE(sum.getValue(0, 0), std::numeric_limits<int>::min());
    // Twice 2^31 - 1 is 2^32 - 2, which wraps to -2.
    MMatrix<int> doubled = top * 2;
    QCOMPARE(doubled.getValue(0, 0), -2);
}

void TestMatrix::copiesOwnTheirRows()
{
    MMatrix<float> original(2, 2, 1.0f);
    MMatrix<float> copy(original);
    original(0, 0) = 5.0f;
    QCOMPARE(copy.getValue(0, 0), 1.0f);

    // Results handed out by value used to share rows with a temporary that freed them.
    MMatrix<float> chained = (original + copy) * 2.0f;
    // Written after chained was computed, so a result still sharing rows with original would show
    // a 0 here. The first element is (5 + 1) * 2 = 12, the others (1 + 1) * 2 = 4.
    original(1, 1) = 0.0f;
    QCOMPARE(rowsOf(chained), (Rows{{12, 4}, {4, 4}}));
}

void TestMatrix::assignmentCopiesOverItsOwnSize()
{
    MMatrix<float> target(2, 2, 0.0f);
    MMatrix<float> source = matrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Assignment does not resize: the 2x2 target takes the top left corner of the 3x3 source. The
    // source must therefore be at least as large in both directions, which the "assign smaller
    // matrix" case checks from the other side.
    target = source;
    QCOMPARE(rowsOf(target), (Rows{{1, 2}, {4, 5}}));
    QCOMPARE(target.rows(), 2);

    // The product assigned back to its left operand, as rotations of a model do.
    MMatrix<float> points = matrixOf({{1, 0}, {0, 1}});
    MMatrix<float> swap = matrixOf({{0, 1}, {1, 0}});
    points = points * swap;
    QCOMPARE(rowsOf(points), (Rows{{0, 1}, {1, 0}}));
    // Self-assignment must leave the elements as they are.
    points = points;
    QCOMPARE(rowsOf(points), (Rows{{0, 1}, {1, 0}}));
}

void TestMatrix::rowsAndColumnsGoThroughTheGetters()
{
    MMatrix<float> matrix(4, 5, 0.0f);
    // Comparing addresses shows that rows() hands out the very reference getN() returns, not
    // merely an equal number.
    QCOMPARE(&matrix.rows(), &matrix.getN());
    QCOMPARE(&matrix.columns(), &matrix.getM());
    QCOMPARE(matrix.rows(), 4);
    QCOMPARE(matrix.columns(), 5);

    ReportsOneRow subclass;
    QCOMPARE(subclass.rows(), 1);
}

// The output starts with a line break and each row ends with one, so two rows without columns give
// three. Each element is padded on the left to the width and followed by one blank, which also
// separates the numbers at width 0.
void TestMatrix::print_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no rows") << 0 << 3 << 4 << "\n";
    QTest::newRow("rows without columns") << 2 << 0 << 4 << "\n\n\n";
    QTest::newRow("2x2 width 4") << 2 << 2 << 4 << "\n   1    2 \n   3    4 \n";
    QTest::newRow("width 0") << 1 << 2 << 0 << "\n1 2 \n";
}

void TestMatrix::print()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(QString, expected);
    MMatrix<int> matrix(rows, columns, 0);
    int value = 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            matrix(i, j) = value++;
    TestSupport::StreamCapture output(std::cout);
    // The width is narrowed to char, so the table has to keep to values up to 127.
    matrix.print(static_cast<char>(width));
    QCOMPARE(QString::fromStdString(output.text()), expected);
}

void TestMatrix::impossibleSizeThrowsWithoutLeaking()
{
    // A failed allocation of the rows must free the row table made before it.
    QVERIFY_EXCEPTION_THROWN(MMatrix<float>(2, -1, 0.0f), std::bad_alloc);
    QVERIFY_EXCEPTION_THROWN(MMatrix<float>(-1, 2, 0.0f), std::bad_alloc);
}

void TestMatrix::floatElementsPrintInDefaultFormat()
{
    // The element 0.1f is not exactly 0.1, but the six significant digits a stream writes by
    // default show it as 0.1.
    MMatrix<float> floats(1, 2, 0.0f);
    floats(0, 0) = 1.5f;
    floats(0, 1) = 0.1f;
    TestSupport::StreamCapture output(std::cout);
    floats.print(static_cast<char>(5));
    QCOMPARE(QString::fromStdString(output.text()), QStringLiteral("\n  1.5   0.1 \n"));
}

// The operation is the argument given to the probe. An empty expected text marks a case that must
// succeed; the others quote the asserted expression, so rewording an assertion in MMatrix means
// changing its text here too.
void TestMatrix::preconditions_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expectedText");
    const QString index = "Assertion `!((i >= m_nN) || (j >= m_nM))' failed.";
    const QString size = "Assertion `!((matrM.m_nN != m_nN) || (matrM.m_nM != m_nM))' failed.";
    QTest::newRow("last element is valid") << "last-element" << QString();
    QTest::newRow("same shapes add") << "sum-of-same-shape" << QString();
    QTest::newRow("row past the end") << "get-row-past-end" << index;
    QTest::newRow("column past the end") << "call-column-past-end" << index;
    QTest::newRow("set past the end") << "set-value-past-end" << index;
    QTest::newRow("negative index") << "negative-index" << "Assertion `i >= 0 && j >= 0' failed.";
    QTest::newRow("sum of other shape") << "sum-of-other-shape" << size;
    QTest::newRow("difference of other shape") << "difference-of-other-shape" << size;
    QTest::newRow("add other shape") << "add-other-shape" << size;
    QTest::newRow("subtract other shape") << "subtract-other-shape" << size;
    QTest::newRow("product of mismatched sizes") << "product-of-mismatched-sizes" << "Assertion `matrM.m_nN == m_nM'";
    QTest::newRow("assign smaller matrix") << "assign-smaller-matrix" << "Assertion `!((other.m_nN < m_nN)";
    QTest::newRow("set values beyond size") << "set-values-beyond-size" << "n <= m_nN && m <= m_nM";
}

void TestMatrix::preconditions()
{
    QFETCH(QString, operation);
    QFETCH(QString, expectedText);
    QProcess probe;
    probe.start(TestSupport::buildPath(QStringLiteral(MATRIX_PROBE_PATH)), {operation});
    QVERIFY(probe.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
    if (expectedText.isEmpty()) {
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        // Some output is required as well, so a probe that leaves silently with code 0 does not
        // pass.
        QVERIFY2(!probe.readAllStandardOutput().isEmpty(), qPrintable(errors));
        return;
    }
    // A failed assertion calls abort(), and QProcess reports an end by signal as a crash.
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(expectedText), qPrintable(errors));
    // The message names the source file of the assertion, which ties the failure to the matrix and
    // not to an assertion in the probe itself.
    QVERIFY2(errors.contains(QLatin1String("MMatrix.h:")), qPrintable(errors));
}

STRUMBRELLA_TEST_MAIN(TestMatrix)
#include "tst_Matrix.moc"
