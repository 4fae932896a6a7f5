#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

// Where a scene or resource file's references are resolved and its errors are reported.
// The scene and resource loaders implement it.
class GameObject;
class Component;
class TypeInfo;
class DataAsset;

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws a load error naming the file, the object path and the field being read.
    [[noreturn]] void Fail(const std::string& reason) {
        Throw(reason);
        std::terminate();  // Throw must throw
    }
    // A reference to a scene or template object; never returns null (fails instead).
    virtual GameObject* ResolveObject(const nlohmann::json& reference) = 0;
    // A reference to a component of `type` (or a subtype); never returns null.
    virtual Component* ResolveComponent(const nlohmann::json& reference, const TypeInfo& type) = 0;
    // A resource (data asset, picture, sound, material) of `type` or a subtype by name; never null.
    virtual DataAsset* ResolveAsset(const nlohmann::json& reference, const TypeInfo& type) = 0;

    // A name that lives at least as long as the scope that names it (a JSON key being read, a
    // type's name), kept as it stands rather than copied.
    struct Name {
        std::string_view text;
    };
    // A place in a list, said "[index]".
    struct Index {
        std::size_t value;
    };

    // Names the part of a value being read ("GameHandler", "Levels", "[2]", "Title") while it
    // lives, so errors can say "GameHandler.Levels[2].Title".
    class Scope {
    public:
        Scope(LoadContext& context, std::string part) : context_(context) {
            context_.path_.push_back({{}, std::move(part), Part::kOwned});
        }
        Scope(LoadContext& context, Name name) : context_(context) {
            context_.path_.push_back({name.text, {}, Part::kName});
        }
        Scope(LoadContext& context, Index index) : context_(context) {
            context_.path_.push_back({{}, {}, index.value});
        }
        ~Scope() { context_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& context_;
    };
    std::string fieldPath() const {
        std::string joined;
        for (const Part& part : path_) {
            const std::string text = part.Text();
            if (!joined.empty() && !text.starts_with('[')) joined += '.';
            joined += text;
        }
        return joined;
    }

protected:
    // Throws the loader's error for `reason` read at fieldPath(). (Fail is not virtual so that
    // the compiler knows a call to it does not return.)
    virtual void Throw(const std::string& reason) = 0;

private:
    // What a scope names: a name it keeps, one it points at, or a place in a list. Only an error
    // spells them out.
    struct Part {
        static constexpr std::size_t kOwned = std::size_t(-1), kName = std::size_t(-2);
        std::string_view name;
        std::string owned;
        std::size_t index;  // or kOwned, kName
        std::string Text() const {
            if (index == kOwned) return owned;
            if (index == kName) return std::string(name);
            return "[" + std::to_string(index) + "]";
        }
    };
    std::vector<Part> path_;
};

// Source-to-copy map of one template instantiation: references that point inside the copied
// tree are remapped to the copy, all others keep their target. Pairs are gathered as they come
// and indexed when first looked up (a copy adds them all, then remaps), so a large copy costs no
// allocation per pair. A large map is looked up by slot index in one step; one whose slots are
// spread too thin, or that holds two revisions of one slot, by binary search.
class CloneMap {
public:
    void Reserve(size_t objects, size_t components) {
        objects_.pairs.reserve(objects);
        components_.pairs.reserve(components);
    }
    void AddObject(Handle source, Handle copy) { objects_.Add(source, copy); }
    void AddComponent(Handle source, Handle copy) { components_.Add(source, copy); }
    Handle MapObject(Handle source) const { return objects_.Map(source); }
    Handle MapComponent(Handle source) const { return components_.Map(source); }

    // For a map made again and again from the same sources (a scene plan's): the sources go in
    // once, with any copy, and the map is indexed; then each making takes a copy of the map and
    // puts its copies at their sources' places, found once. Places stay as long as no pair is added.
    static constexpr size_t kNoPlace = SIZE_MAX;
    void Index() const {
        objects_.Index();
        components_.Index();
    }
    size_t ObjectPlace(Handle source) const { return objects_.Place(source); }
    size_t ComponentPlace(Handle source) const { return components_.Place(source); }
    void SetObjectCopyAt(size_t place, Handle copy) { objects_.pairs[place].copy = copy; }
    void SetComponentCopyAt(size_t place, Handle copy) { components_.pairs[place].copy = copy; }

private:
    struct Table {
        static constexpr size_t kIndexedFrom = 32;  // pairs; fewer are searched
        struct Pair {  // plain, so a copy of the map copies them as one block
            uint64_t key;
            Handle copy;
        };
        // Mutable: indexing on lookup keeps what it maps to.
        mutable std::vector<Pair> pairs;
        mutable std::vector<uint32_t> bySlot;  // slot index -> 1 + position in pairs, 0 for none
        mutable bool sorted = true;
        mutable bool indexed = false;  // bySlot is up to date
        mutable bool slotted = false;  // and serves lookups

        static uint64_t Key(Handle handle) { return (uint64_t(handle.index) << 32) | handle.revision; }
        void Add(Handle source, Handle copy) {
            if (!pairs.empty() && pairs.back().key >= Key(source)) sorted = false;
            pairs.push_back({Key(source), copy});
            indexed = false;
        }
        Handle Map(Handle source) const {
            const size_t at = Place(source);
            return at == kNoPlace ? source : pairs[at].copy;
        }
        // Where the pair that counts for `source` is, or kNoPlace.
        size_t Place(Handle source) const {
            if (!indexed) Index();
            const uint64_t key = Key(source);
            if (slotted) {
                if (source.index >= bySlot.size() || bySlot[source.index] == 0) return kNoPlace;
                const size_t at = bySlot[source.index] - 1;
                return pairs[at].key == key ? at : kNoPlace;
            }
            auto after = std::upper_bound(pairs.begin(), pairs.end(), key,
                                          [](uint64_t value, const Pair& pair) { return value < pair.key; });
            if (after == pairs.begin() || std::prev(after)->key != key) return kNoPlace;
            return size_t(std::prev(after) - pairs.begin());
        }
        // Of two pairs for one source the later one counts.
        void Index() const {
            indexed = true;
            slotted = TryIndexBySlot();
            if (slotted || sorted) return;
            std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
            sorted = true;
        }
        bool TryIndexBySlot() const {
            if (pairs.size() < kIndexedFrom) return false;
            uint64_t highest = 0;
            for (const Pair& pair : pairs) highest = std::max(highest, pair.key >> 32);
            if (highest > 8 * pairs.size() + 4096) return false;
            bySlot.assign(size_t(highest) + 1, 0);
            for (size_t at = 0; at < pairs.size(); ++at) {
                uint32_t& slot = bySlot[size_t(pairs[at].key >> 32)];
                if (slot != 0 && pairs[slot - 1].key != pairs[at].key) return false;  // two revisions
                slot = uint32_t(at + 1);
            }
            return true;
        }
    };
    Table objects_;
    Table components_;
};

// How a field value of type T is read from JSON and copied into a clone. Specialised per type.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct PlainFieldCodec {
    static void Copy(const T& source, T& target, const CloneMap&) { target = source; }
};

// A field type whose copy is an assignment, with no reference to remap: its codec takes its Copy
// from PlainFieldCodec. A copy of a list or a record of them can then be assigned as a whole.
template <class T>
concept PlainCopied = std::is_base_of_v<PlainFieldCodec<T>, FieldCodec<T>> &&
                      (&FieldCodec<T>::Copy == &PlainFieldCodec<T>::Copy);

// Scalars say their value as it stands.
template <class T>
struct ScalarFieldCodec : PlainFieldCodec<T> {
    static nlohmann::json Save(const T& value) { return value; }
};

template <>
struct FieldCodec<bool> : ScalarFieldCodec<bool> {
    static const char* Name() { return "bool"; }
    static void Load(const nlohmann::json& value, bool& target, LoadContext& context) {
        if (!value.is_boolean()) context.Fail("expected true or false");
        target = value.get<bool>();
    }
};

template <>
struct FieldCodec<int> : ScalarFieldCodec<int> {
    static const char* Name() { return "int"; }
    static void Load(const nlohmann::json& value, int& target, LoadContext& context) {
        if (!value.is_number_integer()) context.Fail("expected an integer");
        auto number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) context.Fail("integer out of range");
        target = static_cast<int>(number);
    }
};

template <>
struct FieldCodec<float> : ScalarFieldCodec<float> {
    static const char* Name() { return "float"; }
    static void Load(const nlohmann::json& value, float& target, LoadContext& context) {
        if (!value.is_number()) context.Fail("expected a number");
        target = value.get<float>();
    }
};

template <>
struct FieldCodec<double> : ScalarFieldCodec<double> {
    static const char* Name() { return "double"; }
    static void Load(const nlohmann::json& value, double& target, LoadContext& context) {
        if (!value.is_number()) context.Fail("expected a number");
        target = value.get<double>();
    }
};

template <>
struct FieldCodec<std::string> : ScalarFieldCodec<std::string> {
    static const char* Name() { return "string"; }
    static void Load(const nlohmann::json& value, std::string& target, LoadContext& context) {
        if (!value.is_string()) context.Fail("expected a string");
        target = value.get<std::string>();
    }
};

}  // namespace engine
