// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sdk/core/JsonLinesFile.h"
#include "sdk/core/QXTestSupport.h"

namespace {

// Checks the size limit of a JsonLinesFile: a line that would overfill the file first moves it
// aside as the previous file, replacing the older one. The tests append lines and read both files
// back with Lines, which drops the line feeds but keeps trailing spaces.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesFile, AFullFileMovesAsideSoOnlyTheCurrentAndTheLastOneStay) {
    QXTest::ScratchDir dir;
    // Each line takes 10 bytes with its line feed; the file holds three.
    QX::JsonLinesFile file(dir / "events.jsonl", 30);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(file.Append("{\"n\":" + std::to_string(i) + "}  "));
    EXPECT_EQ(Lines(file.File()), (std::vector<std::string>{"{\"n\":6}  ", "{\"n\":7}  "}));
    EXPECT_EQ(Lines(file.Previous()),
              (std::vector<std::string>{"{\"n\":3}  ", "{\"n\":4}  ", "{\"n\":5}  "}));
    EXPECT_EQ(file.Previous().filename(), "events.jsonl.1");
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl.2"));

    // A line longer than the limit still goes in: into a file of its own.
    const std::string longLine(50, 'x');
    ASSERT_TRUE(file.Append(longLine));
    EXPECT_EQ(Lines(file.File()), std::vector<std::string>{longLine});
    // The long line already takes the file past 30 bytes, so even this short one starts a new
    // file.
    ASSERT_TRUE(file.Append("after"));
    EXPECT_EQ(Lines(file.File()), std::vector<std::string>{"after"});
    EXPECT_EQ(Lines(file.Previous()), std::vector<std::string>{longLine});
}

TEST(JsonLinesFile, AnUnwritableFileRefusesTheLine) {
    QX::JsonLinesFile file("/nonexistent-folder/for/sure/events.jsonl", 30);
    EXPECT_FALSE(file.Append("{}"));
    EXPECT_FALSE(std::filesystem::exists(file.File()));
}

}  // namespace
