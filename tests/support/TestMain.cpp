#include <dlfcn.h>
#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/GameComponents.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    // Tests run many at once, and the software rasteriser would otherwise start a thread per
    // core in each of them and in every program they start; two are plenty for test frames.
    setenv("LP_NUM_THREADS", "2", 0);
    // Mesa's software driver leaves a small allocation behind when it is unloaded, which the
    // leak checker reports; keeping it loaded for the life of the process avoids that.
    // The same holds for the EGL libraries that SDL opens for the offscreen driver (nothing
    // links them: the program draws through GLES only).
    for (const char* driver :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so", "libEGL.so.1", "libEGL_mesa.so.0"}) {
        dlopen(driver, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    // The scene and template files name the game's components, as in the program.
    GameComponents::Register();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
