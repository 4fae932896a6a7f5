/*
 * Keeps scene builders in one process-wide map, where registering a name again replaces its
 * builder.
 */
#include "platform/scene/SceneBuilders.h"

#include <map>

namespace engine {
namespace {

// Created on first use, so registering works even during static initialisation.
std::map<std::string, SceneBuilders::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneBuilders::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void SceneBuilders::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

const SceneBuilders::Builder* SceneBuilders::Find(std::string_view name) {
    auto& builders = Registry();
    auto found = builders.find(name);
    // Map entries don't move, so later registrations leave this pointer valid.
    return found == builders.end() ? nullptr : &found->second;
}

}  // namespace engine
