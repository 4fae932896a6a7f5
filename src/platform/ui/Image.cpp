#include "platform/ui/Image.h"

namespace engine {

ENGINE_DEFINE_TYPE(Image, "UI.Image") {}

}  // namespace engine
