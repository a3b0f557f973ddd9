/*
 * Prepares the objects that coin and damage effects are made from and gives them to one
 * GemsCollect. Two stretched layers on the canvas receive the copies, while the component itself
 * sits under the managers object. The two templates hold functions that dress an empty root, and
 * the finish points are the caller's transforms, stored as they are.
 */
#include "content/ui/FeedbackLayout.h"

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/GemsCollect.h"

namespace lf {

namespace {

// Children of the layer sit at its bottom-left corner: anchored positions are canvas points.
RectTransform* AtCorner(GameObject* root, glm::vec2 size) {
    // The pivot is the middle, so a position names the centre of the coin or number, not its
    // corner.
    auto* rt = root->AddComponent<RectTransform>();
    rt->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, size);
    return rt;
}

}  // namespace

GemsCollect* FeedbackLayout::Build(GameObject* canvasRoot, GameObject* managers, RectTransform* playerCoins,
                                   RectTransform* levelCoins) {
    GameObject* texts = UiKit::Stretched(canvasRoot, "DamageNumbers")->GetGameObject();
    GameObject* coins = UiKit::Stretched(canvasRoot, "FlyingCoins")->GetGameObject();
    auto* gems = managers->CreateChild("GemsCollect")->AddComponent<GemsCollect>();
    gems->coinsParent = coins;
    gems->textsParent = texts;
    gems->coinTemplateFinish = playerCoins;
    gems->worldCoinsFinish = levelCoins;
    gems->orangeColor = {1.f, 0.62f, 0.12f, 1.f};
    gems->coinTemplateLink = Template<RectTransform>("Coin", [](GameObject* root) {
        RectTransform* rt = AtCorner(root, {72.f, 72.f});
        Image* img = root->AddComponent<Image>();
        if (const Sprite* s = UiKit::Atlas().Find("IconCoin")) img->SetSprite(s);
        // A coin flying over a button must not take the touch meant for it.
        img->RaycastTarget = false;
        return rt;
    });
    gems->textTemplateLink = Template<Label>("DamageNumber", [](GameObject* root) {
        AtCorner(root, {220.f, 100.f});
        Label* label = root->AddComponent<Label>();
        label->FontSize = 78.f;
        label->OutlineWidth = 6.f;
        return label;
    });
    return gems;
}

}  // namespace lf
