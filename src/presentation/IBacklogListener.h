#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class SceneObject;
class Template;
}  // namespace platform

// What the backlog asks of the story above it (the interpreter implements it): the skip ban of
// the moment, the rewind, the blur behind the view and the rewind's yes/no question.
class IBacklogListener {
public:
    virtual bool BacklogJsBan() const = 0;
    // Fast-forwards from the scenario's start to the message; false when refused.
    virtual bool BacklogRewind(int32_t textID, bool jsBan) = 0;
    virtual void BacklogBlur(bool on) = 0;
    // Opens the yes/no dialog made from prefab under parent, leaving the input context alone
    // when it closes; its answer goes to the backlog's OnDialogResult with the tag. False when
    // no dialog could be made.
    virtual bool AskBacklog(const platform::Template& prefab, platform::SceneObject* parent,
                            std::string_view text, int tag) = 0;

protected:
    ~IBacklogListener() = default;
};
