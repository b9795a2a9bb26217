/*
 * Builds key names, splits and rewrites comma lists, and draws weighted random positions.
 * getNewValueForKeyValue works on the output of splitToList, so empty elements vanish from the
 * list it returns.
 */
#include "model/zd_key_lists.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/random.h"

namespace zd {

std::string getKeyNameFor(const std::string& prefix, int number) { return prefix + std::to_string(number); }

std::string getKeyNameFor(const std::string& prefix, const std::string& suffix) { return prefix + suffix; }

std::vector<std::string> splitToList(const std::string& text, char delimiter) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c != delimiter) {
            token += c;
        } else if (!token.empty()) {
            tokens.push_back(std::move(token));
            // A moved-from string has unspecified content, so it is cleared before the next token.
            token.clear();
        }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return tokens;
}

// An index outside the list replaces nothing, but the "1" is still appended; an empty list becomes
// "1".
std::string getNewValueForKeyValue(const std::string& list, int index, int value) {
    const std::vector<std::string> elements = splitToList(list, ',');
    std::string result;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        result += static_cast<int>(i) == index ? std::to_string(value) : elements[i];
        result += ',';
    }
    result += '1';
    return result;
}

int sortRandomNumberForTIntIntMap(const std::map<int, int>& thresholds, int total) {
    // Nothing to pick from an empty range (and no division by zero).
    if (total <= 0) return 0;
    const std::int32_t r = engine::random31() % total;
    int result = 0;
    int position = 0;
    int previous = 0;
    for (const auto& [key, threshold] : thresholds) {
        ++position;
        // With thresholds 50 and 80 and a total of 100, a draw of 50 fits both ranges and gives 2,
        // while 90 fits none and gives 0.
        if (previous <= r && r <= threshold) result = position;
        previous = threshold;
    }
    return result;
}

}  // namespace zd
