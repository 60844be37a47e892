#pragma once

#include "story/thing.h"

namespace vm {

// The rooms' shares of register_chapter1().
void register_bedroom(Content& content);
void register_cat_clock(Content& content);
void register_kitchen(Content& content);
void register_stove(Content& content);
void register_window(Content& content);
void register_rings(Content& content);
void register_planets(Content& content);
void register_tutorial(Content& content);

// Whether the tutorial has been accepted and is not over yet.
bool onboarding_in_progress_check();
// For the calling thing: it makes no icon while the tutorial runs.
void disable_if_onboarding_in_progress();
// Opens the question whether the player wants the tutorial.
void offer_tutorial();

// A tutorial arrow's caption on its strip of paper, in the coordinates of the view that it is drawn on.
struct CaptionLayout {
    Rect strip;
    Rect stitched;  // within its stitched border, where the words belong
    Rect ink;       // where the words' glyphs fall
};
inline constexpr Point caption_strip_size{400, 48};  // of the strip's picture
CaptionLayout lay_out_tutorial_caption(std::string_view words, const TextStyle& style, Point arrow, double view_left,
                                       double view_width);
// Every caption that an arrow can show, and where.
struct TutorialCaption {
    std::string_view key;
    TextStyle style;
    Point place;
    bool on_gui;
};
std::vector<TutorialCaption> tutorial_captions();
// The words of the present stage arrow's caption, whether or not it shows them; empty without an arrow.
std::string_view tutorial_caption_words();
// Whether the arrow of the present stage shows its caption. It waits while a remark's bubble would cover it.
bool tutorial_caption_shown();
// Where a stage arrow last drew its caption's strip of paper, as arrow.attached<CaptionStrip>(). The arrows' kinds
// begin with "level_1_how_to_play_".
struct CaptionStrip {
    Rect box;
    bool on_gui = false;  // in the GUI's space, else in the room's
    // In the room, the arrow's picture where it drew it; empty for the walk arrow's mark on the floor.
    Rect pointer;
};

// A thing that offers no icon during the tutorial, but for the one stage that is about it, if any.
struct HomeThing : Thing {
    std::optional<int> tutorial_stage;

    void create() override;
    void step() override;

protected:
    // The tutorial's say over the icon, for a step.
    void follow_tutorial();
};

// Such a thing in the bedroom, where the tutorial is offered once the opening monologue is over. Until then it offers
// no icon either: one that rose in between would hang there through every stage.
struct FirstRoomThing : HomeThing {
    void step() override;
};

inline bool dream_catcher_hangs() { return get_savefile_var("dream_catcher_installed") == 1; }
inline bool riddle_is_cracked() { return get_savefile_var("dream_catcher_riddle_cracked") == 1; }

// Saves chapter 1 as done, chapter 2 as open and reached.
void save_chapter_1_done();

// The dream catcher's five rings, in the window.
void create_rings();
void destroy_rings();
// Whether they stand as Dad drew them inside the cat clock.
bool rings_match_drawing();

// The show that follows, and what it leaves in the window for later visits.
void room_1_0_2_play_planets_animation();
void create_risen_planets();

// A bedroom script that no thing of this episode calls.
void room_1_0_dream_catcher_element_click();

}  // namespace vm
