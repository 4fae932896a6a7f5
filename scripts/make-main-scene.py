#!/usr/bin/env python3
"""Writes the shipped gameplay scene, data/scenes/main.json, and the resources it names.

    python3 scripts/make-main-scene.py

The scene holds every level root as a build value: the game builds each from its level file,
data/levels/main/level-NN.level, as the scene loads, out of the parts this script writes into the
scene (scene_levels.py). It also holds the canvas with every panel the level hub names, the sound
sources, and the templates the hub spawns. The resources are written next to it, under
data/resources/: animator controllers (Animators/), sound clips (Sounds/, tiny WAV files),
pictures (Pictures/, small PNG files) and materials (Materials/). Those four folders belong to
this script and are rewritten on every run. The committed files are what the game loads; this
script is how they were made, so change it and run it again rather than editing them.

Standard library only. The output is the same on every run.
"""

import json
import math
import pathlib
import shutil
import struct
import sys
import types
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import scene_economy as economy  # noqa: E402  (the economy's part of the scene)
import scene_player  # noqa: E402  (the first-person rig's part of the scene, beside this script)
import scene_weapons  # noqa: E402  (the weapons' part of the scene, beside this script)
import scene_enemies  # noqa: E402  (the enemies and hostages, beside this script)
import scene_levels as levels  # noqa: E402  (the level roots, built from level files as the scene loads)

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE_FILE = ROOT / "data" / "scenes" / "main.json"
RESOURCES = ROOT / "data" / "resources"
GENERATED_FOLDERS = ["Animators", "Sounds", "Pictures", "Materials", scene_player.FOLDER]



def count_level_files():
    """The levels the scene plays: level-00.level, level-01.level, ... in data/levels/main/, up to the
    first number missing. Adding a level is adding its file and running this script again."""
    folder = ROOT / "data" / "levels" / levels.MAIN_FOLDER
    total = 0
    while (folder / f"level-{total:02d}.level").is_file():
        total += 1
    stray = sorted(path.name for path in folder.glob("level-*.level")
                   if not path.stem[len("level-"):].isdigit() or int(path.stem[len("level-"):]) >= total)
    if stray:
        raise SystemExit(f"{folder}: level files after a missing number are not played: {', '.join(stray)}")
    if total < 21:  # every fifth level is drawn from index 20 up
        raise SystemExit(f"{folder}: {total} level files; the scene needs at least 21 (level-00 to level-20)")
    return total


LEVEL_TOTAL = count_level_files()
ENEMY_ICONS = 8
GUN_TOTAL = 6

# ---------------------------------------------------------------- JSON as the files show it


def tidy(value):
    """Whole floats written as integers (12 rather than 12.0)."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [tidy(item) for item in value]
    if isinstance(value, dict):
        return {key: tidy(item) for key, item in value.items()}
    return value


def dumps(value, indent=0, prefix=0, width=118):
    """JSON indented by two, with lists and objects that fit kept on one line."""
    flat = json.dumps(tidy(value), ensure_ascii=False)
    if indent + prefix + len(flat) <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dumps(item, indent + 2, 0, width) for item in value]
    else:
        items = [inner + json.dumps(key) + ": " + dumps(item, indent + 2, len(json.dumps(key)) + 2, width)
                 for key, item in value.items()]
    opening, closing = "[]" if isinstance(value, list) else "{}"
    return opening + "\n" + ",\n".join(items) + "\n" + " " * indent + closing


# ---------------------------------------------------------------- resources

# name -> (file extension, bytes)
written = {}


def resource(name, extension, data):
    if name in written:
        raise ValueError(f"resource {name} written twice")
    written[name] = (extension, data)
    return name


# ---- sound clips: 8-bit mono WAV at 8000 samples a second; the engine reads the length from the header

SAMPLE_RATE = 8000


def wav(samples):
    data = bytes(max(0, min(255, int(round(128 + 100 * s)))) for s in samples)
    if len(data) % 2:
        data += b"\x80"  # chunks are padded to an even size
    fmt = struct.pack("<HHIIHH", 1, 1, SAMPLE_RATE, SAMPLE_RATE, 1, 8)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE" +
            b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)


def tone(seconds, start_hz, end_hz=None, fade=True):
    """A sine sweeping from start_hz to end_hz, fading out when asked."""
    end_hz = start_hz if end_hz is None else end_hz
    count = int(seconds * SAMPLE_RATE)
    phase, samples = 0.0, []
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (start_hz + (end_hz - start_hz) * t) / SAMPLE_RATE
        samples.append(math.sin(phase) * ((1 - t) if fade else 1))
    return samples


def noise(seconds):
    """A short burst of fixed pseudo-random noise, fading out."""
    count, state, samples = int(seconds * SAMPLE_RATE), 12345, []
    for i in range(count):
        state = (1103515245 * state + 12345) % 2**31
        samples.append((state / 2**30 - 1) * (1 - i / count))
    return samples


def sound(name, samples):
    return resource("Sounds/" + name, ".wav", wav(samples))


CLIP_WIN = sound("Win", tone(0.2, 523) + tone(0.2, 659) + tone(0.2, 784) + tone(0.4, 1047))
CLIP_DOOR = sound("DoorOpen", tone(0.6, 90, 60))
CLIP_SLOW_ON = sound("SlowOn", tone(0.35, 600, 150))
CLIP_SLOW_OFF = sound("SlowOff", tone(0.35, 150, 600))
CLIP_SLOW_LOOP = sound("SlowLoop", tone(1.0, 55, fade=False))
CLIP_IMPACT = sound("WallImpact", noise(0.08))
CLIP_POPUP_OPEN = sound("PopupOpen", tone(0.12, 700, 1100))
CLIP_POPUP_CLOSE = sound("PopupClose", tone(0.12, 1100, 700))

# ---- pictures: 32 x 32 RGBA PNG files painted from a function of (x, y) in -1..1


def png(width, height, pixel):
    rows = b""
    for row in range(height):
        rows += b"\x00"  # no filter
        for column in range(width):
            x = (column + 0.5) / width * 2 - 1
            y = 1 - (row + 0.5) / height * 2
            rows += bytes(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)


def painter(*shapes):
    """The colour of the last shape that holds the point."""
    def pixel(x, y):
        colour = CLEAR
        for holds, shape_colour in shapes:
            if holds(x, y):
                colour = shape_colour
        return colour
    return pixel


def box(left, bottom, right, top):
    return lambda x, y: left <= x <= right and bottom <= y <= top


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ring(cx, cy, outer, inner):
    return lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2


def rounded(half_width, half_height, corner, cx=0.0, cy=0.0):
    def holds(x, y):
        x, y = x - cx, y - cy
        dx, dy = max(abs(x) - (half_width - corner), 0), max(abs(y) - (half_height - corner), 0)
        return abs(x) <= half_width and abs(y) <= half_height and dx * dx + dy * dy <= corner * corner
    return holds


def picture(name, *shapes):
    return resource("Pictures/" + name, ".png", png(32, 32, painter(*shapes)))


WHITE, DARK = (255, 255, 255, 255), (30, 30, 36, 255)
GOLD, DARK_GOLD = (250, 200, 40, 255), (190, 130, 20, 255)
GREY, RED, BLUE = (120, 124, 130, 255), (220, 50, 50, 255), (60, 140, 240, 255)

PICTURE_ITEM = picture("Objectives/Item", (box(-0.3, 0.35, 0.3, 0.6), DARK), (box(-0.2, 0.35, 0.2, 0.5), CLEAR),
                       (rounded(0.8, 0.45, 0.12), (140, 90, 40, 255)), (box(-0.1, -0.05, 0.1, 0.1), GOLD))
PICTURE_COMPUTER = picture("Objectives/Computer", (box(-0.15, -0.75, 0.15, -0.4), GREY),
                           (box(-0.5, -0.85, 0.5, -0.7), GREY), (rounded(0.85, 0.55, 0.1), GREY),
                           (box(-0.72, -0.3, 0.72, 0.6), BLUE))
PICTURE_KEY = picture("Objectives/Key", (ring(-0.45, 0.0, 0.4, 0.18), GOLD), (box(-0.1, -0.08, 0.85, 0.08), GOLD),
                      (box(0.5, -0.4, 0.62, 0.0), GOLD), (box(0.72, -0.3, 0.85, 0.0), GOLD))
PICTURE_CAMERAS = picture("Objectives/Cameras", (box(0.3, -0.6, 0.45, 0.0), GREY), (rounded(0.6, 0.3, 0.1), GREY),
                          (disc(-0.25, 0.0, 0.2), DARK), (disc(0.4, 0.15, 0.08), RED))
PICTURE_HOSTAGES = picture("Objectives/Hostages", (disc(0, 0.4, 0.3), (240, 150, 60, 255)),
                           (rounded(0.65, 0.4, 0.3, cy=-0.6), (240, 150, 60, 255)))
PICTURE_AGENT = picture("Objectives/Agent", (ring(0, 0, 0.8, 0.65), RED), (box(-0.06, -0.95, 0.06, 0.95), RED),
                        (box(-0.95, -0.06, 0.95, 0.06), RED), (disc(0, 0, 0.18), CLEAR))
# A crown: the boss levels' objective.
PICTURE_BOSS = picture("Objectives/Boss", (box(-0.75, -0.6, 0.75, -0.25), GOLD),
                       (lambda x, y: -0.25 <= y <= 0.6 and abs(x - round(x / 0.7) * 0.7) <= (0.6 - y) * 0.4, GOLD),
                       (disc(0, -0.42, 0.1), RED))
PICTURE_COIN = picture("UI/Coin", (disc(0, 0, 0.95), DARK_GOLD), (disc(0, 0, 0.75), GOLD),
                       (box(-0.12, -0.45, 0.12, 0.45), DARK_GOLD))
PICTURE_ENEMY = picture("UI/EnemyIcon", (disc(0, 0.4, 0.32), WHITE), (rounded(0.7, 0.4, 0.3, cy=-0.6), WHITE))
PICTURE_ROUNDED = picture("UI/Rounded", (rounded(1.0, 1.0, 0.35), WHITE))
PICTURE_STICK = picture("UI/Joystick", (ring(0, 0, 1.0, 0.8), WHITE), (disc(0, 0, 0.4), WHITE))
PICTURE_FILES = picture("UI/Files", (box(-0.6, -0.8, 0.4, 0.6), WHITE), (box(-0.4, -0.6, 0.6, 0.8), GREY))

# The objectives' pictures, which the level files name in their headers.
OBJECTIVE_PICTURES = [PICTURE_ITEM, PICTURE_COMPUTER, PICTURE_KEY, PICTURE_CAMERAS, PICTURE_HOSTAGES, PICTURE_AGENT]

# ---- animator controllers (docs/animation-format.md)


def controller(name, fields, comment):
    text = f"// {comment}\n" + dumps({"type": "Animations.AnimatorController", "fields": fields}) + "\n"
    return resource("Animators/" + name, ".json", text.encode())


# Popups open in "Open" (the panel's Open() at its start) and close through "Close", whose end
# calls Close(), which deactivates the panel.
POPUP_ANIMATOR = controller("Popup", {"layers": [{"name": "Base", "states": [
    {"name": "Open", "length": 0.25, "events": [{"time": 0, "operation": "Open"}]},
    {"name": "Close", "length": 0.25, "events": [{"time": 0.25, "operation": "Close"}]}]}]},
    "A popup: \"Open\" calls the panel's Open() as it starts; the end of \"Close\" calls Close().")
DOOR_ANIMATOR = controller("Door", {"layers": [{"name": "Base", "states": [
    {"name": "Opening", "length": 1}, {"name": "Open", "length": 1, "loop": True}],
    "transitions": [{"from": "Opening", "to": "Open", "exitTime": 1}]}]},
    "The exit door swings open when its animator is first enabled, and stays open.")
INFO_BUTTON_ANIMATOR = controller("InfoButton", {
    "parameters": [{"name": "IsRemain", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": True},
                                           {"name": "Highlight", "length": 0.5}],
                "transitions": [{"from": "Idle", "to": "Highlight", "conditions": [{"parameter": "IsRemain"}]},
                                {"from": "Highlight", "to": "Idle", "exitTime": 1}]}]},
    "The information button's attention highlight, played once per \"IsRemain\".")
LOCKER_ANIMATOR = controller("Locker", {
    "parameters": [{"name": "IsOpen", "type": "bool", "default": False}],
    "layers": [{"name": "Base", "states": [{"name": "Closed", "length": 1, "loop": True},
                                           {"name": "Open", "length": 1, "loop": True}],
                "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "IsOpen", "is": True}]},
                                {"from": "Open", "to": "Closed",
                                 "conditions": [{"parameter": "IsOpen", "is": False}]}]}]},
    "The bonus locker: open while \"IsOpen\" is set.")

class _Kit:
    """This script's building blocks, looked up as they are used (the script may be loaded under any name)."""

    def __getattr__(self, name):
        return globals()[name]


economy.bind(_Kit())

# ---- materials


def material(name, colour):
    text = dumps({"type": "Material", "fields": {"color": colour}}) + "\n"
    return resource("Materials/" + name, ".json", text.encode())


BACKGROUND_MATERIAL = material("PopupBackground", [1, 1, 1, 1])

# ---- the player rig's shared data assets (scene_player.py)

PLAYER_ASSETS = [resource(name, ".json", (f"// {comment}\n" + dumps(content) + "\n").encode())
                 for name, (comment, content) in scene_player.assets().items()]
MATERIALS = {name: material(name, colour) for name, colour in [
    ("Floor", [0.35, 0.35, 0.38, 1]), ("Wall", [0.75, 0.72, 0.66, 1]), ("Cover", [0.55, 0.42, 0.28, 1]), ("Door", [0.45, 0.30, 0.15, 1]),
    ("ExitSign", [0.10, 0.90, 0.30, 1]), ("Objective", [1.00, 0.80, 0.10, 1]), ("Enemy", [0.60, 0.10, 0.10, 1]),
    ("Agent", [0.15, 0.15, 0.15, 1]), ("Computer", [0.20, 0.40, 0.90, 1]), ("Camera", [0.30, 0.30, 0.30, 1]),
    ("Hostage", [0.90, 0.60, 0.20, 1]), ("Locker", [0.40, 0.45, 0.50, 1]), ("Coins", [1.00, 0.85, 0.20, 1]),
    ("Gun", [0.10, 0.10, 0.12, 1])]}

# ---------------------------------------------------------------- scene building blocks


def obj(name, components=(), children=(), position=None, rotation=None, active=True, layer=None, tag=None):
    made = {"name": name}
    if tag:
        made["tag"] = tag
    if layer:
        made["layer"] = layer
    if not active:
        made["active"] = False
    if position is not None:
        made["position"] = list(position)
    if rotation is not None:
        made["rotation"] = list(rotation)
    if components:
        made["components"] = list(components)
    if children:
        made["children"] = list(children)
    return made


def comp(type_name, enabled=True, **fields):
    made = {"type": type_name}
    if not enabled:
        made["enabled"] = False
    if fields:
        made["fields"] = fields
    return made


def call(target, type_name, operation, *args):
    bound = {"target": target, "type": type_name, "call": operation}
    if args:
        bound["args"] = list(args)
    return bound


def hub_call(operation):
    return call(HUB, "GameHandler", operation)


def ui(name, anchor=(0.5, 0.5), at=(0, 0), size=(100, 100), components=(), children=(), active=True,
       stretch=False):
    """A widget: its RectTransform first, anchored at one point of its parent (or stretched over it)."""
    placement = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]} if stretch else {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(at), "sizeDelta": list(size)}
    return obj(name, [comp("UI.RectTransform", **placement), *components], children, active=active, layer="UI")


def label(name, words, font_size=40, colour=(1, 1, 1, 1), **placement):
    return ui(name, components=[comp("UI.Text", text=words, fontSize=font_size, color=list(colour))], **placement)


def image(sprite, colour=(1, 1, 1, 1)):
    return comp("UI.Image", sprite=sprite, color=list(colour))


def button(name, words, calls, colour=(0.2, 0.6, 1.0, 1), **placement):
    return ui(name, components=[image(PICTURE_ROUNDED, colour), comp("UI.Button", onClick=calls)],
              children=[label("Label", words, 36, stretch=True)], **placement)


def popup_controller():
    """A panel that closes through "Close" with its sounds and a dimming background behind it."""
    return [comp("Animator", controller=POPUP_ANIMATOR, updateMode="UnscaledTime"),
            comp("AudioSource", playOnAwake=False),
            comp("PopupController", UI=BACKGROUND_MATERIAL, OpenClip=CLIP_POPUP_OPEN, CloseClip=CLIP_POPUP_CLOSE)]


def panel_frame(title):
    return [ui("Frame", stretch=True, components=[image(PICTURE_ROUNDED, (0.12, 0.13, 0.16, 0.95))]),
            label("Title", title, 56, anchor=(0.5, 1), at=(0, -70), size=(800, 80))]


def collider_box(size, center=None, trigger=False):
    fields = {"size": list(size)}
    if center is not None:
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


def renderer(material_name):
    return comp("MeshRenderer", materials=[MATERIALS[material_name]])


def level_name(index):
    return f"Level {index:02d}"


HUB = "Game"
CANVAS = "Canvas"

WEAPONS = scene_weapons.Weapons(types.SimpleNamespace(
    sound=sound, tone=tone, noise=noise, picture=picture, box=box, controller=controller, material=material,
    obj=obj, comp=comp, renderer=renderer, collider_box=collider_box))
ENEMIES = scene_enemies.Enemies(types.SimpleNamespace(
    sound=sound, tone=tone, noise=noise, controller=controller, obj=obj, comp=comp, renderer=renderer,
    collider_box=collider_box))

# ---------------------------------------------------------------- levels
# Each level root is built from its level file as the scene loads (scene_levels.py): the scene holds
# the parts the builder places, the level files say where.


def player():
    """The level's first-person rig; its level flags follow the level file's kind."""
    guns = WEAPONS.models("{level}/Player/Holder")
    rig = comp("WeaponHandler", BackDoor="{level}/Door",
               Weapons=[f"{{level}}/Player/Holder/Gun {gun}" for gun in range(GUN_TOTAL)],
               Hostages="{is:hostages}", DestroyCamera="{is:cameras}", **WEAPONS.rig_fields("{level}"))
    return obj("Player", [rig, scene_player.input_handler(), scene_player.mover(), scene_player.controller()],
               [obj("Holder", [comp("WeaponHolder"), WEAPONS.eyes()], guns, position=(0.3, 1.4, 0.5)),
                scene_player.look(camera_components=[comp("FollowTarget", enabled=False)])],
               layer=scene_enemies.PLAYER_LAYER)


def door():
    """The exit door; the builder stands it against the wall behind its tile, facing away."""
    return obj("Door", [
        comp("AudioSource", clip=CLIP_DOOR, playOnAwake=False),
        comp("Animator", enabled=False, controller=DOOR_ANIMATOR),
        collider_box((4, 3, 2.5), center=(0, 1.5, 0), trigger=True),
        comp("DoorHandler", m_Animator="{self}", Particle="{self}/Glow", CanvasOBJ="{self}/Sign"),
        renderer("Door")],
        [obj("Sign", [renderer("ExitSign"), comp("LookAtCamera")], position=(0, 2.6, 0)),
         obj("Glow", [comp("ParticleSystem", loop=True, playOnAwake=True)], position=(0, 1, 0))])


def level_parts():
    return levels.main_parts(types.SimpleNamespace(obj=obj, comp=comp, renderer=renderer, collider_box=collider_box),
                             ENEMIES, player(), door(), LOCKER_ANIMATOR, scene_weapons.GROUND_LAYER)


LEVEL_FOLDER = levels.MAIN_FOLDER
LEVELS = list(range(LEVEL_TOTAL))

# ---------------------------------------------------------------- the canvas


def hud():
    icons = [ui(f"Icon {k}", anchor=(0, 0.5), at=(40 + 70 * k, 0), size=(60, 60),
                components=[image(PICTURE_ENEMY, (0.88, 0.24, 0.24, 1))]) for k in range(ENEMY_ICONS)]
    return ui("HUD", stretch=True, children=[
        label("LevelText", "", 48, anchor=(0.5, 1), at=(0, -60), size=(400, 70)),
        ui("CoinCounter", anchor=(1, 1), at=(-220, -60), size=(64, 64), components=[image(PICTURE_COIN)],
           children=[label("Balance", "", 44, anchor=(1, 0.5), at=(110, 0), size=(140, 64))]),
        ui("Enemies", anchor=(0, 1), at=(300, -60), size=(600, 70), children=icons, active=False)])


def controls():
    task_info = ui("TaskInfo", anchor=(0, 1), at=(260, -160), size=(480, 120), active=False, children=[
        label("TaskText", "", 28, anchor=(0, 0.5), at=(300, 0), size=(420, 110)),
        ui("InfoButton", anchor=(0, 0.5), at=(50, 0), size=(90, 90),
           components=[image(PICTURE_ROUNDED, (1, 0.8, 0.1, 1)), comp("UI.Button", onClick=[hub_call("GetInformation")]),
                       comp("Animator", controller=INFO_BUTTON_ANIMATOR, updateMode="UnscaledTime")],
           children=[label("Label", "?", 56, stretch=True)])])
    return ui("Controls", stretch=True, active=False, children=[
        # Moving starts the run's movement; letting go fires once, a moment later.
        ui("Joystick", anchor=(0, 0), at=(260, 260), size=(360, 360),
           components=[image(PICTURE_STICK, (1, 1, 1, 0.5)),
                       comp("Input.Joystick", radius=150, deadZone=0.1,
                            onTouchStart=[hub_call("MoveStart"), hub_call("TouchStart")],
                            onTouchEnd=[hub_call("TouchClose")])]),
        ui("LookPad", anchor=(1, 0), at=(-480, 400), size=(900, 700), components=[comp("Input.TouchPad", sensitivity=0.05)]),
        ui("Fire", anchor=(1, 0), at=(-200, 220), size=(220, 220),
           components=[image(PICTURE_AGENT, (1, 1, 1, 0.8)),
                       comp("UI.PointerTrigger", onPointerDown=[hub_call("Fire")], onPointerUp=[hub_call("StopShoot")]),
                       # On a desktop, Space or a click in the open view presses it.
                       comp("Input.KeyShortcut", key="Space", pointerMisses=True)]),
        ui("Crosshair", size=(48, 48), components=[image(PICTURE_STICK, (1, 1, 1, 0.7))]),
        task_info])


def main_panel():
    settings = f"{CANVAS}/Settings"
    return ui("MainPanel", stretch=True, components=[
        comp("Animator", controller=POPUP_ANIMATOR, updateMode="UnscaledTime"), comp("Popup")], children=[
        label("Title", "STILLSHOT", 120, anchor=(0.5, 0.7), size=(1200, 160)),
        label("Hint", "The world waits while you stand still.", 40, anchor=(0.5, 0.58), size=(1200, 60)),
        button("Play", "PLAY", [hub_call("Started")], anchor=(0.5, 0.35), size=(420, 140)),
        button("Sound", "SOUND", [call(settings, "ORVANE.Utilities.SettingsManager", "ToggleSound")],
               anchor=(0, 0), at=(150, 90), size=(220, 90), colour=(0.3, 0.3, 0.35, 1)),
        button("Privacy", "PRIVACY", [call(settings, "ORVANE.Utilities.SettingsManager", "OpenPrivacyPolicy")],
               anchor=(0, 0), at=(400, 90), size=(220, 90), colour=(0.3, 0.3, 0.35, 1)),
        button("MoreGames", "MORE GAMES", [call(settings, "ORVANE.Utilities.SettingsManager", "OpenMoreGames")],
               anchor=(1, 0), at=(-400, 90), size=(260, 90), colour=(0.3, 0.3, 0.35, 1)),
        button("Rate", "RATE US", [call(settings, "ORVANE.Utilities.SettingsManager", "OpenAppURL")],
               anchor=(1, 0), at=(-130, 90), size=(220, 90), colour=(0.3, 0.3, 0.35, 1)),
        *economy.main_panel_controls()])


def objective_panels():
    task = ui("TaskPanel", size=(900, 520), active=False, components=popup_controller(), children=[
        *panel_frame("OBJECTIVE IN REACH"),
        button("Collect", "TAKE IT", [hub_call("TaskCollect")], anchor=(0.5, 0), at=(0, 120), size=(380, 120))])
    transfer = economy.transfer_panel()
    key = ui("KeyPanel", size=(900, 520), active=False, components=popup_controller(), children=[
        *panel_frame("KEY FOUND"),
        ui("Picture", anchor=(0.5, 0.55), size=(160, 160), components=[image(PICTURE_KEY)]),
        button("Collect", "TAKE THE KEY", [hub_call("KeyCollect")], anchor=(0.5, 0), at=(0, 110), size=(420, 110))])
    pictures = [ui(f"Picture {index:02d}", anchor=(0.5, 0.62), size=(200, 200),
                   components=[image(levels.picture_site(LEVEL_FOLDER, index))]) for index in LEVELS]
    info = ui("InfoPanel", size=(1000, 640), active=False, components=popup_controller(), children=[
        *panel_frame("OBJECTIVE"),
        ui("Pictures", stretch=True, children=pictures),
        label("InfoText", "", 34, anchor=(0.5, 0.35), size=(860, 120)),
        button("Close", "OK", [hub_call("CloseInformation")], anchor=(0.5, 0), at=(0, 90), size=(300, 100))])
    return [task, transfer, key, info]


def level_end():
    completed = ui("Completed", stretch=True, active=False, children=[
        label("Title", "LEVEL COMPLETE", 96, anchor=(0.5, 0.75), size=(1200, 130), colour=(0.5, 1, 0.5, 1)),
        ui("Earned", anchor=(0.5, 0.58), size=(400, 80), components=[comp("UI.Text", text="", fontSize=56)],
           children=[ui("Coin", anchor=(0, 0.5), at=(-40, 0), size=(64, 64), components=[image(PICTURE_COIN)])]),
        ui("RewardsGun", anchor=(0.5, 0.53), size=(600, 60), active=False,
           children=[label("Label", "NEXT GUN ON THE WAY", 32, stretch=True), economy.more_weapons_button()]),
        economy.reward_track(), economy.claim_button()])
    failed = ui("Failed", stretch=True, active=False, children=[
        label("Title", "LEVEL FAILED", 96, anchor=(0.5, 0.7), size=(1200, 130), colour=(1, 0.4, 0.4, 1))])
    return ui("LevelEnd", stretch=True, active=False, components=[image(PICTURE_ROUNDED, (0, 0, 0, 0.55))], children=[
        completed, failed, economy.restart_button(),
        button("Continue", "CONTINUE", [hub_call("Action")], anchor=(0.5, 0.12), size=(360, 100), active=False,
               colour=(0.35, 0.35, 0.4, 1))])


def canvas():
    return obj(CANVAS, [comp("UI.RectTransform", sizeDelta=[1920, 1080]), comp("UI.Canvas")], [
        ui("Settings", stretch=True, components=[comp("ORVANE.Utilities.SettingsManager")]),
        hud(), controls(),
        label("Intro", "GET READY", 110, anchor=(0.5, 0.6), size=(1200, 150), active=False),
        label("TaskSign", "OBJECTIVE COMPLETE", 44, anchor=(0.5, 1), at=(0, -140), size=(800, 60),
              colour=(0.5, 1, 0.5, 1), active=False),
        main_panel(), *objective_panels(), level_end(), *economy.canvas_panels()], layer="UI")


# ---------------------------------------------------------------- the hub, sounds, templates


def hub():
    c = CANVAS
    return obj(HUB, [comp("AudioSource", clip=CLIP_WIN, playOnAwake=False), comp("GameHandler",
        TaskCompletedTemplate={"template": "TaskBanner"},
        TaskInfoBtn=f"{c}/Controls/TaskInfo",
        TaskInstruction=[levels.instruction_site(LEVEL_FOLDER, index) for index in LEVELS],
        TaskImage=[f"{c}/InfoPanel/Pictures/Picture {index:02d}" for index in LEVELS],
        TaskText=f"{c}/Controls/TaskInfo/TaskText",
        M_TaskPanel=f"{c}/TaskPanel", M_TransferPanel=f"{c}/TransferPanel", M_CollectKeyPanel=f"{c}/KeyPanel",
        TaskCompleteSign=f"{c}/TaskSign",
        Rating=f"{c}/MainPanel/Rate",
        UICompleted=f"{c}/LevelEnd/Completed", UIFailed=f"{c}/LevelEnd/Failed",
        LiveCountText=f"{c}/LevelEnd/Completed/Earned",
        Levels=[f"Level/{level_name(index)}" for index in LEVELS],
        CanvasTransforms=c, MainPanel=f"{c}/MainPanel",
        TargetImage=f"{c}/HUD/CoinCounter", LevelCountText=f"{c}/HUD/LevelText",
        M_StateButton=f"{c}/LevelEnd/Continue", M_LevelCompleted=f"{c}/LevelEnd",
        M_ControlPanel=f"{c}/Controls", M_LevelIntro=f"{c}/Intro",
        M_RewardsGun=f"{c}/LevelEnd/Completed/RewardsGun",
        SlowON="Sounds/SlowOn", SlowOFF="Sounds/SlowOff", SlowLOOP="Sounds/SlowLoop", WallImpact="Sounds/WallImpact",
        ShowHealth=f"{c}/HUD/Enemies",
        AICount=[f"{c}/HUD/Enemies/Icon {k}" for k in range(ENEMY_ICONS)],
        GreenColor="#3CC85A", RedColor="#E03C3C",
        ClaimButton=f"{c}/LevelEnd/Completed/Claim",
        UIImage={"template": "Coin"},
        Particles=[{"template": "Confetti Gold"}, {"template": "Confetti Blue"}],
        InformationPanel=f"{c}/InfoPanel", InfoBtn=f"{c}/Controls/TaskInfo/InfoButton",
        InformationText=f"{c}/InfoPanel/InfoText")])


def sounds():
    def source(name, clip, loop=False):
        return obj(name, [comp("AudioSource", clip=clip, playOnAwake=False, loop=loop)])
    return obj("Sounds", children=[source("SlowOn", CLIP_SLOW_ON), source("SlowOff", CLIP_SLOW_OFF),
                                   source("SlowLoop", CLIP_SLOW_LOOP, loop=True), source("WallImpact", CLIP_IMPACT)])


def templates():
    return [
        ui("TaskBanner", anchor=(0.5, 0.7), size=(1200, 110), components=[
            comp("UI.Text", text="OBJECTIVE COMPLETE", fontSize=72, color=[0.5, 1, 0.5, 1]),
            comp("ClearParticle", UI=True)]),
        economy.coin_icon(),
        obj("Confetti Gold", [comp("ParticleSystem", duration=1, startLifetime=2), comp("ClearParticle")]),
        obj("Confetti Blue", [comp("ParticleSystem", duration=1.5, startLifetime=2.5), comp("ClearParticle")]),
        obj("BrokenCamera", [collider_box((0.6, 0.4, 0.8)), comp("Rigidbody", mass=2), renderer("Camera"),
                             comp("ClearParticle")]),
        *WEAPONS.templates(),
        *ENEMIES.templates(),
    ]


def scene():
    return {"templates": templates(), "parts": level_parts(), "objects": [
        canvas(), hub(), economy.rewards_object(), economy.ad_facade(), sounds(), WEAPONS.effects(),
        obj("Level", children=[levels.level_site(LEVEL_FOLDER, index, level_name(index)) for index in LEVELS])]}


# ---------------------------------------------------------------- writing


RESOURCE_FIELDS = {"controller", "clip", "OpenClip", "CloseClip", "sprite", "material", "materials", "UI",
                   "HandTexture", *scene_player.RESOURCE_FIELDS}


def named_resources(value, found):
    """Every resource name the scene's fields give, to check each one is written."""
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "fields":
                for field, given in item.items():
                    names = given if isinstance(given, list) else [given]
                    if field in RESOURCE_FIELDS:
                        found.update(name for name in names if isinstance(name, str))
            named_resources(item, found)
    elif isinstance(value, list):
        for item in value:
            named_resources(item, found)
    return found


def main():
    made = scene()
    named = named_resources(made, set()) | levels.header_pictures(SCENE_FILE.parent, LEVEL_FOLDER, LEVELS)
    missing = sorted(name for name in named if name not in written)
    if missing:
        raise SystemExit("the scene and its level files name resources nothing writes: " + ", ".join(missing))
    for folder in GENERATED_FOLDERS:
        shutil.rmtree(RESOURCES / folder, ignore_errors=True)
    for name, (extension, data) in sorted(written.items()):
        file = RESOURCES / (name + extension)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data)
    header = ("// The gameplay scene: every level, the canvas and its panels, the sound sources and the hub.\n"
              "// Generated by scripts/make-main-scene.py; change the script and run it again rather than\n"
              "// editing this file (docs/shipped-scene.md).\n")
    SCENE_FILE.write_text(header + dumps(made) + "\n", encoding="utf-8")
    print(f"wrote {SCENE_FILE.relative_to(ROOT)} ({LEVEL_TOTAL} levels) and {len(written)} resources")


if __name__ == "__main__":
    main()
