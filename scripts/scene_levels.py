"""The levels of a generated scene: the level roots, each built from its level file when the scene
loads (docs/level-format.md), and the parts the level builder copies from.

A level root in the scene is a build value, {"$build": "Level", "file": ..., "name": ...}: the game's
level builder reads the file and makes the root's floor, walls, rig, door, objective, enemies and
the rest from the parts below, placing each on its tile. The parts hold every component field;
strings in them may name "{level}" (the level root's path) and "{self}" (the placed object's path),
and whole values "{list:...}", "{is:KIND}" and "{transfer:MODE}" that the builder fills in
(docs/shipped-scene.md lists them). The hub's instructions and the info panel's pictures are build
values too, read from the level files' headers.

make-main-scene.py and make-autoaim-scene.py import this module and pass in their building blocks.
"""

MAIN_FOLDER = "main"
AUTOAIM_FOLDER = "autoaim"
START_AT = [0, 0, -2]  # where every level's start tile lands in the scene


def level_file(folder, index):
    """The level file of a level index, as the scene names it (relative to data/scenes/)."""
    return f"../levels/{folder}/level-{index:02d}.level"


def header_pictures(scenes_folder, folder, indices):
    """The pictures the level files' headers name, so that the scene scripts can check each is written."""
    found = set()
    for index in indices:
        for line in (scenes_folder / level_file(folder, index)).read_text(encoding="utf-8").splitlines():
            if line.strip() == "map:":
                break
            key, _, value = line.partition(":")
            if key.strip() == "picture":
                found.add(value.strip())
    return found


def level_site(folder, index, name):
    return {"$build": "Level", "file": level_file(folder, index), "name": name, "startAt": START_AT}


def instruction_site(folder, index):
    return {"$build": "LevelInstruction", "file": level_file(folder, index)}


def picture_site(folder, index):
    return {"$build": "LevelPicture", "file": level_file(folder, index)}


def unplaced(made):
    """A part: where it stands and how it turns are the builder's; a position left in is an offset."""
    made.pop("rotation", None)
    made.pop("position", None)
    return made


def structure_parts(h, ground_layer):
    """Static boxes the builder sizes: floor (on the ground layer), walls, low cover, lintels."""
    box = lambda name, look, layer=None: h.obj(name, [h.collider_box((1, 1, 1)), h.renderer(look)], layer=layer)
    return {"Floor": box("Floor", "Floor", ground_layer), "Wall": box("Wall", "Wall"),
            "Cover": box("Cover", "Cover"), "Lintel": box("Lintel", "Wall")}


def objective_parts(h, locker_animator):
    """The props of every objective kind."""
    computer = h.obj("Computer", [
        h.comp("Task", State="Computer", TransferData="{transfer:TransferData}", ExtractData="{transfer:ExtractData}",
               UploadData="{transfer:UploadData}"),
        h.comp("Outline", color=[0.3, 0.8, 1, 1]), h.collider_box((1.5, 1, 0.8), center=(0, 0.5, 0)),
        h.renderer("Computer")])
    stacks = [h.obj(f"Stack {n}", [h.comp("StackHandler", OnHold=True, UIImage={"template": "Coin"}),
                                   h.renderer("Coins")], position=(0, 0.4 * n, 0)) for n in (1, 2)]
    locker = h.obj("Locker", [h.comp("Animator", controller=locker_animator),
                              h.collider_box((2, 2.5, 2), center=(0, 1.25, 0), trigger=True),
                              h.comp("Locker", Positions="{list:lockerSpots}", Stack01="{self}/Stack 1",
                                     Stack02="{self}/Stack 2"),
                              h.renderer("Locker")], stacks)
    # Mounted 3 m up, 0.4 m off the wall behind it (the tile's centre is 1 m from the wall).
    camera = h.obj("Camera", [h.collider_box((0.6, 0.4, 0.8), trigger=True),
                              h.comp("CCTV", CrackOBJ={"template": "BrokenCamera"}), h.renderer("Camera")],
                   position=(0, 3, -0.6))
    return {
        "Item": h.obj("Item", [h.comp("Task", State="Finding", Positions="{list:item}"), h.renderer("Objective")]),
        "Computers": h.obj("Computers", [h.comp("ComputerTarget", Targets="{list:computers}")]),
        "Computer": computer,
        "Key": h.obj("Key", [h.comp("Task", State="Key", Positions="{list:keySpots}"), h.comp("Key"),
                             h.renderer("Objective")]),
        "Locker": locker,
        "Camera": camera,
        "Coins": h.obj("Coins", [h.comp("StackHandler", UIImage={"template": "Coin"}), h.renderer("Coins")],
                       position=(0, 0.2, 0)),
    }


def main_parts(h, enemies, player, door, locker_animator, ground_layer):
    """Every part of the gameplay scene's levels."""
    return {**structure_parts(h, ground_layer), "Player": unplaced(player), "Door": unplaced(door),
            **objective_parts(h, locker_animator), **enemies.parts()}
