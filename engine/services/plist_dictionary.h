#pragma once
// XML property lists (<plist><dict>…</dict></plist>) as nested values whose leaves are all text:
// <string>, <integer>, <real>, <date> and <data> give their text, <true/> gives "1" and <false/>
// gives "0". Dictionaries keep their keys in file order; a key repeated in one dictionary keeps
// its first position and its last value.
//
// A read gives the top value, which owns the storage of the whole tree; the values inside are
// reached by pointer or reference and live as long as the top value. Values are move-only so
// that no copy of an inner value can outlive its storage.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class PlistValue {
public:
    // Reads a file through FileAccess. Any failure (missing, unreadable, malformed) gives
    // std::nullopt and one log line naming the file.
    static std::optional<PlistValue> readFile(std::string_view name);
    // `sourceName` only names the text in the log line.
    static std::optional<PlistValue> readText(std::string_view xml, std::string_view sourceName = "text");
    // The pugixml parse options (a pugi::parse_* mask) the reads use, for measuring pugixml on
    // the same terms.
    static unsigned xmlParseOptions();

    // An empty leaf. Inline: a read makes thousands of them at once.
    PlistValue() = default;
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(PlistValue&& other) noexcept;
    PlistValue(const PlistValue&) = delete;
    PlistValue& operator=(const PlistValue&) = delete;
    ~PlistValue();

    bool isText() const { return kind_ == Kind::Text; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }

    // A leaf's text; "" for a dictionary or an array.
    const std::string& text() const { return text_; }

    // Dictionary entry by key; nullptr when absent or this is not a dictionary.
    const PlistValue* find(std::string_view key) const;
    // Array element, or a dictionary's value in file order; nullptr when out of range or a leaf.
    const PlistValue* at(std::size_t index) const { return index < size_ ? children_ + index : nullptr; }
    // Elements of an array or entries of a dictionary; 0 for a leaf.
    std::size_t size() const { return size_; }
    // A dictionary's keys in file order, parallel to at(); empty otherwise.
    std::span<const std::string> keys() const { return {keys_, keys_ == nullptr ? 0 : size_}; }

private:
    enum class Kind : std::uint8_t { Text, Dict, Array };
    struct Storage;
    friend class PlistTreeBuilder;

    Kind kind_ = Kind::Text;
    std::uint32_t size_ = 0;
    std::string text_;
    const PlistValue* children_ = nullptr;
    const std::string* keys_ = nullptr;        // dictionaries: size_ keys parallel to children_
    const std::uint32_t* keyTags_ = nullptr;   // dictionaries: length and end letters of each key
    const std::uint32_t* byKey_ = nullptr;     // large dictionaries: hash index of positions + 1
    std::unique_ptr<Storage> storage_;         // set on the top value only
};

}  // namespace engine
