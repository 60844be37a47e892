/*
 * Checks Ogg Vorbis data held in memory and decodes it to 16-bit samples. Both jobs go through
 * VorbisStream, which lets the vorbisfile library read, seek and tell within a string_view by way
 * of a cursor. The clip's constructor takes the header values from such a stream and then walks
 * the raw pages; each decoder opens a stream of its own, so several can read one clip at different
 * places.
 */
#include "platform/audio/sound_clip.h"

#include "platform/fatal.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>

namespace vm {

// The decoding library's view of bytes in memory.
class VorbisStream {
public:
    explicit VorbisStream(std::string_view bytes) : bytes_(bytes) {
        open_ = ov_open_callbacks(this, &file_, nullptr, 0, {read, seek, nullptr, tell}) == 0;
    }
    ~VorbisStream() {
        if (open_) ov_clear(&file_);
    }
    // The library keeps `this` as its data source, so a copy's file_ would still read through the
    // old object, and both would clear the same decoder state.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Null when the bytes are not Vorbis.
    OggVorbis_File* file() { return open_ ? &file_ : nullptr; }

private:
    static std::size_t read(void* target, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<VorbisStream*>(source);
        // copy() throws when the start lies past the end. seek() keeps cursor_ at or below the
        // size, and at the size 0 bytes are copied, which the library takes as the end.
        const std::size_t copied = self.bytes_.copy(static_cast<char*>(target), size * count, self.cursor_);
        self.cursor_ += copied;
        return copied / size;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<VorbisStream*>(source);
        const auto size = static_cast<ogg_int64_t>(self.bytes_.size());
        if (whence == SEEK_CUR) offset += static_cast<ogg_int64_t>(self.cursor_);
        if (whence == SEEK_END) offset += size;
        if (offset < 0 || offset > size) return -1;
        self.cursor_ = static_cast<std::size_t>(offset);
        return 0;
    }

    static long tell(void* source) { return static_cast<long>(static_cast<VorbisStream*>(source)->cursor_); }

    std::string_view bytes_;
    std::size_t cursor_ = 0;
    OggVorbis_File file_{};
    bool open_ = false;
};

namespace {

// The decoder would skip a bad page or stop at a cut without a word, in the middle of play. So each page's checksum
// is tested up front, and the last page must be marked as the end.
bool pages_are_whole(std::string_view bytes) {
    if (bytes.empty()) return false;
    const auto size = static_cast<long>(bytes.size());
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bytes.copy(ogg_sync_buffer(&sync, size), bytes.size());
    ogg_sync_wrote(&sync, size);

    ogg_page page;
    long checked = 0;
    bool ended = false;
    // A result of 0 or below means that no whole page starts here, which leaves `checked` short of
    // `size`. Pages of 58, 4000 and 900 bytes must add up to a size of 4958.
    for (long page_size = 0; (page_size = ogg_sync_pageseek(&sync, &page)) > 0; checked += page_size) {
        ended = ogg_page_eos(&page) != 0;
    }
    ogg_sync_clear(&sync);
    return ended && checked == size;
}

}  // namespace

SoundClip::SoundClip(std::string_view asset, std::string ogg) : bytes_(std::move(ogg)) {
    VorbisStream stream(bytes_);
    // Any failure here leaves length_ at 0, which the test below turns into the error.
    if (OggVorbis_File* file = stream.file(); file && ov_streams(file) == 1) {
        channels_ = ov_info(file, 0)->channels;
        sample_rate_ = static_cast<int>(ov_info(file, 0)->rate);
        length_ = ov_pcm_total(file, 0);
    }
    if (length_ <= 0 || channels_ > 2 || !pages_are_whole(bytes_)) {
        throw FatalError("The sound \"" + std::string(asset) + "\" is damaged.");
    }
}

ClipDecoder::ClipDecoder(const SoundClip& clip, bool loop)
    : stream_(std::make_unique<VorbisStream>(clip.bytes())), loop_(loop) {}

ClipDecoder::~ClipDecoder() = default;

std::size_t ClipDecoder::read(std::span<std::int16_t> samples) {
    constexpr int big_endian = std::endian::native == std::endian::big;
    constexpr int sample_size = sizeof(std::int16_t);
    constexpr int is_signed = 1;

    OggVorbis_File* file = stream_->file();
    std::size_t written = 0;
    bool just_rewound = false;
    while (file && written < samples.size()) {
        const auto rest = samples.subspan(written);
        const long bytes = ov_read(file, reinterpret_cast<char*>(rest.data()), static_cast<int>(rest.size_bytes()),
                                   big_endian, sample_size, is_signed, nullptr);
        if (bytes > 0) {
            written += static_cast<std::size_t>(bytes / sample_size);
            just_rewound = false;
        } else if (loop_ && !just_rewound && ov_pcm_seek(file, 0) == 0) {
            // A second end with no samples since the rewind stops the loop, which would otherwise
            // spin for ever on a clip that yields nothing.
            just_rewound = true;
        } else {
            break;
        }
    }
    return written;
}

}  // namespace vm
