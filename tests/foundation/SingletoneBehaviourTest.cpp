// Shared scene components: found, made on demand, and duplicates removing themselves.
#include <gtest/gtest.h>

#include "foundation/SingletoneBehaviour.h"

namespace ORVANE::Tests {

// The smallest possible shared component: it passes itself to its base as the template argument,
// so Instance() can hand back a Jukebox&. The name it is registered under is also the name of the
// object made on demand, which is how the tests tell a made instance from one placed by Carrier.
class Jukebox : public Utilities::SingletoneBehaviour<Jukebox> {
    ENGINE_TYPE(Jukebox, Utilities::SingletoneBehaviour<Jukebox>)
public:
    // Starts at 0 in a new instance, so any other value reveals one that was carried over.
    int volume = 0;
};

ENGINE_DEFINE_TYPE(Jukebox, "ORVANE.Tests.Jukebox") {}

namespace {

using engine::Engine;
using engine::GameObject;

class SingletoneBehaviourTest : public ::testing::Test {
protected:
    // Looks at root objects alone; each comparison adds 1 for a match and 0 otherwise.
    int ObjectsNamed(const std::string& name) const {
        int count = 0;
        for (engine::Transform* root : engine.rootObjects()) count += root->gameObject().name() == name;
        return count;
    }
    Jukebox& Carrier(const std::string& name) { return engine.CreateObject(name).AddComponent<Jukebox>(); }
    Engine engine;
};

TEST_F(SingletoneBehaviourTest, TheBaseHasItsOwnAbstractTypeBetweenComponentAndT) {
    const engine::TypeInfo& base = Utilities::SingletoneBehaviour<Jukebox>::StaticType();
    EXPECT_EQ(Jukebox::StaticType().base(), &base);
    EXPECT_TRUE(base.IsA(engine::Component::StaticType()));
    EXPECT_TRUE(base.isAbstract());
    EXPECT_EQ(base.fullName(), "ORVANE.Utilities.SingletoneBehaviour<ORVANE::Tests::Jukebox>");
}

TEST_F(SingletoneBehaviourTest, WithNoCarrierExactlyOneObjectNamedAfterTheTypeIsMade) {
    Jukebox& first = Jukebox::Instance();
    EXPECT_EQ(first.gameObject().name(), "ORVANE.Tests.Jukebox");
    EXPECT_EQ(&Jukebox::Instance(), &first);
    // The frames give the made instance time to run its hooks, in which it must not take itself
    // for a duplicate.
    engine.RunFrames(2);
    EXPECT_EQ(&Jukebox::Instance(), &first);
    EXPECT_EQ(ObjectsNamed("ORVANE.Tests.Jukebox"), 1);
    EXPECT_EQ(engine.FindObjectsOfType<Jukebox>().size(), 1u);
}

TEST_F(SingletoneBehaviourTest, AnActiveCarrierInTheSceneIsFoundInsteadOfMakingOne) {
    // The inactive carrier is created first, so passing it over must come from its state and not
    // from the order of creation.
    Jukebox& hidden = Carrier("Hidden");
    hidden.gameObject().SetActive(false);
    Jukebox& shown = Carrier("Shown");
    EXPECT_EQ(&Jukebox::Instance(), &shown);
    EXPECT_EQ(ObjectsNamed("ORVANE.Tests.Jukebox"), 0);
}

TEST_F(SingletoneBehaviourTest, ACarrierCreatedAfterTheSharedOneDestroysItsOwnObject) {
    Jukebox& shared = Carrier("First");
    // This read is what makes First the shared one. Without it Late would find nothing shared and
    // would stay, as the next test shows.
    EXPECT_EQ(&Jukebox::Instance(), &shared);
    GameObject& late = engine.CreateObject("Late");
    late.AddComponent<Jukebox>();
    // The id is taken before the step because the reference dangles once the object has been
    // destroyed.
    const engine::Handle lateId = late.id();
    engine.Step();
    EXPECT_EQ(engine.FindObject(lateId), nullptr);
    EXPECT_EQ(&Jukebox::Instance(), &shared);
    EXPECT_NE(engine.FindObjectByName("First"), nullptr);
}

TEST_F(SingletoneBehaviourTest, CreationNeverClaimsTheInstanceSoEarlyCarriersAllStay) {
    Carrier("One");
    Carrier("Two");
    // Nothing has called Instance() yet, so neither carrier has a shared one to give way to; the
    // read below then settles on One.
    engine.Step();
    EXPECT_EQ(engine.FindObjectsOfType<Jukebox>().size(), 2u);
    EXPECT_EQ(Jukebox::Instance().gameObject().name(), "One");
}

TEST_F(SingletoneBehaviourTest, OnceTheSharedObjectIsGoneTheNextReadFindsOrMakesAnother) {
    Jukebox& first = Jukebox::Instance();
    engine::Destroy(first.gameObject());
    engine.Step();
    Jukebox& second = Jukebox::Instance();
    EXPECT_EQ(second.gameObject().name(), "ORVANE.Tests.Jukebox");
    EXPECT_EQ(ObjectsNamed("ORVANE.Tests.Jukebox"), 1);

    const engine::Handle spare = Carrier("Spare").gameObject().id();  // made while `second` is shared: removes itself
    engine::Destroy(second.gameObject());
    engine.Step();
    EXPECT_EQ(engine.FindObject(spare), nullptr);
    // Both earlier carriers are gone by now, so this read has to make a new object, and the count
    // of 1 shows that it made just one.
    Jukebox::Instance();
    EXPECT_EQ(ObjectsNamed("ORVANE.Tests.Jukebox"), 1);
}

// While a scene loads, creation hooks wait until the scene is built; the instance made by an
// early read must not then take itself for a late duplicate.
TEST_F(SingletoneBehaviourTest, AnInstanceMadeDuringSceneLoadKeepsItsObject) {
    engine::Handle made;
    engine.LoadScene([&](Engine&) { made = Jukebox::Instance().gameObject().id(); });
    engine.Step();
    ASSERT_NE(engine.FindObject(made), nullptr);
    EXPECT_EQ(Jukebox::Instance().gameObject().id(), made);
}

TEST_F(SingletoneBehaviourTest, AnInstanceFromAnotherEngineReadsAsGone) {
    {
        Engine other;
        // The mark is left on an instance that lives in the inner engine, which is destroyed at
        // the end of this scope.
        Jukebox::Instance().volume = 5;
    }
    // A fresh component holds 0; reading 5 would mean the instance of the destroyed engine was
    // still being handed out.
    EXPECT_EQ(Jukebox::Instance().volume, 0);
    EXPECT_EQ(&Jukebox::Instance().engine(), &engine);
}

}  // namespace
}  // namespace ORVANE::Tests
