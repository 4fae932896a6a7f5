// Trace lines are written straight as text: byte for byte what nlohmann::json prints for the
// same values (sorted keys, its float digits, null for NaN, U+FFFD for invalid UTF-8).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "SimFrame.h"
#include "SimFrameLoop.h"
#include "SimJsonText.h"

namespace {

using nlohmann::json;

std::string Dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The name becomes part of the test's name, so it must be unique in its suite and made of letters
// and digits.
struct ValueCase {
    const char* name;
    json value;
};
// GoogleTest finds this by argument type and prints the short name; otherwise a failure would show
// the raw bytes of the struct.
void PrintTo(const ValueCase& valueCase, std::ostream* out) { *out << valueCase.name; }

class SimJsonTextValueTest : public ::testing::TestWithParam<ValueCase> {};

// The library is the reference, so no expected text is written by hand and each case is just a
// value.
TEST_P(SimJsonTextValueTest, PrintsAsTheLibraryDumps) {
    SimJsonText text;
    text.Value(GetParam().value);
    EXPECT_EQ(text.text(), Dumped(GetParam().value));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A braced list becomes a JSON array, so most rows also test the commas, unless every element is a
// pair that starts with a string, which makes it an object, as in NestedObjects. Strings with a
// zero byte are given with their length, since a plain literal would end at that byte.
// WidenedSingles are floats turned into doubles: double(0.02f) is not 0.02 and must print the
// digits of the double.
INSTANTIATE_TEST_SUITE_P(
    Values, SimJsonTextValueTest,
    ::testing::Values(
        ValueCase{"Null", nullptr}, ValueCase{"True", true}, ValueCase{"False", false},
        ValueCase{"IntegerExtremes",
                  {0, -1, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                   std::numeric_limits<std::uint64_t>::max()}},
        ValueCase{"Zeros", {0.0, -0.0}}, ValueCase{"WholeFloats", {1.0, -2.0, 1e15, 1e16, 123456789012345678.0}},
        ValueCase{"SmallFloats", {0.1, 1e-4, 1e-5, -2.5e-7, 5e-324, 2.2250738585072014e-308}},
        ValueCase{"HugeFloats", {1.7976931348623157e308, -3e200, 1.5e17}},
        ValueCase{"WidenedSingles", {double(0.02f), double(0.05f), double(1.0f / 3.0f), double(-16777217.0f)}},
        ValueCase{"NotFinite", {kNaN, kInf, -kInf}}, ValueCase{"PlainStrings", {"", "LEVEL 05", "a/b:c.d"}},
        ValueCase{
            "EscapedStrings",
            {"say \"hi\"", "back\\slash", "\b\f\n\r\t", std::string("\x01\x1f\x7f", 3), std::string("nul\0byte", 8)}},
        ValueCase{"Utf8Strings", {"caf\xc3\xa9", "\xe2\x82\xac 5", "\xf0\x9f\x94\xab"}},
        ValueCase{
            "InvalidUtf8Strings",
            {"\xff", "ab\xc3", "\xc0\xaf", "a\xe2\x82z", "\xed\xa0\x80", "\xf4\x90\x80\x80x", "\xe2\x82\xe2\x82\xac"}},
        ValueCase{"EmptyContainers", {json::array(), json::object(), json::array({json::object()})}},
        ValueCase{"NestedObjects",
                  {{"z", {{"b", {1, {{"y", nullptr}, {"x", -0.0}}}}, {"a", json::array()}}},
                   {"caf\xc3\xa9", "v"},
                   {"\xff key", {true}},
                   {"A", 2}}},
        ValueCase{"Binary", json::binary({1, 2, 3}, 7)}),
    [](const ::testing::TestParamInfo<ValueCase>& param) { return std::string(param.param.name); });

// The layout a trace line has always had, built with the library from the same values.
json Expected(const SimFrame& frame) {
    // Both start as objects because a default json is null: a frame without flags or watches must
    // print {} and not null.
    json flags = json::object(), watch = json::object();
    for (const auto& [name, value] : frame.flags) flags[std::string(name)] = value;
    for (const auto& [name, value] : frame.watches) watch[std::string(name)] = value;
    json weapon = nullptr;
    // No weapon at all prints null. With one, the four keys are always there, and gun, ammo and
    // magazine stay null unless something is held.
    if (const auto& held = frame.weapon) {
        weapon = {{"gun", nullptr}, {"ammo", nullptr}, {"magazine", nullptr}, {"reloading", held->reloading}};
        if (held->held) {
            // The gun may be missing even when something is held, as in Broken: "gun" is then null
            // while ammo and magazine keep their numbers.
            if (held->gun) weapon["gun"] = *held->gun;
            weapon["ammo"] = held->ammo;
            weapon["magazine"] = held->magazine;
        }
    }
    // "dead" is always printed, but the pose keys are left out altogether when there is no pose,
    // unlike the weapon's keys, which turn null.
    json player = {{"dead", frame.dead}};
    if (const auto& pose = frame.pose) {
        player.update({{"pos", pose->pos}, {"yaw", pose->yaw}, {"pitch", pose->pitch}, {"grounded", pose->grounded}});
    }
    json showing = nullptr;
    if (frame.showing) showing = std::string(*frame.showing);
    // The order of the keys here does not matter, since the library sorts them when it dumps. "t"
    // is not stored in the frame but worked out from its number: at 30 frames a second, frame 4080
    // gives 136.0.
    return {{"frame", frame.frame},
            {"t", double(frame.frame) / kSimFramesPerSecond},
            {"reloads", frame.reloads},
            {"timeScale", frame.timeScale},
            {"fixedDeltaTime", frame.fixedDeltaTime},
            {"level", frame.level},
            {"levelNo", frame.levelNo},
            {"flags", flags},
            {"coins", frame.coins},
            {"ads", {{"banner", frame.banner}, {"showing", showing}}},
            {"weapon", weapon},
            {"bullets", frame.bullets},
            {"enemies", frame.enemies},
            {"hostages", {{"waiting", frame.hostages.waiting}, {"freed", frame.hostages.freed}}},
            {"player", player},
            {"watch", watch}};
}

// Every member at its default: the line for a frame that nothing has been filled into.
SimFrame Quiet() { return SimFrame{}; }

// An ordinary busy frame, and the base that the makers below change, so a value added here reaches
// their lines too.
SimFrame Fighting() {
    SimFrame frame;
    frame.frame = 4080;
    frame.reloads = 19;
    frame.timeScale = 0.05f;
    // The product is computed in float and widened when printed, so the line has to show the
    // double's long digits and not a rounded 0.001.
    frame.fixedDeltaTime = 0.02f * 0.05f;
    frame.level = 3;
    frame.levelNo = 4;
    // Covers the three states a flag can have, false, true and null. The names stand in the sorted
    // order that the expected dump has.
    frame.flags = {{"GameOver", false}, {"KeyCollected", true}, {"StartGame", nullptr}};
    frame.coins = -7;
    frame.showing = "rewarded";
    frame.weapon = SimWeapon{.held = true, .gun = 2, .ammo = 0, .magazine = 30, .reloading = true};
    frame.bullets = 12;
    frame.enemies = 3;
    frame.hostages = {.waiting = 1, .freed = 2};
    // The position tests the sign of negative zero and the double just above 1, which would print
    // as 1.0 if digits were lost.
    frame.pose =
        SimPose{.pos = {-0.0, 1.0000000000000002, -123456.7891}, .yaw = 359.9999, .pitch = -0.0001, .grounded = true};
    return frame;
}

// Values at the edge of what a line can carry: infinities and NaN must come out as null, the
// largest integers without overflow, and the invalid byte in the level as U+FFFD.
SimFrame Broken() {
    SimFrame frame = Fighting();
    frame.frame = std::numeric_limits<int>::max();
    frame.reloads = std::numeric_limits<std::uint64_t>::max();  // no scene loaded yet
    frame.timeScale = std::numeric_limits<float>::infinity();
    frame.fixedDeltaTime = 1e-30f;
    frame.level = "\xff";
    frame.levelNo = nullptr;
    frame.flags.clear();
    frame.weapon = SimWeapon{.held = true, .gun = std::nullopt, .ammo = -1, .magazine = 0, .reloading = false};
    // Writing through pose is valid only because Fighting has set one.
    frame.pose->pos = {kNaN, kInf, -kInf};
    frame.pose->yaw = 1e300;
    frame.pose->pitch = 5e-324;
    return frame;
}

SimFrame Unarmed() {
    SimFrame frame = Fighting();
    // Gun, ammo and magazine are filled in although nothing is held, so a writer that ignored held
    // would print 1, 5 and 6 where null is expected.
    frame.weapon = SimWeapon{.held = false, .gun = 1, .ammo = 5, .magazine = 6, .reloading = false};
    // Without a pose the player object is reduced to {"dead":true}.
    frame.pose.reset();
    frame.dead = true;
    frame.banner = true;
    frame.showing = "interstitial";
    return frame;
}

// Watch names and values both need escaping here: quotes, a newline and invalid bytes, one of them
// inside a key. The values also cover a nested object, an array and null.
SimFrame Watched() {
    SimFrame frame = Fighting();
    frame.watches = {{"Canvas/Label:UI.Text.text", "caf\xc3\xa9 \"7\"\n"},
                     {"GameHandler.TaskInstruction", {"one", "tw\xc3", json::array()}},
                     {"L\xc3\xa9vel\xff:UI.Text.text", nullptr},
                     {"Probe:Tests.SimProbe.where", {{"z", -0.0}, {"a", {{"deep", {1.5, kNaN}}}}}},
                     {"Tests.SimProbe.pokes", std::numeric_limits<std::uint64_t>::max()}};
    return frame;
}

// Holds a function and not a frame, so each test builds its own fresh copy.
struct FrameCase {
    const char* name;
    SimFrame (*make)();
};
void PrintTo(const FrameCase& frameCase, std::ostream* out) { *out << frameCase.name; }

class SimFrameLineTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SimFrameLineTest, IsTheLibraryDumpOfTheSameValues) {
    const SimFrame frame = GetParam().make();
    SimJsonText text;
    WriteSimFrame(text, frame);
    EXPECT_EQ(text.text(), Dumped(Expected(frame)));
}

// The Watched line is written first, so that any text or separator state left over after Clear
// would show up in the second line.
TEST_P(SimFrameLineTest, ReusedTextHoldsOnlyTheLastLine) {
    const SimFrame frame = GetParam().make();
    SimJsonText text;
    WriteSimFrame(text, Watched());
    text.Clear();
    WriteSimFrame(text, frame);
    EXPECT_EQ(text.text(), Dumped(Expected(frame)));
}

INSTANTIATE_TEST_SUITE_P(Frames, SimFrameLineTest,
                         ::testing::Values(FrameCase{"Quiet", Quiet}, FrameCase{"Fighting", Fighting},
                                           FrameCase{"Broken", Broken}, FrameCase{"Unarmed", Unarmed},
                                           FrameCase{"Watched", Watched}),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                             // The name generator has to return a std::string, so the C string is
                             // converted.
                             return std::string(param.param.name);
                         });

}  // namespace
