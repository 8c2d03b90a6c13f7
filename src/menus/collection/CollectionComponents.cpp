#include "menus/collection/CollectionComponents.h"

#include "menus/collection/Memorabilia.h"
#include "menus/collection/MemorabiliaItem.h"
#include "platform/assets/ComponentRegistry.h"

void CollectionComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<Memorabilia>("Memorabilia");
    R::Register<MemorabiliaItem>("MemorabiliaItem");
}
