#include "platform/io/FileBatch.h"

#include <algorithm>
#include <utility>

#include "platform/io/File.h"
#include "platform/io/FileWriteStream.h"

namespace platform {

void FileBatch::Add(std::string path, std::string bytes) {
    files_.push_back({std::move(path), std::move(bytes)});
}

IoResult FileBatch::Commit() {
    committed_ = 0;
    // All files are written before any is flushed, so that the flushes share the file system's
    // journal commits instead of paying one each.
    std::vector<FileWriteStream> streams(files_.size());
    for (size_t i = 0; i < files_.size(); ++i) {
        const Entry& e = files_[i];
        IoResult r = streams[i].Open(e.path);
        if (r) r = streams[i].Write(e.bytes.data(), e.bytes.size());
        if (!r) return r;  // the streams remove their temporary files
    }
    for (FileWriteStream& stream : streams) {
        if (IoResult r = stream.Finish(); !r) return r;
    }
    std::vector<std::string> folders;
    for (size_t i = 0; i < streams.size(); ++i) {
        if (IoResult r = streams[i].Commit(false); !r) return r;
        ++committed_;
        std::string folder = File::FolderOf(files_[i].path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    for (const std::string& folder : folders)
        File::SyncFolder(folder);
    return IoResult::Ok();
}

}  // namespace platform
