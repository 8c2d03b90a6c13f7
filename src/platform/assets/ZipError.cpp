#include "platform/assets/ZipError.h"

#include <zip.h>

#include "platform/assets/ZipLibrary.h"
// Last: libzip calls from here on go through the table loaded at first use.
#include "platform/assets/ZipCalls.h"

namespace platform {

std::string ZipError::Text(int code) {
    if (std::string why; !ZipLibrary::Load(&why)) return why;
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

}  // namespace platform
