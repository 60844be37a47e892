/*
 * Drives the advertising controller through its service's answers and checks the calls, log lines,
 * events, erasers and consent that follow. Some answers are handed straight to the controller by
 * call_back, others wait in the scripted service's queue until a frame collects them. Consent is
 * tested apart from the menu, with a new controller for each question.
 */
#include "services/ads.h"

#include "build_settings.h"
#include "services/services_test.h"

namespace vm {
namespace {

class Ads : public ServicesTest {
protected:
    Ads() { system.system_type = SystemType::android; }

    void open_menu() {
        play("until room menu");
        frames();
    }

    // Gives the log lines that follow the announcement.
    Lines call_back(std::string_view type, Value value = {}) {
        ValueMap answer{{"type", type}};
        // A value of nothing leaves the key out altogether, which lets a test send a callback that
        // has no result.
        if (!value.is_nothing()) answer["value"] = value;
        // Emptied first, so that the lines left afterwards all come from this one answer.
        system.log_lines.clear();
        perform(the<heyzap_controller>(), &Entity::social, SocialEvent(answer));
        EXPECT_TRUE(logged("a callback has arrived"));
        return {system.log_lines.begin() + 1, system.log_lines.end()};
    }

    // An empty line or event means that none may appear. An event must reach Facebook before
    // analytics.
    void expect_report(const std::string& type, Value value, const std::string& line, const std::string& event) {
        SCOPED_TRACE(type + " " + value.to_string());
        EXPECT_EQ(call_back(type, value), line.empty() ? Lines{} : Lines{line});
        EXPECT_EQ(take_events(), (event.empty() ? Lines{} : Lines{"facebook: " + event, "analytics: Ads / " + event}));
    }

    // Each call makes a new controller, so an earlier answer can only come back through what was
    // stored.
    bool consent_after_asking() {
        auto& controller = instance_create<heyzap_controller>(0, 0, 0);
        run_as(controller, getGDPRConsent);
        return controller.consent;
    }
};

TEST_F(Ads, TheMenuStartsTheServiceWithConsentAndKeepsAlive) {
    open_menu();
    // Consent has to be given before the service is started, and the order of the list checks
    // that.
    EXPECT_EQ(ads->calls, (Lines{"consent 1", fmt::format("start {} 0", build_settings::ad_publisher)}));
    EXPECT_EQ(phone->calls, Lines{"login"});

    const auto signs_of_life = [&] { return std::ranges::count(system.log_lines, "heyzap_controller is alive"); };
    frames(60);
    // The second sign of life comes on the 61st frame exactly, not a frame sooner.
    EXPECT_EQ(signs_of_life(), 1);
    frames();
    EXPECT_EQ(signs_of_life(), 2);
}

TEST_F(Ads, EachCallbackLogsAndReportsByItsResult) {
    const struct {
        std::string type, log, event;
    } formats[] = {{"heyzap_ad", "Ad", "Interstitial Ad"},
                   {"heyzap_video", "Video", "Video Ad"},
                   {"heyzap_reward", "Reward", "Reward Ad"},
                   {"heyzap_banner", "Banner", "Banner Ad"}};
    open_menu();
    for (const auto& [type, log, event] : formats) {
        expect_report(type + "_loaded", 1, log + " loaded!", "");
        // A reward that fails to load is reported as an event but writes no log line, unlike the
        // other formats.
        expect_report(type + "_loaded", 0, log == "Reward" ? "" : log + " failed to load!", event + " Failed To Load");
        expect_report(type + "_clicked", {}, log + " clicked!", event + " Clicked");
        if (log == "Banner") continue;
        expect_report(type + "_shown", 1, log + " showed!", event + " Showed");
        // A missing value counts as a failure here, just as 0 does for loading.
        expect_report(type + "_shown", {}, log + " failed to show!", event + " Failed To Show");
        expect_report(type + "_hidden", 0, log + " hidden!", event + " Hidden");
    }
    // The loop leaves banners out after the click, as hiding one gives neither a line nor an
    // event.
    expect_report("heyzap_banner_hidden", 1, "", "");
}

TEST_F(Ads, AnswersWithoutDataOrTypeAreOnlyLogged) {
    open_menu();
    // These go through the queue because call_back always sends a type. Both are taken in the same
    // frame.
    ads->answers = {std::nullopt, ValueMap{}};
    frames();
    EXPECT_TRUE(logged("data is corrupted"));
    EXPECT_TRUE(logged("a callback has arrived"));
    EXPECT_EQ(take_events(), Lines{});
}

TEST_F(Ads, ARewardIsOneEraserSavedAtOnce) {
    play("start level_1_0 global.erasers_count=2\n restart");
    open_menu();
    // A result of 0 is logged but must leave the two erasers as they were.
    expect_report("heyzap_reward", 0, "NO Reward!", "");
    play("expect global erasers_count 2");

    ads->answers = {ValueMap{{"type", "heyzap_reward"}, {"value", 1}}};
    // The restart comes one frame after the reward, so finding 3 erasers afterwards proves that
    // the count was already saved.
    play("frames 1\n expect logged Reward OK!\n restart\n until room menu\n expect global erasers_count 3");
}

TEST_F(Ads, ARewardBeforeAnySlotIsChosenDoesNotStopTheGame) {
    open_menu();
    // No game was started here, so there is no slot to save into; the log line and the lack of an
    // exception are the whole test.
    expect_report("heyzap_reward", 1, "Reward OK!", "");
}

TEST_F(Ads, ConsentIsAskedOnceOnAndroidInTheListedRegions) {
    const struct {
        SystemType type;
        std::string region;
        bool answer;
        std::size_t questions;
        bool consent;
        std::string stored;
    } cases[] = {
        {SystemType::android, "PL", false, 1, false, "[consent]\nvalue = 0\n"},
        {SystemType::android, "GR", true, 1, true, "[consent]\nvalue = 1\n"},
        {SystemType::android, "US", false, 0, true, "[consent]\nvalue = 1\n"},
        {SystemType::ios, "PL", false, 0, true, ""},
    };
    start();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.region);
        // Without the file each row begins as a first run, though all rows share one running game.
        ASSERT_FALSE(game().files.remove("consent.ini"));
        system.system_type = row.type;
        system.region_code = row.region;
        system.answer = row.answer;
        system.questions.clear();

        EXPECT_EQ(consent_after_asking(), row.consent);
        EXPECT_EQ(read_file("consent.ini"), row.stored);
        // The player would now answer the opposite. Getting the old consent with no further
        // question shows that the stored value decides.
        system.answer = !row.answer;
        EXPECT_EQ(consent_after_asking(), row.consent);
        EXPECT_EQ(system.questions.size(), row.questions);
    }
}

}  // namespace
}  // namespace vm
