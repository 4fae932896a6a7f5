// The layout passes of a frame (before and after the per-frame hooks) when a few widgets move.
//   BM_LayoutFollowsChanges: 10 widgets moved each frame, alone and beside 1,000 still ones (in
//     panels two deep), timed in one run; "ratio" is the second over the first.
#include <benchmark/benchmark.h>

#include "PairTiming.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace engine::bench {
namespace {

RectTransform& Widget(Engine& engine, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    auto& rect = engine.CreateObject("Widget", parent).AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({20, 10});
    return rect;
}

struct Screenful {
    Engine engine;
    std::vector<RectTransform*> moving;

    explicit Screenful(int still) {
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 10; ++i) moving.push_back(&Widget(engine, &canvas.transform(), {0, 0}, {0, 0}));
        for (int made = 0; made < still;) {
            RectTransform& panel = Widget(engine, &canvas.transform(), {0.1f, 0.1f}, {0.9f, 0.9f});
            ++made;
            for (int k = 0; k < 9 && made < still; ++k, ++made) Widget(engine, &panel.transform(), {0, 1}, {0, 1});
        }
        engine.Step();
    }

    void Frame(UILayout& layout, float x) {
        layout.BeginFrame();
        for (RectTransform* widget : moving) widget->transform().SetLocalPosition({x, 5, 0});
        layout.AfterUpdates();
    }
};

void BM_LayoutFollowsChanges(benchmark::State& state) {
    Screenful alone(0), crowded(int(state.range(0)));
    UILayout& aloneLayout = alone.engine.Service<UILayout>();
    UILayout& crowdedLayout = crowded.engine.Service<UILayout>();
    double aloneSeconds = 0, crowdedSeconds = 0;
    float x = 0;
    for (auto _ : state) {
        x += 1;
        aloneSeconds += Seconds([&] { alone.Frame(aloneLayout, x); });
        crowdedSeconds += Seconds([&] { crowded.Frame(crowdedLayout, x); });
    }
    ReportPair(state, "alone", aloneSeconds, "beside_still", crowdedSeconds);
}
BENCHMARK(BM_LayoutFollowsChanges)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
