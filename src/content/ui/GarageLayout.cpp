/*
 * Builds the garage popup from the inside out and wires it for the components that run it. Build
 * makes the three pages first, each hidden under one page root, then a header for each, and stores
 * header and page together as a config in the popup. The upgrade page repeats that pattern one
 * level down, with four part types that each own a strip of swiped pages. No page or header is
 * selected here, so the popup has to choose one when it opens. Items hold placeholder pictures and
 * texts until their components fill them.
 */
#include "content/ui/GarageLayout.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageSnapper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/CarColorItem.h"
#include "ui/CarDecorItem.h"
#include "ui/CarDecorPage.h"
#include "ui/CarSelectItem.h"
#include "ui/DecorTab.h"
#include "ui/GaragePopup.h"
#include "ui/GarageRoom.h"
#include "ui/ShopTabCars.h"
#include "ui/ShopTabPaint.h"
#include "ui/ShopTabUpgrade.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec4;

// Shared by the three pages and their root; the back panel takes its width from it too, plus 20.
constexpr vec2 PageSize{1040.f, 700.f};
// Over the room, clear of the tabs: where a page shows the health its parts add.
constexpr vec2 BadgeAnchor{0.f, 1.f};
// Measured from the top left corner of a page, so 290 above its top edge. The cars page and the
// four decor tabs all use this spot.
constexpr vec2 BadgePos{130.f, 290.f};
constexpr vec4 Purple{0.654902f, 0.25882354f, 1.f, 1.f};

// A "+N" badge with a heart, hidden until there is a bonus to show.
GameObject* HealthBadge(GameObject* parent, vec2 anchor, vec2 pos, Label** text) {
    Image* back = UiKit::Panel(parent, "HealthBadge", anchor, pos, {190.f, 76.f}, UiKit::PanelRim, "UiPanelOutlined");
    GameObject* b = back->GetGameObject();
    UiKit::Icon(b, "Heart", "IconHeart", {0.f, 0.5f}, {42.f, 0.f}, {54.f, 54.f});
    *text = UiKit::Text(b, "Value", {0.5f, 0.5f}, {28.f, 0.f}, {110.f, 60.f}, "+0", 44.f, UiKit::Health);
    // The caller keeps two things: the returned object to switch the badge on, and the label to
    // write the number into.
    b->SetActive(false);
    return b;
}

// A tab header: a bright look when selected, a dim one when not, and the button over both.
Button* TabHeader(GameObject* parent, const std::string& name, vec2 pos, vec2 size, const std::string& text,
                  GameObject** selected, GameObject** nonSelected, float fontSize = 54.f) {
    // The dim look is 12 shorter and sits 6 lower, so both looks end at the same bottom edge and
    // the selected one stands taller. For a height of 120 both reach down to -60, while the tops
    // are at 48 and 60.
    RectTransform* rt = UiKit::Rect(parent, name, {0.5f, 0.5f}, pos, size);
    GameObject* go = rt->GetGameObject();
    // The selected look over the other, for headers that only switch the selected one.
    Image* off = UiKit::Panel(go, "NotSelected", {0.5f, 0.5f}, {0.f, -6.f}, size - vec2(0.f, 12.f), Purple, "UiTabOff");
    UiKit::Text(off->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 0.f}, size - vec2(30.f, 40.f), text, fontSize * 0.9f,
                UiKit::Grey);
    Image* on = UiKit::Panel(go, "Selected", {0.5f, 0.5f}, {0.f, 0.f}, size, UiKit::Accent, "UiTabOn");
    UiKit::Text(on->GetGameObject(), "Text", {0.5f, 0.5f}, {0.f, 4.f}, size - vec2(30.f, 30.f), text, fontSize);
    *selected = on->GetGameObject();
    // Null is accepted here, but not for selected, which is written without a check.
    if (nonSelected) *nonSelected = off->GetGameObject();
    on->GetGameObject()->SetActive(false);
    // Fully transparent, so it gives the button an area without a look of its own. It is on the
    // header's root, which stays active whichever look is switched.
    Image* hit = go->AddComponent<Image>();
    hit->Color = vec4(0.f);
    return go->AddComponent<Button>();
}

ShopTabCars* CarsPage(GameObject* pageRoot, GaragePopup* popup) {
    GameObject* go = UiKit::Rect(pageRoot, "CarsPage", {0.5f, 0.5f}, {0.f, 0.f}, PageSize)->GetGameObject();
    auto* page = go->AddComponent<ShopTabCars>();
    page->mainPopupLink = popup;
    page->healthRoot = HealthBadge(go, BadgeAnchor, BadgePos, &page->totalHealthUp);
    for (int i = 0; i < GarageLayout::CarItems; ++i) {
        // Three columns 330 apart and rows 225 apart, counted from the top left. Item 4 is column
        // 1 of row 1, at (0, -5); the last one, item 8, is at (330, -230).
        const float x = (static_cast<float>(i % 3) - 1.f) * 330.f;
        const float y = 220.f - static_cast<float>(i / 3) * 225.f;
        Image* back = UiKit::Panel(go, "Car" + std::to_string(i + 1), {0.5f, 0.5f}, {x, y}, {310.f, 205.f},
                                   Purple, "UiPanelOutlined", true);
        GameObject* it = back->GetGameObject();
        auto* item = it->AddComponent<CarSelectItem>();
        item->selectorBack = back;
        // The colour is read from the component just added, so the strip starts with the item's
        // own default.
        item->selectorUp = UiKit::Panel(it, "Top", {0.5f, 1.f}, {0.f, -28.f}, {284.f, 44.f}, item->selectUp, "UiPanel");
        item->carName = UiKit::Text(item->selectorUp->GetGameObject(), "Name", {0.5f, 0.5f}, {0.f, 0.f}, {260.f, 40.f},
                                    "CAR", 34.f);
        item->carIcon = UiKit::Icon(it, "Picture", "IconCar", {0.5f, 0.5f}, {0.f, -22.f}, {150.f, 150.f});
        // The button is on the card object itself, so the whole card can be pressed, not only the
        // picture.
        item->button = it->AddComponent<Button>();
        page->_allItems.push_back(item);
    }
    go->SetActive(false);
    return page;
}

ShopTabPaint* PaintPage(GameObject* pageRoot, GaragePopup* popup) {
    GameObject* go = UiKit::Rect(pageRoot, "PaintPage", {0.5f, 0.5f}, {0.f, 0.f}, PageSize)->GetGameObject();
    auto* page = go->AddComponent<ShopTabPaint>();
    page->mainPopupLink = popup;
    for (int i = 0; i < GarageLayout::PaintItems; ++i) {
        // Six columns 160 apart, with 2.5 as the middle of the indices 0 to 5. Item 0 is at (-400,
        // 190), and item 7, column 1 of row 1, at (-240, 20).
        const float x = (static_cast<float>(i % 6) - 2.5f) * 160.f;
        const float y = 190.f - static_cast<float>(i / 6) * 170.f;
        Image* back = UiKit::Panel(go, "Paint" + std::to_string(i + 1), {0.5f, 0.5f}, {x, y}, {150.f, 150.f}, Purple,
                                   "UiPanelOutlined", true);
        GameObject* it = back->GetGameObject();
        auto* item = it->AddComponent<CarColorItem>();
        item->backImage = back;
        item->mainImage = UiKit::Icon(it, "Swatch", "UiCircle", {0.5f, 0.5f}, {0.f, 0.f}, {104.f, 104.f});
        // The price has a root of its own, so it can be hidden without touching the swatch.
        RectTransform* cost = UiKit::Rect(it, "Cost", {0.5f, 0.f}, {0.f, 28.f}, {140.f, 40.f});
        item->costRoot = cost->GetGameObject();
        item->costText = UiKit::Text(item->costRoot, "Text", {0.5f, 0.5f}, {0.f, 0.f}, {140.f, 40.f}, "", 30.f);
        item->button = it->AddComponent<Button>();
        page->_allItems.push_back(item);
    }
    Button* paint = UiKit::MakeButton(go, "PaintButton", {0.5f, 0.f}, {0.f, 150.f}, {620.f, 150.f}, "PAINT",
                                      UiKit::Green, 60.f, "IconPaint");
    GameObject* pb = paint->GetGameObject();
    // The word at the left of the middle, the price at the right.
    if (auto* word = pb->FindInChildren("Text")->GetComponent<RectTransform>()) {
        word->SetAnchoredPosition({-20.f, 6.f});
        word->SizeDelta = {220.f, 100.f};
    }
    UiKit::Icon(pb, "Coin", "IconCoin", {1.f, 0.5f}, {-175.f, 6.f}, {60.f, 60.f});
    // The coin and this price are children of the button, so switching paintBtnRoot takes them
    // along.
    page->paintCost = UiKit::Text(pb, "Cost", {1.f, 0.5f}, {-85.f, 6.f}, {110.f, 64.f}, "100", 50.f, UiKit::Accent);
    page->paintButton = paint;
    page->paintBtnRoot = pb;
    go->SetActive(false);
    return page;
}

// Builds the strip of one part type: a view 1000 wide over a longer content object that holds the
// pages side by side, with a PageSnapper to move it. The tab gets the snapper, its badge and the
// pages in order.
DecorTab* DecorPagesOf(GameObject* parent, CarDecorType type) {
    RectTransform* rt = UiKit::Rect(parent, "Decor" + EnumText(type), {0.5f, 0.5f}, {0.f, -60.f}, {1000.f, 560.f});
    GameObject* go = rt->GetGameObject();
    auto* tab = go->AddComponent<DecorTab>();
    auto* snapper = go->AddComponent<PageSnapper>();
    // Invisible, but it covers the whole view, so a swipe has something to land on between the
    // cards too.
    Image* touch = go->AddComponent<Image>();
    touch->Color = vec4(0.f);
    // 3000 is the three DecorPages at 1000 each; a change of that count has to change this width
    // as well.
    RectTransform* content = UiKit::Rect(go, "Content", {0.f, 0.5f}, {0.f, 0.f}, {3000.f, 560.f});
    snapper->Content = content;
    tab->_scrollSnap = snapper;
    // The badge hangs on the upgrade page, not on this tab, because BadgePos is measured from the
    // page. Switching the tab's object off therefore leaves the badge as it was, and it has to be
    // hidden through healthRoot.
    tab->healthRoot = HealthBadge(parent, BadgeAnchor, BadgePos, &tab->totalHealthUp);
    for (int p = 0; p < GarageLayout::DecorPages; ++p) {
        // Each page starts at the left edge of the content with no offset; the spacing between
        // pages is not set here.
        GameObject* pg = UiKit::Rect(content->GetGameObject(), "Page" + std::to_string(p + 1), {0.f, 0.5f}, {0.f, 0.f},
                                     {1000.f, 560.f})
                             ->GetGameObject();
        auto* page = pg->AddComponent<CarDecorPage>();
        for (int j = 0; j < GarageLayout::ItemsPerPage; ++j) {
            // Puts the two cards a quarter of PageWidth to the left and right of the page's
            // middle. The 0.5 is the middle of the indices 0 and 1, so it fits ItemsPerPage of 2
            // only.
            const float x = (static_cast<float>(j) - 0.5f) * (DecorTab::PageWidth * 0.5f);
            Image* back = UiKit::Panel(pg, "Item" + std::to_string(j + 1), {0.5f, 0.5f}, {x, 20.f}, {310.f, 400.f},
                                       Purple, "UiPanelOutlined", true);
            GameObject* it = back->GetGameObject();
            auto* item = it->AddComponent<CarDecorItem>();
            item->selectorBack = back;
            item->selectorUp = UiKit::Panel(it, "Top", {0.5f, 1.f}, {0.f, -30.f}, {284.f, 48.f}, item->selectUp, "UiPanel");
            // No field keeps the lock. The larger picture made next lies over it at the same
            // centre, so the lock comes into view when that picture is switched off.
            UiKit::Icon(it, "Locked", "IconLock", {0.5f, 0.5f}, {0.f, -10.f}, {110.f, 110.f}, vec4(1.f, 1.f, 1.f, 0.35f));
            item->iconImage = UiKit::Icon(it, "Icon", "IconGear", {0.5f, 0.5f}, {0.f, -10.f}, {220.f, 220.f});
            item->notice = UiKit::Icon(it, "New", "UiNotice", {1.f, 1.f}, {-24.f, -24.f}, {60.f, 60.f})->GetGameObject();
            item->healthRoot = HealthBadge(it, {0.5f, 0.f}, {0.f, 50.f}, &item->currentUpgrade);
            item->button = it->AddComponent<Button>();
            page->items.push_back(item);
        }
        tab->_pageItems.push_back(page);
    }
    go->SetActive(false);
    return tab;
}

ShopTabUpgrade* UpgradePage(GameObject* pageRoot, GaragePopup* popup) {
    GameObject* go = UiKit::Rect(pageRoot, "UpgradePage", {0.5f, 0.5f}, {0.f, 0.f}, PageSize)->GetGameObject();
    auto* page = go->AddComponent<ShopTabUpgrade>();
    page->mainPopupLink = popup;
    // The two arrays run in parallel: an entry in one needs its partner at the same index in the
    // other, and the loop below counts to 4.
    static const CarDecorType types[] = {CarDecorType::Wheels, CarDecorType::Pipes, CarDecorType::Engine,
                                         CarDecorType::Bumper};
    static const char* names[] = {"WHEELS", "PIPES", "ENGINE", "BUMPER"};
    for (int i = 0; i < 4; ++i) {
        UpgradePageConfig cfg;
        cfg.type = types[i];
        // Received only to be dropped. The config keeps the selected look alone, and the dim one
        // stays on beneath it.
        GameObject* off = nullptr;
        // The middle of four indices is 1.5, so the headers are at -367.5, -122.5, 122.5 and
        // 367.5, with gaps of 10 between widths of 235.
        cfg.tabSelectBtn = TabHeader(go, std::string("Type") + names[i], {(static_cast<float>(i) - 1.5f) * 245.f, 290.f},
                                     {235.f, 96.f}, names[i], &cfg.selectedRoot, &off, 40.f);
        cfg.decortTab = DecorPagesOf(go, types[i]);
        page->pages.push_back(cfg);
    }
    go->SetActive(false);
    return page;
}

}  // namespace

GaragePopup* GarageLayout::Build(GameObject* popupsRoot, Template<GarageRoom> room, Transform* garageRoot) {
    GameObject* go = UiKit::Stretched(popupsRoot, "GaragePopup")->GetGameObject();
    auto* popup = go->AddComponent<GaragePopup>();
    popup->id = PopupId::CarsGarage;
    // The template is moved into the popup, which then owns it; garageRoot is only a pointer to
    // the caller's object.
    popup->garageUiLink = std::move(room);
    popup->garageRoot = garageRoot;
    popup->fadeMat = UiKit::Atlas().Find("UiGarageShade");

    // The title over the room, the close button at its right.
    RectTransform* top = UiKit::Rect(go, "Top", {0.5f, 1.f}, {0.f, -110.f}, {1080.f, 220.f});
    // Centred between the close button and the coin purse, clear of both.
    UiKit::Text(top->GetGameObject(), "Title", {0.5f, 0.5f}, {-84.f, 0.f}, {440.f, 110.f}, "GARAGE", 90.f, UiKit::Accent);
    // At the left: the menu's coin purse stays in view at the right.
    popup->closeButton =
        UiKit::IconButton(top->GetGameObject(), "CloseButton", {0.f, 0.5f}, {110.f, 0.f}, 140.f, "IconClose", UiKit::Enemy);

    // Tab headers on top of the page panel.
    RectTransform* bottom = UiKit::Rect(go, "Pages", {0.5f, 0.f}, {0.f, 440.f}, {1080.f, 880.f});
    GameObject* b = bottom->GetGameObject();
    UiKit::Panel(b, "Back", {0.5f, 0.5f}, {0.f, -30.f}, {PageSize.x + 20.f, 820.f}, UiKit::PanelColor,
                 "UiPanelOutlined", true);
    GameObject* pages = UiKit::Rect(b, "PageRoot", {0.5f, 0.5f}, {0.f, -60.f}, PageSize)->GetGameObject();
    struct Tab {
        ShopTabType type;
        const char* name;
        ShopTabBase* page;
    };
    // Entries are built in the order written, so the pages are children of the page root as Cars,
    // Paint, Upgrade, and all exist before the first header is made.
    const Tab tabs[] = {{ShopTabType::Cars, "CARS", CarsPage(pages, popup)},
                        {ShopTabType::Paint, "PAINT", PaintPage(pages, popup)},
                        {ShopTabType::Upgrade, "UPGRADE", UpgradePage(pages, popup)}};
    for (int i = 0; i < 3; ++i) {
        ShopPageConfig cfg;
        cfg.type = tabs[i].type;
        cfg.shopTab = tabs[i].page;
        // Headers are at -345, 0 and 345. Unlike the upgrade page's, they hand over both looks, so
        // the popup can switch each one.
        cfg.tabSelectBtn = TabHeader(b, std::string("Tab") + tabs[i].name, {(static_cast<float>(i) - 1.f) * 345.f, 380.f},
                                     {335.f, 120.f}, tabs[i].name, &cfg.selectedRoot, &cfg.nonSelectedRoot);
        popup->_pageConfigs.push_back(cfg);
    }
    // Only the lower part slides; the title and the close button are under Top and are not moved
    // by it.
    UiKit::SlideIn(popup, bottom);
    go->SetActive(false);
    return popup;
}

}  // namespace lf
