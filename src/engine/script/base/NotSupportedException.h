#pragma once

#include <stdexcept>
#include <string>

namespace Tellmark::Base {

// Raised for script input that is well formed but that this player refuses: an opcode it does not
// implement, or an argument opcode that does not fit the command it would patch. The interpreter
// catches it at the command boundary, so one bad command never stalls the story.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& what) : std::logic_error(what) {}
};

}  // namespace Tellmark::Base
