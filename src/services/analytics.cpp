/*
 * Sends the game's events to Facebook and to the analytics service, and gives the installation a
 * lasting identifier. At start-up send_event() is hooked into PlayHooks, so play code can report
 * without knowing the services. An event passes through only if its category and action stand in
 * the catalogue, which also holds the name that Facebook gets.
 */
#include "services/analytics.h"

#include "play/gui.h"

namespace vm {
namespace {

struct AnalyticsEvent {
    std::string_view category;
    std::string_view action;
    std::string_view facebook_name;  // empty: the same as the action
};

// Every event that the game sends. The reports are keyed by these exact spellings: correcting one would split its
// history in two.
constexpr AnalyticsEvent catalogue[] = {
    {"Ads", "Interstitial Ad Failed To Load"},
    {"Ads", "Interstitial Ad Showed"},
    {"Ads", "Interstitial Ad Failed To Show"},
    {"Ads", "Interstitial Ad Hidden"},
    {"Ads", "Interstitial Ad Clicked"},
    {"Ads", "Video Ad Failed To Load"},
    {"Ads", "Video Ad Showed"},
    {"Ads", "Video Ad Failed To Show"},
    {"Ads", "Video Ad Hidden"},
    {"Ads", "Video Ad Clicked"},
    {"Ads", "Reward Ad Failed To Load"},
    {"Ads", "Reward Ad Showed"},
    {"Ads", "Reward Ad Failed To Show"},
    {"Ads", "Reward Ad Hidden"},
    {"Ads", "Reward Ad Clicked"},
    {"Ads", "Banner Ad Failed To Load"},
    {"Ads", "Banner Ad Clicked"},

    {"RATING", "Rate game request screen shown", "RATING rate game request screen shown"},
    {"RATING", "screen left without giving rating", "RATING screen left without giving rating"},
    {"RATING", "5 stars rating clicked", "RATING 5 stars rating clicked"},
    {"RATING", "4 stars rating clicked", "RATING 4 stars rating clicked"},
    {"RATING", "3 stars rating clicked", "RATING 3 stars rating clicked"},
    {"RATING", "2 stars rating clicked", "RATING 2 stars rating clicked"},
    {"RATING", "1 stars rating clicked", "RATING 1 stars rating clicked"},

    {"How to play", "How to play started"},
    {"How to play", "How to play skipped"},
    {"How to play", "Learn how to play button clicked"},

    {"Epiosde 1 fisnish screen", "screen shown", "Epiosde 1 fisnish screen - shown"},
    {"Epiosde 1 fisnish screen", "Go to menu button clicked", "Epiosde 1 fisnish screen - Go to menu button clicked"},
    {"Epiosde 1 fisnish screen", "Go to facebook page button clicked",
     "Epiosde 1 fisnish screen - Go to facebook page button clicked"},
};

void send_event(std::string_view category, std::string_view action) {
    // Both parts must match, since an action such as "screen shown" does not say by itself which
    // screen is meant.
    const auto* row = std::ranges::find_if(
        catalogue, [&](const AnalyticsEvent& event) { return event.category == category && event.action == action; });
    if (row == std::end(catalogue)) fatal("The catalogue has no event \"{}\" / \"{}\".", category, action);

    // Facebook gets a single name and no category. "How to play started" goes out as it is, while
    // "screen shown" becomes "Epiosde 1 fisnish screen - shown".
    game().services.facebook->send(row->facebook_name.empty() ? action : row->facebook_name);
    game().services.analytics->event(category, action);
}

std::string random_uuid() {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string uuid = "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx";  // 4 is the version, and v the variant
    for (char& place : uuid) {
        // The digits put in here are never 'v', so the next test cannot hit a place that was just
        // filled.
        if (place == 'x') place = digits[random_int(0, 15)];
        // Indexes 8 to 11 give 8, 9, A or B, the digits that a standard UUID allows in this place.
        if (place == 'v') place = digits[random_int(8, 11)];
    }
    return uuid;
}

}  // namespace

void register_analytics(Content& content) {
    // The hook is set when the start-up list runs, not at registration.
    content.start_up.emplace_back([] { game().state<PlayHooks>().report_event = send_event; });
}

std::string device_get_id() {
    // Any value that is not text counts as no identifier yet. The new one is saved at once, or the
    // next run would make a different one.
    if (!get_savefile_settings("device_uuid").is_text()) {
        set_savefile_settings("device_uuid", random_uuid());
        savegame_settings();
    }
    return get_savefile_settings("device_uuid").text();
}

}  // namespace vm
