// The manifest of an asset archive, read alone (in a zip file its entry is checked against its
// CRC, which few changed inputs pass) and written back.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/assets/ArchiveManifest.h"

ADV_FUZZ_TARGET(manifest) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    platform::ArchiveManifest manifest;
    std::string error;
    if (!platform::ArchiveManifest::Parse(text, manifest, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    // What the packer would write for it reads back as the same manifest.
    const std::string written = manifest.ToJson();
    platform::ArchiveManifest again;
    FUZZ_CHECK(platform::ArchiveManifest::Parse(written, again, &error));
    FUZZ_CHECK(again.ToJson() == written);
}
