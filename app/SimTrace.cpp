#include "SimTrace.h"

#include "Command.h"
#include "SimFrameLoop.h"
#include "SimHubFields.h"
#include "SimPlayer.h"
#include "SimPlayerFields.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

void SimTrace::Open(const std::optional<std::filesystem::path>& file) {
    if (!file) return;
    file_.open(*file);
    if (!file_) throw BadInput("cannot write the trace to " + file->string());
}

void SimTrace::Write(const nlohmann::json& line) {
    // Saved strings may hold any bytes; the trace stays valid UTF-8.
    if (IsOpen()) file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

nlohmann::json SimTrace::FrameLine(int frame, engine::Engine& engine, const engine::PreferenceStore& prefs,
                                   const SimHubFields& hub, const std::vector<WatchSpec>& watches) {
    nlohmann::json line = {{"frame", frame},
                           {"t", double(frame) / kSimFramesPerSecond},
                           {"reloads", engine.sceneLoadCount() - 1},
                           {"timeScale", engine.clock().timeScale()},
                           {"fixedDeltaTime", engine.clock().fixedDeltaTime()},
                           {"level", hub.level(engine)},
                           {"levelNo", hub.levelNo(engine)},
                           {"flags", hub.flags(engine)},
                           {"coins", prefs.GetInt("TotalCoins")},
                           {"ads", Adverts(engine)},
                           {"weapon", SimPlayerFields::weapon(engine)},
                           {"bullets", SimPlayerFields::bullets(engine)},
                           {"enemies", SimPlayerFields::enemies(engine)},
                           {"hostages", SimPlayerFields::hostages(engine)},
                           {"player", fight_.player(engine)}};
    static const SimPlayer body;  // the types it reads are known once the program runs
    if (const nlohmann::json where = body.Read(engine); where.is_object()) line["player"].update(where);
    nlohmann::json watched = nlohmann::json::object();
    for (const WatchSpec& watch : watches) watched[watch.text] = ReadWatch(watch, engine);
    line["watch"] = std::move(watched);
    return line;
}

nlohmann::json SimTrace::Adverts(engine::Engine& engine) {
    const engine::AdSdk& sdk = engine.Service<engine::AdSdk>();
    nlohmann::json showing = nullptr;
    if (const auto unit = sdk.showing()) showing = *unit == engine::AdUnit::Interstitial ? "interstitial" : "rewarded";
    return {{"banner", sdk.bannerShown()}, {"showing", showing}};
}
