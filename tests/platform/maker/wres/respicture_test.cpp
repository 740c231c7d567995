// respicture_test.cpp: pictures drawn as rows of colour letters compile to the packed 24-bit
// bitmaps LoadBitmapA reads, numbered as given or as a command's picture, and a bad source is
// refused with its line.
#include "platform/maker/wres/respicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> v;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        v.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return v;
}

uint32_t Le32(const std::vector<uint8_t>& v, size_t off)
{
    return uint32_t(v[off]) | uint32_t(v[off + 1]) << 8 | uint32_t(v[off + 2]) << 16 | uint32_t(v[off + 3]) << 24;
}

TEST(ResPictures, RowsBecomeABottomUpBitmapUnderTheirNumbers)
{
    const char* pszSource =
        "# two pictures\n"
        "COLOUR . C0C0C0\n"
        "COLOUR k 000000\n"
        "COLOUR r FF2010\n"
        "BUTTON 0x814D\n"
        "kr.\n"
        "..k\n"
        "END\n"
        "\n"
        "PICTURE 7\n"
        "r\n"
        "END\n";
    std::vector<RESTEXT> texts;
    std::string strErrors;
    ASSERT_TRUE(ResParsePictureSource(pszSource, "b.txt", texts, strErrors)) << strErrors;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].nNumber, 7u) << "in number order";
    EXPECT_EQ(texts[1].nNumber, 0xC000u - 0x814D) << "a command's picture";

    const std::vector<uint8_t> v = Bytes(texts[1].strText);
    // Header: 40 bytes, 3 x 2 pixels, one plane, 24 bits, no compression; rows of 12 bytes.
    ASSERT_EQ(v.size(), 40u + 2 * 12);
    EXPECT_EQ(Le32(v, 0), 40u);
    EXPECT_EQ(Le32(v, 4), 3u);
    EXPECT_EQ(Le32(v, 8), 2u);
    EXPECT_EQ(v[12] | v[13] << 8, 1);
    EXPECT_EQ(v[14] | v[15] << 8, 24);
    EXPECT_EQ(Le32(v, 16), 0u);
    // The bottom row first, each pixel blue, green, red, the row padded to four bytes.
    const std::vector<uint8_t> rows(v.begin() + 40, v.end());
    EXPECT_EQ(rows, (std::vector<uint8_t>{0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0, 0, 0,
                                          0x00, 0x00, 0x00, 0x10, 0x20, 0xFF, 0xC0, 0xC0, 0xC0, 0, 0, 0}));
}

TEST(ResPictures, BadSourcesAreRefusedWithTheirLine)
{
    struct ROW {
        const char* pszSource;
        const char* pszWhere;
    } rows[] = {
        {"COLOUR k 000000\nPICTURE 1\nkx\nEND\n", "b.txt:3:"},             // a letter with no colour
        {"COLOUR k 000000\nPICTURE 1\nkk\nk\nEND\n", "b.txt:4:"},          // rows of unequal width
        {"COLOUR k 000000\nPICTURE 1\nEND\n", "b.txt:3:"},                 // no rows
        {"COLOUR k 000000\nPICTURE 1\nk\n", "b.txt:2:"},                   // no END
        {"COLOUR k 000000\nCOLOUR k FFFFFF\n", "b.txt:2:"},                // a letter given twice
        {"COLOUR k 0000\n", "b.txt:1:"},                                   // a short colour
        {"COLOUR # 000000\n", "b.txt:1:"},                                 // '#' starts a comment
        {"BUTTON 0xC000\n", "b.txt:1:"},                                   // past the command numbers
        {"PICTURE 0x10000\n", "b.txt:1:"},                                 // past the resource numbers
        {"COLOUR k 000000\nPICTURE 1\nk\nEND\nPICTURE 1\nk\nEND\n", "picture 1 is given twice"},
        {"DRAW 1\n", "b.txt:1:"},
    };
    for (const ROW& row : rows) {
        std::vector<RESTEXT> texts;
        std::string strErrors;
        EXPECT_FALSE(ResParsePictureSource(row.pszSource, "b.txt", texts, strErrors)) << row.pszSource;
        EXPECT_NE(strErrors.find(row.pszWhere), std::string::npos) << row.pszSource << " gave: " << strErrors;
    }
    // A picture wider or higher than the largest side.
    std::string strWide = "COLOUR k 000000\nPICTURE 1\n" + std::string(kResPictureMaxSide + 1, 'k') + "\nEND\n";
    std::string strHigh = "COLOUR k 000000\nPICTURE 1\n";
    for (size_t i = 0; i <= kResPictureMaxSide; ++i)
        strHigh += "k\n";
    strHigh += "END\n";
    for (const std::string& s : {strWide, strHigh}) {
        std::vector<RESTEXT> texts;
        std::string strErrors;
        EXPECT_FALSE(ResParsePictureSource(s, "b.txt", texts, strErrors));
        EXPECT_TRUE(texts.empty());
    }
}

}  // namespace
