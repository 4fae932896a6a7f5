"""The shipped scene's economy, for scripts/make-main-scene.py: the coin icon, coin stacks, the
file-transfer panel, the reward track and gift panel, the gun and skin selection screen, the
advert controls and the ad facade.

make-main-scene.py binds itself first (bind), so the building blocks (obj, comp, ui, picture...)
are the ones the rest of the scene uses.
"""

K = None  # the scene script, bound before anything here is built

GUN_TOTAL = 6
SKIN_TOTAL = 7
SKIN_PRICE = 500
TRACK_GUNS = [2, 3, 4, 5]  # the shop gun each of the four track guns unlocks
SHOP = "Canvas/Shop"
SELECTION = "Canvas/SelectionPanel"
GIFT = "Canvas/GiftPanel"
TRANSFER = "Canvas/TransferPanel"
COMPLETED = "Canvas/LevelEnd/Completed"
REWARDS = "Rewards"

pictures = {}


def bind(kit):
    """Takes the scene script's building blocks and makes the pictures and animators used here."""
    global K
    K = kit
    gold, grey, dark, white = K.GOLD, K.GREY, K.DARK, K.WHITE
    box, disc, ring, rounded = K.box, K.disc, K.ring, K.rounded
    gun_colours = [(90, 90, 100, 255), (60, 60, 70, 255), (120, 90, 60, 255), (150, 110, 70, 255),
                   (80, 100, 80, 255), (40, 40, 45, 255)]
    for gun, colour in enumerate(gun_colours):
        barrel = 0.55 + 0.07 * gun
        pictures[f"gun{gun}"] = K.picture(f"Guns/Gun {gun}", (box(-0.8, -0.05, barrel, 0.2), colour),
                                          (box(-0.7, -0.6, -0.45, 0.0), colour), (box(-0.1, -0.3, 0.05, 0.0), dark))
    skin_colours = [(230, 190, 160, 255), (190, 140, 100, 255), (120, 80, 50, 255), (80, 140, 80, 255),
                    (60, 90, 160, 255), (160, 60, 60, 255), (40, 40, 40, 255)]
    for skin, colour in enumerate(skin_colours):
        pictures[f"skin{skin}"] = K.picture(f"Skins/Skin {skin}", (rounded(0.45, 0.8, 0.3, cy=-0.1), colour),
                                            (disc(0, 0.55, 0.3), colour))
    pictures["lock"] = K.picture("UI/Lock", (ring(0, 0.25, 0.45, 0.28), grey), (rounded(0.6, 0.45, 0.1, cy=-0.3), grey))
    pictures["lockSelected"] = K.picture("UI/LockSelected", (ring(0, 0.25, 0.45, 0.28), gold),
                                         (rounded(0.6, 0.45, 0.1, cy=-0.3), gold))
    pictures["frame"] = K.picture("UI/Frame", (rounded(1.0, 1.0, 0.25), (70, 72, 80, 255)))
    pictures["frameSelected"] = K.picture("UI/FrameSelected", (rounded(1.0, 1.0, 0.25), gold),
                                          (rounded(0.85, 0.85, 0.2), (70, 72, 80, 255)))
    pictures["tab"] = K.picture("UI/Tab", (rounded(1.0, 0.6, 0.3), (70, 72, 80, 255)))
    pictures["tabSelected"] = K.picture("UI/TabSelected", (rounded(1.0, 0.6, 0.3), (40, 150, 240, 255)))
    pictures["gift"] = K.picture("UI/Gift", (box(-0.7, -0.8, 0.7, 0.3), (200, 50, 60, 255)),
                                 (box(-0.8, 0.3, 0.8, 0.55), (220, 60, 70, 255)), (box(-0.1, -0.8, 0.1, 0.55), gold))
    pictures["upload"] = K.picture("UI/Cloud", (disc(-0.35, -0.1, 0.35), white), (disc(0.2, 0.05, 0.45), white),
                                   (box(-0.7, -0.45, 0.7, -0.1), white))
    pictures["storage"] = K.picture("UI/FileStorage", (rounded(0.7, 0.85, 0.15), grey),
                                    (box(-0.5, 0.3, 0.5, 0.4), dark), (box(-0.5, -0.1, 0.5, 0.0), dark))
    pictures["pendrive"] = K.picture("UI/PenDrive", (rounded(0.3, 0.7, 0.1, cy=-0.2), grey),
                                     (box(-0.15, 0.5, 0.15, 0.85), white))
    global TRANSFER_ANIMATOR
    TRANSFER_ANIMATOR = K.controller("TransferPanel", {
        "parameters": [{"name": "IsProcess", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "states": [
            {"name": "Open", "length": 0.25, "events": [{"time": 0, "operation": "Open"}]},
            {"name": "Close", "length": 0.25, "events": [{"time": 0.25, "operation": "Close"}]}]}]},
        "The transfer panel: a popup whose \"IsProcess\" marks a transfer under way.")


# ---------------------------------------------------------------- coins


def coin_icon():
    """The flying coin icon: it credits its coins as it appears and glides to the counter."""
    return K.ui("Coin", size=(64, 64), components=[K.image(K.PICTURE_COIN), K.comp("UIPosition", Speed=5)])


# ---------------------------------------------------------------- adverts


def ad_facade():
    """The facade and its three units, on one object."""
    return K.obj("Ads", [K.comp("ORVANE.Ads.AdManager"), K.comp("ORVANE.Ads.BannerAds"),
                         K.comp("ORVANE.Ads.InterstitialAds"), K.comp("ORVANE.Ads.RewardedAds")])


def advert_button(path, words, kind, advert, colour=(0.95, 0.65, 0.1, 1), **placement):
    """A button that shows one advert through its own AdViewer; path is where it sits."""
    name = path.rsplit("/", 1)[1]
    field = "interstitialAdType" if kind == "Interstitial" else "rewardedAdType"
    made = K.button(name, words, [K.call(path, "ORVANE.Ads.AdViewer", "ViewAd")], colour=colour, **placement)
    made["components"].append(K.comp("ORVANE.Ads.AdViewer", adType=kind, **{field: advert}))
    return made


def main_panel_controls():
    panel = "Canvas/MainPanel"
    return [
        advert_button(f"{panel}/WatchAndEarn", "WATCH +150", "Rewarded", "WatchAndEarn",
                      anchor=(0.5, 0.2), at=(-330, 0), size=(300, 100)),
        K.button("Guns", "GUNS", [K.call(SHOP, "Characters", "OpenGunSelection")],
                 anchor=(0.5, 0.2), at=(0, 0), size=(260, 100), colour=(0.3, 0.3, 0.35, 1)),
        K.button("Skins", "SKINS", [K.call(SHOP, "Characters", "OpenSkinSelection")],
                 anchor=(0.5, 0.2), at=(300, 0), size=(260, 100), colour=(0.3, 0.3, 0.35, 1))]


def claim_button():
    """The level-complete claim: the extra-rewards video, whose close pays the earnings twice more."""
    return advert_button(f"{COMPLETED}/Claim", "CLAIM x3", "Rewarded", "ExtraRewards",
                         anchor=(0.5, 0.3), size=(420, 130), colour=(0.2, 0.75, 0.3, 1))


def restart_button():
    """A restart on the level-end panel: an interstitial, whose close reloads the level."""
    return advert_button("Canvas/LevelEnd/Restart", "RESTART", "Interstitial", "Restart",
                         anchor=(0.5, 0.12), at=(-420, 0), size=(300, 100), colour=(0.35, 0.35, 0.4, 1))


def more_weapons_button():
    return K.button("MoreWeapons", "MORE", [K.hub_call("MoreWeapon")], anchor=(1, 0.5), at=(-60, 0),
                    size=(100, 60), colour=(0.3, 0.3, 0.35, 1))


# ---------------------------------------------------------------- file transfer


def transfer_panel():
    """The file-transfer panel: its action button starts the transfer that fills the bar."""
    path = TRANSFER
    components = K.popup_controller()
    components[0] = K.comp("Animator", controller=TRANSFER_ANIMATOR, updateMode="UnscaledTime")
    components.append(K.comp(
        "FileTransfer", UISlider=f"{path}/Progress", ProcessText=f"{path}/Percent", HeaderText=f"{path}/Header",
        ReceiverImage=f"{path}/Receiver", SenderImage=f"{path}/Sender", UploadSprite=pictures["upload"],
        FileStorageSprite=pictures["storage"], ComputerSprite=K.PICTURE_COMPUTER, PenDriveSprite=pictures["pendrive"],
        FileSprite=K.PICTURE_FILES, CloseButton=f"{path}/Close", ProcessButton=f"{path}/Process"))
    return K.ui("TransferPanel", size=(1100, 640), active=False, components=components, children=[
        *K.panel_frame("FILE TRANSFER"),
        K.label("Header", "", 40, anchor=(0.5, 0.8), size=(900, 60)),
        K.ui("Sender", anchor=(0.25, 0.55), size=(160, 160), components=[K.image(K.PICTURE_FILES)]),
        K.ui("Receiver", anchor=(0.75, 0.55), size=(160, 160), components=[K.image(pictures["storage"])]),
        K.ui("Progress", anchor=(0.5, 0.33), size=(700, 40),
             components=[K.image(K.PICTURE_ROUNDED, (0.3, 0.3, 0.35, 1)),
                         K.comp("UI.Slider", minValue=0, maxValue=100, value=0)]),
        K.label("Percent", "00.0%", 36, anchor=(0.5, 0.25), size=(200, 50)),
        K.button("Process", "START", [K.call(path, "FileTransfer", "StartProcess")],
                 anchor=(0.5, 0), at=(0, 90), size=(380, 110)),
        K.button("Close", "X", [K.call(path, "PopupController", "PopupClose")],
                 anchor=(1, 1), at=(-60, -60), size=(80, 80), colour=(0.8, 0.25, 0.25, 1))])


# ---------------------------------------------------------------- reward track and gift


def reward_track():
    """The track on the level-complete content: the bar with its pictures, label and unlock badge."""
    return K.ui("Track", anchor=(0.5, 0.45), size=(700, 140), children=[
        K.ui("Bar", anchor=(0.5, 0.65), size=(600, 50), components=[
            K.image(pictures["gun2"], (0.35, 0.35, 0.4, 1)), K.comp("UI.Slider", minValue=0, maxValue=100, value=0)],
            children=[K.ui("Fill", stretch=True, components=[K.image(pictures["gun2"])])]),
        K.label("Label", "", 32, anchor=(0.5, 0.15), size=(700, 50)),
        K.label("NewUnlock", "NEW GUN!", 44, anchor=(1, 0.65), at=(80, 0), size=(220, 60), colour=(1, 0.85, 0.2, 1),
                active=False),
        K.obj("NewParticle", [K.comp("ParticleSystem", duration=1, loop=True)], active=False)])


def gift_panel():
    path = GIFT
    return K.ui("GiftPanel", size=(900, 640), active=False, components=K.popup_controller(), children=[
        *K.panel_frame("FREE GIFT"),
        K.ui("Giftbox", anchor=(0.5, 0.55), size=(220, 220), components=[K.image(pictures["gift"])]),
        K.ui("RewardUnlock", anchor=(0.5, 0.55), size=(240, 240), active=False, children=[
            K.ui("Skin", anchor=(0.5, 0.55), size=(180, 180), components=[K.image(pictures["skin0"])]),
            K.label("Label", "NEW SKIN!", 40, anchor=(0.5, 0), size=(400, 60))]),
        advert_button(f"{path}/Open", "OPEN", "Rewarded", "OpenGift", anchor=(0.5, 0), at=(0, 100), size=(340, 110)),
        K.button("Close", "X", [K.call(REWARDS, "RewardHandler", "Close")], anchor=(1, 1), at=(-60, -60),
                 size=(80, 80), colour=(0.8, 0.25, 0.25, 1), active=False)])


def rewards_object():
    track = f"{COMPLETED}/Track"
    return K.obj(REWARDS, [K.comp(
        "RewardHandler", Sprites=[pictures[f"gun{gun}"] for gun in TRACK_GUNS], UnlockedID=TRACK_GUNS,
        UISlider=f"{track}/Bar", Background=f"{track}/Bar", Fill=f"{track}/Bar/Fill",
        NewUnlock=f"{track}/NewUnlock", NewParticle=f"{track}/NewParticle", unlocktext=f"{track}/Label",
        FreeRewards=GIFT, SkinSprites=[pictures[f"skin{skin}"] for skin in range(SKIN_TOTAL)],
        RewardImage=f"{GIFT}/RewardUnlock/Skin", Giftbox=f"{GIFT}/Giftbox", RewardUnlock=f"{GIFT}/RewardUnlock",
        CloseButton=f"{GIFT}/Close")])


# ---------------------------------------------------------------- the selection screen


def item(kind, index, list_path):
    """One item of a page: its frame (a button passing its index), its picture and its lock."""
    return K.ui(f"{kind} {index}", anchor=(0, 1), at=(120 + 210 * (index % 4), -110 - 210 * (index // 4)),
                size=(190, 190), components=[K.image(pictures["frame"]),
                                             K.comp("UI.Button", onClick=[K.call(SHOP, "Characters", "CheckProps", index)])],
                children=[K.ui("Picture", size=(140, 140), components=[K.image(pictures[f"{kind.lower()}{index}"])]),
                          K.ui("Lock", anchor=(1, 1), at=(-35, -35), size=(60, 60), active=False,
                               children=[K.ui("Picture", stretch=True, components=[K.image(pictures["lock"])])])])


def item_list(name, kind, count):
    path = f"{SELECTION}/Scroll/{name}"
    return K.ui(name, stretch=True, children=[item(kind, index, path) for index in range(count)])


def result_panel(name, words, colour):
    return K.ui(name, size=(700, 360), active=False, children=[
        K.ui("Frame", stretch=True, components=[K.image(K.PICTURE_ROUNDED, colour)]),
        K.label("Label", words, 44, anchor=(0.5, 0.65), size=(640, 80)),
        K.button("OK", "OK", [K.call(SHOP, "Characters", "Cancel")], anchor=(0.5, 0), at=(0, 70), size=(240, 90))])


def tab(name, words, operation, at):
    made = K.ui(name, anchor=(0.5, 1), at=at, size=(300, 90),
                components=[K.image(pictures["tab"]), K.comp("UI.Button", onClick=[K.call(SHOP, "Characters", operation)])],
                children=[K.label("Label", words, 36, stretch=True)])
    return made


def selection_panel():
    return K.ui("SelectionPanel", stretch=True, active=False, components=K.popup_controller(), children=[
        *K.panel_frame("SELECT"),
        tab("GunTab", "GUNS", "SwitchToGun", (-170, -160)),
        tab("SkinTab", "SKINS", "SwitchToSkin", (170, -160)),
        K.ui("Scroll", anchor=(0.5, 0.45), size=(900, 500), components=[K.comp("UI.ScrollRect")],
             children=[item_list("Guns", "Gun", GUN_TOTAL), item_list("Skins", "Skin", SKIN_TOTAL)]),
        K.button("Buy", f"BUY {SKIN_PRICE}", [K.call(SHOP, "Characters", "Purchase")], anchor=(0.5, 0), at=(0, 90),
                 size=(340, 100), colour=(0.2, 0.75, 0.3, 1), active=False),
        K.button("Back", "BACK", [K.call(SHOP, "Characters", "BackButton")], anchor=(0, 1), at=(120, -80),
                 size=(200, 90), colour=(0.35, 0.35, 0.4, 1)),
        result_panel("Congratulations", "YOURS NOW!", (0.15, 0.45, 0.2, 0.95)),
        result_panel("Sorry", "NOT ENOUGH COINS", (0.5, 0.15, 0.15, 0.95))])


def shop():
    """The selection screen's logic, on an object of its own that stays active, so the starting
    items are granted on the first frame whether or not the screen is ever opened."""
    scroll = f"{SELECTION}/Scroll"
    return K.ui("Shop", stretch=True, components=[K.comp(
        "Characters", GunButtons=[f"{scroll}/Guns/Gun {gun}" for gun in range(GUN_TOTAL)],
        SkinButtons=[f"{scroll}/Skins/Skin {skin}" for skin in range(SKIN_TOTAL)],
        SelectedSprite=pictures["frameSelected"], SelectedLockSprite=pictures["lockSelected"],
        DefaultSprite=pictures["frame"], DefaultLockSprite=pictures["lock"], ScrollRects=scroll,
        GunContent=f"{scroll}/Guns", SkinContent=f"{scroll}/Skins",
        GunLocked=[f"{scroll}/Guns/Gun {gun}/Lock" for gun in range(GUN_TOTAL)],
        SkinLocked=[f"{scroll}/Skins/Skin {skin}/Lock" for skin in range(SKIN_TOTAL)],
        GunButton=f"{SELECTION}/GunTab", SkinButton=f"{SELECTION}/SkinTab",
        SelectedTabSprite=pictures["tabSelected"], NormalTabSprite=pictures["tab"],
        MainPanel="Canvas/MainPanel", PropPanel=SELECTION,
        CongratulationPanel=f"{SELECTION}/Congratulations", SorryPanel=f"{SELECTION}/Sorry",
        BuyButton=f"{SELECTION}/Buy", SkinPrize=SKIN_PRICE)])


def canvas_panels():
    """Panels the economy adds to the canvas, after the others."""
    return [gift_panel(), selection_panel(), shop()]
