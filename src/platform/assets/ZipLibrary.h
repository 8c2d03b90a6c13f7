#pragma once

// libzip, loaded when the first archive is opened or packed rather than when the program
// starts: it brings its crypto library (the largest of the program's libraries) and two
// compression libraries that a story without archives never needs. Sources that call libzip
// include <zip.h>, then this header, and "platform/assets/ZipCalls.h" last: from there on each
// libzip call goes through the table loaded here.

#include <zip.h>

#include <string>

// The libzip functions the program calls.
#define ADV_ZIP_FUNCTIONS(X)                                                                     \
    X(zip_close)                                                                                 \
    X(zip_discard) X(zip_error_fini) X(zip_error_init) X(zip_error_init_with_code)               \
        X(zip_error_strerror) X(zip_fclose) X(zip_file_add) X(zip_file_set_external_attributes)  \
            X(zip_file_set_mtime) X(zip_file_strerror) X(zip_fopen_index) X(zip_fread)           \
                X(zip_fseek) X(zip_get_num_entries) X(zip_open) X(zip_open_from_source)          \
                    X(zip_set_file_compression) X(zip_source_buffer) X(zip_source_buffer_create) \
                        X(zip_source_file) X(zip_source_free) X(zip_stat_index) X(zip_stat_init) \
                            X(zip_strerror)

namespace platform {

class ZipLibrary {
public:
#define ADV_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    ADV_ZIP_FUNCTIONS(ADV_ZIP_POINTER)
#undef ADV_ZIP_POINTER

    // Loads the library on the first call (from any thread). False, with the reason in error,
    // when it cannot be loaded; every later call gives the same answer.
    static bool Load(std::string* error = nullptr);
    // The table; only valid after Load returned true.
    static const ZipLibrary& Table();
};

}  // namespace platform
