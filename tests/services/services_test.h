#pragma once

// A game whose outside services note every call, and answer as the test tells them to.

#include "runtime/runtime.h"
#include "support/game_test.h"

namespace vm {

using Lines = std::vector<std::string>;

struct ScriptedSteam : Steam {
    // Everything is ready at first, so a test only lowers the flag it is about.
    bool running = true, stats = true, overlay = true;
    bool wants_screenshot = false;
    Lines granted;
    Lines screenshots;

    bool initialised() const override { return running; }
    bool stats_ready() const override { return stats; }
    bool overlay_enabled() const override { return overlay; }
    // Answers from the same list that set_achievement fills. Granting twice adds a second entry,
    // so a repeated grant shows when lists are compared.
    bool get_achievement(std::string_view name) const override { return std::ranges::count(granted, name) > 0; }
    void set_achievement(std::string_view name) override { granted.emplace_back(name); }
    // Reading the request also clears it, so one request gives one screenshot however many frames
    // follow.
    bool screenshot_requested() override { return std::exchange(wants_screenshot, false); }
    void send_screenshot(std::string_view file, int width, int height) override {
        screenshots.push_back(fmt::format("{} {}x{}", file, width, height));
    }
};

// Answers a post in the next frame.
struct ScriptedPhone : PhoneGameService {
    bool is_available = true, is_logged_in = true, posts_succeed = true;
    Lines calls;
    std::vector<SocialEvent> answers;

    bool available() const override { return is_available; }
    bool logged_in() const override { return is_logged_in; }
    void login() override { calls.emplace_back("login"); }
    void show_achievements() override { calls.emplace_back("show"); }
    void post_achievement(std::string_view id, double percent) override {
        calls.push_back(fmt::format("post {} {}", id, percent));
        // The result is fixed here from posts_succeed, so changing that flag later does not alter
        // an answer already waiting.
        answer(id);
    }
    // Tests also call this directly, to deliver an answer to a post that was never made; calls
    // then stays as it is.
    void answer(std::string_view id) {
        answers.push_back(
            ValueMap{{"type", "achievement_post_result"}, {"achievement_id", id}, {"success", posts_succeed}});
    }
    // Hands the answers over and leaves the list empty, so each is delivered once.
    std::vector<SocialEvent> take_answers() override { return std::exchange(answers, {}); }
};

// Unlike the phone, this service never answers by itself: a test fills answers, and the game takes
// them all at its next collection.
struct ScriptedAds : AdService {
    Lines calls;
    std::vector<SocialEvent> answers;

    // The d format writes the bool as 1 or 0, which is the form the tests expect.
    void set_consent(bool consent) override { calls.push_back(fmt::format("consent {:d}", consent)); }
    void start(std::string_view publisher, int mode) override {
        calls.push_back(fmt::format("start {} {}", publisher, mode));
    }
    std::vector<SocialEvent> take_answers() override { return std::exchange(answers, {}); }
};

// Both services in one, so that their order shows.
struct RecordedEvents : Analytics, FacebookEvents {
    Lines sent;

    void send(std::string_view name) override { sent.push_back(fmt::format("facebook: {}", name)); }
    void event(std::string_view category, std::string_view action) override {
        sent.push_back(fmt::format("analytics: {} / {}", category, action));
    }
};

class ServicesTest : public GameTest {
protected:
    // Members are built before this body runs, so the pointers are already set. events is passed
    // twice, once for each interface, and both then write to one list.
    ServicesTest() { services = {steam, phone, events, events, ads}; }

    // The events since the last call.
    Lines take_events() { return std::exchange(events->sent, {}); }

    // The fixture shares ownership with the game's services, so a test can go on reading and
    // changing them while the game runs.
    std::shared_ptr<ScriptedSteam> steam = std::make_shared<ScriptedSteam>();
    std::shared_ptr<ScriptedPhone> phone = std::make_shared<ScriptedPhone>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<RecordedEvents> events = std::make_shared<RecordedEvents>();
};

}  // namespace vm
