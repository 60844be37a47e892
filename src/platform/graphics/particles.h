#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vm {

struct ParticleType {
    // Starts between `least` and `most`, changes by `increase` a step, and swings by `wiggle` to either side.
    struct Range {
        double least = 0, most = 0, increase = 0, wiggle = 0;
    };

    std::string sprite;  // its first frame
    Range size{1, 1};
    double xscale = 1;
    double yscale = 1;
    Range orientation;
    bool orientation_relative = false;   // to the direction
    std::vector<Color> colors{c_white};  // spread evenly over its life
    std::vector<double> alphas{1};
    bool additive = false;
    Range life{100, 100};  // in steps
    Range speed;
    Range direction;
};

struct ParticleEmitter {
    enum class Shape { rectangle, ellipse, diamond };
    enum class Distribution { linear, gaussian };

    Rect region;
    Shape shape = Shape::rectangle;
    Distribution distribution = Distribution::linear;
};

// Moves once a frame, also during a pause, and is drawn in the room at its depth.
class ParticleSystem {
public:
    explicit ParticleSystem(double at_depth) : depth(at_depth) {}

    void burst(const ParticleEmitter& emitter, const std::shared_ptr<const ParticleType>& type, int count);
    // Bursts that many at every update, until it is called again.
    void stream(const ParticleEmitter& emitter, std::shared_ptr<const ParticleType> type, int count);
    void update();
    void draw() const;
    int count() const { return static_cast<int>(particles_.size()); }

    double depth;

private:
    struct Particle {
        std::shared_ptr<const ParticleType> type;
        Point position;
        double size, orientation, speed, direction, life, phase;
        int age = 0;
    };

    std::vector<Particle> particles_;
    ParticleEmitter stream_emitter_;
    std::shared_ptr<const ParticleType> stream_type_;
    int stream_count_ = 0;
};

// A system lasts until it is destroyed or its room ends; the handle is empty from then on.
using ParticleSystemHandle = std::weak_ptr<ParticleSystem>;
ParticleSystemHandle part_system_create(double depth);
// Harmless when there is none.
void part_system_destroy(const ParticleSystemHandle& system);

}  // namespace vm
