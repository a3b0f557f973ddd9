#include "content/ui/SimulatedAdLayout.h"

#include "content/scenes/UiBuild.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/SimulatedAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace lf {

SimulatedAdView* SimulatedAdLayout::Build(GameObject* canvasRoot) {
    GameObject* holder = UiKit::Stretched(canvasRoot, "SimulatedAds")->GetGameObject();
    auto* view = holder->AddComponent<SimulatedAdView>();

    // A system-looking sheet: grey, square, nothing of the game's style.
    GameObject* overlay = UiKit::Stretched(holder, "AdOverlay")->GetGameObject();
    // The sheet is opaque and takes raycasts, so taps do not reach the game underneath while an ad
    // is running.
    Image* sheet = overlay->AddComponent<Image>();
    sheet->Color = {0.13f, 0.13f, 0.14f, 1.f};
    sheet->RaycastTarget = true;
    UiKit::Text(overlay, "Simulated", {0.5f, 1.f}, {0.f, -260.f}, {1000.f, 80.f}, AdOverlay::Label, 56.f,
                {1.f, 0.85f, 0.3f, 1.f});
    view->kindLabel = UiKit::Text(overlay, "Kind", {0.5f, 1.f}, {0.f, -350.f}, {1000.f, 70.f}, "", 50.f);
    UiKit::Icon(overlay, "Ring", "UiRing", {0.5f, 0.5f}, {0.f, 120.f}, {360.f, 360.f},
                              {0.6f, 0.6f, 0.65f, 1.f});
    // Shares its centre with the ring, so the number stands inside it.
    view->countdownLabel = UiKit::Text(overlay, "Countdown", {0.5f, 0.5f}, {0.f, 120.f}, {300.f, 220.f}, "", 180.f);
    // The back is 16 units larger than the bar in both directions, which leaves a rim of 8 around
    // it.
    UiKit::Panel(overlay, "BarBack", {0.5f, 0.5f}, {0.f, -170.f}, {776.f, 46.f}, {0.3f, 0.3f, 0.32f, 1.f}, "UiBar");
    Image* fill = UiBuild::MakePanel(overlay, "Bar", {0.5f, 0.5f}, {0.f, -170.f}, {760.f, 30.f},
                                     {0.85f, 0.85f, 0.9f, 1.f});
    // FillAmount only has an effect on a Filled image. It is the visible fraction from 0 to 1, and
    // the bar starts empty.
    fill->ImageType = Image::Type::Filled;
    fill->FillAmount = 0.f;
    view->progressFill = fill;
    view->rewardLabel = UiKit::Text(overlay, "Reward", {0.5f, 0.5f}, {0.f, -320.f}, {960.f, 160.f}, "", 44.f,
                                    {0.8f, 0.8f, 0.84f, 1.f});
    view->closeButton =
        UiKit::IconButton(overlay, "CloseAdButton", {1.f, 1.f}, {-100.f, -100.f}, 120.f, "IconClose", {0.4f, 0.4f, 0.42f, 1.f});
    view->overlayRoot = overlay;
    overlay->SetActive(false);

    // The cross-promotion card the service shows on the menu.
    Image* card = UiKit::Panel(holder, "CrossPromo", {1.f, 0.5f}, {-170.f, -120.f}, {300.f, 200.f},
                               {0.93f, 0.93f, 0.95f, 0.95f}, "UiPanel");
    // The outline is turned off because the text is dark on a light card.
    UiKit::Text(card->GetGameObject(), "Title", {0.5f, 0.5f}, {0.f, 30.f}, {270.f, 60.f}, "SIMULATED", 36.f,
                {0.15f, 0.15f, 0.2f, 1.f})
        ->OutlineWidth = 0.f;
    UiKit::Text(card->GetGameObject(), "Body", {0.5f, 0.5f}, {0.f, -30.f}, {270.f, 60.f}, "CROSS-PROMO", 34.f,
                {0.15f, 0.15f, 0.2f, 1.f})
        ->OutlineWidth = 0.f;
    // Stored apart from overlayRoot, so the card can be shown without an ad on screen.
    view->crossPromoRoot = card->GetGameObject();
    card->GetGameObject()->SetActive(false);
    return view;
}

}  // namespace lf
