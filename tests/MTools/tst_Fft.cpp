#include <TestMain.h>

#include <MTools/MFft.h>
#include <MTools/Math.h>

#include <QRandomGenerator>

#include <cmath>
#include <complex>
#include <vector>

namespace {

struct Signal
{
    std::vector<float> re;
    std::vector<float> im;
};

Signal randomSignal(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    Signal signal{std::vector<float>(n), std::vector<float>(n)};
    for (int k = 0; k < n; ++k) {
        signal.re[k] = static_cast<float>(random.bounded(2.0) - 1.0);
        signal.im[k] = static_cast<float>(random.bounded(2.0) - 1.0);
    }
    return signal;
}

// Bin k of the discrete Fourier transform, (1/n) sum of x[t] e^(-2 pi i k t / n), in double.
std::complex<double> dftBin(const Signal& signal, int k)
{
    const int n = static_cast<int>(signal.re.size());
    std::complex<double> sum = 0.0;
    for (int t = 0; t < n; ++t) {
        const double angle = -2.0 * M_PI * (static_cast<long long>(k) * t % n) / n;
        sum += std::complex<double>(signal.re[t], signal.im[t]) * std::polar(1.0, angle);
    }
    return sum / static_cast<double>(n);
}

enum class Algorithm { SeriesFft, TableFft };

void forward(Algorithm algorithm, int n, Signal& signal)
{
    float* re = signal.re.data();
    float* im = signal.im.data();
    if (algorithm == Algorithm::SeriesFft) {
        MTools::Math::fft(n, re, im);
    } else {
        MTools::MFft fft(static_cast<int>(std::log2(n)));
        fft.transform(re, im, false);
    }
}

void inverse(Algorithm algorithm, int n, Signal& signal)
{
    float* re = signal.re.data();
    float* im = signal.im.data();
    if (algorithm == Algorithm::SeriesFft) {
        MTools::Math::inverseFft(n, re, im);
    } else {
        MTools::MFft fft(static_cast<int>(std::log2(n)));
        fft.transform(re, im, true);
    }
}

// The table transform takes every twiddle from the mathematics library. The other one steps
// from twiddle to twiddle by a single-precision rotation, whose rounding grows with the
// number of steps (up to n/2 in the last stage).
double relativeTolerance(Algorithm algorithm, int n)
{
    return algorithm == Algorithm::TableFft ? 1e-5 : 1e-5 + 6e-8 * n;
}

// The bins to compare: all of them for small sizes, a spread of them for large ones
// (the reference costs n operations per bin).
std::vector<int> binsToCheck(int n)
{
    if (n <= 1024) {
        std::vector<int> all(n);
        for (int k = 0; k < n; ++k)
            all[k] = k;
        return all;
    }
    return {0, 1, 2, 3, n / 4, n / 2 - 1, n / 2, n / 2 + 1, n - 2, n - 1, 12345 % n, 777};
}

}  // namespace

Q_DECLARE_METATYPE(Algorithm)

class TestFft : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheDiscreteTransform_data();
    void matchesTheDiscreteTransform();
    void roundTripGivesBackTheInput_data();
    void roundTripGivesBackTheInput();
    void impulseSpreadsEvenly_data();
    void impulseSpreadsEvenly();
    void unusableSizesChangeNothing_data();
    void unusableSizesChangeNothing();
};

static void addSizes()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<int>("n");
    for (int bits = 1; bits <= 15; ++bits) {
        QTest::addRow("series twiddles, n = %d", 1 << bits) << Algorithm::SeriesFft << (1 << bits);
        QTest::addRow("table, n = %d", 1 << bits) << Algorithm::TableFft << (1 << bits);
    }
}

void TestFft::matchesTheDiscreteTransform_data()
{
    addSizes();
}

void TestFft::matchesTheDiscreteTransform()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(int, n);
    const Signal input = randomSignal(n, static_cast<quint32>(n));
    Signal output = input;
    forward(algorithm, n, output);

    // Errors are measured against the root mean square of the spectrum, which by Parseval's
    // theorem is that of the input over the square root of n.
    double energy = 0.0;
    for (int t = 0; t < n; ++t)
        energy += std::norm(std::complex<double>(input.re[t], input.im[t]));
    const double spectrumRms = std::sqrt(energy / n) / std::sqrt(static_cast<double>(n));
    double worst = 0.0;
    for (int k : binsToCheck(n)) {
        const std::complex<double> expected = dftBin(input, k);
        worst = std::max(worst, std::abs(std::complex<double>(output.re[k], output.im[k]) - expected));
    }
    const double tolerance = relativeTolerance(algorithm, n);
    QVERIFY2(worst <= tolerance * spectrumRms,
             qPrintable(QStringLiteral("error %1 of spectrum rms %2").arg(worst).arg(spectrumRms)));
}

void TestFft::roundTripGivesBackTheInput_data()
{
    addSizes();
}

void TestFft::roundTripGivesBackTheInput()
{
    QFETCH(Algorithm, algorithm);
    QFETCH(int, n);
    const Signal input = randomSignal(n, 1000u + static_cast<quint32>(n));
    Signal signal = input;
    forward(algorithm, n, signal);
    inverse(algorithm, n, signal);
    double worst = 0.0;
    for (int t = 0; t < n; ++t)
        worst = std::max(worst, std::abs(std::complex<double>(signal.re[t] - input.re[t], signal.im[t] - input.im[t])));
    QVERIFY2(worst <= relativeTolerance(algorithm, n), qPrintable(QString::number(worst)));
}

void TestFft::impulseSpreadsEvenly_data()
{
    QTest::addColumn<Algorithm>("algorithm");
    QTest::newRow("series twiddles") << Algorithm::SeriesFft;
    QTest::newRow("table") << Algorithm::TableFft;
}

void TestFft::impulseSpreadsEvenly()
{
    QFETCH(Algorithm, algorithm);
    Signal signal{std::vector<float>(8), std::vector<float>(8)};
    signal.re[0] = 1.0f;
    forward(algorithm, 8, signal);
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(signal.re[k], 0.125f);
        QCOMPARE(signal.im[k], 0.0f);
    }
    inverse(algorithm, 8, signal);
    for (int k = 0; k < 8; ++k) {
        QVERIFY(std::fabs(signal.re[k] - (k == 0 ? 1.0f : 0.0f)) < 1e-6f);
        QVERIFY(std::fabs(signal.im[k]) < 1e-6f);
    }
}

void TestFft::unusableSizesChangeNothing_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("bits");
    QTest::newRow("one value") << 1 << 0;
    QTest::newRow("not a power of two") << 12 << 16;
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("negative") << -8 << 40;
}

void TestFft::unusableSizesChangeNothing()
{
    QFETCH(int, n);
    QFETCH(int, bits);
    // 16 values, so a transform that wrongly ran over its length would show here.
    const Signal input = randomSignal(16, 7u);
    Signal signal = input;
    float* re = signal.re.data();
    float* im = signal.im.data();
    MTools::Math::fft(n, re, im);
    MTools::Math::inverseFft(n, re, im);
    MTools::MFft table(bits);
    table.transform(re, im, true);
    QCOMPARE(signal.re, input.re);
    QCOMPARE(signal.im, input.im);

    float* nothing = nullptr;
    MTools::Math::fft(8, nothing, im);
    table.transform(nullptr, nullptr, false);
}

STRUMBRELLA_TEST_MAIN(TestFft)
#include "tst_Fft.moc"
