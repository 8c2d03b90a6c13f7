#pragma once

// What a wipe asks of the story: an outgoing wipe clears the pictures (and, with them, the
// effects) one frame before its end, and every wipe that was not superseded lets the story run on
// at its end. The interpreter implements it.
class ISwipeListener {
public:
    virtual void ClearPictures() = 0;
    virtual void Next() = 0;

protected:
    ~ISwipeListener() = default;
};
