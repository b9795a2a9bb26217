/*
 * Feeds short property-list texts to LHDictionary and checks the tree that comes out, then builds
 * values by hand to pin down kind mismatches, copying, ownership and printing. The read() helper
 * turns a text into a root dictionary through a string stream, and later tests compare that tree
 * with the one readPlistText builds from the same text. LogCapture gathers the lines logged while
 * it is alive, so the place where a test declares it decides which messages are counted. The odd
 * inputs record line-based rules that an ordinary XML parser would not follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_object.h"
#include "levels/plist_line_reader.h"
#include "tests/support/log_capture.h"

using levels::LHArray;
using levels::LHDictionary;
using levels::LHObject;

namespace {

// The stream is gone when this returns, so the constructor has to read all it needs from the text
// at once.
std::unique_ptr<LHDictionary> read(const std::string& text) {
    std::istringstream stream(text);
    return std::make_unique<LHDictionary>(stream);
}

// Goes in front of the root in some tests and is left out in others, so the reader must cope with
// both a full file and a text that begins at the root's opening line.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

}  // namespace

// The keys are written as C, A, B and must come back sorted. Tabs, spaces, missing indentation and
// \r\n line ends are mixed on purpose, since none of them may reach a key or a value.
TEST(PlistReader, ReadsScalarsOfTheRootInKeyOrder) {
    auto root = read(std::string(kHeader) +
                     "<dict>\n\t<key>C</key>\n\t<true/>\n  <key>A</key>\n<integer>-7</integer>\n"
                     "\t\t<key>B</key>\r\n\t\t<real>2.5</real>\r\n</dict>\n</plist>\n");
    ASSERT_EQ(root->allKeys(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root->objectForKey("A")->kind(), LHObject::Int);
    EXPECT_EQ(root->objectForKey("A")->intValue(), -7);
    EXPECT_EQ(root->objectForKey("B")->kind(), LHObject::Float);
    EXPECT_FLOAT_EQ(root->objectForKey("B")->floatValue(), 2.5f);
    EXPECT_TRUE(root->objectForKey("C")->boolValue());
}

// Entities are not decoded, so "&amp;" stays five characters. An opening and closing tag with
// nothing between them store an empty string, while the self-closed form stores no entry.
TEST(PlistReader, StringsKeepTheirBytesAndEmptyElementsDiffer) {
    auto root = read(
        "<dict>\n<key>amp</key>\n<string>salt &amp; pepper</string>\n"
        "<key>empty</key>\n<string></string>\n"
        "<key>selfClosed</key>\n<string/>\n"
        "<key>date</key>\n<date>2012-01-01T00:00:00Z</date>\n</dict>\n");
    EXPECT_EQ(root->objectForKey("amp")->stringValue(), "salt &amp; pepper");
    // Tells a stored empty string from a missing key before the pointer is used.
    ASSERT_NE(root->objectForKey("empty"), nullptr);
    EXPECT_EQ(root->objectForKey("empty")->stringValue(), "");
    // Lines outside the subset store nothing, so these keys never get a value.
    EXPECT_EQ(root->objectForKey("selfClosed"), nullptr);
    EXPECT_EQ(root->objectForKey("date"), nullptr);
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"amp", "empty"}));
}

// Unlike a self-closed string, a self-closed array or dict is a value: it is stored as an empty
// container. The two elements of "list" also show that the reader returns to the right level after
// closing "inner", because the 5 lands in the array and not in the dictionary before it.
TEST(PlistReader, NestsDictionariesInArraysAndEmptyContainers) {
    auto root = read(
        "<dict>\n"
        "  <key>list</key>\n"
        "  <array>\n"
        "    <dict>\n"
        "      <key>name</key>\n      <string>coin</string>\n"
        "      <key>inner</key>\n"
        "      <dict>\n        <key>none</key>\n        <array/>\n        <key>n</key>\n        <integer>3</integer>\n      </dict>\n"
        "    </dict>\n"
        "    <integer>5</integer>\n"
        "  </array>\n"
        "  <key>empty</key>\n  <array/>\n"
        "  <key>emptyDict</key>\n  <dict/>\n"
        "</dict>\n");
    LHArray* list = root->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    LHDictionary* first = list->objectAtIndex(0)->dictValue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectForKey("name")->stringValue(), "coin");
    LHDictionary* inner = first->dictForKey("inner");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->arrayForKey("none"), nullptr);
    EXPECT_EQ(inner->arrayForKey("none")->count(), 0);
    EXPECT_EQ(inner->objectForKey("n")->intValue(), 3);
    EXPECT_EQ(list->objectAtIndex(1)->intValue(), 5);
    ASSERT_NE(root->arrayForKey("empty"), nullptr);
    EXPECT_EQ(root->arrayForKey("empty")->count(), 0);
    ASSERT_NE(root->dictForKey("emptyDict"), nullptr);
    EXPECT_EQ(root->dictForKey("emptyDict")->count(), 0u);
}

TEST(PlistReader, OddLinesFollowTheLineRules) {
    // The field intValue is compared just for rows of kind Int; the 0 in the Array row is a
    // filler.
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        int kind;
        int intValue;
    };
    // The texts are malformed or unusual, and the rows fix what the reader makes of them instead
    // of rejecting them. In the last row a line counts as one element: the key runs from the end
    // of the first tag to the last closing tag, which gives "k</key><string>v", and the 3 on the
    // next line becomes its value.
    const Case cases[] = {
        {"second value replaces the first", "<dict>\n<key>k</key>\n<integer>1</integer>\n<integer>2</integer>\n</dict>\n", "k",
         LHObject::Int, 2},
        {"value before any key goes under the empty key", "<dict>\n<integer>9</integer>\n<key>k</key>\n</dict>\n", "",
         LHObject::Int, 9},
        {"closing tag decides the kind", "<dict>\n<key>k</key>\n<dict>\n<integer>4</integer>\n</array>\n</dict>\n", "k",
         LHObject::Array, 0},
        {"stray closing tag opens the first level", "</dict>\n<key>k</key>\n<integer>6</integer>\n", "k", LHObject::Int, 6},
        {"values after the root still land on the first level",
         "<dict>\n<key>a</key>\n<integer>1</integer>\n</dict>\n<key>k</key>\n<integer>8</integer>\n", "k", LHObject::Int, 8},
        {"a key and a string on one line", "<dict>\n<key>k</key><string>v</string>\n<integer>3</integer>\n</dict>\n",
         "k</key><string>v", LHObject::Int, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = read(c.text);
        LHObject* value = root->objectForKey(c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->kind(), c.kind);
        // Asking the Array row for an integer would be a kind mismatch, so its value is not read.
        if (c.kind == LHObject::Int) {
            EXPECT_EQ(value->intValue(), c.intValue);
        }
    }
}

// Looks inside the block that the table above checks by kind alone: the opening line merely starts
// a nested block, and its closing line settles which container the lines between are read as.
TEST(PlistReader, ClosingWithArrayKeepsTheArrayElements) {
    auto root = read("<dict>\n<key>k</key>\n<dict>\n<key>x</key>\n<integer>4</integer>\n<string>s</string>\n</array>\n</dict>\n");
    LHArray* array = root->arrayForKey("k");
    ASSERT_NE(array, nullptr);
    // Read as an array, the key line is ignored and both values are elements.
    ASSERT_EQ(array->count(), 2);
    EXPECT_EQ(array->objectAtIndex(0)->intValue(), 4);
    EXPECT_EQ(array->objectAtIndex(1)->stringValue(), "s");
}

// A nested block is stored under its key when its closing line is reached. Here the text ends
// first, so "b" is missing altogether, not present and empty, while "a", read before it, stays.
TEST(PlistReader, UnclosedNestedContainerIsLost) {
    auto root = read("<dict>\n<key>a</key>\n<integer>1</integer>\n<key>b</key>\n<dict>\n<key>c</key>\n<integer>2</integer>\n");
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"a"}));
}

// With no lines at all the constructor still yields a usable dictionary, so callers get no null to
// test for.
TEST(PlistReader, EmptyTextGivesAnEmptyRoot) {
    auto root = read("");
    EXPECT_EQ(root->count(), 0u);
}

// Leading blanks and a plus sign are skipped and reading stops at the first character that does
// not fit, so "  +42abc" gives 42 and "-" gives 0. Too large an integer clamps to the int maximum,
// a case plain atoi leaves undefined. A real too large for a float becomes infinity.
TEST(PlistReader, NumberTextFollowsAtoiAndStrtod) {
    EXPECT_EQ(LHDictionary::intFromString("  +42abc"), 42);
    EXPECT_EQ(LHDictionary::intFromString("-"), 0);
    EXPECT_EQ(LHDictionary::intFromString("99999999999"), 2147483647);
    EXPECT_FLOAT_EQ(LHDictionary::floatFromString(" -1.5e1x"), -15.0f);
    EXPECT_FLOAT_EQ(LHDictionary::floatFromString("none"), 0.0f);
    EXPECT_TRUE(std::isinf(LHDictionary::floatFromString("1e300")));
    // Whatever stands outside the tags, here a tab and a carriage return, is dropped. The value
    // ends at the closing tag, not at the first '<', so "a<b" survives whole; with no closing tag
    // the result is empty.
    EXPECT_EQ(LHArray::valueForField("\t<real>0.25</real>\r"), "0.25");
    EXPECT_EQ(LHArray::valueForField("<string>a<b</string>"), "a<b");
    EXPECT_EQ(LHArray::valueForField("<string>unterminated"), "");
}

// Converting a float that is NaN or outside the range of int is undefined in C++, so intForKey has
// to handle those cases before it casts. 1e20 and -1e20 stop at the two ends of int, NaN gives 0,
// and -7.9 is cut towards zero to -7, not rounded to -8.
TEST(PlistReader, IntegerReadsOfRealsSaturate) {
    auto root = read(std::string(kHeader) +
                     "<dict>\n<key>big</key>\n<real>1e20</real>\n<key>low</key>\n<real>-1e20</real>\n"
                     "<key>nan</key>\n<real>nan</real>\n<key>cut</key>\n<real>-7.9</real>\n</dict>\n</plist>\n");
    EXPECT_EQ(root->intForKey("big"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a
    // plain negated literal would have a wider type.
    EXPECT_EQ(root->intForKey("low"), -2147483647 - 1);
    EXPECT_EQ(root->intForKey("nan"), 0);
    EXPECT_EQ(root->intForKey("cut"), -7);
}

// Asking for the wrong kind logs one line and returns zero, false, an empty string or null. The
// number that ends a message is the object's kind, not its value: the string is kind 3, and the
// object holding the value 3 is kind 0. Lines are compared in call order and word for word, so
// rewording a message or renumbering the kinds breaks this test.
TEST(PlistValues, KindMismatchLogsAndGivesNeutralValues) {
    zdtest::LogCapture log;
    LHObject text("hello");
    EXPECT_EQ(text.intValue(), 0);
    EXPECT_EQ(text.floatValue(), 0.0f);
    EXPECT_FALSE(text.boolValue());
    EXPECT_EQ(text.dictValue(), nullptr);
    EXPECT_EQ(text.arrayValue(), nullptr);
    EXPECT_EQ(text.voidValue(), nullptr);
    LHObject number(3);
    EXPECT_EQ(number.stringValue(), "");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "ERROR! Object is not a int. It is a 3", "ERROR! Object is not a float. It is a 3",
                             "ERROR! Object is not a bool. It is a 3", "ERROR! Object is not a dictionary. It is a 3",
                             "ERROR! Object is not a array. It is a 3", "ERROR! Object is not a void. It is a 3",
                             "ERROR! Object is not a string. It is a 0"}));
}

// Adding null leaves the array unchanged, so the count is 1 and index 1 is already outside. The
// indexes -1 and 1 log one line apiece, and the valid index 0 logs none, which makes two.
TEST(PlistValues, ArrayIndexOutsideTheElementsLogs) {
    zdtest::LogCapture log;
    LHArray array;
    array.addObject(new LHObject(1));
    array.addObject(nullptr);
    EXPECT_EQ(array.count(), 1);
    EXPECT_EQ(array.objectAtIndex(-1), nullptr);
    EXPECT_EQ(array.objectAtIndex(1), nullptr);
    EXPECT_NE(array.objectAtIndex(0), nullptr);
    EXPECT_EQ(log.countOf("ERROR: Index out of bounds"), 2);
}

// Containers are copied in depth, but a void pointer is copied as an address and never freed by
// the tree. The pointer here is to a local variable, so freeing it would be an error.
TEST(PlistValues, DeepCopySurvivesTheSourceAndSharesPointers) {
    int marker = 0;
    zdtest::LogCapture log;
    auto source = read("<dict>\n<key>list</key>\n<array>\n<string>a</string>\n<dict>\n<key>n</key>\n<integer>1</integer>\n</dict>\n</array>\n</dict>\n");
    source->setObjectForKey(new LHObject(static_cast<void*>(&marker)), "ptr");
    auto copy = std::make_unique<LHDictionary>(source.get());
    // The source goes before the copy is read; if the two shared nodes, the lookups below would
    // touch freed memory.
    source.reset();
    EXPECT_EQ(log.countOf("VOID TYPE SHOULD BE RELEASED BY USER"), 1);
    ASSERT_NE(copy->arrayForKey("list"), nullptr);
    EXPECT_EQ(copy->arrayForKey("list")->objectAtIndex(0)->stringValue(), "a");
    EXPECT_EQ(copy->arrayForKey("list")->objectAtIndex(1)->dictValue()->objectForKey("n")->intValue(), 1);
    EXPECT_EQ(copy->pointerForKey("ptr"), &marker);
    // "list" holds an array, so asking for it as a pointer gives null and not the array's address.
    EXPECT_EQ(copy->pointerForKey("list"), nullptr);
    EXPECT_EQ(marker, 0);
}

TEST(PlistValues, StoringAndRemovingOwnsValues) {
    LHDictionary dictionary;
    dictionary.setObjectForKey(new LHObject("first"), "k");
    dictionary.setObjectForKey(new LHObject(2.0f), "k");  // the first value is destroyed
    // Storing null is ignored: it neither erases the entry nor replaces its value, so 2.0 is still
    // found below.
    dictionary.setObjectForKey(nullptr, "k");
    EXPECT_FLOAT_EQ(dictionary.objectForKey("k")->floatValue(), 2.0f);
    EXPECT_EQ(dictionary.objectForKey("absent"), nullptr);
    EXPECT_EQ(dictionary.dictForKey("absent"), nullptr);
    EXPECT_EQ(dictionary.allKeys(), (std::vector<std::string>{"k"}));
    // The object owns the array and the dictionary owns the object, so clearing the dictionary
    // frees both.
    dictionary.setObjectForKey(new LHObject(new LHArray()), "list");
    dictionary.removeObjectForKey("k");
    EXPECT_EQ(dictionary.allKeys(), (std::vector<std::string>{"list"}));
    dictionary.removeAllObjects();
    EXPECT_EQ(dictionary.count(), 0u);
}

// Entries are printed in key order. A container prints its own heading, contents and end line in
// place, reals get six decimals, and true appears as 1.
TEST(PlistValues, PrintWritesEveryValue) {
    auto root = read("<dict>\n<key>a</key>\n<array>\n<real>1.5</real>\n<true/>\n</array>\n<key>b</key>\n<string>x</string>\n</dict>\n");
    zdtest::LogCapture log;
    root->print();
    root->printAllKeys();
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Dict Print..........:", "Key: a", "Object: Array", "Print ARRAY........",
                             "Object: 1.500000", "Object: 1", "ARRAY END..........", "Key: b", "Object: x",
                             "Dict END.............", "Printing all keys in the dictionary", "Key: a", "Key: b"}));
}

namespace {

// The number of elements or entries of the container taken from `key`; -1 when none was taken.
int takenSize(LHDictionary& dictionary, const char* key, bool asArray) {
    if (asArray) {
        // The pointer returned by the take call owns the container, which is therefore destroyed
        // on return; just its size reaches the caller.
        const std::unique_ptr<LHArray> array = dictionary.takeArrayForKey(key);
        return array ? array->count() : -1;
    }
    const std::unique_ptr<LHDictionary> table = dictionary.takeDictForKey(key);
    // The cast lets an unsigned count share the int result with -1, which stays distinct from the
    // 0 of an empty container.
    return table ? static_cast<int>(table->count()) : -1;
}

// What print() logs of a dictionary.
std::vector<std::string> printed(const LHDictionary& dictionary) {
    // A capture of its own for each call keeps the lines of two trees apart, so they can be
    // compared directly.
    zdtest::LogCapture log;
    dictionary.print();
    return log.lines;
}

}  // namespace

// Reading the text itself gives the tree reading it as a stream does and the shape plistShape
// gives, in one pass; a text nesting past the cap gives its shape and no tree.
TEST(PlistReader, ReadingTextGivesTheStreamsTreeAndTheShape) {
    std::string tooDeep = "<dict>\n";
    // Together with the root this opens one level more than the cap. The closing loop runs one
    // step further, using <=, to close the root as well.
    for (int i = 0; i < levels::kMaxPlistNesting; ++i) tooDeep += "<key>k</key>\n<dict>\n";
    for (int i = 0; i <= levels::kMaxPlistNesting; ++i) tooDeep += "</dict>\n";
    const std::string texts[] = {
        std::string(kHeader) + "<dict>\n<key>a</key>\n<array>\n<real>1.5</real>\n<dict>\n<key>n</key>\n"
                               "<integer>2</integer>\n</dict>\n</array>\n<key>b</key>\n<string>x</string>\n</dict>\n</plist>\n",
        "<dict>\n<key>open</key>\n<array>\n<string>lost</string>\n",  // cut short
        "</dict>\n<key>k</key>\n<true/>\n</array>\n",              // stray closing lines
        tooDeep,
    };
    for (const std::string& text : texts) {
        // The nested text is long, so a failure message shows just its first 60 characters.
        SCOPED_TRACE(text.substr(0, 60));
        LHDictionary fromText;
        const levels::PlistShape shape = levels::readPlistText(text, fromText);
        const levels::PlistShape expected = levels::plistShape(text);
        EXPECT_EQ(shape.deepest, expected.deepest);
        EXPECT_EQ(shape.lines, expected.lines);
        EXPECT_EQ(shape.unclosedBlockLine, expected.unclosedBlockLine);
        // Past the cap the target dictionary must stay empty, and the stream reader is not run on
        // that text.
        if (shape.deepest > levels::kMaxPlistNesting) {
            EXPECT_EQ(fromText.count(), 0u);
        } else {
            EXPECT_EQ(printed(fromText), printed(*read(text)));
        }
    }
    // Makes sure the last text really passes the cap, so that the empty-tree branch above was
    // exercised.
    EXPECT_GT(levels::plistShape(tooDeep).deepest, levels::kMaxPlistNesting);
    EXPECT_EQ(levels::plistShape(texts[1]).unclosedBlockLine, 3u);
}

// Taking a container moves it out with its entry; anything else leaves the entry where it was.
TEST(PlistValues, TakingAContainerMovesItOutWithItsEntry) {
    // Builds a fresh tree for each case, because a successful take changes the dictionary.
    const auto root = [] {
        return read("<dict>\n<key>list</key>\n<array>\n<string>a</string>\n</array>\n<key>table</key>\n<dict>\n"
                    "<key>n</key>\n<integer>1</integer>\n</dict>\n<key>text</key>\n<string>t</string>\n</dict>\n");
    };
    struct Case {
        const char* key;
        bool asArray;
        bool taken;
        // A container of the wrong kind, or a plain string, logs one line; an absent key logs
        // nothing.
        int mismatchLines;
    };
    for (const Case& c : {Case{"list", true, true, 0}, Case{"table", false, true, 0}, Case{"text", true, false, 1},
                          Case{"text", false, false, 1}, Case{"list", false, false, 1}, Case{"absent", true, false, 0},
                          Case{"absent", false, false, 0}}) {
        SCOPED_TRACE(std::string(c.key) + (c.asArray ? " as array" : " as dictionary"));
        const auto dictionary = root();
        zdtest::LogCapture log;
        // "list" and "table" hold one item each, so a successful take gives size 1.
        EXPECT_EQ(takenSize(*dictionary, c.key, c.asArray), c.taken ? 1 : -1);
        EXPECT_EQ(dictionary->objectForKey(c.key) == nullptr, c.taken || std::string(c.key) == "absent");
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.mismatchLines);
        EXPECT_EQ(dictionary->count(), c.taken ? 2u : 3u);
    }
}

// A taken container is the caller's: the object that held it has none and destroys none.
TEST(PlistValues, AnObjectWhoseContainerWasTakenHoldsNone) {
    auto object = std::make_unique<LHObject>(new LHArray());
    std::unique_ptr<LHArray> array = object->takeArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(object->arrayValue(), nullptr);
    // A second take gives null; handing out the same array twice would make two owners free it.
    EXPECT_EQ(object->takeArray(), nullptr);
    // The object goes first, so the count below would read freed memory if the object had kept its
    // array.
    object.reset();
    EXPECT_EQ(array->count(), 0);
}
