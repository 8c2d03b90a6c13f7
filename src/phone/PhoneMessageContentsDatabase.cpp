/*
 * Reads the message catalogue from JSON and looks up its records by file name. Load fetches the
 * text and passes it to LoadText, which checks and converts every record before replacing the
 * list. Find then searches the registered instance, so it sees whatever the last successful load
 * left there.
 */
#include "phone/PhoneMessageContentsDatabase.h"

#include "content/Util.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

bool PhoneMessageContentsDatabase::Load(const std::string& path) {
    std::string text;
    if (platform::IoResult r = platform::File::ReadAllText(path, text); !r) {
        Util::LogErr("PhoneMessageContentsDatabase: " + r.error);
        return false;
    }
    return LoadText(text, path);
}

bool PhoneMessageContentsDatabase::LoadText(std::string_view json, const std::string& source) {
    platform::JsonValue root;
    std::string error;
    auto fail = [&](const std::string& why) {
        Util::LogErr("PhoneMessageContentsDatabase: " + source + ": " + why);
        return false;
    };
    if (!platform::Json::Parse(json, root, error)) return fail(error);
    if (!root.is_object() || !root.contains("messageDatabases") ||
        !root["messageDatabases"].is_array()) {
        return fail("expected an object with the list \"messageDatabases\"");
    }
    // Records gather in a local list, so a faulty entry halfway through returns without having
    // touched messageDatabases.
    std::vector<MessageDatabase> rows;
    const platform::JsonValue& list = root["messageDatabases"];
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::JsonValue& item = list[i];
        const std::string where = "messageDatabases[" + std::to_string(i) + "]";
        // "text" may be absent, which leaves row.text at its default, but a "text" of another type
        // rejects the whole catalogue.
        if (!item.is_object() || !item.contains("fileName") || !item["fileName"].is_string() ||
            (item.contains("text") && !item["text"].is_string())) {
            return fail(where + ": expected an object with the texts \"fileName\" and \"text\"");
        }
        MessageDatabase row;
        row.fileName = item["fileName"].get<std::string>();
        if (item.contains("text")) row.text = item["text"].get<std::string>();
        rows.push_back(std::move(row));
    }
    messageDatabases = std::move(rows);
    return true;
}

// The pointer leads into the instance's own vector, so it must not be kept across a successful
// load, which replaces that vector.
const MessageDatabase* PhoneMessageContentsDatabase::Find(std::string_view fileName) {
    if (!instance) return nullptr;
    for (const MessageDatabase& row : instance->messageDatabases) {
        if (row.fileName == fileName) return &row;
    }
    return nullptr;
}
