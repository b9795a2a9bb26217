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
    std::vector<std::uint32_t> keyTags;
    std::vector<std::uint32_t> byKey;

    // The lists of the last tree freed on this thread, emptied, for the next read to fill:
    // fresh memory for a tree of some thousand values costs page faults on every read.
    static Storage takeSpare();
    static void giveBack(Storage& storage);

private:
    struct Spare;
    static thread_local Spare spare;
    // Set once this thread's spare is gone, so that a tree freed later at exit skips it.
    static thread_local bool spareGone;
};

namespace {

// Large enough for any layout file; a bigger tree's memory goes back to the system.
constexpr std::size_t kSpareLimitBytes = std::size_t{4} << 20;

}  // namespace

struct PlistValue::Storage::Spare {
    Storage storage;
    ~Spare() { spareGone = true; }
};
thread_local bool PlistValue::Storage::spareGone = false;
thread_local PlistValue::Storage::Spare PlistValue::Storage::spare;

PlistValue::Storage PlistValue::Storage::takeSpare() {
    if (spareGone) return {};
    return std::move(spare.storage);
}

void PlistValue::Storage::giveBack(Storage& storage) {
    storage.values.clear();
    storage.keys.clear();
    storage.keyTags.clear();
    storage.byKey.clear();
    if (spareGone || spare.storage.values.capacity() != 0 ||
        storage.values.capacity() * sizeof(PlistValue) > kSpareLimitBytes)
        return;
    spare.storage = std::move(storage);
}

namespace {

// Deeper nesting than any real layout or level file; stops a broken file from exhausting the stack.
constexpr int kMaxDepth = 256;

// Dictionaries up to this size are searched by a plain scan over their key tags, which beats
// hashing at such sizes; larger ones get a hash index.
constexpr std::uint32_t kScanLimit = 32;

// FNV-1a: short keys, one pass, no library call.
std::uint32_t hashKey(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Slots of the open-addressing index of a dictionary of `count` keys: a power of two at least
// twice the count, so that probe runs stay short. Derived from the size alone, so the value
// needs no field for it.
std::uint32_t indexSlots(std::uint32_t count) {
    std::uint32_t slots = 1;
    while (slots < 2 * count) slots <<= 1;
    return slots;
}

// What the tree needs from the XML: text with its entities, CDATA and line ends as any XML reader
// gives them, and a lone whitespace text kept (<string> </string> is a space). The text that
// opens an element is kept as the element's value rather than as a node of its own, which halves
// the nodes of a property list. Attributes, comments and declarations are not needed.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single |
                                   pugi::parse_embed_pcdata;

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
// differ in length or at an end. A key's tag packs those three, so that a scan compares one
// word per key and calls the library only on a likely match.
std::uint32_t keyTag(std::string_view key) {
    if (key.empty()) return 0;
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(key.size(), 0xffff));
    return size << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8 |
           static_cast<unsigned char>(key.back());
}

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
        const char* value;  // an element's opening text, "" if none
        std::uint32_t depth;
        std::uint32_t end;
        pugi::xml_node_type type;
    };

    // Each node's subtree is closed as soon as the walk reaches a node no deeper than it, so that
    // the ends need no pass of their own. Only elements can have children and stay open.
    class Collector : public pugi::xml_tree_walker {
    public:
        Collector(std::vector<Node>& nodes, std::vector<std::uint32_t>& open) : nodes_(nodes), open_(open) {}
        std::size_t elements = 0;
        std::size_t keys = 0;

        bool for_each(pugi::xml_node& node) override {
            const pugi::xml_node_type type = node.type();
            const bool element = type == pugi::node_element;
            const char* text = element ? node.name() : node.value();
            const auto depth = static_cast<std::uint32_t>(this->depth() + 1);
            const auto n = static_cast<std::uint32_t>(nodes_.size());
            while (!open_.empty() && nodes_[open_.back()].depth >= depth) {
                nodes_[open_.back()].end = n;
                open_.pop_back();
            }
            if (element) {
                ++elements;
                if (nameIs(text, "key")) ++keys;
                open_.push_back(n);
            }
            nodes_.push_back({text, element ? node.value() : "", depth, n + 1, type});
            return true;
        }

    private:
        std::vector<Node>& nodes_;
        std::vector<std::uint32_t>& open_;
    };

    // A dictionary entry while its dictionary is built; its key and tag are already in storage.
    struct Entry {
        std::uint32_t value = 0;  // the node of the entry's value
        std::uint32_t hash = 0;   // large dictionaries only
    };

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // pugixml walks without recursion, so a broken file nesting far deeper than the tree may go
    // costs nothing here; the depth limit applies while filling.
    void flatten(pugi::xml_node top) {
        open_.clear();
        nodes_.push_back({top.name(), top.value(), 0, 1, pugi::node_element});
        open_.push_back(0);
        Collector collector(nodes_, open_);
        top.traverse(collector);
        const auto count = static_cast<std::uint32_t>(nodes_.size());
        for (const std::uint32_t n : open_) nodes_[n].end = count;
        // Every element takes at most one value, every <key> at most one key.
        storage_.values.reserve(collector.elements);
        storage_.keys.reserve(collector.keys);
        storage_.keyTags.reserve(collector.keys);
        // Each index takes fewer than four slots per key (see indexSlots).
        storage_.byKey.reserve(4 * collector.keys);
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

    // All character data directly inside an element: its opening text, then any pieces after a
    // comment or a CDATA section.
    void assignTextOf(std::uint32_t element, std::string& text) const {
        const std::uint32_t first = element + 1;
        const std::uint32_t end = nodes_[element].end;
        text.assign(nodes_[element].value);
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
        // The keys go straight into storage, where nested dictionaries cannot interleave theirs
        // because those are only built once all of this one's keys are in; a repeated key is
        // folded into its first place before the values are taken. Recursion below appends to
        // entries_, so they are reached by index.
        std::vector<std::string>& keys = storage_.keys;
        std::vector<std::uint32_t>& tags = storage_.keyTags;
        const std::size_t mark = entries_.size();
        const std::size_t firstKey = keys.size();
        const std::uint32_t end = nodes_[element].end;
        for (std::uint32_t key = firstChildElement(element); key < end; key = nextElement(key, element)) {
            if (!nameIs(nodes_[key].text, "key")) {
                return fail(std::string("<") + nodes_[key].text + "> in a dict where a <key> belongs");
            }
            std::string& text = keys.emplace_back();
            assignTextOf(key, text);
            tags.push_back(keyTag(text));
            const std::uint32_t value = nextElement(key, element);
            if (value == end) return fail("key \"" + text + "\" has no value");
            entries_.push_back({value, 0});
            key = value;
        }
        const auto count = static_cast<std::uint32_t>(entries_.size() - mark);
        out.kind_ = PlistValue::Kind::Dict;
        out.size_ = foldRepeatedKeys(mark, firstKey, count);
        if (out.size_ > 0) {
            PlistValue* children = takeValues(out.size_);
            out.children_ = children;
            out.keys_ = keys.data() + firstKey;
            out.keyTags_ = tags.data() + firstKey;
            if (out.size_ > kScanLimit) out.byKey_ = hashIndex(mark, out.size_);
            for (std::size_t n = mark; n < mark + out.size_; ++n) {
                if (!fill(entries_[n].value, depth + 1, *children++)) return false;
            }
        }
        entries_.resize(mark);
        return true;
    }

    // A repeated key keeps its first place and takes its last value: the value moves to the first
    // copy and the later copies leave the keys, tags and entries, which stay parallel. Returns the
    // number of distinct keys.
    std::uint32_t foldRepeatedKeys(std::size_t mark, std::size_t firstKey, std::uint32_t count) {
        Entry* entries = entries_.data() + mark;
        std::string* keys = storage_.keys.data() + firstKey;
        std::uint32_t* tags = storage_.keyTags.data() + firstKey;
        std::uint32_t kept = 0;
        if (count <= kScanLimit) {
            // A bit per tag: only a key whose bit is already set can repeat an earlier one.
            std::uint64_t seen = 0;
            for (std::uint32_t n = 0; n < count; ++n) {
                const std::uint32_t tag = tags[n];
                const std::uint64_t bit = std::uint64_t{1} << ((tag * 2654435761u) >> 26);
                std::uint32_t first = kept;
                if ((seen & bit) != 0) {
                    first = 0;
                    while (first < kept && (tags[first] != tag || keys[first] != keys[n])) ++first;
                }
                seen |= bit;
                if (first < kept) {
                    entries[first].value = entries[n].value;
                } else {
                    keep(entries, keys, tags, kept++, n);
                }
            }
        } else {
            // Slots hold a kept entry's number + 1; 0 is free.
            const std::uint32_t mask = indexSlots(count) - 1;
            seen_.assign(mask + 1, 0);
            for (std::uint32_t n = 0; n < count; ++n) {
                const std::uint32_t hash = hashKey(keys[n]);
                bool repeated = false;
                std::uint32_t slot = hash & mask;
                for (; seen_[slot] != 0; slot = (slot + 1) & mask) {
                    Entry& first = entries[seen_[slot] - 1];
                    if (first.hash == hash && keys[seen_[slot] - 1] == keys[n]) {
                        first.value = entries[n].value;
                        repeated = true;
                        break;
                    }
                }
                if (repeated) continue;
                entries[n].hash = hash;
                keep(entries, keys, tags, kept, n);
                seen_[slot] = ++kept;
            }
        }
        storage_.keys.resize(firstKey + kept);
        storage_.keyTags.resize(firstKey + kept);
        entries_.resize(mark + kept);
        return kept;
    }

    static void keep(Entry* entries, std::string* keys, std::uint32_t* tags, std::uint32_t to, std::uint32_t from) {
        if (to == from) return;
        entries[to] = entries[from];
        keys[to] = std::move(keys[from]);
        tags[to] = tags[from];
    }

    // The index of a dictionary whose `distinct` entries from `mark` on were folded: slots hold a
    // position + 1, found by the key's hash (see find()).
    const std::uint32_t* hashIndex(std::size_t mark, std::uint32_t distinct) {
        std::vector<std::uint32_t>& slots = storage_.byKey;
        const std::size_t first = slots.size();
        const std::uint32_t mask = indexSlots(distinct) - 1;
        slots.resize(first + mask + 1, 0);
        std::uint32_t* index = slots.data() + first;
        for (std::uint32_t position = 0; position < distinct; ++position) {
            std::uint32_t slot = entries_[mark + position].hash & mask;
            while (index[slot] != 0) slot = (slot + 1) & mask;
            index[slot] = position + 1;
        }
        return index;
    }

public:
    struct Scratch {
        std::vector<Node> nodes;
        std::vector<Entry> entries;
        std::vector<std::uint32_t> open;
        std::vector<std::uint32_t> seen;  // slots of the repeated-key check
    };

private:
    PlistValue::Storage storage_ = PlistValue::Storage::takeSpare();
    std::vector<Node>& nodes_;
    std::vector<Entry>& entries_;
    std::vector<std::uint32_t>& open_;
    std::vector<std::uint32_t>& seen_;
};

PlistTreeBuilder::PlistTreeBuilder(Scratch& scratch)
    : nodes_(scratch.nodes), entries_(scratch.entries), open_(scratch.open), seen_(scratch.seen) {
    nodes_.clear();
    entries_.clear();
}

PlistValue::PlistValue(PlistValue&& other) noexcept = default;
PlistValue& PlistValue::operator=(PlistValue&& other) noexcept = default;
PlistValue::~PlistValue() {
    if (storage_) Storage::giveBack(*storage_);
}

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

unsigned PlistValue::xmlParseOptions() { return kParseOptions; }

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
        const std::uint32_t tag = keyTag(key);
        for (std::uint32_t n = 0; n < size_; ++n) {
            if (keyTags_[n] == tag && keys_[n] == key) return children_ + n;
        }
        return nullptr;
    }
    const std::uint32_t mask = indexSlots(size_) - 1;
    for (std::uint32_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = byKey_[slot];
        if (held == 0) return nullptr;
        if (sameKey(keys_[held - 1], key)) return children_ + (held - 1);
    }
}

}  // namespace engine
