// The pop-up icons of the whole episode, as a player meets them.

#include <map>

#include "drive/clearance.h"
#include "drive/script.h"
#include "support/game_test.h"

namespace vm {
namespace {

using Icons = GameTest;

struct Worst {
    drive::IconCover cover;
    Rect head;
    std::int64_t frame = 0;
    int frames = 0;

    double badness() const { return cover.of_thing + cover.of_head; }
};

// The planet's things and their icons stand at fixed points round it, and she stands on top while it turns them past
// her, so no layout can move their icons: they are shown, and not counted.
bool fixed_in_place(const parent_item& thing) { return thing.is(globe_object_parent::kind_name); }

using Faults = std::map<std::string, std::map<std::string, Worst>>;  // by room, then by thing

void print(const Faults& faults, std::string_view heading) {
    for (const auto& [room, things] : faults) {
        std::vector<std::pair<std::string, Worst>> sorted(things.begin(), things.end());
        std::ranges::sort(sorted, std::greater{}, [](const auto& row) { return row.second.badness(); });
        fmt::print("{}{}:\n", room, heading);
        for (const auto& [kind, worst] : sorted) {
            const Rect& icon = worst.cover.icon;
            fmt::print(
                "  {}: {} for {} frames; at frame {} the icon at ({:.0f}, {:.0f}), her head at ({:.0f}, {:.0f})\n",
                kind, worst.cover.fault(), worst.frames, worst.frame, icon.centre().x, icon.centre().y,
                worst.head.centre().x, worst.head.centre().y);
        }
    }
}

TEST_F(Icons, StandBesideTheirThingsAndOffHerHeadThroughTheWholeEpisode) {
    Faults faults;
    Faults fixed;
    // The tutorial's captions point at the very icon they ask for, so none may hide one.
    std::map<std::string, std::map<std::string, int>> under_captions;  // frames, by room and thing
    after_frame = [&] {
        const std::vector<Rect> strips = drive::caption_strips();
        for (const drive::IconCover& cover : drive::icon_covers()) {
            if (std::ranges::any_of(strips, [&](const Rect& strip) { return strip.overlaps(cover.icon); })) {
                ++under_captions[room_name()][std::string(cover.thing.get()->kind())];
            }
            if (cover.clear()) continue;
            const parent_item& thing = *cover.thing.get();
            Worst& worst = (fixed_in_place(thing) ? fixed : faults)[room_name()][std::string(thing.kind())];
            if (++worst.frames == 1 || cover.of_thing + cover.of_head > worst.badness()) {
                worst = {cover, drive::tavi_head(), frames_played(), worst.frames};
            }
        }
    };
    play("include episode.drive");

    print(fixed, " (fixed in place)");
    print(faults, "");
    for (const auto& [room, things] : under_captions) {
        for (const auto& [kind, frames] : things) {
            fmt::print("{}: {} under a tutorial caption for {} frames\n", room, kind, frames);
        }
    }
    EXPECT_TRUE(faults.empty()) << "icons hide their things or her face in " << faults.size() << " rooms";
    EXPECT_TRUE(under_captions.empty()) << "tutorial captions hide icons in " << under_captions.size() << " rooms";
}

}  // namespace
}  // namespace vm
