/*
 * Offline, each call only formats its arguments into a line of the debug log. No answer is ever
 * queued for AdService, whose take_answers stays the empty one it inherits.
 */
#include "platform/machine/services.h"

#include "platform/engine.h"

namespace vm {

void Analytics::start(std::string_view property, std::string_view app_name, std::string_view version,
                      std::string_view app_id) {
    debug_log("Analytics (offline): start {} {} {} {}", property, app_name, version, app_id);
}

void Analytics::screen_view(std::string_view name) { debug_log("Analytics (offline): screen view {}", name); }

void Analytics::event(std::string_view category, std::string_view action) {
    debug_log("Analytics (offline): event {} / {}", category, action);
}

void FacebookEvents::send(std::string_view name) { debug_log("Facebook (offline): event {}", name); }

// The d format writes the flag as 1 or 0, not as true or false.
void AdService::set_consent(bool consent) { debug_log("Ads (offline): consent {:d}", consent); }

void AdService::start(std::string_view publisher, int mode) {
    debug_log("Ads (offline): start {} in mode {}", publisher, mode);
}

}  // namespace vm
