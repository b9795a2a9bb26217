// The level files' line reader against the reader it replaced: the same text read as a root
// dictionary and as a root array by both must print the same trees and make as many objects,
// dictionaries and arrays.

#include <string>

#include "engine/core/log.h"
#include "fuzz/fuzz_target.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"
#include "tests/support/previous_plist_line_reader.h"

namespace {

template <typename Container>
bool sameReadings(const std::string& text) {
    using zdtest::previous::readingOf;
    // The construction counters are process-wide; a long run must not carry them towards overflow.
    const int objects = levels::LHObject::numberOfObjects;
    const int dictionaries = levels::LHDictionary::numberOfDicts;
    const int arrays = levels::LHArray::numberOfArrays;
    const bool same = readingOf<Container>(text, true) == readingOf<Container>(text, false);
    engine::setLogSink([](std::string_view) {});  // the printing captured, back to quiet
    levels::LHObject::numberOfObjects = objects;
    levels::LHDictionary::numberOfDicts = dictionaries;
    levels::LHArray::numberOfArrays = arrays;
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(zdfuzz::asText(data, size));
    ZD_FUZZ_CHECK(sameReadings<levels::LHDictionary>(text));
    ZD_FUZZ_CHECK(sameReadings<levels::LHArray>(text));
    return 0;
}
