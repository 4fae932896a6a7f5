// A kept GetComponentInChildren answer must follow every change a lookup can see.
#include "foundation/ChildLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace {

using engine::GameObject;
using engine::Image;

// Lock, with children First (nothing on it), Picture and Back (an image each), as a shop's lock
// overlay.
struct Overlay {
    // The declaration order matters, because members are initialised in it: the engine comes
    // before the objects it makes, Lock before its children, and each object before its image. The
    // children's creation order also makes Picture's image the first one found.
    engine::Engine& engine;
    GameObject& lock = engine.CreateObject("Lock");
    GameObject& first = engine.CreateObject("First", &lock.transform());
    GameObject& picture = engine.CreateObject("Picture", &lock.transform());
    Image& image = picture.AddComponent<Image>();
    GameObject& back = engine.CreateObject("Back", &lock.transform());
    Image& backImage = back.AddComponent<Image>();
};

struct Change {
    const char* name;
    std::function<void(Overlay&)> apply;
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

class ChildLookupChanges : public ::testing::TestWithParam<Change> {
protected:
    // Must stand before overlay, which is built from it and keeps references into it.
    engine::Engine engine;
    Overlay overlay{engine};
};

// Two lookups are used because inactive objects count for one and not the other. When Picture is
// deactivated, the first must keep its image and the second must move on.
TEST_P(ChildLookupChanges, AreSeenAtTheNextFind) {
    ChildLookup<Image> withInactive;
    ChildLookup<Image> activeOnly;
    // These first calls fill the kept answers; without them the change would have nothing to make
    // stale.
    ASSERT_EQ(withInactive.Find(&overlay.lock, true), &overlay.image);
    ASSERT_EQ(activeOnly.Find(&overlay.lock, false), &overlay.image);
    GetParam().apply(overlay);
    // Rules out an empty comparison: after each change there is still an image to find, so the
    // next check never compares null with null.
    EXPECT_NE(overlay.lock.GetComponentInChildren<Image>(true), nullptr);
    EXPECT_EQ(withInactive.Find(&overlay.lock, true), overlay.lock.GetComponentInChildren<Image>(true));
    EXPECT_EQ(activeOnly.Find(&overlay.lock, false), overlay.lock.GetComponentInChildren<Image>(false));
}

INSTANTIATE_TEST_SUITE_P(
    Hierarchy, ChildLookupChanges,
    ::testing::Values(
        Change{"ImageAddedToAnEarlierChild", [](Overlay& o) { o.first.AddComponent<Image>(); }},
        Change{"ImageAddedToTheRoot", [](Overlay& o) { o.lock.AddComponent<Image>(); }},
        Change{"GrandchildWithAnImageMadeEarlier",
               [](Overlay& o) { o.engine.CreateObject("Deep", &o.first.transform()).AddComponent<Image>(); }},
        Change{"FoundImageDestroyed",
               [](Overlay& o) {
                   o.first.AddComponent<Image>();
                   o.engine.Step();
                   o.engine.Destroy(*o.first.GetComponent<Image>());
                   o.engine.Step();
               }},
        Change{"FoundChildDestroyed",
               [](Overlay& o) {
                   // Back has an image of its own, so after Picture is gone there is a different
                   // right answer, not merely none.
                   o.engine.Destroy(o.picture);
                   o.engine.Step();
               }},
        Change{"FoundChildMovedAway", [](Overlay& o) { o.picture.transform().SetParent(nullptr); }},
        Change{"LaterChildMovedInFront", [](Overlay& o) { o.back.transform().SetSiblingIndex(0); }},
        Change{"FoundChildDeactivated", [](Overlay& o) { o.picture.SetActive(false); }},
        Change{"RootDeactivated", [](Overlay& o) { o.lock.SetActive(false); }}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

TEST(ChildLookup, AnotherObjectAskedAboutIsSearched) {
    engine::Engine engine;
    Overlay one{engine};
    // Both overlays live in one engine and use the same object names, so only the object itself
    // tells them apart.
    Overlay two{engine};
    ChildLookup<Image> lookup;
    EXPECT_EQ(lookup.Find(&one.lock, true), &one.image);
    EXPECT_EQ(lookup.Find(&two.lock, true), &two.image);
    // Null is asked for last, when an answer is already kept, and must not return that answer.
    EXPECT_EQ(lookup.Find(nullptr, true), nullptr);
}

}  // namespace
