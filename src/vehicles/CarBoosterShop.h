#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "vehicles/CarBase.h"

namespace lf {

// The friendly booster car that opens some levels: it comes up from behind the player car, waits
// beside it while the in-run screen offers boosters, and drops back once the offer is closed,
// letting the first enemy in. It is never shot at and never wrecked.
class CarBoosterShop : public CarBase {
public:
    static constexpr float WaitX = -9.f;
    static constexpr float WaitZ = -13.f;  // behind the player car
    static constexpr float ArriveSeconds = 2.f;
    static constexpr float LeaveSeconds = 1.f;

    // The car has stopped beside the player: the in-run screen opens the booster offer.
    static inline Event<> OnDisplayBoosterShop;

    // Recorded at creation: the lane offset and the view's local position it waits at.
    glm::vec3 offsetMain{0.f};
    glm::vec3 defPosMain{0.f};

    void CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config) override;
    void CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) override;
    void CleanCars() override;
    void OnLevelStarted(float delay, bool firstCar) override;
    void CheckCarHp() override {}

    bool HasArrived() const { return arrived; }
    bool IsLeaving() const { return leaving; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceWaiting();
    void Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay);
    void OnBoosterShopClosed();

    Subscription shopClosed;
    bool arrived = false;
    bool leaving = false;
};

}  // namespace lf
