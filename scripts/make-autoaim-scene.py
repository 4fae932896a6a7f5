#!/usr/bin/env python3
"""Writes the auto-aim scene, data/scenes/autoaim.json, and the resources only it names.

    python3 scripts/make-autoaim-scene.py

The second player variant: a character seen from above, moved by one joystick, whose gun turns by
itself to the nearest enemy its two scanners see. Four levels, built from the level files in
data/levels/autoaim/ as the scene loads, each with its enemies, an objective and an exit door; one
rig, a scene root, plays them all (only one level root is active at a time, and every level is placed
so that its start tile lies under the rig). Each level root holds, as its "Player", a disabled
WeaponHandler that carries the level's flags and exit door for the hub and lets bullets kill
enemies; being disabled it never sets the time scale, which is the auto-aim rig's own.

It reuses the building blocks, canvas, hub and resources of make-main-scene.py, whose output it
expects to be current; its own resources go to data/resources/AutoAim/, which this script rewrites.
Standard library only; the same output on every run.
"""

import importlib.util
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("main_scene", HERE / "make-main-scene.py")
m = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(m)

SCENE_FILE = m.ROOT / "data" / "scenes" / "autoaim.json"
OWN_FOLDER = "AutoAim"
LEVELS = [0, 1, 2, 3]  # data/levels/autoaim/level-NN.level
RIG = "Player"

shared = set(m.written)  # what the gameplay scene's script writes; this scene may name it too

def own_controller(name, fields, comment):
    text = f"// {comment}\n" + m.dumps({"type": "Animations.AnimatorController", "fields": fields}) + "\n"
    return m.resource(f"{OWN_FOLDER}/Animators/{name}", ".json", text.encode())


def own_material(name, colour):
    return m.resource(f"{OWN_FOLDER}/Materials/{name}", ".json",
                      (m.dumps({"type": "Material", "fields": {"color": colour}}) + "\n").encode())


SHOOTER_ANIMATOR = own_controller("Shooter", {
    "parameters": [{"name": "Fire", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Aim", "length": 1, "loop": True},
        {"name": "Shot", "length": 0.3, "events": [{"time": 0, "operation": "PauseAnimator"},
                                                   {"time": 0.3, "operation": "UpdateAnimator"}]}],
        "transitions": [{"from": "*", "to": "Shot", "conditions": [{"parameter": "Fire"}], "canTransitionToSelf": True},
                        {"from": "Shot", "to": "Aim", "exitTime": 1}]}]},
    "The auto-aim character: a shot plays \"Shot\", whose clip slows the model with the world while it lasts.")
SHOOTER_LOOK = own_material("Shooter", [0.2, 0.5, 0.9, 1])


def shooter_rig():
    """The character: joystick input and mover, the turning body with its model and gun, two scanners."""
    eyes = lambda name, radius, angle: m.obj(name, [m.comp("PlayerArea", viewRadius=radius, viewAngle=angle,
                                                           targetMask=[m.scene_weapons.ENEMY_LAYER],
                                                           obstacleMask=m.scene_weapons.WALL_LAYERS)],
                                             position=(0, 1.4, 0))
    body = m.obj("Body", children=[
        m.obj("Model", [m.comp("SkinnedMeshRenderer", materials=[SHOOTER_LOOK])]),
        m.obj("Muzzle", position=(0.25, 1.3, 0.7), children=[
            m.obj("Flash", [m.comp("ParticleSystem", duration=0.1, startLifetime=0.1, loop=False)], active=False)])])
    gun = m.comp("PlayerGun", m_Animator=RIG, m_Transform=f"{RIG}/Body", Center=f"{RIG}/Body",
                 Area=f"{RIG}/Outer", InnerArea=f"{RIG}/Inner", TurnSpeed=4, Bullets={"template": "Bullet"},
                 MuzzleFire=f"{RIG}/Body/Muzzle/Flash", SpawnBullets=f"{RIG}/Body/Muzzle",
                 Ragdoll={"template": "PlayerRagdoll 0"},
                 Particles=[{"template": "Confetti Gold"}, {"template": "Confetti Blue"}])
    # The animator sits on the rig itself, so the clips' calls reach PlayerGun beside it.
    return m.obj(RIG, [m.comp("Animator", controller=SHOOTER_ANIMATOR, updateMode="UnscaledTime"),
                       m.comp("PlayerInput", SlowFactor=0.05),
                       m.comp("CharacterController", center=[0, 1, 0], height=2, radius=0.4),
                       m.comp("Character.CharacterMover", speed=4, turnSpeed=3),
                       gun, m.comp("AudioSource", clip=m.WEAPONS.clip_shot, playOnAwake=False)],
                 [body, eyes("Inner", 6, 360), eyes("Outer", 20, 140)], position=(0, 0, -2))


def level_parts():
    """The gameplay scene's parts, but for the rig: the scene's own rig plays every level, and each
    level root's "Player" is only a disabled WeaponHandler carrying the level's flags and exit door."""
    parts = m.level_parts()
    parts["Player"] = m.obj("Player", [m.comp("WeaponHandler", enabled=False, BackDoor="{level}/Door",
                                              Hostages="{is:hostages}", DestroyCamera="{is:cameras}")])
    for enemy in ("Soldier", "Agent", "Boss"):  # bosses aim at the scene's rig
        for component in parts[enemy]["components"]:
            if component["type"] == "AIController":
                component["fields"]["PlayerHit"] = f"{RIG}/Body"
    return parts


def find(tree, path):
    node = tree
    for name in path.split("/")[1:]:
        node = next(child for child in node["children"] if child["name"] == name)
    return node


def canvas():
    """The gameplay canvas, with the joystick always on screen (the rig finds it on its first frame)
    and the fire button bound to the rig's gun."""
    made = m.canvas()
    controls = find(made, "Canvas/Controls")
    stick = next(child for child in controls["children"] if child["name"] == "Joystick")
    controls["children"].remove(stick)
    for component in stick["components"]:
        if component["type"] == "Input.Joystick":
            component["fields"]["onTouchStart"] = [m.hub_call("MoveStart")]
            component["fields"].pop("onTouchEnd", None)
    made["children"].insert(1, stick)
    fire = find(made, "Canvas/Controls/Fire")
    for component in fire["components"]:
        if component["type"] == "UI.PointerTrigger":
            component["fields"] = {"onPointerDown": [m.call(RIG, "PlayerInput", "Fire"), m.call(RIG, "PlayerGun", "Shoot")]}
    controls["children"] = [child for child in controls["children"] if child["name"] not in ("LookPad", "Crosshair")]
    return made


def scene():
    m.LEVELS, m.LEVEL_FOLDER = LEVELS, m.levels.AUTOAIM_FOLDER  # the hub and canvas list these levels
    camera = m.obj("Main Camera", [m.comp("Camera", fieldOfView=60)], position=(0, 16, -12), rotation=(50, 0, 0),
                   tag="MainCamera")
    # Every level's start tile lies under the rig's starting place.
    levels = [m.levels.level_site(m.LEVEL_FOLDER, index, m.level_name(index)) for index in LEVELS]
    return {"templates": m.templates(), "parts": level_parts(), "objects": [
        camera, canvas(), m.hub(), m.economy.rewards_object(), m.economy.ad_facade(), m.sounds(),
        shooter_rig(), m.obj("Level", children=levels)]}


def main():
    made = scene()
    own = {name: item for name, item in m.written.items() if name not in shared}
    named = m.named_resources(made, set()) | m.levels.header_pictures(SCENE_FILE.parent, m.LEVEL_FOLDER, LEVELS)
    missing = sorted(name for name in named if name not in m.written)
    if missing:
        raise SystemExit("the scene names resources nothing writes: " + ", ".join(missing))
    shutil.rmtree(m.RESOURCES / OWN_FOLDER, ignore_errors=True)
    for name, (extension, data) in sorted(own.items()):
        file = m.RESOURCES / (name + extension)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data)
    header = ("// The auto-aim scene: four levels played by the auto-aim gun rig.\n"
              "// Generated by scripts/make-autoaim-scene.py; change the script and run it again rather than\n"
              "// editing this file (docs/shipped-scene.md).\n")
    SCENE_FILE.write_text(header + m.dumps(made) + "\n", encoding="utf-8")
    print(f"wrote {SCENE_FILE.relative_to(m.ROOT)} ({len(LEVELS)} levels) and {len(own)} resources")


if __name__ == "__main__":
    main()
