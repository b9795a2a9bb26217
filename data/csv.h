#pragma once
// Reader for the game's small comma-separated tables ("sounds.csv", "airplanes.csv").
// Rows are formed by counting values against the header, not by lines: a short line borrows its
// missing values from the next one. Values stay text exactly as written.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace csvpp {

using RowType = std::map<std::string, std::string>;

class CSV {
public:
    CSV() = default;
    explicit CSV(const std::string& path);

    // Replaces the text with the resource file's content; a missing file gives an empty text and
    // a zero byte ends the text.
    void open(const std::string& path);
    void set(std::string text);
    const std::string& text() const { return text_; }

    // Parses the whole text on every call.
    std::vector<RowType> read() const;

    // Pieces between separators, including the one after the last separator. With
    // `wholeDelimiter` only the full delimiter text separates, otherwise each of its characters.
    static std::vector<std::string> split(std::string_view text, std::string_view delimiters,
                                          bool skipEmpty, bool wholeDelimiter);

private:
    std::string text_;
};

}  // namespace csvpp
