#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/JsonScanner.h"
#include "platform/io/JsonWriter.h"

namespace platform {

class JsonFields;

// A record declares its members once, in order, in `void Fields(JsonFields& f)`, calling
// f.Field("name", member) for each; the same declaration writes the record and reads it back.
template <class T>
concept JsonRecord = requires(T& t, JsonFields& f) {
    t.Fields(f);
};

// How one member type is written (straight to text) and read (from a parsed tree). Read checks
// the JSON type and range and reports a path-relative message (": expected ...", "[3]: ...",
// ".name: ...") when it does not fit. Scan reads the same value straight from the text; it only
// says whether it could, since a text it does not take is read again with Read for the message.
template <class T, class Enable = void>
struct JsonCodec;

// Binds a record's members to a JSON object. Writing appends one member per Field call, in call
// order. Reading looks each member up by name: a missing member leaves the field as it was,
// members the record does not declare are ignored, and the first member of the wrong type stops
// the read with Error() naming its path ("optionSoundData.bgmValue: expected an integer").
// Fields must do nothing but declare members, since a text is scanned by calling it once for each
// member met.
class JsonFields {
public:
    static JsonFields Writer(JsonWriter& writer);
    static JsonFields Reader(const JsonValue& object);

    bool Reading() const { return source_ != nullptr; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    template <class T>
    void Field(const char* name, T& value) {
        if (scanner_) {
            if (matched_ < 0 && key_ == name) {
                matched_ = index_;
                if (!JsonCodec<T>::Scan(*scanner_, value)) scanFailed_ = true;
            }
            ++index_;
            return;
        }
        if (!Ok()) return;
        if (writer_) {
            writer_->Key(name);
            JsonCodec<T>::Write(value, *writer_);
            return;
        }
        const JsonValue* member = Find(name);
        if (!member) return;
        std::string error;
        if (!JsonCodec<T>::Read(*member, value, error)) Fail(name, error);
    }

    // A member that is written but never read back, e.g. the placeholder form of a reference.
    void WriteOnly(const char* name, const JsonValue& value);

    // Writes or reads a whole record: the helpers the file layers use.
    template <JsonRecord T>
    static std::string ToText(const T& record) {
        JsonWriter writer;
        JsonCodec<T>::Write(record, writer);
        return writer.Take();
    }
    template <JsonRecord T>
    static bool FromJson(const JsonValue& json, T& record, std::string& error) {
        if (!json.is_object()) {
            error = "expected an object";
            return false;
        }
        JsonFields reader = Reader(json);
        record.Fields(reader);
        error = reader.Error();
        return reader.Ok();
    }
    // The same from the text, with the same result and the same error as Json::Parse followed by
    // FromJson. The text is first scanned straight into a copy of the record, several times
    // faster, with no tree; a text the scan does not take (any fault, a float, a member given
    // twice...) is parsed the slow way instead.
    template <JsonRecord T>
    static bool FromText(std::string_view text, T& record, std::string& error) {
        {
            T scanned = record;
            if (ScanText(text, scanned)) {
                record = std::move(scanned);
                return true;
            }
        }
        JsonValue json;
        if (!Json::Parse(text, json, error)) return false;
        return FromJson(json, record, error);
    }
    template <JsonRecord T>
    static bool ScanText(std::string_view text, T& record) {
        JsonScanner scanner(text);
        return JsonCodec<T>::Scan(scanner, record) && scanner.AtEnd();
    }

    // Scans one object's members into a record: Fields is called once per member, matching it
    // by name; unknown members are skipped. A declared member given twice is not taken (the
    // tree keeps only the last, which a scan cannot undo).
    template <JsonRecord T>
    static bool ScanObject(JsonScanner& in, T& record) {
        uint64_t seen = 0;
        std::string_view key;
        for (bool more = in.Open('{', '}'); more; more = in.More('}')) {
            if (!in.Key(key)) return false;
            JsonFields f;
            f.scanner_ = &in;
            f.key_ = key;
            record.Fields(f);
            if (f.scanFailed_) return false;
            if (f.matched_ < 0) {
                if (!in.SkipValue()) return false;
                continue;
            }
            if (f.matched_ >= 64) return false;
            const uint64_t bit = uint64_t{1} << f.matched_;
            if (seen & bit) return false;
            seen |= bit;
        }
        return in.Ok();
    }

private:
    const JsonValue* Find(const char* name) const;
    void Fail(const char* name, const std::string& error);

    JsonWriter* writer_ = nullptr;
    const JsonValue* source_ = nullptr;
    std::string error_;
    // Scanning: the member met, and which declared field took it.
    JsonScanner* scanner_ = nullptr;
    std::string_view key_;
    int index_ = 0;
    int matched_ = -1;
    bool scanFailed_ = false;
};

template <>
struct JsonCodec<bool> {
    static void Write(bool v, JsonWriter& out) { out.Bool(v); }
    static bool Read(const JsonValue& in, bool& v, std::string& error) {
        if (!in.is_boolean()) {
            error = ": expected a boolean";
            return false;
        }
        v = in.get<bool>();
        return true;
    }
    static bool Scan(JsonScanner& in, bool& v) { return in.ReadBool(v); }
};

// Integers are read only from JSON integers that fit the type; 64-bit values keep every bit.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(T v, JsonWriter& out) {
        if constexpr (std::is_signed_v<T>) {
            out.Int(v);
        } else {
            out.UInt(v);
        }
    }
    static bool Read(const JsonValue& in, T& v, std::string& error) {
        using Limits = std::numeric_limits<T>;
        if (in.is_number_unsigned()) {
            const uint64_t u = in.get<uint64_t>();
            if (u <= static_cast<uint64_t>(Limits::max())) {
                v = static_cast<T>(u);
                return true;
            }
        } else if (in.is_number_integer()) {
            const int64_t s = in.get<int64_t>();
            const bool fits = std::is_signed_v<T> ? s >= static_cast<int64_t>(Limits::min()) &&
                                                        s <= static_cast<int64_t>(Limits::max())
                                                  : s >= 0;
            if (fits) {
                v = static_cast<T>(s);
                return true;
            }
        } else {
            error = ": expected an integer";
            return false;
        }
        error = ": integer out of range";
        return false;
    }
    static bool Scan(JsonScanner& in, T& v) {
        using Limits = std::numeric_limits<T>;
        bool negative = false;
        uint64_t magnitude = 0;
        if (!in.ReadInteger(negative, magnitude)) return false;
        if (!negative) {
            if (magnitude > static_cast<uint64_t>(Limits::max())) return false;
            v = static_cast<T>(magnitude);
            return true;
        }
        if (magnitude == 0) {
            v = 0;
            return true;
        }
        if constexpr (std::is_signed_v<T>) {
            // -magnitude >= min, with magnitude at most 2^63.
            if (magnitude - 1 > static_cast<uint64_t>(Limits::max())) return false;
            v = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
            return true;
        }
        return false;
    }
};

// Enumerations are stored as their integer value; whether the value names a member is for the
// record to check.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Write(T v, JsonWriter& out) { JsonCodec<U>::Write(static_cast<U>(v), out); }
    static bool Read(const JsonValue& in, T& v, std::string& error) {
        U u{};
        if (!JsonCodec<U>::Read(in, u, error)) return false;
        v = static_cast<T>(u);
        return true;
    }
    static bool Scan(JsonScanner& in, T& v) {
        U u{};
        if (!JsonCodec<U>::Scan(in, u)) return false;
        v = static_cast<T>(u);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& v, JsonWriter& out) { out.String(v); }
    static bool Read(const JsonValue& in, std::string& v, std::string& error) {
        if (!in.is_string()) {
            error = ": expected a string";
            return false;
        }
        v = in.get_ref<const std::string&>();
        return true;
    }
    static bool Scan(JsonScanner& in, std::string& v) { return in.ReadString(v); }
};

// A string that may be absent is written as an empty one; what is read is always present.
template <>
struct JsonCodec<std::optional<std::string>> {
    static void Write(const std::optional<std::string>& v, JsonWriter& out) {
        out.String(v ? *v : std::string());
    }
    static bool Read(const JsonValue& in, std::optional<std::string>& v, std::string& error) {
        std::string s;
        if (!JsonCodec<std::string>::Read(in, s, error)) return false;
        v = std::move(s);
        return true;
    }
    static bool Scan(JsonScanner& in, std::optional<std::string>& v) {
        std::string s;
        if (!in.ReadString(s)) return false;
        v = std::move(s);
        return true;
    }
};

template <class T>
bool JsonReadElements(const JsonValue& in, T* out, size_t count, std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        out[i] = T{};
        if (!JsonCodec<T>::Read(in[i], out[i], error)) {
            error = "[" + std::to_string(i) + "]" + error;
            return false;
        }
    }
    return true;
}

// A list read from the file takes the file's length; every element starts fresh.
template <class T>
struct JsonCodec<std::vector<T>> {
    static void Write(const std::vector<T>& v, JsonWriter& out) {
        out.BeginArray();
        for (const T& e : v)
            JsonCodec<T>::Write(e, out);
        out.EndArray();
    }
    static bool Read(const JsonValue& in, std::vector<T>& v, std::string& error) {
        if (!in.is_array()) {
            error = ": expected an array";
            return false;
        }
        std::vector<T> read(in.size());
        if (!JsonReadElements(in, read.data(), read.size(), error)) return false;
        v = std::move(read);
        return true;
    }
    static bool Scan(JsonScanner& in, std::vector<T>& v) {
        std::vector<T> read;
        for (bool more = in.Open('[', ']'); more; more = in.More(']')) {
            read.emplace_back();
            if (!JsonCodec<T>::Scan(in, read.back())) return false;
        }
        if (!in.Ok()) return false;
        v = std::move(read);
        return true;
    }
};

// A fixed-size array keeps its size: surplus elements in the file are dropped and missing ones
// are fresh.
template <class T, size_t N>
struct JsonCodec<std::array<T, N>> {
    static void Write(const std::array<T, N>& v, JsonWriter& out) {
        out.BeginArray();
        for (const T& e : v)
            JsonCodec<T>::Write(e, out);
        out.EndArray();
    }
    static bool Read(const JsonValue& in, std::array<T, N>& v, std::string& error) {
        if (!in.is_array()) {
            error = ": expected an array";
            return false;
        }
        std::array<T, N> read{};
        const size_t n = in.size() < N ? in.size() : N;
        if (!JsonReadElements(in, read.data(), n, error)) return false;
        v = std::move(read);
        return true;
    }
    static bool Scan(JsonScanner& in, std::array<T, N>& v) {
        std::array<T, N> read{};
        size_t i = 0;
        for (bool more = in.Open('[', ']'); more; more = in.More(']'), ++i) {
            if (!(i < N ? JsonCodec<T>::Scan(in, read[i]) : in.SkipValue())) return false;
        }
        if (!in.Ok()) return false;
        v = std::move(read);
        return true;
    }
};

template <JsonRecord T>
struct JsonCodec<T> {
    static void Write(const T& v, JsonWriter& out) {
        out.BeginObject();
        JsonFields writer = JsonFields::Writer(out);
        // Fields only reads the members while writing.
        const_cast<T&>(v).Fields(writer);
        out.EndObject();
    }
    static bool Read(const JsonValue& in, T& v, std::string& error) {
        if (!in.is_object()) {
            error = ": expected an object";
            return false;
        }
        JsonFields reader = JsonFields::Reader(in);
        v.Fields(reader);
        if (!reader.Ok()) {
            error = "." + reader.Error();
            return false;
        }
        return true;
    }
    static bool Scan(JsonScanner& in, T& v) { return JsonFields::ScanObject(in, v); }
};

}  // namespace platform
