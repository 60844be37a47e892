#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>

#include "platform/audio/sound_manager.h"
#include "platform/machine/files.h"
#include "platform/machine/input.h"
#include "platform/machine/services.h"
#include "platform/machine/system.h"
#include "platform/slots.h"

namespace vm {

class Graphics;
class Renderer;
class SpriteCatalog;
class World;
struct Content;

struct Services {
    std::shared_ptr<Steam> steam = std::make_shared<Steam>();
    std::shared_ptr<PhoneGameService> phone = std::make_shared<PhoneGameService>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<FacebookEvents> facebook = std::make_shared<FacebookEvents>();
    std::shared_ptr<AdService> ads = std::make_shared<AdService>();
};

// What a game runs on. It all belongs to the host, and outlives the game.
struct Ports {
    Files& files;
    System& system;
    Renderer& renderer;
    const SpriteCatalog& sprites;
    Services services;
};

// Owns all state. One exists at a time, and game() is the way to it.
class Game {
public:
    Game(Ports ports, std::unique_ptr<AudioDevice> audio, const Content& content, std::uint64_t seed);
    Game(const Game&) = delete;
    ~Game();

    // Sets the room up now, outside any frame.
    void enter(std::string_view room);
    // Makes the room change that was asked for outside a frame, if any.
    void settle();
    void frame(double elapsed_seconds);
    // The host calls it as it stops playing: runs the content's `before_end`, the first time only.
    void close();

    // A higher layer's game-wide state, made on first use.
    template <class T>
    T& state() {
        return state_.get<T>();
    }

    Files& files;
    System& system;
    const SpriteCatalog& sprites;
    Services services;
    SoundManager sounds;  // an asset "x" is the data folder's sound/x.ogg
    Input input;
    std::mt19937_64 dice;

    double speed = 30;  // frames a second that the host should run
    Point gui_size{1366, 768};
    std::string pointer_sprite;  // drawn at the pointer, over everything; empty for none
    bool ended = false;

    // The real time that the last frame took, in microseconds.
    double delta_time() const { return elapsed_ * 1e6; }
    // Counting the one that is running.
    std::int64_t frames_run() const { return frames_run_; }
    double measured_fps() const { return 1 / smooth_elapsed_; }

    World& world() { return *world_; }
    Graphics& graphics() { return *graphics_; }

private:
    const Content& content_;
    bool closed_ = false;
    std::int64_t frames_run_ = 0;
    double elapsed_ = 1.0 / 30;
    double smooth_elapsed_ = 1.0 / 30;
    std::unique_ptr<Graphics> graphics_;
    Slots state_;
    std::unique_ptr<World> world_;
};

// Runs the host's loop, then closes the game. A loop that stops on an error closes it too, before the error goes on:
// what the game writes as it ends, such as the saves that the disk refused, is not lost to a fault elsewhere.
void play_and_close(Game& played, const std::function<void()>& loop);

Game& game();

}  // namespace vm
