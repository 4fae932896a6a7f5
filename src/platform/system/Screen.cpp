/*
 * Holds one pixel size per engine, 1920 by 1080 until SetSize replaces it; negative dimensions are
 * stored as 0, so readers never get one.
 */
#include "platform/system/Screen.h"

#include "platform/core/EngineLocal.h"

namespace engine {
namespace {

struct Size {
    int width = 1920;
    int height = 1080;
};

Size& TheSize() { return EngineLocal<Size>(); }

}  // namespace

int Screen::width() { return TheSize().width; }
int Screen::height() { return TheSize().height; }

void Screen::SetSize(int width, int height) {
    TheSize().width = width < 0 ? 0 : width;
    TheSize().height = height < 0 ? 0 : height;
}

}  // namespace engine
