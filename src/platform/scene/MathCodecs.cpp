/*
 * Turns JSON values into vectors, rotations, colours, curves and layer masks, and turns all of
 * these but curves back into JSON. The Load functions check shape and type through a few shared
 * helpers, which report trouble to the LoadContext; the code after a Fail relies on it not
 * returning. Values are gathered in locals and the target is assigned last, so a refused value
 * leaves the target as it was. Curves go through nested readers, which open a Scope for each key
 * or setting so that an error can tell where it arose.
 */
#include "platform/scene/MathCodecs.h"

#include <string>

namespace engine {
namespace {

using nlohmann::json;

// An array of exactly `count` numbers, or fails with `expected`.
void ReadNumbers(const json& value, float* out, size_t count, LoadContext& context, const char* expected) {
    // The size must match exactly before any element is read, since callers pass buffers with room
    // for no more than the count they ask for.
    if (!value.is_array() || value.size() != count) context.Fail(expected);
    for (size_t index = 0; index < count; ++index) {
        if (!value[index].is_number()) context.Fail(expected);
        out[index] = value[index].get<float>();
    }
}

// Returns false instead of failing, so the caller supplies the message; the colour is written only
// once every pair has passed.
bool ParseHexColor(const std::string& text, Color& color) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1 because the six-digit form never reaches the fourth channel: with 7
    // characters the loop stops at channel 3, where 3 * 2 + 1 is not below 7.
    float channels[4] = {0, 0, 0, 1};
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const std::string pair = text.substr(1 + channel * 2, 2);
        // std::stoi alone would accept a pair such as "+f" or stop early at "1g", and would throw
        // its own exception on "zz", so both characters are checked first. A pair "80" then gives
        // 128 / 255, about 0.502.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        channels[channel] = float(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A two-number key leaves both tangents at 0. The length is checked here because ReadNumbers is
// then given the value's own size, which must fit the four floats.
Keyframe ReadKey(const json& value, LoadContext& context) {
    const char* expected = "expected a key [time, value] or [time, value, inTangent, outTangent]";
    if (!value.is_array() || (value.size() != 2 && value.size() != 4)) context.Fail(expected);
    float numbers[4] = {0, 0, 0, 0};
    ReadNumbers(value, numbers, value.size(), context, expected);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

AnimationCurve ReadKeys(const json& value, LoadContext& context) {
    if (!value.is_array()) context.Fail("expected a list of keys");
    std::vector<Keyframe> keys;
    for (size_t index = 0; index < value.size(); ++index) {
        LoadContext::Scope scope(context, LoadContext::Index{index});
        keys.push_back(ReadKey(value[index], context));
        // Equal times are refused too: 0, 1, 1 fails at index 2, inside the scope of the later
        // key. Writing it as a negated "greater" also refuses times that don't compare.
        if (index > 0 && !(keys[index].time > keys[index - 1].time)) context.Fail("key times must rise");
    }
    return AnimationCurve(std::move(keys));
}

WrapMode ReadWrapMode(const json& value, LoadContext& context) {
    const char* expected = "expected a wrap mode \"Clamp\", \"Loop\" or \"PingPong\"";
    if (!value.is_string()) context.Fail(expected);
    const std::string name = value.get<std::string>();
    const auto names = EnumNames<WrapMode>::names();
    for (size_t index = 0; index < names.size(); ++index) {
        // The position in the name list becomes the enum value, so this needs the names in enum
        // order, counting from 0. The match is case-sensitive.
        if (name == names[index]) return WrapMode(index);
    }
    context.Fail(expected);
}

// {"preset": ..., "start", "end"} or {"keys": [...]}, either with "preWrapMode" / "postWrapMode".
AnimationCurve ReadCurveObject(const json& value, LoadContext& context) {
    // The loop only collects and checks settings; the choice between keys and preset waits until
    // all have been seen, so the order in the object doesn't matter. Start and end affect presets
    // only.
    float start[2] = {0, 0};
    float end[2] = {1, 1};
    std::string preset;
    const json* keys = nullptr;
    WrapMode pre = WrapMode::Clamp, post = WrapMode::Clamp;
    for (const auto& [key, item] : value.items()) {
        LoadContext::Scope scope(context, LoadContext::Name{key});
        if (key == "preset") {
            if (!item.is_string()) context.Fail("expected \"easeInOut\" or \"linear\"");
            preset = item.get<std::string>();
        } else if (key == "start") {
            ReadNumbers(item, start, 2, context, "expected [time, value]");
        } else if (key == "end") {
            ReadNumbers(item, end, 2, context, "expected [time, value]");
        } else if (key == "keys") {
            // Points into the caller's JSON, which outlives this call, so the key list isn't
            // copied.
            keys = &item;
        } else if (key == "preWrapMode") {
            pre = ReadWrapMode(item, context);
        } else if (key == "postWrapMode") {
            post = ReadWrapMode(item, context);
        } else {
            context.Fail("no such setting of a curve (preset, start, end, keys, preWrapMode, postWrapMode)");
        }
    }
    AnimationCurve curve;
    if (keys) {
        if (!preset.empty()) context.Fail("give a curve's keys or a preset, not both");
        // The loop's scope for this setting has already closed, so it is opened again for errors
        // inside the keys.
        LoadContext::Scope scope(context, "keys");
        curve = ReadKeys(*keys, context);
    } else if (preset == "linear") {
        curve = AnimationCurve::Linear(start[0], start[1], end[0], end[1]);
    } else if (preset == "easeInOut") {
        curve = AnimationCurve::EaseInOut(start[0], start[1], end[0], end[1]);
    } else {
        context.Fail("expected a curve preset \"easeInOut\" or \"linear\", or keys");
    }
    // Set last, because each branch above assigns a whole new curve and would overwrite modes set
    // earlier.
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

}  // namespace

void FieldCodec<Vector2>::Load(const json& value, Vector2& target, LoadContext& context) {
    float numbers[2];
    ReadNumbers(value, numbers, 2, context, "expected [x, y]");
    target = {numbers[0], numbers[1]};
}

void FieldCodec<Vector3>::Load(const json& value, Vector3& target, LoadContext& context) {
    float numbers[3];
    ReadNumbers(value, numbers, 3, context, "expected [x, y, z]");
    target = {numbers[0], numbers[1], numbers[2]};
}

void FieldCodec<Quaternion>::Load(const json& value, Quaternion& target, LoadContext& context) {
    const char* expected = "expected Euler angles [x, y, z] in degrees or {\"x\", \"y\", \"z\", \"w\"}";
    if (value.is_array()) {
        float angles[3];
        ReadNumbers(value, angles, 3, context, expected);
        target = Quaternion::Euler(angles[0], angles[1], angles[2]);
        return;
    }
    // Exactly four members, together with finding all four names below, means that no other key
    // can be present.
    if (!value.is_object() || value.size() != 4) context.Fail(expected);
    float parts[4];
    const char* names[4] = {"x", "y", "z", "w"};
    for (int index = 0; index < 4; ++index) {
        auto found = value.find(names[index]);
        if (found == value.end() || !found->is_number()) context.Fail(expected);
        parts[index] = found->get<float>();
    }
    // Components needn't have unit length in the file: {0, 0, 0, 2} becomes {0, 0, 0, 1}.
    target = Quaternion::Normalize({parts[0], parts[1], parts[2], parts[3]});
}

void FieldCodec<Color>::Load(const json& value, Color& target, LoadContext& context) {
    const char* expected = "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), target)) context.Fail(expected);
        return;
    }
    // Three or four numbers are accepted; with three, the preset alpha of 1 remains.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) context.Fail(expected);
    float channels[4] = {0, 0, 0, 1};
    ReadNumbers(value, channels, value.size(), context, expected);
    target = {channels[0], channels[1], channels[2], channels[3]};
}

void FieldCodec<AnimationCurve>::Load(const json& value, AnimationCurve& target, LoadContext& context) {
    if (value.is_object()) {
        target = ReadCurveObject(value, context);
        return;
    }
    if (!value.is_array()) context.Fail("expected a list of keys or {\"preset\": ...} / {\"keys\": ...}");
    target = ReadKeys(value, context);
}

int LoadLayer(const json& value, LoadContext& context) {
    if (value.is_number_integer()) {
        // Read as 64 bits so that the range is tested before narrowing to int. A number with a
        // fraction, even 3.0, isn't an integer to the JSON library and ends at the string check
        // below.
        const int64_t layer = value.get<int64_t>();
        if (layer < 0 || layer >= LayerMask::kLayerCount) context.Fail("expected a layer 0..31");
        return int(layer);
    }
    if (!value.is_string()) context.Fail("expected a layer number 0..31 or a layer name");
    const int layer = LayerMask::NameToLayer(value.get<std::string>());
    if (layer < 0) context.Fail("no layer is named \"" + value.get<std::string>() + "\"");
    return layer;
}

void FieldCodec<LayerMask>::Load(const json& value, LayerMask& target, LoadContext& context) {
    if (value.is_number_integer()) {
        const int64_t bits = value.get<int64_t>();
        // The range spans signed and unsigned 32-bit spellings of the same bits: -1 and 4294967295
        // give the same mask.
        if (bits < INT32_MIN || bits > int64_t(UINT32_MAX)) context.Fail("mask out of range");
        target = LayerMask(uint32_t(bits));  // -1 is every layer
        return;
    }
    if (!value.is_array()) context.Fail("expected a mask integer or a list of layers");
    uint32_t bits = 0;
    for (size_t index = 0; index < value.size(); ++index) {
        LoadContext::Scope scope(context, LoadContext::Index{index});
        // Layers 0 and 3 give 1 | 8 = 9. A repeated layer changes nothing, and an empty list gives
        // mask 0.
        bits |= 1u << LoadLayer(value[index], context);
    }
    target = LayerMask(bits);
}

// A braced list of numbers becomes a JSON array, the form that Load reads.
nlohmann::json FieldCodec<Vector2>::Save(const Vector2& value) { return {value.x, value.y}; }
nlohmann::json FieldCodec<Vector3>::Save(const Vector3& value) { return {value.x, value.y, value.z}; }
// Written as Euler angles, so a rotation loaded from components is saved in the array form.
nlohmann::json FieldCodec<Quaternion>::Save(const Quaternion& value) {
    const Vector3 angles = value.eulerAngles();
    return {angles.x, angles.y, angles.z};
}
// Alpha is always written, and a colour loaded from hex text is saved as four numbers.
nlohmann::json FieldCodec<Color>::Save(const Color& value) { return {value.r, value.g, value.b, value.a}; }
nlohmann::json FieldCodec<LayerMask>::Save(const LayerMask& value) { return value.value; }

}  // namespace engine
