#include "menus/collection/CollectionComponents.h"

#include "menus/collection/ArchiveButton.h"
#include "menus/collection/ArchiveDetail.h"
#include "menus/collection/ArchiveMenu.h"
#include "menus/collection/Memorabilia.h"
#include "menus/collection/MemorabiliaItem.h"
#include "menus/collection/MusicSourceList.h"
#include "platform/assets/ComponentRegistry.h"

void CollectionComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<Memorabilia>("Memorabilia");
    R::Register<MemorabiliaItem>("MemorabiliaItem");
    R::Register<ArchiveMenu>("ArchiveMenu");
    R::Register<ArchiveButton>("ArchiveButton");
    R::Register<ArchiveDetail>("ArchiveDetail");
    R::Register<MusicSourceList>("MusicSourceList");
}
