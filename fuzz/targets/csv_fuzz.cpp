// The comma-separated tables of sounds and airplanes.

#include <string>

#include "data/csv.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = zdfuzz::asText(data, size);
    csvpp::CSV table;
    table.set(std::string(text));
    const std::vector<csvpp::RowType> rows = table.read();
    const std::vector<std::string> columns = csvpp::CSV::split(text.substr(0, text.find('\n')), ",", false, false);
    // Every value of every row sits under a header column.
    for (const csvpp::RowType& row : rows) {
        ZD_FUZZ_CHECK(row.size() <= columns.size());
    }

    // The splitter on its own, with the first byte choosing its options and the next two the
    // delimiters.
    if (size >= 3) {
        const bool skipEmpty = (data[0] & 1) != 0;
        const bool wholeDelimiter = (data[0] & 2) != 0;
        const std::vector<std::string> pieces =
            csvpp::CSV::split(text.substr(3), text.substr(1, 2), skipEmpty, wholeDelimiter);
        std::size_t length = 0;
        for (const std::string& piece : pieces) {
            ZD_FUZZ_CHECK(!skipEmpty || !piece.empty());
            length += piece.size();
        }
        ZD_FUZZ_CHECK(length <= size - 3);
    }
    return 0;
}
