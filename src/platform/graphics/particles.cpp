/*
 * Moves and draws particles whose random start values and later changes come from their types.
 * `burst` appends particles, and `stream` only notes what each `update` is to burst. `update` ages
 * and moves those there, erases the ones whose life is over and bursts last; `draw` works out
 * colour, alpha and swing from age and phase. The world's list owns the systems, and callers hold
 * weak handles.
 */
#include "platform/graphics/particles.h"

#include "platform/engine.h"
#include "platform/graphics/graphics.h"
#include "platform/world/world.h"

namespace vm {
namespace {

double pick(const ParticleType::Range& range) { return random_range(range.least, range.most); }

// From -1 to 1.
double spread(ParticleEmitter::Distribution distribution) {
    // The mean of three throws gathers near 0 yet stays within -1 to 1: 0.9, -0.3 and 0.3 give
    // 0.3.
    const int throws = distribution == ParticleEmitter::Distribution::gaussian ? 3 : 1;
    double sum = 0;
    for (int i = 0; i < throws; ++i) sum += random_range(-1, 1);
    return sum / throws;
}

// Throws both coordinates again until the point lies in the shape; a rectangle takes the first.
// (0.8, 0.8) fails in a diamond, as 1.6 > 1. In a region 100 wide, an x of 0.5 lands 25 from the
// centre.
Point pick_place(const ParticleEmitter& emitter) {
    for (;;) {
        const Point p{spread(emitter.distribution), spread(emitter.distribution)};
        if (emitter.shape == ParticleEmitter::Shape::diamond && std::abs(p.x) + std::abs(p.y) > 1) continue;
        if (emitter.shape == ParticleEmitter::Shape::ellipse && std::hypot(p.x, p.y) > 1) continue;
        return emitter.region.centre() + Point{p.x * emitter.region.width(), p.y * emitter.region.height()} * 0.5;
    }
}

double wiggle(const ParticleType::Range& range, double phase) {
    return range.wiggle == 0 ? 0 : range.wiggle * std::sin(phase);
}

// What `part_of` gives for the stops, blended at that share of a life.
template <class T>
double over_life(const std::vector<T>& stops, double share, auto part_of) {
    // Needs at least one stop. With three, a share of 0.75 gives place 1.5, halfway between the
    // second and third; at a share of 1 the next index is held at the last.
    const double place = std::min(share, 1.0) * static_cast<double>(stops.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return mix(std::invoke(part_of, stops[index]), std::invoke(part_of, stops[std::min(index + 1, stops.size() - 1)]),
               place - std::floor(place));
}

}  // namespace

void ParticleSystem::burst(const ParticleEmitter& emitter, const std::shared_ptr<const ParticleType>& type, int count) {
    for (int i = 0; i < count; ++i) {
        particles_.push_back({type, pick_place(emitter), pick(type->size), pick(type->orientation), pick(type->speed),
                              pick(type->direction), pick(type->life), random_real(2 * std::numbers::pi)});
    }
}

void ParticleSystem::stream(const ParticleEmitter& emitter, std::shared_ptr<const ParticleType> type, int count) {
    stream_emitter_ = emitter;
    stream_type_ = std::move(type);
    stream_count_ = count;
}

void ParticleSystem::update() {
    for (Particle& p : particles_) {
        const ParticleType& type = *p.type;
        ++p.age;
        // In radians, so a full swing takes about 21 updates.
        p.phase += 0.3;
        p.size = std::max(0.0, p.size + type.size.increase);
        p.speed = std::max(0.0, p.speed + type.speed.increase);
        p.orientation += type.orientation.increase;
        p.direction += type.direction.increase;
        // The swing is added here and never stored, so it does not build up in speed or direction.
        p.position = p.position +
                     lengthdir(p.speed + wiggle(type.speed, p.phase), p.direction + wiggle(type.direction, p.phase));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Before the first `stream` the type is null, but the count of 0 keeps `burst` from reading
    // it.
    burst(stream_emitter_, stream_type_, stream_count_);
}

void ParticleSystem::draw() const {
    for (const Particle& p : particles_) {
        const ParticleType& type = *p.type;
        const double share = p.age / p.life;
        const double size = p.size + wiggle(type.size, p.phase);
        const auto channel = [&](std::uint8_t Color::*which) { return over_life(type.colors, share, which); };
        set_blend(type.additive ? Blend::add : Blend::normal);
        draw_sprite(type.sprite, 0, p.position.x, p.position.y,
                    {size * type.xscale, size * type.yscale,
                     p.orientation + wiggle(type.orientation, p.phase) + (type.orientation_relative ? p.direction : 0),
                     rgb(channel(&Color::r), channel(&Color::g), channel(&Color::b)),
                     over_life(type.alphas, share, std::identity{})});
        // Without pixels, one is enough to show that its sprite is there.
        if (!game().graphics().makes_pixels()) break;
    }
    // Additive blending would otherwise carry over to what is drawn next.
    set_blend(Blend::normal);
}

ParticleSystemHandle part_system_create(double depth) {
    return game().world().particle_systems.emplace_back(std::make_shared<ParticleSystem>(depth));
}

void part_system_destroy(const ParticleSystemHandle& system) {
    std::erase(game().world().particle_systems, system.lock());
}

}  // namespace vm
