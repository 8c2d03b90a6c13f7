/*
 * Binds the three optional parts of a choice preview; VisualChoice tests each before it uses it.
 */
#include "presentation/VisualContent.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void VisualContent::Bind(platform::Binder& b) {
    b.OptionalRef("bgObject", bgObject);
    b.OptionalRef("summaryImage", summaryImage);
    b.OptionalRef("summaryText", summaryText);
}
