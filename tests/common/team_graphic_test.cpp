/*
 * Tests TeamGraphic, which reads an XPM image from a string array or an XPM source file and cuts
 * it into 8x8 tiles. Tiles are keyed by (column, row), and each keeps only the colours it uses. A
 * tile renders as a server argument. Every bad image or file must fail and also drop tiles loaded
 * earlier. The helpers write XPM text to temporary files so both input paths see the same strings.
 */
#include "temp_dir.h"

#include <rcsc/common/team_graphic.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using rcsc::TeamGraphic;

// 16x8 pixels, 3 colours, 1 character per pixel: the left tile uses only ' ' and '.'.
const char* const SMALL_XPM[] = {
    "16 8 3 1",
    " \tc None",
    ".\tc #FFFFFF",
    "+\tc #FDFDFD",
    " ....... +++++++",
    ". ...... +++++++",
    ".. ..... +++++++",
    "... .... +++++++",
    ".... ... +++++++",
    "..... .. +++++++",
    "...... . +++++++",
    "....... .+++++++",
};

// Writes `text` to a file in the test's temporary directory and returns its path.
std::string writeFile(const std::string& name, const std::string& text)
{
    // Binary mode writes the text byte for byte, which the size-cap tests depend on.
    const std::string path = rcsc_test::temp_dir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// An XPM source file holding `strings`.
std::string xpmSource(const std::vector<std::string>& strings)
{
    // Builds the C-array form of XPM. Each string is quoted, and every string but the last gets a
    // trailing comma.
    std::string text = "/* XPM */\nstatic const char* logo[] = {\n/* header */\n";
    for (std::size_t i = 0; i < strings.size(); ++i) {
        text += "\"" + strings[i] + "\"" + (i + 1 < strings.size() ? ",\n" : "\n");
    }
    return text + "};\n";
}

std::vector<std::string> smallStrings()
{
    // Copies SMALL_XPM so a case can change one string without touching the shared array.
    return std::vector<std::string>(std::begin(SMALL_XPM), std::end(SMALL_XPM));
}

TEST(TeamGraphicTest, CutsTilesWithTheirOwnColours)
{
    TeamGraphic graphic;
    // 16 by 8 pixels gives 16/8 = 2 tile columns and 8/8 = 1 tile row, so 2 tiles.
    ASSERT_TRUE(graphic.createXpmTiles(SMALL_XPM));
    EXPECT_EQ(graphic.width(), 16);
    EXPECT_EQ(graphic.height(), 8);
    EXPECT_EQ(graphic.colors().size(), 3u);
    ASSERT_EQ(graphic.tiles().size(), 2u);
    EXPECT_EQ(graphic.tiles().begin()->first, TeamGraphic::Index(0, 0));

    const TeamGraphic::Ptr right = graphic.tile(1, 0);
    ASSERT_TRUE(right);
    // The header is rewritten to "8 8 3 1" for the tile, and tabs in colour lines become spaces.
    // Each row is the right-hand 8 characters. ' ' and '.' both still appear here, so all 3
    // colours stay.
    EXPECT_EQ(right->toServerArgument(1, 0),
              "(1 0 \"8 8 3 1\" \"  c None\" \". c #FFFFFF\" \"+ c #FDFDFD\""
              " \" +++++++\" \" +++++++\" \" +++++++\" \" +++++++\""
              " \" +++++++\" \" +++++++\" \" +++++++\" \".+++++++\")");
    const TeamGraphic::Ptr left = graphic.tile(0, 0);
    ASSERT_TRUE(left);
    // The left tile uses only ' ' and '.', so "+" is dropped and the other two keep their order.
    EXPECT_EQ(left->colors(), (std::vector<std::string>{ "  c None", ". c #FFFFFF" }));
    EXPECT_EQ(left->rows()[2], ".. .....");
    // Column 2 starts at pixel 16, past the 16-pixel width, so no tile is returned.
    EXPECT_FALSE(graphic.tile(2, 0));

    // The same image from a file gives the same tiles.
    const std::string path = writeFile("small.xpm", xpmSource(smallStrings()));
    TeamGraphic from_file;
    ASSERT_TRUE(from_file.readXpmFile(path.c_str()));
    ASSERT_EQ(from_file.tiles().size(), 2u);
    EXPECT_EQ(from_file.tile(1, 0)->toServerArgument(1, 0), right->toServerArgument(1, 0));
    std::remove(path.c_str());
}

TEST(TeamGraphicTest, FullSizeImageGives256TilesInOrder)
{
    // 256x64, two characters per pixel, 3 colours, stripes so each tile uses one or two.
    std::vector<std::string> strings = { "256 64 3 2", "aa c red", "bb c #00FF00", "cc c None" };
    // Column blocks cycle with (c/8)%3: 0 gives "aa" and 1 gives "bb". Block 2 gives "cc" on odd
    // rows and "aa" on even rows, so tile column 2 holds red and None.
    for (int r = 0; r < 64; ++r) {
        std::string row;
        for (int c = 0; c < 256; ++c) {
            row += (c / 8) % 3 == 0 ? "aa" : ((c / 8) % 3 == 1 ? "bb" : (r % 2 ? "cc" : "aa"));
        }
        strings.push_back(row);
    }
    std::vector<const char*> xpm;
    for (const std::string& s : strings) {
        xpm.push_back(s.c_str());
    }
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(xpm.data()));
    // 256/8 = 32 columns times 64/8 = 8 rows gives 256 tiles.
    ASSERT_EQ(graphic.tiles().size(), 256u);
    TeamGraphic::Index previous(-1, -1);
    for (const auto& entry : graphic.tiles()) {
        // tiles() iterates in increasing Index order, ending at column 31, row 7.
        EXPECT_LT(previous, entry.first);
        previous = entry.first;
    }
    EXPECT_EQ(previous, TeamGraphic::Index(31, 7));
    EXPECT_EQ(graphic.tile(0, 0)->colors(), (std::vector<std::string>{ "aa c red" }));
    EXPECT_EQ(graphic.tile(2, 3)->colors(), (std::vector<std::string>{ "aa c red", "cc c None" }));
    // The tile header shows only its 2 used colours, with 2 characters per pixel.
    EXPECT_EQ(graphic.tile(2, 3)->toServerArgument(2, 3).substr(0, 17), "(2 3 \"8 8 2 2\" \"a");
}

TEST(TeamGraphicTest, BadImagesLeaveNoTiles)
{
    // Returns a copy of the small image with the string at `index` replaced.
    auto with = [](std::size_t index, const std::string& value) {
        std::vector<std::string> s = smallStrings();
        s[index] = value;
        return s;
    };
    std::vector<std::string> truncated = smallStrings();
    truncated.pop_back();
    std::vector<std::string> extra_row = smallStrings();
    extra_row.push_back(extra_row.back());

    const struct {
        const char* name;
        std::vector<std::string> strings;
        bool in_memory = true;  // an array has no end marker: extra strings show only in files
    } cases[] = {
        { "header not numeric", with(0, "16 8 three 1") },
        { "header too short", with(0, "16 8 3") },
        { "width too big", with(0, "264 8 3 1") },
        { "height too big", with(0, "16 72 3 1") },
        { "not multiple of 8", with(0, "12 8 3 1") },
        { "cpp 3", with(0, "16 8 3 3") },
        { "too many colours", with(0, "16 8 257 1") },
        { "colour without c", with(2, ". m white") },
        { "colour key without blank", with(2, ".c #FFFFFF") },
        { "duplicate key", with(3, ". c #000000") },
        { "row too short", with(6, "... .... ++++++") },
        { "row too long", with(6, "... .... ++++++++") },
        { "undefined key", with(8, "..... .. +++x+++") },
        { "quote inside", with(8, "..... .. +++\"+++") },
        { "truncated", truncated },
        { "extra row", extra_row, false },
    };
    for (const auto& c : cases) {
        // Start from a loaded graphic: a failure must drop the old tiles too.
        TeamGraphic graphic;
        if (c.in_memory) {
            ASSERT_TRUE(graphic.createXpmTiles(SMALL_XPM));
            std::vector<const char*> xpm;
            for (const std::string& s : c.strings) {
                xpm.push_back(s.c_str());
            }
            xpm.push_back(nullptr);  // lets a truncated array be detected
            EXPECT_FALSE(graphic.createXpmTiles(xpm.data())) << c.name;
            EXPECT_TRUE(graphic.tiles().empty()) << c.name;
            // A failed load also resets the width to 0.
            EXPECT_EQ(graphic.width(), 0) << c.name;
        }

        // Reloads a good image so the file path is also shown to drop earlier tiles.
        ASSERT_TRUE(graphic.createXpmTiles(SMALL_XPM));
        const std::string path = writeFile("bad.xpm", xpmSource(c.strings));
        EXPECT_FALSE(graphic.readXpmFile(path.c_str())) << c.name;
        EXPECT_TRUE(graphic.tiles().empty()) << c.name;
        std::remove(path.c_str());
    }
}

TEST(TeamGraphicTest, BadFiles)
{
    // A well-formed source that each case below cuts or alters.
    const std::string good = xpmSource(smallStrings());
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        { "no brace", "\"16 8 3 1\"\n" },
        { "cut in a row", good.substr(0, good.size() - 30) },
        { "cut in a comment", good.substr(0, 20) + "{ /* header" },
        { "no closing brace", good.substr(0, good.rfind('}')) },
        { "garbage between strings", good.substr(0, good.rfind('"') + 1) + " x };" },
        { "escape in a string", "{ \"16 8 3 1\\\"\" };" },
        { "empty", "" },
    };
    for (const auto& c : cases) {
        const std::string path = writeFile("bad_file.xpm", c.text);
        TeamGraphic graphic;
        EXPECT_FALSE(graphic.readXpmFile(path.c_str())) << c.name;
        EXPECT_TRUE(graphic.tiles().empty()) << c.name;
        std::remove(path.c_str());
    }

    TeamGraphic graphic;
    EXPECT_FALSE(graphic.readXpmFile("/nonexistent/logo.xpm"));
    // A null array is refused rather than read.
    EXPECT_FALSE(graphic.createXpmTiles(nullptr));

    // Over the size cap: a valid image followed by a long comment.
    const std::string big = writeFile("big.xpm", good + "/*" + std::string(TeamGraphic::MAX_FILE_SIZE, ' ') + "*/\n");
    EXPECT_FALSE(graphic.readXpmFile(big.c_str()));
    EXPECT_TRUE(graphic.tiles().empty());
    std::remove(big.c_str());
}

// The cap is inclusive: a file of exactly MAX_FILE_SIZE bytes is still read, one byte more
// is refused.
TEST(TeamGraphicTest, SizeCapIsInclusive)
{
    const std::string good = xpmSource(smallStrings());
    const std::size_t frame = good.size() + std::string("/**/\n").size();
    const std::size_t cap = static_cast<std::size_t>(TeamGraphic::MAX_FILE_SIZE);
    for (const std::size_t size : {cap, cap + 1}) {
        const std::string text = good + "/*" + std::string(size - frame, ' ') + "*/\n";
        ASSERT_EQ(text.size(), size);
        const std::string path = writeFile("cap.xpm", text);
        TeamGraphic graphic;
        // Only the file of exactly MAX_FILE_SIZE bytes loads, giving its 2 tiles. One byte more
        // gives none.
        EXPECT_EQ(graphic.readXpmFile(path.c_str()), size == cap) << size;
        EXPECT_EQ(graphic.tiles().size(), size == cap ? 2u : 0u) << size;
        std::remove(path.c_str());
    }
}

}  // namespace
