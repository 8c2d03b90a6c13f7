/* Preloaded into a program under measurement (LD_PRELOAD): every SDL_GL_SwapWindow writes
 * "swap <CLOCK_MONOTONIC seconds> <resident KiB>" as one line to standard output, after the
 * swap, so that the time a frame reached the screen and the memory held then can be read from
 * outside, the same way for any program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

static long ResidentKib(void) {
    FILE* f = fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (!f) return -1;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = 0;
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real) real(window);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[96];
    const int n = snprintf(line, sizeof line, "swap %lld.%09ld %ld\n", (long long)now.tv_sec,
                           now.tv_nsec, ResidentKib());
    if (n > 0) (void)!write(STDOUT_FILENO, line, (size_t)n);
}
