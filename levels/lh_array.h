#pragma once
// An ordered list of owned values, indices from 0.

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/lh_object.h"

namespace levels {

class LHDictionary;

class LHArray {
public:
    static int numberOfArrays;  // constructions, never decremented

    LHArray();
    explicit LHArray(std::istream& stream);
    explicit LHArray(const LHArray* other);  // deep copy
    LHArray(const LHArray& other) : LHArray(&other) {}
    LHArray& operator=(const LHArray&) = delete;
    virtual ~LHArray();

    void addObject(LHObject* object);  // takes ownership; null is ignored
    int count() const { return static_cast<int>(items_.size()); }
    LHObject* objectAtIndex(int index) const;  // logs and gives null outside 0 .. count-1
    void print() const;

    // Element helpers for the loader: the element's dictionary, or null (no message) when it is none.
    LHDictionary* dictAtIndex(int index) const;

    static std::string valueForField(std::string_view line);
    static int intFromString(const std::string& text);
    static float floatFromString(const std::string& text);

private:
    std::vector<std::unique_ptr<LHObject>> items_;
};

}  // namespace levels
