#pragma once

// FFmpeg, loaded when a movie or a compressed sound is first opened rather than when the program
// starts: its codec libraries pull in more than a hundred further shared libraries, which would
// all be loaded and linked before the first frame otherwise. Sources that call FFmpeg include
// this header after FFmpeg's own and include "platform/audio/FfmpegCalls.h" last: from there on
// each FFmpeg call goes through the table loaded here.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

// The FFmpeg functions the program calls.
#define ADV_FFMPEG_FUNCTIONS(X)                                                                 \
    X(av_channel_layout_copy) X(av_channel_layout_default) X(av_channel_layout_uninit)          \
    X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free)      \
    X(av_freep) X(av_guess_frame_rate) X(av_log_set_level) X(av_malloc) X(av_packet_alloc)      \
    X(av_packet_free) X(av_packet_unref) X(av_read_frame) X(av_seek_frame) X(av_strerror)       \
    X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_flush_buffers)                  \
    X(avcodec_free_context) X(avcodec_get_name) X(avcodec_open2)                                \
    X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_send_packet)           \
    X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info)             \
    X(avformat_open_input) X(avformat_seek_file) X(avio_alloc_context) X(avio_context_free)    \
    X(swr_alloc_set_opts2) X(swr_convert) X(swr_free) X(swr_get_out_samples) X(swr_init)        \
    X(sws_freeContext) X(sws_getCachedContext) X(sws_getCoefficients) X(sws_scale)             \
    X(sws_setColorspaceDetails)

namespace platform {

class FfmpegLibrary {
public:
#define ADV_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    ADV_FFMPEG_FUNCTIONS(ADV_FFMPEG_POINTER)
#undef ADV_FFMPEG_POINTER

    // Loads the libraries on the first call (from any thread). False, with the reason in error,
    // when they cannot be loaded; every later call gives the same answer.
    static bool Load(std::string* error = nullptr);
    // Whether the libraries have been loaded (nothing is loaded by asking).
    static bool Loaded();
    // The table; only valid after Load returned true.
    static const FfmpegLibrary& Table();
};

}  // namespace platform
