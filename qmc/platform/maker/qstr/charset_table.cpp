// charset_table.cpp: the one table of the program's character sets: the Unicode characters of
// each set in index order, the runs of the double-byte and private sets, and the case pairs.
// docs/charsets.md tells the same set by set; change both together.
#include "platform/maker/qstr/internal.h"

#include <iterator>

namespace {

// Set 0, ASCII: indexes 0x20 to 0x7E are the ASCII codes.
const CSSEG kSet0[] = {{0x0020, 0x007E}};

// Set 1, Latin letters with diacritics: Latin-1 letters, all of Latin Extended-A, then the
// letters of Latin Extended-B and Latin Extended Additional that European languages, Pinyin,
// Vietnamese hooks, Romanian and Welsh need.
const CSSEG kSet1[] = {
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x017F},  // 0-189
    {0x018F, 0x018F},                                      // 190 schwa (its small form is in set 2)
    {0x0192, 0x0192}, {0x01A0, 0x01A1}, {0x01AF, 0x01B0},  // 191-195 f hook, O horn, U horn
    {0x01CD, 0x01DC},                                      // 196-211 Pinyin carons and diaereses
    {0x01E2, 0x01E3}, {0x01E6, 0x01ED}, {0x01FA, 0x01FF},  // 212-227
    {0x0218, 0x021B}, {0x0232, 0x0233}, {0x0237, 0x0237},  // 228-234 Romanian comma below
    {0x1E80, 0x1E85}, {0x1E9E, 0x1E9E},                    // 235-241 Welsh W, capital sharp s
};

// Set 2, phonetics: IPA extensions and the spacing modifier letters up to U+02E0.
const CSSEG kSet2[] = {{0x0250, 0x02E0}};

// Set 3, arrows: U+2190 to U+21E7.
const CSSEG kSet3[] = {{0x2190, 0x21E7}};

// Set 4, typographic symbols. Bullets first, as bulleted lists name them by index.
const CSSEG kSet4[] = {
    {0x25CF, 0x25CF}, {0x25CB, 0x25CB}, {0x25AA, 0x25AA}, {0x2022, 0x2022},  // 0-3 bullets
    {0x25E6, 0x25E6}, {0x00B6, 0x00B6}, {0x00A7, 0x00A7}, {0x00A1, 0x00A1},  // 4-7
    {0x00BF, 0x00BF}, {0x203A, 0x203A}, {0x00BB, 0x00BB}, {0x00A3, 0x00A3},  // 8-11
    {0x00A5, 0x00A5}, {0x20A7, 0x20A7}, {0x00A2, 0x00A2}, {0x00A4, 0x00A4},  // 12-15 (12 yen)
    {0x2020, 0x2021}, {0x2030, 0x2030}, {0x00BD, 0x00BD}, {0x00BC, 0x00BC},  // 16-20
    {0x00BE, 0x00BE}, {0x00AE, 0x00AE}, {0x00A9, 0x00A9}, {0x2122, 0x2122},  // 21-24
    {0x00B0, 0x00B1}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7},                    // 25-28
    {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2013, 0x2014},                    // 29-34 quotes, dashes
    {0x2039, 0x2039}, {0x00AB, 0x00AB}, {0x2026, 0x2026}, {0x2023, 0x2023},  // 35-38
    {0x201A, 0x201A}, {0x201E, 0x201E}, {0x20AC, 0x20AC}, {0x2116, 0x2116},  // 39-42
    {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x00B9, 0x00B9}, {0x00B2, 0x00B3},  // 43-47
    {0x00B5, 0x00B5}, {0x00B7, 0x00B7}, {0x2043, 0x2043}, {0x201B, 0x201B},  // 48-51 (50 hyphen bullet)
    {0x201F, 0x201F}, {0x2032, 0x2034}, {0x2010, 0x2012}, {0x2015, 0x2017},  // 52-61
    {0x00AC, 0x00AC}, {0x00A6, 0x00A6}, {0x00A8, 0x00A8}, {0x00AF, 0x00AF},  // 62-65
    {0x00B4, 0x00B4}, {0x00B8, 0x00B8}, {0x2153, 0x2154}, {0x215B, 0x215E},  // 66-73
    {0x2002, 0x2003}, {0x2009, 0x200A}, {0x2007, 0x2007}, {0x200B, 0x200B},  // 74-79 spaces
    {0x2044, 0x2044}, {0x203B, 0x203C}, {0x2103, 0x2103}, {0x2109, 0x2109},  // 80-84
    {0x2113, 0x2113}, {0x20A9, 0x20A9}, {0x20A3, 0x20A4}, {0x20AA, 0x20AB},  // 85-90 (86 won)
    {0x20B9, 0x20B9}, {0x20BD, 0x20BD}, {0x20BA, 0x20BA}, {0x2117, 0x2117},  // 91-94
    {0x211E, 0x211E}, {0x2120, 0x2120}, {0x212E, 0x212E}, {0x2031, 0x2031},  // 95-98
    {0x2025, 0x2025}, {0x2024, 0x2024}, {0xFFFD, 0xFFFD},                    // 99-101 (101 replacement)
};

// Set 5, iconic symbols: the dingbats, then the first 63 miscellaneous symbols.
const CSSEG kSet5[] = {{0x2700, 0x27BF}, {0x2600, 0x263E}};

// Set 6, shapes and box drawing: the geometric shapes that set 4 does not hold, in Unicode
// order except that the pointer (27), the round bullet (34) and the up triangle (96) stand where
// bulleted lists look for them; a few technical symbols; then the light, heavy and double box
// drawing lines and the block elements.
const CSSEG kSet6[] = {
    {0x25A0, 0x25A9}, {0x25AB, 0x25B1}, {0x25B3, 0x25B9}, {0x25BB, 0x25BD},  // 0-26
    {0x25BA, 0x25BA}, {0x25BE, 0x25C3}, {0x2981, 0x2981}, {0x25C4, 0x25CA},  // 27-41
    {0x25CC, 0x25CE}, {0x25D0, 0x25E5}, {0x25E7, 0x25FF}, {0x2302, 0x2302},  // 42-92
    {0x2310, 0x2311}, {0x2318, 0x2318}, {0x25B2, 0x25B2}, {0x2320, 0x2321},  // 93-98
    {0x2328, 0x2328}, {0x23CE, 0x23CE},                                      // 99-100
    {0x2500, 0x254B}, {0x2550, 0x256C}, {0x2580, 0x259F},                    // 101-237
};

// Set 7, mathematics: the mathematical operators U+2200 to U+22E4.
const CSSEG kSet7[] = {{0x2200, 0x22E4}};

// Set 8, Greek: the Greek and Coptic block, then the polytonic letters of alpha to upsilon.
const CSSEG kSet8[] = {
    {0x0370, 0x0377}, {0x037A, 0x037F}, {0x0384, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1},
    {0x03A3, 0x03FF}, {0x1F00, 0x1F15}, {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D},
    {0x1F50, 0x1F57}, {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B}, {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F5F},
};

// Set 9, Hebrew: points and letters, then the presentation forms with dagesh.
const CSSEG kSet9[] = {
    {0x0591, 0x05C7}, {0x05D0, 0x05EA}, {0x05EF, 0x05F4}, {0xFB1D, 0xFB36},
    {0xFB38, 0xFB3C}, {0xFB3E, 0xFB3E}, {0xFB40, 0xFB41}, {0xFB43, 0xFB43},
};

// Set 10, Cyrillic: the Cyrillic block without its combining signs past the titlo.
const CSSEG kSet10[] = {{0x0400, 0x0483}, {0x048A, 0x04FF}};

// Set 11, half-width katakana and their punctuation.
const CSSEG kSet11[] = {{0xFF61, 0xFF9F}};

// Set 12, the bytes of symbol fonts: index I is U+F000 + I, for the 255 bytes other than 0x1F,
// counted from 0x20 round to 0x1E.
const CSSEG kSet12[] = {{0xF020, 0xF0FF}, {0xF000, 0xF01E}};

// Set 13, Arabic: punctuation, letters, marks and both kinds of digits.
const CSSEG kSet13[] = {{0x060C, 0x060C}, {0x061B, 0x061B}, {0x061F, 0x06D5}, {0x06F0, 0x06FA}};

// Set 14, Arabic presentation forms: all of forms B, and the first 80 of forms A.
const CSSEG kSet14[] = {{0xFE70, 0xFE74}, {0xFE76, 0xFEFC}, {0xFB50, 0xFB9F}};

#define QM_CSSET(segs, count, first) {segs, std::size(segs), count, first}

}  // namespace

// The sizes are part of the program's data: font records keep one bit a character of each set.
const CSSETDEF g_csSingleByteSets[kCsSingleByteSets] = {
    QM_CSSET(kSet0, 95, 0x20),  QM_CSSET(kSet1, 242, 0),   QM_CSSET(kSet2, 145, 0),
    QM_CSSET(kSet3, 88, 0),     QM_CSSET(kSet4, 102, 0),   QM_CSSET(kSet5, 255, 0),
    QM_CSSET(kSet6, 238, 0),    QM_CSSET(kSet7, 229, 0),   QM_CSSET(kSet8, 219, 0),
    QM_CSSET(kSet9, 123, 0),    QM_CSSET(kSet10, 250, 0),  QM_CSSET(kSet11, 63, 0),
    QM_CSSET(kSet12, 255, 0x20), QM_CSSET(kSet13, 196, 0), QM_CSSET(kSet14, 220, 0),
};
#undef QM_CSSET

// The double-byte sets give each high byte 255 characters (low byte 0xFF is never a character),
// so the long runs are packed: after xxFE comes (xx+1)00. Where a block of 256 did not fit its
// page, its last character went to the spare end of page 0x25.
const CSRUN g_csRuns[] = {
    // Japanese, 0x2400 to 0x52FE.
    {0x2400, 0x3000, 255, 0},              // CJK punctuation, hiragana, katakana
    {0x2501, 0xFF01, 0x60, 0},             // full-width ASCII forms and brackets
    {0x2570, 0x31F0, 16, 0},               // small katakana for Ainu
    {0x25E0, 0xFFE0, 7, 0},                // full-width signs
    {0x25E8, 0xFFE8, 7, 0},                // half-width forms
    {0x25FA, 0xF9FF, 1, 0},                // the last characters of the pages below
    {0x25FB, 0x33FF, 1, 0},
    {0x25FC, 0x32FF, 1, 0},
    {0x25FD, 0xFAFF, 1, 0},
    {0x25FE, 0x30FF, 1, 0},
    {0x2600, 0x3200, 255, 0},              // enclosed CJK letters and months
    {0x2700, 0x3300, 255, 0},              // CJK compatibility (squared words)
    {0x2880, 0x2E80, 0x7F, 0},             // CJK radicals supplement
    {0x2900, 0x2F00, 255, 0},              // Kangxi radicals, description characters
    {0x2A00, 0xF900, 255, 0},              // CJK compatibility ideographs
    {0x2B00, 0xFA00, 255, 0},
    {0x2C00, 0x4E00, 39 * 255, kCsRunPacked},  // CJK unified ideographs U+4E00 to U+74D8
    // Korean, 0x5300 to 0x80CE.
    {0x5300, 0x3000, 1, kCsRunOneWay},     // its ideographic space
    {0x5331, 0x3131, 0x5E, 0},             // compatibility jamo
    {0x53A0, 0xFFA0, 0x3D, 0},             // half-width jamo
    {0x53FE, 0x11FF, 1, 0},
    {0x5400, 0x1100, 255, 0},              // conjoining jamo
    {0x5500, 0xAC00, 11172, kCsRunPacked}, // every Hangul syllable
    // Simplified Chinese, 0x8200 to 0xA4FE.
    {0x8200, 0x3000, 1, kCsRunOneWay},     // its ideographic space
    {0x8205, 0x3105, 0x2B, 0},             // bopomofo
    {0x82A0, 0x31A0, 0x20, 0},             // bopomofo extended
    {0x8300, 0x74D9, 34 * 255, kCsRunPacked},  // CJK unified ideographs U+74D9 to U+96B6
    // Traditional Chinese, 0xA500 to 0xC9D8.
    {0xA500, 0x3000, 1, kCsRunOneWay},     // its ideographic space
    {0xA510, 0xFE10, 0x60, 0},             // vertical, compatibility and small forms
    {0xA600, 0x96B7, 0xA000 - 0x96B7, kCsRunPacked},  // CJK unified ideographs to U+9FFF
    {0xB000, 0x3400, 0x4DC0 - 0x3400, kCsRunPacked},  // CJK extension A
    // Private characters, 0xF900 to 0xFCFF. Those with a meaning outside the program stand for
    // it (tab, line end and the other control characters, the no-break space, the object
    // replacement character); the rest stand for the private-use characters U+E000 up.
    {0xF900, 0xE000, 1, 0},
    {0xF901, 0x0001, 31, 0},
    {0xF920, 0x00A0, 1, 0},
    {0xF921, 0xE021, 0x40, 0},
    {0xF961, 0xFFFC, 1, 0},
    {0xF962, 0xE062, 0xFCFF - 0xF962 + 1, 0},
};
const size_t g_ccsRuns = std::size(g_csRuns);

// Upper- and lower-case pairs, by Unicode. Only pairs that map both ways are listed: the dotted
// and dotless i, the long s, the final sigma and the title-case digraphs keep their case.
const CSCASEPAIRS g_csCasePairs[] = {
    {0x0041, 0x005A, 32, 1},    {0x00C0, 0x00D6, 32, 1},   {0x00D8, 0x00DE, 32, 1},
    {0x0100, 0x012E, 1, 2},     {0x0132, 0x0136, 1, 2},    {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2},     {0x0178, 0x0178, -0x79, 1}, {0x0179, 0x017D, 1, 2},
    {0x018F, 0x018F, 0xCA, 1},  {0x01A0, 0x01A0, 1, 1},    {0x01AF, 0x01AF, 1, 1},
    {0x01CD, 0x01DB, 1, 2},     {0x01E2, 0x01E2, 1, 1},    {0x01E6, 0x01EC, 1, 2},
    {0x01FA, 0x01FE, 1, 2},     {0x0218, 0x021A, 1, 2},    {0x0232, 0x0232, 1, 1},
    {0x1E80, 0x1E84, 1, 2},     {0x1E9E, 0x1E9E, 0x00DF - 0x1E9E, 1},
    // Greek
    {0x0370, 0x0372, 1, 2},     {0x0376, 0x0376, 1, 1},    {0x037F, 0x037F, 0x03F3 - 0x037F, 1},
    {0x0386, 0x0386, 38, 1},    {0x0388, 0x038A, 37, 1},   {0x038C, 0x038C, 64, 1},
    {0x038E, 0x038F, 63, 1},    {0x0391, 0x03A1, 32, 1},   {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 8, 1},     {0x03D8, 0x03EE, 1, 2},    {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, -7, 1},    {0x03FA, 0x03FA, 1, 1},    {0x03FD, 0x03FF, -130, 1},
    {0x1F08, 0x1F0F, -8, 1},    {0x1F18, 0x1F1D, -8, 1},   {0x1F28, 0x1F2F, -8, 1},
    {0x1F38, 0x1F3F, -8, 1},    {0x1F48, 0x1F4D, -8, 1},   {0x1F59, 0x1F5F, -8, 2},
    // Cyrillic
    {0x0400, 0x040F, 80, 1},    {0x0410, 0x042F, 32, 1},   {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2},     {0x04C0, 0x04C0, 15, 1},   {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x04FE, 1, 2},
    // Full-width Latin letters
    {0xFF21, 0xFF3A, 32, 1},
};
const size_t g_ccsCasePairs = std::size(g_csCasePairs);
