/*
 * Watches the saves for earned achievements and reports them to Steam and, on Android, to the
 * phone's game service. One table serves both, and earned() reads a row's flag from the global map
 * or the current level. Steam itself is asked what it already has, while for the phone a done key
 * in the global map tells, written once the service answers that it took the post. The controller
 * that posts then slides in as a badge. Another controller sends Steam the screenshots it asks
 * for.
 */
#include "services/achievements.h"

#include <bitset>

#include "build_settings.h"
#include "play/buttons.h"
#include "play/taps.h"

namespace vm {
namespace {

struct Achievement {
    std::string_view steam_name;
    LevelIndex level;           // where it is earned; empty for anywhere
    std::string_view flag;      // of that level, or else of the global map; empty when being there is enough
    std::string_view done_key;  // set once the phone service has taken it
    std::string_view steam_check;
    std::string_view phone_check;

    bool earned() const {
        // The level is compared before the flag is read, because savefile_get() sees the current
        // level's map alone. The row with level "4" and no flag is earned by being in level 4.
        if (level.empty()) return get_savefile_global(flag) == 1;
        return get_current_level_index() == level && (flag.empty() || savefile_get(flag) == 1);
    }
};

// A row's number is its badge's frame, and its place among the build's phone identifiers. Only the first four can be
// earned in this episode.
constexpr Achievement achievements[] = {
    {"level_1_fly_away_on_kite", "", "level_1_done", "level_1_achievement_done", "steam_achievement_level_1",
     "mobile_achievement_level_1"},
    {"level_2_save_the_moon", "2", "moon_riddle_solved", "level_2_achievement_done", "steam_achievement_level_2",
     "mobile_achievement_level_2"},
    {"level_3_sign_the_agreement", "4", "", "level_3_achievement_done", "steam_achievement_level_3",
     "mobile_achievement_level_3"},
    {"level_4_enable_portal", "4", "open_portal_touched", "level_4_achievement_done", "steam_achievement_level_4",
     "mobile_achievement_level_4"},
    {"level_5_save_soul", "5", "father_saved", "level_5_achievement_done", "steam_achievement_level_5",
     "mobile_achievement_level_5"},
    {"level_6_summon_metatron", "6", "picture_riddle_resolved", "level_6_achievement_done", "steam_achievement_level_6",
     "mobile_achievement_level_6"},
    {"level_7_open_gate", "7", "door_riddle_resolved", "level_7_achievement_done", "steam_achievement_level_7",
     "mobile_achievement_level_7"},
    {"level_9_save_chiron", "9", "chiron_spoken_to_after_hades_visit", "level_9_achievement_done",
     "steam_achievement_level_9", "mobile_achievement_level_9"},
    {"level_12_trophy_set_up", "12", "trophy_elements_all_configured", "level_12_achievement_done",
     "steam_achievement_level_12", "mobile_achievement_level_12"},
    {"level_13_found_mother_in_the_past", "13", "player_next_to_memory_buble", "level_13_achievement_done",
     "steam_achievement_level_13", "mobile_achievement_level_13"},
    {"level_14_escaped_the_nightmare", "14", "oniermancer_spoken_to", "level_14_achievement_done",
     "steam_achievement_level_14", "mobile_achievement_level_14"},
    {"level_15_defeat_the_worm", "15", "worm_defeated", "level_15_achievement_done", "steam_achievement_level_15",
     "mobile_achievement_level_15"},
    {"level_16_complete_the_game", "16", "mother_conversation_played", "level_16_achievement_done",
     "steam_achievement_level_16", "mobile_achievement_level_16"},
};
constexpr std::size_t achievement_count = std::size(achievements);
// phone_id() takes the identifier by row number, so a row added or moved in one table must be
// added or moved in the other. This catches a difference in length, not in order.
static_assert(achievement_count == std::size(build_settings::phone_achievements));

std::string_view phone_id(std::size_t row) { return build_settings::phone_achievements[row].id; }

Steam& steam() { return *game().services.steam; }
PhoneGameService& phone() { return *game().services.phone; }
bool on_android() { return system_type() == SystemType::android; }

struct steam_achievements_controller : Kind<"steam_achievements_controller"> {
    void step() override {
        if (!steam_check_if_ready()) return;
        for (const Achievement& row : achievements) {
            if (!row.earned()) continue;
            // trigger_once() holds back the log line alone; the call below is made in each step
            // while the row is earned.
            if (trigger_once(row.steam_check)) debug_log("{}: earned", row.steam_check);
            set_steam_achievement(row.steam_name);
        }
    }
};

struct steam_screenshot_controller : Kind<"steam_screenshot_controller"> {
    void step() override {
        if (!steam().screenshot_requested()) return;
        const std::string file = fmt::format("Vellamore_dream_{}.png", globals().g_screenshot_number);
        // On failure the number stays, so the next request tries the same file name.
        if (!screen_save(file)) return debug_log("ERROR: Cannot write the screenshot {}", file);

        const Point size = game().system.window_size();
        steam().send_screenshot(file, static_cast<int>(size.x), static_cast<int>(size.y));
        ++globals().g_screenshot_number;
    }
};

struct mobile_achievement_login : Kind<"mobile_achievement_login"> {
    void create() override {
        if (on_android()) phone().login();
    }
};

// Posts to the phone service, and is itself the badge that slides in at the bottom right when a post has been taken.
struct mobile_achievement_controller : Kind<"mobile_achievement_controller">, AchievementBadge {
    enum { slide_in_alarm, slide_out_alarm };
    static constexpr double parked_x = 1419;
    static constexpr double shown_x = 1308;
    static constexpr double badge_y = 710;
    static constexpr double slide_step = 5;
    // Drawn over the badge, to hide it from x 1367 rightwards while it is parked.
    static constexpr Rect parking_cover{1367, 662, 1477, 768};

    // Keeps step() from posting a row again while its answer is still on the way.
    std::bitset<achievement_count> posted_in_this_room;
    double go_to_x = parked_x;

    void create() override { hold_frame(0); }

    void step() override {
        if (on_android() && phone().available()) post_what_is_earned();
        // Runs whether or not the service is available, so the development key can show the badge
        // on other systems too.
        slide();
        move_to({go_to_x, badge_y});
    }

    void post_what_is_earned() {
        for (std::size_t row = 0; row < achievement_count; ++row) {
            if (posted_in_this_room[row] || !achievements[row].earned()) continue;
            debug_log("{}: earned", achievements[row].phone_check);
            mobile_set_achievement(phone_id(row), achievements[row].done_key);
            // Also set when the done key already stands and nothing was posted, which spares later
            // steps the look at the save.
            posted_in_this_room[row] = true;
        }
    }

    void slide() {
        switch (current_state) {
            case State::hidden: go_to_x = parked_x; break;
            case State::shown: go_to_x = shown_x; break;
            case State::sliding_in:
                if (go_to_x > shown_x) {
                    // From 1419, 22 steps of 5 reach 1309, where one more would overshoot 1308. A
                    // step of 1 ends the way, and the step after it changes the state.
                    go_to_x -= go_to_x - slide_step > shown_x ? slide_step : 1;
                } else {
                    current_state = State::shown;
                    // A post taken while the badge is shown sends it through sliding_in again,
                    // which ends at once and sets this alarm to 200 anew.
                    set_alarm(slide_out_alarm, 200);
                }
                break;
            case State::sliding_out:
                if (go_to_x < parked_x) {
                    // From 1308, 23 steps of 5 reach 1423, past the parking place, and the next
                    // step sets it back to 1419.
                    go_to_x += slide_step;
                } else {
                    current_state = State::hidden;
                    go_to_x = parked_x;
                }
                break;
        }
    }

    void alarm(int number) override {
        current_state = number == slide_in_alarm ? State::sliding_in : State::sliding_out;
    }

    // A failed post leaves the done key alone, so the next room posts it again.
    void social(const SocialEvent& answer) override {
        // The answer is tested before it is dereferenced, since an event may carry none.
        if (!on_android() || !answer || value_in(*answer, "type") != "achievement_post_result") return;
        if (!value_in(*answer, "success")) return;
        for (std::size_t row = 0; row < achievement_count; ++row) {
            if (value_in(*answer, "achievement_id") != phone_id(row)) continue;
            hold_frame(static_cast<double>(row));
            // Saved at once, so that a game closed after this does not post the row again at its
            // next start.
            set_savefile_global(achievements[row].done_key, 1);
            savegame_global();
            set_alarm(slide_in_alarm, 15);
        }
    }

    void global_left_pressed() override {
        // The press is reported wherever it falls, so the badge tests its own box, in GUI points
        // like its position.
        if (!sprite_box(*this).contains(pointer_in_gui())) return;
        debug_log("{}: clicked on me!", kind());
        current_state = State::hidden;
        if (!phone().available()) {
            if (!phone().logged_in()) phone().login();
        } else if (Entity* pause_icon = instance_first("pause_game")) {
            // The pause icon is pressed on the player's behalf before the achievements are shown.
            // In a room without that icon they are not opened.
            perform(*pause_icon, &Entity::left_pressed);
            phone().show_achievements();
        }
    }

    void key_pressed(Key key) override {
        if (key != Key{'Z'} || !globals().g_development_mode) return;
        debug_log("{}: Z pressed!", kind());
        current_state = State::sliding_in;
    }

    // Its place is a GUI point, so it has no business in the room.
    void draw() override {}

    void draw_gui() override {
        draw_self();
        draw_rectangle(parking_cover, c_black);
    }
};

}  // namespace

bool steam_check_if_ready() { return steam().initialised() && steam().stats_ready() && steam().overlay_enabled(); }

void set_steam_achievement(std::string_view name) {
    if (!steam().get_achievement(name)) steam().set_achievement(name);
}

void mobile_set_achievement(std::string_view id, std::string_view done_key) {
    // A done key that was never set reads as nothing, which counts as false, so the post goes out.
    if (!get_savefile_global(done_key)) phone().post_achievement(id, 100);
}

// The room set-up creates these by name, except for mobile_achievement_login, so a renamed
// controller must be renamed there too.
void register_achievements(Content& content) {
    content.add<steam_achievements_controller>();
    content.add<steam_screenshot_controller>();
    content.add<mobile_achievement_login>();
    content.add<mobile_achievement_controller>("spr_achievement_badge");
}

}  // namespace vm
