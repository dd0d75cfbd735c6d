#include <MGraphX/ImageProcessFloat.h>

namespace MGraphX {

ImageProcessFloat::~ImageProcessFloat() = default;

}  // namespace MGraphX
