/*
 * Sends messages about missing references to Util::LogErr, either as given or as Attach with the
 * object's text appended.
 */
#include "motion/setpieces/MissingReference.h"

#include <string>

#include "content/Util.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

void MissingReference::Report(std::string_view message) {
    Util::LogErr(message);
}

void MissingReference::ReportWithObject(const platform::Component& part) {
    // A part without an owner logs the bare message instead of reading through null.
    Util::LogErr(std::string(Attach) + (part.Owner() ? part.Owner()->ToString() : std::string()));
}
