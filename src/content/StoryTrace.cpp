/*
 * Turns story events into single lines of text and passes them, stamped with the frame number, to
 * one shared sink. Describe picks the concrete command class from the command's type and lists its
 * fields through the Fields builder, while Write adds the frame number and delivers the line. The
 * two are independent: Describe and OneLine only return strings, which a caller then hands to
 * Write. SetSink has to come first, since Write drops its text while no sink is set.
 */
#include "content/StoryTrace.h"

#include <cstdint>
#include <type_traits>

#include "platform/core/Time.h"

namespace {

using Buf = ScriptCommandBuffer;

// Builds one command's description from left to right: the type name, then each field with a space
// before it. The adders return the builder itself so that calls can be chained, and the order of
// the calls is the order in the line.
class Fields {
public:
    explicit Fields(Buf::CommandType type) : out(Buf::CommandTypeName(type)) {}

    template <class T>
    Fields& Add(std::string_view name, T value) {
        out += ' ';
        out += name;
        out += '=';
        // std::to_string has no overload for scoped enums, so an enum is written as its number;
        // the trace shows values, not enumerator names.
        if constexpr (std::is_enum_v<T>) {
            out += std::to_string(static_cast<int64_t>(value));
        } else {
            out += std::to_string(value);
        }
        return *this;
    }
    // A flag is a bare word that appears only when set, so its absence from a line means false.
    Fields& Flag(std::string_view name, bool set) {
        if (set) {
            out += ' ';
            out += name;
        }
        return *this;
    }
    Fields& Pair(std::string_view name, int32_t a, int32_t b) {
        out += ' ';
        out += name;
        out += '=';
        out += std::to_string(a);
        out += ',';
        out += std::to_string(b);
        return *this;
    }
    // Writes value, frame count and animation number, such as "movex=100,30,2". An unset move
    // writes nothing, which keeps it distinct from a move to 0.
    template <class R>
    Fields& Move(std::string_view name, const std::optional<R>& move) {
        if (move) {
            Pair(name, move->value, move->frame);
            out += ',';
            out += std::to_string(static_cast<int>(move->anim));
        }
        return *this;
    }
    // Level and frame count, such as "vibex=4,60"; nothing when the command carries no vibration.
    template <class R>
    Fields& Vibe(std::string_view name, const std::optional<R>& vibe) {
        if (vibe) Pair(name, vibe->level, vibe->frame);
        return *this;
    }
    Fields& Pos(const std::optional<Buf::Position>& p) {
        if (p) Pair("pos", p->x, p->y);
        return *this;
    }
    // Moves the text out, so it has to be the last call on a builder. The result is returned by
    // value and outlives the temporary builder that the chained calls below work on.
    std::string Take() { return std::move(out); }

private:
    std::string out;
};

// The part Bg and Bg2 share. The id comes as an argument and the type name from T::Kind; the
// builder is returned unfinished so that the caller can append its own fields before Take.
template <class T>
Fields Picture(const T& c, int32_t id, std::string_view idName) {
    Fields f(T::Kind);
    f.Add(idName, id).Flag("hide", c.hide).Add("frame", c.frame).Pos(c.position);
    f.Move("movex", c.moveX).Move("movey", c.moveY);
    return f;
}

}  // namespace

void StoryTrace::SetSink(Sink sink) {
    sink_ = std::move(sink);
}

void StoryTrace::Write(std::string_view text) {
    // Checked before the line is put together, so a run without a trace does not pay for the
    // string.
    if (!sink_) return;
    std::string line = std::to_string(platform::Time::FrameCount());
    line += ' ';
    line += text;
    // The sink gets a view of a local string, valid only during the call; a sink that keeps the
    // line has to copy it.
    sink_(line);
}

std::string StoryTrace::OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A line feed becomes a backslash and an n. Backslashes are doubled so that those two
        // characters, when they stand in the text itself, can still be told from a line feed.
        // Carriage returns are dropped, so a CR LF pair gives one "\n".
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// Each case casts to the class that belongs to the reported type, so Type() and the real class
// must agree. A new command type needs its own case here to show its fields; without one it falls
// through to the bare type name at the end.
std::string StoryTrace::Describe(const Buf::ICommand& command) {
    using T = Buf::CommandType;
    switch (command.Type()) {
        case T::Achievement: {
            const auto& c = static_cast<const Buf::Achievement&>(command);
            return Fields(c.Kind).Add("id", c.achieveID).Add("string", c.stringID).Take();
        }
        case T::Glossary: {
            const auto& c = static_cast<const Buf::Glossary&>(command);
            return Fields(c.Kind).Add("id", c.glossID).Add("string", c.stringID).Take();
        }
        case T::Bg: {
            const auto& c = static_cast<const Buf::Bg&>(command);
            Fields f = Picture(c, c.pictureID, "picture");
            // Scale uses the same value, frame, animation triple as the moves and, like the
            // vibrations, is left out when unset.
            f.Move("scale", c.scale).Vibe("vibex", c.vibeX).Vibe("vibey", c.vibeY);
            return f.Take();
        }
        case T::Bg2: {
            const auto& c = static_cast<const Buf::Bg2&>(command);
            Fields f = Picture(c, c.pictureID, "picture");
            f.Move("scale", c.scale).Vibe("vibex", c.vibeX).Vibe("vibey", c.vibeY);
            return f.Take();
        }
        case T::Movie: {
            const auto& c = static_cast<const Buf::Movie&>(command);
            // Built by hand rather than with Picture because a movie has a stop flag where the
            // pictures have hide.
            Fields f(c.Kind);
            f.Add("movie", c.movieID).Flag("stop", c.stop).Add("frame", c.frame).Pos(c.position);
            f.Move("movex", c.moveX).Move("movey", c.moveY);
            return f.Take();
        }
        case T::Bgm: {
            const auto& c = static_cast<const Buf::Bgm&>(command);
            return Fields(c.Kind)
                .Add("music", c.musicID)
                .Flag("stop", c.stop)
                .Add("frame", c.frame)
                .Add("volume", c.volume)
                .Take();
        }
        case T::Se: {
            const auto& c = static_cast<const Buf::Se&>(command);
            return Fields(c.Kind)
                .Add("sound", c.soundID)
                .Flag("stop", c.stop)
                .Add("frame", c.frame)
                .Add("volume", c.volume)
                .Flag("noclear", c.noClear)
                .Take();
        }
        case T::SeLoop: {
            const auto& c = static_cast<const Buf::SeLoop&>(command);
            return Fields(c.Kind)
                .Add("loopsound", c.loopSoundID)
                .Flag("stop", c.stop)
                .Add("frame", c.frame)
                .Add("volume", c.volume)
                .Flag("noclear", c.noClear)
                .Take();
        }
        case T::Cast: {
            const auto& c = static_cast<const Buf::Cast&>(command);
            Fields f(c.Kind);
            f.Add("body", c.bodyID);
            // Face, parts, emotion and z are optional and written only when the command sets them.
            // A line without "face" therefore leaves it unspecified, while "face=0" gives the id
            // 0.
            if (c.face) f.Add("face", c.face->id);
            if (c.parts) f.Add("parts", c.parts->id);
            if (c.emotion) f.Add("emotion", c.emotion->emo);
            if (c.setZ) f.Add("z", c.setZ->z);
            f.Flag("hide", c.hide).Add("frame", c.frame).Pos(c.position);
            f.Move("movex", c.moveX).Move("movey", c.moveY);
            f.Vibe("vibex", c.vibeX).Vibe("vibey", c.vibeY);
            return f.Take();
        }
        case T::Effect: {
            const auto& c = static_cast<const Buf::Effect&>(command);
            Fields f(c.Kind);
            f.Add("effect", c.effectID);
            // Arguments keep their order in the command, and a name may repeat: two shader
            // arguments give "shader=1,50 shader=2,80". An argument that is neither Shader nor
            // Text is passed over.
            for (const Buf::IEffectArgument& a : c.arguments) {
                if (const auto* s = std::get_if<Buf::Shader>(&a)) {
                    f.Pair("shader", s->id, s->value);
                } else if (const auto* t = std::get_if<Buf::Text>(&a)) {
                    f.Pair("text", t->id, t->textID);
                }
            }
            return f.Take();
        }
        case T::HideItem: {
            const auto& c = static_cast<const Buf::HideItem&>(command);
            return Fields(c.Kind).Add("frame", c.frame).Take();
        }
        case T::Item: {
            const auto& c = static_cast<const Buf::Item&>(command);
            Fields f(c.Kind);
            f.Add("picture", c.pictureID).Add("text", c.textID).Add("frame", c.frame);
            f.Pos(c.position).Move("movex", c.moveX).Move("movey", c.moveY);
            return f.Flag("noblur", c.noBlur).Take();
        }
        // The label and the storage appear as ids, and so does the comparison if it is an enum,
        // because Add writes enums as numbers.
        case T::Jump: {
            const auto& c = static_cast<const Buf::Jump&>(command);
            return Fields(c.Kind)
                .Add("label", c.labelID)
                .Add("storage", c.storageID)
                .Add("compare", c.compare)
                .Add("value", c.value)
                .Take();
        }
        case T::Mask: {
            const auto& c = static_cast<const Buf::Mask&>(command);
            return Fields(c.Kind)
                .Add("pattern", c.pattern)
                .Flag("fadein", c.fadeIn)
                .Add("frame", c.frame)
                .Flag("noclear", c.noClear)
                .Take();
        }
        case T::Message: {
            const auto& c = static_cast<const Buf::Message&>(command);
            Fields f(c.Kind);
            // Only the text and name ids are written here, not the words themselves.
            f.Add("text", c.textID).Add("name", c.nameID);
            if (c.voice) f.Pair("voice", c.voice->personNo, c.voice->voiceNo);
            if (c.seVoice) f.Pair("sevoice", c.seVoice->personNo, c.seVoice->voiceNo);
            f.Flag("player", c.callPlayer).Flag("noplayer", c.callNoPlayer);
            // The word "logonly" in the trace stands for the voiceTextSkip field.
            f.Flag("logonly", c.voiceTextSkip).Flag("animskip", c.animSkip);
            return f.Take();
        }
        case T::MonoHAlign: {
            const auto& c = static_cast<const Buf::MonoHAlign&>(command);
            return Fields(c.Kind).Add("align", c.align).Take();
        }
        case T::MonoRows: {
            const auto& c = static_cast<const Buf::MonoRows&>(command);
            return Fields(c.Kind).Add("rows", c.rows).Add("offsety", c.offsetY).Take();
        }
        case T::MsgOff: {
            const auto& c = static_cast<const Buf::MsgOff&>(command);
            return Fields(c.Kind).Add("frame", c.frame).Take();
        }
        case T::Place: {
            const auto& c = static_cast<const Buf::Place&>(command);
            return Fields(c.Kind).Add("text1", c.textID_1).Add("text2", c.textID_2).Take();
        }
        case T::SelectMsg: {
            const auto& c = static_cast<const Buf::SelectMsg&>(command);
            return Fields(c.Kind).Add("text", c.textID).Add("label", c.labelID).Take();
        }
        case T::SelectMsgLove: {
            const auto& c = static_cast<const Buf::SelectMsgLove&>(command);
            return Fields(c.Kind)
                .Add("text", c.textID)
                .Add("label", c.labelID)
                .Add("who", c.who)
                .Add("value", c.value)
                .Take();
        }
        case T::Set: {
            const auto& c = static_cast<const Buf::Set&>(command);
            return Fields(c.Kind).Add("storage", c.storageID).Add("value", c.value).Take();
        }
        case T::SeVoice: {
            const auto& c = static_cast<const Buf::SeVoice&>(command);
            // The key here is "voice", although the sound voice inside a Message is written as
            // "sevoice"; a trace reader has to look at the type name as well.
            return Fields(c.Kind).Pair("voice", c.personNo, c.voiceNo).Take();
        }
        case T::TimedSelectMsg: {
            const auto& c = static_cast<const Buf::TimedSelectMsg&>(command);
            return Fields(c.Kind)
                .Add("text", c.textID)
                .Add("label", c.labelID)
                .Add("delay", c.delay)
                .Take();
        }
        case T::TimedSelectStart: {
            const auto& c = static_cast<const Buf::TimedSelectStart&>(command);
            return Fields(c.Kind).Add("limit", c.timeLimit).Take();
        }
        case T::Wait: {
            const auto& c = static_cast<const Buf::Wait&>(command);
            return Fields(c.Kind).Add("frame", c.frame).Take();
        }
        case T::WindowStyle: {
            const auto& c = static_cast<const Buf::WindowStyle&>(command);
            return Fields(c.Kind).Add("style", c.style).Take();
        }
        // Listed one by one instead of under a default, so that a compiler's switch warning can
        // point out a newly added type. These types leave the switch and give their name alone.
        case T::None:
        case T::EffectClear:
        case T::Monologue:
        case T::MonoReset:
        case T::NameInput:
        case T::SelectEnd:
        case T::SelectStart:
        case T::TimedSelectEnd:
        case T::WaitMovie:
            break;
    }
    return std::string(Buf::CommandTypeName(command.Type()));
}
