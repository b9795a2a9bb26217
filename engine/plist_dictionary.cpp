#include "engine/plist_dictionary.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "engine/file_access.h"
#include "engine/log.h"

namespace engine {

// The whole tree in three flat arrays: few allocations and good locality, which is what keeps
// reading a large layout cheap.
struct PlistValue::Storage {
    std::vector<PlistValue> values;
    std::vector<std::string> keys;
    std::vector<std::uint32_t> byKey;
};

namespace {

// Deeper nesting than any real layout or level file; stops a broken file from exhausting the stack.
constexpr int kMaxDepth = 256;

enum class Element { Dict, Array, Text, True, False, Unknown };

// A switch on the first letter, then one comparison: this runs for every value of every file.
Element classify(const char* name) {
    const auto is = [name](const char* expected) { return std::strcmp(name, expected) == 0; };
    switch (name[0]) {
        case 'd': return is("dict") ? Element::Dict : (is("date") || is("data")) ? Element::Text : Element::Unknown;
        case 'a': return is("array") ? Element::Array : Element::Unknown;
        case 's': return is("string") ? Element::Text : Element::Unknown;
        case 'i': return is("integer") ? Element::Text : Element::Unknown;
        case 'r': return is("real") ? Element::Text : Element::Unknown;
        case 't': return is("true") ? Element::True : Element::Unknown;
        case 'f': return is("false") ? Element::False : Element::Unknown;
        default: return Element::Unknown;
    }
}

bool isCharacterData(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// All character data directly inside an element (comments may split it into pieces).
std::string textOf(const pugi::xml_node& element) {
    const pugi::xml_node first = element.first_child();
    if (!first) return {};
    if (!first.next_sibling() && isCharacterData(first)) return first.value();
    std::string text;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        if (isCharacterData(child)) text += child.value();
    }
    return text;
}

pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

pugi::xml_node firstElement(const pugi::xml_node& parent) { return nextElement(parent.first_child()); }

void logFailure(std::string_view sourceName, std::string_view reason) {
    std::string line = "PlistValue: cannot read ";
    line += sourceName;
    line += ": ";
    line += reason;
    logLine(line);
}

}  // namespace

// Builds the flat arrays in one pass over the XML. A container's children are collected on a
// scratch stack (their own children are already placed), then moved to the storage as one block.
// Blocks are addressed by index while the arrays grow and turned into pointers at the end.
class PlistTreeBuilder {
public:
    std::string error;

    std::optional<PlistValue> build(const pugi::xml_node& top) {
        PlistValue root;
        Layout rootLayout;
        if (!fill(top, 1, root, rootLayout)) return std::nullopt;
        link(root, rootLayout);
        for (std::size_t n = 0; n < values_.size(); ++n) link(values_[n], layout_[n]);
        root.storage_ = std::make_unique<PlistValue::Storage>(
            PlistValue::Storage{std::move(values_), std::move(keys_), std::move(byKey_)});
        return root;
    }

private:
    // Where a container's children, keys and key order start in the storage.
    struct Layout {
        std::uint32_t firstChild = 0;
        std::uint32_t firstKey = 0;
        std::uint32_t firstByKey = 0;
    };

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    void link(PlistValue& value, const Layout& layout) {
        if (value.size_ == 0) return;
        value.children_ = values_.data() + layout.firstChild;
        if (value.kind_ == PlistValue::Kind::Dict) {
            value.keys_ = keys_.data() + layout.firstKey;
            value.byKey_ = byKey_.data() + layout.firstByKey;
        }
    }

    bool fill(const pugi::xml_node& element, int depth, PlistValue& out, Layout& layout) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        switch (classify(element.name())) {
            case Element::Dict: return fillDict(element, depth, out, layout);
            case Element::Array: return fillArray(element, depth, out, layout);
            case Element::Text: out.text_ = textOf(element); return true;
            case Element::True: out.text_ = "1"; return true;
            case Element::False: out.text_ = "0"; return true;
            case Element::Unknown: break;
        }
        return fail(std::string("unexpected element <") + element.name() + ">");
    }

    bool pushChild(const pugi::xml_node& element, int depth) {
        PlistValue child;
        Layout childLayout;
        if (!fill(element, depth + 1, child, childLayout)) return false;
        scratch_.push_back(std::move(child));
        scratchLayout_.push_back(childLayout);
        return true;
    }

    // Moves the scratch entries from `mark` on into the storage; returns the block's start.
    std::uint32_t placeChildren(std::size_t mark) {
        const auto first = static_cast<std::uint32_t>(values_.size());
        values_.insert(values_.end(), std::make_move_iterator(scratch_.begin() + static_cast<std::ptrdiff_t>(mark)),
                       std::make_move_iterator(scratch_.end()));
        layout_.insert(layout_.end(), scratchLayout_.begin() + static_cast<std::ptrdiff_t>(mark), scratchLayout_.end());
        scratch_.resize(mark);
        scratchLayout_.resize(mark);
        return first;
    }

    bool fillArray(const pugi::xml_node& element, int depth, PlistValue& out, Layout& layout) {
        const std::size_t mark = scratch_.size();
        for (pugi::xml_node item = firstElement(element); item; item = nextElement(item.next_sibling())) {
            if (!pushChild(item, depth)) return false;
        }
        out.kind_ = PlistValue::Kind::Array;
        out.size_ = static_cast<std::uint32_t>(scratch_.size() - mark);
        layout.firstChild = placeChildren(mark);
        return true;
    }

    bool fillDict(const pugi::xml_node& element, int depth, PlistValue& out, Layout& layout) {
        const std::size_t mark = scratch_.size();
        const std::size_t keyMark = scratchKeys_.size();
        // Elements alternate <key> and value.
        for (pugi::xml_node key = firstElement(element); key; key = nextElement(key.next_sibling())) {
            if (std::strcmp(key.name(), "key") != 0) {
                return fail(std::string("<") + key.name() + "> in a dict where a <key> belongs");
            }
            const pugi::xml_node entry = nextElement(key.next_sibling());
            if (!entry) return fail("key \"" + textOf(key) + "\" has no value");
            if (!pushChild(entry, depth)) return false;
            scratchKeys_.push_back(textOf(key));
            key = entry;
        }
        std::size_t count = scratch_.size() - mark;
        layout.firstKey = static_cast<std::uint32_t>(keys_.size());
        keys_.insert(keys_.end(), std::make_move_iterator(scratchKeys_.begin() + static_cast<std::ptrdiff_t>(keyMark)),
                     std::make_move_iterator(scratchKeys_.end()));
        scratchKeys_.resize(keyMark);
        layout.firstChild = placeChildren(mark);
        layout.firstByKey = static_cast<std::uint32_t>(byKey_.size());
        if (!sortKeys(layout, count)) count = mergeRepeatedKeys(layout, count);
        out.kind_ = PlistValue::Kind::Dict;
        out.size_ = static_cast<std::uint32_t>(count);
        return true;
    }

    // Appends the positions 0..count-1 to byKey_ ordered by key, equal keys in file order.
    // Returns false when a key repeats.
    bool sortKeys(const Layout& layout, std::size_t count) {
        for (std::uint32_t n = 0; n < count; ++n) byKey_.push_back(n);
        const std::string* keys = keys_.data() + layout.firstKey;
        const auto begin = byKey_.begin() + layout.firstByKey;
        std::sort(begin, byKey_.end(), [keys](std::uint32_t a, std::uint32_t b) {
            const int order = keys[a].compare(keys[b]);
            return order < 0 || (order == 0 && a < b);
        });
        return std::adjacent_find(begin, byKey_.end(), [keys](std::uint32_t a, std::uint32_t b) {
                   return keys[a] == keys[b];
               }) == byKey_.end();
    }

    // A repeated key keeps its first position and takes its last value; later copies are dropped
    // and the entries closed up. The dictionary's blocks are the last ones in the storage, so
    // they can shrink in place. Returns the number of entries left.
    std::size_t mergeRepeatedKeys(const Layout& layout, std::size_t count) {
        const std::vector<std::uint32_t> order(byKey_.begin() + layout.firstByKey, byKey_.end());
        std::vector<bool> dropped(count, false);
        for (std::size_t run = 0; run < count;) {
            std::size_t end = run + 1;
            while (end < count && keys_[layout.firstKey + order[end]] == keys_[layout.firstKey + order[run]]) ++end;
            if (end - run > 1) {
                moveEntry(layout, order[end - 1], order[run]);
                for (std::size_t n = run + 1; n < end; ++n) dropped[order[n]] = true;
            }
            run = end;
        }
        std::uint32_t kept = 0;
        for (std::uint32_t n = 0; n < count; ++n) {
            if (dropped[n]) continue;
            if (kept != n) moveEntry(layout, n, kept);
            ++kept;
        }
        values_.resize(layout.firstChild + kept);
        layout_.resize(layout.firstChild + kept);
        keys_.resize(layout.firstKey + kept);
        byKey_.resize(layout.firstByKey);
        sortKeys(layout, kept);
        return kept;
    }

    // Moves one entry within a dictionary's blocks; `from` and `to` differ.
    void moveEntry(const Layout& layout, std::uint32_t from, std::uint32_t to) {
        values_[layout.firstChild + to] = std::move(values_[layout.firstChild + from]);
        layout_[layout.firstChild + to] = layout_[layout.firstChild + from];
        keys_[layout.firstKey + to] = std::move(keys_[layout.firstKey + from]);
    }

    std::vector<PlistValue> values_;
    std::vector<Layout> layout_;
    std::vector<std::string> keys_;
    std::vector<std::uint32_t> byKey_;
    std::vector<PlistValue> scratch_;
    std::vector<Layout> scratchLayout_;
    std::vector<std::string> scratchKeys_;
};

PlistValue::PlistValue(PlistValue&& other) noexcept = default;
PlistValue& PlistValue::operator=(PlistValue&& other) noexcept = default;
PlistValue::~PlistValue() = default;

std::optional<PlistValue> PlistValue::readFile(std::string_view name) {
    const std::optional<std::string> bytes = FileAccess::shared().readFile(name);
    if (!bytes) {
        logFailure(name, "no such resource");
        return std::nullopt;
    }
    return readText(*bytes, name);
}

std::optional<PlistValue> PlistValue::readText(std::string_view xml, std::string_view sourceName) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        logFailure(sourceName, std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        logFailure(sourceName, "root element is not <plist>");
        return std::nullopt;
    }
    const pugi::xml_node top = firstElement(root);
    if (!top) {
        logFailure(sourceName, "empty property list");
        return std::nullopt;
    }
    PlistTreeBuilder builder;
    std::optional<PlistValue> value = builder.build(top);
    if (!value) logFailure(sourceName, builder.error);
    return value;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind_ != Kind::Dict || size_ == 0) return nullptr;
    const std::uint32_t* end = byKey_ + size_;
    const std::uint32_t* it =
        std::lower_bound(byKey_, end, key, [this](std::uint32_t index, std::string_view k) { return keys_[index] < k; });
    if (it == end || keys_[*it] != key) return nullptr;
    return children_ + *it;
}

}  // namespace engine
