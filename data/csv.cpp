#include "data/csv.h"

#include <optional>

#include "engine/services/file_access.h"

namespace csvpp {

namespace {

constexpr auto npos = std::string_view::npos;

struct Value {
    std::string text;
    std::size_t next = npos;  // where the walk continues; npos when the data ends with this value
};

// A quoted value ends at the first closing quote that is followed by a comma or a line end.
Value readQuoted(std::string_view data, std::size_t p) {
    for (std::size_t e = data.find('"', p + 1); e != npos; e = data.find('"', e + 1)) {
        std::string_view rest = data.substr(e + 1);
        std::size_t separator = 0;
        if (rest.starts_with(',') || rest.starts_with('\n')) separator = 1;
        else if (rest.starts_with("\r\n")) separator = 2;
        else continue;
        return {std::string(data.substr(p + 1, e - p - 1)), e + 1 + separator};
    }
    // No closing sequence: the value runs to the end of the text.
    return {std::string(data.substr(p + 1)), npos};
}

// Ends at the next comma or line feed, whichever comes first: one scan, so a very wide line stays
// linear in its length.
Value readPlain(std::string_view data, std::size_t p) {
    std::size_t e = data.find_first_of(",\n", p);
    Value value{std::string(data.substr(p, e == npos ? npos : e - p)), e == npos ? npos : e + 1};
    if (e != npos && data[e] == '\n' && !value.text.empty() && value.text.back() == '\r') value.text.pop_back();
    return value;
}

}  // namespace

CSV::CSV(const std::string& path) { open(path); }

void CSV::open(const std::string& path) {
    std::optional<std::string> content = engine::FileAccess::shared().readFile(path);
    text_ = content ? std::move(*content) : std::string();
    if (std::size_t zero = text_.find('\0'); zero != std::string::npos) text_.resize(zero);
}

void CSV::set(std::string text) { text_ = std::move(text); }

std::vector<RowType> CSV::read() const {
    std::vector<RowType> rows;
    std::string_view text = text_;
    if (text.size() < 2) return rows;

    // The line end is decided once, from the end of the text.
    const std::size_t lineEndLength = text[text.size() - 2] == '\r' ? 2 : 1;
    std::size_t headerEnd = lineEndLength == 2 ? text.find_first_of("\r\n") : text.find('\n');
    if (headerEnd == npos) headerEnd = text.size();
    const std::vector<std::string> columns = split(text.substr(0, headerEnd), ",", false, false);

    const std::size_t dataStart = headerEnd + lineEndLength;
    if (dataStart > text.size()) return rows;
    std::string_view data = text.substr(dataStart);

    RowType row;
    std::size_t k = 0;
    std::size_t p = 0;
    while (p < data.size()) {
        if (k == columns.size()) {
            rows.push_back(std::move(row));
            row.clear();
            k = 0;
        }
        Value value = data[p] == '"' ? readQuoted(data, p) : readPlain(data, p);
        row[columns[k]] = std::move(value.text);
        ++k;
        p = value.next;
        if (p == npos) break;
    }
    rows.push_back(std::move(row));
    return rows;
}

std::vector<std::string> CSV::split(std::string_view text, std::string_view delimiters, bool skipEmpty,
                                    bool wholeDelimiter) {
    std::vector<std::string> pieces;
    auto add = [&](std::string_view piece) {
        if (!piece.empty() || !skipEmpty) pieces.emplace_back(piece);
    };
    if (wholeDelimiter && delimiters.empty()) {
        add(text);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t at = wholeDelimiter ? text.find(delimiters, start) : text.find_first_of(delimiters, start);
        if (at == npos) break;
        add(text.substr(start, at - start));
        start = at + (wholeDelimiter ? delimiters.size() : 1);
    }
    add(text.substr(start));
    return pieces;
}

}  // namespace csvpp
