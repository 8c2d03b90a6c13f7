/*
 * Runs the ffmpeg command as a child process and feeds it through a pipe. The constructor starts
 * the child, Write pushes bytes to it, and Finish closes the pipe, which tells the child that its
 * input has ended, then checks how it exited. The destructor closes and waits when Finish was not
 * reached. EncodeVorbis goes through that whole sequence itself, while MovieArgs only builds the
 * argument list for a run whose frames the caller writes.
 */
#include "Ffmpeg.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <stdexcept>

extern char** environ;

namespace demomedia {

namespace {
// One name shared by all runs. It has no lock of its own, so SetProgram belongs before the first
// run on another thread.
std::string& Program() {
    static std::string program = "ffmpeg";
    return program;
}
// Spawning while another thread holds pipe ends open would leak them into the child; the
// close-on-exec flags are set atomically by pipe2, and this lock keeps spawns apart anyway.
std::mutex& SpawnLock() {
    static std::mutex m;
    return m;
}
}  // namespace

void Ffmpeg::SetProgram(std::string path) {
    Program() = std::move(path);
}

Ffmpeg::Ffmpeg(const std::vector<std::string>& args) {
    std::vector<std::string> full = {Program(),   "-hide_banner", "-nostats",
                                     "-loglevel", "error",        "-y"};
    full.insert(full.end(), args.begin(), args.end());
    // The last argument is the output path in both argument lists built below; error messages use
    // it to say which file was being made.
    what_ = full.back();
    std::vector<char*> argv;
    // The pointers refer to the strings inside full, so full must stay unchanged until the spawn
    // call returns.
    for (auto& a : full)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::lock_guard<std::mutex> g(SpawnLock());
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on descriptor 0 does not inherit close-on-exec, so the child keeps the read
    // end as its standard input and loses the write end. If it held the write end too, it would
    // never see the end of its own input.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent gives up the read end, a child that exits breaks the pipe; otherwise Write
    // could block for good on a full pipe nobody reads.
    close(fds[0]);
    // posix_spawnp returns its error code instead of setting errno. The write end is closed by
    // hand because the destructor does not run for an object whose constructor throws.
    if (rc != 0) {
        close(fds[1]);
        throw std::runtime_error("cannot run " + Program() + ": " + std::strerror(rc));
    }
    pid_ = pid;
    input_ = fds[1];
}

Ffmpeg::~Ffmpeg() {
    // Closing comes before waiting: a child still reading its input would not exit, and waitpid
    // would not return. The exit status is dropped here; only Finish reports it.
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void Ffmpeg::Write(const void* data, size_t bytes) {
    const char* p = static_cast<const char*>(data);
    // A pipe may take fewer bytes than offered, so the loop moves on by what was accepted and
    // repeats a call that a signal interrupted.
    while (bytes > 0) {
        const ssize_t n = write(input_, p, bytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("ffmpeg stopped reading while making " + what_);
        }
        p += n;
        bytes -= static_cast<size_t>(n);
    }
}

void Ffmpeg::Finish() {
    close(input_);
    input_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    // With both members back at -1 before the status is judged, the destructor has nothing left to
    // close or wait for, even when the next lines throw.
    pid_ = -1;
    // A child ended by a signal counts as failed, as does one with a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("ffmpeg failed while making " + what_);
    }
}

void Ffmpeg::EncodeVorbis(const std::vector<float>& samples, int channels, int rate,
                          const std::string& outPath, double quality) {
    Ffmpeg f({"-f",
              "f32le",
              "-ar",
              std::to_string(rate),
              "-ac",
              std::to_string(channels),
              "-i",
              "pipe:0",
              "-map_metadata",
              "-1",
              "-c:a",
              "libvorbis",
              "-q:a",
              std::to_string(quality),
              "-fflags",
              "+bitexact",
              "-flags:a",
              "+bitexact",
              "-f",
              "ogg",
              outPath});
    // The size counts the floats of all channels together: one second of stereo at 48000 Hz is
    // 96000 floats, or 384000 bytes. They go out in memory order, which matches f32le on a
    // little-endian machine.
    f.Write(samples.data(), samples.size() * sizeof(float));
    f.Finish();
}

// No header is written, so the reader must be told the format; MovieArgs states two channels and
// takes the rate as a parameter.
void Ffmpeg::WriteRawAudio(const std::vector<float>& samples, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> Ffmpeg::MovieArgs(int width, int height, int fps,
                                           const std::string& audioPath, int audioRate,
                                           const std::string& outPath) {
    // ffmpeg applies options to the input or output that follows them, so each input's format
    // stands before its -i. Every frame written must be exactly width * height * 3 bytes.
    std::vector<std::string> a = {"-f",       "rawvideo",
                                  "-pix_fmt", "rgb24",
                                  "-s",       std::to_string(width) + "x" + std::to_string(height),
                                  "-r",       std::to_string(fps),
                                  "-i",       "pipe:0"};
    if (!audioPath.empty()) {
        a.insert(a.end(),
                 {"-f", "f32le", "-ar", std::to_string(audioRate), "-ac", "2", "-i", audioPath});
    }
    // The yuv420p format needs an even width and height. The -g value allows at most two seconds
    // between key frames, 60 frames at 30 per second.
    a.insert(a.end(), {"-map_metadata",
                       "-1",
                       "-sws_flags",
                       "bicubic+accurate_rnd+bitexact",
                       "-c:v",
                       "libx264",
                       "-preset",
                       "veryfast",
                       "-tune",
                       "animation",
                       "-crf",
                       "24",
                       "-pix_fmt",
                       "yuv420p",
                       "-profile:v",
                       "high",
                       "-g",
                       std::to_string(fps * 2),
                       "-threads",
                       "1",
                       "-x264-params",
                       "log-level=error"});
    if (!audioPath.empty()) {
        a.insert(a.end(), {"-c:a", "aac", "-b:a", "96k", "-shortest"});
    }
    a.insert(a.end(), {"-movflags", "+faststart", "-fflags", "+bitexact", "-flags", "+bitexact",
                       "-f", "mp4", outPath});
    return a;
}

}  // namespace demomedia
