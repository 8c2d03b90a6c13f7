#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

// One fuzz target per reader of outside data. A target is written once,
//
//   ADV_FUZZ_TARGET(script) { ... feed data to the reader ... }
//
// and built two ways: with ADV_FUZZ_LIBFUZZER as a libFuzzer program of its own (build-fuzz/),
// and without it into the ordinary tests, which replay every input kept under
// tests/fixtures/fuzz/<name>/ through the same code. A target returns normally for any input;
// a crash, a sanitizer report or a failed FUZZ_CHECK is the fault.
namespace fuzz {

using Entry = void (*)(std::span<const uint8_t> data);

class FuzzTarget {
public:
    FuzzTarget(const char* name, Entry entry);
    // Every target linked into this program, by name.
    static const std::map<std::string, Entry>& All();
};

// Aborts with the message when a promise of the reader is broken (the sanitizers and libFuzzer
// report an abort as a crash and keep the input).
[[noreturn]] void Fail(const char* file, int line, const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(__FILE__, __LINE__, #condition))

#ifdef ADV_FUZZ_LIBFUZZER
#include "engine/GameComponents.h"
// The scene and template files name the game's components, as in the program (the test main
// registers them for the replay).
#define ADV_FUZZ_TARGET(name)                                                  \
    static void FuzzOne_##name(std::span<const uint8_t> data);                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) { \
        GameComponents::Register();                                            \
        FuzzOne_##name(std::span<const uint8_t>(bytes, size));                 \
        return 0;                                                              \
    }                                                                          \
    static void FuzzOne_##name(std::span<const uint8_t> data)
#else
#define ADV_FUZZ_TARGET(name)                                                 \
    static void FuzzOne_##name(std::span<const uint8_t> data);                \
    static const ::fuzz::FuzzTarget fuzzTarget_##name(#name, FuzzOne_##name); \
    static void FuzzOne_##name(std::span<const uint8_t> data)
#endif
