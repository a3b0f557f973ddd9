#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "ui/ShopItemBase.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;
class Mesh;

// One decor part on a garage decor page: its picture when owned, a new-part marker, its health
// bonus, and the selected look when it is installed on the current car.
class CarDecorItem : public ShopItemBase {
public:
    Image* selectorBack = nullptr;
    Image* selectorUp = nullptr;
    Image* iconImage = nullptr;
    GameObject* notice = nullptr;
    GameObject* healthRoot = nullptr;
    Label* currentUpgrade = nullptr;
    Button* button = nullptr;
    std::function<void(CarDecorItem*)> OnClick;

    glm::vec4 notSelectBack{1.f, 1.f, 1.f, 1.f};
    glm::vec4 notSelectUp{1.f, 0.76862746f, 0.f, 1.f};
    glm::vec4 selectBack{0.654902f, 0.25882354f, 1.f, 1.f};
    glm::vec4 selectUp{0.74509805f, 0.56078434f, 1.f, 1.f};
    glm::vec4 notOpenedColor{0.2627451f, 0.f, 0.49019608f, 1.f};

    static bool IsUpgradesOn();

    void SetDefaults(CarDecorType type, const std::shared_ptr<Mesh>& mesh, bool unlocked);
    void SelectItem(bool select) override;
    // Installs the part on the current car when it is owned.
    void UpdateSelected();

    CarDecorType CurrentType() const { return currentType; }
    const std::shared_ptr<Mesh>& CurrentMesh() const { return currentMesh; }
    bool IsUnlocked() const { return unlocked; }
    bool IsNew() const { return isNew; }
    bool IsSelected() const { return selected; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CarDecorType currentType = CarDecorType::None;
    std::shared_ptr<Mesh> currentMesh;
    bool unlocked = false;
    bool isNew = false;
    bool selected = false;
    Subscription click;
};

}  // namespace lf
