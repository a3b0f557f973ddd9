#pragma once
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TempDir.h"
#include "feedback/SoundManager.h"
#include "platform/app/AppServices.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "platform/tween/TweenService.h"

namespace lf {

// A scene with tweens, an empty prefs store in a temp folder, a scripted SDK and the recording
// audio and haptics back ends installed as the app's.
class SoundFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TweenService::Install(*scene);
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
        AppServices::Set(&Audio(), &haptics);
        Audio().Reset();  // shared by every test: no music, busy voice or record from the last
    }
    void TearDown() override {
        SceneFixture::TearDown();
        AppServices::Set(nullptr, nullptr);
        PrefsStore::Instance().DeleteAll();
        PublisherSdk::Set(nullptr);
    }

    // One back end for the whole run, as in the app: clips loaded into it stay valid.
    static NullAudio& Audio() {
        static NullAudio audio;
        return audio;
    }

    // Names of the clips played since the last clear, in order.
    static std::vector<std::string> PlayedNames() {
        std::vector<std::string> names;
        for (const auto& p : Audio().Plays()) names.emplace_back(p.clipName);
        return names;
    }
    static std::vector<int> RequestedVoices() {
        std::vector<int> voices;
        for (const auto& p : Audio().Plays()) voices.push_back(p.requestedVoice);
        return voices;
    }

    TempDir prefsDir{"feedback_test"};
    ScriptedSdk sdk;
    NullHaptics haptics;
};

}  // namespace lf
