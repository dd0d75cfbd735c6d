#include <MGraphX/ImageProcessT.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace MGraphX {

namespace {

// A sample as an int: truncated toward zero; values an int cannot hold are clamped, NaN gives 0.
template <typename T>
int toInt(T sample)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(sample))
            return 0;
        if (sample >= static_cast<T>(INT_MAX))
            return INT_MAX;
        if (sample <= static_cast<T>(INT_MIN))
            return INT_MIN;
    }
    return static_cast<int>(sample);
}

// A palette index read from a sample; float images may hold values beyond one byte.
template <typename T>
int paletteIndex(T sample)
{
    return std::clamp(toInt(sample), 0, 255);
}

template <typename T>
T byteSample(int value)
{
    return static_cast<T>(value & 0xFF);
}

}  // namespace

template <typename T>
ImageProcessT<T>::ImageProcessT(const int& depth, const unsigned& width, const unsigned& height, const int& fill)
    : m_width(width), m_height(height)
{
    if (depth == 1 || depth == 8) {
        m_depth = static_cast<unsigned char>(depth);
        allocatePlanes(1);
        const T value = depth == 1 ? storedSample(fill)
                                   : (std::is_integral_v<T> ? byteSample<T>(fill) : static_cast<T>(fill));
        std::fill(m_planes[0], m_planes[0] + sampleCount(), value);
        if (depth == 8) {
            for (int p = 0; p < 3; ++p) {
                m_palettes[p] = new unsigned char[256];
                for (int i = 0; i < 256; ++i)
                    m_palettes[p][i] = static_cast<unsigned char>(i);
            }
        }
        return;
    }
    m_depth = 24;
    allocatePlanes(3);
    std::fill(m_planes[0], m_planes[0] + sampleCount(), byteSample<T>(fill >> 16));
    std::fill(m_planes[1], m_planes[1] + sampleCount(), byteSample<T>(fill >> 8));
    std::fill(m_planes[2], m_planes[2] + sampleCount(), byteSample<T>(fill));
}

template <typename T>
ImageProcessT<T>::ImageProcessT(const ImageProcessT& other) : GraphX(other)
{
    copyFrom(other);
}

template <typename T>
ImageProcessT<T>::ImageProcessT(const QImage& image, int)
{
    readPixels(image);
}

template <typename T>
ImageProcessT<T>::ImageProcessT(const char* fileName)
{
    readPixels(fileName != nullptr ? QImage(QString::fromLocal8Bit(fileName)) : QImage());
}

template <typename T>
ImageProcessT<T>& ImageProcessT<T>::operator=(const ImageProcessT& other)
{
    if (&other != this) {
        ImageProcessT copy(other);
        std::swap(m_planes, copy.m_planes);
        std::swap(m_palettes, copy.m_palettes);
        m_width = copy.m_width;
        m_height = copy.m_height;
        m_updateX = copy.m_updateX;
        m_updateY = copy.m_updateY;
        m_depth = copy.m_depth;
        m_blackWhite = copy.m_blackWhite;
        m_highValue = copy.m_highValue;
        m_lowValue = copy.m_lowValue;
    }
    return *this;
}

template <typename T>
ImageProcessT<T>::~ImageProcessT()
{
    release();
}

template <typename T>
void ImageProcessT<T>::release()
{
    for (T*& plane : m_planes) {
        delete[] plane;
        plane = nullptr;
    }
    for (unsigned char*& palette : m_palettes) {
        delete[] palette;
        palette = nullptr;
    }
}

template <typename T>
std::size_t ImageProcessT<T>::sampleCount() const
{
    return static_cast<std::size_t>(m_width) * m_height;
}

// A failed allocation releases the planes made so far before the failure goes on to the caller.
template <typename T>
void ImageProcessT<T>::allocatePlanes(int count)
{
    try {
        for (int p = 0; p < count; ++p)
            m_planes[p] = new T[sampleCount()];
    } catch (...) {
        release();
        throw;
    }
}

template <typename T>
void ImageProcessT<T>::copyFrom(const ImageProcessT& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_updateX = other.m_updateX;
    m_updateY = other.m_updateY;
    m_depth = other.m_depth;
    m_blackWhite = other.m_blackWhite;
    m_highValue = other.m_highValue;
    m_lowValue = other.m_lowValue;
    try {
        for (int p = 0; p < 4; ++p) {
            if (other.m_planes[p] != nullptr) {
                m_planes[p] = new T[sampleCount()];
                std::copy(other.m_planes[p], other.m_planes[p] + sampleCount(), m_planes[p]);
            }
            if (other.m_palettes[p] != nullptr) {
                m_palettes[p] = new unsigned char[256];
                std::copy(other.m_palettes[p], other.m_palettes[p] + 256, m_palettes[p]);
            }
        }
    } catch (...) {
        release();
        throw;
    }
}

// The picture's 32-bit pixels as blue, green, red and alpha bytes; pictures in other formats
// (indexed, grey, 16 or 64 bits per pixel) are converted first, so no read goes past a row.
template <typename T>
void ImageProcessT<T>::readPixels(const QImage& source)
{
    m_depth = 24;
    QImage image = source;
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);
    m_width = image.isNull() ? 0u : static_cast<unsigned>(image.width());
    m_height = image.isNull() ? 0u : static_cast<unsigned>(image.height());
    allocatePlanes(4);
    std::size_t i = 0;
    for (unsigned y = 0; y < m_height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
        for (unsigned x = 0; x < m_width; ++x, ++i) {
            m_planes[0][i] = static_cast<T>(qRed(row[x]));
            m_planes[1][i] = static_cast<T>(qGreen(row[x]));
            m_planes[2][i] = static_cast<T>(qBlue(row[x]));
            m_planes[3][i] = static_cast<T>(qAlpha(row[x]));
        }
    }
}

// What a 1-bit image stores for a colour: 1 gives full scale, 0 gives 0.
template <typename T>
T ImageProcessT<T>::storedSample(int colour) const
{
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(0u - static_cast<unsigned>(colour));
    else
        return static_cast<T>(colour) * static_cast<T>(255);
}

template <typename T>
void ImageProcessT<T>::setPixel(int x, int y, int colour)
{
    const unsigned ux = static_cast<unsigned>(x);
    const unsigned uy = static_cast<unsigned>(y);
    if (ux >= m_width || uy >= m_height)
        return;
    const std::size_t i = ux + static_cast<std::size_t>(uy) * m_width;
    switch (m_depth) {
    case 1:
        m_planes[0][i] = storedSample(colour);
        break;
    case 8:
        m_planes[0][i] = byteSample<T>(colour);
        break;
    default:
        m_planes[0][i] = byteSample<T>(colour >> 16);
        m_planes[1][i] = byteSample<T>(colour >> 8);
        m_planes[2][i] = byteSample<T>(colour);
        break;
    }
}

template <typename T>
int ImageProcessT<T>::getPixel(int x, int y) const
{
    const unsigned ux = static_cast<unsigned>(x);
    const unsigned uy = static_cast<unsigned>(y);
    if (ux >= m_width || uy >= m_height)
        return 0;
    const std::size_t i = ux + static_cast<std::size_t>(uy) * m_width;
    switch (m_depth) {
    case 1:
        if constexpr (std::is_integral_v<T>)
            return m_planes[0][i] >> 7;
        else
            return m_planes[0][i] >= static_cast<T>(128) ? 1 : 0;
    case 24:
        return (toInt(m_planes[0][i]) & 0xFF) << 16 | (toInt(m_planes[1][i]) & 0xFF) << 8 |
               (toInt(m_planes[2][i]) & 0xFF);
    default:
        return toInt(m_planes[0][i]);
    }
}

template <typename T>
bool ImageProcessT<T>::canvasSize(int& width, int& height) const
{
    width = static_cast<int>(std::min<unsigned>(m_width, INT_MAX));
    height = static_cast<int>(std::min<unsigned>(m_height, INT_MAX));
    return true;
}

template <typename T>
void ImageProcessT<T>::update()
{
    updateAt(m_updateX, m_updateY);
}

template <typename T>
void ImageProcessT<T>::updateAt(int&, int&)
{
}

template <typename T>
void ImageProcessT<T>::updateArea(int, int, int, int)
{
}

template <typename T>
void ImageProcessT<T>::beginStep(int)
{
}

template <typename T>
void ImageProcessT<T>::endStep(int)
{
}

template <typename T>
void ImageProcessT<T>::updateRange(int, int, int, int, int, int)
{
}

template <typename T>
void ImageProcessT<T>::changePaletteBrightness(const int& delta, void*)
{
    if (m_depth == 24 || m_depth == 1)
        return;
    for (int p = 0; p < 3; ++p) {
        if (m_palettes[p] == nullptr)
            continue;
        for (int i = 0; i < 256; ++i) {
            const long long value = static_cast<long long>(m_palettes[p][i]) + delta;
            const long long limited = std::max<long long>(std::min<long long>(value, m_highValue), m_lowValue);
            m_palettes[p][i] = static_cast<unsigned char>(limited);
        }
    }
}

template <typename T>
ImageProcessT<T>* ImageProcessT<T>::convertToBlackWhite(const int& threshold, void*)
{
    const std::size_t count = sampleCount();
    if (!m_blackWhite && m_depth != 1) {
        if (m_depth == 8) {
            for (std::size_t i = 0; i < count; ++i) {
                const int s = paletteIndex(m_planes[0][i]);
                const int sum = (m_palettes[0] ? m_palettes[0][s] : s) + (m_palettes[1] ? m_palettes[1][s] : s) +
                                (m_palettes[2] ? m_palettes[2][s] : s);
                m_planes[0][i] = static_cast<T>(sum / 3);
            }
            for (unsigned char* palette : {m_palettes[0], m_palettes[1], m_palettes[2]})
                if (palette != nullptr)
                    for (int i = 0; i < 256; ++i)
                        palette[i] = static_cast<unsigned char>(i);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                T grey;
                if constexpr (std::is_integral_v<T>)
                    grey = static_cast<T>((m_planes[0][i] + m_planes[1][i] + m_planes[2][i]) / 3);
                else
                    grey = (m_planes[0][i] + m_planes[1][i] + m_planes[2][i]) / static_cast<T>(3);
                m_planes[0][i] = m_planes[1][i] = m_planes[2][i] = grey;
            }
        }
        m_blackWhite = true;
    }
    const int planes = m_depth == 24 ? 3 : 1;
    for (int p = 0; p < planes; ++p)
        for (std::size_t i = 0; i < count; ++i)
            m_planes[p][i] = static_cast<double>(m_planes[p][i]) > threshold ? static_cast<T>(m_highValue)
                                                                             : static_cast<T>(m_lowValue);
    return this;
}

template class ImageProcessT<unsigned char>;
template class ImageProcessT<float>;
template class ImageProcessT<double>;

}  // namespace MGraphX
