#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/SharedDataObject.h"
#include "phone/MessageDatabase.h"

// The phone's message catalogue: the texts of the bubbles, by the file name the script gives.
// Authored data, registered once at start-up.
//
// File (data/phone_messages.json):
//   { "messageDatabases": [ { "fileName": "mailText_0101_01_01", "text": "..." } ] }
class PhoneMessageContentsDatabase : public SharedDataObject<PhoneMessageContentsDatabase> {
public:
    static constexpr const char* ClassName = "PhoneMessageContentsDatabase";
    static constexpr const char* FileName = "phone_messages.json";

    std::vector<MessageDatabase> messageDatabases;

    void Init() { Register(this); }
    // Replaces the records from the file; false, with the reason logged and the records
    // unchanged, when the file is missing or does not hold a catalogue.
    bool Load(const std::string& path);
    bool LoadText(std::string_view json, const std::string& source);

    static std::vector<MessageDatabase>& MessageDatabases() { return Instance().messageDatabases; }
    // The first record with exactly this file name, searched from the first; null when none or
    // when no catalogue is registered.
    static const MessageDatabase* Find(std::string_view fileName);
};
