/*
 * Stores LHObject values under text keys and reads them back by type. Values enter through the
 * stream constructor, which lets the plist line reader fill the map, or through setObjectForKey.
 * The typed getters go through objectForKey, and the objects and containers they return still
 * belong to the entry, so such a pointer dies when the entry is replaced or removed. The take
 * functions move a container out to the caller instead.
 */
#include "levels/lh_dictionary.h"

#include "engine/core/log.h"
#include "engine/core/number_conversions.h"
#include "levels/lh_array.h"
#include "levels/plist_line_reader.h"

namespace levels {

int LHDictionary::numberOfDicts = 0;

// The other constructors delegate here, so each new dictionary is counted once.
LHDictionary::LHDictionary() { ++numberOfDicts; }

LHDictionary::LHDictionary(std::istream& stream) : LHDictionary() { readPlistLines(stream, *this); }

LHDictionary::LHDictionary(const LHDictionary* other) : LHDictionary() {
    if (!other) return;
    // LHObject's copy constructor clones nested containers too, so the two dictionaries share
    // nothing except raw pointer values.
    for (const auto& [key, value] : other->entries_) entries_.emplace(key, std::make_unique<LHObject>(*value));
}

LHDictionary::~LHDictionary() = default;

LHObject* LHDictionary::objectForKey(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second.get();
}

LHDictionary* LHDictionary::dictForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    return object ? object->dictValue() : nullptr;
}

LHArray* LHDictionary::arrayForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    return object ? object->arrayValue() : nullptr;
}

void* LHDictionary::pointerForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    // Testing the kind first gives null for another kind without the mismatch log that voidValue
    // would write.
    return object && object->kind() == LHObject::Pointer ? object->voidValue() : nullptr;
}

// The object must come from new and have no other owner, since the map will delete it.
void LHDictionary::setObjectForKey(LHObject* object, std::string_view key) {
    if (!object) return;
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.reset(object);
    } else {
        entries_.emplace(std::string(key), std::unique_ptr<LHObject>(object));
    }
}

void LHDictionary::removeObjectForKey(std::string_view key) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) entries_.erase(found);
}

namespace {

template <class Container, class Entries, class Take>
std::unique_ptr<Container> takeEntry(Entries& entries, std::string_view key, Take take) {
    const auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    std::unique_ptr<Container> taken = take(*found->second);
    // The entry goes only once the container is out. A value of another kind, or a container
    // already taken through the object itself, gives null and stays in the map.
    if (taken) entries.erase(found);
    return taken;
}

}  // namespace

std::unique_ptr<LHDictionary> LHDictionary::takeDictForKey(std::string_view key) {
    return takeEntry<LHDictionary>(entries_, key, [](LHObject& object) { return object.takeDict(); });
}

std::unique_ptr<LHArray> LHDictionary::takeArrayForKey(std::string_view key) {
    return takeEntry<LHArray>(entries_, key, [](LHObject& object) { return object.takeArray(); });
}

void LHDictionary::removeAllObjects() { entries_.clear(); }

std::vector<std::string> LHDictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

void LHDictionary::printAllKeys() const {
    engine::logLine("Printing all keys in the dictionary");
    for (const auto& entry : entries_) engine::log("Key: %s", engine::quotedForLog(entry.first).c_str());
}

void LHDictionary::print() const {
    engine::logLine("Dict Print..........:");
    for (const auto& [key, value] : entries_) {
        engine::log("Key: %s", engine::quotedForLog(key).c_str());
        value->print();
    }
    engine::logLine("Dict END.............");
}

std::string LHDictionary::valueForField(std::string_view line) { return plistElementText(line); }
int LHDictionary::intFromString(const std::string& text) { return plistIntFromString(text); }
float LHDictionary::floatFromString(const std::string& text) { return plistFloatFromString(text); }

int LHDictionary::intForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    if (!object) return 0;
    // A plain cast of a float outside the int range is undefined behaviour, hence the helper.
    if (object->kind() == LHObject::Float) return engine::saturatingInt(object->floatValue());
    if (object->kind() == LHObject::Bool) return object->boolValue() ? 1 : 0;
    // Text is not parsed here: a String "12" is logged as a mismatch and reads as 0.
    return object->intValue();
}

float LHDictionary::floatForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    if (!object) return 0.0f;
    // An Int 3 reads as 3.0. A Bool is not converted as it is in intForKey: true is logged and
    // reads as 0.0.
    if (object->kind() == LHObject::Int) return static_cast<float>(object->intValue());
    return object->floatValue();
}

bool LHDictionary::boolForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    if (!object) return false;
    // Any nonzero Int is true, so -1 is too, but a Float 1.0 is logged and reads as false.
    if (object->kind() == LHObject::Int) return object->intValue() != 0;
    return object->boolValue();
}

std::string LHDictionary::stringForKey(std::string_view key) const {
    LHObject* object = objectForKey(key);
    // Numbers are not formatted: an Int 5 is logged and gives an empty string.
    return object ? object->stringValue() : std::string();
}

}  // namespace levels
