#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The body the player moves about the level: the auto-aim rig where the scene has one, else the
// first-person rig. Auto-aim levels keep a disabled first-person rig of their own only to carry the
// level's flags and door; the objective, the locker, the hostages and the exit door go by the body
// that walks.
class PlayerBody {
public:
    PlayerBody() = delete;

    static engine::Transform* Find();
    // Whether `object` is a player rig of either kind (what walks into a trigger).
    static bool Is(const engine::GameObject& object);
};
