/*
 * Shortens a buffer of script commands after each fetch, judging by the newest command which
 * earlier ones, and whether it itself, can go. TrimBufferWithCommand picks the rule by command
 * type; the helpers collect raw pointers in remBuf, and RemoveMarked ends the step by taking them
 * out. Pictures, movies, music and loop sounds also pass through per-key near lists, which
 * remember a base command and the id-less changes that followed it. Commands that stay may be
 * edited in place, so that their moves and shakes don't play out later.
 */
#include "engine/CommandPruning.h"

#include <algorithm>
#include <stdexcept>

#include "content/AssetLoader.h"

namespace {

using Buf = ScriptCommandBuffer;
using Type = Buf::CommandType;

const std::string& EffectName(int32_t effectID) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    if (!name) {
        // Throwing here leaves TrimBufferWithCommand before RemoveMarked runs.
        throw std::out_of_range("effect id " + std::to_string(effectID) + " names no effect");
    }
    return *name;
}

// The id field whose value above 0 starts the near list of a keyed class afresh.
int32_t NearID(const Buf::ICommand& command) {
    switch (command.Type()) {
        case Type::Bg:
            return static_cast<const Buf::Bg&>(command).pictureID;
        case Type::Bg2:
            return static_cast<const Buf::Bg2&>(command).pictureID;
        case Type::Item:
            return static_cast<const Buf::Item&>(command).pictureID;
        case Type::Bgm:
            return static_cast<const Buf::Bgm&>(command).musicID;
        case Type::Movie:
            return static_cast<const Buf::Movie&>(command).movieID;
        case Type::SeLoop:
            return static_cast<const Buf::SeLoop&>(command).loopSoundID;
        default:
            return 0;
    }
}

template <class C>
void CompleteMoves(C& c) {
    // The move itself stays, so where it leads is kept; just its frame count goes to 0.
    if (c.moveX) c.moveX->frame = 0;
    if (c.moveY) c.moveY->frame = 0;
}

template <class C>
void DropVibes(C& c) {
    c.vibeX.reset();
    c.vibeY.reset();
}

template <class T>
void TakeOver(std::optional<T>& to, const std::optional<T>& from) {
    // The newer command's own value wins; the older one fills gaps alone.
    if (!to && from) to = from;
}

}  // namespace

// An empty result tells NormalizeCommand that the class has no near list. The "movie" key must
// match the literal used for WaitMovie in TrimBufferWithCommand.
std::string_view CommandPruning::NearKey(Type type) {
    switch (type) {
        case Type::Bg:
            return "bg";
        case Type::Bg2:
            return "bg2";
        case Type::Bgm:
            return "bgm";
        case Type::Item:
            return "comItem";
        case Type::Movie:
            return "movie";
        case Type::SeLoop:
            return "seLoop";
        default:
            return {};
    }
}

// The command must be non-null and already in the buffer: several cases remove it by marking its
// whole type, which finds it there.
void CommandPruning::TrimBufferWithCommand(const CommandPtr& command, const Mode& mode) {
    const Buf::ICommand* self = command.get();
    switch (command->Type()) {
        case Type::None:
        case Type::SelectMsg:
        case Type::SelectMsgLove:
        case Type::TimedSelectMsg:
            break;
        case Type::Achievement:
        case Type::Glossary:
        case Type::NameInput:
        case Type::Place:
        case Type::Se:
        case Type::SeVoice:
        case Type::Wait:
            Mark(self);
            break;
        case Type::WaitMovie:
            // The wait takes the movies gathered so far with it, then goes itself.
            ClearCommandNear("movie");
            Mark(self);
            break;
        case Type::Bg:
        case Type::Bg2:
        case Type::Bgm:
        case Type::Item:
        case Type::Movie:
        case Type::SeLoop:
        case Type::MonoHAlign:
        case Type::Monologue:
        case Type::MonoReset:
        case Type::MonoRows:
        case Type::WindowStyle:
        case Type::SelectEnd:
        case Type::TimedSelectEnd:
            NormalizeCommand(command, mode);
            break;
        case Type::Message:
            NormalizeCommand(command, mode);
            // A new message means the choice before it is over, so every part of either kind of
            // choice goes.
            RemoveCommandTypesOf({Type::SelectStart, Type::SelectMsg, Type::SelectMsgLove,
                                  Type::SelectEnd, Type::TimedSelectStart, Type::TimedSelectMsg,
                                  Type::TimedSelectEnd});
            break;
        case Type::Cast:
            SimplifyCastCommands(command);
            break;
        case Type::Effect:
            // An effect whose name ends in "_OUT" wipes the picture, and itself too, since Effect
            // is among the types cleared. Other effects pile up until an EffectClear or a wipe.
            if (EffectName(static_cast<const Buf::Effect&>(*command).effectID).ends_with("_OUT")) {
                ClearVisibleCommands();
            }
            break;
        case Type::EffectClear:
            RemoveCommandTypeOf<Buf::Effect>();
            Mark(self);
            break;
        case Type::HideItem:
            RemoveCommandTypeOf<Buf::Item>();
            Mark(self);
            break;
        case Type::Mask:
            if (static_cast<const Buf::Mask&>(*command).fadeIn) {
                Mark(self);
            } else {
                // Mask is among the types cleared, so this mask goes as well.
                ClearVisibleCommands();
            }
            break;
        case Type::MsgOff:
            ClearTextCommands();
            break;
        case Type::SelectStart:
        case Type::TimedSelectStart: {
            NormalizeCommand(command, mode);
            const std::vector<CommandPtr>& list = buffer.Buffer();
            // Walks from the end to reach the latest message, the one shown with the choice, and
            // stops there.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (auto* message = Buf::As<Buf::Message>(it->get())) {
                    message->animSkip = true;
                    break;
                }
            }
            // NormalizeCommand has marked older starts of the same type; this adds earlier choice
            // lines and all parts of the other kind.
            if (command->Type() == Type::SelectStart) {
                RemoveCommandTypesOf({Type::SelectMsg, Type::SelectMsgLove, Type::TimedSelectStart,
                                      Type::TimedSelectMsg, Type::TimedSelectEnd});
            } else {
                RemoveCommandTypesOf({Type::TimedSelectMsg, Type::SelectStart, Type::SelectMsg,
                                      Type::SelectMsgLove, Type::SelectEnd});
            }
            if (!mode.skipping) {
                RemoveCommandTypesOf({Type::MonoHAlign, Type::Monologue, Type::MonoReset,
                                      Type::MonoRows, Type::MsgOff});
            }
            break;
        }
        case Type::Jump:
            if (!mode.plainSkip) Mark(self);
            break;
        case Type::Set: {
            const int32_t storageID = static_cast<const Buf::Set&>(*command).storageID;
            const std::string* name = AssetLoader::GetStorageName(storageID);
            // A set on "force" drops pending passcode effects and stays in the buffer in every
            // mode. Other sets, including those whose storage has no name, stay under plainSkip
            // alone.
            if (name && *name == "force") {
                for (const CommandPtr& c : buffer.Buffer()) {
                    const auto* effect = Buf::As<Buf::Effect>(c.get());
                    if (effect && IsEffectPasscodeInput(*effect)) Mark(effect);
                }
            } else if (!mode.plainSkip) {
                Mark(self);
            }
            break;
        }
    }
    // Reached by every case that doesn't throw, even those that mark nothing, so marks left over
    // from a failed step go here too.
    RemoveMarked();
}

void CommandPruning::NormalizeCommand(const CommandPtr& one, const Mode& mode) {
    const Type type = one->Type();
    bool removeOthers = true;
    // For a keyed class the id decides. Take Bg with pictureID 5, then two with 0: the zeros
    // return false and all three stay, as changes to picture 5. A Bg with 7 then marks all three
    // and stands alone. Classes without a key keep just their latest command.
    if (const std::string_view key = NearKey(type); !key.empty()) {
        removeOthers = UpdateCommandNear(NearID(*one) > 0, key, one);
    }
    if (removeOthers) {
        const auto* newer = Buf::As<Buf::Message>(one.get());
        for (const CommandPtr& c : buffer.Buffer()) {
            if (c.get() == one.get() || c->Type() != type) continue;
            const auto* older = Buf::As<Buf::Message>(c.get());
            // Pairs up in this order alone: a callPlayer line already waiting and a callNoPlayer
            // line just fetched. Under defaultName the new line is marked and the older stays;
            // otherwise the reverse.
            if (older && newer && older->callPlayer && newer->callNoPlayer) {
                // The two variants of one line: keep the one that fits the player's name.
                Mark(mode.defaultName ? one.get() : c.get());
                continue;
            }
            Mark(c.get());
        }
    }
    SkipMoveCommands(*one);
    SkipVibeCommands(*one);
}

bool CommandPruning::UpdateCommandNear(bool reset, std::string_view key,
                                       const CommandPtr& command) {
    // The map's std::less<> lets find take the string_view directly, so a std::string is built
    // just the first time a key appears.
    auto it = nearCommands.find(key);
    if (it == nearCommands.end()) it = nearCommands.emplace(std::string(key), 0).first;
    std::vector<CommandPtr>& list = it->second;
    if (!reset) {
        list.push_back(command);
        return false;
    }
    // Marking has to come before the clear, which forgets which commands belonged to the key.
    for (const CommandPtr& c : list)
        Mark(c.get());
    list.clear();
    list.push_back(command);
    return true;
}

void CommandPruning::ClearCommandNear(std::string_view key) {
    const auto it = nearCommands.find(key);
    if (it == nearCommands.end()) return;
    for (const CommandPtr& c : it->second)
        Mark(c.get());
    it->second.clear();
}

void CommandPruning::ClearCommandNear() {
    for (auto& [key, list] : nearCommands)
        list.clear();
}

const std::vector<CommandPruning::CommandPtr>& CommandPruning::Near(std::string_view key) const {
    // Static, so the reference returned for an unknown key outlives the call.
    static const std::vector<CommandPtr> kNone;
    const auto it = nearCommands.find(key);
    return it == nearCommands.end() ? kNone : it->second;
}

// Folds the person's earlier portrait command into the new one, editing the new one in place. Say
// the older has a face, an emotion and a position, and the new one, for another body of the same
// person, has just an emotion: it keeps its emotion, takes the position and leaves the face,
// because face and parts pass on between equal body ids alone.
void CommandPruning::SimplifyCastCommands(const CommandPtr& command) {
    auto& cast = static_cast<Buf::Cast&>(*command);
    const int32_t person = AssetLoader::GetPersonIDFromBodyID(cast.bodyID);
    for (const CommandPtr& c : buffer.Buffer()) {
        const auto* older = Buf::As<Buf::Cast>(c.get());
        if (!older || older == &cast) continue;
        if (AssetLoader::GetPersonIDFromBodyID(older->bodyID) != person) continue;
        Mark(older);
        // A hiding command inherits nothing, as it is marked itself at the end.
        if (cast.hide) continue;
        if (older->bodyID == cast.bodyID) {
            TakeOver(cast.face, older->face);
            TakeOver(cast.parts, older->parts);
        }
        TakeOver(cast.emotion, older->emotion);
        TakeOver(cast.setZ, older->setZ);
        TakeOver(cast.position, older->position);
        TakeOver(cast.moveX, older->moveX);
        TakeOver(cast.moveY, older->moveY);
        TakeOver(cast.vibeX, older->vibeX);
        TakeOver(cast.vibeY, older->vibeY);
        // Set just when an earlier command was merged; a person's first appearance keeps its
        // frame.
        cast.frame = 0;
    }
    // Runs after the merge so that inherited moves are finished along with the command's own.
    SkipMoveCommands(cast);
    SkipVibeCommands(cast);
    // A hidden character is simply not rebuilt.
    if (cast.hide) Mark(&cast);
}

// Music, loop sounds, choices, window style, jumps and sets are not listed and outlive a wipe.
void CommandPruning::ClearVisibleCommands() {
    ClearTextCommands();
    RemoveCommandTypesOf({Type::Bg, Type::Bg2, Type::Cast, Type::Effect, Type::EffectClear,
                          Type::HideItem, Type::Item, Type::Mask, Type::Movie});
}

// MsgOff is in its own list, which is how the MsgOff that triggers this disappears too.
void CommandPruning::ClearTextCommands() {
    RemoveCommandTypesOf({Type::MonoHAlign, Type::Monologue, Type::MonoReset, Type::MonoRows,
                          Type::Message, Type::MsgOff});
}

// The empty check comes first and the value is compared before the shader's name is looked up, so
// EffectName, which throws on unknown ids, runs no more than needed.
bool CommandPruning::IsEffectPasscodeInput(const Buf::Effect& effect) {
    if (effect.arguments.empty() || EffectName(effect.effectID) != "PhoneCall") return false;
    for (const Buf::IEffectArgument& argument : effect.arguments) {
        const auto* shader = std::get_if<Buf::Shader>(&argument);
        if (shader && shader->value == 102 && EffectName(shader->id) == "mode") return true;
    }
    return false;
}

// The casts rely on Type() matching the object's real class, so a new movable class needs its own
// case here.
void CommandPruning::SkipMoveCommands(Buf::ICommand& one) {
    switch (one.Type()) {
        case Type::Cast:
            CompleteMoves(static_cast<Buf::Cast&>(one));
            break;
        case Type::Movie:
            CompleteMoves(static_cast<Buf::Movie&>(one));
            break;
        case Type::Bg:
            CompleteMoves(static_cast<Buf::Bg&>(one));
            break;
        case Type::Bg2:
            CompleteMoves(static_cast<Buf::Bg2&>(one));
            break;
        case Type::Item:
            CompleteMoves(static_cast<Buf::Item&>(one));
            break;
        default:
            break;
    }
}

// Items can have moves finished but have no case here.
void CommandPruning::SkipVibeCommands(Buf::ICommand& one) {
    switch (one.Type()) {
        case Type::Cast:
            DropVibes(static_cast<Buf::Cast&>(one));
            break;
        case Type::Bg:
            DropVibes(static_cast<Buf::Bg&>(one));
            break;
        case Type::Bg2:
            DropVibes(static_cast<Buf::Bg2&>(one));
            break;
        case Type::Movie:
            DropVibes(static_cast<Buf::Movie&>(one));
            break;
        default:
            break;
    }
}

void CommandPruning::RemoveCommandTypeOf(Type type) {
    for (const CommandPtr& c : buffer.Buffer()) {
        if (c->Type() == type) Mark(c.get());
    }
}

// The walk includes the command being processed, so listing its own type removes it as well.
void CommandPruning::RemoveCommandTypesOf(std::initializer_list<Type> types) {
    // One walk for the whole set: a command is marked once, as one walk per class would.
    for (const CommandPtr& c : buffer.Buffer()) {
        const Type type = c->Type();
        if (std::find(types.begin(), types.end(), type) != types.end()) Mark(c.get());
    }
}

void CommandPruning::RemoveMarked() {
    // The list keeps its room: a fast-forward prunes after every command it fetches.
    buffer.RemoveAll(remBuf);
    // The marks are raw pointers that own nothing. Once their commands have left the buffer they
    // may be destroyed, so none may carry over to the next step.
    remBuf.clear();
}
