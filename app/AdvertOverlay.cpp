/*
 * Paints the advert the SDK reports as showing: a gradient and two centred lines of text go to the
 * background draw list, and the close button sits in a small ImGui window of its own. A click is
 * only noted in close_; nothing here ends the advert, so the host has to poll TakeClose and act on
 * it. Draw needs an ImGui frame in progress.
 */
#include "AdvertOverlay.h"

#include <imgui.h>

#include <fmt/format.h>

#include <cfloat>
#include <cmath>

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/window/GuiLayer.h"

bool AdvertOverlay::TakeClose() {
    const bool close = close_;
    close_ = false;
    return close;
}

// The advert on show covers the game, with the seconds it has left and a close control.
void AdvertOverlay::Draw() {
    engine::AdSdk& sdk = engine_.Service<engine::AdSdk>();
    const auto unit = sdk.showing();
    if (!unit) return;
    const ImGuiViewport& view = *ImGui::GetMainViewport();
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    const ImVec2 size = view.Size;
    draw.AddRectFilledMultiColor({0, 0}, size, IM_COL32(40, 20, 90, 255), IM_COL32(20, 60, 120, 255),
                                 IM_COL32(10, 90, 70, 255), IM_COL32(70, 20, 60, 255));
    const bool rewarded = *unit == engine::AdUnit::RewardedVideo;
    const std::string title = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    // Rounded up, so the count reaches 0 only when the time is spent: 4.2 seconds left shows 5 and
    // 0.3 shows 1.
    const std::string countdown = fmt::format("{:.0f}", std::ceil(sdk.showingSecondsLeft()));
    ImFont* font = gui_.canvasFont();
    const float big = size.y * 0.09f;
    const ImVec2 titleSize = font->CalcTextSizeA(big, FLT_MAX, 0, title.c_str());
    draw.AddText(font, big, {(size.x - titleSize.x) * 0.5f, size.y * 0.4f}, IM_COL32_WHITE, title.c_str());
    const ImVec2 countSize = font->CalcTextSizeA(big, FLT_MAX, 0, countdown.c_str());
    draw.AddText(font, big, {(size.x - countSize.x) * 0.5f, size.y * 0.55f}, IM_COL32(255, 220, 80, 255),
                 countdown.c_str());
    // The pivot {1, 0} pins the window's top right corner, so the longer rewarded label makes it
    // grow to the left and not off the screen.
    ImGui::SetNextWindowPos({size.x - 20, 20}, 0, {1, 0});
    ImGui::Begin("advert", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove);
    // Draw never clears the flag, so a click waits here until TakeClose reads it.
    if (ImGui::Button(rewarded ? "Close (no reward)" : "Close", {0, 40})) close_ = true;
    ImGui::End();
}
