/*
 * Turns SVG files into sprites with trimmed images and collision masks. Each file is first drafted
 * in turn, which cuts it into render jobs on a shared plan, where equal drawings share a job. The
 * jobs then render in parallel, and the masks are traced from their images. Last, the images that
 * show something are moved into the result. Until that step the `page` of a picture is the number
 * of its job; afterwards it is an index into the loose images, and a picture that shows nothing is
 * reset.
 */
#include "bake/sprite_baker.h"

#include <map>
#include <set>

#include "bake/svg_source.h"
#include "platform/fatal.h"

namespace vm::bake {
namespace {

// 1.40625, multiplied by the data-resolution of the element or, failing that, of the whole
// drawing.
constexpr double full_resolution = 1080.0 / 768;
// With two pixels of padding on each side this makes 4092, which still fits the largest page side
// of 4096 in bake_main.cpp.
constexpr int largest_side = 4088;
constexpr int solid_alpha = 140;  // above the darkest shadow
// The limit for a mask when no pixel reaches solid_alpha.
constexpr int faint_alpha = 8;

// One document to render, and where the result lies relative to its sprite's origin.
struct Job {
    fs::path file;
    std::string svg;
    Rect canvas;
    Image image;
    // Stays empty when nothing shows, which bake_sprites takes as the sign to reset the picture.
    Rect bounds;
};

struct Plan {
    std::vector<Job> jobs;
    std::map<std::string, int> job_by_content;
    std::vector<fs::path> sources;
};

// A sprite, and what its mask is to be made from once the jobs are done.
struct Draft {
    Sprite sprite;
    std::vector<int> mask_jobs;
    bool precise = false;
};

template <class Work>
auto naming_the_file(const fs::path& file, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        fatal("{}: {}", file.string(), error.what());
    }
}

class Drafter {
public:
    Drafter(const fs::path& file, Plan& plan) : file_(file), source_(file), plan_(plan) {}

    // To be called once, since it moves the draft out. The canvas is set first because picture()
    // reads it, and choose_mask follows the pictures because it may discard the mask jobs they
    // added.
    Draft draft() {
        Sprite& sprite = draft_.sprite;
        sprite.name = file_.stem();
        sprite.canvas = from_origin(source_.view_box());
        if (const fs::path clips = clips_file_of(file_); fs::exists(clips)) {
            sprite.rig = std::make_shared<Rig>(parts(), read_file(clips), clips.filename().string());
            plan_.sources.push_back(clips);
            // The mask of a rig comes from its parts at rest, whatever its clips do.
            for (const PlacedPicture& placed : sprite.rig->place(rest_pose(*sprite.rig))) {
                draft_.mask_jobs.push_back(placed.picture->page);
            }
        } else {
            for (int frame = 0, count = source_.frame_count(); frame < count; ++frame) {
                sprite.frames.push_back(picture({source_.drawn_content(), frame, {}, resolution(source_.root())}));
                draft_.mask_jobs.push_back(sprite.frames.back().page);
            }
        }
        choose_mask();
        for (const fs::path& file : source_.files()) plan_.sources.push_back(file);
        return std::move(draft_);
    }

private:
    static std::vector<PartPose> rest_pose(const Rig& rig) {
        std::vector<PartPose> pose;
        for (const RigPart& part : rig.parts) pose.push_back({.alpha = part.alpha});
        return pose;
    }

    // With the origin at (50, 80), the point (0, 0) of the drawing becomes (-50, -80).
    Rect from_origin(const Rect& rect) const { return Transform::placing(source_.origin() * -1)(rect); }

    double resolution(pugi::xml_node node) const {
        const char* name = "data-resolution";
        return full_resolution * node.attribute(name).as_double(source_.root().attribute(name).as_double(1));
    }

    Picture picture(const SvgSource::Cut& cut) {
        const Rect canvas = draft_.sprite.canvas;
        std::string svg = source_.cut(cut);
        // The corner of the canvas is part of the key because the bounds are counted from it: the
        // same drawing around another origin needs its own job. The number stored is that of the
        // job about to be added.
        const auto [entry, is_new] = plan_.job_by_content.try_emplace(
            fmt::format("{} {} {}", content_hash(svg), canvas.left, canvas.top), static_cast<int>(plan_.jobs.size()));
        if (is_new) plan_.jobs.push_back({file_, std::move(svg), canvas, {}, {}});
        return {.page = entry->second, .source = {}, .bounds = {}, .pieces = {}};
    }

    RigPart part(pugi::xml_node node) {
        RigPart result{.name = node.attribute("data-part").value(),
                       .pivot = {},
                       .alpha = node.attribute("data-alpha").as_double(1),
                       .attachments = {}};
        if (result.name.empty()) fatal("a <{}> at the top level of this rig has no data-part", node.name());
        if (const pugi::xml_attribute pivot = node.attribute("data-pivot")) {
            const auto point = read_numbers(pivot, 2);
            result.pivot = Point{point[0], point[1]} - source_.origin();
        }
        for (const auto& found : node.select_nodes(".//*[@data-attachment]")) {
            const std::string name = found.node().attribute("data-attachment").value();
            // Several elements may share a name; the first one makes the attachment and sets its
            // resolution.
            if (result.find_attachment(name) >= 0) continue;
            result.attachments.push_back({name, picture({{node}, 0, name, resolution(node)})});
        }
        if (result.attachments.empty()) {
            // An empty group has nothing to render and gets no job, but it can still be the parent
            // of other parts.
            const bool bare = std::string_view(node.name()) == "g" && !node.first_child();
            result.attachments.push_back({result.name, bare ? Picture{} : picture({{node}, 0, {}, resolution(node)})});
        }
        return result;
    }

    std::vector<RigPart> parts() {
        const auto nodes = source_.drawn_content();
        std::vector<RigPart> result;
        std::map<std::string, int> by_name;
        for (const pugi::xml_node node : nodes) {
            result.push_back(part(node));
            if (!by_name.emplace(result.back().name, result.size() - 1).second) {
                fatal("two parts are called \"{}\"", result.back().name);
            }
        }
        // A second pass, so that a part may name a parent that comes later in the document.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string parent = nodes[i].attribute("data-parent").value();
            if (parent.empty()) continue;
            if (!by_name.contains(parent)) fatal("the parent \"{}\" of \"{}\" is no part", parent, result[i].name);
            result[i].parent = by_name[parent];
        }
        return result;
    }

    void choose_mask() {
        const std::string_view mode = source_.root().attribute("data-mask").value();
        const pugi::xml_node shape = source_.mask();
        if (!mode.empty() && mode != "none" && mode != "precise") fatal("there is no data-mask=\"{}\"", mode);
        // A mask shape takes the place of the pictures and is traced precisely; "none" leaves no
        // jobs to trace.
        draft_.precise = mode == "precise" || shape;
        if (mode == "none" || shape) draft_.mask_jobs.clear();
        if (mode == "none" || !shape) return;

        // A plain rectangle needs no rendering: its box is set here, and with no mask jobs left
        // bake_sprites skips the tracing.
        if (std::string_view(shape.name()) == "rect" && !shape.attribute("transform")) {
            const auto number = [&](const char* name) { return shape.attribute(name).as_double(); };
            draft_.sprite.mask.box =
                from_origin(Rect::sized(number("x"), number("y"), number("width"), number("height")));
        } else {
            draft_.mask_jobs.push_back(picture({{shape}, 0, {}, 1}).page);
        }
    }

    fs::path file_;
    SvgSource source_;
    Plan& plan_;
    Draft draft_;
};

// In pixels; empty when no pixel is that strong.
Rect box_of_pixels(const Image& image, int least_alpha) {
    // The box starts inside out, so the first strong pixel sets all four sides, and `right` stays
    // 0 when there is none. Right and bottom are exclusive: a lone pixel at (3, 5) gives a box of
    // 1 by 1.
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a < least_alpha) continue;
            left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y), bottom = y + 1;
        }
    }
    return right == 0 ? Rect{} : Rect::sized(left, top, right - left, bottom - top);
}

Transform pixels_to_units(const Image& image, const Rect& bounds) {
    return Transform::placing({bounds.left, bounds.top}, bounds.width() / image.width, bounds.height() / image.height);
}

// Trims to what shows, with one clear pixel around it so that the edges stay soft when turned.
void render(Job& job, const fs::path& cache) {
    const Image whole = render_svg(job.svg, cache);
    Rect kept = box_of_pixels(whole, 1);
    if (kept.empty()) return;
    kept = Rect::around(kept.centre(), kept.width() + 2, kept.height() + 2)
               .clipped(Rect::sized(0, 0, whole.width, whole.height));
    // Checked after trimming, so a small drawing on a huge canvas passes.
    if (std::max(kept.width(), kept.height()) > largest_side) fatal("it is too large for one picture");

    job.bounds = pixels_to_units(whole, job.canvas)(kept);
    job.image = Image(static_cast<int>(kept.width()), static_cast<int>(kept.height()));
    for (int y = 0; y < job.image.height; ++y) {
        for (int x = 0; x < job.image.width; ++x) {
            const Pixel p = whole.at(x + static_cast<int>(kept.left), y + static_cast<int>(kept.top));
            // Multiplies by alpha and rounds: 200 at alpha 128 becomes 100. Gallery::draw relies
            // on this, and without it the unseen colour of clear pixels would bleed into soft
            // edges.
            const auto weighted = [&](int channel) { return static_cast<std::uint8_t>((channel * p.a + 127) / 255); };
            job.image.at(x, y) = {weighted(p.r), weighted(p.g), weighted(p.b), p.a};
        }
    }
}

Mask trace_mask(const Draft& draft, const std::vector<Job>& jobs) {
    Mask mask;
    int least_alpha = 0;
    // The faint limit is tried only when no job has a pixel that reaches the solid one.
    // least_alpha keeps the limit last tried, for is_solid below.
    for (const int alpha : {solid_alpha, faint_alpha}) {
        if (!mask.empty()) break;
        least_alpha = alpha;
        for (const int index : draft.mask_jobs) {
            const Job& job = jobs[index];
            const Rect box = box_of_pixels(job.image, alpha);
            // An image that shows nothing is 0 by 0; the test keeps its size from being divided
            // by.
            if (!box.empty()) mask.box = mask.box.joined(pixels_to_units(job.image, job.bounds)(box));
        }
    }
    if (mask.empty()) fatal("it shows nothing that could be its mask");
    // Rounded outward to whole units, so -3.2 to 4.1 becomes -4 to 5.
    mask.box = {std::floor(mask.box.left), std::floor(mask.box.top), std::ceil(mask.box.right),
                std::ceil(mask.box.bottom)};
    if (!draft.precise) return mask;

    const auto is_solid = [&](Point p) {
        return std::ranges::any_of(draft.mask_jobs, [&](int index) {
            const Job& job = jobs[index];
            if (job.bounds.empty() || !job.bounds.contains(p)) return false;
            const Point at = pixels_to_units(job.image, job.bounds).inverse()(p);
            // A point close to the right or bottom edge could round to one pixel past the image.
            return job.image.at(std::min<int>(at.x, job.image.width - 1), std::min<int>(at.y, job.image.height - 1))
                       .a >= least_alpha;
        });
    };
    for (int y = 0; y < mask.box.height(); ++y) {
        std::vector<int>& edges = mask.rows.emplace_back();
        // Each row lists where solid starts and stops: with units 2, 3, 4 and 7 solid it holds 2,
        // 5, 7, 8. The box contains all strong pixels, so the one extra column past it is outside
        // and closes a run that reaches the edge.
        for (int x = 0; x <= mask.box.width(); ++x) {
            const bool inside = edges.size() % 2 == 1;
            if (is_solid({mask.box.left + x + 0.5, mask.box.top + y + 0.5}) != inside) edges.push_back(x);
        }
    }
    return mask;
}

}  // namespace

fs::path clips_file_of(const fs::path& svg) { return fs::path(svg).replace_extension(".clips.json"); }

void change_pictures(Sprite& sprite, const std::function<void(Picture&)>& change) {
    for (Picture& picture : sprite.frames) change(picture);
    if (!sprite.rig) return;
    // Other sprites may share the rig, so the change is made to a copy, which replaces the old one
    // only when it is complete.
    auto rig = std::make_shared<Rig>(*sprite.rig);
    for (RigPart& part : rig->parts) {
        for (Attachment& attachment : part.attachments) change(attachment.picture);
    }
    sprite.rig = std::move(rig);
}

LooseSprites bake_sprites(const std::vector<fs::path>& files, const fs::path& cache) {
    Plan plan;
    std::vector<Draft> drafts;
    std::set<fs::path> names;
    for (const fs::path& file : files) {
        if (!names.insert(file.stem()).second) fatal("{}: another sprite has this name", file.string());
        // One file after another, because the drafters all add to the same plan.
        drafts.push_back(naming_the_file(file, [&] { return Drafter(file, plan).draft(); }));
    }
    // The list of jobs no longer grows, and each call writes only to its own job.
    in_parallel(plan.jobs.size(),
                [&](std::size_t i) { naming_the_file(plan.jobs[i].file, [&] { render(plan.jobs[i], cache); }); });
    // Waits for all the jobs, since a mask may need several and sprites can share them, and comes
    // before the images are moved out below. A draft without mask jobs keeps the mask that
    // choose_mask left.
    in_parallel(drafts.size(), [&](std::size_t i) {
        if (drafts[i].mask_jobs.empty()) return;
        drafts[i].sprite.mask = naming_the_file(files[i], [&] { return trace_mask(drafts[i], plan.jobs); });
    });

    LooseSprites loose{.sprites = {}, .images = {}, .sources = std::move(plan.sources)};
    std::map<int, int> image_of_job;
    for (Draft& draft : drafts) {
        change_pictures(draft.sprite, [&](Picture& picture) {
            if (picture.page < 0 || plan.jobs[picture.page].bounds.empty()) {
                picture = {};
                return;
            }
            Job& job = plan.jobs[picture.page];
            // The first picture of a job moves its image out, and later ones get the same index.
            // The bounds stay readable, as only the image is moved.
            const auto [entry, is_new] = image_of_job.try_emplace(picture.page, static_cast<int>(loose.images.size()));
            if (is_new) loose.images.push_back(std::move(job.image));
            picture.page = entry->second;
            picture.bounds = job.bounds;
        });
        loose.sprites.push_back(std::move(draft.sprite));
    }
    return loose;
}

}  // namespace vm::bake
