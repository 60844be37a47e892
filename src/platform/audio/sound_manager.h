#pragma once

#include "platform/audio/audio_device.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Sounds by name, grouped into classes that are stopped or set to a volume together.
//
// A call with a name or class that is not known does nothing, and a question about it gives 0. Looking a name up
// never allocates.
//
// Nothing that stops or suspends a sound cuts it off: its playbacks fade out over a few milliseconds, unheard by
// is_playing() and track_position(), which answer as though they had stopped at once.
class SoundManager {
public:
    // Gives the bytes of an asset's Ogg file. Called at registration only.
    using OggReader = std::function<std::string(std::string_view asset)>;

    SoundManager(std::unique_ptr<AudioDevice> device, OggReader read_ogg);

    // False when it has been started before.
    bool start();
    void create_class(std::string_view name);

    // Enters a sound with gain 1 into those of the space-separated classes that exist. False, and nothing changes,
    // when the name is taken. Throws FatalError when the asset is damaged.
    bool register_sound(std::string_view name, std::string_view asset, std::string_view classes);
    // Stops the sound and frees its name. A playback that plays once and has at most ring_out_seconds left is heard
    // to its end: a click that confirms a choice comes just before the flush of the sounds that the choice brings.
    // One that is suspended stays silent, and ends.
    void unregister(std::string_view name);
    static constexpr double ring_out_seconds = 1;
    bool is_registered(std::string_view name) const;
    // The asset that the name was registered with; empty when it is not known.
    std::string asset_of(std::string_view name) const;
    int count() const;
    // In order of registration; empty outside 0 .. count() - 1.
    std::string name_at(int index) const;

    // Starts a playback, beside any that the sound has already, and returns its handle, which is above 0.
    int play(std::string_view name, bool loop = false);
    // True from play() until stop(), or until the update() after its last playback has ended. Suspending keeps it.
    bool is_playing(std::string_view name) const;
    // Stops every playback of the sound.
    void stop(std::string_view name);
    void stop_class(std::string_view class_name);
    // Seconds into the sound's latest playback; 0 once that is over.
    double track_position(std::string_view name) const;

    // Sets the gain, held to 0..1, at once or along a smoothstep over that many updates. Replaces a running fade.
    void set_volume(std::string_view name, double gain, int frames = 0);
    double get_volume(std::string_view name) const;
    // Sets the gain of each sound that is in the class now. The class itself remembers no volume.
    void set_class_volume(std::string_view class_name, double gain);

    // Pauses every playback there is. Fades go on, and a sound played afterwards is heard.
    void suspend_all();
    void restore_all();

    // Once a frame: advances each fade by one step and drops the playbacks that have ended.
    void update(double elapsed_seconds);

private:
    struct Fade {
        double from;
        double to;
        int frames_total;
        int frames_done = 0;
    };

    struct Playback {
        int handle;
        bool loop;
        std::unique_ptr<Voice> voice;
        bool suspended = false;
    };

    struct Sound {
        std::string name;
        std::string asset;
        std::shared_ptr<const SoundClip> clip;
        std::vector<std::string> classes;
        double gain = 1;
        std::optional<Fade> fade;
        std::vector<Playback> playbacks;
        int latest_handle = 0;

        bool is_in(std::string_view class_name) const;
        void apply_gain(double value);
        void advance_fade();
    };

    Sound* find(std::string_view name);
    const Sound* find(std::string_view name) const;
    void set_all_paused(bool paused);
    // Lets the sound's playbacks fade out, or ring out, where no question about the sound reaches them.
    void let_go(Sound& sound, bool ring_out = false);

    std::unique_ptr<AudioDevice> device_;  // declared first, so that it outlives the voices
    OggReader read_ogg_;
    bool started_ = false;
    int last_handle_ = 0;
    std::vector<std::string> classes_;
    std::vector<Sound> sounds_;                   // two dozen at most, so a plain search is the quickest
    std::vector<std::unique_ptr<Voice>> fading_;  // playbacks let go of, until they are silent
};

}  // namespace vm
