#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace engine {

// Vectors are [x, y] and [x, y, z].
template <>
struct FieldCodec<Vector2> : PlainFieldCodec<Vector2> {
    static const char* Name() { return "Vector2"; }
    static void Load(const nlohmann::json& value, Vector2& target, LoadContext& context);
    static nlohmann::json Save(const Vector2& value);
};

template <>
struct FieldCodec<Vector3> : PlainFieldCodec<Vector3> {
    static const char* Name() { return "Vector3"; }
    static void Load(const nlohmann::json& value, Vector3& target, LoadContext& context);
    static nlohmann::json Save(const Vector3& value);
};

// Euler angles in degrees [x, y, z], or the components {"x", "y", "z", "w"} (normalised).
template <>
struct FieldCodec<Quaternion> : PlainFieldCodec<Quaternion> {
    static const char* Name() { return "Quaternion"; }
    static void Load(const nlohmann::json& value, Quaternion& target, LoadContext& context);
    static nlohmann::json Save(const Quaternion& value);
};

// [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainFieldCodec<Color> {
    static const char* Name() { return "Color"; }
    static void Load(const nlohmann::json& value, Color& target, LoadContext& context);
    static nlohmann::json Save(const Color& value);
};

// A list of keys [time, value] or [time, value, inTangent, outTangent] in rising time order,
// or a preset {"preset": "easeInOut" | "linear", "start": [t, v], "end": [t, v]} (default
// from (0, 0) to (1, 1)), or {"keys": [...]}; the object forms may add "preWrapMode" and
// "postWrapMode" ("Clamp", "Loop", "PingPong"; "Clamp" holds the end value).
template <>
struct FieldCodec<AnimationCurve> : PlainFieldCodec<AnimationCurve> {
    static const char* Name() { return "AnimationCurve"; }
    static void Load(const nlohmann::json& value, AnimationCurve& target, LoadContext& context);
};

// The mask as an integer, or a list of layer numbers and layer names.
template <>
struct FieldCodec<LayerMask> : PlainFieldCodec<LayerMask> {
    static const char* Name() { return "LayerMask"; }
    static void Load(const nlohmann::json& value, LayerMask& target, LoadContext& context);
    static nlohmann::json Save(const LayerMask& value);
};

// A layer number 0..31 or a layer name (object layers and layer lists).
int LoadLayer(const nlohmann::json& value, LoadContext& context);

}  // namespace engine
