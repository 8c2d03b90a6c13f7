/*
 * Gives objects a readable type name, taken from their runtime type.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace platform {

std::string Object::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc and leaves freeing to the caller; name already holds a
    // copy.
    std::free(demangled);
    // "platform::World" becomes "World".
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string Object::ToString() const { return TypeName() + " (" + TypeName() + ")"; }

}  // namespace platform
