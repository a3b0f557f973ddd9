#pragma once
#include <string>

#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"

namespace lf {

class Button;
class GameObject;
class Image;
class Label;
class VideoWait;

// What a buy offer and an upgrade offer of the decor shop share: the filled and empty looks, a
// coin button and a video button with their captions, the price and the part's picture.
class DecorOfferSlot : public BaseBehaviour {
public:
    GameObject* mainRoot = nullptr;
    GameObject* emptyRoot = nullptr;
    GameObject* buttonRoot = nullptr;
    Button* buyButton = nullptr;
    VideoWait* buttonVideo = nullptr;
    GameObject* freeTakeButtonRoot = nullptr;
    GameObject* videoTakeButtonRoot = nullptr;
    Label* decorCost = nullptr;
    Image* icon = nullptr;

    bool IsVideoDecor() const { return isVideoDecor; }
    // True once the offer was taken: its buttons are gone until the panel is filled again.
    bool IsTaken() const { return taken; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnCoinClick() = 0;
    virtual void OnVideoClick() = 0;

    void Display(bool display, const char* placement);
    void HideButtons();
    void ShowPicture(const std::string& partName);
    static void Click();
    // The coin button: with the coins, pays and takes the offer; without, only the click.
    void PayAndTake(int cost, const char* reason);
    // The video button: a watched video takes the offer; otherwise the button waits again.
    void TakeByVideo(const char* placement);
    // Gives what the offer holds, once it was paid for or watched.
    virtual void Give() = 0;

    bool isVideoDecor = false;
    bool taken = false;

private:
    void Take();

    Subscription coinClick;
    Subscription videoClick;
};

}  // namespace lf
