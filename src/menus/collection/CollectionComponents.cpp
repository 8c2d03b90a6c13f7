/*
 * Pairs nine component types with the strings they are looked up by. Each string repeats its class
 * name but is independent of it, so renaming a class leaves the string unchanged, and changing a
 * string means changing the templates that use it.
 */
#include "menus/collection/CollectionComponents.h"

#include "menus/collection/ArchiveButton.h"
#include "menus/collection/ArchiveDetail.h"
#include "menus/collection/ArchiveMenu.h"
#include "menus/collection/Memorabilia.h"
#include "menus/collection/MemorabiliaItem.h"
#include "menus/collection/MusicMenu.h"
#include "menus/collection/MusicMenuButton.h"
#include "menus/collection/MusicSourceList.h"
#include "menus/collection/MusicSoundSpectrum.h"
#include "platform/assets/ComponentRegistry.h"

void CollectionComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<Memorabilia>("Memorabilia");
    R::Register<MemorabiliaItem>("MemorabiliaItem");
    R::Register<ArchiveMenu>("ArchiveMenu");
    R::Register<ArchiveButton>("ArchiveButton");
    R::Register<ArchiveDetail>("ArchiveDetail");
    R::Register<MusicSourceList>("MusicSourceList");
    R::Register<MusicMenu>("MusicMenu");
    R::Register<MusicMenuButton>("MusicMenuButton");
    R::Register<MusicSoundSpectrum>("MusicSoundSpectrum");
}
