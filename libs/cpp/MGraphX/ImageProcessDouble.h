#pragma once

#include <MGraphX/ImageProcessT.h>

namespace MGraphX {

// Planar image with double samples.
class ImageProcessDouble : public ImageProcessT<double>
{
public:
    using ImageProcessT<double>::ImageProcessT;
    ImageProcessDouble(const ImageProcessDouble&) = default;
    ImageProcessDouble& operator=(const ImageProcessDouble&) = default;
    ~ImageProcessDouble() override;
};

}  // namespace MGraphX
