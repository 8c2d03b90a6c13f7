/*
 * Registers the story screen's components by type name, taking those of the choice menu from their
 * own list.
 */
#include "engine/StoryComponents.h"

#include "engine/AdvMain2.h"
#include "platform/assets/ComponentRegistry.h"
#include "presentation/ChoiceComponents.h"
#include "presentation/Cursor.h"
#include "presentation/TextWindow2.h"

void StoryComponents::Register() {
    // The static's initialiser runs once, so repeated calls do not register the names twice.
    static const bool registered = [] {
        platform::ComponentRegistry::Register<AdvMain2>("AdvMain2");
        platform::ComponentRegistry::Register<TextWindow2>("TextWindow2");
        platform::ComponentRegistry::Register<Cursor>("Cursor");
        ChoiceComponents::Register();
        return true;
    }();
    (void)registered;
}
