#include "platform/assets/Template.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {

// A template read from its file is parsed at its first instantiation (or ahead of it on a thread
// of its own, see ReadPlacedAhead): a scene that holds templates for screens not shown yet pays for
// them only when they are shown.
struct TemplateData {
    std::string name;
    std::string path;  // the file to read at first use; empty for templates made from text
    std::once_flag read;
    bool usable = false;
    nlohmann::json root;
    // Why the file cannot be used, logged by the first use on the main thread (a worker that
    // reads it ahead logs nothing).
    std::string fault;
    bool faultLogged = false;

    // Quiet: reading ahead, on a worker.
    const nlohmann::json* Root(bool quiet = false);
};

namespace {

std::map<std::string, std::shared_ptr<TemplateData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<TemplateData>, std::less<>> cache;
    return cache;
}

// The cache is filled on the main thread and by the workers that read templates ahead.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// The trees of the files read ahead, by path, until they are taken; and, by path, how many read
// aheads posted may still keep theirs (guarded by the cache mutex).
struct ReadAheadTrees {
    std::map<std::string, nlohmann::json, std::less<>> trees;
    std::map<std::string, int, std::less<>> awaited;
};

ReadAheadTrees& Trees() {
    static ReadAheadTrees trees;
    return trees;
}

// Made after the cache, so that the cache outlives the queue's thread.
WorkerQueue& ReadAheadQueue() {
    Cache();
    CacheMutex();
    Trees();
    static WorkerQueue queue;
    return queue;
}

bool IsTemplateName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}

// The names of the templates that a node tree places, each once, in the order met.
void CollectPlaced(const nlohmann::json& nodes, std::vector<std::string>& names) {
    if (nodes.is_array()) {
        for (const nlohmann::json& node : nodes)
            CollectPlaced(node, names);
        return;
    }
    if (!nodes.is_object()) return;
    if (auto it = nodes.find("template"); it != nodes.end() && it->is_string())
        names.push_back(it->get<std::string>());
    if (auto it = nodes.find("children"); it != nodes.end()) CollectPlaced(*it, names);
}

bool Parse(TemplateData& data, std::string_view json) {
    try {
        data.root = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        data.fault = "Template " + data.name + " is not valid JSON: " + e.what();
        data.root = nullptr;
        return false;
    }
    if (!data.root.is_object()) {
        data.fault = "Template " + data.name + " must be one object node";
        data.root = nullptr;
        return false;
    }
    return true;
}

std::shared_ptr<TemplateData> Unread(const std::string& path) {
    auto data = std::make_shared<TemplateData>();
    data->name = std::filesystem::path(path).stem().string();
    data->path = path;
    return data;
}

}  // namespace

const nlohmann::json* TemplateData::Root(bool quiet) {
    std::call_once(read, [this] {
        if (path.empty()) return;  // made from text: parsed already
        std::string text;
        if (!File::ReadAllText(path, text)) {
            fault = "Template not found: " + path;
            return;
        }
        usable = Parse(*this, text);
    });
    if (!quiet && !fault.empty() && !faultLogged) {
        faultLogged = true;
        Log::Error(fault);
    }
    return usable ? &root : nullptr;
}

const std::string& Template::Name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

Template Template::Load(std::string_view name) {
    const std::lock_guard<std::mutex> lock(CacheMutex());
    if (auto it = Cache().find(name); it != Cache().end()) {
        Template t;
        t.data_ = it->second;
        return t;
    }
    // Template names never leave the templates folder.
    if (!IsTemplateName(name)) {
        Log::Error("Not a template name: " + std::string(name));
        return {};
    }
    // A missing file is known at once; the file is read and parsed at the first
    // instantiation, which fails (logged) when it does not parse.
    const std::string path = AssetPaths::Templates() + "/" + std::string(name) + ".json";
    if (!File::Exists(path)) {
        Log::Error("Template not found: " + path);
        return {};
    }
    Template t;
    t.data_ = Unread(path);
    Cache().emplace(std::string(name), t.data_);
    return t;
}

Template Template::FromFile(const std::string& path) {
    if (!File::Exists(path)) {
        Log::Error("Template not found: " + path);
        return {};
    }
    Template t;
    t.data_ = Unread(path);
    if (!t.data_->Root()) t.data_.reset();
    return t;
}

Template Template::FromJson(std::string_view json, std::string name) {
    auto data = std::make_shared<TemplateData>();
    data->name = std::move(name);
    std::call_once(data->read, [&] { data->usable = Parse(*data, json); });
    Template t;
    if (data->usable) {
        t.data_ = std::move(data);
    } else {
        Log::Error(data->fault);
    }
    return t;
}

void Template::ClearCache() {
    const std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}

namespace {

// On the read-ahead thread.
void ReadPlaced(const std::string& path, const std::string& folder) {
    std::string text;
    nlohmann::json doc;
    if (File::Exists(path) && File::ReadAllText(path, text))
        doc = nlohmann::json::parse(text, nullptr, false);
    const bool parsed = !text.empty() && !doc.is_discarded();
    std::vector<std::string> pending;
    if (parsed)
        CollectPlaced(doc.is_object() && doc.contains("objects") ? doc.at("objects") : doc,
                      pending);
    {
        // The tree is kept for the file's build, unless that build came first.
        const std::lock_guard<std::mutex> lock(CacheMutex());
        ReadAheadTrees& trees = Trees();
        auto it = trees.awaited.find(path);
        if (it != trees.awaited.end() && it->second > 0) {
            if (--it->second == 0) trees.awaited.erase(it);
            if (parsed) trees.trees[path] = std::move(doc);
        }
    }
    std::set<std::string, std::less<>> seen;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (!IsTemplateName(name) || !seen.insert(name).second) continue;
        std::shared_ptr<TemplateData> data;
        {
            const std::lock_guard<std::mutex> lock(CacheMutex());
            if (auto it = Cache().find(name); it != Cache().end()) {
                data = it->second;
            } else {
                // A missing file is left for Load to report where the template is named.
                const std::string file = folder + "/" + name + ".json";
                if (!File::Exists(file)) continue;
                data = Unread(file);
                Cache().emplace(name, data);
            }
        }
        if (const nlohmann::json* root = data->Root(true)) CollectPlaced(*root, pending);
    }
}

}  // namespace

void Template::WaitForReadAhead() {
    ReadAheadQueue().WaitIdle();
}

bool Template::TakeReadAhead(const std::string& path, nlohmann::json& tree) {
    const std::lock_guard<std::mutex> lock(CacheMutex());
    ReadAheadTrees& trees = Trees();
    if (auto it = trees.trees.find(path); it != trees.trees.end()) {
        tree = std::move(it->second);
        trees.trees.erase(it);
        return true;
    }
    trees.awaited.erase(path);
    return false;
}

void Template::ReadPlacedAhead(std::string path) {
    {
        const std::lock_guard<std::mutex> lock(CacheMutex());
        ++Trees().awaited[path];
    }
    ReadAheadQueue().Post(
        [path = std::move(path), folder = AssetPaths::Templates()] { ReadPlaced(path, folder); });
}

SceneObject* Template::Instantiate(SceneObject* parent) const {
    if (!data_) {
        Log::Error("Instantiating an empty template");
        return nullptr;
    }
    const nlohmann::json* root = data_->Root();
    if (!root) {
        Log::Error("Template " + data_->name + " cannot be read: nothing is made of it");
        return nullptr;
    }
    std::vector<SceneObject*> roots;
    ObjectTreeBuilder builder(data_->name);
    if (!builder.Build(*root, parent, roots) || roots.empty()) return nullptr;
    return roots.front();
}

}  // namespace platform
