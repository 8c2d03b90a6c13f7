#pragma once

// Told by the colour mask when a fade ends: after a fade towards opaque the scene's pictures are
// cleared (unless the fade was told not to), and after every fade the story runs on. The
// interpreter implements it.
class IMask2Listener {
public:
    virtual void ClearPictures() = 0;
    virtual void Next() = 0;

protected:
    ~IMask2Listener() = default;
};
