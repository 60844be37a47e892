#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace vm::drive {

// A machine whose every answer the test decides, and which notes what the game does to it.
struct SimulatedSystem : System {
    SystemType system_type = SystemType::linux_desktop;
    std::string language_code = "en";
    std::string region_code = "GB";
    double time = 1'800'000'000;
    bool answer = true;  // to a yes/no question
    Point size{1366, 768};

    std::vector<std::string> log_lines;  // since the last start
    std::function<void(std::string_view)> on_log;
    std::vector<std::string> opened_urls;
    std::vector<std::string> questions;
    bool system_pointer_shown = true;

    SystemType type() const override { return system_type; }
    std::string language() const override { return language_code; }
    std::string region() const override { return region_code; }
    double now() const override { return time; }
    void log(std::string_view line) override;
    void open_url(const std::string& url) override { opened_urls.push_back(url); }
    bool ask_yes_no(const std::string& question) override;
    Point window_size() const override { return size; }
    void set_window_size(Point) override {}
    void show_system_pointer(bool shown) override { system_pointer_shown = shown; }
};

// Lies between the game and the disk. It counts the changes that the game makes to files, a write, a rename or the
// deletion of a file each, and can cut the power just before one: from then on the disk takes nothing, until the next
// start. The steps by which a write keeps the file's earlier generation belong to that write. What was on the disk at
// that moment is what a restart finds, as after a real cut inside a frame. Played on instead, the game meets a disk
// that refuses every change, as a full or read-only one does.
class PowerLine : public Disk {
public:
    // Is asked before each change, with the file's path; the first yes cuts the power.
    std::function<bool(const std::string& path)> cut_before;
    // Is asked the same, while the power is on; a yes refuses that one change and lets the later ones through, as a
    // disk that was full for a moment does.
    std::function<bool(const std::string& path)> refuse;
    // While the power is on, every change that needs room is refused, as on a full disk: a write, a new folder. A
    // deletion, or a rename within a folder, still goes through. The disk stays full through a restart.
    bool full = false;

    std::int64_t changes() const { return changes_; }
    bool is_cut() const { return cut_; }

    void connect(std::shared_ptr<Disk> disk);

    bool exists(const std::string& path) override { return disk_->exists(path); }
    std::error_code read_at_most(const std::string& path, std::size_t most, std::string& bytes) override {
        return disk_->read_at_most(path, most, bytes);
    }
    std::vector<std::string> list(const std::string& folder) override { return disk_->list(folder); }
    std::error_code make_folders(const std::string& folder) override;
    std::error_code write(const std::string& path, std::string_view bytes) override;
    std::error_code sync(const std::string& path) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code link(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& path) override;

private:
    // False once the power is off, or when the disk refuses the change.
    bool let_through(const std::string& path, bool needs_room);

    std::shared_ptr<Disk> disk_;
    std::int64_t changes_ = 0;
    bool cut_ = false;
};

// The real game without a window, on a simulated clock. Set the public members, then start().
class Stage {
public:
    explicit Stage(std::string working_folder);
    virtual ~Stage();

    std::uint64_t seed = 1;
    // With the real renderer. A frame is only turned into pixels when something needs them, so this costs little.
    bool pixels = false;
    // With pixels: plays in a real window of this size, and shows every frame in it as the desktop game does.
    std::optional<Point> real_window;
    bool allow_late_textures = false;  // see frames()
    double seconds_per_frame = 1.0 / 30;
    SimulatedSystem system;
    Services services;
    std::shared_ptr<Disk> disk = std::make_shared<Disk>();
    PowerLine power;  // between the game and `disk`
    Content content;  // the whole game's; a test may add kinds of its own
    std::function<void()> after_frame;
    // Is given, line by line, a script that does just what is done to this stage.
    std::function<void(std::string_view)> on_input;

    // Drops any running game as a power cut would, and sets the first room up.
    void start(std::string_view room = "splash");
    bool running() const { return game_ != nullptr; }
    const std::string& folder() const { return folder_; }

    // Fatal when a texture group is first needed in the middle of play.
    void frames(int count = 1);
    // Runs frames until the condition holds; false when it still does not after that many.
    bool until(const std::function<bool()>& condition, int most = 6000);

    // A tap and a key take one frame each. Points are GUI points.
    void tap(Point point, Button button = Button::left);
    void key(Key key);
    void point_at(Point point);

    std::int64_t frames_played() const { return frames_played_; }
    // Adds a line to that script, after the frames that have passed since the last.
    void note(std::string_view line);

    Image screenshot();
    bool logged(std::string_view text) const;

private:
    struct Machine;

    std::string folder_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<Game> game_;
    int starts_ = 0;
    std::int64_t frames_played_ = 0;
    std::int64_t frames_noted_ = 0;
};

// The GUI point at which a point of the room is seen.
Point on_screen(Point in_room);

}  // namespace vm::drive
