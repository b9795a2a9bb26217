#include "levels/plist_line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"

namespace levels {
namespace {

enum class LineKind {
    Key, String, Real, Integer, True, False,
    OpenDict, CloseDict, EmptyDict, OpenArray, CloseArray, EmptyArray,
    Other,
};

// The order of this table decides a line that holds several tags.
constexpr struct {
    std::string_view tag;
    LineKind kind;
} kTags[] = {
    {"<key>", LineKind::Key},         {"<string>", LineKind::String},     {"<real>", LineKind::Real},
    {"<integer>", LineKind::Integer}, {"<true/>", LineKind::True},        {"<false/>", LineKind::False},
    {"<dict>", LineKind::OpenDict},   {"</dict>", LineKind::CloseDict},   {"<dict/>", LineKind::EmptyDict},
    {"<array>", LineKind::OpenArray}, {"</array>", LineKind::CloseArray}, {"<array/>", LineKind::EmptyArray},
};
constexpr std::size_t kNoTag = std::size(kTags);

// The first tag of the table found anywhere in the line. Every tag starts with '<', so one walk
// over the line's '<' finds all of them.
LineKind classify(std::string_view line) {
    std::size_t first = kNoTag;
    for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        const std::string_view rest = line.substr(at);
        for (std::size_t i = 0; i < first; ++i) {
            if (rest.starts_with(kTags[i].tag)) {
                first = i;
                break;
            }
        }
        if (first == 0) break;
    }
    return first == kNoTag ? LineKind::Other : kTags[first].kind;
}

// The lines of `text` as std::getline cuts them: no empty last line after a final newline.
template <class Fn>
void forEachLine(std::string_view text, Fn fn) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        fn(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

bool opens(LineKind kind) { return kind == LineKind::OpenDict || kind == LineKind::OpenArray; }
bool closes(LineKind kind) { return kind == LineKind::CloseDict || kind == LineKind::CloseArray; }

LHObject* makeValue(LineKind kind, std::string_view line) {
    switch (kind) {
        case LineKind::String: return new LHObject(plistElementText(line));
        case LineKind::Real: return new LHObject(plistFloatFromString(plistElementText(line)));
        case LineKind::Integer: return new LHObject(plistIntFromString(plistElementText(line)));
        case LineKind::True: return new LHObject(true);
        case LineKind::False: return new LHObject(false);
        default: return nullptr;
    }
}

// Where the values read at one level of the tree go.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void setKey(std::string_view key) = 0;
    virtual void store(LHObject* value) = 0;  // takes ownership
};

class DictionarySink : public Sink {
public:
    explicit DictionarySink(LHDictionary& dictionary) : dictionary_(dictionary) {}
    void setKey(std::string_view key) override { key_ = key; }
    // The key stays current, so a second value before the next key replaces the first.
    void store(LHObject* value) override { dictionary_.setObjectForKey(value, key_); }

private:
    LHDictionary& dictionary_;
    std::string key_;
};

// An array has no keys; key lines at its level are passed over.
class ArraySink : public Sink {
public:
    explicit ArraySink(LHArray& array) : array_(array) {}
    void setKey(std::string_view) override {}
    void store(LHObject* value) override { array_.addObject(value); }

private:
    LHArray& array_;
};

// The text cut into lines as std::getline cuts them, each classified once, for every opening
// line the closing line that brings the depth back to where it was before it, and the shape the
// container lines give the text.
class ClassifiedLines {
public:
    explicit ClassifiedLines(std::string_view text) {
        const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        kinds_.reserve(lineCount);
        lines_.reserve(lineCount);
        closer_.reserve(lineCount);
        forEachLine(text, [this](std::string_view line) {
            const LineKind kind = classify(line);
            kinds_.push_back(kind);
            lines_.push_back(line);
            closer_.push_back(kOpen);
            follow(kind);
        });
        shape_.lines = lines_.size();
        if (!open_.empty()) shape_.unclosedBlockLine = open_.back() + 1;
    }

    std::size_t size() const { return lines_.size(); }
    LineKind kind(std::size_t i) const { return kinds_[i]; }
    std::string_view line(std::size_t i) const { return lines_[i]; }
    // The closing line of the block opened at line i; none when the text ends first.
    std::optional<std::size_t> closerOf(std::size_t i) const {
        return closer_[i] == kOpen ? std::nullopt : std::optional<std::size_t>(closer_[i]);
    }
    const PlistShape& shape() const { return shape_; }

private:
    static constexpr std::size_t kOpen = static_cast<std::size_t>(-1);

    // Matches the block of the line just added and counts the depth the reader reaches.
    void follow(LineKind kind) {
        const std::size_t i = lines_.size() - 1;
        if (opens(kind)) {
            shape_.deepest = std::max(shape_.deepest, ++depth_);
            open_.push_back(i);
        } else if (closes(kind)) {
            // A stray closing tag at the top restarts the count as the reader does.
            if (--depth_ == -1) depth_ = 1;
            if (!open_.empty()) {
                closer_[open_.back()] = i;
                open_.pop_back();
            }
        }
    }

    std::vector<LineKind> kinds_;
    std::vector<std::string_view> lines_;
    std::vector<std::size_t> closer_;
    std::vector<std::size_t> open_;  // the opening lines of the blocks not closed yet
    int depth_ = 0;
    PlistShape shape_;
};

void readLines(const ClassifiedLines& lines, std::size_t begin, std::size_t end, Sink& sink);

// The block from an opening line to its closing line, which alone decides what it becomes.
LHObject* readBlock(const ClassifiedLines& lines, std::size_t open, std::size_t close) {
    if (lines.kind(close) == LineKind::CloseDict) {
        auto* dictionary = new LHDictionary();
        DictionarySink sink(*dictionary);
        readLines(lines, open, close + 1, sink);
        return new LHObject(dictionary);
    }
    auto* array = new LHArray();
    ArraySink sink(*array);
    readLines(lines, open, close + 1, sink);
    return new LHObject(array);
}

// One level of the tree. The depth is 0 before the level's own opening line and 1 inside it;
// a block opened inside is read as one value and skipped to its closing line. A closing line at
// depth 0 starts the level again at depth 1. A block the text never closes is lost with
// everything after its opening line.
void readLines(const ClassifiedLines& lines, std::size_t begin, std::size_t end, Sink& sink) {
    bool inside = false;
    for (std::size_t i = begin; i < end; ++i) {
        const LineKind kind = lines.kind(i);
        switch (kind) {
            case LineKind::Other:
                break;
            case LineKind::Key:
                sink.setKey(plistElementText(lines.line(i)));
                break;
            case LineKind::String:
            case LineKind::Real:
            case LineKind::Integer:
            case LineKind::True:
            case LineKind::False:
                sink.store(makeValue(kind, lines.line(i)));
                break;
            case LineKind::OpenDict:
            case LineKind::OpenArray:
                if (!inside) {
                    inside = true;
                } else if (const std::optional<std::size_t> close = lines.closerOf(i); close && *close < end) {
                    sink.store(readBlock(lines, i, *close));
                    i = *close;
                } else {
                    return;
                }
                break;
            case LineKind::CloseDict:
            case LineKind::CloseArray:
                inside = !inside;
                break;
            case LineKind::EmptyDict:
                sink.store(new LHObject(new LHDictionary()));
                break;
            case LineKind::EmptyArray:
                sink.store(new LHObject(new LHArray()));
                break;
        }
    }
}

// In blocks: a character at a time through a stream iterator costs as much as the reading.
std::string wholeStream(std::istream& stream) {
    std::string text;
    char block[16384];
    while (stream.read(block, sizeof block) || stream.gcount() > 0) text.append(block, static_cast<std::size_t>(stream.gcount()));
    return text;
}

void readStream(std::istream& stream, Sink& sink) {
    const std::string text = wholeStream(stream);
    const ClassifiedLines lines(text);
    readLines(lines, 0, lines.size(), sink);
}

}  // namespace

std::string plistElementText(std::string_view line) {
    const auto open = line.find('>');
    const auto close = line.rfind('<');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

int plistIntFromString(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float plistFloatFromString(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isnan(value)) return NAN;
    if (value > FLT_MAX) return INFINITY;
    if (value < -FLT_MAX) return -INFINITY;
    return static_cast<float>(value);
}

PlistShape plistShape(std::string_view text) { return ClassifiedLines(text).shape(); }

PlistShape readPlistText(std::string_view text, LHDictionary& into) {
    const ClassifiedLines lines(text);
    if (lines.shape().deepest <= kMaxPlistNesting) {
        DictionarySink sink(into);
        readLines(lines, 0, lines.size(), sink);
    }
    return lines.shape();
}

void readPlistLines(std::istream& stream, LHDictionary& into) {
    DictionarySink sink(into);
    readStream(stream, sink);
}

void readPlistLines(std::istream& stream, LHArray& into) {
    ArraySink sink(into);
    readStream(stream, sink);
}

}  // namespace levels
