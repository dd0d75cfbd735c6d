#include <MTools/MFft.h>

#include <cmath>
#include <utility>

namespace MTools {

namespace {
constexpr int kMaxBits = 15;
}

MFft::MFft(int bits) : m_bits(bits)
{
    if (bits < 0 || bits > kMaxBits)
        return;
    const int n = 1 << bits;
    m_reversed.resize(n);
    for (int i = n - 1; i >= 0; --i) {
        int reversed = 0;
        for (int bit = 0; bit < bits; ++bit)
            if ((i & (1 << bit)) != 0)
                reversed |= 1 << (bits - 1 - bit);
        m_reversed[i] = reversed;
    }
}

MFft::~MFft() = default;

void MFft::transform(float* re, float* im, bool inverse)
{
    if (m_reversed.empty() || re == nullptr || im == nullptr)
        return;
    const int n = 1 << m_bits;

    for (int half = n / 2; half >= 1; half /= 2) {
        for (int blockStart = 0; blockStart < n; blockStart += 2 * half) {
            const float angle = static_cast<float>(m_reversed[blockStart / half] * 6.283185 / n);
            const float c = std::cos(angle);
            const float s = inverse ? -std::sin(angle) : std::sin(angle);
            for (int a = blockStart; a < blockStart + half; ++a) {
                const int b = a + half;
                const float tRe = c * re[b] + s * im[b];
                const float tIm = c * im[b] - s * re[b];
                re[b] = re[a] - tRe;
                im[b] = im[a] - tIm;
                re[a] = re[a] + tRe;
                im[a] = im[a] + tIm;
            }
        }
    }

    for (int i = 0; i < n; ++i) {
        if (i < m_reversed[i]) {
            std::swap(re[i], re[m_reversed[i]]);
            std::swap(im[i], im[m_reversed[i]]);
        }
    }

    if (!inverse) {
        const float scale = 1.0f / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            re[i] *= scale;
            im[i] *= scale;
        }
    }
}

}  // namespace MTools
