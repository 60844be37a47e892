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

TEST_F(Icons, StandBesideTheirThingsAndOffHerHeadThroughTheWholeEpisode) {
    std::map<std::string, std::map<std::string, Worst>> faults;  // by room, then by thing
    after_frame = [&] {
        for (const drive::IconCover& cover : drive::icon_covers()) {
            if (cover.clear()) continue;
            Worst& worst = faults[room_name()][std::string(cover.thing.get()->kind())];
            if (++worst.frames == 1 || cover.of_thing + cover.of_head > worst.badness()) {
                worst = {cover, drive::tavi_head(), frames_played(), worst.frames};
            }
        }
    };
    play("include episode.drive");

    for (const auto& [room, things] : faults) {
        std::vector<std::pair<std::string, Worst>> sorted(things.begin(), things.end());
        std::ranges::sort(sorted, std::greater{}, [](const auto& row) { return row.second.badness(); });
        fmt::print("{}:\n", room);
        for (const auto& [kind, worst] : sorted) {
            const Rect& icon = worst.cover.icon;
            fmt::print(
                "  {}: {} for {} frames; at frame {} the icon at ({:.0f}, {:.0f}), her head at ({:.0f}, {:.0f})\n",
                kind, worst.cover.fault(), worst.frames, worst.frame, icon.centre().x, icon.centre().y,
                worst.head.centre().x, worst.head.centre().y);
        }
    }
    EXPECT_TRUE(faults.empty()) << "icons hide their things or her face in " << faults.size() << " rooms";
}

}  // namespace
}  // namespace vm
