/*
 * Checks that PlistValue turns property list XML into a tree of dictionaries, arrays and text
 * leaves, read through find, at, keys and text. Dictionaries keep file order, and a repeated key
 * is folded into its first place with its last value. Asking a value for something its kind lacks
 * gives null or empty text, while unreadable input gives no value at all and one log line. Most
 * tests parse a string with readText; the last goes through the search paths of the shared
 * FileAccess.
 */
#include "engine/services/plist_dictionary.h"

#include <gtest/gtest.h>

#include "engine/services/file_access.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"

namespace {

using engine::PlistValue;
using zdtest::LogCapture;

// Wraps a body in the XML header and <plist> element, so a test spells out only the content. Error
// cases that need a different outer document skip it.
std::string plist(std::string_view body) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)") + std::string(body) + "</plist>";
}

TEST(PlistValue, EveryLeafKindReadsAsText) {
    // Leaves are not converted to numbers or bytes: integers, reals, dates and data keep their
    // written text, and true and false become 1 and 0. Entities are resolved, a string of blanks
    // keeps its blanks, and text broken up by a comment or CDATA is joined, so ab and cd give
    // abcd.
    const auto value = PlistValue::readText(plist(R"(<dict>
        <key>s</key><string>Hello &amp; bye</string>
        <key>i</key><integer>-12</integer>
        <key>r</key><real>12.7</real>
        <key>t</key><true/>
        <key>f</key><false/>
        <key>d</key><date>2013-05-01T10:00:00Z</date>
        <key>b</key><data>AAEC</data>
        <key>empty</key><string/>
        <key>spaces</key><string>  </string>
        <key>cdata</key><string><![CDATA[<raw>]]></string>
        <key>split</key><string>ab<!-- note -->cd</string>
        <key>mixed</key><string>a<![CDATA[b]]>c</string>
    </dict>)"));
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isDict());
    // Listed in file order, because the index n is also used for keys() and at().
    const std::pair<const char*, const char*> expected[] = {
        {"s", "Hello & bye"}, {"i", "-12"}, {"r", "12.7"}, {"t", "1"}, {"f", "0"},
        {"d", "2013-05-01T10:00:00Z"}, {"b", "AAEC"}, {"empty", ""}, {"spaces", "  "}, {"cdata", "<raw>"},
        {"split", "abcd"}, {"mixed", "abc"},
    };
    ASSERT_EQ(value->size(), std::size(expected));
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        const auto& [key, text] = expected[n];
        EXPECT_EQ(value->keys()[n], key);
        const PlistValue* leaf = value->find(key);
        ASSERT_NE(leaf, nullptr) << key;
        EXPECT_TRUE(leaf->isText()) << key;
        EXPECT_EQ(leaf->text(), text) << key;
        // Compares addresses: both lookups must lead to the same stored value, not to equal
        // copies.
        EXPECT_EQ(value->at(n), leaf) << "at() follows file order";
    }
}

TEST(PlistValue, ALeafCanBeTheTopValue) {
    // A blank string is content here, unlike the line breaks and indents between elements, so it
    // must survive even as the only value.
    const auto spaced = PlistValue::readText(plist("<string> </string>"));
    ASSERT_TRUE(spaced);
    ASSERT_TRUE(spaced->isText());
    EXPECT_EQ(spaced->text(), " ");
    const auto number = PlistValue::readText(plist("<integer>7</integer>"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), "7");
}

TEST(PlistValue, NestsDictionariesAndArraysInFileOrder) {
    const auto value = PlistValue::readText(plist(R"(<dict>
        <key>zeta</key><array>
            <dict><key>name</key><string>first</string><key>position</key><array><real>1</real><real>2.5</real></array></dict>
            <array/>
            <string>leaf</string>
        </array>
        <key>alpha</key><dict/>
        <key>mid</key><integer>3</integer>
        <key>mid</key><integer>4</integer>
    </dict>)"));
    ASSERT_TRUE(value);
    const auto keys = value->keys();
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // The key mid appears twice but is listed once in keys() above.
    EXPECT_EQ(value->find("mid")->text(), "4") << "a repeated key keeps the last value";

    const PlistValue* children = value->find("zeta");
    ASSERT_TRUE(children && children->isArray());
    ASSERT_EQ(children->size(), 3u);
    const PlistValue* node = children->at(0);
    ASSERT_TRUE(node->isDict());
    EXPECT_EQ(node->find("name")->text(), "first");
    const PlistValue* position = node->find("position");
    ASSERT_TRUE(position->isArray());
    EXPECT_EQ(position->at(1)->text(), "2.5");
    // The array has two elements, so index 2 is the first one past the end and gives null.
    EXPECT_EQ(position->at(2), nullptr);
    EXPECT_TRUE(children->at(1)->isArray());
    EXPECT_EQ(children->at(1)->size(), 0u);
    EXPECT_EQ(children->at(2)->text(), "leaf");

    EXPECT_TRUE(value->find("alpha")->isDict());
    EXPECT_EQ(value->find("absent"), nullptr);
    // Using the wrong accessor for a kind is allowed: find on an array and at on a leaf give null,
    // and text on an array is empty.
    EXPECT_EQ(children->find("name"), nullptr) << "arrays have no keys";
    EXPECT_EQ(children->at(2)->at(0), nullptr) << "leaves have no elements";
    EXPECT_EQ(children->text(), "");
}

TEST(PlistValue, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // The repeats are chosen to be awkward: b changes from a string to a dictionary with children,
    // a is written three times, and c with its own nested values stands between them. Folding must
    // not shift or mix up the nested entries.
    const auto value = PlistValue::readText(plist(R"(<dict>
        <key>a</key><string>1</string>
        <key>b</key><string>2</string>
        <key>a</key><string>3</string>
        <key>c</key><dict><key>inner</key><array><string>x</string></array></dict>
        <key>b</key><dict><key>inner</key><array><string>y</string><string>z</string></array></dict>
        <key>a</key><string>6</string>
    </dict>)"));
    ASSERT_TRUE(value);
    const auto keys = value->keys();
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(value->size(), 3u);
    // Of the values 1, 3 and 6 written for a, the last one stands in the first place.
    EXPECT_EQ(value->at(0)->text(), "6");
    EXPECT_EQ(value->find("a"), value->at(0));
    const PlistValue* b = value->find("b");
    ASSERT_TRUE(b && b->isDict());
    EXPECT_EQ(b, value->at(1));
    EXPECT_EQ(b->find("inner")->at(1)->text(), "z");
    EXPECT_EQ(value->find("c")->find("inner")->at(0)->text(), "x");
}

TEST(PlistValue, TheTopValueOwnsTheTreeWhenMoved) {
    std::optional<PlistValue> moved;
    {
        // The text is long because a short string may be stored inside the string object itself.
        // By the time it is read, both the XML argument and the optional that first held the tree
        // are gone, so the tree must own what it refers to.
        auto read = PlistValue::readText(plist("<array><dict><key>k</key><string>a fairly long text, past any small-string buffer</string></dict></array>"));
        ASSERT_TRUE(read);
        moved = std::move(read);
    }
    EXPECT_EQ(moved->at(0)->find("k")->text(), "a fairly long text, past any small-string buffer");
}

TEST(PlistValue, FindWorksOnLargeDictionaries) {
    std::string body = "<dict>";
    // Keys are written from k999 down to k0, so file order differs from sorted order and the check
    // on the front key can tell them apart.
    for (int n = 999; n >= 0; --n) body += "<key>k" + std::to_string(n) + "</key><integer>" + std::to_string(n) + "</integer>";
    body += "</dict>";
    const auto value = PlistValue::readText(plist(body));
    ASSERT_TRUE(value);
    ASSERT_EQ(value->size(), 1000u);
    EXPECT_EQ(value->keys().front(), "k999");
    // Steps of 37 run from 0 to 999 exactly, so both the last and the first key in the file are
    // looked up.
    for (int n = 0; n < 1000; n += 37) EXPECT_EQ(value->find("k" + std::to_string(n))->text(), std::to_string(n));
    EXPECT_EQ(value->find("k1000"), nullptr);
}

TEST(PlistValue, LargeDictionariesFoldRepeatedKeysToo) {
    // Past the size searched by a plain scan: keys k0..k29, each written twice, the second time
    // with a new value, and nested values in between.
    std::string body = "<dict>";
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 30; ++n) {
            // The number stored is round * 100 + n: k7 gets 7 in the first round and 107 in the
            // second.
            body += "<key>k" + std::to_string(n) + "</key><array><string>" + std::to_string(round * 100 + n) + "</string></array>";
        }
    }
    body += "</dict>";
    const auto value = PlistValue::readText(plist(body));
    ASSERT_TRUE(value);
    ASSERT_EQ(value->size(), 30u);
    for (int n = 0; n < 30; ++n) {
        SCOPED_TRACE(n);
        // Entry n must keep the place from the first round while its value comes from the second,
        // which is why 100 + n is expected below.
        EXPECT_EQ(value->keys()[static_cast<std::size_t>(n)], "k" + std::to_string(n));
        const PlistValue* entry = value->find("k" + std::to_string(n));
        ASSERT_EQ(entry, value->at(static_cast<std::size_t>(n)));
        EXPECT_EQ(entry->at(0)->text(), std::to_string(100 + n));
    }
}

TEST(PlistValue, MalformedInputGivesNothingAndOneLogLine) {
    std::string deep;
    // 300 arrays, opened and closed correctly, so the depth is the only thing to reject.
    for (int n = 0; n < 300; ++n) deep += "<array>";
    for (int n = 0; n < 300; ++n) deep += "</array>";
    // Each input is paired with a piece of the reason its log line must contain. The second and
    // the last are passed without the wrapper, to reach the checks on the outermost element and on
    // an empty document.
    const std::pair<std::string, std::string> cases[] = {
        {plist("<dict><key>a</key><string>x</dict>"), "mismatch"},
        {"<dict><key>a</key><string>x</string></dict>", "not <plist>"},
        {plist(""), "empty property list"},
        {plist("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        {plist("<dict><key>a</key><key>b</key><string>x</string></dict>"), "<key>"},
        {plist("<dict><string>x</string></dict>"), "<string> in a dict"},
        {plist("<dict><key>a</key><float>1</float></dict>"), "<float>"},
        {plist(deep), "nesting too deep"},
        {"", "No document element"},
    };
    for (const auto& [xml, reason] : cases) {
        // Cut to 200 characters because the deeply nested case is over 4,500 long.
        SCOPED_TRACE(xml.substr(0, 200));
        LogCapture log;
        // The second argument names the source, and the log line must repeat it so that a bad file
        // can be found.
        EXPECT_EQ(PlistValue::readText(xml, "Broken.ccb"), std::nullopt);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Broken.ccb"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    }
}

TEST(PlistValue, ReadsFilesThroughTheResourceRoots) {
    zdtest::ScratchDir dir;
    dir.write("layouts/Home.ccb", plist("<dict><key>root</key><string>HomeLayer</string></dict>"));
    engine::FileAccess& files = engine::FileAccess::shared();
    // FileAccess is shared by the whole process, so the current roots are kept to be restored at
    // the end.
    const std::vector<std::string> saved = files.searchPaths();
    files.setSearchPaths({dir.path().string()});

    // The path is relative and is found only through the root set above. A missing file is logged
    // by the same relative path.
    const auto value = PlistValue::readFile("layouts/Home.ccb");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->find("root")->text(), "HomeLayer");
    {
        LogCapture log;
        EXPECT_EQ(PlistValue::readFile("layouts/Missing.ccb"), std::nullopt);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("layouts/Missing.ccb"), std::string::npos);
    }
    files.setSearchPaths(saved);
}

}  // namespace
