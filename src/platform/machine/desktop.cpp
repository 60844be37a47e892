#include "platform/machine/desktop.h"

#include <SDL.h>

#include <malloc.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <thread>

#include "platform/engine.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/sprite_catalog.h"
#include "platform/machine/window.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr Point first_size{1366, 768};

// In the thread that forks, for its child to compare with its parent.
thread_local pid_t forking_process = 0;

bool is_full_screen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// F11, or Alt+Enter, as players know them from other games.
bool asks_for_full_screen(const SDL_KeyboardEvent& event) {
    if (event.state != SDL_PRESSED || event.repeat) return false;
    const SDL_Keycode key = event.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT));
}

class DesktopSystem : public System {
public:
    DesktopSystem(SDL_Window* window, const std::string& log_path) : window_(window), log_(log_path) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            language_ = locales->language ? locales->language : "";
            region_ = locales->language && locales->country ? locales->country : "";
            SDL_free(locales);
        }
    }

    SystemType type() const override {
        const std::string_view name = SDL_GetPlatform();
        if (name == "Linux") return SystemType::linux_desktop;
        if (name == "Windows") return SystemType::windows;
        if (name == "Mac OS X") return SystemType::macos;
        if (name == "Android") return SystemType::android;
        return name == "iOS" ? SystemType::ios : SystemType::unknown;
    }
    std::string language() const override { return language_; }
    std::string region() const override { return region_; }
    double now() const override { return Seconds(std::chrono::system_clock::now().time_since_epoch()).count(); }
    void log(std::string_view line) override { log_.write_line(line); }

    void open_url(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0) log(fmt::format("ERROR: Cannot open {}: {}", url, SDL_GetError()));
    }

    bool ask_yes_no(const std::string& question) override {
        const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}, {0, 1, "Yes"}};
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window_, "", question.c_str(), 2, buttons, nullptr};
        int answer = 0;
        return SDL_ShowMessageBox(&box, &answer) == 0 && answer == 1;
    }

    Point window_size() const override {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        return {width * 1.0, height * 1.0};
    }

    void set_window_size(Point size) override {
        // The player's own size, or full screen, stays as the player chose it.
        if (is_full_screen(window_) || window_size() != size_by_game_ || size == size_by_game_) return;
        size_by_game_ = size;
        SDL_SetWindowSize(window_, static_cast<int>(size.x), static_cast<int>(size.y));
    }

    void show_system_pointer(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

private:
    SDL_Window* window_;
    Point size_by_game_ = first_size;
    std::string language_;
    std::string region_;
    LogFile log_;  // the previous run's stays as debug.log.old, so a crash's log survives a restart
};

std::optional<Key> key_of(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(code - SDLK_a + 'A');
    if (code == SDLK_ESCAPE) return Key::escape;
    if (code == SDLK_BACKSPACE || code == SDLK_AC_BACK) return Key::backspace;
    if (code == SDLK_SPACE) return Key::space;
    return {};
}

class Loop {
public:
    Loop(Window& window, Game& played) : window_(window), game_(played) {}

    void run() {
        Clock::time_point previous = Clock::now();
        Clock::time_point due = previous;
        while (take_events() && !game_.ended) {
            const Clock::time_point now = Clock::now();
            play_frame(window_, game_, Seconds(now - std::exchange(previous, now)).count());

            // After a stall the next frame simply starts now: nothing is caught up.
            due = std::max(due + std::chrono::duration_cast<Clock::duration>(Seconds(1 / game_.speed)), Clock::now());
            std::this_thread::sleep_until(due);
        }
    }

private:
    Rect picture_area() const { return window_.picture_area(game_.gui_size.x / game_.gui_size.y); }

    // False when that point lies on a black bar.
    bool move_pointer(int x, int y) {
        int pixels_across = 0;
        SDL_GL_GetDrawableSize(window_.handle(), &pixels_across, nullptr);
        const Point pixel = Point{x + 0.5, y + 0.5} * (pixels_across / game_.system.window_size().x);
        const Rect area = picture_area();
        game_.input.move_pointer({std::clamp((pixel.x - area.left) / area.width(), 0.0, 1.0),
                                  std::clamp((pixel.y - area.top) / area.height(), 0.0, 1.0)});
        return area.contains(pixel);
    }

    void take_button(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
        const Button button = event.button == SDL_BUTTON_LEFT ? Button::left : Button::right;
        const bool on_picture = move_pointer(event.x, event.y);
        if (event.state == SDL_RELEASED) {
            game_.input.release(button);
        } else if (on_picture) {
            game_.input.press(button);
        }
    }

    void take_key(const SDL_KeyboardEvent& event) {
        if (asks_for_full_screen(event)) return toggle_full_screen();
        const std::optional<Key> key = key_of(event.keysym.sym);
        if (!key || event.repeat) return;
        event.state == SDL_PRESSED ? game_.input.press(*key) : game_.input.release(*key);
    }

    // On the desktop's own size, so that nothing else on the screen is disturbed.
    void toggle_full_screen() {
        const bool full = !is_full_screen(window_.handle());
        if (SDL_SetWindowFullscreen(window_.handle(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            return game_.system.log(fmt::format("ERROR: Cannot change to full screen: {}", SDL_GetError()));
        }
        game_.system.log(full ? "Full screen" : "In a window");
    }

    // False once the window has been closed.
    bool take_events() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            switch (event.type) {
                case SDL_QUIT: return false;
                case SDL_MOUSEMOTION: move_pointer(event.motion.x, event.motion.y); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: take_button(event.button); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: take_key(event.key); break;
                // Shown, uncovered, resized: whatever the window held may be gone.
                case SDL_WINDOWEVENT: window_.show_again(); break;
                default: break;
            }
        }
        return true;
    }

    Window& window_;
    Game& game_;
};

}  // namespace

void play_frame(Window& window, Game& played, double elapsed_seconds) {
    const Rect area = window.picture_area(played.gui_size.x / played.gui_size.y);
    played.graphics().set_pixel_size(static_cast<int>(area.width()), static_cast<int>(area.height()));
    played.frame(elapsed_seconds);
    const Texture& picture = played.graphics().finished_picture();
    const Graphics::Redrawn& redrawn = played.graphics().redrawn();
    window.present(picture, area, redrawn.over, redrawn.parts);
}

std::string data_folder_beside_program() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return Files::join(base ? base.get() : ".", "data");
}

void set_up_process() {
#ifdef __GLIBC__
    // Pictures are large and come and go with the rooms. Each gets memory of its own from the system, which goes
    // back when it is freed, instead of lingering in the heap between smaller things: the allocator would otherwise
    // raise its bound past them as the first are freed, and the episode would peak some 55 MB higher.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
#ifdef __linux__
    // The window library shows its message box in a process of its own, and waits for it: killed while it waits, the
    // game would leave the box behind, as an orphan. Whatever the game forks ends with it; what that runs through a
    // further fork (the browser) lives on.
    ::pthread_atfork([] { forking_process = ::getpid(); }, nullptr,
                     [] {
                         ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                         // The game may have ended before that took hold.
                         if (::getppid() != forking_process) ::_exit(1);
                     });
#endif
}

int run_on_desktop(const Content& content, const std::string& title, const std::string& first_room,
                   const std::string& working_folder) {
    try {
        // Before anything in the folder is read or written, the log's rename included: a second copy started there
        // opens no window and leaves the first one's files as they are.
        const FolderLock lock(working_folder);
        Disk disk;
        Files files(disk, working_folder, data_folder_beside_program());
        if (!lock.free()) {
            // The box carries the game's name as its title, and the terminal's line begins with it.
            fatal(
                "The game is already running from the folder {}. Only one copy can play from a folder at a time: go "
                "on in the window that is open, or close it first.",
                files.folder_of("debug.log"));
        }
        const SpriteCatalog sprites(files);
        Window window(Window::Mode::on_screen, title.c_str(), first_size.x, first_size.y);
        DesktopSystem system(window.handle(), Files::join(working_folder, "debug.log"));
        Game played({files, system, window.renderer(), sprites, {}}, open_audio_device(), content,
                    std::random_device{}());
        play_and_close(played, [&] {
            played.enter(first_room);
            Loop(window, played).run();
        });
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", title, error.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), error.what(), nullptr);
        return 1;
    }
}

}  // namespace vm
