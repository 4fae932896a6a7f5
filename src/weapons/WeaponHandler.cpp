#include "weapons/WeaponHandler.h"

#include <algorithm>

#include "ai/AIController.h"
#include "level/DoorHandler.h"
#include "level/GameHandler.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "player/InputHandler.h"
#include "weapons/WeaponHolder.h"

using engine::GameObject;
using engine::Prefs;
using engine::Ref;

ENGINE_DEFINE_TYPE(WeaponHandler, "WeaponHandler") {
    type.Field("SkinID", &WeaponHandler::SkinID)
        .Field("DestroyCamera", &WeaponHandler::DestroyCamera)
        .Field("Hostages", &WeaponHandler::Hostages)
        .Field("FOG", &WeaponHandler::FOG)
        .Field("Blocks", &WeaponHandler::Blocks)
        .Field("Input", &WeaponHandler::Input)
        .Field("InAction", &WeaponHandler::InAction)
        .Field("WeaponHolder", &WeaponHandler::WeaponHolder)
        .Field("BackDoor", &WeaponHandler::BackDoor)
        .Field("FrontDoor", &WeaponHandler::FrontDoor)
        .Field("Weapons", &WeaponHandler::Weapons)
        .Field("SpawnWeapon", &WeaponHandler::SpawnWeapon)
        .Field("WeaponParticle", &WeaponHandler::WeaponParticle)
        .Field("ActiveWeaponParticle", &WeaponHandler::ActiveWeaponParticle)
        .Field("WeaponPos", &WeaponHandler::WeaponPos)
        .Field("RandomID", &WeaponHandler::RandomID)
        .Field("RandomPos", &WeaponHandler::RandomPos);
    type.Operation("ActiveWeapon", &WeaponHandler::ActiveWeapon)
        .Operation("Fire", &WeaponHandler::Fire)
        .Operation("StopShoot", &WeaponHandler::StopShoot)
        .Operation("SpawnWeaponParticle", &WeaponHandler::SpawnWeaponParticle);
}

void WeaponHandler::Awake() {
    Instance = this;
    if (auto* holder = GetComponentInChildren<::WeaponHolder>(true)) WeaponHolder = &holder->transform();
}

void WeaponHandler::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void WeaponHandler::Start() {
    ActiveWeapon(Prefs::GetInt(SelectGun));
    Input = GetComponent<InputHandler>();
}

void WeaponHandler::ActiveWeapon(int Target) {
    for (int i = 0; i < int(Weapons.size()); ++i) {
        GameObject* model = Weapons[i].get();
        if (i == Target) {
            Prefs::SetInt(SelectGun, Target);
            if (model) model->SetActive(true);
        } else if (model) {
            model->SetActive(false);
        }
    }
}

void WeaponHandler::Fire() {
    GameHandler* level = GameHandler::Instance.get();
    if (!level || !level->StartGame) return;
    const bool wonAndOver = level->LevelCompleted && !engine::FindObjectOfType<AIController>() && level->TaskCompleted;
    if (wonAndOver) return;
    StartCoroutine(FastFire());
}

// The shot itself belongs to the active weapon, which comes with the weapon models.
void WeaponHandler::StopShoot() {}

engine::Routine WeaponHandler::FastFire() {
    InAction = true;
    co_await engine::WaitForSecondsRealtime{0.005f};
    InAction = false;
}

void WeaponHandler::SpawnWeaponParticle() {
    if (SpawnWeapon) return;
    const int selected = Prefs::GetInt(SelectGun);
    for (int i = 0; i < int(WeaponParticle.size()); ++i) {
        const bool unlocked = Prefs::GetInt(GunPrefs + std::to_string(i)) == 1;
        const bool listed = std::ranges::find(ActiveWeaponParticle, WeaponParticle[i]) != ActiveWeaponParticle.end();
        if (unlocked && i != selected && !listed) ActiveWeaponParticle.push_back(WeaponParticle[i]);
    }
    if (ActiveWeaponParticle.empty() || WeaponPos.empty()) return;
    engine::Random& random = engine().random();
    RandomID = random.Range(0, int(ActiveWeaponParticle.size()));
    RandomPos = random.Range(0, int(WeaponPos.size()));
    GameObject* pickup = ActiveWeaponParticle[RandomID].get();
    engine::Transform* place = WeaponPos[RandomPos].get();
    if (pickup && place) engine::Instantiate(*pickup, place);
    SpawnWeapon = true;
}
