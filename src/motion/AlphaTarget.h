#pragma once

// What a fade drives: the alpha and the visibility of one visual (a sprite renderer, an interface
// image or text, the movie display). The owner of the visual provides an adapter; the fade owns
// it. Alpha writes keep the colour's r, g and b.
class AlphaTarget {
public:
    enum class Kind { SpriteRenderer, Image, Text, Video };

    virtual ~AlphaTarget() = default;

    virtual Kind GetKind() const = 0;
    // False once the visual was destroyed; the fade then writes nothing.
    virtual bool Alive() const { return true; }
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // The renderer's or component's enabled flag (the movie display: its quad renderer).
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Drops the picture when hidden by a fade-out, so that it can be released. Sprite renderers
    // and images have one; texts and the movie display do nothing.
    virtual void ClearSprite() {}
};
