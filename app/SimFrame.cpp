/*
 * Turns one SimFrame into a JSON object by sending keys and values to SimJsonText in a fixed
 * order. WriteSimFrame lays out the line and hands the named lists, the player and the weapon to
 * helpers. The writer neither sorts keys nor checks nesting, so a new key must be put in its
 * sorted place by hand and each Begin needs its End.
 */
#include "SimFrame.h"

#include "SimFrameLoop.h"
#include "SimJsonText.h"

namespace {

// Keeps the order of the list and does not look for duplicates; the caller supplies names sorted
// and unique. An empty list gives {}.
void WriteNamed(SimJsonText& text, const std::vector<SimNamedValue>& values) {
    text.BeginObject();
    for (const auto& [name, value] : values) {
        text.Key(name);
        text.Value(value);
    }
    text.EndObject();
}

void WritePlayer(SimJsonText& text, const SimFrame& frame) {
    text.BeginObject();
    text.Key("dead");
    text.Bool(frame.dead);
    // Without a pose the object holds "dead" alone; the other keys are left out rather than
    // written as null.
    if (const auto& pose = frame.pose) {
        text.Key("grounded");
        text.Bool(pose->grounded);
        text.Key("pitch");
        text.Float(pose->pitch);
        text.Key("pos");
        text.BeginArray();
        for (const double axis : pose->pos) text.Float(axis);
        text.EndArray();
        text.Key("yaw");
        text.Float(pose->yaw);
    }
    text.EndObject();
}

void WriteWeapon(SimJsonText& text, const std::optional<SimWeapon>& weapon) {
    // No rig gives null for the whole weapon. A rig with nothing in hand still gives an object,
    // with null for ammo, gun and magazine.
    if (!weapon) return text.Null();
    text.BeginObject();
    text.Key("ammo");
    weapon->held ? text.Int(weapon->ammo) : text.Null();
    text.Key("gun");
    // Null as well when a weapon is held but has no known place in the rig.
    weapon->held && weapon->gun ? text.Unsigned(*weapon->gun) : text.Null();
    text.Key("magazine");
    weapon->held ? text.Int(weapon->magazine) : text.Null();
    text.Key("reloading");
    text.Bool(weapon->reloading);
    text.EndObject();
}

}  // namespace

void WriteSimFrame(SimJsonText& text, const SimFrame& frame) {
    text.BeginObject();
    text.Key("ads");
    text.BeginObject();
    text.Key("banner");
    text.Bool(frame.banner);
    text.Key("showing");
    frame.showing ? text.String(*frame.showing) : text.Null();
    text.EndObject();
    text.Key("bullets");
    text.Int(frame.bullets);
    text.Key("coins");
    text.Int(frame.coins);
    text.Key("enemies");
    text.Int(frame.enemies);
    text.Key("fixedDeltaTime");
    text.Float(frame.fixedDeltaTime);
    text.Key("flags");
    WriteNamed(text, frame.flags);
    text.Key("frame");
    text.Int(frame.frame);
    text.Key("hostages");
    text.BeginObject();
    text.Key("freed");
    text.Int(frame.hostages.freed);
    text.Key("waiting");
    text.Int(frame.hostages.waiting);
    text.EndObject();
    text.Key("level");
    text.Value(frame.level);
    text.Key("levelNo");
    text.Value(frame.levelNo);
    text.Key("player");
    WritePlayer(text, frame);
    text.Key("reloads");
    text.Unsigned(frame.reloads);
    text.Key("t");
    // The time at which the frame ends, since frames count from 1: frame 1 shows 1/30 and frame 45
    // shows 1.5.
    text.Float(double(frame.frame) / kSimFramesPerSecond);
    text.Key("timeScale");
    text.Float(frame.timeScale);
    text.Key("watch");
    WriteNamed(text, frame.watches);
    text.Key("weapon");
    WriteWeapon(text, frame.weapon);
    text.EndObject();
}
