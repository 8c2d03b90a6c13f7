/*
 * Builds keyframe clips from JSON and hands them out by name. Load looks first in a cache of clips
 * still in use, then among the clips read ahead, and last on disk. ReadAllAhead fills the
 * read-ahead store from a worker thread, and a mutex guards that store. Whichever way the text
 * arrives, Parse and FromJson turn it into a clip, rejecting it at the first fault with a reason.
 * AddCurve and AddEvent keep the clip's length up to date as it is built.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/PlainFileName.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using Kind = AnimatedProperty::Kind;

// Sets kind and stepped only when the name is known. "sprite" is stored as Int, so past this point
// a sprite curve is an integer curve.
bool KindByName(const std::string& s, Kind& kind, bool& stepped) {
    static const std::pair<const char*, Kind> names[] = {
        {"float", Kind::Float},     {"int", Kind::Int},     {"sprite", Kind::Int},
        {"bool", Kind::Bool},       {"color", Kind::Color}, {"vector2", Kind::Vector2},
        {"vector3", Kind::Vector3},
    };
    for (const auto& [name, k] : names) {
        if (s == name) {
            kind = k;
            stepped = k == Kind::Int || k == Kind::Bool;
            return true;
        }
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A key's value as channels: a number, a boolean, a list of numbers or "#RRGGBB[AA]".
bool ReadValue(const Json& j, int channels, float* out) {
    // A single boolean or number fits only the one-channel kinds. out may have been partly written
    // when false is returned, so the caller must discard it then.
    if (j.is_boolean()) {
        out[0] = j.get<bool>() ? 1.0f : 0.0f;
        return channels == 1;
    }
    if (j.is_number()) {
        out[0] = j.get<float>();
        return channels == 1;
    }
    if (j.is_array()) {
        const int n = static_cast<int>(j.size());
        // The count must match the kind, except that a colour may leave out its alpha, which then
        // becomes 1.
        if (n != channels && !(channels == 4 && n == 3)) return false;
        for (int i = 0; i < n; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        if (n == 3 && channels == 4) out[3] = 1;
        return true;
    }
    if (j.is_string() && channels == 4) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        out[3] = 1;
        // Each pass reads two digits after the '#': 7 characters give three passes and leave alpha
        // at 1, 9 characters give four. "#FF8000" becomes 1, 128/255 (about 0.502), 0 and alpha 1.
        for (size_t c = 0; c * 2 + 1 < s.size(); ++c) {
            const int hi = HexDigit(s[1 + c * 2]), lo = HexDigit(s[2 + c * 2]);
            if (hi < 0 || lo < 0) return false;
            out[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return true;
    }
    return false;
}

MethodArg ReadArg(const Json& j) {
    if (j.is_boolean()) return MethodArg::From(j.get<bool>());
    // Integers are tested before numbers in general, since is_number also holds for integers and
    // would turn them into doubles. A null, list or object falls through to an empty argument.
    if (j.is_number_integer()) return MethodArg::From(j.get<int64_t>());
    if (j.is_number()) return MethodArg::From(j.get<double>());
    if (j.is_string()) return MethodArg::From(j.get<std::string>());
    return {};
}

std::string StringMember(const Json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Weak pointers let a clip die with its last holder, while its entry stays behind, expired. No
// lock guards the map, so Load belongs on one thread.
std::map<std::string, std::weak_ptr<AnimationClip>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<AnimationClip>, std::less<>> cache;
    return cache;
}

// What the read-ahead found in a clip file, kept by the file's path until Load takes it.
struct ReadAheadClip {
    std::shared_ptr<AnimationClip> clip;
    std::string error;  // why the file is no clip, when clip is null
};

// The mutex guards both clips and folders, which the worker thread and the callers of Load share.
struct ReadAheadState {
    std::mutex mutex;
    std::map<std::string, ReadAheadClip, std::less<>> clips;
    std::vector<std::string> folders;  // read ahead, or being read
};

ReadAheadState& Ahead() {
    static ReadAheadState state;
    return state;
}

// Made after the state, so that the state outlives the queue's thread.
WorkerQueue& AheadQueue() {
    Ahead();
    static WorkerQueue queue;
    return queue;
}

// Runs on the worker thread. A directory error ends the loop quietly, and files not reached are
// simply absent from the store, so Load reads them itself.
void ReadFolder(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        std::string text;
        // This path is the key Load looks up as text, so it must be spelled exactly as Load builds
        // it; otherwise the clip is not found here and gets read a second time.
        const std::string path = File::Combine(folder, file.filename().string());
        if (!File::ReadAllText(path, text)) continue;  // left for Load to report
        ReadAheadClip read;
        read.clip = AnimationClip::Parse(text, file.stem().string(), &read.error);
        ReadAheadState& ahead = Ahead();
        // The lock is taken only to store the result, so reading and parsing do not hold up other
        // users of the state.
        std::lock_guard lock(ahead.mutex);
        ahead.clips.emplace(path, std::move(read));
    }
}

// The clip read ahead from that file, once; nothing when the file was not read ahead.
std::optional<ReadAheadClip> TakeReadAhead(const std::string& path) {
    ReadAheadState& ahead = Ahead();
    {
        // This lock must be released before WaitIdle: the worker needs the same mutex to store its
        // clips, and waiting while holding it would deadlock.
        std::lock_guard lock(ahead.mutex);
        if (ahead.folders.empty()) return std::nullopt;
    }
    AheadQueue().WaitIdle();
    std::lock_guard lock(ahead.mutex);
    auto it = ahead.clips.find(path);
    if (it == ahead.clips.end()) return std::nullopt;
    std::optional<ReadAheadClip> read = std::move(it->second);
    // Removing the entry makes the result good for one load, so a later load sees the file as it
    // then is.
    ahead.clips.erase(it);
    return read;
}

}  // namespace

void AnimationClip::ReadAllAhead() {
    std::string folder = AssetPaths::DataFolder() + "/clips";
    ReadAheadState& ahead = Ahead();
    {
        // The folder is recorded before the job is posted, so a second call returns early and a
        // Load from then on knows to wait.
        std::lock_guard lock(ahead.mutex);
        if (std::find(ahead.folders.begin(), ahead.folders.end(), folder) != ahead.folders.end())
            return;
        ahead.folders.push_back(folder);
    }
    AheadQueue().Post([folder = std::move(folder)] { ReadFolder(folder); });
}

void AnimationClip::WaitForReadAhead() {
    ReadAheadState& ahead = Ahead();
    {
        std::lock_guard lock(ahead.mutex);
        if (ahead.folders.empty()) return;
    }
    AheadQueue().WaitIdle();
}

// The length only grows here, to the last key of the longest channel.
void AnimationClip::AddCurve(Curve curve) {
    for (const auto& c : curve.channels)
        length_ = std::max(length_, c.Length());
    curves_.push_back(std::move(curve));
}

void AnimationClip::AddEvent(Event event) {
    length_ = std::max(length_, event.frame);
    // upper_bound places the event after those with the same frame, keeping the list sorted and
    // ties in the order added: with A at 10 and C at 60, adding B at 10 gives A, B, C.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](float f, const Event& e) { return f < e.frame; });
    events_.insert(it, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string name,
                                                    std::string* error) {
    // The false argument turns parse exceptions off; bad text yields a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(&doc, std::move(name), error);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const void* node, std::string name,
                                                       std::string* error) {
    const Json& j = *static_cast<const Json*>(node);
    auto fail = [&](std::string why) -> std::shared_ptr<AnimationClip> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    // A "name" in the JSON wins over the name passed in.
    clip->name_ = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                              : std::move(name);
    // A "loop" that is not a boolean is ignored rather than rejected.
    if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) clip->loop_ = it->get<bool>();
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) return fail("\"curves\" is a list");
        for (size_t ci = 0; ci < it->size(); ++ci) {
            const Json& c = (*it)[ci];
            const std::string where = "curve " + std::to_string(ci);
            if (!c.is_object()) return fail(where + " is not an object");
            Curve curve;
            curve.path = StringMember(c, "path");
            curve.component = StringMember(c, "component");
            curve.field = StringMember(c, "field");
            if (curve.component.empty() || curve.field.empty())
                return fail(where + " needs a component and a field");
            std::string type = StringMember(c, "type");
            if (type.empty()) type = "float";
            bool stepped = false;
            if (!KindByName(type, curve.kind, stepped)) return fail(where + ": no type " + type);
            const std::string mode = StringMember(c, "mode");
            // "stepped" can hold any kind, but "smooth" does not undo the stepping that KindByName
            // set for int, sprite and bool.
            if (mode == "stepped") {
                stepped = true;
            } else if (!mode.empty() && mode != "smooth") {
                return fail(where + ": no mode " + mode);
            }
            const int channels = AnimatedProperty::Channels(curve.kind);
            // One curve per channel, all given the same mode before any key is added; each key
            // then adds its frame to every channel, so a colour key lands in four curves.
            curve.channels.assign(static_cast<size_t>(channels), AnimationCurve());
            for (auto& ch : curve.channels)
                ch.SetMode(stepped ? AnimationCurve::Mode::Stepped : AnimationCurve::Mode::Smooth);
            auto keys = c.find("keys");
            if (keys == c.end() || !keys->is_array() || keys->empty())
                return fail(where + " needs keys");
            for (const Json& k : *keys) {
                float v[4] = {0, 0, 0, 0};
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() ||
                    !ReadValue(k[1], channels, v))
                    return fail(where + ": a key is [frame, value] with a " + type + " value");
                const float frame = k[0].get<float>();
                if (frame < 0) return fail(where + ": a key before frame 0");
                for (int i = 0; i < channels; ++i)
                    curve.channels[static_cast<size_t>(i)].AddKey(frame, v[i]);
            }
            clip->AddCurve(std::move(curve));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) return fail("\"events\" is a list");
        for (const Json& e : *it) {
            if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number() ||
                StringMember(e, "method").empty())
                return fail("an event needs a frame and a method");
            Event event;
            // A negative event frame is moved to 0, whereas a negative key frame rejects the clip.
            event.frame = std::max(0.0f, e["frame"].get<float>());
            event.method = StringMember(e, "method");
            if (e.contains("arg")) event.arg = ReadArg(e["arg"]);
            clip->AddEvent(std::move(event));
        }
    }
    // Read last because curves and events raise length_ as they are added. An explicit length
    // replaces that result even when shorter: keys up to 60 with "length": 40 give 40.
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) return fail("\"length\" is a frame count");
        clip->length_ = it->get<float>();
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) {
        // An expired entry gives no clip here, and the load goes on to read the file afresh.
        if (auto p = it->second.lock()) return p;
    }
    const std::string path = PlainFileName::Join(AssetPaths::DataFolder() + "/clips",
                                                 std::string(name) + ".json", "clip");
    if (path.empty()) return nullptr;
    std::string error;
    std::shared_ptr<AnimationClip> clip;
    // A faulty file read ahead arrives as a null clip with its error, and is reported below just
    // like one parsed here.
    if (std::optional<ReadAheadClip> read = TakeReadAhead(path)) {
        clip = std::move(read->clip);
        error = std::move(read->error);
    } else {
        std::string text;
        if (!File::ReadAllText(path, text)) {
            Log::Error("AnimationClip: no clip \"" + std::string(name) + "\"");
            return nullptr;
        }
        clip = Parse(text, std::string(name), &error);
    }
    if (!clip) {
        Log::Error("AnimationClip: clips/" + std::string(name) + ".json: " + error);
        return nullptr;
    }
    // Only good clips are cached, so a failed name is tried again at the next call. Holders share
    // this one object, and a change made through its setters reaches them all.
    cache[std::string(name)] = clip;
    return clip;
}

}  // namespace platform
