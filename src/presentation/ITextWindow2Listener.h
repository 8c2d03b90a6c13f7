#pragma once

#include <cstdint>

// What the message window asks of the story that drives it, and how it hands the story on when
// the player has read a message. The interpreter implements it; the window never sees more of it.
class ITextWindow2Listener {
public:
    // The player has read the message: the story runs on to its next wait.
    virtual void Next() = 0;
    // A scene replayed from the gallery: text already read keeps the colour of unread text.
    virtual bool IsReplayingStill() const = 0;
    // The in-game menu holds the story: the window neither advances nor hides.
    virtual bool IsMenuWait() const = 0;
    // The script has taken the window away until its next message: Cancel does not hide it.
    virtual bool IsMsgoffWait() const = 0;
    // A movie holds the story: the reading-mode buttons do nothing.
    virtual bool IsMovieWait() const = 0;
    // OK during a movie: when the running movie may be skipped, the skip is used up, the colour
    // mask fades in over the given frames (its end clears the scene's pictures, which stops the
    // movie), the story waits those frames and true is returned.
    virtual bool CutMovie(int32_t frames) = 0;
    // Fades the colour mask out again over the given frames (the end of a movie skip).
    virtual void HideColorMask(int32_t frames) = 0;
    // The colour mask's image is on (shown, or fading either way): messages do not advance.
    virtual bool IsColorMaskShown() const = 0;

protected:
    ~ITextWindow2Listener() = default;
};
