// Copying object trees from templates and scene objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Each test starts from a small template tree: an "Enemy" root with a recorder and a "Gun" child
// with a disabled one, joined by references that point inside and outside the tree. Instantiate
// copies the tree, and the tests check the copied fields, where the references lead, the placement
// and the hooks logged. SetUp clears the log before it builds the template, not after, so the
// exact logs also show that building a template runs no hooks.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        HookLog().clear();
        outside = &engine.CreateObject("Outside");
        prototype = &engine.CreateTemplateObject("Enemy");
        prototype->SetTag("Enemy");
        prototype->SetLayer(9);
        GameObject& gun = engine.CreateTemplateObject("Gun", &prototype->transform());
        gun.transform().SetLocalPosition({0, 1, 0});
        body = &prototype->AddComponent<Recorder>();
        body->label = "body";
        auto& gunRecorder = gun.AddComponent<Recorder>();
        gunRecorder.label = "gun";
        gunRecorder.SetEnabled(false);
        body->target = gun;             // inside the tree: remapped
        body->partner = gunRecorder;    // inside the tree: remapped
        gunRecorder.target = *outside;  // outside the tree: kept
        body->counter = 7;
    }
    Engine engine;
    GameObject* outside = nullptr;
    GameObject* prototype = nullptr;
    Recorder* body = nullptr;
};

TEST_F(InstantiateTest, CopyIsDeepWithFieldsAndInsideReferencesRemapped) {
    GameObject& copy = engine.Instantiate(*prototype);
    // Only the root of the copy gets the suffix; the child below it is still called "Gun".
    EXPECT_EQ(copy.name(), "Enemy(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer(), 9);
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedGun = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedGun.name(), "Gun");
    EXPECT_EQ(copiedGun.transform().localPosition(), Vector3(0, 1, 0));

    auto* copiedBody = copy.GetComponent<Recorder>();
    auto* copiedGunRecorder = copiedGun.GetComponent<Recorder>();
    EXPECT_EQ(copiedBody->counter, 7);
    EXPECT_EQ(copiedBody->target.get(), &copiedGun);
    EXPECT_EQ(copiedBody->partner.get(), copiedGunRecorder);
    EXPECT_EQ(copiedGunRecorder->target.get(), outside);
    // The enabled flag is copied like the other state, so the gun's recorder is disabled in the
    // copy as well.
    EXPECT_FALSE(copiedGunRecorder->enabled());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(body->partner->label, "gun");  // the template itself is untouched
}

TEST_F(InstantiateTest, CreationHooksRunInsideTheCallAndFirstFrameHookWaits) {
    engine.Instantiate(*prototype);
    // The entries carry the copied labels, so the fields are filled in before Awake runs. The
    // gun's recorder is disabled, so it gets Awake but no OnEnable, and no frame hooks in the next
    // step.
    EXPECT_THAT(HookLog(), ElementsAre("body.Awake", "body.OnEnable", "gun.Awake"));
    HookLog().clear();
    engine.Step();
    EXPECT_THAT(HookLog(), ElementsAre("body.Start", "body.Update", "body.LateUpdate"));
}

TEST_F(InstantiateTest, PlacedCopyHasItsWorldPlacementBeforeItsHooksRun) {
    GameObject& holder = engine.CreateObject("Holder");
    holder.transform().SetPosition({10, 0, 0});
    // The position and rotation are in world space even with a parent given. The holder stands at
    // x = 10, so a world x of 1 becomes a local x of 1 - 10 = -9.
    GameObject& copy = engine.Instantiate(*prototype, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &holder.transform());
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    EXPECT_NEAR(copy.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(copy.transform().localPosition().x, -9, 1e-5);
    EXPECT_NEAR(Quaternion::Angle(copy.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-3);
}

TEST_F(InstantiateTest, CopyingAnInactiveTemplateMakesAnInactiveCopyWithoutHooks) {
    prototype->SetActive(false);
    GameObject& copy = engine.Instantiate(*prototype);
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_TRUE(HookLog().empty());
    // Awake was held back, not lost: the first activation runs the same hooks in the same order as
    // copying an active template does.
    copy.SetActive(true);
    EXPECT_THAT(HookLog(), ElementsAre("body.Awake", "body.OnEnable", "gun.Awake"));
}

TEST_F(InstantiateTest, SceneObjectsCanBeCopiedToo) {
    GameObject& first = engine.Instantiate(*prototype);
    GameObject& second = engine.Instantiate(first);
    EXPECT_EQ(second.name(), "Enemy(Clone)(Clone)");
    // References are remapped again for the second copy: its target is its own gun, not the gun of
    // the first copy it was made from.
    EXPECT_EQ(second.GetComponent<Recorder>()->target.get(), &second.transform().GetChild(0)->gameObject());
}

}  // namespace
}  // namespace engine::testing
