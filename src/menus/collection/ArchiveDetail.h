#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Button;
class Image;
class SceneObject;
class ScrollRect;
class Selectable;
class Text;
}  // namespace platform

// The detail of one glossary entry: number, episode, title, a scrolling text and, by the entry's
// kind, a placeholder, a picture or a play button. The play button only writes a development log
// line: no sound is set for it.
class ArchiveDetail final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    // Shows the view with entry index of the catalogue, its text scrolled to the top, and selects
    // the detail scrollbar. std::out_of_range for a kind that is none of the three.
    void ShowArchiveDetail(int index);
    // The play button's press: the log line, and the scrollbar selected again.
    void PlayAudio();

    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::Text> archiveNumber;
    platform::Ref<platform::Text> episodeText;
    platform::Ref<platform::Text> archiveTitle;
    platform::Ref<platform::Text> archiveDetail;
    platform::Ref<platform::Selectable> detailScrollbar;
    platform::Ref<platform::SceneObject> noImage;
    platform::Ref<platform::Image> archiveImage;
    platform::Ref<platform::Button> playButton;
    int32_t audioID = 0;

    // How far Up or Down on the selected scrollbar moves the text, in normalised position.
    static constexpr float ScrollStep = 0.1f;

protected:
    void Awake() override;
    void Update() override;

private:
    bool wired = false;
    int64_t shownFrame = -1;
};
