/*
 * Plays the shopping part of an autoplay run by injecting finger gestures into the real interface.
 * ShopStep and GarageStep are small state machines called once a frame, and both put taps, swipes,
 * waits and callbacks into one shared queue. RunOps plays that queue a step per call, and a state
 * machine moves on only when the queue is empty. Purchases are noted by callbacks queued behind
 * the taps, after checking that the interface really changed, and are held until TakePurchases
 * collects them.
 */
#include "content/autoplay/GarageShopper.h"

#include "core/PlayerManager.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Gestures.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/CarColorItem.h"
#include "ui/CarDecorItem.h"
#include "ui/CarDecorPage.h"
#include "ui/CarSelectItem.h"
#include "ui/DecorShopSlot.h"
#include "ui/DecorShopSlotRoot.h"
#include "ui/DecorTab.h"
#include "ui/GUIPopupManager.h"
#include "ui/GaragePopup.h"
#include "ui/MainScreen.h"
#include "ui/ShopTabCars.h"
#include "ui/ShopTabPaint.h"
#include "ui/ShopTabUpgrade.h"
#include "ui/VideoWait.h"

namespace lf {

namespace {

constexpr int SettleFrames = 30;
constexpr int SwipeFrames = 8;
constexpr float SwipePixels = -260.f;
// 2400 frames, the longest a purchase is waited for. The wait ends sooner once the slot is taken.
constexpr int VideoWaitFrames = 60 * 40;

// On screen and grown in: a button a player would press.
bool Pressable(const GameObject* go) {
    // A null object is not pressable, so callers can pass a missing button. One still growing, at
    // scale 0.5 for instance, is refused until it passes 0.99.
    return go && go->ActiveInHierarchy() && !go->IsDestroyPending() &&
           go->GetTransform().LocalScale().x > 0.99f;
}

RectTransform* RectOf(const Component* c) {
    return c ? c->GetComponent<RectTransform>() : nullptr;
}

// Gives null both when no popup is up and when the current one is something else; GarageStep reads
// that as not open yet.
GaragePopup* OpenGarage() {
    const GUIPopupManager* popups = GUIPopupManager::Instance();
    return popups ? dynamic_cast<GaragePopup*>(popups->CurrentPopup()) : nullptr;
}

template <class T>
T* Page(GaragePopup* garage, ShopTabType type) {
    if (!garage) return nullptr;
    // The first entry of the type decides. If its tab is of another class the cast gives null, so
    // callers test the result.
    for (const ShopPageConfig& page : garage->_pageConfigs)
        if (page.type == type) return dynamic_cast<T*>(page.shopTab);
    return nullptr;
}

Button* TabButton(GaragePopup* garage, ShopTabType type) {
    if (!garage) return nullptr;
    for (const ShopPageConfig& page : garage->_pageConfigs)
        if (page.type == type) return page.tabSelectBtn;
    return nullptr;
}

DecorShopSlotRoot* ShopPanel() {
    const MainScreen* main = MainScreen::Find();
    return main ? dynamic_cast<DecorShopSlotRoot*>(main->decorShopView) : nullptr;
}

}  // namespace

GarageShopper::GarageShopper(Gestures& gestures, uint32_t seed) : gestures(gestures), rng(seed) {}

glm::vec2 GarageShopper::ScreenPoint(RectTransform* rect) const {
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->CanvasToScreen(rect->CanvasRect().Center()) : glm::vec2(-1.f);
}

// A cost of 0 leaves out the price: "paint 4" with 100 becomes "paint 4 for 100", while an
// installed part is noted by name alone.
void GarageShopper::Note(const std::string& what, int cost) {
    purchases.push_back(cost > 0 ? what + " for " + std::to_string(cost) : what);
    spent += cost;
}

// Empties the list and zeroes the coins together, so a purchase is handed out once and its cost
// goes with it.
std::vector<std::string> GarageShopper::TakePurchases(int& spentOut) {
    spentOut = spent;
    spent = 0;
    std::vector<std::string> out;
    out.swap(purchases);
    return out;
}

// Queues the tap and, unless settle is 0, a pause after it for the interface to react. The target
// is a function because the rect is looked up when the tap starts, not when it is queued.
void GarageShopper::Tap(std::function<RectTransform*()> target, int settle) {
    Op tap;
    tap.kind = Op::Tap;
    tap.target = std::move(target);
    ops.push_back(std::move(tap));
    if (settle > 0) Wait(settle);
}

void GarageShopper::Wait(int frames, std::function<bool()> until) {
    Op wait;
    wait.frames = frames;
    wait.until = std::move(until);
    ops.push_back(std::move(wait));
}

void GarageShopper::Then(std::function<void()> call) {
    Op op;
    op.kind = Op::Call;
    op.call = std::move(call);
    ops.push_back(std::move(op));
}

// Returns true on every call that found something queued, including the one that removes the last
// op. The caller's own phase therefore runs on the next call at the earliest.
bool GarageShopper::RunOps() {
    if (ops.empty()) return false;
    Op& op = ops.front();
    switch (op.kind) {
        case Op::Wait:
            // Counts down before testing, so Wait(20) takes 20 calls, the last of which removes
            // it. A condition that holds sooner ends it early.
            if (--op.frames <= 0 || (op.until && op.until())) ops.pop_front();
            return true;
        case Op::Call:
            // The op is removed after its callback returns, so the function object stays alive
            // while it runs.
            if (op.call) op.call();
            ops.pop_front();
            return true;
        case Op::Tap:
        case Op::Swipe: {
            // opStep tells how far the gesture has come. A tap takes two calls, down and up; a
            // swipe takes ten: down, eight moves, up.
            if (opStep == 0) {
                RectTransform* rect = op.target ? op.target() : nullptr;
                // Tested at the moment of pressing. A skipped op leaves opStep at 0, so the next
                // gesture starts cleanly.
                if (!rect || !Pressable(rect->GetGameObject())) {
                    // Gone or not there yet: a player would not press it either.
                    ops.pop_front();
                    return true;
                }
                finger = ScreenPoint(rect);
                gestures.InjectDown(finger);
                ++opStep;
                return true;
            }
            const int moves = op.kind == Op::Swipe ? SwipeFrames : 0;
            if (opStep <= moves) {
                finger.x += op.dx / static_cast<float>(SwipeFrames);
                gestures.InjectMove(finger);
                ++opStep;
                return true;
            }
            gestures.InjectUp(finger);
            opStep = 0;
            ops.pop_front();
            return true;
        }
    }
    return true;
}

// Once the stop is done this keeps returning false until ResetShopStop starts the phases again.
bool GarageShopper::ShopStep() {
    DecorShopSlotRoot* panel = ShopPanel();
    if (!panel) return false;
    if (RunOps()) return true;
    switch (shopPhase) {
        case ShopPhase::Settle:
            if (++shopFrames >= SettleFrames) shopPhase = ShopPhase::Buy;
            return true;
        case ShopPhase::Buy: {
            // Set before an offer is chosen, so a stop makes one purchase attempt at most. The
            // queued taps still finish first, because RunOps comes before the switch.
            shopPhase = ShopPhase::Continue;
            const PlayerManager* player = PlayerManager::Instance();
            const int coins = player ? player->Coins() : 0;
            DecorShopSlot* video = nullptr;
            for (DecorShopSlot* slot : panel->_decorShopSlots) {
                // A slot without a mesh is passed over; BuyAtShop needs the mesh for the part's
                // name.
                if (!slot || slot->IsTaken() || !slot->CurrentData().mesh) continue;
                if (slot->IsVideoDecor()) {
                    const Button* watch = slot->buttonVideo ? slot->buttonVideo->mainButton : nullptr;
                    if (!video && watch && watch->Interactable && Pressable(watch->GetGameObject()))
                        video = slot;
                    continue;
                }
                const AvailableDecor& offer = slot->CurrentData();
                // Takes the first affordable offer in slot order, not the cheapest: with 200 coins
                // and offers at 300, 150 and 50, it buys the one at 150.
                if (offer.cost > coins || !Pressable(slot->buttonRoot)) continue;
                BuyAtShop(slot, slot->buyButton, "", offer.cost);
                return true;
            }
            // Nothing to pay for: the part a video gives, when a video is there to watch.
            if (video) BuyAtShop(video, video->buttonVideo->mainButton, " by video", 0);
            return true;
        }
        case ShopPhase::Continue:
            // Keeps waiting, with no limit, until the button can be pressed.
            if (!Pressable(panel->continueRoot)) return true;
            shopPhase = ShopPhase::Done;
            Tap([panel] { return RectOf(panel->continueRoot->GetComponent<Button>()); }, 0);
            return true;
        case ShopPhase::Done:
            return false;
    }
    return false;
}

void GarageShopper::BuyAtShop(DecorShopSlot* slot, Button* button, const std::string& how, int cost) {
    // The name is copied before the tap, so the note doesn't depend on what the slot shows after
    // the sale.
    const std::string part = slot->CurrentData().mesh->Name();
    Tap([button] { return RectOf(button); }, 0);
    // A video may take a while; the part is owned once the slot is taken.
    Wait(VideoWaitFrames, [slot] { return slot->IsTaken(); });
    // Runs whether the wait ended by success or by running out. The slot is asked again, so a
    // purchase that failed is not noted and costs nothing.
    Then([this, slot, part, how, cost] {
        if (slot->IsTaken()) Note("decor " + part + how, cost);
    });
}

// True after 3, 6, 9 and so on; the first test keeps 0, which is also a multiple, from counting.
bool GarageShopper::WantsGarage(int levelsPlayed) const {
    return levelsPlayed > 0 && levelsPlayed % GarageEvery == 0;
}

bool GarageShopper::GarageStep() {
    if (RunOps()) return true;
    GUIPopupManager* popups = GUIPopupManager::Instance();
    MainScreen* main = MainScreen::Find();
    if (!popups || !main) return false;
    switch (garagePhase) {
        case GaragePhase::Idle:
            garagePhase = GaragePhase::Opening;
            garageFrames = 0;
            // The queued tap plays out before the Opening phase is reached, so its frames don't
            // count towards the time allowed there.
            Tap([main] { return RectOf(main->paintButton); }, 0);
            return true;
        case GaragePhase::Opening:
            if (!OpenGarage() || popups->IsInTransition()) {
                // The tap missed (or the garage never came): give up after a while.
                if (++garageFrames > 4 * SettleFrames) garagePhase = GaragePhase::Done;
                return true;
            }
            if (++garageFrames < SettleFrames) return true;
            // Shopping is entered only when everything PlanGarage queued has been played, so the
            // close tap can't overtake a purchase. An empty plan goes straight on to closing.
            garagePhase = GaragePhase::Shopping;
            PlanGarage();
            return true;
        case GaragePhase::Shopping: {
            garagePhase = GaragePhase::Closing;
            garageFrames = 0;
            GaragePopup* garage = OpenGarage();
            Tap([garage] { return garage ? RectOf(garage->closeButton) : nullptr; }, 0);
            return true;
        }
        case GaragePhase::Closing:
            // Waits for the popup to be gone and its transition over, but gives up after 120
            // frames so the run can't hang here.
            if (popups->CurrentPopup() || popups->IsInTransition()) {
                if (++garageFrames > 4 * SettleFrames) garagePhase = GaragePhase::Done;
                return true;
            }
            garagePhase = GaragePhase::Done;
            return true;
        // Takes a call of its own to go back to Idle and report the end, which leaves the machine
        // ready for the next visit.
        case GaragePhase::Done:
            garagePhase = GaragePhase::Idle;
            return false;
    }
    return false;
}

// Queues the whole visit in one go without pressing anything. Choices rest on the state at this
// moment, while the queued callbacks check the outcome later. New parts come first, then either a
// car or a paint.
void GarageShopper::PlanGarage() {
    GaragePopup* garage = OpenGarage();
    UnlocksManager* unlocks = UnlocksManager::Instance();
    if (!garage || !unlocks) return;

    // Parts bought since the last visit go on the car: the newest of each type.
    if (auto* upgrade = Page<ShopTabUpgrade>(garage, ShopTabType::Upgrade);
        upgrade && !unlocks->NewDecors().empty()) {
        Tap([garage] { return RectOf(TabButton(garage, ShopTabType::Upgrade)); });
        std::set<CarDecorType> done;
        const std::vector<DecorTypeAndValue> marks = unlocks->NewDecors();
        // Walks from the newest mark back and takes each type once: marks for wheels A, pipes B
        // and wheels C install C and B, and A is skipped.
        for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
            if (!done.insert(it->type).second) continue;
            for (const UpgradePageConfig& type : upgrade->pages) {
                if (type.type != it->type || !type.decortTab) continue;
                DecorTab* tab = type.decortTab;
                for (size_t p = 0; p < tab->_pageItems.size(); ++p) {
                    for (CarDecorItem* item : tab->_pageItems[p]->items) {
                        if (!item || !item->CurrentMesh() || item->CurrentMesh()->Name() != it->val) continue;
                        Button* header = type.tabSelectBtn;
                        Tap([header] { return RectOf(header); });
                        // One swipe for each page before the item's own: an item on the third
                        // page, index 2, takes two, and one on the first takes none.
                        for (size_t s = 0; s < p; ++s) {
                            Op swipe;
                            swipe.kind = Op::Swipe;
                            swipe.target = [item] { return RectOf(item); };
                            swipe.dx = SwipePixels;
                            ops.push_back(std::move(swipe));
                            Wait(20);
                        }
                        const std::string part = it->val;
                        Tap([item] { return RectOf(item->button); });
                        // Queued behind the install tap, so the selection it reads is the result
                        // of that tap.
                        Then([this, item, part] {
                            if (item->IsSelected()) Note("install " + part, 0);
                        });
                    }
                }
            }
        }
    }

    // A car owned but never driven: drive it next.
    if (auto* cars = Page<ShopTabCars>(garage, ShopTabType::Cars)) {
        for (CarSelectItem* item : cars->_allItems) {
            if (!item || !item->GetGameObject()->ActiveSelf() || item->IsSelected()) continue;
            const PlayerCarType type = item->CurrentConfig().type;
            // The set is filled by NoteDriven, so a car counts as driven only once a level has
            // been reported for it.
            if (driven.count(type)) continue;
            Tap([garage] { return RectOf(TabButton(garage, ShopTabType::Cars)); });
            Tap([item] { return RectOf(item->button); });
            Then([this, item, type] {
                if (item->IsSelected()) Note("car " + EnumText(type), 0);
            });
            // One car is enough for a visit, and leaving here also skips the paint.
            return;
        }
    }

    // Otherwise a new paint, when the coins allow it: after the first one, only with the coins for
    // the cheapest part left besides.
    auto* paint = Page<ShopTabPaint>(garage, ShopTabType::Paint);
    const PlayerManager* player = PlayerManager::Instance();
    int keep = 0;
    // Before the first paint keep stays 0. After it, with paint at 100 and parts at 300 and 200,
    // keep is 200 and the bot needs 300 coins.
    if (painted) {
        const std::vector<AvailableDecor> parts = unlocks->GetAllAvailableDecor();
        for (const AvailableDecor& part : parts)
            if (keep == 0 || part.cost < keep) keep = part.cost;
    }
    if (!paint || !player || player->Coins() < ShopTabPaint::PaintCost() + keep) return;
    // The smaller of the two sizes, so the index picked is valid for the swatches as well as the
    // colours.
    const int count = static_cast<int>(std::min(paint->_allItems.size(), unlocks->CarColors().size()));
    // With fewer than two colours there is no other one to pick, and the range drawn from below
    // would be empty.
    if (count < 2) return;
    const int own = unlocks->GetColorIndexForCurrentCar();
    // Draws from one value fewer than there are colours, then steps over the current one. With 5
    // colours and own at 2, draws 0 to 3 become 0, 1, 3 and 4.
    int pick = std::uniform_int_distribution<int>(0, count - 2)(rng);
    if (pick >= own) ++pick;
    CarColorItem* swatch = paint->_allItems[static_cast<size_t>(pick)];
    Tap([garage] { return RectOf(TabButton(garage, ShopTabType::Paint)); });
    Tap([swatch] { return RectOf(swatch->button); });
    Tap([paint] { return RectOf(paint->paintButton); });
    const int cost = ShopTabPaint::PaintCost();
    // The car's colour is the proof of purchase. If it didn't change to the pick, nothing is noted
    // and painted keeps its value, so a failed first paint doesn't start the saving for parts.
    Then([this, unlocks, pick, cost] {
        if (unlocks->GetColorIndexForCurrentCar() != pick) return;
        painted = true;
        Note("paint " + std::to_string(pick), cost);
    });
}

}  // namespace lf
