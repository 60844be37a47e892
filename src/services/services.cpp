/*
 * Passes one Content through the analytics, achievement, ad and hint pointer registrations, in
 * that order.
 */
#include "services/services.h"

#include "services/achievements.h"
#include "services/ads.h"
#include "services/analytics.h"

namespace vm {

void register_services(Content& content) {
    register_analytics(content);
    register_achievements(content);
    register_ads(content);
    register_hint_pointer(content);
}

}  // namespace vm
