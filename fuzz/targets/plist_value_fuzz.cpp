// XML property lists: the sprite sheets, animations and particle files the game reads.

#include <string>

#include "engine/services/plist_dictionary.h"
#include "fuzz/fuzz_target.h"

namespace {

// Every key of a dictionary must lead back to the value at its own position.
void walk(const engine::PlistValue& value) {
    if (value.isText()) {
        ZD_FUZZ_CHECK(value.size() == 0);
        return;
    }
    ZD_FUZZ_CHECK(value.text().empty());
    if (value.isDict()) {
        ZD_FUZZ_CHECK(value.keys().size() == value.size());
        for (std::size_t i = 0; i < value.size(); ++i) ZD_FUZZ_CHECK(value.find(value.keys()[i]) == value.at(i));
    } else {
        ZD_FUZZ_CHECK(value.keys().empty());
    }
    ZD_FUZZ_CHECK(value.at(value.size()) == nullptr);
    for (std::size_t i = 0; i < value.size(); ++i) walk(*value.at(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::PlistValue> top = engine::PlistValue::readText(zdfuzz::asText(data, size), "fuzz input");
    if (!top) return 0;
    walk(*top);
    // Moving the top value must carry the whole tree along.
    engine::PlistValue moved = std::move(*top);
    walk(moved);
    return 0;
}
