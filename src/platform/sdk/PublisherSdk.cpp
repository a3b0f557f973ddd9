#include "platform/sdk/PublisherSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/LocalSdk.h"

namespace lf {

namespace {
PublisherSdk* installed = nullptr;
bool warnedUninstalled = false;  // once per stretch without a service, not once per process
}  // namespace

PublisherSdk& PublisherSdk::Get() {
    if (installed) return *installed;
    // A caller that runs before the app installed one gets a quiet local stand-in, not a crash.
    static LocalSdk fallback;
    if (!warnedUninstalled) {
        warnedUninstalled = true;
        Log::Warning("Publisher service used before it was installed; using a local one");
    }
    return fallback;
}

PublisherSdk* PublisherSdk::Installed() {
    return installed;
}

void PublisherSdk::Set(PublisherSdk* sdk) {
    installed = sdk;
    warnedUninstalled = false;
}

}  // namespace lf
