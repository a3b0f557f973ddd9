#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "crews/DriverDropSet.h"
#include "platform/core/ManagerSingleton.h"
#include "road/BaseDropConfig.h"
#include "road/DropDefaults.h"

namespace lf {

// The designer-tuned launch settings of everything that is shot off: car pieces by side and by
// whether the whole car is being finished off, base pieces, and killed characters by kind.
class PartDropManager : public ManagerSingleton<PartDropManager> {
public:
    // Set in the scene; never changed at run time.
    std::vector<DropDefaults> _dropConfig;
    std::vector<DriverDropSet> _driverDropConfigs;
    BaseDropConfig _baseDropConfig;

    // One enabled setting of that side and finish flag, chosen uniformly; null when there is none.
    const PushDrop* GetPushConfig(DropType type, bool onFinish) const;
    const RotateDrop* GetRotateConfig(DropType type, bool onFinish) const;
    const BaseDropConfig& GetBaseDropConfig() const { return _baseDropConfig; }
    const std::vector<DriverDropSet>& DriverDropConfigs() const { return _driverDropConfigs; }
};

}  // namespace lf
