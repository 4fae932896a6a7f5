/*
 * Lifts marked values out of a parsed scene document and later fills their places with what
 * builders make. TakeFrom walks the document once, object lists through TakeObject, which gathers
 * the object path, and the rest through Take; each site keeps a JSON pointer to its place.
 * BuildInto follows those pointers, so the document must keep its shape between the calls. A
 * builder gets back the token it returned last time and may answer that the value in place still
 * holds.
 */
#include "platform/scene/BuildSites.h"

#include <cstring>
#include <string_view>

#include "platform/scene/SceneBuilders.h"
#include "platform/scene/SceneError.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kBuildKey = "$build";

bool IsSite(const json& value) { return value.is_object() && value.contains(kBuildKey); }

// Parent "Room" and name "Door" give "Room/Door"; a missing or non-string name gives "Room/?".
std::string Joined(const std::string& parent, const json& description) {
    auto name = description.find("name");
    const std::string own = name != description.end() && name->is_string() ? name->get<std::string>() : "?";
    return parent.empty() ? own : parent + "/" + own;
}

// Equal to the letter: an integer is not the float of the same value, nor 0.0 the same as -0.0
// (nlohmann's == says they are), since the fields read from them may tell them apart.
bool Identical(const json& a, const json& b) {
    // Signed and unsigned integers are different types too, so a 5 parsed from text (unsigned) and
    // a 5 made from an int count as a change.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // Comparing bytes also makes a NaN equal to the same NaN, which == would report as
            // changed every time.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case json::value_t::object: {
            if (a.size() != b.size()) return false;
            // Objects keep their keys sorted, so equal ones pair up when walked in step.
            for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
                if (left.key() != right.key() || !Identical(*left, *right)) return false;
            }
            return true;
        }
        case json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (size_t index = 0; index < a.size(); ++index) {
                if (!Identical(a[index], b[index])) return false;
            }
            return true;
        }
        default:
            return a == b;
    }
}

}  // namespace

// One pointer walks the document, a step added and taken back at every level: only a site
// found keeps a copy of it.
BuildSites BuildSites::TakeFrom(json& document) {
    BuildSites sites;
    if (!document.is_object()) return sites;
    json::json_pointer at;
    for (auto& [key, value] : document.items()) {
        const std::string_view word = key;
        if (word == "parts") continue;
        at.push_back(key);
        // An "objects" or "templates" value that is not an array goes to Take, so one site may
        // stand for the whole list.
        const bool objectList = (word == "objects" || word == "templates") && value.is_array();
        if (!objectList) {
            sites.Take(value, at, "");
        } else {
            for (std::size_t index = 0; index < value.size(); ++index) {
                at.push_back(std::to_string(index));
                sites.TakeObject(value[index], at, "");
                at.pop_back();
            }
        }
        at.pop_back();
    }
    return sites;
}

void BuildSites::TakeObject(json& description, json::json_pointer& at, const std::string& parentPath) {
    // A site standing for an object takes its path from its own "name" key, which stays among the
    // builder's arguments.
    if (IsSite(description) || !description.is_object()) {
        Take(description, at, IsSite(description) ? Joined(parentPath, description) : parentPath);
        return;
    }
    const std::string path = Joined(parentPath, description);
    for (auto& [key, value] : description.items()) {
        at.push_back(key);
        if (std::string_view(key) != "children" || !value.is_array()) {
            Take(value, at, path);
        } else {
            for (std::size_t index = 0; index < value.size(); ++index) {
                at.push_back(std::to_string(index));
                TakeObject(value[index], at, path);
                at.pop_back();
            }
        }
        at.pop_back();
    }
}

void BuildSites::Take(json& value, json::json_pointer& at, const std::string& objectPath) {
    if (IsSite(value)) {
        // The pointer is copied because the walk goes on changing it. The search stops here, so a
        // build key nested in the arguments reaches the builder as it stands.
        Site site{at, {}, std::move(value), objectPath, {}};
        // Null holds the place: removing the value would shift later array elements, and a pointer
        // such as /objects/2 would miss.
        value = nullptr;
        const json& name = site.arguments[kBuildKey];
        site.builder = name.is_string() ? name.get<std::string>() : std::string();
        site.arguments.erase(kBuildKey);
        sites_.push_back(std::move(site));
        return;
    }
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (!item.is_structured()) continue;  // a site is an object
            at.push_back(key);
            Take(item, at, objectPath);
            at.pop_back();
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            if (!value[index].is_structured()) continue;
            at.push_back(std::to_string(index));
            Take(value[index], at, objectPath);
            at.pop_back();
        }
    }
}

bool BuildSites::BuildInto(json& document, const std::filesystem::path& sceneFile) {
    bool changed = false;
    static const json noParts;
    auto parts = document.is_object() ? document.find("parts") : document.end();
    const json& shared = parts == document.end() ? noParts : *parts;
    for (Site& site : sites_) {
        // Made for an error only: every site is built again on every load.
        const auto where = [&] {
            return sceneFile.string() + ": " + (site.objectPath.empty() ? "" : site.objectPath + ": ");
        };
        const SceneBuilders::Builder* builder = SceneBuilders::Find(site.builder);
        if (!builder) throw SceneError(where() + "no scene builder named \"" + site.builder + "\"");
        SceneBuilt built;
        try {
            built = (*builder)(SceneBuildRequest{site.arguments, shared, sceneFile, site.objectPath, site.token});
        } catch (const std::exception& error) {
            throw SceneError(where() + error.what());
        }
        if (!built.value) {
            // No value means the one in the document still stands. That is accepted only with the
            // same non-empty token as last time; before the first build the token is empty, so the
            // builder must return a value.
            if (site.token.empty() || built.token != site.token) {
                throw SceneError(where() + site.builder + " kept a value it never made");
            }
            continue;
        }
        json& value = document[site.at];
        // An equal result leaves the document alone and unreported, but its new token is still
        // stored.
        if (!Identical(value, *built.value)) {
            value = std::move(*built.value);
            changed = true;
        }
        site.token = std::move(built.token);
    }
    return changed;
}

}  // namespace engine
