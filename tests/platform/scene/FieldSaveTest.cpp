// Declared fields read back as JSON, as traces and watches show them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace engine::testing {
// Reads each declared field of one component back through its FieldInfo's save and compares the
// JSON with the value set in C++. The reference field is read twice, empty and then set, and the
// curve field shows that a field may have no save at all.
enum class Mood { Calm, Angry };
}
// Because of these names the enum is saved as "Angry" rather than as a number.
ENGINE_ENUM_NAMES(engine::testing::Mood, "Calm", "Angry");

namespace engine::testing {
namespace {

class Watched : public Component {
    ENGINE_TYPE(Watched, Component)
public:
    int count = 7;
    float speed = 2.5f;
    bool ready = true;
    std::string title = "LEVEL 05";
    Vector3 offset{1, 2, 3};
    Mood mood = Mood::Angry;
    std::vector<int> slots{1, 2};
    Ref<GameObject> door;
    AnimationCurve curve;
};
ENGINE_DEFINE_TYPE(Watched, "Tests.Watched") {
    type.Field("count", &Watched::count)
        .Field("speed", &Watched::speed)
        .Field("ready", &Watched::ready)
        .Field("title", &Watched::title)
        .Field("offset", &Watched::offset)
        .Field("mood", &Watched::mood)
        .Field("slots", &Watched::slots)
        .Field("door", &Watched::door)
        .Field("curve", &Watched::curve);
}

TEST(FieldSaveTest, DeclaredFieldsReadBackAsJson) {
    Engine engine;
    GameObject& level = engine.CreateObject("Level");
    // Made a child of Level so that its saved path has two parts.
    GameObject& door = engine.CreateObject("Door", &level.transform());
    auto& watched = engine.CreateObject("Hub").AddComponent<Watched>();
    // Looks the field up by name on each call, so a change to the component shows in the next
    // read.
    auto save = [&](const char* field) { return watched.type().FindField(field)->save(watched); };
    EXPECT_EQ(save("count"), 7);
    // 2.5 is exact in binary, so float and double compare equal.
    EXPECT_EQ(save("speed"), 2.5);
    EXPECT_EQ(save("ready"), true);
    EXPECT_EQ(save("title"), "LEVEL 05");
    EXPECT_EQ(save("offset"), nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_EQ(save("mood"), "Angry");
    EXPECT_EQ(save("slots"), nlohmann::json({1, 2}));
    EXPECT_TRUE(save("door").is_null());
    watched.door = door;
    EXPECT_EQ(save("door"), "Level/Door");
    // Code that walks over fields has to test save before calling it.
    EXPECT_FALSE(watched.type().FindField("curve")->save);  // curves do not say themselves
}

}  // namespace
}  // namespace engine::testing
