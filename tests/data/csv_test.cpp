/*
 * Checks the CSV reader from text to rows, from file to text, and its splitter alone. The table
 * cases send literal text through readText and compare whole rows, each a map from column name to
 * value, so row order counts but column order does not. Together they pin a reader that takes its
 * names from the first line and then deals the values out over those names, without regard to
 * where later lines end. The file cases point the shared search paths at a scratch directory and
 * put the old ones back afterwards.
 */
#include "data/csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/file_access.h"
#include "tests/support/scratch_dir.h"

namespace {

using csvpp::CSV;
using csvpp::RowType;
using Rows = std::vector<RowType>;

// Builds a fresh CSV on each call, so no text carries over from one case to the next.
Rows readText(const std::string& text) {
    CSV csv;
    csv.set(text);
    return csv.read();
}

struct WalkCase {
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    Rows expected;
};

class CsvWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(CsvWalk, GivesTheRowsOfTheText) { EXPECT_EQ(readText(GetParam().text), GetParam().expected); }

// Values fill the names in turn, whatever line they stand on. In "a,b,c\n1,2\n3,4,5\n" the 3
// completes the first row, and 4 and 5 form a last row that has no c at all. A blank line counts
// as one empty value. A line end after the header decides between one empty row and none.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvWalk,
    testing::Values(
        WalkCase{"LineFeeds", "name,file\njump,a.m4a\n", {{{"name", "jump"}, {"file", "a.m4a"}}}},
        WalkCase{"CarriageReturnLineFeeds", "name,file\r\njump,a.m4a\r\n", {{{"name", "jump"}, {"file", "a.m4a"}}}},
        WalkCase{"TwoRowsWithCarriageReturns",
                 "name,file\r\njump,a.m4a\r\nfall,b.m4a\r\n",
                 {{{"name", "jump"}, {"file", "a.m4a"}}, {{"name", "fall"}, {"file", "b.m4a"}}}},
        WalkCase{"LastLineWithoutLineEnd",
                 "name,file\njump,a.m4a\nfall,b.m4a",
                 {{{"name", "jump"}, {"file", "a.m4a"}}, {{"name", "fall"}, {"file", "b.m4a"}}}},
        WalkCase{"QuotedValueKeepsItsComma",
                 "name,file,size\n\"jump, high\",a.m4a,3\n",
                 {{{"name", "jump, high"}, {"file", "a.m4a"}, {"size", "3"}}}},
        WalkCase{"QuotedValueAtLineEnd",
                 "name,file\njump,\"a,b.m4a\"\nfall,c.m4a\n",
                 {{{"name", "jump"}, {"file", "a,b.m4a"}}, {{"name", "fall"}, {"file", "c.m4a"}}}},
        WalkCase{"QuotedValueAtCarriageReturnLineEnd",
                 "name,file\r\njump,\"a,b.m4a\"\r\nfall,c.m4a\r\n",
                 {{{"name", "jump"}, {"file", "a,b.m4a"}}, {{"name", "fall"}, {"file", "c.m4a"}}}},
        WalkCase{"ShortLineBorrowsFromTheNext",
                 "a,b,c\n1,2\n3,4,5\n",
                 {{{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "4"}, {"b", "5"}}}},
        WalkCase{"LongLineSpillsIntoTheNextRow",
                 "a,b\n1,2,3\n4\n",
                 {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        WalkCase{"BlankLineIsOneEmptyValue",
                 "a,b\n\n1,2\n",
                 {{{"a", ""}, {"b", "1"}}, {{"a", "2"}}}},
        WalkCase{"RepeatedColumnNameKeepsTheLaterValue", "a,a\n1,2\n", {{{"a", "2"}}}},
        WalkCase{"EmptyColumnName", "a,,b\n1,2,3\n", {{{"a", "1"}, {"", "2"}, {"b", "3"}}}},
        WalkCase{"HeaderAloneGivesOneEmptyRow", "name,file\n", {RowType{}}},
        WalkCase{"HeaderWithoutLineEndGivesNoRows", "name,file", {}},
        WalkCase{"EmptyText", "", {}},
        WalkCase{"OneByte", "a", {}}),
    [](const testing::TestParamInfo<WalkCase>& testCase) { return std::string(testCase.param.name); });

// Blanks are part of names and values, so a lookup must use "Name " with its trailing space.
TEST(CsvRead, ValuesStayAsWritten) {
    Rows rows = readText("Name , Speed\n Dart ,5.0\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("Name "), " Dart ");
    EXPECT_EQ(rows[0].at(" Speed"), "5.0");
}

// Reading does not use the text up, and set replaces it: had the second text been appended, row 0
// would still hold "a".
TEST(CsvRead, ReadsAgainOnEveryCall) {
    CSV csv;
    csv.set("k,v\na,1\n");
    EXPECT_EQ(csv.read(), csv.read());
    csv.set("k,v\nb,2\n");
    EXPECT_EQ(csv.read().at(0).at("k"), "b");
}

class CsvFile : public testing::Test {
protected:
    void SetUp() override {
        // The search paths are shared by the whole process, so they are saved before the change;
        // without the restore, later tests would inherit this fixture's directory.
        savedRoots_ = engine::FileAccess::shared().searchPaths();
        engine::FileAccess::shared().setSearchPaths({dir_.path().string()});
    }
    void TearDown() override {
        engine::FileAccess::shared().setSearchPaths(savedRoots_);
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete before a test opens it.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    zdtest::ScratchDir dir_;
    std::vector<std::string> savedRoots_;
};

TEST_F(CsvFile, OpensAResourceFile) {
    write("t.csv", "k,v\na,1\n");
    CSV csv("t.csv");
    EXPECT_EQ(csv.read(), (Rows{{{"k", "a"}, {"v", "1"}}}));
}

TEST_F(CsvFile, ZeroByteEndsTheText) {
    // The length is given because a plain literal would stop at the inner zero. The 14 bytes are 8
    // before the zero, the zero, 4 after it and the literal's own terminator.
    write("t.csv", std::string("k,v\na,1\n\0b,2\n", 14));
    CSV csv("t.csv");
    EXPECT_EQ(csv.text(), "k,v\na,1\n");
}

TEST_F(CsvFile, MissingFileGivesNoRows) {
    CSV csv;
    // Text is set first to show that a failed open also drops what was there.
    csv.set("k,v\na,1\n");
    csv.open("missing.csv");
    EXPECT_EQ(csv.text(), "");
    EXPECT_TRUE(csv.read().empty());
}

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiters;
    bool skipEmpty;
    // True takes the delimiters as one string to match whole; false lets each of their characters
    // cut by itself.
    bool wholeDelimiter;
    std::vector<std::string> expected;
};

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesThePieces) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(CSV::split(c.text, c.delimiters, c.skipEmpty, c.wholeDelimiter), c.expected);
}

// With single characters "a\r\nb" is cut twice and leaves an empty piece in the middle; with the
// whole delimiter it is cut once. An empty whole delimiter never cuts.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvSplit,
    testing::Values(SplitCase{"KeepsEmptyPieces", "a,,b", ",", false, false, {"a", "", "b"}},
                    SplitCase{"SkipsEmptyPieces", "a,,b", ",", true, false, {"a", "b"}},
                    SplitCase{"EachCharacterSeparates", "a\r\nb", "\r\n", false, false, {"a", "", "b"}},
                    SplitCase{"WholeDelimiterSeparates", "a\r\nb", "\r\n", false, true, {"a", "b"}},
                    SplitCase{"PieceAfterTheLastSeparator", "a,b,", ",", false, false, {"a", "b", ""}},
                    SplitCase{"EmptyTextIsOneEmptyPiece", "", ",", false, false, {""}},
                    SplitCase{"EmptyTextSkippedIsNothing", "", ",", true, false, {}},
                    SplitCase{"EmptyWholeDelimiterKeepsTheText", "a,b", "", false, true, {"a,b"}},
                    SplitCase{"WholeDelimiterOverlapsNothing", "abab", "ab", true, true, {}}),
    [](const testing::TestParamInfo<SplitCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace

// A line far wider than its header spills into consecutive rows, value by value.
TEST(CsvRead, WideLineSpillsIntoRowsInOrder) {
    // Must stay a multiple of 3, the number of columns: 30000 values make 10000 full rows, the
    // last starting at 29997.
    constexpr int kValues = 30000;
    std::string text = "a,b,c\n";
    for (int i = 0; i < kValues; ++i) text += (i ? "," : "") + std::to_string(i);
    text += "\n";
    Rows rows = readText(text);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kValues / 3));
    EXPECT_EQ(rows.front(), (RowType{{"a", "0"}, {"b", "1"}, {"c", "2"}}));
    EXPECT_EQ(rows.back(), (RowType{{"a", "29997"}, {"b", "29998"}, {"c", "29999"}}));
}
