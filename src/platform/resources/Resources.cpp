#include "platform/resources/Resources.h"

#include <map>

#include "platform/core/Ref.h"

namespace engine {
namespace {

struct Store {
    std::filesystem::path root = std::filesystem::path(STILLSHOT_DATA_DIR) / "resources";
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path folder) { TheStore().root = std::move(folder); }

const std::filesystem::path& Resources::root() { return TheStore().root; }

DataAsset* Resources::LoadAsset(std::string_view name, const TypeInfo& type) {
    auto& assets = TheStore().assets;
    auto found = assets.find(name);
    if (found == assets.end()) return nullptr;  // loading from files comes with the resource loader
    return found->second->type().IsA(type) ? found->second.get() : nullptr;
}

GameObject* Resources::LoadTemplate(std::string_view name) {
    auto& templates = TheStore().templates;
    auto found = templates.find(name);
    return found == templates.end() ? nullptr : found->second.get();
}

void Resources::Add(std::string name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    TheStore().assets[std::move(name)] = std::move(asset);
}

void Resources::AddTemplate(std::string name, GameObject& templateRoot) {
    TheStore().templates[std::move(name)] = templateRoot;
}

void Resources::Clear() {
    TheStore().assets.clear();
    TheStore().templates.clear();
}

}  // namespace engine
