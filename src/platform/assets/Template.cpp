#include "platform/assets/Template.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/ObjectTreeBuilder.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {

struct TemplateData {
    std::string name;
    nlohmann::json root;
};

namespace {

std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>> cache;
    return cache;
}

std::shared_ptr<const TemplateData> Parse(std::string_view json, std::string name) {
    auto data = std::make_shared<TemplateData>();
    data->name = std::move(name);
    try {
        data->root = nlohmann::json::parse(json);
    } catch (const std::exception& e) {
        Log::Error("Template " + data->name + " is not valid JSON: " + e.what());
        return nullptr;
    }
    if (!data->root.is_object()) {
        Log::Error("Template " + data->name + " must be one object node");
        return nullptr;
    }
    return data;
}

}  // namespace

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
    Template t = FromFile(AssetPaths::Templates() + "/" + std::string(name) + ".json");
    if (t.data_) Cache().emplace(std::string(name), t.data_);
    return t;
}

Template Template::FromFile(const std::string& path) {
    std::string text;
    if (!File::ReadAllText(path, text)) {
        Log::Error("Template not found: " + path);
        return {};
    }
    return FromJson(text, std::filesystem::path(path).stem().string());
}

Template Template::FromJson(std::string_view json, std::string name) {
    Template t;
    t.data_ = Parse(json, std::move(name));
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
    std::vector<SceneObject*> roots;
    ObjectTreeBuilder builder(data_->name);
    if (!builder.Build(data_->root, parent, roots) || roots.empty()) return nullptr;
    return roots.front();
}

}  // namespace platform
