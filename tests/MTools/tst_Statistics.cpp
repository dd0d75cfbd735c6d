/*
 * Checks the MTools statistics functions against values worked out by hand. Qt Test calls a slot
 * ending in _data first to fill a table, then runs the slot of the same name once per row, which
 * fetches its columns by name and compares. Single floats mostly go through COMPARE_VALUE, which
 * allows a tolerance, while vectors of ranks and outliers must match exactly. NaN as an expected
 * value means that no result exists, as for the variance of one value. The last test feeds NaN in
 * as data instead.
 */
#include <TestMain.h>

#include <MTools/Statistics.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The tolerance is absolute up to 1 and relative above it: an expected 0.5 allows 0.0001, an
// expected 10002.5 allows about 1. A NaN result for a numeric expectation fails, because a
// comparison with NaN is false.
bool sameValue(float actual, float expected)
{
    // NaN is unequal to itself, so the subtraction below could never accept an expected NaN.
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::fabs(actual - expected) <= 1e-4f * std::max(1.0f, std::fabs(expected));
}

}  // namespace

// A macro, so that a failing QVERIFY2 returns from the test function itself and the message can
// quote the tested expression. It uses both arguments more than once: pass expressions without
// side effects.
#define COMPARE_VALUE(actual, expected)                                                                        \
    QVERIFY2(sameValue((actual), (expected)),                                                                  \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(actual).arg(expected)))

// Qt Test finds the slots through the meta-object. As the class is declared in a .cpp, the moc
// include at the end must stay.
class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void descriptive_data();
    void descriptive();
    void median_data();
    void median();
    void boxPlot_data();
    void boxPlot();
    void ranks_data();
    void ranks();
    void notANumberValuesStayInBounds();
};

void TestStatistics::descriptive_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<float>("sum");
    QTest::addColumn<float>("sumOfSquares");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("mean");
    QTest::addColumn<float>("variance");
    QTest::addColumn<float>("standardError");

    // The variance divides by n - 1: the squared deviations 2.25 + 0.25 + 0.25 + 2.25 = 5, and 5 /
    // 3 = 1.666667. The standard error is its root over the root of n, here 2.
    QTest::newRow("1 2 3 4") << QVector<float>{1, 2, 3, 4} << 10.0f << 30.0f << 1.0f << 4.0f << 2.5f << 1.666667f
                             << std::sqrt(1.666667f) / 2.0f;
    QTest::newRow("first value is not the extreme")
        << QVector<float>{0.5f, 7, -2} << 5.5f << 53.25f << -2.0f << 7.0f << 1.833333f << 21.583333f
        << std::sqrt(21.583333f) / std::sqrt(3.0f);
    // Squares near 1e8 lose the spread in single precision; the sums are carried wider.
    QTest::newRow("large offset") << QVector<float>{10001, 10002, 10003, 10004} << 40010.0f << 400200030.0f
                                  << 10001.0f << 10004.0f << 10002.5f << 1.666667f << std::sqrt(1.666667f) / 2.0f;
    // With one value n - 1 is 0, so variance and standard error do not exist, while the mean does.
    QTest::newRow("single value") << QVector<float>{5} << 5.0f << 25.0f << 5.0f << 5.0f << 5.0f << kNaN << kNaN;
    // Without values the sums and both extremes are 0, but the mean is NaN.
    QTest::newRow("empty") << QVector<float>{} << 0.0f << 0.0f << 0.0f << 0.0f << kNaN << kNaN << kNaN;
}

void TestStatistics::descriptive()
{
    QFETCH(QVector<float>, values);
    QFETCH(float, sum);
    QFETCH(float, sumOfSquares);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(float, mean);
    QFETCH(float, variance);
    QFETCH(float, standardError);

    COMPARE_VALUE(MTools::sum(values), sum);
    COMPARE_VALUE(MTools::sumOfSquares(values), sumOfSquares);
    COMPARE_VALUE(MTools::minimum(values), minimum);
    COMPARE_VALUE(MTools::maximum(values), maximum);
    COMPARE_VALUE(MTools::mean(values), mean);
    COMPARE_VALUE(MTools::variance(values), variance);
    // The standard deviation has no column; the root of an expected NaN is again NaN, so those
    // rows still hold.
    COMPARE_VALUE(MTools::standardDeviation(values), std::sqrt(variance));
    COMPARE_VALUE(MTools::standardError(values), standardError);
}

void TestStatistics::median_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<float>("median");
    QTest::newRow("odd count") << QVector<float>{3, 1, 2} << 2.0f;
    QTest::newRow("even count") << QVector<float>{4, 1, 3, 2} << 2.5f;
    QTest::newRow("one value") << QVector<float>{7} << 7.0f;
    // Unlike the mean, the median of nothing is 0.
    QTest::newRow("empty") << QVector<float>{} << 0.0f;
    // Sorted: -1, -1, -1, 0, 5, 5. The middle pair -1 and 0 gives -0.5.
    QTest::newRow("negative and repeated") << QVector<float>{-1, 5, -1, 5, 0, -1} << -0.5f;
}

void TestStatistics::median()
{
    QFETCH(QVector<float>, values);
    QFETCH(float, median);
    // The median needs an ordering, but the caller's vector must keep its own; this copy shows
    // whether it did.
    const QVector<float> original = values;
    COMPARE_VALUE(MTools::median(values), median);
    QCOMPARE(values, original);
}

void TestStatistics::boxPlot_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QVector<float>>("expected");  // mean, median, Q1, Q3, lower and upper whisker
    QTest::addColumn<QVector<float>>("outliers");

    // The quartiles are medians of the two halves without the middle value: 1 to 4 gives 2.5, 6 to
    // 9 gives 7.5.
    QTest::newRow("no outliers") << QVector<float>{9, 1, 8, 2, 7, 3, 6, 4, 5}
                                 << QVector<float>{5, 5, 2.5f, 7.5f, 1, 9} << QVector<float>{};
    // The fences lie one interquartile range outside the quartiles: 2 - 5 = -3 and 7 + 5 = 12.
    // Whiskers end at the outermost values within them, and outliers come in ascending order, not
    // input order.
    QTest::newRow("one outlier each side") << QVector<float>{30, 1, 2, 3, 4, 5, 6, 7, 8, -20}
                                           << QVector<float>{4.6f, 4.5f, 2, 7, 1, 8} << QVector<float>{-20, 30};
    QTest::newRow("value on the fence is no outlier") << QVector<float>{1, 2, 3, 4, 5, 6, 7, 8, 12.5f}
                                                      << QVector<float>{48.5f / 9, 5, 2.5f, 7.5f, 1, 12.5f}
                                                      << QVector<float>{};
    QTest::newRow("just beyond the fence") << QVector<float>{1, 2, 3, 4, 5, 6, 7, 8, 12.75f}
                                           << QVector<float>{48.75f / 9, 5, 2.5f, 7.5f, 1, 8}
                                           << QVector<float>{12.75f};
    // Sorted: x, 1, ..., 8 gives Q1 = 1.5 and Q3 = 6.5, so the lower fence is -3.5.
    QTest::newRow("value on the lower fence is no outlier") << QVector<float>{5, 1, 2, 3, -3.5f, 4, 6, 7, 8}
                                                            << QVector<float>{32.5f / 9, 4, 1.5f, 6.5f, -3.5f, 8}
                                                            << QVector<float>{};
    QTest::newRow("just below the lower fence") << QVector<float>{5, 1, 2, 3, -3.75f, 4, 6, 7, 8}
                                                << QVector<float>{32.25f / 9, 4, 1.5f, 6.5f, 1, 8}
                                                << QVector<float>{-3.75f};
    QTest::newRow("three values") << QVector<float>{3, 1, 2} << QVector<float>{2, 2, 1, 3, 1, 3} << QVector<float>{};
    // Below three values the whole result stays 0, the mean included.
    QTest::newRow("too few values") << QVector<float>{1, 2} << QVector<float>{0, 0, 0, 0, 0, 0}
                                    << QVector<float>{};
}

void TestStatistics::boxPlot()
{
    QFETCH(QVector<float>, values);
    QFETCH(QVector<float>, expected);
    QFETCH(QVector<float>, outliers);
    const MTools::BoxPlotValues box = MTools::boxPlot(values);
    COMPARE_VALUE(box.mean, expected[0]);
    COMPARE_VALUE(box.median, expected[1]);
    COMPARE_VALUE(box.lowerQuartile, expected[2]);
    COMPARE_VALUE(box.upperQuartile, expected[3]);
    COMPARE_VALUE(box.lowerWhisker, expected[4]);
    COMPARE_VALUE(box.upperWhisker, expected[5]);
    QCOMPARE(box.outliers, outliers);
}

void TestStatistics::ranks_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QVector<float>>("ranks");
    // Ranks are listed by ascending value, not by input position, and equal values share the mean
    // of their places: 2 and 3 give 2.5.
    QTest::newRow("one tie") << QVector<float>{10, 20, 20, 30} << QVector<float>{1, 2.5f, 2.5f, 4};
    QTest::newRow("no ties, unsorted") << QVector<float>{5, 1, 3} << QVector<float>{1, 2, 3};
    QTest::newRow("adjacent tie groups rank apart") << QVector<float>{2, 1, 2, 1}
                                                    << QVector<float>{1.5f, 1.5f, 3.5f, 3.5f};
    QTest::newRow("all equal") << QVector<float>{7, 7, 7} << QVector<float>{2, 2, 2};
    QTest::newRow("tie at the top") << QVector<float>{2, 2, 1} << QVector<float>{1, 2.5f, 2.5f};
    // Sorted: 1, 1, 2, 3, 3, 3. The last three hold places 4, 5 and 6, hence 5 each.
    QTest::newRow("three groups") << QVector<float>{3, 1, 1, 3, 2, 3} << QVector<float>{1.5f, 1.5f, 3, 5, 5, 5};
    QTest::newRow("one value") << QVector<float>{4} << QVector<float>{1};
    QTest::newRow("empty") << QVector<float>{} << QVector<float>{};
}

void TestStatistics::ranks()
{
    QFETCH(QVector<float>, values);
    QFETCH(QVector<float>, ranks);
    QCOMPARE(MTools::ranks(values), ranks);
}

void TestStatistics::notANumberValuesStayInBounds()
{
    const QVector<float> values{kNaN, 1, kNaN, 0, kNaN, 2};
    QCOMPARE(MTools::ranks(values).size(), values.size());
    // The middle is 3 when NaN sorts behind the numbers: 1, 3, NaN.
    QCOMPARE(MTools::median(QVector<float>{kNaN, 3, 1}), 3.0f);
    const MTools::BoxPlotValues box = MTools::boxPlot(QVector<float>{kNaN, kNaN, kNaN});
    QVERIFY(std::isnan(box.lowerWhisker));
    QVERIFY(box.outliers.isEmpty());
}

STRUMBRELLA_TEST_MAIN(TestStatistics)
#include "tst_Statistics.moc"
