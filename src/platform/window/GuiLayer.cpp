/*
 * Owns the ImGui context and its two backends for as long as the layer exists. Events go in
 * through Handle, and each frame is bracketed by BeginFrame and EndFrame, with widget calls in
 * between.
 */
#include "platform/window/GuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <stdexcept>

#include "platform/window/Window.h"

namespace engine {

GuiLayer::GuiLayer(Window& window, const std::string& fontFile) {
    // Checked before anything is created, so throwing here leaves no context behind.
    if (!std::filesystem::exists(fontFile)) {
        throw std::runtime_error("the canvas font " + fontFile + " is missing (install fonts-dejavu-core)");
    }
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the host's panels is saved between runs
    io.Fonts->AddFontFromFileTTF(fontFile.c_str(), 18.0f);  // the host's own panels
    // The font atlas owns this font, so the pointer is good only until the context is destroyed.
    canvasFont_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), 64.0f);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

GuiLayer::~GuiLayer() {
    // The backends go first, since they still use the context as they shut down.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool GuiLayer::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    return false;
}

bool GuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool GuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void GuiLayer::BeginFrame() {
    // The backends go before ImGui::NewFrame, which needs the display size and elapsed time that
    // the SDL one supplies.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
