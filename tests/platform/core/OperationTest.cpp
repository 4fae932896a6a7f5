// Operations called by name, with and without arguments, as controls and scripts call them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace engine {
namespace {

class Counter : public Component {
    ENGINE_TYPE(Counter, Component)
public:
    void Reset() { total = 0; }
    void Add(int amount, float scale, bool log, std::string note) {
        total += int(float(amount) * scale);
        if (log) notes.push_back(note);
    }
    bool IsBig() const { return total > 10; }
    bool Check() { return total > 0; }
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
    add->call(counter, nlohmann::json::parse(R"([3, 2.0, true, "twice three"])"));
    EXPECT_EQ(counter.total, 11);
    EXPECT_EQ(counter.notes, std::vector<std::string>{"twice three"});
    // Only operations without parameters can be scheduled or called by clip events.
    EXPECT_EQ(counter.type().FindOperation("Add"), nullptr);
    ASSERT_NE(counter.type().FindOperation("Check"), nullptr);
    counter.type().FindInvocation("Reset")->call(counter, nlohmann::json::array());
    EXPECT_EQ(counter.total, 0);
}

TEST(OperationTest, ArgumentsOfTheWrongKindOrMissingAreRefusedBeforeTheCall) {
    Engine engine;
    auto& counter = engine.CreateObject("Counter").AddComponent<Counter>();
    const auto& add = counter.type().FindInvocation("Add")->call;
    const char* bad[] = {R"([])", R"([1, 2.0, true])", R"(["3", 2.0, true, "x"])", R"([3, "2", true, "x"])",
                         R"([3, 2.0, 1, "x"])", R"([3, 2.0, true, 4])", R"([1.5, 2.0, true, "x"])"};
    for (const char* args : bad) {
        EXPECT_THROW(add(counter, nlohmann::json::parse(args)), std::invalid_argument) << args;
    }
    EXPECT_EQ(counter.total, 5);
}

}  // namespace
}  // namespace engine
