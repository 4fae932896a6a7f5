/*
 * Draws an ImGui window of live engine state and gathers the log lines shown in it. The
 * constructor sets a debug sink that stores each message and passes it on to the sink it replaced;
 * the destructor puts that one back. Messages are stored while the window is hidden too, so they
 * are there when it opens. Draw reads the level and objects from the engine on each call, but the
 * times are those last given to FrameStarted and FrameEnded.
 */
#include "DeveloperOverlay.h"

#include <imgui.h>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/window/WindowRenderer.h"

namespace {

constexpr size_t kMessagesKept = 200;

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
        default: return "info";
    }
}

}  // namespace

DeveloperOverlay::DeveloperOverlay(engine::Engine& engine, engine::WindowRenderer& renderer)
    : engine_(engine), renderer_(renderer) {
    // The sink holds `this`, so it must be gone before the overlay is. Sinks set later have to be
    // taken down first, or the destructor would put back the wrong one.
    previousSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& message) {
        messages_.push_back(fmt::format("[{}] {}", LevelName(level), message));
        // The 201st message pushes out the first.
        if (messages_.size() > kMessagesKept) messages_.pop_front();
        if (previousSink_) previousSink_(level, message);
    });
}

DeveloperOverlay::~DeveloperOverlay() { engine::Debug::SetSink(previousSink_); }

void DeveloperOverlay::Draw() {
    if (!shown_) return;
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({460, 560}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Given &shown_, ImGui adds a close button that clears the same flag Toggle flips.
    if (ImGui::Begin("Developer (F1)", &shown_)) {
        DrawTimes();
        DrawLevel();
        if (ImGui::CollapsingHeader("Messages")) DrawMessages();
        if (ImGui::CollapsingHeader("Objects")) {
            for (const engine::Transform* root : engine_.rootObjects()) DrawObject(root->gameObject());
        }
    }
    // ImGui wants End after each Begin, even one that returned false for a collapsed window.
    ImGui::End();
}

void DeveloperOverlay::DrawTimes() {
    // The test avoids dividing by zero before the first FrameStarted; 0.02 s reads as 20.0 ms and
    // 50 fps.
    ImGui::Text("frame %.1f ms (%.0f fps)", frameSeconds_ * 1000, frameSeconds_ > 0 ? 1 / frameSeconds_ : 0.0);
    ImGui::Text("logic %.2f ms   physics %.2f ms   render %.2f ms", split_.logic * 1000, split_.physics * 1000,
                split_.render * 1000);
    ImGui::Text("time scale %.3f   fixed step %.4f s", engine_.clock().timeScale(), engine_.clock().fixedDeltaTime());
}

void DeveloperOverlay::DrawLevel() {
    ImGui::Text("level %s (shown as %s)   %s", hub_.level(engine_).dump().c_str(), hub_.levelNo(engine_).dump().c_str(),
                hub_.levelText(engine_).dump().c_str());
    const nlohmann::json flags = hub_.flags(engine_);
    for (const auto& [flag, value] : flags.items()) {
        ImGui::TextColored(value == true ? ImVec4(0.5f, 1, 0.5f, 1) : ImVec4(0.7f, 0.7f, 0.7f, 1), "%s %s",
                           flag.c_str(), value.dump().c_str());
        ImGui::SameLine();
    }
    // Ends the row the last SameLine left open.
    ImGui::NewLine();
}

void DeveloperOverlay::DrawMessages() {
    ImGui::BeginChild("messages", {0, 160}, true);
    for (const std::string& message : messages_) ImGui::TextUnformatted(message.c_str());
    // Follows new messages only while the view is at the bottom, so scrolling up to read is not
    // undone.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
    ImGui::EndChild();
}

// Inactive objects are left out, as lookups leave them out.
void DeveloperOverlay::DrawObject(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // The address keeps objects of the same name apart, whose tree nodes would otherwise share an
    // id.
    ImGui::PushID(&object);
    if (ImGui::TreeNode(object.name().c_str())) {
        for (const auto& component : object.components()) {
            const engine::TypeInfo& type = component->type();
            if (ImGui::TreeNode(component.get(), "%s%s", type.fullName().c_str(), component->enabled() ? "" : " (off)")) {
                for (const engine::FieldInfo* field : type.AllFields()) {
                    const std::string value = field->save ? field->save(*component).dump() : "?";
                    ImGui::TextWrapped("%s = %s", field->name.c_str(), value.c_str());
                }
                ImGui::TreePop();
            }
        }
        for (const engine::Transform* child : object.transform().children()) DrawObject(child->gameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}
