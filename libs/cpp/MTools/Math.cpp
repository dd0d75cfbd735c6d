#include <MTools/Math.h>

#include <cmath>
#include <limits>
#include <utility>

namespace MTools {

float Math::s_precision = 1e-10f;
int Math::s_instanceCount = 0;
float Math::sinTable[360] = {};
float Math::cosTable[360] = {};

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// The slowest series that still settles (atan of 1, about 3.1e7 terms; ln of 2, about
// 1.8e7) stay far below this bound; a series that has not settled by then never will.
constexpr long long kMaxSeriesTerms = 100'000'000;
// Newton's rule for a square root settles within about a hundred steps for any float.
constexpr int kMaxNewtonSteps = 1000;

// Sums that differ by no more than the precision in absolute value end a series.
// A negative (or not-a-number) precision would never be met and counts as 0.
bool settled(float next, float previous, float precision)
{
    const float bound = precision > 0.0f ? precision : 0.0f;
    return std::fabs(std::fabs(next) - std::fabs(previous)) <= bound;
}

// Adds term(k) for k = 0, 1, 2, ... to start until the partial sums, as floats, settle.
// Terms and sums are carried in double: powers and factorials then stay in range far longer
// than in single precision, and the rounding of millions of small terms does not pile up.
// A sum that has become infinite or not a number is returned at once, since no later term
// can mend it.
template <typename Term>
float sumSeries(float start, float precision, Term term)
{
    double sum = start;
    float shown = start;
    for (long long k = 0; k < kMaxSeriesTerms; ++k) {
        sum += term();
        const float next = static_cast<float>(sum);
        if (!std::isfinite(next) || settled(next, shown, precision))
            return next;
        shown = next;
    }
    return shown;
}

// Powers grow by one multiplication per step and factorials by one factor per step, which
// gives the same values as multiplying them out afresh for every term.
float atanSeries(float x, float precision)
{
    if (precision >= 1.0f)
        return 0.0f;
    double power = x;
    long long k = 0;
    return sumSeries(0.0f, precision, [&]() {
        double term = power / static_cast<double>(2 * k + 1);
        if (k % 2 == 1)
            term = -term;
        power = power * x * x;
        ++k;
        return term;
    });
}

}  // namespace

namespace {
// The process-wide object: being the first one, it fills the degree tables at start-up.
// It lives in this file so that the tables are filled whenever the functions are linked in.
const Math processMath(1e-10f);
}  // namespace

Math::Math(const float& precision)
{
    if (s_instanceCount++ > 0)
        return;
    s_precision = precision;
    for (int d = 359; d >= 0; --d) {
        const float angle = static_cast<float>(d) * kPi / 180.0f;
        sinTable[d] = sin(angle);
        cosTable[d] = cos(angle);
    }
}

Math::~Math() = default;

const float& Math::setPrecision(const float& value)
{
    s_precision = value;
    return value;
}

float Math::atan(const float& x)
{
    if (std::isnan(x))
        return x;
    // The series diverges beyond 1; the complementary angle keeps acos right near +-1.
    if (std::fabs(x) > 1.0f)
        return std::copysign(kHalfPi, x) - atanSeries(1.0f / x, s_precision);
    return atanSeries(x, s_precision);
}

float Math::acos(const float& x)
{
    const float r = sqrt(1.0f - x * x);
    return kHalfPi - atan(x / r);
}

float Math::atanPlusHalfPi(const float& x)
{
    return atan(x) + kHalfPi;
}

float Math::ln(const float& x)
{
    if (s_precision >= 1.0f)
        return 0.0f;
    const double t = static_cast<double>(x) - 1.0;
    double power = t;
    long long k = 0;
    return sumSeries(0.0f, s_precision, [&]() {
        double term = power / static_cast<double>(k + 1);
        if (k % 2 == 1)
            term = -term;
        power = power * t;
        ++k;
        return term;
    });
}

float Math::power(const float& x, const int& n)
{
    float result = 1.0f;
    if (n <= 0)
        return result;
    result = x;
    for (int i = 1; i < n; ++i)
        result = result * x;
    return result;
}

float Math::abs(const float& x)
{
    return std::fabs(x);
}

float Math::max(const float& a, const float& b)
{
    return a > b ? a : b;
}

float Math::min(const float& a, const float& b)
{
    return b > a ? a : b;
}

int Math::factorial(const int& n)
{
    // 34! and everything above it is a multiple of 2^32, so the wrapped product is 0.
    if (n >= 34)
        return 0;
    unsigned int product = 1;
    for (int i = 2; i <= n; ++i)
        product *= static_cast<unsigned int>(i);
    return static_cast<int>(product);
}

float Math::factorial(const float& x)
{
    if (std::isnan(x))
        return x;
    // Every product of more than 50 factors is beyond the float range (and from 2^24 on,
    // x - 1 equals x, so counting down would never end).
    if (x > 50.0f)
        return std::numeric_limits<float>::infinity();
    float factors[52];
    int count = 0;
    for (float value = x; value > 0.0f; value = value - 1.0f)
        factors[count++] = value;
    // x * (x - 1)!: the innermost product is formed first.
    float product = 1.0f;
    for (int i = count - 1; i >= 0; --i)
        product = factors[i] * product;
    return product;
}

float Math::powReal(const float& x, const float& y)
{
    // (1 + t)^y = sum over i of y (y - 1) ... (y - i + 1) t^i / i!
    if (settled(1.0f, 0.0f, s_precision))
        return 1.0f;
    // One running term: the coefficient and the factorial each pass the range of a double
    // after about 170 terms, long before the slow series near x = 0 or x = 2 settle, while
    // their quotient times the power stays small.
    const double t = static_cast<double>(x) - 1.0;
    double term = 1.0;
    long long i = 0;
    return sumSeries(1.0f, s_precision, [&]() {
        term = term * (static_cast<double>(y) - static_cast<double>(i)) * t;
        ++i;
        term = term / static_cast<double>(i);
        return term;
    });
}

float Math::cos(const float& x)
{
    if (settled(1.0f, 0.0f, s_precision))
        return 1.0f;
    const double xx = x;
    double power = xx * xx;
    double factorialValue = 2.0;
    long long k = 0;
    return sumSeries(1.0f, s_precision, [&]() {
        double term = power / factorialValue;
        if (k % 2 == 0)
            term = -term;
        power = power * xx * xx;
        factorialValue = static_cast<double>(2 * k + 3) * factorialValue;
        factorialValue = static_cast<double>(2 * k + 4) * factorialValue;
        ++k;
        return term;
    });
}

float Math::sin(const float& x)
{
    if (settled(x, 0.0f, s_precision))
        return x;
    const double xx = x;
    double power = xx * xx * xx;
    double factorialValue = 6.0;
    long long k = 0;
    return sumSeries(x, s_precision, [&]() {
        double term = power / factorialValue;
        if (k % 2 == 0)
            term = -term;
        power = power * xx * xx;
        factorialValue = static_cast<double>(2 * k + 4) * factorialValue;
        factorialValue = static_cast<double>(2 * k + 5) * factorialValue;
        ++k;
        return term;
    });
}

float Math::exp(const float& x)
{
    if (settled(1.0f, 0.0f, s_precision))
        return 1.0f;
    const double xx = x;
    double power = xx;
    double factorialValue = 1.0;
    long long k = 0;
    return sumSeries(1.0f, s_precision, [&]() {
        const double term = power / factorialValue;
        power = power * xx;
        factorialValue = static_cast<double>(k + 2) * factorialValue;
        ++k;
        return term;
    });
}

float Math::sqrt(const float& x)
{
    if (s_precision >= 1.0f)
        return 1.0f;
    // Newton's rule never settles for a negative number.
    if (x < 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    float root = 1.0f;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const float next = (root + x / root) / 2.0f;
        if (!std::isfinite(next) || settled(next, root, s_precision))
            return next;
        root = next;
    }
    return root;
}

namespace {
int tableIndex(int degrees)
{
    return degrees >= 0 && degrees < 360 ? degrees : ((degrees % 360) + 360) % 360;
}
}  // namespace

float& Math::cosDeg(const int& degrees)
{
    return cosTable[tableIndex(degrees)];
}

float& Math::sinDeg(const int& degrees)
{
    return sinTable[tableIndex(degrees)];
}

float Math::tanDeg(const int& degrees)
{
    const int d = tableIndex(degrees);
    return sinTable[d] / cosTable[d];
}

float Math::degToRad(const int& degrees)
{
    return static_cast<float>(degrees) * kPi / 180.0f;
}

float Math::sec(const float& x)
{
    return 1.0f / cos(x);
}

float Math::integrate(const float& a, const float& b, float (*function)(float))
{
    if (function == nullptr)
        return 0.0f;
    const float h = (b - a) / 50.0f;
    float sum = 0.0f;
    for (float x = a; x + h < b; x = x + h) {
        // A step too small to move x would never reach b.
        if (x + h == x)
            break;
        sum = sum + function(x) * h;
    }
    return sum;
}

float Math::trunc(const float& x)
{
    return std::trunc(x);
}

void Math::fft(const int& n, float*& re, float*& im)
{
    transform(n, re, im, Direction::Forward);
}

void Math::inverseFft(const int& n, float*& re, float*& im)
{
    transform(n, re, im, Direction::Inverse);
}

void Math::transform(int n, float* re, float* im, Direction direction)
{
    // The reordering below is only a permutation for a power of two.
    if (n < 1 || (n & (n - 1)) != 0 || re == nullptr || im == nullptr)
        return;

    for (int i = 1, j = 0; i < n - 1; ++i) {
        int bit = n >> 1;
        while ((j & bit) != 0) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }

    for (int half = 1; half < n; half *= 2) {
        const int span = 2 * half;
        const float angle = kPi / static_cast<float>(half);
        const double stepRe = cos(angle);
        const double stepIm = direction == Direction::Inverse ? sin(angle) : -sin(angle);
        double uRe = 1.0;
        double uIm = 0.0;
        for (int j = 0; j < half; ++j) {
            for (int a = j; a < n; a += span) {
                const int b = a + half;
                const double tRe = uRe * re[b] - uIm * im[b];
                const double tIm = uRe * im[b] + uIm * re[b];
                re[b] = static_cast<float>(re[a] - tRe);
                im[b] = static_cast<float>(im[a] - tIm);
                re[a] = static_cast<float>(re[a] + tRe);
                im[a] = static_cast<float>(im[a] + tIm);
            }
            const double nextRe = uRe * stepRe - uIm * stepIm;
            uIm = uRe * stepIm + uIm * stepRe;
            uRe = nextRe;
        }
    }

    if (direction == Direction::Forward) {
        const float count = static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            re[k] = re[k] / count;
            im[k] = im[k] / count;
        }
    }
}

}  // namespace MTools
