// vellamore-preview: shows sprites, clips and rooms straight from their sources. See docs/assets.md.

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "bake/sprite_baker.h"
#include "platform/fatal.h"
#include "platform/formats/room_map.h"

namespace vm::bake {
namespace {

constexpr Pixel backdrop{86, 82, 112, 255};

struct Options {
    std::vector<std::string> words;
    std::string clip;
    // Empty means the layers that are visible in the map; layers named here are shown even when
    // hidden there.
    std::set<std::string> layers;
    std::optional<Rect> view;
    double zoom = 1;
    int poses = 8;
    bool masks = false;
};

Options read_options(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Steps on to the value after the option; at() throws when it is missing, and stod when it
        // is no number.
        const auto number = [&] { return std::stod(arguments.at(++i)); };
        if (word == "--clip") {
            options.clip = arguments.at(++i);
        } else if (word == "--poses") {
            options.poses = static_cast<int>(number());
        } else if (word == "--zoom") {
            options.zoom = number();
        } else if (word == "--masks") {
            options.masks = true;
        } else if (word == "--view") {
            // One declaration, because its parts are evaluated in order; as arguments of a call,
            // the four numbers could be read in any order.
            const double x = number(), y = number(), w = number(), h = number();
            options.view = Rect::sized(x, y, w, h);
        } else if (word == "--layers") {
            std::istringstream names(arguments.at(++i));
            for (std::string name; std::getline(names, name, ',');) options.layers.insert(name);
        } else {
            options.words.push_back(word);
        }
    }
    return options;
}

// The sprites in the source tree, baked on demand.
class Gallery {
public:
    // Only lists the names, without rendering. A clip whose name starts with spr_ counts as a
    // sprite of its own, drawn from the same file. The paths are relative, so the tool has to run
    // from the folder that holds assets.
    Gallery() {
        for (const fs::path& file : find_files("assets/art", "spr_", ".svg")) {
            add(file.stem(), file);
            if (!fs::exists(clips_file_of(file))) continue;
            const auto clips = nlohmann::json::parse(read_file(clips_file_of(file)), nullptr, false);
            for (const auto& [name, clip] : clips.items()) {
                // The clip named like its file is left out, since that name is already listed and
                // add treats a second one as fatal.
                if (name.starts_with("spr_") && name != file.stem()) add(name, file);
            }
        }
    }

    bool has(const std::string& name) const { return files_.contains(name); }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& [name, file] : files_) all.push_back(name);
        return all;
    }

    // Everything drawn together has to come from one call: the page numbers in the sprites index
    // the images of loose_, which each call replaces.
    void bake(const std::vector<std::string>& wanted) {
        // A set, because several names can come from one file and bake_sprites refuses a file
        // given twice.
        std::set<fs::path> files;
        for (const std::string& name : wanted) {
            if (!has(name)) fatal("there is no sprite {}", name);
            files.insert(files_.at(name));
        }
        const char* cache = std::getenv("VELLAMORE_BAKE_CACHE");
        loose_ = bake_sprites({files.begin(), files.end()}, cache ? cache : "build/bake-cache");
        for (const Sprite& sprite : loose_.sprites) {
            for (const Sprite& each : with_clip_sprites(sprite)) sprites_[each.name] = each;
        }
    }

    const Sprite& operator[](const std::string& name) const { return sprites_.at(name); }

    // Without a rig the frame wraps: frame 5 of 3 shows the picture at index 2. With one, each
    // part is placed within the sprite first and by `place` after that, and the alphas multiply.
    void draw(Image& target, const Sprite& sprite, int clip, double frame, const Transform& place, double alpha) const {
        if (!sprite.rig) {
            return draw(target, sprite.frames[static_cast<int>(frame) % sprite.frame_count()], place, alpha);
        }
        for (const PlacedPicture& part : sprite.rig->place(sprite.rig->pose(clip, frame))) {
            draw(target, *part.picture, place * part.transform, alpha * part.alpha);
        }
    }

private:
    void add(const std::string& name, const fs::path& file) {
        if (!files_.emplace(name, file).second) fatal("two sprites are called {}", name);
    }

    void draw(Image& target, const Picture& picture, const Transform& place, double alpha) const;

    std::map<std::string, fs::path> files_;
    std::map<std::string, Sprite> sprites_;
    LooseSprites loose_;
};

// Visits each pixel of the target that `area` covers, with the point of the area that lies there.
void cover(Image& target, const Rect& area, const Transform& place, const std::function<void(Pixel&, Point)>& visit) {
    // A flattened area covers nothing, and its transform has no inverse.
    if (place.determinant() == 0) return;
    const Rect box = place(area).clipped(Rect::sized(0, 0, target.width, target.height));
    const Transform back = place.inverse();
    // The box only bounds the search: a pixel counts when its centre, taken back into the area,
    // lies inside, so turned areas come out right too. After the clipping nothing is negative, and
    // the casts round down.
    for (int y = static_cast<int>(box.top); y < box.bottom; ++y) {
        for (int x = static_cast<int>(box.left); x < box.right; ++x) {
            if (const Point p = back(Point{x + 0.5, y + 0.5}); area.contains(p)) visit(target.at(x, y), p);
        }
    }
}

void Gallery::draw(Image& target, const Picture& picture, const Transform& place, double alpha) const {
    if (picture.page < 0) return;
    const Image& image = loose_.images[picture.page];
    cover(target, picture.bounds, place, [&](Pixel& under, Point p) {
        // Half a pixel is taken off because colours belong to pixel centres. An image 100 pixels
        // wide over 50 units, read 10 units from its left, gives 19.5: an even mix of columns 19
        // and 20.
        const double u = std::max(0.0, (p.x - picture.bounds.left) / picture.bounds.width() * image.width - 0.5);
        const double v = std::max(0.0, (p.y - picture.bounds.top) / picture.bounds.height() * image.height - 0.5);
        const int x0 = static_cast<int>(u), x1 = std::min(x0 + 1, image.width - 1);
        const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, image.height - 1);
        const auto sample = [&](std::uint8_t Pixel::*channel) {
            return alpha * mix(mix(image.at(x0, y0).*channel, image.at(x1, y0).*channel, u - x0),
                               mix(image.at(x0, y1).*channel, image.at(x1, y1).*channel, u - x0), v - y0);
        };
        // The colours are stored already multiplied by their alpha, so only the ground is weakened
        // here. White stored as 128 at alpha 128, over a ground of 100, gives 128 + 49.8 + 0.5,
        // cut to 178.
        const double clear = 1 - sample(&Pixel::a) / 255;
        for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b}) {
            under.*channel = static_cast<std::uint8_t>(std::min(255.0, sample(channel) + under.*channel * clear + 0.5));
        }
    });
}

// Tints the mask green and marks the origin in red.
void draw_mask(Image& target, const Sprite& sprite, const Transform& place) {
    cover(target, sprite.mask.box, place, [&](Pixel& under, Point p) {
        if (sprite.mask.contains(p)) under.g = static_cast<std::uint8_t>(mix(under.g, 255, 0.25));
    });
    // Only the position of the origin goes through `place`, so the cross stays 14 pixels across at
    // any zoom.
    for (const Rect& arm : {Rect{-7, -1, 7, 1}, Rect{-1, -7, 1, 7}}) {
        cover(target, arm, Transform::placing(place(Point{})), [](Pixel& under, Point) { under = {255, 40, 40, 255}; });
    }
}

struct Pose {
    // Points into the gallery, which has to outlive the pose.
    const Sprite* sprite;
    int clip;
    double frame;
    bool starts_row = false;
};

// Goes over the poses twice, as the size of the sheet is known only once each has its corner.
Image contact_sheet(const Gallery& gallery, const std::vector<Pose>& poses, const Options& options) {
    constexpr double widest = 2400, gap = 6;
    std::vector<Point> corners;
    Point pen{gap, gap}, size;
    for (const Pose& pose : poses) {
        const Point cell = Point{pose.sprite->width(), pose.sprite->height()} * options.zoom + Point{gap, gap};
        // A row starts below all that came before. Cells of 506 pixels fit four to a row, as a
        // fifth would end at 2536. The first test keeps a pose wider than a whole row from leaving
        // an empty row above it.
        if (pen.x > gap && (pose.starts_row || pen.x + cell.x > widest)) pen = {gap, size.y};
        corners.push_back(pen);
        pen.x += cell.x;
        size = {std::max(size.x, pen.x), std::max(size.y, pen.y + cell.y)};
    }
    Image sheet(static_cast<int>(size.x), static_cast<int>(size.y), backdrop);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const Sprite& sprite = *poses[i].sprite;
        // Brings the corner of the canvas, not the origin, to the corner of the cell. With a
        // canvas that starts at -20 and a zoom of 2, the origin lies 40 pixels in.
        const Point origin = corners[i] - Point{sprite.canvas.left, sprite.canvas.top} * options.zoom;
        const Transform place = Transform::placing(origin, options.zoom, options.zoom);
        gallery.draw(sheet, sprite, poses[i].clip, poses[i].frame, place, 1);
        if (options.masks) draw_mask(sheet, sprite, place);
    }
    return sheet;
}

Image preview_sprite(Gallery& gallery, const std::string& name, const Options& options) {
    gallery.bake({name});
    const Sprite& sprite = gallery[name];
    std::vector<Pose> poses;
    for (int frame = 0; frame < std::ssize(sprite.frames); ++frame) poses.push_back({&sprite, 0, frame * 1.0});
    for (int index = 0; sprite.rig && index < std::ssize(sprite.rig->clips); ++index) {
        const Clip& clip = sprite.rig->clips[index];
        if (!options.clip.empty() && clip.name != options.clip) continue;
        fmt::print("{}: {} frames\n", clip.name, clip.frames);
        for (int i = 0, count = std::min(options.poses, clip.frames); i < count; ++i) {
            // Spreads the poses evenly from the first frame to the last: 8 poses of a clip of 36
            // frames show 0, 5, 10 and so on to 35. With a single pose, max avoids a division by
            // zero.
            poses.push_back({&sprite, index, (clip.frames - 1.0) * i / std::max(1, count - 1), i == 0});
        }
    }
    if (poses.empty()) fatal("{} has no clip \"{}\"", name, options.clip);
    return contact_sheet(gallery, poses, options);
}

Image preview_sheet(Gallery& gallery, const std::vector<std::string>& names, const Options& options) {
    gallery.bake(names);
    std::vector<Pose> poses;
    for (const std::string& name : names) poses.push_back({&gallery[name], gallery[name].clip, 0});
    return contact_sheet(gallery, poses, options);
}

// The scenery and the entities that show anything, back to front, each with its sprite filled in.
std::vector<Placement> things_to_show(const RoomMap& map, const Gallery& gallery) {
    std::vector<Placement> things = map.scenery;
    // A copy, since its sprite may be filled in: spr_ and its kind if the gallery has that, or
    // else spr_area if it has an area. An entity left without a sprite is dropped silently.
    for (Placement entity : map.entities) {
        if (entity.sprite.empty() && gallery.has("spr_" + entity.kind)) entity.sprite = "spr_" + entity.kind;
        if (entity.sprite.empty() && !entity.area.empty()) entity.sprite = "spr_area";
        if (!entity.sprite.empty()) things.push_back(std::move(entity));
    }
    for (const Placement& thing : things) {
        if (!gallery.has(thing.sprite)) fmt::print("{}.tmx: there is no sprite {}\n", map.name, thing.sprite);
    }
    std::erase_if(things, [&](const Placement& thing) { return !gallery.has(thing.sprite); });
    // The greatest depth comes first and is covered by what follows. The sort is stable, so at
    // equal depth scenery stays behind entities.
    std::ranges::stable_sort(things, std::greater{}, [&](const Placement& p) { return map.layers[p.layer].depth; });
    return things;
}

RoomMap open_map(const fs::path& name) {
    // The name "hall" opens assets/rooms/hall.tmx, while a name with an extension is taken as a
    // path.
    const fs::path file = name.has_extension() ? name : "assets/rooms" / name += ".tmx";
    return read_room_map(read_file(file), file.stem().string());
}

Image preview_room(Gallery& gallery, const std::string& name, const Options& options) {
    const RoomMap map = open_map(name);
    std::vector<Placement> things = things_to_show(map, gallery);
    // Done before baking, so that sprites found only on layers left out cost no time.
    std::erase_if(things, [&](const Placement& thing) {
        const RoomMap::Layer& layer = map.layers[thing.layer];
        return options.layers.empty() ? !layer.visible : !options.layers.contains(layer.name);
    });
    std::vector<std::string> names;
    for (const Placement& thing : things) names.push_back(thing.sprite);
    gallery.bake(names);

    const Rect view = options.view.value_or(Rect{0, 0, map.width, map.height});
    // Brings the corner of the view to pixel (0, 0). With a view that starts at 100 and a zoom of
    // 2, x = 150 lands on pixel 100.
    const Transform camera = Transform::placing(Point{view.left, view.top} * -options.zoom, options.zoom, options.zoom);
    Image image(static_cast<int>(view.width() * options.zoom), static_cast<int>(view.height() * options.zoom),
                {map.background.r, map.background.g, map.background.b, 255});
    for (const Placement& thing : things) {
        const Sprite& sprite = gallery[thing.sprite];
        gallery.draw(image, sprite, sprite.clip, thing.properties.number("frame"),
                     camera * thing.stance(&sprite).transform(), thing.properties.number("alpha", 1));
    }
    // A second round, so that no sprite covers a mask. Only things with a kind get one.
    for (const Placement& thing : things) {
        const Sprite& sprite = gallery[thing.sprite];
        if (options.masks && !thing.kind.empty()) draw_mask(image, sprite, camera * thing.stance(&sprite).transform());
    }
    return image;
}

void run(const Options& options) {
    const std::vector<std::string>& words = options.words;
    const std::string command = words.empty() ? "" : words[0];
    Gallery gallery;
    if (command == "sprite" && words.size() == 3) {
        write_file(words[2], encode_png(preview_sprite(gallery, words[1], options)));
    } else if (command == "room" && words.size() == 3) {
        write_file(words[2], encode_png(preview_room(gallery, words[1], options)));
    } else if (command == "sheet" && words.size() > 2) {
        write_file(words[1], encode_png(preview_sheet(gallery, {words.begin() + 2, words.end()}, options)));
    } else if (command == "check") {
        // Called for what it prints: a sprite missing from a room is reported, and the check goes
        // on.
        for (const fs::path& file : find_files("assets/rooms", "", ".tmx")) things_to_show(open_map(file), gallery);
        gallery.bake(gallery.names());
        fmt::print("{} sprites bake\n", gallery.names().size());
    } else {
        fatal("usage: vellamore-preview sprite NAME OUT | sheet OUT NAME... | room NAME OUT | check");
    }
}

}  // namespace
}  // namespace vm::bake

int main(int argc, char** argv) {
    // The options are read inside the lambda, so that an exception from a bad one also passes
    // through run_tool.
    return vm::bake::run_tool([&] { vm::bake::run(vm::bake::read_options({argv + 1, argv + argc})); });
}
