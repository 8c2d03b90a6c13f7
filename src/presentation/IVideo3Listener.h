#pragma once

class Video3;

// Told by the movie player when a movie it started has its first picture on screen.
class IVideo3Listener {
public:
    virtual void OnVideoPrepared(Video3* video) = 0;

protected:
    ~IVideo3Listener() = default;
};
