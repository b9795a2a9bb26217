#pragma once
// The line-oriented reader behind LHDictionary and LHArray. Each line is classified once by the
// first property-list tag of a fixed order it contains; a nested container is the block from an
// opening line to the closing line that brings the depth back, and the closing line alone decides
// whether it becomes a dictionary or an array. Lines are classified and blocks matched in one
// pass over the text, and every level of the tree reads its own lines from that.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace levels {

class LHArray;
class LHDictionary;

// Reads the whole stream into the container; what a line holds outside the subset is passed over.
void readPlistLines(std::istream& stream, LHDictionary& into);
void readPlistLines(std::istream& stream, LHArray& into);

// Deeper than any real level file. The reader descends one call a level, so a file nesting far
// deeper could run out of stack.
inline constexpr int kMaxPlistNesting = 256;

// What the container lines of a text say about it, counted by readPlistLines' own line rules.
struct PlistShape {
    int deepest = 0;        // the deepest container nesting the reader reaches
    std::size_t lines = 0;  // as the reader cuts them
    // The line (counted from 1) that opened the innermost block the text ends inside; 0 when every
    // block is closed. A text cut short ends inside its blocks.
    std::size_t unclosedBlockLine = 0;
};
PlistShape plistShape(std::string_view text);

// Reads `text` into `into` as readPlistLines does, in the same pass that takes its shape, unless
// it nests deeper than kMaxPlistNesting; then nothing is read. Gives the shape either way.
PlistShape readPlistText(std::string_view text, LHDictionary& into);

// Bytes after the first '>' and before the last '<'; empty when there are none between them.
std::string plistElementText(std::string_view line);
// atoi rules (blanks, sign, digits up to the first other byte; none gives 0), clamped to 32 bits.
int plistIntFromString(const std::string& text);
// strtod rules narrowed to float; no number gives 0.
float plistFloatFromString(const std::string& text);

}  // namespace levels
