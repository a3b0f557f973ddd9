/*
 * Builds the main screen's object tree once and hands every part that changes at run time to the
 * MainScreen component through its fields. Build creates the root and the component, then the two
 * helpers for the menu and the battle HUD fill one shared view, and the shop panels and the opaque
 * cover are added beside that view. Nothing here reacts to input or updates a value: the helpers
 * only place parts and store pointers, so a part that is not stored can be reached later only by
 * searching the tree. The root is switched off as the last step, and the caller gets a complete
 * but hidden screen.
 */
#include "content/ui/MainScreenLayout.h"

#include <string>

#include "content/ui/ActiveGunsLayout.h"
#include "content/ui/BoosterShopLayout.h"
#include "content/ui/DecorShopLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/WorldStripLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinsSetter.h"
#include "ui/DecorShopSlotRoot.h"
#include "ui/LocalizeOnEnable.h"
#include "ui/BoosterShopSlotRoot.h"
#include "ui/MainScreen.h"
#include "ui/PaletteTint.h"
#include "ui/ShopPanelHost.h"
#include "ui/TutorialHint.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 White{1.f};

// The banner texts of every rating; one of each list is picked.
std::vector<PerfectTexts> Banners() {
    // The texts of one rating are alternatives that share a single key, so "COUNTERED!" and
    // "PAYBACK!" both go with txt_perfect_countered. Good and Dodged leave the last string empty.
    return {
        {PerfectType::Countered, {"COUNTERED!", "PAYBACK!"}, "txt_perfect_countered", "KZhit"},
        {PerfectType::Flawless, {"FLAWLESS!"}, "txt_perfect_flawless", "KZcollect"},
        {PerfectType::Perfect, {"PERFECT!"}, "txt_perfect_perfect", "KZcollect"},
        {PerfectType::Excellent, {"EXCELLENT!", "GREAT!"}, "txt_perfect_excellent", "KZcollect"},
        {PerfectType::Good, {"GOOD!", "NICE!"}, "txt_perfect_good", ""},
        {PerfectType::Headshot, {"HEADSHOT!"}, "txt_perfect_headshot", "KZheadshot"},
        {PerfectType::Dodged, {"DODGED!", "MISSED ME!"}, "txt_perfect_dodged", ""},
    };
}

// Puts the component on the label's own object, so the two are switched on and off together. The
// label must already exist, which is why callers pass the result of UiKit::Text directly.
void Localized(Label* label, const char* key) {
    auto* localize = label->GetGameObject()->AddComponent<LocalizeOnEnable>();
    localize->key = key;
    localize->textField = label;
}

// Positions are given as an anchor, a fraction of the parent with (0, 0) at its bottom left, plus
// an offset in canvas units with y pointing up. An anchor of {0, 1} with the offset {110, -110} is
// therefore 110 units in from the top left corner.
void BuildMenu(MainScreen* screen, GameObject* root) {
    // Logo.
    RectTransform* logo = UiKit::Rect(root, "Logo", {0.5f, 0.8f}, {0.f, 0.f}, {1000.f, 320.f});
    GameObject* lg = logo->GetGameObject();
    // The stripe is created before the tagline, which sits at nearly the same height (-70 and
    // -68), so that the text is drawn on top of it.
    UiKit::Panel(lg, "Stripe", {0.5f, 0.5f}, {0.f, -70.f}, {760.f, 70.f}, UiKit::Enemy, "UiPanelOutlined");
    UiKit::Text(lg, "Title", {0.5f, 0.5f}, {0.f, 50.f}, {1000.f, 200.f}, "LANEFIRE", 180.f, UiKit::Accent);
    UiKit::Text(lg, "Tagline", {0.5f, 0.5f}, {0.f, -68.f}, {740.f, 60.f}, "ROAD COMBAT", 48.f);
    screen->logoRoot = logo;

    // World strip: this world's picture, eight level points, the next world's picture.
    screen->worldProgressRoot =
        WorldStripLayout::Build(root, {0.5f, 0.64f}, {0.f, 0.f}, screen->worldProgress)->GetGameObject();

    // The menu hint: shrinks away when the level starts.
    RectTransform* hint = UiKit::Rect(root, "MenuHint", {0.5f, 0.3f}, {0.f, 0.f}, {900.f, 260.f});
    UiKit::Text(hint->GetGameObject(), "Tap", {0.5f, 0.5f}, {0.f, 40.f}, {900.f, 120.f}, "TAP TO PLAY", 96.f);
    UiKit::Icon(hint->GetGameObject(), "Hand", "UiHand", {0.5f, 0.5f}, {0.f, -90.f}, {130.f, 130.f});
    screen->hintRoot = hint->GetGameObject();

    // Menu buttons and the coin purse: one full-canvas layer that slides off to the left.
    RectTransform* btns = UiKit::Rect(root, "MenuButtons", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f});
    // The corner anchors below are measured against this 1080 by 1920 layer, not against the view.
    // Whatever is added under it moves along when btnsRoot is moved.
    GameObject* bt = btns->GetGameObject();
    screen->btnsRoot = btns;
    screen->optionsButton =
        UiKit::IconButton(bt, "OptionsButton", {0.f, 1.f}, {110.f, -110.f}, 150.f, "IconGear", UiKit::PanelRim);
    screen->optRoot = screen->optionsButton->GetGameObject();
    // Both open the garage (on its Cars tab).
    screen->carsButton =
        UiKit::IconButton(bt, "CarsButton", {0.f, 0.5f}, {110.f, 120.f}, 150.f, "IconCar", UiKit::Accent);
    screen->paintButton =
        UiKit::IconButton(bt, "PaintButton", {0.f, 0.5f}, {110.f, -60.f}, 150.f, "IconPaint", UiKit::Accent);
    // The notice hangs on the top right corner of the cars button, so it follows that button and
    // disappears with it. The paint button has no notice of its own.
    screen->newDecorNotice =
        UiKit::Icon(screen->carsButton->GetGameObject(), "NewDecor", "UiNotice", {1.f, 1.f}, {-10.f, -10.f}, {56.f, 56.f})
            ->GetGameObject();
    // The offset is to the panel's centre: at -190 with a width of 320, the purse ends 30 units
    // short of the layer's right edge.
    Image* purse = UiKit::Panel(bt, "Coins", {1.f, 1.f}, {-190.f, -110.f}, {320.f, 110.f}, UiKit::PanelColor,
                                "UiPanelOutlined");
    UiKit::Icon(purse->GetGameObject(), "Coin", "IconCoin", {0.f, 0.5f}, {60.f, 0.f}, {80.f, 80.f});
    Label* coins = UiKit::Text(purse->GetGameObject(), "Amount", {0.5f, 0.5f}, {40.f, 0.f}, {200.f, 90.f}, "0", 64.f,
                               UiKit::Accent);
    // The setter sits on the amount label itself and writes to it through textField; the "0" is
    // only the starting text.
    coins->GetGameObject()->AddComponent<CoinsSetter>()->textField = coins;
}

// Fills the same view as the menu, so both exist at once and the screen has to decide which parts
// are visible. Parts that move or hide as a group get a parent rectangle, and that parent is what
// is stored on the screen.
void BuildHud(MainScreen* screen, GameObject* view) {
    // The top strip holds everything above the cursor's band (the top tenth of the canvas):
    // the enemy block (name over bar), the VS badge at its left, then a row of the skulls (or the
    // collector's coins) with the world label at the right.
    RectTransform* enemy = UiKit::Rect(view, "EnemyBlock", {0.5f, 1.f}, {400.f, -85.f}, {760.f, 130.f});
    // The enemy block is built 400 units right of centre and the player block 400 left. With a
    // width of 760 this one reaches 400 + 380 = 780, past the 540 of half a 1080 canvas. moveRoot
    // gives the screen the whole block, so name and bar move together.
    GameObject* en = enemy->GetGameObject();
    screen->botProgress.moveRoot = enemy;
    screen->botProgress.nameField =
        UiKit::Text(en, "Name", {0.5f, 0.5f}, {60.f, 47.f}, {600.f, 50.f}, "", 44.f);
    // The name and the bar share the same centre (60) and width (600), so left alignment starts
    // the name exactly above the bar's left end.
    screen->botProgress.nameField->Alignment = Label::Align::Left;
    // Bar returns the front part and passes the back part out through its last argument. The armor
    // bar further down leaves that argument out, so it has no stored back.
    screen->botProgress.hpProgress =
        UiKit::Bar(en, "EnemyBar", {0.5f, 0.5f}, {60.f, -3.f}, {600.f, 30.f}, UiKit::Enemy,
                   &screen->botProgress.hpProgressBack);
    PaletteTint::Add(screen->botProgress.hpProgress, PaletteRole::EnemyHealth);
    // The badge and the world label belong to the view, not to the enemy block, so moving moveRoot
    // leaves them in place.
    screen->vsRoot = UiKit::Icon(view, "VsBadge", "UiVs", {0.f, 1.f}, {100.f, -85.f}, {150.f, 114.f});
    screen->levelText = UiKit::Text(view, "WorldLabel", {1.f, 1.f}, {-140.f, -150.f}, {240.f, 46.f}, "WORLD 1", 38.f,
                                    UiKit::Accent);

    // Skulls, one per enemy of the level; the collector's coin counter takes their place.
    RectTransform* skulls = UiKit::Rect(view, "Skulls", {0.5f, 1.f}, {0.f, -150.f}, {600.f, 52.f});
    screen->skullsRoot = skulls->GetGameObject();
    // The group spaces the skulls itself. Eight of 52 with gaps of 8 need 8 * 52 + 7 * 8 = 472
    // units and fit the 600 of the row; a larger SkullCount must be checked against that width.
    auto* row = screen->skullsRoot->AddComponent<HorizontalLayoutGroup>();
    row->Spacing = 8.f;
    row->ChildAlignment = HorizontalLayoutGroup::Alignment::MiddleCenter;
    for (int i = 0; i < MainScreenLayout::SkullCount; ++i) {
        // A starting place, symmetrical for eight skulls: i = 0 gives -224 and i = 7 gives 224.
        // The 3.5 is the middle index of eight and does not follow SkullCount.
        const float x = (static_cast<float>(i) - 3.5f) * 64.f;
        SkullsConfig s;
        s.skullRoot = UiKit::Rect(screen->skullsRoot, "Skull" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0.f},
                                  {52.f, 52.f});
        // The picture is a child of the cell that the group places, so it can be moved or scaled
        // without disturbing the row.
        s.skullImage = UiKit::Icon(s.skullRoot->GetGameObject(), "Image", "UiBot", {0.5f, 0.5f}, {0.f, 0.f},
                                   {52.f, 52.f});
        // Appended from left to right, so index 0 is the leftmost skull.
        screen->_skulls.push_back(s);
    }
    // Same anchor and offset as the skull row, so the two overlap if both are left visible.
    RectTransform* collector = UiKit::Rect(view, "CollectorCoins", {0.5f, 1.f}, {0.f, -150.f}, {260.f, 60.f});
    GameObject* cc = collector->GetGameObject();
    UiKit::Panel(cc, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {260.f, 60.f}, UiKit::PanelColor, "UiPanel");
    UiKit::Icon(cc, "Coin", "IconCoin", {0.f, 0.5f}, {40.f, 0.f}, {50.f, 50.f});
    screen->collectorCoins = UiKit::Text(cc, "Amount", {0.5f, 0.5f}, {30.f, 0.f}, {170.f, 54.f}, "0", 44.f, UiKit::Accent);
    screen->collectorsRoot = cc;

    // Player block at the bottom: labelled health and armor bars.
    RectTransform* player = UiKit::Rect(view, "PlayerBlock", {0.5f, 0.f}, {-400.f, 90.f}, {900.f, 150.f});
    GameObject* pl = player->GetGameObject();
    screen->playerProgress.moveRoot = player;
    UiKit::Icon(pl, "HeartIcon", "IconHeart", {0.5f, 0.5f}, {-400.f, 22.f}, {70.f, 70.f});
    screen->playerProgress.hpProgress = UiKit::Bar(pl, "HealthBar", {0.5f, 0.5f}, {40.f, 22.f}, {760.f, 46.f},
                                                   UiKit::Health, &screen->playerProgress.hpProgressBack);
    PaletteTint::Add(screen->playerProgress.hpProgress, PaletteRole::PlayerHealth);
    // Created after the bar so that the word is drawn over it.
    UiKit::Text(pl, "HealthText", {0.5f, 0.5f}, {40.f, 24.f}, {300.f, 44.f}, "HEALTH", 34.f);
    UiKit::Icon(pl, "ArmorIcon", "IconArmor", {0.5f, 0.5f}, {-400.f, -46.f}, {56.f, 56.f});
    screen->playerProgress.armorProgress =
        UiKit::Bar(pl, "ArmorBar", {0.5f, 0.5f}, {40.f, -46.f}, {760.f, 28.f}, UiKit::Armor);
    PaletteTint::Add(screen->playerProgress.armorProgress, PaletteRole::Armor);
    UiKit::Text(pl, "ArmorText", {0.5f, 0.5f}, {40.f, -45.f}, {300.f, 30.f}, "ARMOR", 26.f);

    // The gun strip: a column over the road at the left, clear of the player's car and bars.
    const float stripHeight = ActiveGunsLayout::SlotCount * (ActiveGunsLayout::SlotHeight + ActiveGunsLayout::SlotGap);
    // Adding half the height to 250 keeps the strip's bottom edge at 250 however many slots it
    // has. The player block below ends at 90 + 75 = 165, which leaves 85 units between them.
    screen->boostersView = UiKit::Rect(view, "ActiveGuns", {0.f, 0.f}, {130.f, 250.f + stripHeight * 0.5f},
                                       {ActiveGunsLayout::SlotWidth + 20.f, stripHeight})
                               ->GetGameObject();
    screen->_activeGuns = ActiveGunsLayout::Build(screen->boostersView);

    // Rating banner: crosses the screen between the two cars, below the cursor's band.
    RectTransform* banner = UiKit::Rect(view, "Banner", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 170.f});
    UiKit::Panel(banner->GetGameObject(), "Plate", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 150.f},
                                vec4(0.1f, 0.1f, 0.14f, 0.75f), "UiPanelOutlined");
    // perfectFields is a list, but this layout gives it a single label, which starts empty. The
    // plate and the label both hang under the banner rectangle and cross the screen as one.
    screen->perfectFields.push_back(UiKit::Text(banner->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f},
                                                {820.f, 130.f}, "", 104.f, UiKit::Accent));
    screen->perfectRoot = banner;
    screen->perfectTexts = Banners();

    // First-level hints and the element that pulses while a dodge is possible.
    // Below the player car, over the road's near edge.
    RectTransform* shoot = UiKit::Rect(view, "HintShoot", {0.5f, 0.16f}, {0.f, 0.f}, {900.f, 130.f});
    UiKit::Panel(shoot->GetGameObject(), "Back", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 120.f}, vec4(0.f, 0.f, 0.f, 0.45f));
    // The hints say what the tutorial overlay says, through the same keys.
    Localized(UiKit::Text(shoot->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 100.f},
                          "HOLD & DRAG TO SHOOT", 58.f),
              "txt_hintShoot");
    screen->hintShoot = shoot->GetGameObject();
    RectTransform* dodge = UiKit::Rect(view, "HintDodge", {0.5f, 0.16f}, {0.f, 0.f}, {900.f, 130.f});
    // Two nested rectangles let the hint be shown or hidden through the outer one while the inner
    // one pulses. The outer one has the same place as the shoot hint, so only one of them should
    // be visible at a time.
    RectTransform* bounce = UiKit::Rect(dodge->GetGameObject(), "Bounce", {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 130.f});
    UiKit::Panel(bounce->GetGameObject(), "Back", {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 120.f}, vec4(0.7f, 0.1f, 0.1f, 0.7f));
    Localized(UiKit::Text(bounce->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 100.f},
                          "RELEASE TO DODGE", 64.f),
              "txt_hintDodge");
    screen->hintDodge = dodge->GetGameObject();
    screen->bounceRoot = bounce->GetGameObject();
}

// Receives a bare object, so the RectTransform has to be added and stretched first: the stage
// below is anchored to it.
TutorialHint* BuildTutorialHint(GameObject* root) {
    root->AddComponent<RectTransform>()->Stretch();
    auto* hint = root->AddComponent<TutorialHint>();
    RectTransform* stage = UiKit::Rect(root, "Stage", {0.5f, 0.33f}, {0.f, 0.f}, {900.f, 420.f});
    GameObject* st = stage->GetGameObject();
    UiKit::Panel(st, "Back", {0.5f, 0.5f}, {0.f, 0.f}, {880.f, 400.f}, vec4(0.f, 0.f, 0.f, 0.35f));
    // The ring is centred on the stage and the hand is created later at (40, -60), so the hand is
    // drawn over it with its upper left part on the ring's centre.
    Image* ring = UiKit::Icon(st, "Press", "UiRing", {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 150.f}, UiKit::Accent);
    hint->pressRing = ring;
    RectTransform* arrows = UiKit::Rect(st, "DodgeArrows", {0.5f, 0.5f}, {0.f, -20.f}, {400.f, 120.f});
    UiKit::Icon(arrows->GetGameObject(), "Left", "UiArrow", {0.5f, 0.5f}, {-220.f, 0.f}, {120.f, 120.f}, UiKit::Accent);
    hint->dodgeArrows = arrows->GetGameObject();
    // Icon returns the image, while the hint needs the rectangle to move the hand, so it is
    // fetched from the same object.
    hint->hand = UiKit::Icon(st, "Hand", "UiHand", {0.5f, 0.5f}, {40.f, -60.f}, {170.f, 170.f})
                     ->GetGameObject()
                     ->GetComponent<RectTransform>();
    hint->caption = UiKit::Text(st, "Caption", {0.5f, 0.f}, {0.f, 55.f}, {860.f, 80.f}, "", 56.f);
    return hint;
}

}  // namespace

// The order of creation is also the drawing order: the view first, the shop panels over it, and
// the cover over everything. A part added after the cover would show through the fade.
MainScreen* MainScreenLayout::Build(GameObject* screensRoot) {
    RectTransform* root = UiKit::Stretched(screensRoot, "MainScreen");
    GameObject* go = root->GetGameObject();
    auto* screen = go->AddComponent<MainScreen>();
    screen->id = ScreenId::Main;

    // The menu and the HUD get a view of their own, so they can be hidden while a shop panel,
    // which is a sibling, stays on screen.
    GameObject* view = UiKit::Stretched(go, "MainView")->GetGameObject();
    screen->mainView = view;
    BuildMenu(screen, view);
    BuildHud(screen, view);
    // Each shop builder returns its panel and writes its close button into the screen through the
    // pointer.
    screen->boostersShopView = BoosterShopLayout::Build(go, &screen->boosterShopCloseButton);
    screen->decorShopView = DecorShopLayout::Build(go, &screen->decorShopCloseButton);
    // The hint does not become a child of this screen here; the screen only receives a template
    // that BuildTutorialHint fills.
    screen->_tutorHintLink = Template<TutorialHint>("TutorialHint", BuildTutorialHint);

    // The cover that fades out as the menu appears.
    Image* cover = UiKit::Dim(go, "Cover", 1.f);
    // The cover spans the whole screen and lies on top, so it would swallow the menu's taps while
    // fading if it took raycasts.
    cover->RaycastTarget = false;
    cover->Color = {0.05f, 0.05f, 0.07f, 1.f};
    screen->fakeFade = cover;
    // Switched off only after all fields are set, so that the screen is complete when it is first
    // shown.
    go->SetActive(false);
    return screen;
}

}  // namespace lf
