#pragma once
// Helpers for the persistent keys: key names made of a prefix and a number or suffix, the comma
// lists stored as settings values, and the weighted random pick over a threshold table. Pure
// functions (the pick draws from the game's one generator, engine/core/random).

#include <map>
#include <string>
#include <vector>

namespace zd {

std::string getKeyNameFor(const std::string& prefix, int number);
std::string getKeyNameFor(const std::string& prefix, const std::string& suffix);
// Tokens between delimiters; empty tokens are dropped.
std::vector<std::string> splitToList(const std::string& text, char delimiter);
// The comma list with element `index` replaced by `value` and one element "1" appended.
std::string getNewValueForKeyValue(const std::string& list, int index, int value);
// 1-based position (in key order) of the entry whose cumulative threshold range holds a
// random number below `total`; on a boundary the later entry wins; 0 when none holds it.
int sortRandomNumberForTIntIntMap(const std::map<int, int>& thresholds, int total);

}  // namespace zd
