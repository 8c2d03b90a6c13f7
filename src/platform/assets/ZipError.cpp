#include "platform/assets/ZipError.h"

#include <zip.h>

namespace platform {

std::string ZipError::Text(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

}  // namespace platform
