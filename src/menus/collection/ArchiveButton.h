#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace platform

// One row of the glossary list: number, title and episode, the unread mark and the mark that open
// entries keep.
class ArchiveButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Text> archiveNumber;
    platform::Ref<platform::SceneObject> unreadIcon;
    platform::Ref<platform::Text> archiveTitle;
    platform::Ref<platform::Text> episodeText;
    platform::Ref<platform::SceneObject> nextIcon;
};
