#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextGenerator.h"

namespace platform {

class Font;

// UTF-8 text in an interface rectangle, with the markup of RichText, laid out by
// TextGenerator. fontSize is in interface units; lineSpacing is extra room between lines in the
// same units. maxVisibleCharacters (-1: all) shows only the first characters (markup does not
// count) without moving anything. Preferred sizes: the width of the text unwrapped, and the
// height at the rectangle's current width.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    int MaxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int count);

    // Characters of the text without markup.
    int CharacterCount();
    // Lines as laid out in the current rectangle.
    int LineCount();
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    Texture* MainTexture() const override;
    void OnRectTransformDimensionsChange() override;
    void PrepareForCanvas(float rasterScale) override;
    void Bind(Binder& b);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    TextGenerator::Settings MakeSettings() const;
    void LayoutChanged();
    void EnsureLayout();

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 14;
    float lineSpacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    FontStyle fontStyle_ = FontStyle::Normal;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    int maxVisible_ = -1;
    float rasterScale_ = 1;

    TextGenerator layout_;
    bool layoutValid_ = false;
    bool glyphsValid_ = false;
    mutable TextGenerator measure_;
    mutable bool unwrappedValid_ = false;
    mutable float unwrappedWidth_ = 0;
    mutable bool wrappedValid_ = false;
    mutable float wrappedWidth_ = 0;
    mutable float wrappedHeight_ = 0;
};

}  // namespace platform
