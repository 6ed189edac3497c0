// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "QXTestSupport.h"
#include "sdk/core/AdUtils.h"

using QX::AdUtils;

// The whole text must be one decimal integer with at most one sign. Spaces around it are ignored
// but not inside it. 2147483648 is one above the largest int and gives the default instead of
// wrapping.
TEST(AdUtils, ParserIntAcceptsWholeIntegersOnly) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12 ", 12},
        {"", -1},
        {"abc", -1},
        {"3.5", -1},
        {"12abc", -1},
        {"1 2", -1},
        {"+-3", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"0x10", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(AdUtils::ParserInt(c.text, -1), c.expected) << c.text;
}

// Exponents are accepted, but inf and nan are refused even though common C++ number parsers take
// them, so callers get a finite number. The int default 9 comes back as 9.0.
TEST(AdUtils, ParserDoubleFallsBackToTheIntDefault) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.25", 0.25}, {"-2", -2},   {" 1e3 ", 1000}, {"+1.5", 1.5}, {"", 9},
        {"x1", 9},      {"1.5.2", 9}, {"inf", 9},      {"nan", 9},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(AdUtils::ParserDouble(c.text, 9), c.expected) << c.text;
}

TEST(AdUtils, Md5SumIsTheStandardLowerCaseDigest) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The last text holds the UTF-8 bytes of two accented letters, which are hashed as they are. A
    // hex escape takes in all hex digits that follow it; the letter t ends the one before it, but
    // a letter from a to f would need a split literal.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xc3\xa9t\xc3\xa9", "deaf6a1e9612a4d8c221e68ee23d58d2"},
    };
    for (const Case& c : cases) {
        const std::string sum = AdUtils::Md5Sum(c.text);
        EXPECT_EQ(sum.size(), 32u);
        EXPECT_EQ(sum, c.digest) << c.text;
    }
}

// A pair counts only if it splits into exactly two parts at '=', unlike in ParserParams2Dict, and
// the fragment after # is cut off. The empty result stands for an absent key, an unusable pair and
// a bad URL alike, so callers can't tell them apart.
TEST(AdUtils, GetUrlParameterReadsTheQueryOfAbsoluteUrls) {
    struct Case {
        const char* url;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"https://example.test/p?a=1&b=2&a=3", "a", "3"},  // the last one wins
        {"https://example.test/p?a=1&b=2&a=3", "b", "2"},
        {"https://example.test/p?c=1=2", "c", ""},  // three parts never match
        {"https://example.test/p", "a", ""},        // no query
        {"https://example.test/p?id=com.x.y#frag", "id", "com.x.y"},
        {"https://example.test/p?q=a%20b", "q", "a%20b"},  // not decoded
        {"https://example.test/p?A=1", "a", ""},           // keys are case-sensitive
        {"/relative/path?a=1", "a", ""},                   // not absolute
        {"not a url", "a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdUtils::GetUrlParameter(c.url, c.key), c.expected) << c.url << " " << c.key;
}

TEST(AdUtils, GetRandomIntStaysInRange) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int value = AdUtils::GetRandomInt(4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // With even draws, the chance that 400 of them miss one of the four values is about 4 in 10 to
    // the 50th, so this doesn't fail by bad luck.
    EXPECT_EQ(seen.size(), 4u);
    // The bound is exclusive, so 1 leaves only 0; zero and negative bounds also give 0.
    EXPECT_EQ(AdUtils::GetRandomInt(1), 0);
    EXPECT_EQ(AdUtils::GetRandomInt(0), 0);
    EXPECT_EQ(AdUtils::GetRandomInt(-5), 0);
}

TEST(AdUtils, CreateFileMakesTheFolderAndOverwrites) {
    QXTest::ScratchDir dir;
    const std::string file = dir / "a/b/c.txt";
    EXPECT_FALSE(AdUtils::isFileExists(file));
    // The length is given because a plain literal would end at the zero byte. These 7 bytes are
    // also longer than the 6 of the next write, so a leftover byte would show in the content read
    // back.
    ASSERT_TRUE(AdUtils::CreateFile(file, std::string("first\0x", 7)));
    ASSERT_TRUE(AdUtils::CreateFile(file, "second"));
    EXPECT_TRUE(AdUtils::isFileExists(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "second");

    EXPECT_TRUE(AdUtils::CreateFolder(dir / "x/y"));
    EXPECT_TRUE(AdUtils::CreateFolder(dir / "x/y"));   // already there
    EXPECT_FALSE(AdUtils::isFileExists(dir / "x/y"));  // a folder is not a file
    // A file in the way of the folder: refused, not thrown.
    EXPECT_FALSE(AdUtils::CreateFile(dir / "a/b/c.txt/d.txt", "z"));
}

// The masked names end in _key; key and keys alone are left as they are. An empty value stays
// empty, so the output still tells whether a key was set.
TEST(AdUtils, MaskKeysHidesTheValuesOfKeysOnly) {
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"maxm_b=unit-b;app_key=abc123", "maxm_b=unit-b;app_key=(set)"},
        {"sdk_key=abc;amazon_key= x ;key=plain", "sdk_key=(set);amazon_key=(set);key=plain"},
        {"app_key=;keys=1", "app_key=;keys=1"},
        {"app_key", "app_key"},
        {"", ""},
        {"a=1;;b=2", "a=1;;b=2"},
    };
    for (const auto& c : cases) EXPECT_EQ(QX::AdUtils::MaskKeys(c.text), c.masked) << c.text;
}

// An escape is a percent sign with two hex digits, as %3A gives a colon. Anything else stays
// unchanged, including %4 cut off by the end of the text.
TEST(AdUtils, UrlUnescapeDecodesOnlyWholeEscapes) {
    EXPECT_EQ(QX::AdUtils::UrlUnescape("https%3A%2F%2Fa.example%2Fx%3Fid%3D1"), "https://a.example/x?id=1");
    EXPECT_EQ(QX::AdUtils::UrlUnescape("100%; %zz %4"), "100%; %zz %4");
}
