/*
 * Keeps the group registered with RenderSystem from enable to disable, and hands its sorting order
 * to the binder.
 */
#include "platform/render/SortingGroup.h"

#include "platform/assets/Binder.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void SortingGroup::OnEnable() {
    RenderSystem::AddSortingGroup(this);
}

void SortingGroup::OnDisable() {
    RenderSystem::RemoveSortingGroup(this);
}

void SortingGroup::Bind(Binder& b) {
    b.Value("sortingOrder", sortingOrder_);
}

}  // namespace platform
