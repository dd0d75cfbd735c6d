#pragma once

#include <MGraphX/ImageProcessT.h>

namespace MGraphX {

// Planar image with float samples.
class ImageProcessFloat : public ImageProcessT<float>
{
public:
    using ImageProcessT<float>::ImageProcessT;
    ImageProcessFloat(const ImageProcessFloat&) = default;
    ImageProcessFloat& operator=(const ImageProcessFloat&) = default;
    ~ImageProcessFloat() override;
};

}  // namespace MGraphX
