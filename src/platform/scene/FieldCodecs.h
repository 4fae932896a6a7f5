#pragma once
// Every value type a component or data asset can declare as a field. Include this in the
// source file that declares the fields (ENGINE_DEFINE_TYPE).
//   scalars            bool, int, float, double, std::string   (core/FieldCodec.h)
//   references         Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>
//   math               Vector2, Vector3, Quaternion, Color, AnimationCurve, LayerMask
//   enums              any enum, by name with ENGINE_ENUM_NAMES, or by integer
//   lists              std::vector<T> of any of these
//   records            structs with static DeclareFields(RecordBuilder<T>&)
//   resources          T* for T derived from DataAsset (Sprite, AudioClip, Material, settings)
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/scene/AssetCodec.h"
#include "platform/scene/EnumCodec.h"
#include "platform/scene/ListCodec.h"
#include "platform/scene/MathCodecs.h"
#include "platform/scene/RecordCodec.h"
