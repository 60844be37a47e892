#include "platform/graphics/damage.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

bool near_each_other(const Rect& one, const Rect& other, double near) {
    return one.left <= other.right + near && other.left <= one.right + near && one.top <= other.bottom + near &&
           other.top <= one.bottom + near;
}

}  // namespace

std::vector<Rect> gathered(std::span<const Rect> boxes, double near, std::size_t most) {
    std::vector<Rect> kept;
    for (Rect box : boxes) {
        if (box.empty()) continue;
        // A box that grows may reach others that it did not.
        for (bool grew = true; grew;) {
            const auto reached =
                std::ranges::find_if(kept, [&](const Rect& other) { return near_each_other(box, other, near); });
            grew = reached != kept.end();
            if (grew) box = box.joined(*reached), kept.erase(reached);
        }
        kept.push_back(box);
    }
    while (kept.size() > std::max<std::size_t>(most, 1)) {
        std::size_t first = 0, second = 1;
        double least = kept[0].joined(kept[1]).area() - kept[0].area() - kept[1].area();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            for (std::size_t j = i + 1; j < kept.size(); ++j) {
                const double added = kept[i].joined(kept[j]).area() - kept[i].area() - kept[j].area();
                if (added < least) least = added, first = i, second = j;
            }
        }
        kept[first] = kept[first].joined(kept[second]);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return kept;
}

Rect shown_part(const Rect& part, Point picture_size, const Rect& area) {
    // A window pixel reads the picture's pixels within one of the point where it falls; the scaler's own rounding is
    // given a window pixel more.
    const auto along = [](double low, double high, double pixels, double from, double span) {
        const double scale = span / pixels;
        return std::pair{std::max(from, std::floor(from + (low - 1) * scale) - 1),
                         std::min(from + span, std::ceil(from + (high + 1) * scale) + 1)};
    };
    const auto [left, right] = along(part.left, part.right, picture_size.x, std::floor(area.left), area.width());
    const auto [top, bottom] = along(part.top, part.bottom, picture_size.y, std::floor(area.top), area.height());
    return {left, top, right, bottom};
}

}  // namespace vm
