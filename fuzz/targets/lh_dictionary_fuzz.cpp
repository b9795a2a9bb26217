// The line-oriented property-list reader of the level files, with the deep copies the loader
// makes of what it read.

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "fuzz/fuzz_target.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"

namespace {

using levels::LHArray;
using levels::LHDictionary;
using levels::LHObject;

bool sameDictionary(const LHDictionary& a, const LHDictionary& b);
bool sameArray(const LHArray& a, const LHArray& b);

bool sameObject(const LHObject& a, const LHObject& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case LHObject::Int: return a.intValue() == b.intValue();
        case LHObject::Float: {
            const float x = a.floatValue(), y = b.floatValue();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case LHObject::Bool: return a.boolValue() == b.boolValue();
        case LHObject::String: return a.stringValue() == b.stringValue();
        case LHObject::Dictionary:
            return a.dictValue() != b.dictValue() && sameDictionary(*a.dictValue(), *b.dictValue());
        case LHObject::Array: return a.arrayValue() != b.arrayValue() && sameArray(*a.arrayValue(), *b.arrayValue());
        default: return a.voidValue() == b.voidValue();
    }
}

bool sameDictionary(const LHDictionary& a, const LHDictionary& b) {
    if (a.allKeys() != b.allKeys()) return false;
    for (const std::string& key : a.allKeys()) {
        if (!sameObject(*a.objectForKey(key), *b.objectForKey(key))) return false;
    }
    return true;
}

bool sameArray(const LHArray& a, const LHArray& b) {
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!sameObject(*a.objectAtIndex(i), *b.objectAtIndex(i))) return false;
    }
    return true;
}

// Reads every key through each typed reader, as the loader does with whatever a file holds.
void readAll(const LHDictionary& dictionary) {
    for (const std::string& key : dictionary.allKeys()) {
        ZD_FUZZ_CHECK(dictionary.objectForKey(key) != nullptr);
        (void)dictionary.intForKey(key);
        (void)dictionary.floatForKey(key);
        (void)dictionary.boolForKey(key);
        (void)dictionary.stringForKey(key);
        (void)dictionary.pointerForKey(key);
        if (const LHDictionary* nested = dictionary.dictForKey(key)) readAll(*nested);
    }
}

// The construction counters are process-wide; a long run must not carry them towards overflow.
struct CounterReset {
    int objects = LHObject::numberOfObjects;
    int dicts = LHDictionary::numberOfDicts;
    int arrays = LHArray::numberOfArrays;
    ~CounterReset() {
        LHObject::numberOfObjects = objects;
        LHDictionary::numberOfDicts = dicts;
        LHArray::numberOfArrays = arrays;
    }
};

// Printing logs a line for every value; on large inputs it would cost far more than the reading
// it follows, so only inputs of this size or less are printed.
constexpr std::size_t kMaxPrintedInput = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CounterReset counters;
    const std::string text(zdfuzz::asText(data, size));
    {
        std::istringstream stream(text);
        const LHDictionary dictionary(stream);
        readAll(dictionary);
        const LHDictionary copy(&dictionary);
        ZD_FUZZ_CHECK(sameDictionary(dictionary, copy));
        if (size <= kMaxPrintedInput) dictionary.print();
    }
    {
        std::istringstream stream(text);
        const LHArray array(stream);
        const LHArray copy(&array);
        ZD_FUZZ_CHECK(sameArray(array, copy));
        if (size <= kMaxPrintedInput) array.print();
    }
    return 0;
}
