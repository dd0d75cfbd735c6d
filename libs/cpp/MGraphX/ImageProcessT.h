#pragma once

#include <MGraphX/GraphX.h>

#include <cstddef>

class QImage;

namespace MGraphX {

// A canvas over planar image buffers of depth 1, 8 or 24 bits with samples of type T
// (unsigned char, float or double). Plane 0 holds the value (depth 1 and 8) or red, planes 1
// and 2 green and blue, plane 3 alpha when the image came from 32-bit pixels. 8-bit images
// carry red, green and blue palettes of 256 entries. Colours are 0xRRGGBB for depth 24,
// the sample for depth 8 and 0 or 1 for depth 1. The image owns its planes and palettes.
template <typename T>
class ImageProcessT : public GraphX
{
public:
    ImageProcessT(const int& depth, const unsigned& width, const unsigned& height, const int& fill);
    ImageProcessT(const ImageProcessT& other);
    // Depth 24 with an alpha plane, from the image's 32-bit pixels (other formats are
    // converted first). The second argument has no effect.
    explicit ImageProcessT(const QImage& image, int unused = 0);
    // Loads the picture file (format detected from its content); one that cannot be loaded gives 0 x 0.
    explicit ImageProcessT(const char* fileName);
    ImageProcessT& operator=(const ImageProcessT& other);
    ~ImageProcessT() override;

    // Outside the image setPixel does nothing and getPixel returns 0.
    void setPixel(int x, int y, int colour) override;
    int getPixel(int x, int y) const override;
    bool canvasSize(int& width, int& height) const override;
    // Hands the update position to the first hook.
    virtual void update();
    // Hooks for subclasses; here they do nothing.
    virtual void updateAt(int& x, int& y);
    virtual void updateArea(int x, int y, int width, int height);
    virtual void beginStep(int step);
    virtual void endStep(int step);
    virtual void updateRange(int x1, int y1, int x2, int y2, int from, int to);

    // Adds delta to every palette entry, within the low and high values; only 8-bit images have palettes.
    void changePaletteBrightness(const int& delta, void* unused = nullptr);
    // Greys the image once, then sets every sample above the threshold to the high value
    // and every other one to the low value.
    ImageProcessT* convertToBlackWhite(const int& threshold, void* unused = nullptr);

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    int depth() const { return m_depth; }
    bool isBlackWhite() const { return m_blackWhite; }
    // Planes 0 to 3 (null when the image has none), width x height samples row by row.
    T* plane(int index) { return m_planes[index]; }
    const T* plane(int index) const { return m_planes[index]; }
    // Palettes 0 to 2: red, green and blue of an 8-bit image (null otherwise).
    unsigned char* palette(int index) { return m_palettes[index]; }
    const unsigned char* palette(int index) const { return m_palettes[index]; }
    // The value range that black-and-white conversion writes and palette changes keep to.
    int& highValue() { return m_highValue; }
    int& lowValue() { return m_lowValue; }

private:
    void allocatePlanes(int count);
    void readPixels(const QImage& image);
    void copyFrom(const ImageProcessT& other);
    void release();
    T storedSample(int colour) const;
    std::size_t sampleCount() const;

    T* m_planes[4] = {nullptr, nullptr, nullptr, nullptr};
    unsigned char* m_palettes[4] = {nullptr, nullptr, nullptr, nullptr};
    unsigned m_width = 0;
    unsigned m_height = 0;
    int m_updateX = 0;
    int m_updateY = 0;
    unsigned char m_depth = 24;
    bool m_blackWhite = false;
    int m_highValue = 255;
    int m_lowValue = 0;
};

extern template class ImageProcessT<unsigned char>;
extern template class ImageProcessT<float>;
extern template class ImageProcessT<double>;

}  // namespace MGraphX
