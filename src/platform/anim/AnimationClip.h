#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/assets/MethodArg.h"

namespace platform {

// A keyframe clip: curves that animate fields of named components on the player's object or on
// objects below it, and events that call a named method at a frame. Time is counted in frames.
// Clips are data: data/clips/<name>.json, or inline wherever a clip is authored:
//
//   { "length": 60, "loop": false,
//     "curves": [
//       { "path": "", "component": "MaskController", "field": "width", "type": "float",
//         "mode": "smooth", "keys": [[0, 1], [30, 0.2], [60, 1]] },
//       { "path": "Lid", "component": "Image", "field": "color", "type": "color",
//         "keys": [[0, "#000000"], [20, [0, 0, 0, 0]]] },
//       { "component": "ElevatorController", "field": "spriteNumber", "type": "sprite",
//         "keys": [[0, 0], [12, 1], [24, 2]] } ],
//     "events": [ { "frame": 60, "method": "EndExtra" }, { "frame": 10, "method": "Say", "arg": 2 }
//     ] }
//
// "path" names an object below the player's object ("" or absent: the object itself).
// "component" is a registered component type name, or "GameObject" for the object's own
// "active", "localPosition" and "localScale". Engine components offer "color" (any interface
// graphic or sprite renderer), "fillAmount" (Image), "anchoredPosition" and "sizeDelta"
// (RectTransform); game components offer what they declare as Animatable.
// "type": float, int, bool, color, vector2, vector3, or sprite (an index into a sprite list,
// always stepped). "mode": smooth (default) or stepped; int and bool are always stepped.
// "length" defaults to the last key or event frame; "loop" starts again at the end, otherwise the
// clip stops there, leaving every field at its last value.
class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string component;
        std::string field;
        AnimatedProperty::Kind kind = AnimatedProperty::Kind::Float;
        std::vector<AnimationCurve> channels;  // one per channel of the kind
    };
    struct Event {
        float frame = 0;
        std::string method;
        MethodArg arg;
    };

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float Length() const { return length_; }
    void SetLength(float frames) { length_ = frames; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<Event>& Events() const { return events_; }
    void AddCurve(Curve curve);
    void AddEvent(Event event);

    // Reads a clip from the JSON text above; nullptr with the reason in error when it is not one.
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, std::string name,
                                                std::string* error);
    // The same from a parsed JSON node (a const nlohmann::json*).
    static std::shared_ptr<AnimationClip> FromJson(const void* node, std::string name,
                                                   std::string* error);
    // data/clips/<name>.json, loaded once while anything holds it; nullptr (logged) when missing
    // or faulty. The name must be a plain file name.
    static std::shared_ptr<AnimationClip> Load(std::string_view name);
    // Reads and parses every clip of data/clips on a thread of its own (once per folder), so that
    // the scenes built next find their clips ready. Load takes a clip read ahead once, waiting for
    // the thread if it is still reading, and reports a faulty one as it would have read it; later
    // loads read the file again. The thread logs nothing.
    static void ReadAllAhead();
    // Blocks until the files read ahead so far are read (tests that change the files).
    static void WaitForReadAhead();

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

}  // namespace platform
