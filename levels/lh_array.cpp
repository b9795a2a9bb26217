/*
 * Fills, copies and reads a list that owns its values. The text parsing is left to the shared
 * plist functions, which also add the elements when a list is read from a stream.
 */
#include "levels/lh_array.h"

#include "engine/core/log.h"
#include "levels/lh_dictionary.h"
#include "levels/plist_line_reader.h"

namespace levels {

int LHArray::numberOfArrays = 0;

LHArray::LHArray() { ++numberOfArrays; }

// Delegating first counts the instance and completes the empty list before the reader adds to it.
LHArray::LHArray(std::istream& stream) : LHArray() { readPlistLines(stream, *this); }

LHArray::LHArray(const LHArray* other) : LHArray() {
    if (!other) return;
    items_.reserve(other->items_.size());
    // Each value is copied into a new object, so the two lists never own the same one.
    for (const auto& item : other->items_) items_.push_back(std::make_unique<LHObject>(*item));
}

LHArray::~LHArray() = default;

void LHArray::addObject(LHObject* object) {
    if (object) items_.emplace_back(object);
}

LHObject* LHArray::objectAtIndex(int index) const {
    if (index < 0 || index >= count()) {
        engine::logLine("ERROR: Index out of bounds");
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)].get();
}

LHDictionary* LHArray::dictAtIndex(int index) const {
    // A bad index is still logged here; only an element of another kind gives null silently.
    LHObject* object = objectAtIndex(index);
    return object && object->kind() == LHObject::Dictionary ? object->dictValue() : nullptr;
}

void LHArray::print() const {
    engine::logLine("Print ARRAY........");
    for (const auto& item : items_) item->print();
    engine::logLine("ARRAY END..........");
}

std::string LHArray::valueForField(std::string_view line) { return plistElementText(line); }
int LHArray::intFromString(const std::string& text) { return plistIntFromString(text); }
float LHArray::floatFromString(const std::string& text) { return plistFloatFromString(text); }

}  // namespace levels
