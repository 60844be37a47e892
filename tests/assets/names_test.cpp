// Whatever the code or a map can ask for by name is there when it asks, and nothing is there in vain. Playing does not
// show this: a missing text gives a random remark, a missing sound is silence, and much lies on rare paths.

#include <algorithm>
#include <regex>
#include <set>

#include "platform/graphics/graphics.h"
#include "platform/graphics/sprite_catalog.h"
#include "runtime/levels.h"
#include "sources.h"
#include "support/game_test.h"

namespace vm {
namespace {

using NameSet = std::set<std::string>;

bool has(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }
bool matches(const std::string& text, const std::regex& pattern) { return std::regex_match(text, pattern); }

NameSet stems_under(const std::filesystem::path& folder) {
    NameSet stems;
    for (const auto& file : files_under(folder)) stems.insert(file.stem().string());
    return stems;
}

// The code's own words, which name nothing in the assets or the registry. Sounds are looked up level by level.
bool is_own_word(const Literal& literal) {
    static const std::regex use(
        "(debug_log|report_event|switch_on|run_on_desktop|wait|trigger_once|shader_uniform|shader_sampler|stop_class|"
        "configure|loader_get_group|number|text|create_optional_controller|passes_at_once|pass_uniforms)/.|stars/0");
    static const std::regex script(
        R"(\d_\w+_click|4_1_2_open_window|diary_\w*level_\d_\w+|hint_\w+_(set_page|is_any_active)|)"
        R"((\w+_)?is_(unlocked|done|active))");
    static const std::regex later_episode(R"(level_([5-9]|1\d)_(\d(_\d)?|done|unlocked)|end_of_ea|Lights)");
    static const std::regex other(R"(snd_\w+|cs\d|pause_once|null|Yes|No|windows|linux|mac|ios|android|unknown)");
    static const std::regex file(
        R"((runtime/(saves/\w+|levels|sound|fonts|translation)|services/(ads|achievements|analytics))\.\w+)");
    return matches(literal.use, use) || matches(literal.file, file) || matches(literal.text, script) ||
           matches(literal.text, later_episode) || matches(literal.text, other);
}

class Names : public GameTest {
protected:
    Names() {
        start();
        for (const auto& file : files_under("assets/rooms")) {
            const std::string room = file.stem().string();
            const RoomMap& map = maps[room] = read_room_map(file_text(file), room);
            for (const auto& layer : map.layers) layers.insert(layer.name);
            for (const Placement& placed : map.entities) {
                for (const KindInfo* kind : lineage(placed.kind)) rooms_placing[kind->name].insert(room);
            }
        }
        for (const auto& [key, text] : read_language("english")) texts.insert(key);
        for (const auto& [name, kind] : content.kinds) kinds.insert(name);
        for (const auto& [name, sprite] : game().sprites.all()) {
            sprites.insert(name);
            if (!sprite.rig) continue;
            for (const Clip& clip : sprite.rig->clips) {
                if (!clip.name.starts_with("spr_")) clips_and_parts.insert(clip.name);
            }
            for (const RigPart& part : sprite.rig->parts) {
                clips_and_parts.insert(part.name);
                for (const Attachment& attachment : part.attachments) clips_and_parts.insert(attachment.name);
            }
        }
    }

    // The kind and its ancestors; nothing when there is no such kind.
    std::vector<const KindInfo*> lineage(std::string name) const {
        std::vector<const KindInfo*> line;
        for (; content.kinds.contains(name); name = line.back()->parent_name) line.push_back(&content.kinds.at(name));
        return line;
    }

    // The sprite of that name, or the one that the kind of that name starts with; else null.
    const Sprite* sprite_of(const std::string& name) const {
        for (const KindInfo* kind : lineage(name)) {
            if (!kind->sprite.empty()) return game().sprites.find(kind->sprite);
        }
        return game().sprites.find(name);
    }

    // Asks `gather` about the literals of the same class; if that gives nothing, about those of the file, and then of
    // the chapter.
    template <class Gather>
    static NameSet gather_around(const Literal& literal, Gather gather) {
        const auto folder = [](const Literal& of) { return std::string_view(of.file).substr(0, of.file.rfind('/')); };
        const auto unit = [](const Literal& of) { return std::string_view(of.file).substr(0, of.file.rfind('.')); };
        NameSet found;
        for (int reach = 0; reach < 3 && found.empty(); ++reach) {
            for (const Literal& other : game_literals()) {
                const bool near[] = {other.owner == literal.owner && folder(other) == folder(literal) &&
                                         (other.file == literal.file || other.file.ends_with(".h")),
                                     unit(other) == unit(literal),
                                     folder(other) == folder(literal) && literal.file.starts_with("story/")};
                if (near[reach]) gather(other, found);
            }
        }
        return found;
    }

    // The rooms in which that code runs: those that place the kinds it defines, or that they are named after. Code
    // that belongs to no room can run in any that is played.
    NameSet rooms_of(const Literal& literal) {
        NameSet rooms = gather_around(literal, [&](const Literal& other, NameSet& found) {
            static const std::regex numbered(R"((?:level_)?(\d_\d(?:_\d)?)_.*)");
            if (other.use != "Kind</0" && other.use != "add_row/0" && !other.use.ends_with("/kind")) return;
            const NameSet& placing = rooms_placing[other.text];
            found.insert(placing.begin(), placing.end());
            std::smatch number;
            if (!placing.empty() || !std::regex_match(other.text, number, numbered)) return;
            // A close-up may be shown within its room, with no map of its own.
            const std::string room = "level_" + number.str(1);
            found.insert(maps.contains(room) ? room : room.substr(0, room.rfind('_')));
        });
        const NameSet& played = rooms_placing["object_manager"];
        if (literal.file.starts_with("play/")) std::erase_if(rooms, [&](auto& room) { return !played.contains(room); });
        return rooms.empty() ? played : rooms;
    }

    // What a literal such as "spr_{}_first_side" gives for the kinds of its file, whether there is such a sprite or
    // not. A class's patterns go together, so they are meant for each kind that fits most of them.
    NameSet expansions(const Literal& pattern) const {
        NameSet names;
        for (const Literal& kind : game_literals()) {
            if (kind.file != pattern.file || !kinds.contains(kind.text)) continue;
            const auto filled = [&](const Literal& with) { return fmt::format(fmt::runtime(with.text), kind.text); };
            int fit = 0;
            for (const Literal& other : game_literals()) {
                if (other.owner != pattern.owner || !other.text.starts_with("spr_{}_")) continue;
                fit += sprites.contains(filled(other)) ? 1 : -1;
            }
            if (fit > 0) names.insert(filled(pattern));
        }
        return names;
    }

    std::map<std::string, RoomMap> maps;
    std::map<std::string, NameSet> rooms_placing;  // by kind, derived kinds included
    NameSet texts, kinds, sprites, layers, clips_and_parts;
    const NameSet sound_files = stems_under("assets/sound");
};

// A word in the code is at fault unless it is shown to mean something, so a new way of asking needs no new rule here.
TEST_F(Names, EveryWordInTheCodeNamesSomething) {
    NameSet known = stems_under("assets/shaders");
    for (const NameSet& sort : {texts, kinds, sprites, layers, clips_and_parts}) known.insert(sort.begin(), sort.end());
    for (const auto& [room, map] : maps) {
        known.insert({room, map.creation_code});
        for (const auto& [name, path] : map.paths) known.insert(name);
    }
    for (const Literal& literal : game_literals()) {
        if (literal.file == "runtime/saves/defaults.cpp" || literal.use == "combinations/2") known.insert(literal.text);
    }

    const std::regex word(R"([\w/]*[a-z][\w/]*)");
    for (const Literal& literal : game_literals()) {
        if (literal.text.starts_with("spr_{}_")) {
            const NameSet names = expansions(literal);
            EXPECT_FALSE(names.empty()) << literal.where() << " fits no kind";
            for (const std::string& name : names)
                EXPECT_TRUE(sprites.contains(name)) << literal.where() << ": " << name;
        }
        if (known.contains(literal.text) || !matches(literal.text, word)) continue;
        EXPECT_TRUE(is_own_word(literal))
            << literal.where() << " is no text, sprite, clip, layer, kind, room, path or saved value";
    }
}

// One word may be a text's key, a kind and a saved value at once, and then one of these could go unnoticed.
TEST_F(Names, AnArgumentOrColumnTakesOneSortOfName) {
    std::map<std::string, std::vector<const Literal*>> by_use;
    for (const Literal& literal : game_literals()) {
        if (literal.text.empty() || has(literal.text, "{") || literal.use.starts_with('/')) continue;
        if (literal.file.starts_with("play/diary/") && is_own_word(literal)) continue;  // they share the cards' rows
        if (literal.use == "add_row/2") continue;  // whatever the row's class takes
        by_use[literal.file.substr(0, literal.file.find('/')) + " " + literal.use].push_back(&literal);
    }
    // The rows of the settings are kinds that are named after their texts.
    for (const auto& [name, kind] : content.kinds) {
        const bool is_row = name.ends_with("_label") && !name.starts_with("pause_");
        EXPECT_TRUE(!is_row || texts.contains(name)) << name << " is no text";
    }
    const std::pair<std::string_view, const NameSet&> sorts[] = {{"text", texts}, {"kind", kinds}, {"layer", layers}};
    for (const auto& [use, literals] : by_use) {
        for (const auto& [sort, names] : sorts) {
            const auto fits = [&](const Literal* literal) { return names.contains(literal->text); };
            if (std::ranges::count_if(literals, fits) * 4 < std::ssize(literals) * 3) continue;
            for (const Literal* literal : literals) EXPECT_TRUE(fits(literal)) << literal->where() << " is no " << sort;
        }
    }
}

TEST_F(Names, KindsAndMapsAskForWhatExists) {
    for (const auto& [name, kind] : content.kinds) {
        EXPECT_TRUE(kind.sprite.empty() || sprites.contains(kind.sprite)) << name << " lacks " << kind.sprite;
    }
    for (const auto& [room, map] : maps) {
        SCOPED_TRACE(room);
        EXPECT_TRUE(map.follow.empty() || kinds.contains(map.follow)) << map.follow;
        EXPECT_TRUE(map.creation_code.empty() || content.creation_codes.contains(map.creation_code));
        for (const Placement& placed : map.scenery) EXPECT_TRUE(sprites.contains(placed.sprite)) << placed.sprite;
        for (const Placement& placed : map.entities) {
            EXPECT_TRUE(kinds.contains(placed.kind) && content.kinds.at(placed.kind).make) << placed.kind;
            EXPECT_TRUE(placed.sprite.empty() || sprites.contains(placed.sprite)) << placed.sprite;
        }
    }
}

TEST_F(Names, ALayerIsInEveryRoomWhoseCodeNamesIt) {
    for (const Literal& literal : game_literals()) {
        if (!layers.contains(literal.text)) continue;
        for (const std::string& room : rooms_of(literal)) {
            EXPECT_EQ(std::ranges::count(maps[room].layers, literal.text, &RoomMap::Layer::name), 1)
                << literal.where() << " is no layer of " << room;
        }
    }
}

TEST_F(Names, AClipOrPartIsInARigOfTheCodeThatNamesIt) {
    const std::regex asks(R"((skeleton_(play|end\w+|frame_set\w+|attachment_\w+able)|set_animation|set_mix|bone)/0)");
    for (const Literal& literal : game_literals()) {
        if (!matches(literal.use, asks)) continue;
        const NameSet rigs = gather_around(literal, [&](const Literal& other, NameSet& found) {
            if (const Sprite* sprite = sprite_of(other.text); sprite && sprite->rig) found.insert(sprite->name);
        });
        EXPECT_TRUE(std::ranges::any_of(rigs,
                                        [&](const std::string& name) {
                                            const Rig& rig = *sprite_named(name).rig;
                                            return rig.find_clip(literal.text) >= 0 || rig.find_part(literal.text) >= 0;
                                        }))
            << literal.where() << " is in none of " << testing::PrintToString(rigs);
    }
}

TEST_F(Names, ALevelLoadsEverySoundAndPictureOfItsRooms) {
    std::map<std::string, NameSet> registered, loaded;  // by room
    const auto take_stock = [&](const std::string& room) {
        for (int i = 0; i < sounds().count(); ++i) registered[room].insert(sounds().name_at(i));
        NameSet groups;
        for (const auto& [name, sprite] : game().sprites.all()) groups.insert(sprite.group);
        for (const std::string& group : groups) {
            if (!game().graphics().upload(group)) loaded[room].insert(group);
        }
    };
    play("until playing snd_menu_start");
    take_stock("menu");
    for (const std::string& room : rooms_placing["object_manager"]) {
        start();
        play("start " + room);
        take_stock(room);
    }
    const auto expect_loaded = [&](const Sprite* sprite, const std::string& room, const std::string& asker) {
        if (!sprite || room == "splash" || room == "loader") return;  // these two fetch their own
        const NameSet& groups = loaded[loaded.contains(room) ? room : "menu"];
        EXPECT_TRUE(groups.contains(sprite->group)) << asker << ": " << room << " does not load " << sprite->group;
    };

    for (const auto& [room, map] : maps) {
        for (const auto& placements : {map.scenery, map.entities}) {
            for (const Placement& placed : placements) {
                const std::string& name = placed.sprite.empty() ? placed.kind : placed.sprite;
                expect_loaded(sprite_of(name), room, name);
            }
        }
    }
    for (const Literal& literal : game_literals()) {
        const bool in_story = literal.file.starts_with("story/");
        if (const Sprite* sprite = sprite_of(literal.text); sprite && in_story) {
            for (const std::string& room : rooms_of(literal)) expect_loaded(sprite, room, literal.where());
        }
        if (!literal.text.starts_with("snd_") || literal.file == "runtime/loader_configurations.cpp") continue;
        if (literal.file.starts_with("frontend/") && registered["menu"].contains(literal.text)) continue;
        // The sounds of play belong to the chapters: the prologue and the cutscenes have their music alone.
        for (const std::string& room : in_story ? rooms_of(literal) : rooms_placing["object_manager"]) {
            if (!in_story && !room.starts_with("level_")) continue;
            EXPECT_TRUE(registered[room].contains(literal.text)) << literal.where() << " is not registered in " << room;
        }
    }
}

TEST_F(Names, NothingIsUnused) {
    // Nothing in this episode leads to the two selectors or dissolves.
    NameSet used{"difficulty_selector", "how_to_play_selector", "spr_dissolve_noise"};
    for (const Literal& literal : game_literals()) {
        // Being on a level's list is no use for a picture.
        if (!has(literal.use, "_sprites/")) used.insert(literal.text);
        if (literal.text.starts_with("spr_{}_")) used.merge(expansions(literal));
    }
    for (const auto& [name, kind] : content.kinds) used.insert(kind.sprite);
    for (const auto& [room, map] : maps) {
        for (const auto& placements : {map.scenery, map.entities}) {
            for (const Placement& placed : placements) used.insert(placed.sprite);
        }
    }
    // A rig's file is in use if one of its clips is.
    for (const auto& [name, sprite] : game().sprites.all()) {
        const auto is_used = [&](const Clip& clip) {
            return clip.name.starts_with("spr_") && used.contains(clip.name);
        };
        if (!sprite.rig || sprite.clip != 0 ||
            !(used.contains(name) || std::ranges::any_of(sprite.rig->clips, is_used)))
            continue;
        used.insert({name, sprite.rig->clips.front().name});
    }
    for (const NameSet& sort :
         {texts, sprites, sound_files, stems_under("assets/shaders"), stems_under("assets/rooms")}) {
        for (const std::string& name : sort) EXPECT_TRUE(used.contains(name)) << name << " is unused";
    }
    for (const auto& [name, sprite] : game().sprites.all()) {
        if (!sprite.rig || sprite.clip != 0) continue;
        for (const Clip& clip : std::span(sprite.rig->clips).subspan(1)) {
            EXPECT_TRUE(used.contains(clip.name)) << "the clip " << clip.name << " of " << name << " is unused";
        }
    }

    std::string art;
    for (const auto& file : files_under("assets/art")) art += file_text(file);
    for (const auto& file : files_under("assets/art")) {
        const std::string name = file.filename().string();
        EXPECT_TRUE(sprites.contains(name.substr(0, name.find('.'))) || has(art, name + "#")) << file << " is unused";
    }
}

}  // namespace
}  // namespace vm
