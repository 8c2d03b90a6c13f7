#include "platform/assets/Template.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {

// A template read from its file is parsed at its first instantiation: a scene that holds
// templates for screens not shown yet pays for them only when they are shown.
struct TemplateData {
    std::string name;
    std::string path;  // the file to read at first use; empty for templates made from text
    std::once_flag read;
    bool usable = false;
    nlohmann::json root;

    const nlohmann::json* Root();
};

namespace {

std::map<std::string, std::shared_ptr<TemplateData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<TemplateData>, std::less<>> cache;
    return cache;
}

bool Parse(TemplateData& data, std::string_view json) {
    try {
        data.root = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        Log::Error("Template " + data.name + " is not valid JSON: " + e.what());
        data.root = nullptr;
        return false;
    }
    if (!data.root.is_object()) {
        Log::Error("Template " + data.name + " must be one object node");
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

const nlohmann::json* TemplateData::Root() {
    std::call_once(read, [this] {
        if (path.empty()) return;  // made from text: parsed already
        std::string text;
        if (!File::ReadAllText(path, text)) {
            Log::Error("Template not found: " + path);
            return;
        }
        usable = Parse(*this, text);
    });
    return usable ? &root : nullptr;
}

const std::string& Template::Name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

Template Template::Load(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) {
        Template t;
        t.data_ = it->second;
        return t;
    }
    // Template names never leave the templates folder.
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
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
    if (data->usable) t.data_ = std::move(data);
    return t;
}

void Template::ClearCache() {
    Cache().clear();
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
