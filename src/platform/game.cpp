/*
 * Builds the game's subsystems, runs them frame by frame and closes them down. The constructor
 * makes the game reachable through game() and then runs the content's start-up functions. The host
 * calls enter() and frame(), usually inside play_and_close().
 */
#include "platform/game.h"

#include "platform/fatal.h"
#include "platform/graphics/graphics.h"
#include "platform/world/content.h"
#include "platform/world/world.h"

namespace vm {
namespace {

// The only mutable global.
thread_local Game* current_game = nullptr;

}  // namespace

Game& game() { return *current_game; }

Game::Game(Ports ports, std::unique_ptr<AudioDevice> audio, const Content& content, std::uint64_t seed)
    : files(ports.files),
      system(ports.system),
      sprites(ports.sprites),
      services(std::move(ports.services)),
      sounds(std::move(audio),
             [this](std::string_view asset) {
                 return files.require(fmt::format("sound/{}.ogg", asset), data_bytes::sound);
             }),
      dice(seed),
      content_(content),
      graphics_(std::make_unique<Graphics>(ports.renderer, files, sprites, content.fonts)),
      world_(std::make_unique<World>(content)) {
    // Set before the start-up functions, which get no argument and can then use game(). The
    // constructors of Graphics and World run earlier and must not.
    current_game = this;
    for (const auto& start_up : content.start_up) start_up();
}

Game::~Game() {
    // The world goes first, while game() and the other members still work.
    world_.reset();
    if (current_game == this) current_game = nullptr;
}

void Game::enter(std::string_view room) {
    world_->next_room = room;
    settle();
}

void Game::settle() { world_->change_room(); }

void Game::close() {
    // The flag is set before the functions run, so neither a nested call nor a retry after an
    // exception repeats them.
    if (std::exchange(closed_, true)) return;
    for (const auto& end : content_.before_end) end();
}

void play_and_close(Game& played, const std::function<void()>& loop) {
    try {
        loop();
    } catch (...) {
        try {
            played.close();
        } catch (const std::exception& error) {
            // Only logged, so that the loop's own error is the one that goes on.
            played.system.log(fmt::format("ERROR: Cannot end the game: {}", error.what()));
        }
        throw;
    }
    played.close();
}

void Game::frame(double elapsed_seconds) {
    ++frames_run_;
    elapsed_ = elapsed_seconds;
    // Moves a fifth of the way to the new time. The clamp keeps one long pause from swamping the
    // average, and keeps measured_fps() from dividing by zero.
    smooth_elapsed_ = mix(smooth_elapsed_, std::clamp(elapsed_seconds, 0.001, 1.0), 0.2);
    input.begin_frame();
    sounds.update(elapsed_seconds);
    world_->frame();
}

}  // namespace vm
