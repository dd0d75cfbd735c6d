#pragma once

#include <MGraphX/ImageProcessT.h>

namespace MGraphX {

// Planar image with byte samples.
class ImageProcess : public ImageProcessT<unsigned char>
{
public:
    using ImageProcessT<unsigned char>::ImageProcessT;
    ImageProcess(const ImageProcess&) = default;
    ImageProcess& operator=(const ImageProcess&) = default;
    ~ImageProcess() override;
};

}  // namespace MGraphX
