"""The enemies and hostages of the shipped scene: soldier, special-agent and boss templates placed in
each level with their scanner, path-finding agent, mover, muzzle, two bullet options, ragdoll, drop
and animation controller; the level's patrol points; free-standing and caged hostages.

make-main-scene.py imports this module and passes in its scene-building helpers, as it does for
scene_weapons.py.
"""

import scene_weapons

PLAYER_LAYER = 10      # what the enemies' eyes look for
ATTACK_DISTANCE = 8    # an enemy stops and fires this close to the player
FIXED_ENEMIES = [1, 1, 2, 2]  # the four teaching levels


def enemy_count(index):
    """One or two in the teaching levels, then more the further down the list."""
    return FIXED_ENEMIES[index] if index < len(FIXED_ENEMIES) else min(5, 1 + (index - 4) // 4)


def is_boss_level(index, kind):
    """Every other special-agent level sends a boss instead."""
    return kind == "agent" and ((index - 4) // 6) % 2 == 1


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

    # ---- one level's enemies, patrol points and hostages

    def places(self, index, count, depth):
        if index < len(FIXED_ENEMIES):
            return [(0, 0, depth - 10), (-5, 0, depth - 6)][:count]  # the first stands in plain view
        return [(-6 + 12 * (k + 0.5) / count, 0, depth - 10 + 3 * (k % 2)) for k in range(count)]

    def enemies(self, path, index, kind, depth):
        count = enemy_count(index)
        boss = is_boss_level(index, kind)
        made = [self.enemy(f"{path}/Enemy {k}", k, place, special=kind == "agent" and k == 0 and not boss,
                           boss=boss and k == 0, level_path=path)
                for k, place in enumerate(self.places(index, count, depth))]
        return made + [self.patrol(path, depth)]

    def enemy(self, path, k, place, special, boss, level_path):
        h = self.h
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
        return h.obj(path.rsplit("/", 1)[1], [
            h.comp("AIController", **fields), h.comp("AIInput"),
            h.comp("NavMeshAgent", speed=2.5, stoppingDistance=ATTACK_DISTANCE, updatePosition=False,
                   updateRotation=False),
            h.comp("CharacterController", center=[0, 1, 0], height=2, radius=0.4),
            h.comp("Character.CharacterMover", speed=2.5),
            h.comp("AudioSource", clip=self.clip_enemy_shot, playOnAwake=False)],
            children, position=place, rotation=(0, 180, 0), layer=scene_weapons.ENEMY_LAYER)

    def patrol(self, path, depth):
        h = self.h
        points = [(-5, 0, depth - 5), (5, 0, depth - 5), (5, 0, depth - 12), (-5, 0, depth - 12)]
        return h.obj("Patrol", [h.comp("PatrolPoints", PatrolPoint=[f"{path}/Patrol/Point {k}" for k in range(4)])],
                     [h.obj(f"Point {k}", position=at) for k, at in enumerate(points)])

    def hostages(self, path, depth):
        """One free-standing hostage, let go once the building is clear, and one in a cage the
        player opens by coming close; both run to the safe spot by the entrance."""
        h = self.h

        def hostage(name, at, caged):
            extra = dict(Cage=True, CageAnimator=f"{path}/{name} Cage") if caged else {}
            return h.obj(name, [
                h.comp("Hostage", Target=f"{path}/Safe Spot", **extra), h.comp("HostageInput"),
                h.comp("NavMeshAgent", speed=3.5, updatePosition=False, updateRotation=False),
                h.comp("CharacterController", center=[0, 0.9, 0], height=1.8, radius=0.4),
                h.comp("Character.CharacterMover", speed=3.5)],
                [h.obj("Model", [h.comp("Animator", controller=self.hostage_animator), h.renderer("Hostage")])],
                position=at)

        cage = h.obj("Hostage 1 Cage", [h.comp("Animator", controller=self.cage_animator), h.renderer("Wall")],
                     position=(4, 0, depth - 3))
        return [hostage("Hostage 0", (-4, 0, depth - 3), False), hostage("Hostage 1", (4, 0, depth - 3), True),
                cage, h.obj("Safe Spot", position=(-5, 0, 0))]
