#pragma once

#include <memory>
#include <string>

#include "platform/audio/MediaBytes.h"
#include "platform/audio/MediaStream.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVIOContext;

namespace platform {

// An opened media container (FFmpeg demuxer) read from a file or from bytes in memory. The audio
// clips and the movie decoder read their packets through it.
class MediaInput {
public:
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Opens and probes the container; nullptr and a reason in error when it cannot be read.
    static std::unique_ptr<MediaInput> OpenFile(const std::string& path, std::string* error);
    static std::unique_ptr<MediaInput> OpenMemory(MediaBytes bytes, std::string* error);
    static std::unique_ptr<MediaInput> OpenStream(std::unique_ptr<MediaStream> stream,
                                                  std::string* error);

    AVFormatContext* Format() const { return format_; }
    // The best stream of an FFmpeg media type (AVMEDIA_TYPE_*), or -1.
    int BestStream(int mediaType) const;
    // Opens a decoder for one stream, to be freed with avcodec_free_context; nullptr and the
    // reason in error when there is none for its codec or it cannot be opened.
    AVCodecContext* OpenDecoder(int streamIndex, std::string* error) const;
    // Seconds of one stream as the container tells it (the stream's own duration, else the
    // container's); 0 when it does not tell.
    double Seconds(int streamIndex) const;
    // The demuxer reads only these streams (-1: none) and skips the packets of every other.
    void KeepOnlyStreams(int first, int second = -1);
    // Back to the start of the container; false when it cannot seek.
    bool Rewind();

    static std::string ErrorText(int code);

private:
    MediaInput();
    bool Probe(std::string* error);

    AVFormatContext* format_ = nullptr;
    AVIOContext* io_ = nullptr;
    std::unique_ptr<MediaStream> stream_;
};

}  // namespace platform
