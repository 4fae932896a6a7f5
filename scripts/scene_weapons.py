"""The first-person weapons of the shipped scene: the six weapon models under each rig with their
animator controller and sounds, the bullet, pellet, casing and grenade templates, a pickup and a
tossed-gun template per gun, a player ragdoll per skin, and the death and slow-motion effects.

make-main-scene.py imports this module; the resource helpers it passes in (sound, tone, noise,
picture, controller, material and the scene-building blocks) keep every written file in the one
list that script checks and writes.
"""

GUN_TOTAL = 6
SKIN_TOTAL = 7
ENEMY_LAYER = 8     # what the player's eyes look for
GROUND_LAYER = 11   # floors: walked on, never in the way of the eyes
WALL_LAYERS = [0]   # what hides an enemy from the player

# name, magazine, shots per real second, sway, shotgun, automatic reload delay (None: by command)
GUNS = [("Assault Rifle", 30, 10, 4, False, None),
        ("Battle Rifle", 20, 6, 2, False, 1.0),
        ("Shotgun", 6, 1.5, 0.06, True, None),
        ("Pistol", 12, 4, 3, False, 0.8),
        ("SMG", 35, 14, 6, False, None),
        ("Revolver", 6, 2, 1, False, 1.2)]
PELLETS = 5


class Weapons:
    """Everything the weapons add, built once from make-main-scene.py's helpers."""

    def __init__(self, h):
        self.h = h
        self.clip_shot = h.sound("Weapons/Shot", h.noise(0.12))
        self.clip_shotgun = h.sound("Weapons/ShotgunShot", h.noise(0.25))
        self.clip_reload = h.sound("Weapons/Reload", h.tone(0.3, 300, 500))
        self.clip_take_out = h.sound("Weapons/TakeOut", h.tone(0.15, 500, 800))
        self.clip_holster = h.sound("Weapons/Holster", h.tone(0.15, 800, 500))
        self.clip_casing = h.sound("Weapons/Casing", h.tone(0.05, 2500))
        self.animator = h.controller("Weapon", self.controller_fields(),
                                     "A first-person weapon: shots, reloads (their clips call ReloadStart and "
                                     "ReloadClose), attacks, grenades, lowering, the gun toss and the slider layer.")
        skin_colours = [(230, 190, 160, 255), (160, 110, 80, 255), (90, 60, 40, 255), (60, 120, 60, 255),
                        (70, 90, 160, 255), (160, 60, 60, 255), (40, 40, 44, 255)]
        self.hand_pictures = [h.picture(f"Skins/Hands {k}", (h.box(-1, -1, 1, 1), colour))
                              for k, colour in enumerate(skin_colours)]
        self.skin_materials = [h.material(f"Skins/Skin {k}", [c / 255 for c in colour[:3]] + [1])
                               for k, colour in enumerate(skin_colours)]
        self.arms_material = h.material("Arms", [1, 1, 1, 1])
        self.gun_material = h.material("Weapon", [0.12, 0.12, 0.14, 1])

    # ---- the animator controller, shared by every weapon model

    @staticmethod
    def controller_fields():
        trigger = lambda name: {"parameter": name}
        return {
            "parameters": [{"name": "Reload", "type": "trigger"}, {"name": "Attack", "type": "trigger"},
                           {"name": "IsDown", "type": "bool", "default": False},
                           {"name": "Out Of Ammo Slider", "type": "bool", "default": False}],
            "layers": [
                {"name": "Base", "defaultState": "Idle", "states": [
                    {"name": "Idle", "length": 1, "loop": True},
                    {"name": "Fire", "length": 0.15},
                    {"name": "Reload", "length": 1.2, "events": [
                        {"time": 0, "operation": "ReloadStart"},
                        {"time": 1.1, "operation": "ReloadClose"}]},
                    {"name": "Attack", "length": 0.6, "events": [
                        {"time": 0, "operation": "PauseAnimator"},
                        {"time": 0.6, "operation": "UpdateAnimator"}]},
                    {"name": "GrenadeThrow", "length": 0.8},
                    {"name": "Down", "length": 0.3, "loop": True},
                    {"name": "Raise", "length": 0.3, "events": [{"time": 0.3, "operation": "TakeOutWeapon"}]},
                    {"name": "Toss", "length": 0.4, "events": [{"time": 0.2, "operation": "Throw"}]}],
                 "transitions": [
                     {"from": "*", "to": "Reload", "conditions": [trigger("Reload")]},
                     {"from": "*", "to": "Attack", "conditions": [trigger("Attack")]},
                     {"from": "Idle", "to": "Down", "conditions": [{"parameter": "IsDown", "is": True}]},
                     {"from": "Down", "to": "Raise", "conditions": [{"parameter": "IsDown", "is": False}]},
                     {"from": "Raise", "to": "Idle", "exitTime": 1},
                     {"from": "Fire", "to": "Idle", "exitTime": 1},
                     {"from": "Reload", "to": "Idle", "exitTime": 1},
                     {"from": "Attack", "to": "Idle", "exitTime": 1},
                     {"from": "GrenadeThrow", "to": "Idle", "exitTime": 1},
                     {"from": "Toss", "to": "Down", "exitTime": 1}]},
                {"name": "Slider", "weight": 0, "states": [
                    {"name": "Forward", "length": 0.2, "loop": True}, {"name": "Back", "length": 0.2, "loop": True}],
                 "transitions": [
                     {"from": "Forward", "to": "Back", "conditions": [{"parameter": "Out Of Ammo Slider", "is": True}]},
                     {"from": "Back", "to": "Forward",
                      "conditions": [{"parameter": "Out Of Ammo Slider", "is": False}]}]}]}

    # ---- templates

    def templates(self):
        h = self.h
        made = [
            h.obj("Bullet", [h.comp("SphereCollider", radius=0.05),
                             h.comp("Rigidbody", mass=0.02, useGravity=False, collisionDetectionMode="ContinuousDynamic"),
                             h.comp("BulletHandler", Speed=60)]),
            h.obj("Pellet", [h.comp("SphereCollider", radius=0.04),
                             h.comp("Rigidbody", mass=0.01, useGravity=False, collisionDetectionMode="ContinuousDynamic"),
                             h.comp("BulletHandler", Speed=60, Shotgun=True)]),
            h.obj("Casing", [h.comp("AudioSource", clip=self.clip_casing, playOnAwake=True),
                             h.comp("ClearParticle")], layer=2),
            h.obj("Grenade", [h.comp("SphereCollider", radius=0.08), h.comp("Rigidbody", mass=0.4),
                              h.comp("ClearParticle"), h.renderer("Gun")]),
        ]
        for gun, (name, *_rest) in enumerate(GUNS):
            made.append(h.obj(f"Pickup {gun}", [h.collider_box((0.8, 0.8, 0.8), center=(0, 0.4, 0), trigger=True),
                                                 h.comp("Gun", WeaponID=gun), h.renderer("Gun")],
                              [h.obj("Glow", [h.comp("ParticleSystem", loop=True)])]))
            made.append(h.obj(f"Thrown {gun}", [h.collider_box((0.15, 0.2, 0.6)), h.comp("Rigidbody", mass=2),
                                                 h.comp("GunHandler"), h.renderer("Gun")]))
        for skin in range(SKIN_TOTAL):
            made.append(self.ragdoll(f"PlayerRagdoll {skin}", self.skin_materials[skin]))
        return made

    def ragdoll(self, name, look):
        h = self.h
        guns = [h.obj(f"Gun {gun}", [h.renderer("Gun")], active=False) for gun in range(GUN_TOTAL)]
        bone = lambda part, at, size, children=(): h.obj(
            part, [h.collider_box(size), h.comp("Rigidbody", mass=8), h.comp("SkinnedMeshRenderer", materials=[look])],
            children, position=at)
        hips = bone("Hips", (0, 1, 0), (0.4, 0.3, 0.25), [
            bone("Chest", (0, 0.45, 0), (0.45, 0.5, 0.25), [bone("Head", (0, 0.45, 0), (0.25, 0.25, 0.25))]),
            bone("Leg L", (-0.12, -0.5, 0), (0.15, 0.8, 0.15)), bone("Leg R", (0.12, -0.5, 0), (0.15, 0.8, 0.15)),
            bone("Arm R", (0.35, 0.4, 0.1), (0.12, 0.12, 0.6), guns)])
        gun_paths = [f"{name}/Hips/Arm R/Gun {gun}" for gun in range(GUN_TOTAL)]
        return h.obj(name, [h.comp("Ragdoll", Guns=gun_paths)], [hips])

    # ---- the weapon models of one rig

    def models(self, holder_path):
        return [self.model(holder_path, gun) for gun in range(GUN_TOTAL)]

    def model(self, holder_path, gun):
        h = self.h
        name, magazine, rate, sway, shotgun, reload_delay = GUNS[gun]
        path = f"{holder_path}/Gun {gun}"
        pellets = [h.obj(f"Pellet {k}", position=(0.04 * (k - 2), 0.02 * (k % 2), 0.65)) for k in range(PELLETS)]
        weapon = h.comp(
            "Weapon", Crosshair="Canvas/Controls/Crosshair", HandTexture=self.hand_pictures, SwayAmount=sway,
            ShotGun=shotgun, AutomaticGun=not shotgun and rate >= 10, Firerate=rate, ammo=magazine,
            autoReload=reload_delay is not None, autoReloadDelay=reload_delay or 0,
            muzzleParticles=f"{path}/Muzzle", mainAudioSource=f"{path}/Hands", shootAudioSource=f"{path}",
            Templates={"bulletTemplate": {"template": "Pellet" if shotgun else "Bullet"},
                       "casingTemplate": {"template": "Casing"}, "grenadeTemplate": {"template": "Grenade"}},
            Spawnpoints={"casingSpawnPoint": f"{path}/Ejector", "bulletSpawnPoint": f"{path}/Muzzle",
                         "grenadeSpawnPoint": f"{path}/Hand"},
            ShotGunSpawnpoints={"bulletSpawnPoint": [f"{path}/Pellets/Pellet {k}" for k in range(PELLETS)] if shotgun
                                else [], "useRandomBulletSpawnRotation": shotgun},
            Gun={"template": f"Thrown {gun}"},
            SoundClips={"shootSound": self.clip_shotgun if shotgun else self.clip_shot,
                        "takeOutSound": self.clip_take_out, "holsterSound": self.clip_holster,
                        "reloadSoundOutOfAmmo": self.clip_reload, "reloadSoundAmmoLeft": self.clip_take_out})
        return h.obj(f"Gun {gun}", [
            h.comp("Animator", controller=self.animator), weapon,
            h.comp("AudioSource", clip=self.clip_shotgun if shotgun else self.clip_shot, playOnAwake=False),
            h.comp("MeshRenderer", materials=[self.gun_material])], [
            h.obj("Hands", [h.comp("AudioSource", clip=self.clip_reload, playOnAwake=False),
                            h.comp("SkinnedMeshRenderer", materials=[self.arms_material])]),
            h.obj("Muzzle", [h.comp("ParticleSystem", duration=0.1, startLifetime=0.1, loop=False, playOnAwake=False)],
                  position=(0, 0.05, 0.6)),
            h.obj("Ejector", position=(0.12, 0.05, 0.2)),
            h.obj("Hand", position=(-0.2, 0, 0.4)),
            h.obj("Pellets", children=pellets)], active=gun == 0)

    def rig_fields(self, level_path):
        """The weapons' fields of a level's WeaponHandler."""
        return dict(Ragdoll=[{"template": f"PlayerRagdoll {skin}"} for skin in range(SKIN_TOTAL)],
                    FOG="Effects/FOG", Blocks="Effects/Blocks", WarpParticle="Effects/Warp",
                    WeaponParticle=[{"template": f"Pickup {gun}"} for gun in range(GUN_TOTAL)],
                    WeaponPos="{list:weapons}")  # the level file's weapon places, filled in by the builder

    def eyes(self):
        """The player's scanner on the gun holder, at eye height: it sees enemies through nothing but walls."""
        return self.h.comp("PlayerArea", viewRadius=30, viewAngle=90, targetMask=[ENEMY_LAYER],
                           obstacleMask=WALL_LAYERS)

    def effects(self):
        """Shared by every level: the fog and blocks shown at the player's death, and the warp of slow motion."""
        h = self.h
        return h.obj("Effects", children=[
            h.obj("FOG", [h.comp("ParticleSystem", loop=True)], active=False),
            h.obj("Blocks", [h.renderer("Wall")], active=False),
            h.obj("Warp", [h.comp("ParticleSystem", loop=True, useUnscaledTime=True)], active=False)])
