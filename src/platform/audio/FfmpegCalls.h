// Included last by a source that calls FFmpeg (after "platform/audio/FfmpegLibrary.h"): each
// FFmpeg function named below is called through the table loaded at run time. No include guard:
// a source includes it once, at its end of includes.

#define av_channel_layout_copy platform::FfmpegLibrary::Table().av_channel_layout_copy
// A macro is not expanded again inside its own expansion, so the name after Table() stays a plain
// member: av_channel_layout_default(&l, 2) calls that pointer in the table. The macros replace the
// bare name wherever it appears later, so headers that declare these functions must be included
// before them.
#define av_channel_layout_default platform::FfmpegLibrary::Table().av_channel_layout_default
#define av_channel_layout_uninit platform::FfmpegLibrary::Table().av_channel_layout_uninit
#define av_find_best_stream platform::FfmpegLibrary::Table().av_find_best_stream
#define av_frame_alloc platform::FfmpegLibrary::Table().av_frame_alloc
// Takes the address of the pointer and sets it to null; av_packet_free, avcodec_free_context and
// swr_free do the same.
#define av_frame_free platform::FfmpegLibrary::Table().av_frame_free
// Drops the frame's data but keeps the frame itself, so a decode loop can reuse one frame.
#define av_frame_unref platform::FfmpegLibrary::Table().av_frame_unref
#define av_free platform::FfmpegLibrary::Table().av_free
#define av_freep platform::FfmpegLibrary::Table().av_freep
#define av_guess_frame_rate platform::FfmpegLibrary::Table().av_guess_frame_rate
#define av_log_set_level platform::FfmpegLibrary::Table().av_log_set_level
#define av_malloc platform::FfmpegLibrary::Table().av_malloc
#define av_packet_alloc platform::FfmpegLibrary::Table().av_packet_alloc
#define av_packet_free platform::FfmpegLibrary::Table().av_packet_free
#define av_packet_unref platform::FfmpegLibrary::Table().av_packet_unref
#define av_read_frame platform::FfmpegLibrary::Table().av_read_frame
#define av_seek_frame platform::FfmpegLibrary::Table().av_seek_frame
#define av_strerror platform::FfmpegLibrary::Table().av_strerror
#define avcodec_alloc_context3 platform::FfmpegLibrary::Table().avcodec_alloc_context3
#define avcodec_find_decoder platform::FfmpegLibrary::Table().avcodec_find_decoder
// Needed after a seek, so that the decoder forgets data from the old position.
#define avcodec_flush_buffers platform::FfmpegLibrary::Table().avcodec_flush_buffers
#define avcodec_free_context platform::FfmpegLibrary::Table().avcodec_free_context
#define avcodec_get_name platform::FfmpegLibrary::Table().avcodec_get_name
#define avcodec_open2 platform::FfmpegLibrary::Table().avcodec_open2
#define avcodec_parameters_to_context platform::FfmpegLibrary::Table().avcodec_parameters_to_context
// One packet may yield no frame or several, so call it until it returns a negative value.
#define avcodec_receive_frame platform::FfmpegLibrary::Table().avcodec_receive_frame
#define avcodec_send_packet platform::FfmpegLibrary::Table().avcodec_send_packet
#define avformat_alloc_context platform::FfmpegLibrary::Table().avformat_alloc_context
#define avformat_close_input platform::FfmpegLibrary::Table().avformat_close_input
#define avformat_find_stream_info platform::FfmpegLibrary::Table().avformat_find_stream_info
#define avformat_open_input platform::FfmpegLibrary::Table().avformat_open_input
#define avformat_seek_file platform::FfmpegLibrary::Table().avformat_seek_file
// The buffer passed in must come from av_malloc, since FFmpeg may free it and put another in its
// place.
#define avio_alloc_context platform::FfmpegLibrary::Table().avio_alloc_context
#define avio_context_free platform::FfmpegLibrary::Table().avio_context_free
// Sets the options only; swr_init must succeed before swr_convert is called.
#define swr_alloc_set_opts2 platform::FfmpegLibrary::Table().swr_alloc_set_opts2
#define swr_convert platform::FfmpegLibrary::Table().swr_convert
#define swr_free platform::FfmpegLibrary::Table().swr_free
#define swr_get_out_samples platform::FfmpegLibrary::Table().swr_get_out_samples
#define swr_init platform::FfmpegLibrary::Table().swr_init
#define sws_freeContext platform::FfmpegLibrary::Table().sws_freeContext
// May free the context passed in and return a new one, so keep the returned pointer.
#define sws_getCachedContext platform::FfmpegLibrary::Table().sws_getCachedContext
#define sws_getCoefficients platform::FfmpegLibrary::Table().sws_getCoefficients
#define sws_scale platform::FfmpegLibrary::Table().sws_scale
#define sws_setColorspaceDetails platform::FfmpegLibrary::Table().sws_setColorspaceDetails
