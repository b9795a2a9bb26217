#pragma once
// The line-oriented reader shared by LHDictionary and LHArray. Each line is classified by the first
// property-list tag it contains; nested containers are collected as text and read again by a
// recursive parse, so every level of the tree comes from its own pass.

#include <istream>
#include <string>
#include <string_view>

namespace levels {

class LHObject;

// What a container does with the values the reader finds at its own level.
class PlistSink {
public:
    virtual ~PlistSink() = default;
    virtual bool acceptsKeys() const = 0;
    virtual void setKey(std::string key) = 0;
    virtual void store(LHObject* value) = 0;  // takes ownership
};

void readPlistLines(std::istream& stream, PlistSink& sink);

// Deeper than any real level file. The reader reads every nested block again for each level
// above it, so a file nesting far deeper would take time and memory with the square of its depth.
inline constexpr int kMaxPlistNesting = 256;

// The deepest container nesting readPlistLines reaches on this text, counted by its own line rules.
int plistNestingDepth(std::string_view text);

// Bytes after the first '>' and before the last '<'; empty when there are none between them.
std::string plistElementText(std::string_view line);
// atoi rules (blanks, sign, digits up to the first other byte; none gives 0), clamped to 32 bits.
int plistIntFromString(const std::string& text);
// strtod rules narrowed to float; no number gives 0.
float plistFloatFromString(const std::string& text);

}  // namespace levels
