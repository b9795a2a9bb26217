/*
 * Builds a tree of level dictionaries and arrays from plist text, one tag a line, and sums the
 * result up for comparison. A root function wraps a new container in a sink and runs the line
 * loop, which stores scalars at once but gathers a nested block's lines into a string. When that
 * block closes, the string goes back through the same root functions, so recursion follows the
 * nesting. The last function runs either reader on a text and returns what can be compared.
 */
#pragma once
// The level files' line reader as it was before it classified each line once: every nested block
// is collected as text and read again by its own pass, one pass a level. Kept only to check that
// the reader of the game gives the same trees, counts and log lines on the same text.

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"
#include "levels/plist_line_reader.h"
#include "tests/support/log_capture.h"

namespace zdtest::previous {

enum class LineKind {
    Key, String, Real, Integer, True, False,
    OpenDict, CloseDict, EmptyDict, OpenArray, CloseArray, EmptyArray,
    Other,
};

// The first table entry found anywhere in the line decides, so a line counts as one kind only:
// with a key and a string on one line, it is a Key. Opening, closing and empty forms cannot be
// mistaken for one another, since the slash breaks the match.
inline LineKind classify(std::string_view line) {
    constexpr struct {
        std::string_view tag;
        LineKind kind;
    } kTags[] = {
        {"<key>", LineKind::Key},         {"<string>", LineKind::String},     {"<real>", LineKind::Real},
        {"<integer>", LineKind::Integer}, {"<true/>", LineKind::True},        {"<false/>", LineKind::False},
        {"<dict>", LineKind::OpenDict},   {"</dict>", LineKind::CloseDict},   {"<dict/>", LineKind::EmptyDict},
        {"<array>", LineKind::OpenArray}, {"</array>", LineKind::CloseArray}, {"<array/>", LineKind::EmptyArray},
    };
    for (const auto& entry : kTags) {
        if (line.find(entry.tag) != std::string_view::npos) return entry.kind;
    }
    // Headers, blank lines and the continuation lines of a text land here, and the loop drops
    // them.
    return LineKind::Other;
}

// Covers only the five scalar kinds; the loop calls it for no others, so the null result never
// reaches a sink.
inline levels::LHObject* makeValue(LineKind kind, std::string_view line) {
    using levels::LHObject;
    switch (kind) {
        case LineKind::String: return new LHObject(levels::plistElementText(line));
        case LineKind::Real: return new LHObject(levels::plistFloatFromString(levels::plistElementText(line)));
        case LineKind::Integer: return new LHObject(levels::plistIntFromString(levels::plistElementText(line)));
        case LineKind::True: return new LHObject(true);
        case LineKind::False: return new LHObject(false);
        default: return nullptr;
    }
}

// Lets one loop fill either container; only a dictionary has a use for keys.
class Sink {
public:
    virtual ~Sink() = default;
    virtual bool acceptsKeys() const = 0;
    virtual void setKey(std::string key) = 0;
    virtual void store(levels::LHObject* value) = 0;
};

class DictionarySink : public Sink {
public:
    explicit DictionarySink(levels::LHDictionary& dictionary) : dictionary_(dictionary) {}
    bool acceptsKeys() const override { return true; }
    void setKey(std::string key) override { key_ = std::move(key); }
    void store(levels::LHObject* value) override { dictionary_.setObjectForKey(value, key_); }

private:
    levels::LHDictionary& dictionary_;
    // Stays set after a store, so a second value with no key line between goes in under the same
    // key.
    std::string key_;
};

class ArraySink : public Sink {
public:
    explicit ArraySink(levels::LHArray& array) : array_(array) {}
    bool acceptsKeys() const override { return false; }
    void setKey(std::string) override {}
    void store(levels::LHObject* value) override { array_.addObject(value); }

private:
    levels::LHArray& array_;
};

// Declared ahead because the loop and the two functions below call each other.
inline void readLines(std::istream& stream, Sink& sink);

// The caller takes over the raw pointer: the line loop wraps it in an object, the comparison puts
// it in a unique_ptr.
inline levels::LHDictionary* dictionaryFrom(std::istream& stream) {
    auto* dictionary = new levels::LHDictionary();
    DictionarySink sink(*dictionary);
    readLines(stream, sink);
    return dictionary;
}

inline levels::LHArray* arrayFrom(std::istream& stream) {
    auto* array = new levels::LHArray();
    ArraySink sink(*array);
    readLines(stream, sink);
    return array;
}

// Puts back the newline that getline removed; without it the block would be reread as one line and
// yield a single tag.
inline void collect(std::string& collected, std::string_view line) {
    collected.append(line);
    collected.push_back('\n');
}

// Depth counts open blocks, the container's own included. For dict, key a, array, integer 1, close
// array, close dict, it goes 1, 1, 2, 2, 1, 0: the three array lines are collected and reread by
// arrayFrom, then stored under a. A block still open when the stream ends is not stored.
inline void readLines(std::istream& stream, Sink& sink) {
    using levels::LHObject;
    int depth = 0;
    std::string collected;
    std::string line;
    while (std::getline(stream, line)) {
        const LineKind kind = classify(line);
        switch (kind) {
            case LineKind::Other:
                break;
            case LineKind::Key:
                if (depth >= 2) collect(collected, line);
                else if (sink.acceptsKeys()) sink.setKey(levels::plistElementText(line));
                break;
            case LineKind::String:
            case LineKind::Real:
            case LineKind::Integer:
            case LineKind::True:
            case LineKind::False:
                if (depth >= 2) collect(collected, line);
                else sink.store(makeValue(kind, line));
                break;
            case LineKind::OpenDict:
            case LineKind::OpenArray:
                // The limit is 1 here, not 2, because depth rises only afterwards: the nested
                // block's own opening line must be in the text, while the container's is left out.
                if (depth >= 1) collect(collected, line);
                ++depth;
                break;
            case LineKind::CloseDict:
            case LineKind::CloseArray:
                if (depth >= 2) collect(collected, line);
                --depth;
                if (depth == 1) {
                    std::istringstream nested(collected);
                    // The closing tag alone picks the container type; opening tags are only
                    // counted.
                    if (kind == LineKind::CloseDict) sink.store(new LHObject(dictionaryFrom(nested)));
                    else sink.store(new LHObject(arrayFrom(nested)));
                    collected.clear();
                } else if (depth == -1) {
                    collected.clear();
                    // A close with nothing open leaves the loop as if inside the container, so the
                    // next opening tag starts a nested value.
                    depth = 1;
                }
                break;
            case LineKind::EmptyDict:
            case LineKind::EmptyArray:
                if (depth >= 2) collect(collected, line);
                else if (kind == LineKind::EmptyDict) sink.store(new LHObject(new levels::LHDictionary()));
                else sink.store(new LHObject(new levels::LHArray()));
                break;
        }
    }
}

// What one reading of a text leaves: the printed tree and the constructions it made.
struct Reading {
    std::vector<std::string> printed;
    int objects = 0, dictionaries = 0, arrays = 0;
    bool operator==(const Reading&) const = default;
};

// Reads `text` as a root dictionary (or array) with the previous reader or the game's.
template <typename Container>
Reading readingOf(const std::string& text, bool previousReader) {
    const int objects = levels::LHObject::numberOfObjects;
    const int dictionaries = levels::LHDictionary::numberOfDicts;
    const int arrays = levels::LHArray::numberOfArrays;
    std::istringstream stream(text);
    std::unique_ptr<Container> root;
    if (!previousReader) {
        root = std::make_unique<Container>(stream);
    } else if constexpr (std::is_same_v<Container, levels::LHDictionary>) {
        root.reset(dictionaryFrom(stream));
    } else {
        root.reset(arrayFrom(stream));
    }
    // Differences from the counts taken before reading, so objects made earlier do not matter.
    Reading reading{{},
                    levels::LHObject::numberOfObjects - objects,
                    levels::LHDictionary::numberOfDicts - dictionaries,
                    levels::LHArray::numberOfArrays - arrays};
    // Starts after the reading, so only the printed tree is captured, not lines logged while
    // parsing.
    LogCapture capture;
    root->print();
    reading.printed = std::move(capture.lines);
    return reading;
}

}  // namespace zdtest::previous
