#pragma once

#include <memory>

#include "content/ConfigKeyType.h"
#include "content/OptionKeyConfigData.h"
#include "input/MyInputContext.h"

// Puts the player's key assignment on the story context: each of the six story actions (skip,
// automatic reading, backlog, menu, quick save, quick load) gets the device sources of the key
// it is assigned to. The menu and backlog contexts keep their default bindings.
class KeyConfigUtil {
public:
    // Rebuilds the six story buttons from the stored assignment (the options record).
    static void ApplySaveData();
    // The same for a given context and assignment. An assignment that is not a permutation of
    // the six keys would leave an action without a key (or give one key two actions); it is
    // logged and the default assignment applied instead.
    static void ApplySaveData(MyInputContext& story, const OptionKeyConfigData& keyConfig);

    // Takes from `context` the button whose default sources `keyType` names, moves it under
    // `parent` and returns it; nothing for an unknown key type.
    static std::shared_ptr<MyInputButton> Apply(MyInputContext* parent, MyInputContext& context,
                                                ConfigKeyType keyType);
};
