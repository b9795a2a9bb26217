#include "engine/services/plist_dictionary.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/file_access.h"

namespace engine {

// The whole tree in flat arrays reserved once to their final size, so that the values can point
// at each other while the tree is built and a read costs a handful of allocations.
struct PlistValue::Storage {
    std::vector<PlistValue> values;
    std::vector<std::string> keys;
    std::vector<std::uint32_t> byKey;
};

namespace {

// Deeper nesting than any real layout or level file; stops a broken file from exhausting the stack.
constexpr int kMaxDepth = 256;

// Dictionaries up to this size are searched by a plain scan over their keys, which beats a
// binary search at the sizes layouts use; larger ones get a sorted index.
constexpr std::uint32_t kScanLimit = 16;

// What the tree needs from the XML: text with its entities, CDATA and line ends as any XML reader
// gives them, and a lone whitespace text kept (<string> </string> is a space). Attributes,
// comments and declarations are not needed.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single;

enum class Element { Dict, Array, Text, True, False, Unknown };

// Element names against short literals, inlined: a library call per name shows in the profile.
template <std::size_t N>
bool nameIs(const char* name, const char (&expected)[N]) {
    for (std::size_t n = 0; n < N; ++n) {
        if (name[n] != expected[n]) return false;
    }
    return true;
}

// Keys are compared many times per file while dictionaries are built and searched; most
// differ in length or at an end, which spares the library call.
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           (a.empty() || (a.front() == b.front() && a.back() == b.back() && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

// A switch on the first letter, then one comparison: this runs for every value of every file.
Element classify(const char* name) {
    const auto is = [name](const auto& expected) { return nameIs(name, expected); };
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

pugi::xml_node firstElement(const pugi::xml_node& parent) {
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

void logFailure(std::string_view sourceName, std::string_view reason) {
    std::string line = "PlistValue: cannot read ";
    line += sourceName;
    line += ": ";
    line += reason;
    logLine(line);
}

}  // namespace

// Builds the tree from a flat copy of the XML below the top element, taken in one walk inside
// pugixml: stepping through its nodes from here would cost a library call per step, several
// times per node. Each container takes its block of children when it is reached and fills it in
// place; the storage was reserved from a count of the elements, so the blocks never move.
class PlistTreeBuilder {
public:
    std::string error;

    // Working lists, kept from read to read on each thread: their memory is then already there,
    // which matters as much as anything else here for a large file.
    struct Scratch;
    explicit PlistTreeBuilder(Scratch& scratch);

    std::optional<PlistValue> build(pugi::xml_node top) {
        flatten(top);
        PlistValue root;
        if (!fill(0, 1, root)) return std::nullopt;
        root.storage_ = std::make_unique<PlistValue::Storage>(std::move(storage_));
        return root;
    }

private:
    // One XML node; its subtree is the nodes after it up to `end`.
    struct Node {
        const char* text;  // an element's name, or character data
        std::uint32_t depth;
        std::uint32_t end;
        pugi::xml_node_type type;
    };

    class Collector : public pugi::xml_tree_walker {
    public:
        explicit Collector(std::vector<Node>& nodes) : nodes_(nodes) {}
        std::size_t elements = 0;
        std::size_t keys = 0;

        bool for_each(pugi::xml_node& node) override {
            const pugi::xml_node_type type = node.type();
            const bool element = type == pugi::node_element;
            const char* text = element ? node.name() : node.value();
            if (element) {
                ++elements;
                if (nameIs(text, "key")) ++keys;
            }
            nodes_.push_back({text, static_cast<std::uint32_t>(depth() + 1), 0, type});
            return true;
        }

    private:
        std::vector<Node>& nodes_;
    };

    struct Entry {
        std::string key;
        std::uint32_t value = 0;  // the node of the entry's value
        bool repeated = false;
    };

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // pugixml walks without recursion, so a broken file nesting far deeper than the tree may go
    // costs nothing here; the depth limit applies while filling.
    void flatten(pugi::xml_node top) {
        nodes_.push_back({top.name(), 0, 0, pugi::node_element});
        Collector collector(nodes_);
        top.traverse(collector);
        // Every element takes at most one value, every <key> at most one key.
        storage_.values.reserve(collector.elements);
        storage_.keys.reserve(collector.keys);
        storage_.byKey.reserve(collector.keys);

        std::vector<std::uint32_t>& open = open_;
        open.clear();
        const auto count = static_cast<std::uint32_t>(nodes_.size());
        for (std::uint32_t n = 0; n < count; ++n) {
            while (!open.empty() && nodes_[open.back()].depth >= nodes_[n].depth) {
                nodes_[open.back()].end = n;
                open.pop_back();
            }
            open.push_back(n);
        }
        for (const std::uint32_t n : open) nodes_[n].end = count;
    }

    bool isElement(std::uint32_t n) const { return nodes_[n].type == pugi::node_element; }
    bool isCharacterData(std::uint32_t n) const {
        return nodes_[n].type == pugi::node_pcdata || nodes_[n].type == pugi::node_cdata;
    }
    // The first element among the children of `parent` from `from` on; the parent's end if none.
    std::uint32_t elementFrom(std::uint32_t from, std::uint32_t parent) const {
        while (from < nodes_[parent].end && !isElement(from)) from = nodes_[from].end;
        return from;
    }
    std::uint32_t firstChildElement(std::uint32_t parent) const { return elementFrom(parent + 1, parent); }
    std::uint32_t nextElement(std::uint32_t n, std::uint32_t parent) const { return elementFrom(nodes_[n].end, parent); }

    // All character data directly inside an element (comments may split it into pieces).
    void assignTextOf(std::uint32_t element, std::string& text) const {
        const std::uint32_t first = element + 1;
        const std::uint32_t end = nodes_[element].end;
        if (first < end && nodes_[first].end == end && isCharacterData(first)) {
            text.assign(nodes_[first].text);
            return;
        }
        text.clear();
        for (std::uint32_t child = first; child < end; child = nodes_[child].end) {
            if (isCharacterData(child)) text += nodes_[child].text;
        }
    }

    // Takes `count` fresh values; never reallocates, see flatten().
    PlistValue* takeValues(std::uint32_t count) {
        std::vector<PlistValue>& values = storage_.values;
        values.resize(values.size() + count);
        return values.data() + values.size() - count;
    }

    bool fill(std::uint32_t element, int depth, PlistValue& out) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        switch (classify(nodes_[element].text)) {
            case Element::Dict: return fillDict(element, depth, out);
            case Element::Array: return fillArray(element, depth, out);
            case Element::Text: assignTextOf(element, out.text_); return true;
            case Element::True: out.text_.assign(1, '1'); return true;
            case Element::False: out.text_.assign(1, '0'); return true;
            case Element::Unknown: break;
        }
        return fail(std::string("unexpected element <") + nodes_[element].text + ">");
    }

    bool fillArray(std::uint32_t element, int depth, PlistValue& out) {
        out.kind_ = PlistValue::Kind::Array;
        const std::uint32_t end = nodes_[element].end;
        for (std::uint32_t item = firstChildElement(element); item < end; item = nextElement(item, element)) ++out.size_;
        if (out.size_ == 0) return true;
        PlistValue* children = takeValues(out.size_);
        out.children_ = children;
        for (std::uint32_t item = firstChildElement(element); item < end; item = nextElement(item, element)) {
            if (!fill(item, depth + 1, *children++)) return false;
        }
        return true;
    }

    bool fillDict(std::uint32_t element, int depth, PlistValue& out) {
        // The entries are collected first so that a repeated key can be folded into its first
        // place before the block is taken. Recursion below appends to entries_, so they are
        // reached by index.
        const std::size_t mark = entries_.size();
        const std::uint32_t end = nodes_[element].end;
        for (std::uint32_t key = firstChildElement(element); key < end; key = nextElement(key, element)) {
            if (!nameIs(nodes_[key].text, "key")) {
                return fail(std::string("<") + nodes_[key].text + "> in a dict where a <key> belongs");
            }
            Entry& entry = entries_.emplace_back();
            assignTextOf(key, entry.key);
            entry.value = nextElement(key, element);
            if (entry.value == end) return fail("key \"" + entry.key + "\" has no value");
            key = entry.value;
        }
        const auto count = static_cast<std::uint32_t>(entries_.size() - mark);
        out.kind_ = PlistValue::Kind::Dict;
        out.size_ = foldRepeatedKeys(mark, count);
        if (out.size_ > 0) {
            PlistValue* children = takeValues(out.size_);
            std::vector<std::string>& keys = storage_.keys;
            out.children_ = children;
            out.keys_ = keys.data() + keys.size();
            // All of this dictionary's keys go in before any nested dictionary adds its own.
            for (std::size_t n = mark; n < mark + count; ++n) {
                if (!entries_[n].repeated) keys.push_back(std::move(entries_[n].key));
            }
            for (std::size_t n = mark; n < mark + count; ++n) {
                if (!entries_[n].repeated && !fill(entries_[n].value, depth + 1, *children++)) return false;
            }
            if (out.size_ > kScanLimit) out.byKey_ = sortedIndex(out.keys_, out.size_);
        }
        entries_.resize(mark);
        return true;
    }

    // A repeated key keeps its first place and takes its last value: the later copies are marked
    // and their value moves to the first. Returns the number of distinct keys.
    std::uint32_t foldRepeatedKeys(std::size_t mark, std::uint32_t count) {
        Entry* entries = entries_.data() + mark;
        std::uint32_t distinct = count;
        if (count <= kScanLimit) {
            for (std::uint32_t later = 1; later < count; ++later) {
                for (std::uint32_t first = 0; first < later; ++first) {
                    if (entries[first].repeated || !sameKey(entries[first].key, entries[later].key)) continue;
                    entries[first].value = entries[later].value;
                    entries[later].repeated = true;
                    --distinct;
                    break;
                }
            }
            return distinct;
        }
        order_.resize(count);
        for (std::uint32_t n = 0; n < count; ++n) order_[n] = n;
        std::sort(order_.begin(), order_.end(), [entries](std::uint32_t a, std::uint32_t b) {
            const int order = entries[a].key.compare(entries[b].key);
            return order < 0 || (order == 0 && a < b);
        });
        for (std::uint32_t run = 0; run < count;) {
            std::uint32_t end = run + 1;
            while (end < count && entries[order_[end]].key == entries[order_[run]].key) entries[order_[end++]].repeated = true;
            entries[order_[run]].value = entries[order_[end - 1]].value;
            distinct -= end - run - 1;
            run = end;
        }
        return distinct;
    }

    // Positions 0..count-1 ordered by key (keys are distinct by now).
    const std::uint32_t* sortedIndex(const std::string* keys, std::uint32_t count) {
        std::vector<std::uint32_t>& byKey = storage_.byKey;
        const std::size_t first = byKey.size();
        for (std::uint32_t n = 0; n < count; ++n) byKey.push_back(n);
        std::sort(byKey.begin() + static_cast<std::ptrdiff_t>(first), byKey.end(),
                  [keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        return byKey.data() + first;
    }

public:
    struct Scratch {
        std::vector<Node> nodes;
        std::vector<Entry> entries;
        std::vector<std::uint32_t> open;
        std::vector<std::uint32_t> order;
    };

private:
    PlistValue::Storage storage_;
    std::vector<Node>& nodes_;
    std::vector<Entry>& entries_;
    std::vector<std::uint32_t>& open_;
    std::vector<std::uint32_t>& order_;
};

PlistTreeBuilder::PlistTreeBuilder(Scratch& scratch)
    : nodes_(scratch.nodes), entries_(scratch.entries), open_(scratch.open), order_(scratch.order) {
    nodes_.clear();
    entries_.clear();
}

PlistValue::PlistValue() = default;
PlistValue::PlistValue(PlistValue&& other) noexcept = default;
PlistValue& PlistValue::operator=(PlistValue&& other) noexcept = default;
PlistValue::~PlistValue() = default;

namespace {

// Parses in place: pugixml decodes the text inside `xml`, which only has to outlive the build.
std::optional<PlistValue> readOwnedText(std::string& xml, std::string_view sourceName) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(xml.data(), xml.size(), kParseOptions);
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
    thread_local PlistTreeBuilder::Scratch scratch;
    PlistTreeBuilder builder(scratch);
    std::optional<PlistValue> value = builder.build(top);
    if (!value) logFailure(sourceName, builder.error);
    return value;
}

}  // namespace

std::optional<PlistValue> PlistValue::readFile(std::string_view name) {
    std::optional<std::string> bytes = FileAccess::shared().readFile(name);
    if (!bytes) {
        logFailure(name, "no such resource");
        return std::nullopt;
    }
    return readOwnedText(*bytes, name);
}

std::optional<PlistValue> PlistValue::readText(std::string_view xml, std::string_view sourceName) {
    std::string copy(xml);
    return readOwnedText(copy, sourceName);
}

const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind_ != Kind::Dict) return nullptr;
    if (byKey_ == nullptr) {
        for (std::uint32_t n = 0; n < size_; ++n) {
            if (sameKey(keys_[n], key)) return children_ + n;
        }
        return nullptr;
    }
    const std::uint32_t* end = byKey_ + size_;
    const std::uint32_t* it =
        std::lower_bound(byKey_, end, key, [this](std::uint32_t index, std::string_view k) { return keys_[index] < k; });
    if (it == end || keys_[*it] != key) return nullptr;
    return children_ + *it;
}

}  // namespace engine
