// Operations called by name, with and without arguments, as controls and scripts call them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

class Counter : public Component {
    ENGINE_TYPE(Counter, Component)
public:
    void Reset() { total = 0; }
    // The product of amount and scale is cut toward zero before it is added. With amount 3 and
    // scale 2.0 the total goes from 5 to 11.
    void Add(int amount, float scale, bool log, std::string note) {
        total += int(float(amount) * scale);
        if (log) notes.push_back(note);
    }
    bool IsBig() const { return total > 10; }
    bool Check() { return total > 0; }
    // Starts away from zero, so a test can tell a reset (0) from a call that never ran (still 5).
    int total = 5;
    std::vector<std::string> notes;
};
ENGINE_DEFINE_TYPE(Counter, "Tests.Counter") {
    type.Operation("Reset", &Counter::Reset).Operation("Add", &Counter::Add).Operation("Check", &Counter::Check);
}

TEST(OperationTest, OperationsWithArgumentsTakeThemFromJson) {
    Engine engine;
    auto& counter = engine.CreateObject("Counter").AddComponent<Counter>();
    const TypeInfo::InvocationInfo* add = counter.type().FindInvocation("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->parameterCount, 4);
    // The JSON array holds the arguments in the order of the parameters: int, float, bool, string.
    add->call(counter, nlohmann::json::parse(R"([3, 2.0, true, "twice three"])"));
    EXPECT_EQ(counter.total, 11);
    EXPECT_EQ(counter.notes, std::vector<std::string>{"twice three"});
    // Only operations without parameters can be scheduled or called by clip events.
    EXPECT_EQ(counter.type().FindOperation("Add"), nullptr);
    // Check returns a bool and is still found here: what rules Add out is its parameters, not a
    // return value.
    ASSERT_NE(counter.type().FindOperation("Check"), nullptr);
    // An operation without parameters is called through the same path, with an empty array.
    counter.type().FindInvocation("Reset")->call(counter, nlohmann::json::array());
    EXPECT_EQ(counter.total, 0);
}

TEST(OperationTest, ArgumentsOfTheWrongKindOrMissingAreRefusedBeforeTheCall) {
    Engine engine;
    auto& counter = engine.CreateObject("Counter").AddComponent<Counter>();
    const auto& add = counter.type().FindInvocation("Add")->call;
    // In order: no arguments, one too few, text for the int, text for the float, a number for the
    // bool, a number for the string, and a fraction for the int, which is refused rather than
    // rounded.
    const char* bad[] = {R"([])", R"([1, 2.0, true])", R"(["3", 2.0, true, "x"])", R"([3, "2", true, "x"])",
                         R"([3, 2.0, 1, "x"])", R"([3, 2.0, true, 4])", R"([1.5, 2.0, true, "x"])"};
    for (const char* args : bad) {
        EXPECT_THROW(add(counter, nlohmann::json::parse(args)), std::invalid_argument) << args;
    }
    // Add would have changed the total in several of these cases, so the untouched 5 shows that
    // every argument is checked before the method is entered.
    EXPECT_EQ(counter.total, 5);
}

// Operations on objects: transforms are named by the object's name or path.
class Placer : public Component {
    ENGINE_TYPE(Placer, Component)
public:
    void Follow(Transform& target) { followed = &target; }
    float Height() const { return transform().position().y; }
    // A static method works only on its arguments, yet it is registered and called like the
    // others, with a component passed along.
    static void Copy(const Transform& src, Transform& dst) { dst.SetPosition(src.position()); }
    Transform* followed = nullptr;
};
ENGINE_DEFINE_TYPE(Placer, "Tests.Placer") {
    type.Operation("Follow", &Placer::Follow).Operation("Height", &Placer::Height).Operation("Copy", &Placer::Copy);
}

TEST(OperationTest, TransformsAreNamedByObjectConstAndClassLevelOperationsAreCallable) {
    Engine engine;
    GameObject& level = engine.CreateObject("Level");
    GameObject& door = engine.CreateObject("Door", &level.transform());
    door.transform().SetPosition({1, 2, 3});
    auto& placer = engine.CreateObject("Placer").AddComponent<Placer>();
    const TypeInfo& type = placer.type();

    type.FindInvocation("Follow")->call(placer, nlohmann::json::parse(R"(["Level/Door"])"));
    EXPECT_EQ(placer.followed, &door.transform());
    // A bare name finds the nested door as well as the path did. "Placer" names the object that
    // holds the component, so its own transform receives the position (1, 2, 3).
    type.FindInvocation("Copy")->call(placer, nlohmann::json::parse(R"(["Door", "Placer"])"));
    EXPECT_EQ(placer.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(type.FindInvocation("Copy")->parameterCount, 2);
    ASSERT_NE(type.FindOperation("Height"), nullptr) << "a query without parameters can be scheduled too";
    (*type.FindOperation("Height"))(placer);

    // Makes "Level/Door", which worked above, fail as well: an inactive object cannot be named as
    // an argument.
    door.SetActive(false);
    // Clears the result of the earlier call, so the last check would notice a refused call that
    // still reached Follow.
    placer.followed = nullptr;
    for (const char* args : {R"([])", R"([3])", R"([""])", R"(["Level/Door"])", R"(["Nowhere"])"}) {
        EXPECT_THROW(type.FindInvocation("Follow")->call(placer, nlohmann::json::parse(args)), std::invalid_argument)
            << args;
    }
    EXPECT_EQ(placer.followed, nullptr);
}

}  // namespace
}  // namespace engine
