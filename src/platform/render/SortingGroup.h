#pragma once

#include "platform/core/Component.h"

namespace platform {

class Binder;

// Makes every renderer below its object sort as one unit at the group's sorting order; inside
// the group renderers sort among themselves as usual.
class SortingGroup : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace platform
