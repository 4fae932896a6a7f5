// Reading field values of every declarable type, and copying them into template clones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"

namespace codec_test {

// Loads JSON into a component with many kinds of field, then checks how the same fields are copied
// into clones. The fixture's Load looks each key up in the type's field table, opens a path scope
// on the context and calls the field's load. The codecs go back to that context to resolve
// references and to report errors, which TableContext turns into exceptions that start with the
// field path. Copying is tested through Engine::Instantiate and by calling FieldCodec's Copy
// directly with an empty clone map.
enum class Side { Top, Bottom, Left };
// Has no declared names, so it is read as an integer only: "RawOne" is refused, and 256 is out of
// range because the underlying type ends at 255.
enum Raw : uint8_t { RawZero, RawOne };

// A plain struct, neither component nor asset, that can be read from a JSON object because it has
// DeclareFields.
struct Note {
    std::string title = "untitled";
    int count = 0;
    engine::Ref<engine::GameObject> where;
    int undeclared = 0;  // copied with the record, not settable from files
    // The quoted names are the accepted JSON keys; another key, such as the misspelt "titel", is
    // an error.
    static void DeclareFields(engine::RecordBuilder<Note>& record) {
        record.Field("title", &Note::title).Field("count", &Note::count).Field("where", &Note::where);
    }
};

// A value whose codec starts from the plain one but copies in its own way: lists and records of
// it must copy it its way, not by assigning the whole.
struct Stamp {
    // Tells the two ways of copying apart: plain assignment keeps 0, while the codec below turns 0
    // into 1.
    int copies = 0;
};

}  // namespace codec_test

// Stands outside codec_test because a specialization has to be declared in a namespace that
// encloses the template's own. It also has to come before the first use of this codec, so it
// precedes Stamped.
template <>
struct engine::FieldCodec<codec_test::Stamp> : PlainFieldCodec<codec_test::Stamp> {
    static const char* Name() { return "stamp"; }
    // Leaves the target as it is; Stamp is only copied in these tests.
    static void Load(const nlohmann::json&, codec_test::Stamp&, LoadContext&) {}
    static void Copy(const codec_test::Stamp& source, codec_test::Stamp& target, const CloneMap&) {
        target.copies = source.copies + 1;
    }
};

namespace codec_test {

// Pairs a field that has its own way of copying with a plain one, so copying the record as a whole
// would leave stamp.copies at 0.
struct Stamped {
    Stamp stamp;
    int plain = 0;
    static void DeclareFields(engine::RecordBuilder<Stamped>& record) {
        record.Field("stamp", &Stamped::stamp).Field("plain", &Stamped::plain);
    }
};

// The asset type behind the tuning fields; the fixture's instance is known to the context as
// "Fast".
class Tuning : public engine::DataAsset {
    ENGINE_TYPE(Tuning, engine::DataAsset)
public:
    float speed = 1;
};

// Several fields have defaults that differ from what the tests load, so a load that did nothing
// would be noticed.
class Probe : public engine::Component {
    ENGINE_TYPE(Probe, engine::Component)
public:
    engine::Vector2 flat;
    engine::Vector3 point;
    engine::Quaternion turn;
    engine::Color tint;
    Side side = Side::Top;
    Raw raw = RawZero;
    engine::AnimationCurve curve;
    engine::LayerMask mask;
    std::vector<Note> notes;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    Tuning* tuning = nullptr;
    // The pointer to const needs to be declarable just like the plain pointer above it.
    const Tuning* readOnlyTuning = nullptr;
};

}  // namespace codec_test

// Names follow the order of the enumerators, so "Left" stands for 2, and a file may give either
// the name or the number.
ENGINE_ENUM_NAMES(codec_test::Side, "Top", "Bottom", "Left");

namespace codec_test {

ENGINE_DEFINE_TYPE(Tuning, "Tests.Tuning") { type.Field("speed", &Tuning::speed); }

// The quoted name is both the JSON key and the start of the path in error messages.
ENGINE_DEFINE_TYPE(Probe, "Tests.Probe") {
    type.Field("flat", &Probe::flat)
        .Field("point", &Probe::point)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("side", &Probe::side)
        .Field("raw", &Probe::raw)
        .Field("curve", &Probe::curve)
        .Field("mask", &Probe::mask)
        .Field("notes", &Probe::notes)
        .Field("targets", &Probe::targets)
        .Field("flags", &Probe::flags)
        .Field("grid", &Probe::grid)
        .Field("tuning", &Probe::tuning)
        .Field("readOnlyTuning", &Probe::readOnlyTuning);
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using nlohmann::json;
using ::testing::HasSubstr;

// Resolves object references by name among the engine's objects and assets from a table.
class TableContext : public engine::LoadContext {
public:
    std::map<std::string, GameObject*> objects;
    std::map<std::string, engine::DataAsset*> assets;

    // Puts the path in front of the reason, giving for example "targets[1]: no such object".
    void Throw(const std::string& reason) override { throw std::runtime_error(fieldPath() + ": " + reason); }
    // A reference that is not a string is treated like an unknown name. Fail must not return, or
    // the next line would read past the end of the map.
    GameObject* ResolveObject(const json& reference) override {
        auto found = reference.is_string() ? objects.find(reference.get<std::string>()) : objects.end();
        if (found == objects.end()) Fail("no such object");
        return found->second;
    }
    engine::Component* ResolveComponent(const json&, const engine::TypeInfo&) override { Fail("no components here"); }
    // The end check comes first so that the type is read only from an entry that exists. An asset
    // of an unsuitable type fails just like a missing one.
    engine::DataAsset* ResolveAsset(const json& reference, const engine::TypeInfo& type) override {
        auto found = reference.is_string() ? assets.find(reference.get<std::string>()) : assets.end();
        if (found == assets.end() || !found->second->type().IsA(type)) Fail("no such resource");
        return found->second;
    }
};

class FieldCodecsTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.objects["A"] = &engine.CreateObject("A");
        context.objects["B"] = &engine.CreateObject("B");
        // The context only points at the fixture's own asset and does not own it.
        context.assets["Fast"] = &tuning;
    }
    // Stands in for the scene reader: one field at a time, found by name in the type's table. The
    // keys come in alphabetical order, as the JSON library stores them, not in the order written.
    void Load(engine::Reflected& target, const json& fields) {
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = target.type().FindField(name);
            ASSERT_NE(field, nullptr) << name;
            // Adds the field name to the error path until the end of this round of the loop.
            engine::LoadContext::Scope scope(context, name);
            field->load(target, value, context);
        }
    }
    engine::Engine engine;
    TableContext context;
    Tuning tuning;
};

// One load fills the fields in their usual spellings. Null clears an object reference inside a
// list and an asset pointer alike.
TEST_F(FieldCodecsTest, ReadsEveryKindOfValue) {
    Probe& probe = engine.CreateObject("P").AddComponent<Probe>();
    Load(probe, json::parse(R"({
        "flat": [1, 2], "point": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF000080",
        "side": "Left", "raw": 1, "curve": {"preset": "easeInOut"}, "mask": [0, "Water", 8],
        "notes": [{"title": "first", "where": "B"}, {"count": 3}],
        "targets": ["A", null, "B"], "flags": [true, false], "grid": [[1], [2, 3]],
        "tuning": "Fast", "readOnlyTuning": null
    })"));
    EXPECT_EQ(probe.flat, engine::Vector2(1, 2));
    EXPECT_EQ(probe.point, Vector3(1, 2, 3));
    // Compares by angle, since a quaternion and its negative are the same rotation and rounding
    // shifts the components a little.
    EXPECT_NEAR(engine::Quaternion::Angle(probe.turn, engine::Quaternion::Euler(0, 90, 0)), 0, 1e-3);
    // The last two digits are alpha: hex 80 is 128, divided by 255.
    EXPECT_EQ(probe.tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(probe.side, Side::Left);
    EXPECT_EQ(probe.raw, RawOne);
    // The ease curve is 3t² - 2t³; at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(probe.curve.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
    // A list may mix layer numbers and names. Water is layer 4, so the bits are 1 + 16 + 256 =
    // 273.
    EXPECT_EQ(probe.mask.value, (1u << 0) | (1u << 4) | (1u << 8));
    ASSERT_EQ(probe.notes.size(), 2u);
    EXPECT_EQ(probe.notes[0].title, "first");
    EXPECT_EQ(probe.notes[0].where.get(), context.objects["B"]);
    EXPECT_EQ(probe.notes[1].title, "untitled");  // left out: default
    EXPECT_EQ(probe.notes[1].count, 3);
    ASSERT_EQ(probe.targets.size(), 3u);
    EXPECT_EQ(probe.targets[0].get(), context.objects["A"]);
    EXPECT_FALSE(probe.targets[1]);
    // std::vector<bool> packs its elements and cannot hand out a bool reference, so it is worth
    // testing apart from other lists.
    EXPECT_THAT(probe.flags, ::testing::ElementsAre(true, false));
    EXPECT_EQ(probe.grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_EQ(probe.tuning, &tuning);
    EXPECT_EQ(probe.readOnlyTuning, nullptr);
}

TEST_F(FieldCodecsTest, ReadsAlternativeSpellings) {
    Probe& probe = engine.CreateObject("P").AddComponent<Probe>();
    // The quaternion has length 2 and must come out normalized. Three colour parts mean alpha 1,
    // and mask -1 sets every bit. A curve key is time and value, with two optional tangents.
    Load(probe, json::parse(R"({"turn": {"x": 0, "y": 0, "z": 0, "w": 2}, "tint": [0.5, 0.25, 1],
        "side": 1, "mask": -1, "curve": [[0, 1], [2, 3, 0.5, 0.5]]})"));
    EXPECT_EQ(probe.turn, engine::Quaternion::identity());
    EXPECT_EQ(probe.tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(probe.side, Side::Bottom);
    EXPECT_EQ(probe.mask, engine::LayerMask::Everything());
    ASSERT_EQ(probe.curve.length(), 2);
    EXPECT_EQ(probe.curve.keys[1], engine::Keyframe(2, 3, 0.5f, 0.5f));

    // Loads into the same probe again: the new keys replace the old ones, so the length stays 2
    // instead of growing to 4.
    Load(probe, json::parse(R"({"curve": {"keys": [[0, 0], [1, 1, 1, 1]], "postWrapMode": "PingPong"}})"));
    EXPECT_EQ(probe.curve.length(), 2);
    EXPECT_EQ(probe.curve.preWrapMode, engine::WrapMode::Clamp);
    EXPECT_EQ(probe.curve.postWrapMode, engine::WrapMode::PingPong);
    Load(probe, json::parse(R"({"curve": {"preset": "linear", "preWrapMode": "Loop"}})"));
    EXPECT_EQ(probe.curve.preWrapMode, engine::WrapMode::Loop);
    // The linear preset runs from 0 to 1, so with Loop the time -0.25 wraps to 0.75 and gives
    // 0.75.
    EXPECT_NEAR(probe.curve.Evaluate(-0.25f), 0.75f, 1e-5f);
}

// Expects each bad value to throw with a path down to the exact element, where indexes count from
// zero.
TEST_F(FieldCodecsTest, BadValuesNameTheirPlaceInsideTheField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Several rows sit just past a limit: side 3 after the last value 2, raw 256 after 255, layer
    // 32 after 31. Two curve keys at the same time are refused too, so times must strictly rise.
    const Case cases[] = {
        {R"({"flat": [1]})", "flat: expected [x, y]"},
        {R"({"point": [1, "2", 3]})", "point: expected [x, y, z]"},
        {R"({"turn": {"x": 1}})", "turn: expected Euler angles"},
        {R"({"tint": "#FF00"})", "tint: expected a colour"},
        {R"({"tint": "#GG0000"})", "tint: expected a colour"},
        {R"({"side": "Right"})", R"(side: expected one of "Top" (0), "Bottom" (1) or "Left" (2))"},
        {R"({"side": 3})", "side: expected one of"},
        {R"({"raw": "RawOne"})", "raw: expected an integer"},
        {R"({"raw": 256})", "raw: integer out of range"},
        {R"({"curve": [[0, 0], [0, 1]]})", "curve[1]: key times must rise"},
        {R"({"curve": {"preset": "bounce"}})", "curve: expected a curve preset"},
        {R"({"curve": {"keys": [[0, 0]], "postWrapMode": "Bounce"}})", "curve.postWrapMode: expected a wrap mode"},
        {R"({"curve": {"keys": [[0, 0]], "preset": "linear"}})", "curve: give a curve's keys or a preset"},
        {R"({"curve": {"keys": [[1, 0], [0, 1]]}})", "curve.keys[1]: key times must rise"},
        {R"({"mask": ["Nowhere"]})", R"(mask[0]: no layer is named "Nowhere")"},
        {R"({"mask": [32]})", "mask[0]: expected a layer 0..31"},
        {R"({"notes": [{}, {"title": 5}]})", "notes[1].title: expected a string"},
        {R"({"notes": [{"titel": "x"}]})", "notes[0].titel: no such field"},
        {R"({"notes": {}})", "notes: expected a list"},
        {R"({"targets": ["A", "C"]})", "targets[1]: no such object"},
        {R"({"grid": [[1], [2, 2.5]]})", "grid[1][1]: expected an integer"},
        {R"({"tuning": "Slow"})", "tuning: no such resource"},
    };
    for (const Case& item : cases) {
        // A new probe for each row, because a load that throws may leave its target partly filled.
        Probe& probe = engine.CreateObject("P").AddComponent<Probe>();
        try {
            Load(probe, json::parse(item.fields));
            // Reached only when nothing was thrown; without it a wrongly accepted value would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << item.fields;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(item.message)) << item.fields;
        }
    }
}

// Builds a template with a child, refers to that child from a list and from a record inside a
// list, then checks where the clone's references lead.
TEST_F(FieldCodecsTest, ClonesRemapReferencesInsideListsAndRecords) {
    GameObject& prototype = engine.CreateTemplateObject("Squad");
    GameObject& member = engine.CreateTemplateObject("Member", &prototype.transform());
    Probe& probe = prototype.AddComponent<Probe>();
    GameObject& outside = *context.objects["A"];
    // One reference inside the template, one outside it and one empty: the first must be remapped,
    // the second kept, the third stay empty.
    probe.targets = {member, outside, nullptr};
    Note note;
    note.where = member;
    // Not in DeclareFields, so it reaches the clone only if the record is copied beyond its
    // declared fields.
    note.undeclared = 9;
    probe.notes = {note};
    probe.tuning = &tuning;
    probe.side = Side::Left;

    GameObject& copy = engine.Instantiate(prototype);
    Probe* copied = copy.GetComponent<Probe>();
    // The copied child sits at the same position under the copied root as Member does under the
    // template.
    GameObject& copiedMember = copy.transform().GetChild(0)->gameObject();
    ASSERT_EQ(copied->targets.size(), 3u);
    EXPECT_EQ(copied->targets[0].get(), &copiedMember);
    EXPECT_EQ(copied->targets[1].get(), &outside);
    EXPECT_FALSE(copied->targets[2]);
    ASSERT_EQ(copied->notes.size(), 1u);
    EXPECT_EQ(copied->notes[0].where.get(), &copiedMember);
    EXPECT_EQ(copied->notes[0].undeclared, 9);
    EXPECT_EQ(copied->tuning, &tuning);
    EXPECT_EQ(copied->side, Side::Left);
    EXPECT_EQ(probe.targets[0].get(), &member);  // the template keeps its own
}

TEST(FieldCopies, ListsAndRecordsCopyEachValueAsItsCodecDoes) {
    // Empty, so no reference is remapped and only the way of copying matters.
    const engine::CloneMap none;
    std::vector<Stamp> stamps(2), stampsCopied;
    engine::FieldCodec<std::vector<Stamp>>::Copy(stamps, stampsCopied, none);
    ASSERT_EQ(stampsCopied.size(), 2u);
    // 0 in the source and 1 in the copy: the list went through Stamp's codec once for the element.
    EXPECT_EQ(stampsCopied[1].copies, 1);
    Stamped record, recordCopied;
    record.plain = 4;
    engine::FieldCodec<Stamped>::Copy(record, recordCopied, none);
    EXPECT_EQ(recordCopied.stamp.copies, 1);
    EXPECT_EQ(recordCopied.plain, 4);
    const std::vector<std::string> words{"a", "bc"};
    // Starts with an old entry to show that copying replaces the target's content and does not
    // append to it.
    std::vector<std::string> wordsCopied{"old"};
    engine::FieldCodec<std::vector<std::string>>::Copy(words, wordsCopied, none);
    EXPECT_EQ(wordsCopied, words);
}

// Checks the type table itself: lookup by name, the chain of bases, and creation without naming
// the C++ class.
TEST(DataAssetTypes, SubclassesChainToDataAssetAndAreMadeByName) {
    const engine::TypeInfo* type = engine::TypeInfo::FindByName("Tests.Tuning");
    ASSERT_EQ(type, &Tuning::StaticType());
    EXPECT_EQ(type->base(), &engine::DataAsset::StaticType());
    // DataAsset ends its chain and is not a kind of Component.
    EXPECT_EQ(type->base()->base(), nullptr);
    EXPECT_TRUE(type->IsA(engine::DataAsset::StaticType()));
    EXPECT_FALSE(type->IsA(engine::Component::StaticType()));
    EXPECT_TRUE(engine::DataAsset::StaticType().isAbstract());
    std::unique_ptr<engine::Reflected> made = type->Create();
    // The object is held through the Reflected base, yet reports the type it was made from.
    EXPECT_EQ(&made->type(), type);
    EXPECT_NE(type->FindField("speed"), nullptr);
}

}  // namespace
}  // namespace codec_test
