/*
 * Starts the ad service and turns its callbacks into log lines, analytics events and rewards.
 * create() passes the consent flag on and starts the service; answers then come in through
 * social(), which looks their type up in a static table. An earned reward takes a separate path,
 * which adds to the slot's eraser count. getGDPRConsent() sets the controller's flag from
 * consent.ini or from the player's answer.
 */
#include "services/ads.h"

#include "build_settings.h"
#include "platform/machine/ini_file.h"
#include "play/gui.h"

namespace vm {
namespace {

constexpr int keep_alive_alarm = 0;

// Either may be empty.
struct Report {
    std::string_view log_line;
    std::string_view event;
};

struct Callback {
    std::string_view type;
    std::string_view script;
    Report report;
    std::optional<Report> on_failure;  // none for a type that carries no result
};

constexpr Callback callbacks[] = {
    {"heyzap_ad_loaded",
     "HeyZap_Ad_Loaded",
     {"Ad loaded!"},
     Report{"Ad failed to load!", "Interstitial Ad Failed To Load"}},
    {"heyzap_ad_shown",
     "HeyZap_Ad_Shown",
     {"Ad showed!", "Interstitial Ad Showed"},
     Report{"Ad failed to show!", "Interstitial Ad Failed To Show"}},
    {"heyzap_ad_hidden", "HeyZap_Ad_Hidden", {"Ad hidden!", "Interstitial Ad Hidden"}},
    {"heyzap_ad_clicked", "HeyZap_Ad_Clicked", {"Ad clicked!", "Interstitial Ad Clicked"}},

    {"heyzap_video_loaded",
     "HeyZap_Video_Loaded",
     {"Video loaded!"},
     Report{"Video failed to load!", "Video Ad Failed To Load"}},
    {"heyzap_video_shown",
     "HeyZap_Video_Shown",
     {"Video showed!", "Video Ad Showed"},
     Report{"Video failed to show!", "Video Ad Failed To Show"}},
    {"heyzap_video_hidden", "HeyZap_Video_Hidden", {"Video hidden!", "Video Ad Hidden"}},
    {"heyzap_video_clicked", "HeyZap_Video_Clicked", {"Video clicked!", "Video Ad Clicked"}},

    {"heyzap_reward_loaded", "HeyZap_Reward_Loaded", {"Reward loaded!"}, Report{"", "Reward Ad Failed To Load"}},
    {"heyzap_reward_shown",
     "HeyZap_Reward_Shown",
     {"Reward showed!", "Reward Ad Showed"},
     Report{"Reward failed to show!", "Reward Ad Failed To Show"}},
    {"heyzap_reward_hidden", "HeyZap_Reward_Hidden", {"Reward hidden!", "Reward Ad Hidden"}},
    {"heyzap_reward_clicked", "HeyZap_Reward_Clicked", {"Reward clicked!", "Reward Ad Clicked"}},

    {"heyzap_banner_loaded",
     "HeyZap_Banner_Loaded",
     {"Banner loaded!"},
     Report{"Banner failed to load!", "Banner Ad Failed To Load"}},
    {"heyzap_banner_clicked", "HeyZap_Banner_Clicked", {"Banner clicked!", "Banner Ad Clicked"}},
};

void run_callback(const Callback& row, const Value& result) {
    // A failure report needs both a row that has one and a false result. For heyzap_ad_loaded, a
    // true result logs "Ad loaded!" and sends no event, while a false one logs "Ad failed to
    // load!" and sends "Interstitial Ad Failed To Load". A row without a failure report, such as a
    // click, ignores the result.
    const Report& report = row.on_failure && !result ? *row.on_failure : row.report;
    if (!report.log_line.empty()) debug_log("{}", report.log_line);
    // The pair must stand in the analytics catalogue with exactly this spelling, as an unknown one
    // is fatal there.
    if (!report.event.empty()) report_event("Ads", report.event);
}

// A device that does not know its region is asked too.
bool consent_must_be_asked() {
    constexpr std::string_view regions =
        "BE, EL, LT, PT, BG, ES, LU, RO, CZ, FR, HU, SI, DK, HR, MT, SK, DE, IT, NL, FI, EE, CY, AT, SE, IE, LV, PL, "
        "CH, NO, IS, LI, GB, GR";
    // For an empty region find() returns 0, not npos, so it counts as a match. "FR" is found, "US"
    // is not.
    return regions.find(game().system.region()) != regions.npos;
}

bool ask_for_consent() {
    return game().system.ask_yes_no(
        "CONSENT REQUEST##Can we continue to use your data with your consent to show you relevant ads that fits your "
        "interest? It helps us to support the game.##Also please confirm that you are over 15 years old.");
}

}  // namespace

void heyzap_controller::create() {
    // Consent goes first, so that the service does not start without it.
    game().services.ads->set_consent(consent);
    game().services.ads->start(build_settings::ad_publisher, build_settings::ad_mode);
    set_alarm(keep_alive_alarm, 1);
}

void heyzap_controller::alarm(int) {
    debug_log("{} is alive", kind());
    set_alarm(keep_alive_alarm, 60);
}

void heyzap_controller::social(const SocialEvent& answer) {
    if (!answer) return debug_log("{}: the callback's data is corrupted", kind());
    const std::string type = value_in(*answer, "type").text();
    const Value& value = value_in(*answer, "value");
    debug_log("{}: a callback has arrived", kind());

    if (type == "heyzap_reward") HeyZap_Get_Reward(value);
    // Types are compared whole, so plain heyzap_reward matches no row here, and
    // heyzap_reward_loaded earns nothing above. A type found in neither place is ignored.
    for (const Callback& row : callbacks) {
        if (row.type == type) run_callback(row, value);
    }
}

void HeyZap_Get_Reward(const Value& earned) {
    if (!earned) return debug_log("NO Reward!");
    debug_log("Reward OK!");
    // The menu can be up before any slot has been chosen, and then there is nowhere to keep an eraser.
    if (get_savefile_settings("current_savefile") == 0) return;
    set_savefile_global("erasers_count", get_savefile_global("erasers_count").number() + 1);
    savegame_global();
}

void getGDPRConsent() {
    if (system_type() != SystemType::android) return;
    // The flag lives on the calling instance, so this must run with a heyzap_controller as self().
    auto* caller = dynamic_cast<heyzap_controller*>(&self());
    if (!caller) fatal("\"{}\" has no consent flag", self().kind());

    constexpr double never_asked = -1;
    const IniEntry entry{"consent.ini", "consent", "value"};
    const Value stored = ini_read_number(game().files, entry, never_asked);
    // A stored 0 is a refusal and counts as an answer; -1, the default for a missing entry, leads
    // on to the question.
    if (stored != never_asked) {
        caller->consent = static_cast<bool>(stored);
        return;
    }

    // Outside the listed regions || stops early, and consent is true with no question shown.
    caller->consent = !consent_must_be_asked() || ask_for_consent();
    if (ini_write_number(game().files, entry, caller->consent)) debug_log("ERROR: Cannot write {}", entry.file);
}

void register_ads(Content& content) { content.add<heyzap_controller>(); }

}  // namespace vm
