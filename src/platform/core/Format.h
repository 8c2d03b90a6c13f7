#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Composite formatting with numbered placeholders: "{0}: Not Found; ID: {1}" and "ss{0:D2}".
// Supported specifiers: none, Dn (integer padded with zeros to n digits), Fn (n decimals) and
// Nn (grouped thousands, n decimals). "{{" and "}}" stand for braces.
class Format {
public:
    class Arg {
    public:
        Arg(const char* s) : text_(s ? s : "") {}                            // NOLINT
        Arg(std::string_view s) : text_(s) {}                                // NOLINT
        Arg(const std::string& s) : text_(s) {}                              // NOLINT
        Arg(int v) : integer_(v), isInteger_(true) {}                        // NOLINT
        Arg(long v) : integer_(v), isInteger_(true) {}                       // NOLINT
        Arg(long long v) : integer_(v), isInteger_(true) {}                  // NOLINT
        Arg(unsigned v) : integer_(v), isInteger_(true) {}                   // NOLINT
        Arg(unsigned long v) : integer_(static_cast<long long>(v)), isInteger_(true) {}  // NOLINT
        Arg(unsigned long long v) : integer_(static_cast<long long>(v)), isInteger_(true) {}  // NOLINT
        Arg(double v) : real_(v), isReal_(true) {}                           // NOLINT
        Arg(float v) : real_(v), isReal_(true) {}                            // NOLINT
        Arg(bool v) : text_(v ? "True" : "False") {}                         // NOLINT

        std::string Render(std::string_view spec) const;

    private:
        std::string text_;
        long long integer_ = 0;
        double real_ = 0.0;
        bool isInteger_ = false;
        bool isReal_ = false;
    };

    template <class... Args>
    static std::string Apply(std::string_view pattern, const Args&... args) {
        const Arg list[] = {Arg(args)..., Arg("")};
        return ApplyList(pattern, list, sizeof...(Args));
    }

    static std::string ApplyList(std::string_view pattern, const Arg* args, size_t count);
};

}  // namespace platform
