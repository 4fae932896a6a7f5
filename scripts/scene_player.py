"""The first-person player rig of every level, and the data assets it shares, for make-main-scene.py.

The body (the level's "Player" object) carries the input adapter, the kinematic mover and the
movement controller; below it the yaw transform "Look" carries the look controller, its first
child "Pitch" tilts, "Breath" breathes and "Main Camera" is the view. Every rig shares the same
input and tuning assets under data/resources/Player/.
"""

FOLDER = "Player"
MOVEMENT_INPUT = f"{FOLDER}/MovementInputData"
CAMERA_INPUT = f"{FOLDER}/CameraInputData"
INTERACTION_INPUT = f"{FOLDER}/InteractionInputData"
PICKABLE_INPUT = f"{FOLDER}/PickableInputData"
HEAD_BOB = f"{FOLDER}/HeadBobData"
BREATHING = f"{FOLDER}/BreathingNoise"

# Scene fields that name these assets, so the generator can check each one is written.
RESOURCE_FIELDS = {"movementInputData", "cameraInputData", "camInputData", "headBobData", "data"}

EYE_HEIGHT = 1.6
JOYSTICK = "Canvas/Controls/Joystick"
LOOK_PAD = "Canvas/Controls/LookPad"


def ease(start=(0, 0), end=(1, 1)):
    return {"preset": "easeInOut", "start": list(start), "end": list(end)}


def wave(period):
    """One smooth swing up, down and back over `period`, repeated for ever."""
    q = period / 4
    return {"keys": [[0, 0], [q, 1], [2 * q, 0], [3 * q, -1], [period, 0]],
            "preWrapMode": "Loop", "postWrapMode": "Loop"}


def asset(type_name, fields, comment):
    return comment, {"type": type_name, "fields": fields}


def assets():
    """name -> (comment, file content) of every data asset the rigs name."""
    return {
        MOVEMENT_INPUT: asset("MovementInputData", {}, "The body's input: the adapter writes it every frame."),
        CAMERA_INPUT: asset("CameraInputData", {}, "The view's input: the adapter writes it every frame."),
        INTERACTION_INPUT: asset("InteractionInputData", {}, "Interaction flags; nothing raises them yet."),
        PICKABLE_INPUT: asset("PickableInputData", {}, "Pick-up flags; nothing raises them yet."),
        HEAD_BOB: asset("HeadBobData", {
            "xCurve": wave(1), "yCurve": wave(0.5),
            "xAmplitude": 0.04, "yAmplitude": 0.03, "xFrequency": 1, "yFrequency": 1,
            "runAmplitudeMultiplier": 1.5, "runFrequencyMultiplier": 1.4,
            "crouchAmplitudeMultiplier": 0.5, "crouchFrequencyMultiplier": 0.7},
            "Head bob: a sideways sway a second and a bounce each step, repeating while the body walks."),
        BREATHING: asset("PerlinNoiseData", {"transformTarget": "Rotation", "amplitude": 1, "frequency": 0.3},
                         "Breathing: the view drifts by about half a degree, slowly."),
    }


def input_handler():
    return {"type": "InputHandler", "fields": {
        "cameraInputData": CAMERA_INPUT, "movementInputData": MOVEMENT_INPUT,
        "MoveInputs": JOYSTICK, "CameraInputs": LOOK_PAD}}


def mover():
    # The controller puts the centre at (0, height / 2 + skin width, 0.15) on its first frame.
    return {"type": "CharacterController", "fields": {
        "center": [0, 1.08, 0.15], "height": 2, "radius": 0.4, "slopeLimit": 45, "stepOffset": 0.3}}


def controller():
    # The wall cast starts at the capsule's centre: it must reach past the capsule (radius 0.4
    # plus skin 0.08) to meet a wall.
    return {"type": "FirstPersonController", "fields": {
        "movementInputData": MOVEMENT_INPUT, "headBobData": HEAD_BOB,
        "rayObstacleLength": 0.5, "rayObstacleSphereRadius": 0.1,
        "landCurve": {"keys": [[0, 0], [0.25, -1], [1, 0]]}}}


def look(camera_components=()):
    """The yaw transform and everything below it, down to the camera (the main camera, with
    `camera_components` beside its Camera)."""
    look_controller = {"type": "CameraController", "fields": {
        "camInputData": CAMERA_INPUT,
        "sensitivity": [180, 120], "smoothAmount": [12, 12], "lookAngleMinMax": [-70, 70],
        "cameraZoom": {"zoomFOV": 30, "zoomCurve": ease(), "zoomTransitionDuration": 0.25,
                       "runFOV": 70, "runCurve": ease(), "runTransitionDuration": 0.4,
                       "runReturnTransitionDuration": 0.3},
        "cameraSway": {"swayAmount": 3, "swaySpeed": 2, "returnSpeed": 3, "changeDirectionMultiplier": 4,
                       "swayCurve": {"keys": [[-1, 1], [0, 0], [1, 1]]}}}}
    camera = {"name": "Main Camera", "tag": "MainCamera",
              "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}, *camera_components]}
    breath = {"name": "Breath", "components": [{"type": "CameraBreathing", "fields": {"data": BREATHING, "z": False}}],
              "children": [camera]}
    pitch = {"name": "Pitch", "children": [breath]}
    return {"name": "Look", "position": [0, EYE_HEIGHT, 0], "components": [look_controller], "children": [pitch]}
