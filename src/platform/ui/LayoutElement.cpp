/*
 * Binds the overrides by name straight into the fields that the size getters return, so a bound
 * negative size still counts as not overridden.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/assets/Binder.h"

namespace platform {

void LayoutElement::Bind(Binder& b) {
    b.Value("ignoreLayout", ignoreLayout_);
    b.Value("minWidth", minWidth_);
    b.Value("minHeight", minHeight_);
    b.Value("preferredWidth", preferredWidth_);
    b.Value("preferredHeight", preferredHeight_);
    b.Value("flexibleWidth", flexibleWidth_);
    b.Value("flexibleHeight", flexibleHeight_);
    b.Value("layoutPriority", layoutPriority_);
}

}  // namespace platform
