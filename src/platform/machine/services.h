#pragma once

// The outside services. Each class is its own offline back end; a real or a scripted one overrides it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace vm {

// A late answer, which the frame loop hands to every entity's social() event. None when its data was lost.
using SocialEvent = std::optional<ValueMap>;

class SocialService {
public:
    virtual ~SocialService() = default;
    // Asked once a frame for the answers that have come in.
    virtual std::vector<SocialEvent> take_answers() { return {}; }
};

class Steam {
public:
    virtual ~Steam() = default;

    virtual bool initialised() const { return false; }
    virtual bool stats_ready() const { return false; }
    virtual bool overlay_enabled() const { return false; }
    virtual std::string game_language() const { return {}; }
    virtual std::string available_languages() const { return {}; }
    virtual bool get_achievement(std::string_view /*name*/) const { return false; }
    virtual void set_achievement(std::string_view /*name*/) {}
    // True once for each request.
    virtual bool screenshot_requested() { return false; }
    virtual void send_screenshot(std::string_view /*file*/, int /*width*/, int /*height*/) {}
};

// A post is answered with "type" "achievement_post_result", its "achievement_id", and "success" 1 or 0.
class PhoneGameService : public SocialService {
public:
    virtual bool available() const { return false; }
    virtual bool logged_in() const { return false; }
    virtual void login() {}
    virtual void post_achievement(std::string_view /*id*/, double /*percent*/) {}
    virtual void show_achievements() {}
};

// Offline, the calls to the three services below go to the debug log.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void start(std::string_view property, std::string_view app_name, std::string_view version,
                       std::string_view app_id);
    virtual void screen_view(std::string_view name);
    virtual void event(std::string_view category, std::string_view action);
};

class FacebookEvents {
public:
    virtual ~FacebookEvents() = default;

    virtual void send(std::string_view name);
};

// Answers carry a "type", and a true or false "value" where the type has one.
class AdService : public SocialService {
public:
    virtual void set_consent(bool consent);
    virtual void start(std::string_view publisher, int mode);
};

}  // namespace vm
