/*
 * Lays out a string with a font and turns the glyphs into textured quads, redoing only the work a
 * change calls for. Setters clear validity flags and mark the vertices dirty, and the measuring or
 * drawing happens later, when a query or OnPopulateMesh needs it. One generator, layout_, serves
 * drawing and the character and line counts, while measure_ serves the preferred sizes, so asking
 * for a size does not disturb the glyphs to be drawn.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Falls back to the default font. The result can still be null, which OnPopulateMesh and
// MainTexture check for.
Font* Resolve(const std::shared_ptr<Font>& font) {
    return font ? font.get() : Font::Default().get();
}

}  // namespace

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    LayoutChanged();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    LayoutChanged();
}

void Text::SetFontSize(float size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    LayoutChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    LayoutChanged();
}

void Text::SetAlignment(TextAnchor a) {
    if (alignment_ == a) return;
    alignment_ = a;
    LayoutChanged();
}

void Text::SetSupportRichText(bool v) {
    if (richText_ == v) return;
    richText_ = v;
    LayoutChanged();
}

void Text::SetFontStyle(FontStyle s) {
    if (fontStyle_ == s) return;
    fontStyle_ = s;
    LayoutChanged();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (horizontalOverflow_ == m) return;
    horizontalOverflow_ = m;
    LayoutChanged();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (verticalOverflow_ == m) return;
    verticalOverflow_ = m;
    LayoutChanged();
}

void Text::SetMaxVisibleCharacters(int count) {
    // Any negative count means no limit, so -5 is stored as -1.
    if (count < -1) count = -1;
    if (maxVisible_ == count) return;
    maxVisible_ = count;
    // Only glyphs appear or disappear; the layout stays.
    SetVerticesDirty();
}

void Text::LayoutChanged() {
    layoutValid_ = false;
    glyphsValid_ = false;
    unwrappedValid_ = false;
    wrappedValid_ = false;
    SetVerticesDirty();
}

// The unwrapped width does not depend on the rectangle, so that one cached value is kept.
void Text::OnRectTransformDimensionsChange() {
    layoutValid_ = false;
    glyphsValid_ = false;
    wrappedValid_ = false;
    SetVerticesDirty();
}

void Text::PrepareForCanvas(float rasterScale) {
    if (rasterScale == rasterScale_ || rasterScale <= 0) return;
    rasterScale_ = rasterScale;
    // Only the glyphs are made again; the counts and preferred sizes stay cached.
    glyphsValid_ = false;
    SetVerticesDirty();
}

TextGenerator::Settings Text::MakeSettings() const {
    TextGenerator::Settings s;
    s.font = Resolve(font_);
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.richText = richText_;
    s.style = fontStyle_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    if (const RectTransform* rt = GetRectTransform()) s.rect = rt->GetRect();
    s.rasterScale = rasterScale_;
    return s;
}

void Text::EnsureLayout() {
    if (layoutValid_) return;
    const TextGenerator::Settings s = MakeSettings();
    layout_.Measure(text_, s, s.rect.width);
    layoutValid_ = true;
    // Measuring reuses layout_, so the glyphs it held can no longer be drawn and OnPopulateMesh
    // has to populate it again.
    glyphsValid_ = false;
}

int Text::CharacterCount() {
    EnsureLayout();
    return layout_.CharacterCount();
}

int Text::LineCount() {
    EnsureLayout();
    return layout_.LineCount();
}

float Text::PreferredWidth() const {
    if (!unwrappedValid_) {
        measure_.Measure(text_, MakeSettings(), 0);
        unwrappedWidth_ = measure_.Width();
        unwrappedValid_ = true;
    }
    return unwrappedWidth_;
}

float Text::PreferredHeight() const {
    const TextGenerator::Settings s = MakeSettings();
    // The width is compared as well as the flag, so a height measured for another width is not
    // returned.
    if (!wrappedValid_ || wrappedWidth_ != s.rect.width) {
        measure_.Measure(text_, s, s.rect.width);
        wrappedHeight_ = measure_.Height();
        wrappedWidth_ = s.rect.width;
        wrappedValid_ = true;
    }
    return wrappedHeight_;
}

Texture* Text::MainTexture() const {
    const Font* f = Resolve(font_);
    if (f && !f->Pages().empty()) return f->Pages().front().get();
    return Texture::White().get();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Font* font = Resolve(font_);
    if (!font || !GetRectTransform()) return;
    if (!glyphsValid_) {
        layout_.Populate(text_, MakeSettings());
        // Populate also leaves the layout in layout_, so a later count needs no new measuring.
        layoutValid_ = true;
        glyphsValid_ = true;
    }
    const auto& glyphs = layout_.Glyphs();
    int pages = 0;
    for (const auto& g : glyphs)
        pages = std::max(pages, g.page + 1);
    const Color32 plain = Color32::From(color_);
    // One pass per page, so that each page's texture is set once. Glyphs on pages 0, 1, 0 take two
    // texture changes this way, not three. This draws them grouped by page and not in text order.
    for (int page = 0; page < pages; ++page) {
        bool first = true;
        for (const auto& g : glyphs) {
            // Hidden glyphs are skipped here, after layout, so the visible ones do not move. A
            // limit of 3 shows characters 0, 1 and 2.
            if (g.page != page || (maxVisible_ >= 0 && g.character >= maxVisible_)) continue;
            if (first) {
                vh.SetTexture(font->Pages()[static_cast<size_t>(page)].get());
                first = false;
            }
            // A markup colour replaces the text's colour but still fades with it: alpha 0.5 in the
            // markup and 0.5 on the text give 0.25.
            const Color32 c =
                g.hasColor ? Color32::From({g.color.r, g.color.g, g.color.b, g.color.a * color_.a})
                           : plain;
            // The slant shifts the two y0 corners and the two y1 corners separately, which leans
            // the quad without changing its texture coordinates.
            const Vertex quad[4] = {{{g.x0 + g.slantBottom, g.y0, 0}, c, {g.u0, g.v0}},
                                    {{g.x0 + g.slantTop, g.y1, 0}, c, {g.u0, g.v1}},
                                    {{g.x1 + g.slantTop, g.y1, 0}, c, {g.u1, g.v1}},
                                    {{g.x1 + g.slantBottom, g.y0, 0}, c, {g.u1, g.v0}}};
            vh.AddQuad(quad);
        }
    }
}

void Text::Bind(Binder& b) {
    Graphic::Bind(b);
    b.Value("text", text_);
    b.Value("font", font_);
    b.Value("fontSize", fontSize_);
    b.Value("lineSpacing", lineSpacing_);
    b.Value("alignment", alignment_);
    b.Value("richText", richText_);
    b.Value("fontStyle", fontStyle_);
    b.Value("horizontalOverflow", horizontalOverflow_);
    b.Value("verticalOverflow", verticalOverflow_);
    b.Value("maxVisibleCharacters", maxVisible_);
    // The fields above were bound without their setters, so the cached results are dropped here.
    LayoutChanged();
}

}  // namespace platform
