#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/ScriptCommandBuffer.h"

// Keeps the command buffer short while the interpreter fast-forwards (restore, skip, replay):
// commands pile up unapplied, and after each fetched command this drops what the screen at the
// stop no longer needs: the latest picture, still, music, loop sound, movie and item, one merged
// portrait command per character, the pending choice, the last message and the effects and
// flags that still matter. What is left is applied at once when the fast-forward stops.
//
// Removing a command means marking it; the marks are taken out of the buffer (by object
// identity) at the end of each pruning step. A lookup that fails half way through a step leaves
// its marks for the next step.
class CommandPruning {
public:
    using Buf = ScriptCommandBuffer;
    using CommandPtr = Buf::CommandPtr;
    using Type = Buf::CommandType;

    // How the interpreter is fast-forwarding.
    struct Mode {
        // Skipping read text (also while restoring the scene's top and while replaying).
        bool skipping = false;
        // Skipping proper: neither restoring nor replaying. Jumps and sets are kept then.
        bool plainSkip = false;
        // The heroine keeps her default name (decides between the two variants of a line).
        bool defaultName = true;
    };

    explicit CommandPruning(Buf& buffer) : buffer(buffer) {}

    // Prunes the buffer after `command`, the command just fetched and still in it.
    void TrimBufferWithCommand(const CommandPtr& command, const Mode& mode);

    // The pieces of a pruning step. Each only marks; RemoveMarked takes the marks out.
    void NormalizeCommand(const CommandPtr& one, const Mode& mode);
    // Appends the command to the near list of the key (made when missing); with reset the list's
    // commands are marked and the list holds only this one. Returns reset.
    bool UpdateCommandNear(bool reset, std::string_view key, const CommandPtr& command);
    // Marks every command of the key's near list and empties it.
    void ClearCommandNear(std::string_view key);
    // Empties every near list without marking anything (after the buffer was applied).
    void ClearCommandNear();
    void SimplifyCastCommands(const CommandPtr& cast);
    void ClearVisibleCommands();
    void ClearTextCommands();
    static bool IsEffectPasscodeInput(const Buf::Effect& effect);
    static void SkipMoveCommands(Buf::ICommand& one);
    static void SkipVibeCommands(Buf::ICommand& one);
    // Marks, in buffer order, every command of exactly that class.
    void RemoveCommandTypeOf(Type type);
    template <class T>
    void RemoveCommandTypeOf() {
        RemoveCommandTypeOf(T::Kind);
    }
    // Marks, in buffer order, every command whose class is one of those.
    void RemoveCommandTypesOf(std::initializer_list<Type> types);
    void Mark(const Buf::ICommand* command) { remBuf.push_back(command); }
    // Takes every marked command out of the buffer and forgets the marks.
    void RemoveMarked();

    const std::vector<const Buf::ICommand*>& Marked() const { return remBuf; }
    // The near list of a key (empty when there is none).
    const std::vector<CommandPtr>& Near(std::string_view key) const;

    // The near key of a keyed class, or empty.
    static std::string_view NearKey(Type type);

private:
    Buf& buffer;
    std::vector<const Buf::ICommand*> remBuf;
    std::map<std::string, std::vector<CommandPtr>, std::less<>> nearCommands;
};
