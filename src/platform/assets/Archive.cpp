/*
 * Turns a packed file into a table of named assets and loads them on request. Build joins the
 * file's entries with the manifest's records into one Contents, which nothing changes afterwards,
 * so worker jobs can share it without a lock. Loading runs in two steps: Prepare decodes on
 * whichever thread calls it, then Adopt enters the result in loaded_. That registry has no lock,
 * so the worker jobs here leave it alone and hand over their result instead. LoadNow does both
 * steps in one call; StartLoad posts the first to the worker queue and leaves the second to the
 * job.
 */
#include "platform/assets/Archive.h"

#include <unordered_map>
#include <utility>

#include "platform/assets/ArchiveEntryStream.h"
#include "platform/assets/TransparentStringHash.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoClip.h"

namespace platform {

// The assets point into file's entries and into manifest's records, so the three must live and die
// together. Archive holds them through a shared_ptr to const, and a background load takes a share
// of its own, which keeps those pointers valid if Unload comes while it runs.
struct Archive::Contents {
    std::unique_ptr<ArchiveFile> file;
    ArchiveManifest manifest;
    std::vector<Asset> assets;
    // Maps a name to its position in assets, the same index that loaded_ uses. A position, unlike
    // a pointer, stays right when the vector grows.
    std::unordered_map<std::string, size_t, TransparentStringHash, std::equal_to<>> byName;
};

namespace {

// "folder/bg_01.png" -> "bg_01".
std::string AssetNameOf(std::string_view entryName) {
    // A dot in a folder's name must not count as the start of an extension, so the folder goes
    // first. Only the last extension is cut: "a.b.png" gives "a.b". A leading dot is kept as part
    // of the name, so ".png" stays ".png" and does not become empty.
    const size_t slash = entryName.find_last_of('/');
    if (slash != std::string_view::npos) entryName.remove_prefix(slash + 1);
    const size_t dot = entryName.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) entryName = entryName.substr(0, dot);
    return std::string(entryName);
}

// Lets Assets return a reference even after Unload; being static, the empty list outlives any
// caller's use of it.
const std::vector<Archive::Asset>& NoAssets() {
    static const std::vector<Archive::Asset> none;
    return none;
}

// A sprite's picture is decoded now: it is asked for when it is about to be shown. An atlas's
// waits for its first use (or SpriteAtlas's decode ahead): atlases are taken all at once, long
// before most of them are drawn, and a decoded one is megabytes.
enum class PictureUse { Soon, Later };

// A failed read keeps the reason that Read gave; the message set here is for bytes that arrived
// but are no picture. The error pointer must not be null.
std::shared_ptr<Texture> DecodePicture(const ArchiveFile& file, const Archive::Asset& asset,
                                       PictureUse use, std::string* error) {
    auto bytes = file.Read(*asset.entry, error);
    if (!bytes) return nullptr;
    auto texture = use == PictureUse::Soon ? Texture::DecodeOffThread(*bytes, asset.name)
                                           : Texture::Encoded(*bytes, asset.name);
    if (!texture) *error = "not a readable picture";
    return texture;
}

// Reads and decodes an asset; safe on the worker thread, since it touches nothing but the
// archive's file (pictures reach the device when first drawn).
std::shared_ptr<void> Decode(const ArchiveFile& file, const Archive::Asset& asset,
                             std::string* error) {
    // Each case must return exactly the class that LoadAsset names for that type: the pointer
    // travels as void and is cast back unchecked. FindTyped's comparison of types is what keeps
    // the two sides matched.
    switch (asset.type) {
        case ArchiveAssetType::AudioClip: {
            auto bytes = file.Read(*asset.entry, error);
            if (!bytes) return nullptr;
            auto clip = AudioClip::Decode(asset.name, bytes);
            if (!clip) *error = "not a readable sound";
            return clip;
        }
        case ArchiveAssetType::VideoClip: {
            // A compressed entry cannot be read in place at arbitrary positions, so the movie is
            // unpacked whole into memory and played from there.
            if (asset.entry->compressed) {
                auto bytes = file.Read(*asset.entry, error);
                return bytes ? VideoClip::FromMemory(asset.name, std::move(bytes)) : nullptr;
            }
            // Read in place through a handle of the movie's own, opened on the player's thread.
            return VideoClip::FromStream(
                asset.name,
                [path = file.Path(), memory = file.Memory(), index = asset.entry->index,
                 entry = asset.entry->name, size = asset.entry->size](std::string* err) {
                    // The lambda owns copies of all it needs and refers to neither file nor asset,
                    // because it may be called after the archive has been unloaded.
                    return std::unique_ptr<MediaStream>(
                        ArchiveEntryStream::Open(path, memory, index, entry, size, err));
                });
        }
        case ArchiveAssetType::Bytes:
            // The bytes are held as const, which a shared_ptr to plain void cannot take, hence the
            // cast.
            return std::const_pointer_cast<std::vector<uint8_t>>(file.Read(*asset.entry, error));
        case ArchiveAssetType::Sprite: {
            auto texture = DecodePicture(file, asset, PictureUse::Soon, error);
            if (!texture) return nullptr;
            // A picture that no manifest record describes still becomes a sprite, with the default
            // pivot, scale and border.
            const ArchiveManifest::SpriteInfo defaults;
            const ArchiveManifest::SpriteInfo& info = asset.sprite ? *asset.sprite : defaults;
            // The sprite covers its whole picture: one of 64 by 32 pixels gives the rect 0, 0, 64,
            // 32. It is measured here, before the texture is moved away below.
            const Rect rect(0, 0, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height()));
            const SpriteBorder border{info.border[0], info.border[1], info.border[2],
                                      info.border[3]};
            return Sprite::Create(std::move(texture), rect, info.pivot, info.pixelsPerUnit, border,
                                  asset.name);
        }
        case ArchiveAssetType::SpriteAtlas: {
            auto texture = DecodePicture(file, asset, PictureUse::Later, error);
            if (!texture) return nullptr;
            auto atlas = SpriteAtlas::FromJson(asset.atlas->record, asset.name, std::move(texture));
            if (!atlas) *error = "its sprites do not fit its picture";
            return atlas;
        }
    }
    // Reached by a type without a case above. The error stays empty, and Adopt then logs "unknown
    // error".
    return nullptr;
}

// Decode, with whatever it throws (a sprite rect outside its picture) turned into an error: a
// job must always complete.
std::shared_ptr<void> Prepare(const ArchiveFile& file, const Archive::Asset& asset,
                              std::string* error) {
    try {
        return Decode(file, asset, error);
    } catch (const std::exception& e) {
        *error = e.what();
        return nullptr;
    }
}

}  // namespace

Archive::~Archive() = default;

// Reads the manifest, files its records under the pictures they name, then walks the entries once
// to make the assets. Returns nullptr with the reason in error when the manifest cannot be read or
// parsed; duplicate names and missing pictures merely add warnings, and warnings may be null.
std::shared_ptr<Archive> Archive::Build(std::unique_ptr<ArchiveFile> file, std::string* error,
                                        std::vector<std::string>* warnings) {
    auto c = std::make_shared<Contents>();
    c->file = std::move(file);
    const ArchiveFile::Entry* manifestEntry = c->file->Find(ArchiveManifest::EntryName);
    // A manifest is optional: without one every entry becomes an asset named after its file.
    if (manifestEntry) {
        auto bytes = c->file->Read(*manifestEntry, error);
        if (!bytes) return nullptr;
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (!ArchiveManifest::Parse(text, c->manifest, error)) return nullptr;
    }

    // Which manifest records describe each picture entry.
    std::unordered_multimap<std::string_view, Asset> described;
    // The keys view the image names inside the manifest and the assets keep the addresses of its
    // records, so the manifest must not change from here on.
    for (const auto& [name, info] : c->manifest.atlases) {
        described.emplace(info.image,
                          Asset{name, ArchiveAssetType::SpriteAtlas, nullptr, nullptr, &info});
    }
    for (const auto& [name, info] : c->manifest.sprites) {
        described.emplace(info.image,
                          Asset{name, ArchiveAssetType::Sprite, nullptr, &info, nullptr});
    }

    // The first asset of a name wins, in the order of the entries. The index is taken before the
    // push, so it is the slot the asset is about to fill: with two assets stored, the third gets
    // 2.
    auto add = [&](Asset asset) {
        if (c->byName.contains(asset.name)) {
            if (warnings) {
                warnings->push_back("two assets are named \"" + asset.name +
                                    "\"; the first one is used");
            }
            return;
        }
        c->byName.emplace(asset.name, c->assets.size());
        c->assets.push_back(std::move(asset));
    };
    const auto& entries = c->file->Entries();
    // An estimate only, since one picture can yield several assets. Growing past it does no harm,
    // as byName holds indices.
    c->assets.reserve(entries.size());
    c->byName.reserve(entries.size());
    size_t used = 0;
    for (const auto& entry : entries) {
        if (&entry == manifestEntry) continue;
        // One picture may have several records, and each becomes an asset under the record's name,
        // not the file's. A picture with one atlas and two sprite records gives three assets and
        // adds 3 to used.
        const auto [first, last] = described.equal_range(entry.name);
        if (first == last) {
            add(Asset{AssetNameOf(entry.name), ArchiveAssetTypeOfFile(entry.name), &entry, nullptr,
                      nullptr});
            continue;
        }
        for (auto it = first; it != last; ++it) {
            Asset asset = it->second;
            asset.entry = &entry;
            add(std::move(asset));
            ++used;
        }
    }
    // With five records of which four met their picture, used is 4 and the search for the missing
    // one runs. When all were met, the second round of lookups is skipped.
    if (warnings && used < described.size()) {
        for (const auto& [image, asset] : described) {
            if (!c->file->Find(image)) {
                warnings->push_back("the picture " + std::string(image) + " of \"" + asset.name +
                                    "\" is missing");
            }
        }
    }

    // The constructor is private, out of reach of make_shared, so the object is made with new.
    std::shared_ptr<Archive> archive(new Archive());
    archive->path_ = c->file->Path();
    // One empty slot per asset, so an index from byName fits both vectors. This and the path are
    // read from c before it is moved away.
    archive->loaded_.resize(c->assets.size());
    archive->contents_ = std::move(c);
    return archive;
}

std::shared_ptr<ArchiveRequest> Archive::Start(
    std::string name, std::function<std::unique_ptr<ArchiveFile>(std::string*)> open) {
    auto request = std::make_shared<ArchiveRequest>(name);
    // The job writes its result through the outcome and does not capture the request itself.
    WorkerQueue::Shared().Post([outcome = request->outcome_, open = std::move(open)] {
        std::string error;
        try {
            auto file = open(&error);
            if (file) outcome->archive = Build(std::move(file), &error, &outcome->warnings);
        } catch (const std::exception& e) {
            // A job must always complete, or the story waiting for the archive never starts.
            outcome->archive = nullptr;
            error = e.what();
        }
        // Whoever finds no archive always finds a reason with it.
        if (!outcome->archive && error.empty()) error = "unknown error";
        outcome->error = std::move(error);
        // Must come last: the release store publishes the archive, warnings and error written
        // before it to a thread that sees ready set through an acquire load.
        outcome->ready.store(true, std::memory_order_release);
    });
    return request;
}

std::shared_ptr<ArchiveRequest> Archive::OpenAsync(std::string path) {
    return Start(path, [path](std::string* error) { return ArchiveFile::Open(path, error); });
}

std::shared_ptr<ArchiveRequest> Archive::OpenMemoryAsync(std::string name, MediaBytes bytes) {
    return Start(name, [name, bytes = std::move(bytes)](std::string* error) {
        return ArchiveFile::OpenMemory(name, bytes, error);
    });
}

std::shared_ptr<Archive> Archive::Open(const std::string& path, std::string* error) {
    auto file = ArchiveFile::Open(path, error);
    if (!file) return nullptr;
    std::vector<std::string> warnings;
    auto archive = Build(std::move(file), error, &warnings);
    for (const auto& w : warnings)
        Log::Warning("Archive " + path + ": " + w);
    return archive;
}

// The pointer leads into Contents, so it must not be used after Unload.
const Archive::Asset* Archive::Find(std::string_view name) const {
    if (!contents_) return nullptr;
    const auto it = contents_->byName.find(name);
    return it == contents_->byName.end() ? nullptr : &contents_->assets[it->second];
}

// Writes index only when it returns an asset; a name that exists with another type counts as not
// found.
const Archive::Asset* Archive::FindTyped(std::string_view name, ArchiveAssetType type,
                                         size_t* index) const {
    const Asset* asset = Find(name);
    if (!asset || asset->type != type) return nullptr;
    *index = static_cast<size_t>(asset - contents_->assets.data());
    return asset;
}

const std::vector<Archive::Asset>& Archive::Assets() const {
    return contents_ ? contents_->assets : NoAssets();
}

std::vector<std::string> Archive::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(Assets().size());
    for (const auto& a : Assets())
        names.push_back(a.name);
    return names;
}

const ArchiveManifest& Archive::Manifest() const {
    static const ArchiveManifest empty;
    return contents_ ? contents_->manifest : empty;
}

std::shared_ptr<void> Archive::LoadNow(std::string_view name, ArchiveAssetType type) {
    size_t index = 0;
    const Asset* asset = FindTyped(name, type, &index);
    if (!asset) return nullptr;
    // The registry holds weak pointers: lock gives the object while somebody still uses it and
    // null once it has been freed, in which case it is decoded again.
    if (auto live = loaded_[index].lock()) return live;
    std::string error;
    auto prepared = Prepare(*contents_->file, *asset, &error);
    return Adopt(index, std::move(prepared), error);
}

std::shared_ptr<AssetLoadJob> Archive::StartLoad(std::string_view name, ArchiveAssetType type) {
    size_t index = 0;
    if (!FindTyped(name, type, &index)) return nullptr;
    if (auto live = loaded_[index].lock()) return AssetLoadJob::Completed(std::move(live));
    // The job gets a weak pointer, so a pending load does not keep the archive alive. Two requests
    // for one asset may both decode it, since neither is registered until Adopt runs.
    auto job = std::make_shared<AssetLoadJob>(weak_from_this(), index);
    WorkerQueue::Shared().Post([job, contents = contents_, index] {
        std::string error;
        auto prepared = Prepare(*contents->file, contents->assets[index], &error);
        job->SetPrepared(std::move(prepared), std::move(error));
    });
    return job;
}

// The one place that fills loaded_, shared by immediate and background loads. A failure is logged
// here and leaves the slot as it was, so a later request tries again.
std::shared_ptr<void> Archive::Adopt(size_t index, std::shared_ptr<void> prepared,
                                     const std::string& error) {
    // A background load can finish after Unload; its result is then dropped without a log line.
    if (!contents_ || index >= loaded_.size()) return nullptr;
    // A load of the same asset may have finished first: keep one object per asset.
    if (auto live = loaded_[index].lock()) return live;
    if (!prepared) {
        Log::Error(
            "Archive " + path_ + ": " + contents_->assets[index].name +
            " could not be loaded: " + (error.empty() ? std::string("unknown error") : error));
        return nullptr;
    }
    loaded_[index] = prepared;
    return prepared;
}

// Takes an asset of any type and bypasses the registry: each call reads the entry again, and the
// result is not counted by LoadedObjectCount.
MediaBytes Archive::LoadBytes(std::string_view name) {
    const Asset* asset = Find(name);
    if (!asset) return nullptr;
    std::string error;
    auto bytes = contents_->file->Read(*asset->entry, &error);
    if (!bytes)
        Log::Error("Archive " + path_ + ": " + asset->name + " could not be read: " + error);
    return bytes;
}

size_t Archive::LoadedObjectCount() const {
    size_t n = 0;
    for (const auto& w : loaded_)
        n += w.expired() ? 0 : 1;
    return n;
}

void Archive::Unload() {
    // Gives up the archive's share only; loads still running hold theirs, and the packed file goes
    // with the last one. Clearing loaded_ frees no objects, since its pointers are weak.
    contents_.reset();
    loaded_.clear();
}

}  // namespace platform
