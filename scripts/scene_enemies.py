"""The enemies and hostages of the shipped scene: the soldier, special-agent and boss parts the level
builder places (scene_levels.py) with their scanner, path-finding agent, mover, muzzle, two bullet
options, ragdoll, drop and animation controller; the patrol; free-standing and caged hostages.

make-main-scene.py imports this module and passes in its scene-building helpers, as it does for
scene_weapons.py.
"""

import scene_weapons

PLAYER_LAYER = 10      # what the enemies' eyes look for
ATTACK_DISTANCE = 8    # an enemy stops and fires this close to the player


class Enemies:
    """Everything the enemies and hostages add, built once from make-main-scene.py's helpers."""

    def __init__(self, h):
        self.h = h
        self.clip_enemy_shot = h.sound("Enemies/Shot", h.noise(0.1))
        self.clip_hit = h.sound("Enemies/Hit", h.tone(0.12, 220, 110))
        trigger = lambda name: {"parameter": name}
        self.soldier_animator = h.controller("Enemy", {
            "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "IsHit", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": True},
                {"name": "Fire", "length": 0.2, "events": [{"time": 0, "operation": "PauseAnimator"},
                                                           {"time": 0.2, "operation": "UpdateAnimator"}]},
                {"name": "Hit", "length": 0.3}],
                "transitions": [{"from": "*", "to": "Fire", "conditions": [trigger("Fire")]},
                                {"from": "*", "to": "Hit", "conditions": [trigger("IsHit")]},
                                {"from": "Fire", "to": "Idle", "exitTime": 1},
                                {"from": "Hit", "to": "Idle", "exitTime": 1}]}]},
            "An enemy soldier: a shot (slowed with the world while it plays) and a flinch when hit.")
        self.hostage_animator = h.controller("Hostage", {
            "parameters": [{"name": "IsRunning", "type": "bool", "default": False},
                           {"name": "IsIdle", "type": "bool", "default": True}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": True}, {"name": "Run", "length": 0.6, "loop": True}],
                "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRunning", "is": True}]},
                                {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsIdle", "is": True}]}]}]},
            "A hostage: stands until freed, then runs.")
        self.cage_animator = h.controller("Cage", {
            "parameters": [{"name": "IsOpen", "type": "bool", "default": False}],
            "layers": [{"name": "Base", "defaultState": "Shut", "states": [
                {"name": "Shut", "length": 1, "loop": True}, {"name": "Open", "length": 0.8}],
                "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "IsOpen", "is": True}]}]}]},
            "A hostage's cage: swings open once.")

    # ---- templates

    def templates(self):
        h = self.h
        bullet = lambda name, radius: h.obj(name, [
            h.comp("SphereCollider", radius=radius),
            h.comp("Rigidbody", mass=0.02, useGravity=False, collisionDetectionMode="ContinuousDynamic"),
            h.comp("BulletHandler", Speed=40)])
        bone = lambda part, at, size, children=(): h.obj(
            part, [h.collider_box(size), h.comp("Rigidbody", mass=10), h.renderer("Enemy")], children, position=at)
        ragdoll = h.obj("EnemyRagdoll", children=[bone("Hips", (0, 1, 0), (0.4, 0.3, 0.25), [
            bone("Chest", (0, 0.45, 0), (0.45, 0.5, 0.25), [bone("Head", (0, 0.45, 0), (0.25, 0.25, 0.25))]),
            bone("Leg L", (-0.12, -0.5, 0), (0.15, 0.8, 0.15)), bone("Leg R", (0.12, -0.5, 0), (0.15, 0.8, 0.15))])])
        return [bullet("EnemyBullet Heavy", 0.08), bullet("EnemyBullet Light", 0.05), ragdoll,
                h.obj("EnemyDrop", [h.renderer("Coins")])]

    # ---- the parts a level's enemies, patrol and hostages are built from (scene_levels.py)

    def parts(self):
        """Soldier, special agent and boss; the patrol; free and caged hostages, the cage."""
        return {"Soldier": self.enemy(False, False), "Agent": self.enemy(True, False), "Boss": self.enemy(False, True),
                "Patrol": self.h.obj("Patrol", [self.h.comp("PatrolPoints", PatrolPoint="{list:patrol}")]),
                **self.hostage_parts()}

    def enemy(self, special, boss):
        h = self.h
        path, level_path = "{self}", "{level}"
        look = "Agent" if special or boss else "Enemy"
        fields = dict(SpecialAgent=special, IsBoss=boss, Area=f"{path}/Eyes", m_Model=f"{path}/Model",
                      Center=f"{path}/Center", AttackDistance=ATTACK_DISTANCE,
                      BulletOptions=[{"template": "EnemyBullet Heavy"}, {"template": "EnemyBullet Light"}],
                      MuzzleFire=f"{path}/Model/Muzzle/Flash", SpawnBullets=f"{path}/Model/Muzzle",
                      Ragdoll={"template": "EnemyRagdoll"}, Prize={"template": "EnemyDrop"},
                      PlayerHit=f"{level_path}/Player/Holder", HitAudio=f"{path}/Hit")
        children = [
            h.obj("Eyes", [h.comp("AIArea", viewRadius=25, viewAngle=100, targetMask=[PLAYER_LAYER],
                                  obstacleMask=scene_weapons.WALL_LAYERS)], position=(0, 1.6, 0)),
            h.obj("Center", position=(0, 1.2, 0)),
            h.obj("Hit", [h.comp("AudioSource", clip=self.clip_hit, playOnAwake=False)]),
            h.obj("Model", [h.comp("Animator", controller=self.soldier_animator), h.comp("AnimatorController"),
                            h.renderer(look)],
                  [h.obj("Muzzle", children=[h.obj("Flash", [h.comp("ParticleSystem", loop=True)], active=False)],
                         position=(0.25, 1.4, 0.7))])]
        if boss:
            fields["UISlider"] = f"{path}/Health Bar"
            children.append(h.obj("Health Bar", [h.comp("UI.Slider", minValue=0, maxValue=9, value=9)],
                                  position=(0, 2.3, 0)))
        return h.obj("Enemy", [
            h.comp("AIController", **fields), h.comp("AIInput"),
            h.comp("NavMeshAgent", speed=2.5, stoppingDistance=ATTACK_DISTANCE, updatePosition=False,
                   updateRotation=False),
            h.comp("CharacterController", center=[0, 1, 0], height=2, radius=0.4),
            h.comp("Character.CharacterMover", speed=2.5),
            h.comp("AudioSource", clip=self.clip_enemy_shot, playOnAwake=False)],
            children, layer=scene_weapons.ENEMY_LAYER)

    def hostage_parts(self):
        """A free-standing hostage, let go once the building is clear, and one in a cage the player
        opens by coming close; both run to the level's safe spot."""
        h = self.h

        def hostage(name, caged):
            extra = dict(Cage=True, CageAnimator="{self} Cage") if caged else {}
            return h.obj(name, [
                h.comp("Hostage", Target="{level}/Safe Spot", **extra), h.comp("HostageInput"),
                h.comp("NavMeshAgent", speed=3.5, updatePosition=False, updateRotation=False),
                h.comp("CharacterController", center=[0, 0.9, 0], height=1.8, radius=0.4),
                h.comp("Character.CharacterMover", speed=3.5)],
                [h.obj("Model", [h.comp("Animator", controller=self.hostage_animator), h.renderer("Hostage")])])

        return {"Hostage": hostage("Hostage", False), "Caged Hostage": hostage("Hostage", True),
                "Cage": h.obj("Cage", [h.comp("Animator", controller=self.cage_animator), h.renderer("Wall")])}
