/*
 * Resets static state that would otherwise carry over from one test to the next in the same
 * process.
 */
#include "support/ContentReset.h"

#include "content/AssetLoader.h"
#include "content/Prein.h"
#include "platform/assets/Resources.h"
#include "platform/io/StorageFolders.h"

namespace testsupport {

void ContentReset::Restore() {
    AssetLoader::Dispose();
    AssetLoader::Clear();
    // The entries keep their keys; each value is replaced by a new Prein built from its own name.
    for (auto& [name, prein] : AssetLoader::preinResources)
        prein = Prein(prein.name);
    platform::StorageFolders::SetContentPath("");
    platform::StorageFolders::SetSaveRoot("");
    platform::Resources::SetBuiltinFolder("");
}

}  // namespace testsupport
