// Cutscene 2: while Tavi dreams, her mother sits up in Dad's workroom and talks to his empty chair.

#include "story/cutscenes/cutscenes.h"

namespace vm {
namespace {

constexpr std::string_view looking_up = "spr_cutscene_2_mother_idle_2";
constexpr std::string_view smiling = "spr_cutscene_2_mother_idle_3";

void cs1_tavi_mother_conversation() {
    conversation({{"cs_2_mother_to_herself_1", Avatar::mother},
                  {"cs_2_mother_to_herself_2", Avatar::mother},
                  {"cs_2_mother_to_herself_3", Avatar::mother}});
}

// Three lines with her head bowed, a silence, and then she looks up for the last one.
struct cutscene_2_mother : Kind<"cutscene_2_mother"> {
    enum Alarm { begin_alarm, look_up_alarm, last_line_alarm };
    // In frames: from the room's start to her first line, the silence after the third, and from her looking up to
    // the last.
    static constexpr int before_first_line = 20;
    static constexpr int silence = 30;
    static constexpr int before_last_line = 30;

    bool first_conversation = false;
    bool second_conversation_init = false;
    bool second_conversation_started = false;
    bool conversation_finished = false;

    void create() override {
        image_speed = 0.7;
        set_alarm(begin_alarm, before_first_line);
    }

    void alarm(int number) override {
        switch (number) {
            case begin_alarm:
                cs1_tavi_mother_conversation();
                first_conversation = true;
                return enable_cursor();
            case look_up_alarm: start_sprite(*this, looking_up); return set_alarm(last_line_alarm, before_last_line);
            case last_line_alarm:
                conversation({{"cs_2_mother_to_herself_4", Avatar::mother}});
                second_conversation_started = true;
                return enable_cursor();
        }
    }

    // Each conversation switches the GUI on as it ends, and this scene has no use for it.
    void step() override {
        if (!first_conversation || conversation_check()) return;
        if (second_conversation_started && !conversation_finished) {
            disable_gui();
            conversation_finished = true;
        }
        if (!second_conversation_init) {
            disable_gui();
            disable_cursor();
            set_alarm(look_up_alarm, silence);
            second_conversation_init = true;
        }
    }

    void animation_end() override {
        if (shows(looking_up)) start_sprite(*this, smiling);
    }
};

struct cutscene_2_0_controller : Kind<"cutscene_2_0_controller"> {
    bool fade_in_started = false;

    void create() override {
        disable_gui();
        disable_cursor();
    }

    void step() override {
        const auto& mother = the<cutscene_2_mother>();
        if (mother.shows(smiling) && !conversation_check() && mother.conversation_finished && !fade_in_started) {
            fade_in_start();
            fade_in_started = true;
            disable_gui();
            disable_cursor();
        }
        if (fade_in_started && is_fade_in_done()) {
            clear_savefile("4");
            create_and_load_savefile();
            go_to_room("cutscene_2_0", "level_4_0");
        }
    }
};

}  // namespace

void register_mother_alone(Content& content) {
    content.add<cutscene_2_0_controller>();
    content.add<cutscene_2_mother>("spr_cutscene_2_mother");
}

}  // namespace vm
