#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// Keeps one user-interface rectangle matched to another, every frame.
class SetResolution : public engine::Component {
    ENGINE_TYPE(SetResolution, engine::Component)
public:
    engine::Ref<engine::RectTransform> TargetWidth;   // copied from
    engine::Ref<engine::RectTransform> CurrentWidth;  // copied onto

    float GetWidth() const;
    // Reads the target's width as well; the copy has always been width by width.
    float GetHeight() const;
    engine::Vector2 GetPosition() const;
    engine::Vector2 GetMinAnchors() const;
    engine::Vector2 GetMaxAnchors() const;

protected:
    void Update() override;
};
