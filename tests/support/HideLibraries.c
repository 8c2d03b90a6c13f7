// Preloaded into a test's child process: dlopen fails, as for a library that is not installed,
// for every file whose name starts with one of the names in ADV_HIDE_LIBRARIES (separated by
// colons); every other file is opened as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

static int Hidden(const char* file) {
    const char* list = getenv("ADV_HIDE_LIBRARIES");
    if (!file || !list) return 0;
    const char* base = strrchr(file, '/');
    base = base ? base + 1 : file;
    while (*list) {
        const char* end = strchr(list, ':');
        const size_t n = end ? (size_t)(end - list) : strlen(list);
        if (n > 0 && strncmp(base, list, n) == 0) return 1;
        if (!end) break;
        list = end + 1;
    }
    return 0;
}

void* dlopen(const char* file, int mode) {
    static void* (*real)(const char*, int) = NULL;
    if (!real) real = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    // A path that cannot exist: the loader reports its own "cannot open" error for it.
    return real(Hidden(file) ? "/nonexistent/hidden-library.so" : file, mode);
}
