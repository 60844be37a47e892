#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vm {

// An Ogg Vorbis file held in memory, still compressed. It never changes, so any thread may read it.
class SoundClip {
public:
    // Checks every page and reads the header, without decoding. Throws FatalError, naming the asset, unless the
    // bytes are one whole mono or stereo stream.
    SoundClip(std::string_view asset, std::string ogg);

    std::string_view bytes() const { return bytes_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    // The length in samples of one channel; above 0.
    std::int64_t length() const { return length_; }
    double seconds() const { return static_cast<double>(length_) / sample_rate_; }

private:
    std::string bytes_;
    int channels_ = 0;
    int sample_rate_ = 0;
    std::int64_t length_ = 0;
};

class VorbisStream;

// Decodes a clip from its start. The clip must outlive the decoder.
class ClipDecoder {
public:
    // A looping decoder goes straight on from the clip's last sample to its first.
    ClipDecoder(const SoundClip& clip, bool loop);
    ~ClipDecoder();

    // Fills `samples` with interleaved channels and returns how many it wrote: fewer than asked only at the end.
    std::size_t read(std::span<std::int16_t> samples);

private:
    std::unique_ptr<VorbisStream> stream_;
    bool loop_;
};

}  // namespace vm
