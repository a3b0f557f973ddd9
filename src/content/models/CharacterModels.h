#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameEnums.h"

namespace lf {

class GameObject;
class Material;
class Transform;

// Stylised mannequins: big head, blocky torso and limbs, one object per bone so that poses are
// joint rotations and the ragdoll is one rigid body per bone. The root is the seat (or floor)
// point under the pelvis; the character faces +z, its left is -x.

enum class BoneId {
    Pelvis,
    Spine,
    Chest,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    Count
};

enum class CharacterPose {
    Sit,       // driver: hands on the wheel
    SitAim,    // seated shooter: right arm out along +z
    Stand,     // roof jumper, shopkeeper
    StandAim,  // standing gunner behind a mount
    Crouch,    // ready to jump
    Ragdoll,   // neutral, arms apart: what the ragdoll starts from
    Ride,      // astride a bike, hands on the bars
    Leap,      // mid-jump: arms up, legs apart
};

enum class HelmetStyle { None, Bike, Army, Spiked };
enum class HairStyle { None, Short, Mohawk, Long };
enum class MaskStyle { None, Bandana, GasMask };
enum class HatStyle { None, Cap, Cowboy, Beanie };

// What one character wears; every piece exists on the model and is shown or hidden.
struct OutfitLook {
    glm::vec4 Shirt{0.8f, 0.3f, 0.2f, 1.f};
    glm::vec4 Trousers{0.25f, 0.28f, 0.35f, 1.f};
    glm::vec4 Skin{0.93f, 0.74f, 0.58f, 1.f};
    glm::vec4 HairColor{0.25f, 0.16f, 0.1f, 1.f};
    glm::vec4 Gear{0.2f, 0.2f, 0.22f, 1.f};  // helmets, masks, hats
    HelmetStyle Helmet = HelmetStyle::None;
    HairStyle Hair = HairStyle::Short;
    MaskStyle Mask = MaskStyle::None;
    HatStyle Hat = HatStyle::None;
};

// One rigid body of the ragdoll, in the bone's local space. The joint to the parent body sits
// at the bone's origin.
struct RagdollBone {
    enum class ShapeKind { Box, Capsule };
    BoneId Id = BoneId::Pelvis;
    Transform* Bone = nullptr;
    int Parent = -1;  // index in CharacterModel::Ragdoll, -1 for the pelvis
    ShapeKind Shape = ShapeKind::Box;
    glm::vec3 Center{0.f};
    glm::vec3 Size{0.f};  // box: full size; capsule: x = radius, y = full height along local y
    float Mass = 1.f;     // kilograms
};

struct CharacterModel {
    GameObject* Root = nullptr;
    std::array<GameObject*, static_cast<size_t>(BoneId::Count)> Bones{};
    std::vector<RagdollBone> Ragdoll;
    Transform* Head = nullptr;   // head shots: the head box is centred 0.22 above it
    Transform* HandL = nullptr;  // grip points
    Transform* HandR = nullptr;
    // Pieces, in style order without None (index = style - 1).
    std::vector<GameObject*> Helmets;
    std::vector<GameObject*> Hairs;
    std::vector<GameObject*> Masks;
    std::vector<GameObject*> Hats;
    // Per character, shared by its renderers: recolour them to repaint a crew.
    std::shared_ptr<Material> ShirtMaterial;
    std::shared_ptr<Material> TrousersMaterial;
    std::shared_ptr<Material> SkinMaterial;
    std::shared_ptr<Material> HairMaterial;
    std::shared_ptr<Material> GearMaterial;
    bool HelmetOn = false;

    GameObject* Bone(BoneId id) const { return Bones[static_cast<size_t>(id)]; }
};

CharacterModel BuildCharacterModel(GameObject* parent, const OutfitLook& outfit = {});
void SetPose(CharacterModel& model, CharacterPose pose);
// Shows the chosen pieces (a hat is hidden under a helmet, hair too) and sets the colours.
void ApplyOutfit(CharacterModel& model, const OutfitLook& outfit);
const char* BoneName(BoneId id);
// The rest pose of each character kind (drivers sit, gunners stand aiming, jumpers crouch).
CharacterPose PoseForKind(AnimationType kind);

}  // namespace lf
