#pragma once
// Text keys to owned values, kept in ascending byte order of the keys.

#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/lh_object.h"

namespace levels {

class LHArray;

class LHDictionary {
public:
    static int numberOfDicts;  // constructions, never decremented

    LHDictionary();
    explicit LHDictionary(std::istream& stream);  // reads the stream to its end
    explicit LHDictionary(const LHDictionary* other);  // deep copy
    LHDictionary(const LHDictionary& other) : LHDictionary(&other) {}
    LHDictionary& operator=(const LHDictionary&) = delete;
    virtual ~LHDictionary();

    LHObject* objectForKey(std::string_view key) const;
    LHDictionary* dictForKey(std::string_view key) const;
    LHArray* arrayForKey(std::string_view key) const;
    void* pointerForKey(std::string_view key) const;  // null unless a pointer value is stored

    // Takes ownership; replaces (and destroys) an earlier value. A null object changes nothing.
    void setObjectForKey(LHObject* object, std::string_view key);
    void removeObjectForKey(std::string_view key);
    // Moves the container stored under `key` out, with its entry; null, and the entry kept, when
    // there is none (another kind is logged as by dictForKey and arrayForKey). The loader keeps
    // what it needs of a level this way instead of copying it.
    std::unique_ptr<LHDictionary> takeDictForKey(std::string_view key);
    std::unique_ptr<LHArray> takeArrayForKey(std::string_view key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;
    std::size_t count() const { return entries_.size(); }

    void printAllKeys() const;
    void print() const;

    // The text helpers of the line reader.
    static std::string valueForField(std::string_view line);
    static int intFromString(const std::string& text);
    static float floatFromString(const std::string& text);

    // Neutral readers used by the loader: a missing key or another kind reads as 0, "", false.
    int intForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::string stringForKey(std::string_view key) const;

private:
    std::map<std::string, std::unique_ptr<LHObject>, std::less<>> entries_;
};

}  // namespace levels
