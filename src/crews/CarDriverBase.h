#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "crews/BodiesMP.h"
#include "crews/CarDriverConfig.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace lf {

class CarViewBase;
class CharacterAnimator;
class CharacterSocketBase;
class Material;
class MeshRenderer;
class OutfitController;
class ParticleSystem;
class Rigidbody;
class ShootListener;

// Every person in the world: a posed body with a ragdoll, a random outfit, a health record, and
// blood and an outline flash on hits. While alive the ragdoll bodies are kinematic; dropping the
// character frees them and throws it off.
class CarDriverBase : public BaseBehaviour {
public:
    static constexpr float FallHeight = -10.f;
    static constexpr float BlowRadius = 3.f;
    static constexpr float BlowUpwards = 2.f;

    // A character's health ran out, from a shot or a blast; its kind.
    static inline Event<AnimationType> OnCharacterKilled;

    // Set in the scene.
    OutfitController* _outfitController = nullptr;
    MeshRenderer* characterSkinRenderer = nullptr;
    // A body built of several renderers flashes all of these; empty: the skin renderer alone.
    std::vector<MeshRenderer*> outlineRenderers;
    CharacterAnimator* _driverAnimator = nullptr;
    Rigidbody* _rootBody = nullptr;
    std::vector<BodiesMP> _otherBodies;
    // Blood effect; one is made per concurrent hit and then reused.
    Template<ParticleSystem> _hitFxLink;
    // Blood effects and room for the hit flash, made before any hit: by the car view that builds
    // the crew, else at Start.
    size_t bloodFxPrewarm = 0;
    void PrepareHitEffects();

    // Runtime.
    bool IsVisible = true;  // enemy bases show and hide their crews
    float HitMaxCd = 0.1f;
    float HitCurrentCd = 0.f;
    CarDriverConfig CurrentDriverConfig;
    Ref<CharacterSocketBase> CurrentSocket;
    // The crew member can only be hit once this part is gone.
    Ref<ShootListener> WaitForPart;
    Ref<CarViewBase> ConnectedToCar;

    virtual void SetDriverConfig(const CarDriverConfig& config) { CurrentDriverConfig = config; }
    // The player car was wrecked.
    virtual void OnPlayedDead() {}
    // Before the vehicle is destroyed.
    virtual void OnCleanDriver() {}
    // The encounter starts.
    virtual void StartBehaviour() {}
    // Thrown by an explosion at blowPosition; stays attached.
    virtual void DropDriverBlow(glm::vec3 blowPosition, float force);
    // Thrown off with the forces of the drop tables. Does nothing the second time.
    virtual void DropDriver(DriverDropType type);

    // The skin material, unless the outfit keeps its own.
    void UpdateCharMat(const std::shared_ptr<Material>& material);
    bool IsDriver() const;
    bool IsHelmetOn() const;
    bool IsDead() const { return CurrentDriverConfig.IsDead(); }
    bool IsDroped() const { return CurrentDriverConfig.IsDroped; }
    // An enemy-base gas can went off next to it: the boss loses half its health, others all.
    void OnDriverBaseBlowed();
    // An accepted hit: flash, health (only without a helmet), number, head-shot feedback, blood.
    void OnDriverHit(glm::vec3 pos, bool isHeadHit, float playerDamage, GunType gType);
    // Pose number and outfit for this kind; called whenever the vehicle is shown.
    void SetDriveType(AnimationType type);

    bool Hitted() const { return hitted; }
    void SetHitted(bool value);
    bool DisplayOutline() const { return displayOutline; }
    static bool BloodFxOn();
    // Blood effects made so far, idle or playing.
    size_t BloodFxCount() const { return hitFxAll.size(); }
    // The pose number of "Vehicle_Type" for a kind, -1 when it has none.
    static int PoseNumber(AnimationType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Animator off, root body free, socket stopped, marked dropped. False when already dropped.
    bool BeginDrop();
    // Zero velocity, dynamic, interpolated.
    static void FreeBody(Rigidbody* body);
    void DetachFromParent();

private:
    void UpdateFlash();
    void UpdateFall();
    void PlayBlood(glm::vec3 pos);
    ParticleSystem* MakeBloodFx();

    Subscription playerDeadSubscription;
    std::vector<MeshRenderer*> flashRenderers;
    std::vector<ParticleSystem*> hitFxPool;  // idle
    std::vector<ParticleSystem*> hitFxBusy;  // playing, back to the pool when done
    std::vector<ParticleSystem*> hitFxAll;
    bool displayOutline = false;
    bool hitted = false;
    bool updateOn = true;
};

}  // namespace lf
