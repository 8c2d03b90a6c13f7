/*
 * Rebuilds an interface object and its subtree on new objects. Copy creates the top object under
 * parent, then CopyInto fills it and calls itself for each child, which it creates under the copy.
 * Each object is therefore linked into the tree before it is filled.
 */
#include "motion/UiObjectCopy.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Sets what images and texts have in common. The callers run it after the component's own fields,
// so the enabled flag is the last thing set on the new component.
void CopyGraphic(const platform::Graphic& from, platform::Graphic& to) {
    to.SetColor(from.GetColor());
    to.SetMaterial(from.GetMaterial());
    to.SetRaycastTarget(from.RaycastTarget());
    to.SetEnabled(from.Enabled());
}

void CopyInto(const platform::SceneObject* source, platform::SceneObject* copy) {
    copy->SetLayer(source->Layer());
    if (const auto* rect = platform::RectTransform::Of(source)) {
        platform::RectTransform* r = platform::RectTransform::Ensure(copy);
        r->SetAnchorMin(rect->AnchorMin());
        r->SetAnchorMax(rect->AnchorMax());
        r->SetPivot(rect->Pivot());
        r->SetSizeDelta(rect->SizeDelta());
        r->SetAnchoredPosition(rect->AnchoredPosition());
    }
    // Written for every object, with or without a rectangle. Coming after the anchors and the
    // anchored position, the local position is the last placement written.
    copy->SetLocalPosition(source->LocalPosition());
    copy->SetLocalEulerAngles(source->LocalEulerAngles());
    copy->SetLocalScale(source->LocalScale());
    // Image, text and layout sizes are looked up separately, so an object that has several of them
    // gets each one, and an object with none stays a plain node that still carries its children.
    if (const auto* image = source->GetComponent<platform::Image>()) {
        auto* i = copy->AddComponent<platform::Image>();
        i->SetSprite(image->GetSprite());
        i->SetType(image->GetType());
        i->SetPreserveAspect(image->PreserveAspect());
        i->SetFillCenter(image->FillCenter());
        i->SetFillMethod(image->GetFillMethod());
        i->SetFillAmount(image->FillAmount());
        i->SetFillClockwise(image->FillClockwise());
        i->SetFillOrigin(image->FillOrigin());
        i->SetPixelsPerUnitMultiplier(image->PixelsPerUnitMultiplier());
        CopyGraphic(*image, *i);
    }
    if (const auto* text = source->GetComponent<platform::Text>()) {
        auto* t = copy->AddComponent<platform::Text>();
        t->SetFont(text->GetFont());
        t->SetFontSize(text->FontSize());
        t->SetLineSpacing(text->LineSpacing());
        t->SetAlignment(text->Alignment());
        t->SetSupportRichText(text->SupportRichText());
        t->SetFontStyle(text->GetFontStyle());
        t->SetHorizontalOverflow(text->HorizontalOverflow());
        t->SetVerticalOverflow(text->VerticalOverflow());
        t->SetMaxVisibleCharacters(text->MaxVisibleCharacters());
        t->SetText(text->GetText());
        CopyGraphic(*text, *t);
    }
    if (const auto* layout = source->GetComponent<platform::LayoutElement>()) {
        auto* l = copy->AddComponent<platform::LayoutElement>();
        l->SetIgnoreLayout(layout->IgnoreLayout());
        l->SetMinWidth(layout->MinWidth());
        l->SetMinHeight(layout->MinHeight());
        l->SetPreferredWidth(layout->PreferredWidth());
        l->SetPreferredHeight(layout->PreferredHeight());
        l->SetFlexibleWidth(layout->FlexibleWidth());
        l->SetFlexibleHeight(layout->FlexibleHeight());
    }
    for (const platform::SceneObject* child : source->Children()) {
        // A child about to be destroyed is left out with everything below it; otherwise the copy
        // would keep an object that the source is losing.
        if (child->IsDestroying()) continue;
        CopyInto(child, platform::SceneObject::Create(child->Name(), copy));
    }
    // Set after the components and children are in place, so the source's own active flag is
    // applied to a finished subtree.
    copy->SetActive(source->ActiveSelf());
}

}  // namespace

// parent must lie outside source's own subtree: the copy is linked before the children are walked,
// so it would be met there and copied into itself.
platform::SceneObject* UiObjectCopy::Copy(const platform::SceneObject* source,
                                          platform::SceneObject* parent) {
    platform::SceneObject* copy = platform::SceneObject::Create(source->Name(), parent);
    CopyInto(source, copy);
    return copy;
}
