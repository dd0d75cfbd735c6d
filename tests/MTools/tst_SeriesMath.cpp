/*
 * Checks the float series, degree tables and small helpers of Math against the C++ standard
 * library and against fixed numbers. Most tests are table driven: a _data slot fills rows and the
 * slot of the same name runs once for each row. Series rows carry a function name, which
 * seriesFunction turns into the call under test and reference into the same calculation in double.
 * The precision set through Math::setPrecision is shared by the whole process, so cleanup puts it
 * back after each row and no test inherits a bound from another.
 */
#include <TestMain.h>

#include <MTools/Math.h>

#include <QElapsedTimer>

#include <cmath>
#include <functional>
#include <limits>

using MTools::Math;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Function = std::function<float(float)>;

// Lets a data row choose the function by name, since a row holds plain values. The exponent y
// matters for powReal alone; the other functions ignore it.
Function seriesFunction(const QString& name, float y)
{
    if (name == "sin")
        return [](float x) { return Math::sin(x); };
    if (name == "cos")
        return [](float x) { return Math::cos(x); };
    if (name == "exp")
        return [](float x) { return Math::exp(x); };
    if (name == "atan")
        return [](float x) { return Math::atan(x); };
    if (name == "atanPlusHalfPi")
        return [](float x) { return Math::atanPlusHalfPi(x); };
    if (name == "acos")
        return [](float x) { return Math::acos(x); };
    if (name == "ln")
        return [](float x) { return Math::ln(x); };
    if (name == "sqrt")
        return [](float x) { return Math::sqrt(x); };
    if (name == "sec")
        return [](float x) { return Math::sec(x); };
    // y is captured by value because the returned function is called after this parameter has
    // gone.
    if (name == "powReal")
        return [y](float x) { return Math::powReal(x, y); };
    // An unknown name gives an empty function, and calling that throws std::bad_function_call, so
    // a mistyped row cannot pass unnoticed.
    return {};
}

// Takes the row's float already rounded and widened to double, so the error measured later comes
// from the series and not from a different input.
double reference(const QString& name, double x, double y)
{
    if (name == "sin")
        return std::sin(x);
    if (name == "cos")
        return std::cos(x);
    if (name == "exp")
        return std::exp(x);
    if (name == "atan")
        return std::atan(x);
    if (name == "atanPlusHalfPi")
        return std::atan(x) + M_PI / 2;
    if (name == "acos")
        return std::acos(x);
    if (name == "ln")
        return std::log(x);
    if (name == "sqrt")
        return std::sqrt(x);
    if (name == "sec")
        return 1 / std::cos(x);
    // Every name not handled above ends here, so a new series needs its own branch in this
    // function as well as in seriesFunction.
    return std::pow(x, y);
}

// With this integrand the result is the total width of the rectangles that were summed, which
// shows whether one was left out.
float constantOne(float)
{
    return 1.0f;
}

// With this integrand the result depends on where each rectangle is sampled, which a constant
// cannot show.
float identity(float x)
{
    return x;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. The
// class lives in a source file, so the moc output has to be included at the end.
class TestSeriesMath : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void seriesMatchTheStandardLibrary_data();
    void seriesMatchTheStandardLibrary();
    void powRealFollowsThePowerInsideItsDomain_data();
    void powRealFollowsThePowerInsideItsDomain();
    void runawayInputsReturn_data();
    void runawayInputsReturn();
    void precisionOfOneOrMoreEndsAtOnce();
    void laterObjectsKeepThePrecision();
    void factorials_data();
    void factorials();
    void power_data();
    void power();
    void smallHelpers();
    void degreeTables();
    void degreesWrapAround_data();
    void degreesWrapAround();
    void integrate_data();
    void integrate();
};

// Qt Test calls this after every test function and every data row, failed ones too.
void TestSeriesMath::cleanup()
{
    Math::setPrecision(1e-10f);
}

void TestSeriesMath::seriesMatchTheStandardLibrary_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<double>("tolerance");  // relative to max(1, |expected|)

    // Results are floats: a few units in the last place, relative to max(1, |result|).
    for (float x : {-3.1415927f, -1.0f, 0.0f, 1e-12f, 0.5f, 1.5707964f, 3.0f, 10.0f}) {
        // The bound is absolute for small results: the sine of the float nearest to pi is about
        // 8.7e-8, not zero, and may be off by 2e-6.
        QTest::addRow("sin %g", x) << "sin" << x << 0.0f << 2e-6;
        QTest::addRow("cos %g", x) << "cos" << x << 0.0f << 2e-6;
    }
    // From e^-10, about 4.5e-5 and held to an absolute 2e-6, up to e^50, about 5.2e21, where the
    // same bound allows an error near 1e16.
    for (float x : {-10.0f, -1.0f, 0.0f, 0.001f, 1.0f, 5.0f, 20.0f, 50.0f})
        QTest::addRow("exp %g", x) << "exp" << x << 0.0f << 2e-6;
    // atan of 1 is the slowest series of all (3e7 terms); it still settles.
    for (float x : {-0.5f, 0.0f, 0.3f, 0.99f, 1.0f})
        QTest::addRow("atan %g", x) << "atan" << x << 0.0f << 2e-6;
    // The series diverges beyond 1; the result must still be the arctangent.
    for (float x : {2.0f, -50.0f, 1e20f})
        QTest::addRow("atan %g", x) << "atan" << x << 0.0f << 2e-6;
    QTest::newRow("atanPlusHalfPi -0.5") << "atanPlusHalfPi" << -0.5f << 0.0f << 2e-6;
    for (float x : {-0.9f, -0.5f, 0.0f, 0.5f, 0.7f, 0.9f, 1.0f})
        QTest::addRow("acos %g", x) << "acos" << x << 0.0f << 2e-6;
    for (float x : {0.1f, 0.5f, 1.0f, 1.5f, 2.0f})
        QTest::addRow("ln %g", x) << "ln" << x << 0.0f << 2e-6;
    // 3e38 is close to the largest float, about 3.4e38, so an intermediate value somewhat above
    // the input would already overflow.
    for (float x : {0.0f, 0.25f, 2.0f, 4.0f, 1e6f, 3e38f})
        QTest::addRow("sqrt %g", x) << "sqrt" << x << 0.0f << 2e-6;
    QTest::newRow("sec 1") << "sec" << 1.0f << 0.0f << 2e-6;
    QTest::newRow("powReal 1.5^2") << "powReal" << 1.5f << 2.0f << 2e-6;
    QTest::newRow("powReal 0.5^0.5") << "powReal" << 0.5f << 0.5f << 2e-6;
    QTest::newRow("powReal 1.2^-1.5") << "powReal" << 1.2f << -1.5f << 2e-6;
    QTest::newRow("powReal 0.7^3.3") << "powReal" << 0.7f << 3.3f << 2e-6;
    // A tolerance of zero: the result has to be exactly 1.
    QTest::newRow("powReal x^0") << "powReal" << 1.7f << 0.0f << 0.0;
}

void TestSeriesMath::seriesMatchTheStandardLibrary()
{
    QFETCH(QString, function);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(double, tolerance);
    const double actual = seriesFunction(function, y)(x);
    const double expected = reference(function, x, y);
    // Dividing by at least 1 keeps an expected value of 0 from causing a division by zero.
    const double error = std::fabs(actual - expected) / std::max(1.0, std::fabs(expected));
    QVERIFY2(error <= tolerance, qPrintable(QStringLiteral("%1 instead of %2").arg(actual, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

void TestSeriesMath::powRealFollowsThePowerInsideItsDomain_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The series of (1 + t)^y converges for |t| < 1: every x between 0 and 2, however many
    // terms it takes near the ends.
    QTest::newRow("0.0631^-0.88") << 0.0631f << -0.88f;
    QTest::newRow("0.1^-2.5") << 0.1f << -2.5f;
    // Odd steps give x = 0.05, 0.15, up to 1.95, so t = x - 1 stays within -0.95 and 0.95 and
    // never reaches the ends, where |t| = 1.
    for (int step = 1; step < 40; step += 2) {
        const float x = step * 0.05f;
        for (float y : {-3.7f, -2.5f, -0.88f, -0.5f, 0.3f, 1.5f, 2.75f})
            QTest::addRow("%g^%g", double(x), double(y)) << x << y;
    }
}

void TestSeriesMath::powRealFollowsThePowerInsideItsDomain()
{
    QFETCH(float, x);
    QFETCH(float, y);
    const double actual = Math::powReal(x, y);
    // The casts select the double overload of pow; with two floats the reference itself would be
    // rounded to a float.
    const double expected = std::pow(double(x), double(y));
    // A few units in the float's last place, relative to max(1, |result|), as for the other series.
    const double error = std::fabs(actual - expected) / std::max(1.0, std::fabs(expected));
    QVERIFY2(error <= 2e-6, qPrintable(QStringLiteral("%1 instead of %2").arg(actual, 0, 'g', 9).arg(expected, 0, 'g', 9)));
}

void TestSeriesMath::runawayInputsReturn_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("precision");
    QTest::addColumn<QString>("outcome");  // "not finite", "infinity", "any" or a number

    // Sums that overflow used to turn into not-a-number and never settle.
    QTest::newRow("sin 100") << "sin" << 100.0f << 0.0f << 1e-10f << "not finite";
    // The true cosine is bounded, but a term of its power series is not: 1e4^12 / 12! is about
    // 2.1e39, beyond the largest float.
    QTest::newRow("cos 1e4") << "cos" << 1e4f << 0.0f << 1e-10f << "not finite";
    QTest::newRow("exp 100") << "exp" << 100.0f << 0.0f << 1e-10f << "infinity";
    QTest::newRow("exp of infinity") << "exp" << kInfinity << 0.0f << 1e-10f << "infinity";
    QTest::newRow("ln -1") << "ln" << -1.0f << 0.0f << 1e-10f << "not finite";
    QTest::newRow("ln not a number") << "ln" << kNaN << 0.0f << 1e-10f << "not finite";
    QTest::newRow("atan not a number") << "atan" << kNaN << 0.0f << 1e-10f << "not finite";
    // Outside their range the series give no meaningful value, but they end.
    QTest::newRow("ln 5") << "ln" << 5.0f << 0.0f << 1e-10f << "any";
    QTest::newRow("ln 40") << "ln" << 40.0f << 0.0f << 1e-10f << "any";
    QTest::newRow("powReal 5^0.5") << "powReal" << 5.0f << 0.5f << 1e-10f << "any";
    QTest::newRow("powReal 30^2.5") << "powReal" << 30.0f << 2.5f << 1e-10f << "any";
    // Newton's rule never settles for these.
    QTest::newRow("sqrt -1") << "sqrt" << -1.0f << 0.0f << 1e-10f << "not finite";
    QTest::newRow("sqrt not a number") << "sqrt" << kNaN << 0.0f << 1e-10f << "not finite";
    QTest::newRow("sqrt infinity") << "sqrt" << kInfinity << 0.0f << 1e-10f << "not finite";
    // A bound below zero can never be met.
    QTest::newRow("negative precision") << "sin" << 1.0f << 0.0f << -1.0f << QString::number(std::sin(1.0));
    // Every ordering comparison with not-a-number is false, so this bound cannot be met either.
    QTest::newRow("precision not a number") << "exp" << 1.0f << 0.0f << kNaN << QString::number(std::exp(1.0));
    QTest::newRow("sqrt with negative precision") << "sqrt" << 2.0f << 0.0f << -1.0f << QString::number(std::sqrt(2.0));
}

void TestSeriesMath::runawayInputsReturn()
{
    QFETCH(QString, function);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, precision);
    QFETCH(QString, outcome);
    Math::setPrecision(precision);
    QElapsedTimer clock;
    clock.start();
    const float actual = seriesFunction(function, y)(x);
    // Measured once the call has returned, so this catches a slow series; one that never returned
    // would be left to Qt Test's own watchdog.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // "not finite" accepts either infinity or not-a-number, and "any" asks for nothing beyond the
    // time limit. Numbers went through QString::number with six significant digits, hence the
    // wider bound of 1e-5.
    if (outcome == "not finite")
        QVERIFY2(!std::isfinite(actual), qPrintable(QString::number(actual)));
    else if (outcome == "infinity")
        QCOMPARE(actual, kInfinity);
    else if (outcome != "any")
        QVERIFY2(std::fabs(actual - outcome.toFloat()) < 1e-5f, qPrintable(QString::number(actual)));
}

// With so coarse a bound each function returns its starting value, far from the true one: cos(2)
// gives 1 instead of about -0.42. For acos(0.5) that leaves pi/2 instead of about 1.047.
void TestSeriesMath::precisionOfOneOrMoreEndsAtOnce()
{
    const float coarse = 1.0f;
    // Comparing addresses shows that setPrecision returns a reference to its own argument, which
    // is why the value needs a named variable.
    QCOMPARE(&Math::setPrecision(coarse), &coarse);
    QCOMPARE(Math::cos(2.0f), 1.0f);
    QCOMPARE(Math::exp(2.0f), 1.0f);
    QCOMPARE(Math::sin(0.5f), 0.5f);
    QCOMPARE(Math::atan(0.5f), 0.0f);
    QCOMPARE(Math::ln(0.5f), 0.0f);
    QCOMPARE(Math::sqrt(4.0f), 1.0f);
    QCOMPARE(Math::acos(0.5f), 1.5707964f);
}

// Under a precision of 1 the root of 4 comes out as 1, as the test above shows, so a result near 2
// proves that constructing an object with 1.0 left the shared bound alone.
void TestSeriesMath::laterObjectsKeepThePrecision()
{
    Math later(1.0f);
    QVERIFY(std::fabs(Math::sqrt(4.0f) - 2.0f) < 1e-6f);
    QCOMPARE(Math::sinDeg(90), Math::sinTable[90]);
    QVERIFY(std::fabs(Math::sinTable[30] - 0.5f) < 1e-6f);
}

void TestSeriesMath::factorials_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("intFactorial");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("floatFactorial");
    QTest::newRow("0") << 0 << 1 << 0.0f << 1.0f;
    QTest::newRow("5") << 5 << 120 << 5.0f << 120.0f;
    QTest::newRow("12") << 12 << 479001600 << 12.0f << 479001600.0f;
    // 13! is 6227020800; less 2^32 = 4294967296 that leaves 1932053504.
    QTest::newRow("13 wraps as an int") << 13 << 1932053504 << 13.0f << 6227020800.0f;
    // The factors up to 34 hold 17 + 8 + 4 + 2 + 1 = 32 twos, so the low 32 bits are all zero,
    // while the float still has room for the value.
    QTest::newRow("34 is a multiple of 2^32") << 34 << 0 << 34.0f << 2.9523279e38f;
    QTest::newRow("35 is beyond a float") << 35 << 0 << 35.0f << kInfinity;
    QTest::newRow("negative") << -3 << 1 << -3.0f << 1.0f;
    // The float version multiplies down while the factor is positive: 2.5 * 1.5 * 0.5 = 1.875.
    QTest::newRow("not a whole number") << 2 << 2 << 2.5f << 1.875f;
    // Floats near 1e9 are 64 apart, so taking 1 away leaves the value unchanged; the call must
    // still end.
    QTest::newRow("huge") << 2000000000 << 0 << 1e9f << kInfinity;
}

void TestSeriesMath::factorials()
{
    QFETCH(int, n);
    QFETCH(int, intFactorial);
    QFETCH(float, x);
    QFETCH(float, floatFactorial);
    QCOMPARE(Math::factorial(n), intFactorial);
    // The float argument selects the other overload of factorial.
    const float actual = Math::factorial(x);
    // Infinity minus infinity is not-a-number, which would fail the relative check below, so this
    // case is compared directly.
    if (std::isinf(floatFactorial))
        QCOMPARE(actual, floatFactorial);
    else
        QVERIFY2(std::fabs(actual - floatFactorial) <= 1e-5f * floatFactorial, qPrintable(QString::number(actual)));
}

void TestSeriesMath::power_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("expected");
    QTest::newRow("2^0") << 2.0f << 0 << 1.0f;
    // A negative exponent gives 1, like an empty product, and not the reciprocal 0.125.
    QTest::newRow("2^-3") << 2.0f << -3 << 1.0f;
    QTest::newRow("2^10") << 2.0f << 10 << 1024.0f;
    QTest::newRow("-1.5^3") << -1.5f << 3 << -3.375f;
    QTest::newRow("0^1") << 0.0f << 1 << 0.0f;
}

void TestSeriesMath::power()
{
    QFETCH(float, x);
    QFETCH(int, n);
    QFETCH(float, expected);
    QCOMPARE(Math::power(x, n), expected);
}

void TestSeriesMath::smallHelpers()
{
    QCOMPARE(Math::abs(-3.5f), 3.5f);
    QCOMPARE(Math::max(1.0f, 2.0f), 2.0f);
    QCOMPARE(Math::max(2.0f, 1.0f), 2.0f);
    QCOMPARE(Math::min(1.0f, 2.0f), 1.0f);
    QCOMPARE(Math::min(2.0f, 1.0f), 1.0f);
    // Truncation goes toward zero; rounding down would give -3.
    QCOMPARE(Math::trunc(-2.7f), -2.0f);
    QCOMPARE(Math::trunc(2.7f), 2.0f);
    QCOMPARE(Math::degToRad(180), 3.1415927f);
    QCOMPARE(Math::degToRad(-90), -1.5707964f);
}

void TestSeriesMath::degreeTables()
{
    for (int d = 0; d < 360; ++d) {
        const double angle = d * M_PI / 180.0;
        QVERIFY2(std::fabs(Math::sinTable[d] - std::sin(angle)) < 1e-6, qPrintable(QString::number(d)));
        QVERIFY2(std::fabs(Math::cosTable[d] - std::cos(angle)) < 1e-6, qPrintable(QString::number(d)));
    }
    QCOMPARE(Math::cosTable[0], 1.0f);
    QVERIFY(std::fabs(Math::tanDeg(45) - 1.0f) < 1e-6f);
    // Equal addresses show that sinDeg hands out the table entry itself, not a copy.
    QCOMPARE(&Math::sinDeg(30), &Math::sinTable[30]);
}

void TestSeriesMath::degreesWrapAround_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("entry");
    QTest::newRow("in range") << 45 << 45;
    QTest::newRow("full turn") << 360 << 0;
    QTest::newRow("450") << 450 << 90;
    QTest::newRow("several turns") << 3 * 360 + 7 << 7;
    QTest::newRow("negative") << -90 << 270;
    // The remainder is already 0 here; adding 360 to it would give 360, one past the last entry.
    QTest::newRow("negative full turn") << -720 << 0;
    // -2147483648 leaves a remainder of -128 when divided by 360, and -128 + 360 = 232. Negating
    // the input first would overflow an int.
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << 232;
}

void TestSeriesMath::degreesWrapAround()
{
    QFETCH(int, degrees);
    QFETCH(int, entry);
    // Addresses identify the entry, where values could not: the sines of 30 and 150 degrees are
    // equal.
    QCOMPARE(&Math::cosDeg(degrees), &Math::cosTable[entry]);
    QCOMPARE(&Math::sinDeg(degrees), &Math::sinTable[entry]);
    QCOMPARE(Math::tanDeg(degrees), Math::sinTable[entry] / Math::cosTable[entry]);
}

// The rows fit 50 equal steps with the last rectangle left out. In the last row a step is 2048 /
// 50, about 41, while floats near 1e10 are 1024 apart, so adding it rounds back to the same x.
void TestSeriesMath::integrate_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<float>("expected");
    QTest::newRow("last rectangle left out") << 0.0f << 50.0f << false << 49.0f;
    // The 49 rectangles take their height at the left edge: 0.25 * 0.25 * (0 + 1 + ... + 48) =
    // 0.0625 * 1176 = 73.5, against a true integral of 78.125.
    QTest::newRow("f(x) = x with step 1/4") << 0.0f << 12.5f << true << 73.5f;
    QTest::newRow("empty interval") << 3.0f << 3.0f << false << 0.0f;
    QTest::newRow("reversed interval") << 1.0f << 0.0f << false << 0.0f;
    // A step below the spacing of floats near a would never move x.
    QTest::newRow("step too small to move") << 1e10f << 1e10f + 2048.0f << false << 0.0f;
}

void TestSeriesMath::integrate()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, linear);
    QFETCH(float, expected);
    QCOMPARE(Math::integrate(a, b, linear ? identity : constantOne), expected);
    // A null function yields 0 instead of being called.
    QCOMPARE(Math::integrate(0.0f, 1.0f, nullptr), 0.0f);
}

STRUMBRELLA_TEST_MAIN(TestSeriesMath)
#include "tst_SeriesMath.moc"
