/*
 * Fills localised messages with values and plays the pop animation on scene and UI elements. The
 * Translate template turns its values into text and passes them to TranslateWith, while both
 * BounceOnce forms restart the element's scale tween and restore scale 1 at the end.
 */
#include "core/ExtensionMethods.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

namespace lf {

// Scans the message once from left to right, so inserted values are never searched for
// placeholders themselves.
std::string detail::TranslateWith(const std::string& str, std::string_view key, const std::string* values,
                                  size_t count) {
    std::string message;
    if (!PublisherSdk::Get().TryGetLocalizedMessage(key, message)) return str;
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\\' && i + 1 < message.size() && message[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        // {n} or {n:format}: the value, when one was given.
        if (c == '{' && i + 2 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '4') {
            // A format after the colon is skipped, not applied: with two values, {1:N0} becomes
            // the plain text of values[1]. A placeholder whose index has no value stays in the
            // message as written.
            const size_t close = message.find('}', i + 2);
            const size_t index = static_cast<size_t>(message[i + 1] - '0');
            if (close != std::string::npos && (message[i + 2] == '}' || message[i + 2] == ':') &&
                index < count) {
                out += values[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void BounceOnce(GameObject* element, float delay) {
    if (!element) return;
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(element);
    element->GetTransform().SetLocalScale(glm::vec3(1.f));
    // The object may be gone when the tween ends, so the callback looks it up again through a Ref
    // instead of keeping the raw pointer.
    Ref<GameObject> ref(element);
    tweens.Scale(element, 1.15f, 0.3f).SetEase(Ease::Punch).SetDelay(delay).OnComplete([ref] {
        if (GameObject* go = ref.Get()) {
            go->GetTransform().SetLocalScale(glm::vec3(1.f));
            TweenService::Get().KillTweensOf(go);
        }
    });
}

void BounceOnce(RectTransform* element, float delay, std::function<void()> onComplete) {
    if (!element) return;
    GameObject* go = element->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(go);
    go->GetTransform().SetLocalScale(glm::vec3(1.f));
    Ref<GameObject> ref(go);
    tweens.Scale(go, 1.15f, 0.3f).SetEase(Ease::Punch).SetDelay(delay).OnComplete([ref, onComplete] {
        if (GameObject* g = ref.Get()) {
            g->GetTransform().SetLocalScale(glm::vec3(1.f));
            TweenService::Get().KillTweensOf(g);
        }
        // Stands outside the check above, so the action runs on completion even when the element
        // no longer exists.
        if (onComplete) onComplete();
    });
}

}  // namespace lf
