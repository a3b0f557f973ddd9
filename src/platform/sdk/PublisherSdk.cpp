#include "platform/sdk/PublisherSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/LocalSdk.h"

namespace lf {

namespace {
PublisherSdk* installed = nullptr;
}

PublisherSdk& PublisherSdk::Get() {
    if (installed) return *installed;
    // A caller that runs before the app installed one gets a quiet local stand-in, not a crash.
    static LocalSdk fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("Publisher service used before it was installed; using a local one");
    }
    return fallback;
}

void PublisherSdk::Set(PublisherSdk* sdk) {
    installed = sdk;
}

}  // namespace lf
