#include "platform/ui/Canvas.h"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, "UI.Canvas") {}

}  // namespace engine
