/*
 * Opens a media container through FFmpeg's demuxer, from a path or through callbacks over a byte
 * stream, and answers questions about its streams. Both routes load the FFmpeg table, open the
 * container, then probe it, and hand out an object only when every step succeeds. Bytes in memory
 * are wrapped in a stream and take the same route as any other stream. The format context points
 * at the I/O context, which points at the stream, so they have to be torn down in that order.
 */
#include "platform/audio/MediaInput.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include "platform/audio/FfmpegLibrary.h"
// Last: FFmpeg calls from here on go through the table loaded at first use.
#include "platform/audio/FfmpegCalls.h"

namespace platform {
namespace {

constexpr int kIoBufferSize = 32 * 1024;

// A file held in memory (an archive entry read whole).
class MemoryStream final : public MediaStream {
public:
    explicit MemoryStream(MediaBytes bytes) : bytes_(std::move(bytes)) {}

    int64_t Read(uint8_t* buffer, int64_t size) override {
        // With 10 bytes held and pos_ at 8, a request for 4 copies 2; the next one finds nothing
        // left and returns 0, the end mark.
        const int64_t n = std::min<int64_t>(size, Size() - pos_);
        if (n <= 0) return 0;
        std::memcpy(buffer, bytes_->data() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    bool Seek(int64_t position) override {
        // Size() itself is a valid position: the next Read there returns 0.
        if (position < 0 || position > Size()) return false;
        pos_ = position;
        return true;
    }
    int64_t Position() const override { return pos_; }
    int64_t Size() const override { return static_cast<int64_t>(bytes_->size()); }

private:
    MediaBytes bytes_;
    int64_t pos_ = 0;
};

}  // namespace

// The constructor already calls through the FFmpeg table, so Load must have succeeded before an
// object is made.
MediaInput::MediaInput() {
    // FFmpeg's notices (for example on the samples a Vorbis stream discards when it loops) say
    // nothing a player can act on; real failures come back as error codes and are logged by us.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)quiet;
}

MediaInput::~MediaInput() {
    // The demuxer goes first, while the I/O context it may still use exists. It leaves a custom
    // I/O context alone, so that one is freed here; for a plain file io_ is null and FFmpeg closes
    // the file itself.
    if (format_) avformat_close_input(&format_);
    if (io_) {
        // Freed through the context, not a remembered pointer, because FFmpeg may have replaced
        // the buffer; avio_context_free does not free it.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

std::string MediaInput::ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

std::unique_ptr<MediaInput> MediaInput::OpenFile(const std::string& path, std::string* error) {
    if (!FfmpegLibrary::Load(error)) return nullptr;
    std::unique_ptr<MediaInput> in(new MediaInput());
    const int rc = avformat_open_input(&in->format_, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        if (error) *error = ErrorText(rc);
        return nullptr;
    }
    if (!in->Probe(error)) return nullptr;
    return in;
}

std::unique_ptr<MediaInput> MediaInput::OpenMemory(MediaBytes bytes, std::string* error) {
    if (!bytes || bytes->empty()) {
        if (error) *error = "no data";
        return nullptr;
    }
    return OpenStream(std::make_unique<MemoryStream>(std::move(bytes)), error);
}

std::unique_ptr<MediaInput> MediaInput::OpenStream(std::unique_ptr<MediaStream> stream,
                                                   std::string* error) {
    if (!stream) {
        if (error) *error = "no data";
        return nullptr;
    }
    if (!FfmpegLibrary::Load(error)) return nullptr;
    std::unique_ptr<MediaInput> in(new MediaInput());
    // Stored before the I/O context is made, which keeps only a raw pointer to the stream and so
    // needs it to live as long as this object.
    in->stream_ = std::move(stream);

    // Translates the stream's results into FFmpeg's: 0 becomes AVERROR_EOF and a negative count
    // becomes an I/O error.
    auto read = [](void* opaque, uint8_t* buf, int size) -> int {
        const int64_t n = static_cast<MediaStream*>(opaque)->Read(buf, size);
        if (n < 0) return AVERROR(EIO);
        if (n == 0) return AVERROR_EOF;
        return static_cast<int>(n);
    };
    auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
        auto* s = static_cast<MediaStream*>(opaque);
        const int64_t total = s->Size();
        // AVSEEK_SIZE asks for the total length and must not move the position.
        if (whence & AVSEEK_SIZE) return total;
        int64_t target = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                target = offset;
                break;
            case SEEK_CUR:
                target = s->Position() + offset;
                break;
            case SEEK_END:
                target = total + offset;
                break;
            default:
                return -1;
        }
        // With 1000 bytes, SEEK_END and offset -100 lead to 900, while offset 1 leads to 1001 and
        // is refused.
        if (target < 0 || target > total || !s->Seek(target)) return -1;
        return target;
    };

    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    in->io_ = avio_alloc_context(buffer, kIoBufferSize, 0, in->stream_.get(), read, nullptr, seek);
    if (!in->io_) {
        // No context has taken the buffer over yet, so the destructor would not free it.
        av_free(buffer);
        if (error) *error = "out of memory";
        return nullptr;
    }
    in->format_ = avformat_alloc_context();
    in->format_->pb = in->io_;
    // Tells FFmpeg that pb belongs to the caller and must not be closed with the container.
    in->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int rc = avformat_open_input(&in->format_, nullptr, nullptr, nullptr);
    if (rc < 0) {
        // avformat_open_input frees the context on failure; the I/O context stays ours.
        if (error) *error = ErrorText(rc);
        return nullptr;
    }
    if (!in->Probe(error)) return nullptr;
    return in;
}

bool MediaInput::Probe(std::string* error) {
    const int rc = avformat_find_stream_info(format_, nullptr);
    if (rc < 0) {
        if (error) *error = ErrorText(rc);
        return false;
    }
    return true;
}

int MediaInput::BestStream(int mediaType) const {
    const int index =
        av_find_best_stream(format_, static_cast<AVMediaType>(mediaType), -1, -1, nullptr, 0);
    return index < 0 ? -1 : index;
}

AVCodecContext* MediaInput::OpenDecoder(int streamIndex, std::string* error) const {
    const AVStream* stream = format_->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        if (error) {
            *error = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        }
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, stream->codecpar);
    // One thread: clips decode on the loader's thread and movies on their worker, beside the
    // game's own thread.
    ctx->thread_count = 1;
    const int rc = avcodec_open2(ctx, codec, nullptr);
    if (rc < 0) {
        if (error) *error = "decoder: " + ErrorText(rc);
        // This also sets ctx to null, so the return below hands back nullptr on failure.
        avcodec_free_context(&ctx);
    }
    return ctx;
}

double MediaInput::Seconds(int streamIndex) const {
    const AVStream* stream = format_->streams[streamIndex];
    // Durations count in time base units: 96000 at 1/48000 is 2 seconds. An unknown duration is a
    // negative marker, so the test for more than 0 skips it too.
    if (stream->duration > 0) return stream->duration * av_q2d(stream->time_base);
    if (format_->duration > 0) return static_cast<double>(format_->duration) / AV_TIME_BASE;
    return 0;
}

void MediaInput::KeepOnlyStreams(int first, int second) {
    for (int i = 0; i < static_cast<int>(format_->nb_streams); ++i) {
        // Streams are only switched off here, so a later call does not bring back one discarded
        // earlier.
        if (i != first && i != second) format_->streams[i]->discard = AVDISCARD_ALL;
    }
}

bool MediaInput::Rewind() {
    // Only the demuxer moves; a decoder opened earlier keeps its buffered data until it is
    // flushed.
    if (av_seek_frame(format_, -1, 0, AVSEEK_FLAG_BACKWARD) >= 0) return true;
    // Some demuxers only seek by bytes.
    return avformat_seek_file(format_, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) >= 0;
}

}  // namespace platform
