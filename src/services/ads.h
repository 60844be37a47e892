#pragma once

#include "platform/engine.h"

namespace vm {

void register_ads(Content& content);
void register_hint_pointer(Content& content);

// Starts the ad service and answers its callbacks. The menu makes one on phones, and it goes with that room.
struct heyzap_controller : Kind<"heyzap_controller"> {
    bool consent = true;

    void create() override;
    void alarm(int number) override;
    void social(const SocialEvent& answer) override;
};

// A video watched to its end earns one eraser.
void HeyZap_Get_Reward(const Value& earned);

// On Android, gives the calling ad controller the player's consent, asking for it once where the law wants that.
void getGDPRConsent();

}  // namespace vm
