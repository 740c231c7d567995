// charset_test.cpp: the character-set table: every character converts to Unicode and back,
// the set sizes that font records rely on, documented placements, and the case pairs.
#include "platform/maker/qstr/charset.h"
#include "platform/maker/qstr/wstr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Pads to four digits but does not cut: 0x1F600 prints in full. Sixteen bytes hold "0x", the eight
// digits of a 32-bit value and the zero.
std::string Hex(unsigned n)
{
    char buf[16];
    std::snprintf(buf, sizeof(buf), "0x%04X", n);
    return buf;
}

// The second and later double-byte sets start with an ideographic space of their own; Unicode
// has one, which converts back to the Japanese set's.
bool IsExtraIdeographicSpace(WCHAR16 ch)
{
    // These are the first places of the sets at 0x53, 0x82 and 0xA5. The Japanese space at 0x2400
    // is not listed, as it does convert back to itself. A further set with its own space must be
    // added here, or the round trip below fails on it.
    return ch == 0x5300 || ch == 0x8200 || ch == 0xA500;
}

TEST(Charset, EveryCharacterConvertsToUnicodeAndBackToItself)
{
    unsigned cChars = 0;
    // The counter is wider than WCHAR16 on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end. It starts at 1 because 0 is the answer for "no place".
    for (unsigned n = 1; n <= 0xFFFF; ++n) {
        const auto ch = static_cast<WCHAR16>(n);
        const char32_t u = CsToUnicode(ch);
        if (u == 0)
            continue;
        ++cChars;
        if (IsExtraIdeographicSpace(ch)) {
            EXPECT_EQ(u, U'\u3000') << Hex(ch);
            EXPECT_EQ(CsFromUnicode(u), 0x2400) << Hex(ch);
            continue;
        }
        // ASSERT stops at the first mismatch, since a shifted block would otherwise report
        // thousands of them.
        ASSERT_EQ(CsFromUnicode(u), ch) << Hex(ch) << " -> U+" << Hex(u);
        EXPECT_EQ(OFcharUnicodeToQM6x(u), ch);
        // This form returns an int because it reports a missing character as -1, where CsToUnicode
        // reports 0.
        EXPECT_EQ(OFcharQM6xToUnicode(ch), static_cast<int>(u));
    }
    // Every Unicode character with a place leads to a character that leads back to it.
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        const WCHAR16 ch = CsFromUnicode(u);
        if (ch != 0) {
            ASSERT_EQ(CsToUnicode(ch), u) << "U+" << Hex(u);
        }
    }
    // Both loops skip what has no place, so an empty table would pass them; this count rules that
    // out.
    EXPECT_GT(cChars, 40000u);   // the CJK blocks are there, not only the small sets
}

TEST(Charset, SingleByteSetsHoldExactlyTheirSizes)
{
    // Font records give each set one bit a character, so these sizes are fixed.
    const UINT sizes[kCsSingleByteSets] = {95, 242, 145, 88, 102, 255, 238, 229, 219, 123, 250, 63, 255, 196, 220};
    // Checks the size and then all 256 low bytes, so a hole inside a set fails as surely as a
    // character too many. Set 1 has 242 characters from index 0, which makes 0x01F1 its last.
    for (BYTE nSet = 0; nSet < kCsSingleByteSets; ++nSet) {
        SCOPED_TRACE("set " + std::to_string(nSet));
        EXPECT_EQ(CsSetSize(nSet), sizes[nSet]);
        // The first index need not be 0. Set 12 starts at 0x20 and has 255 characters: low byte
        // 0x00 gives (0x00 - 0x20) & 0xFF = 224, which is below 255 and so in the set, while 0x1F
        // gives 255 and is out. Without the mask the unsigned difference would be huge and the
        // wrapped part would seem missing.
        const BYTE iFirst = CsSetFirstIndex(nSet);
        for (unsigned n = 0; n < 256; ++n) {
            // Indexes count from the set's first index, wrapping round after 0xFF.
            const bool bInSet = ((n - iFirst) & 0xFF) < sizes[nSet];
            EXPECT_EQ(CsToUnicode(static_cast<WCHAR16>((nSet << 8) | n)) != 0, bInSet) << "index " << Hex(n);
        }
    }
    EXPECT_EQ(CsSetSize(15), 0u);
    EXPECT_EQ(CsToUnicode(0x0F00), 0u);
    EXPECT_EQ(CsToUnicode(0x0C1F), 0u);   // the one byte set 12 leaves out
    // Control characters have no place in set 0; tab and line end have engine codes of their own,
    // 0xF909 and 0xF90A.
    EXPECT_EQ(CsToUnicode(0x001F), 0u);
}

TEST(Charset, DoubleByteSetsNeverUseLowByteFF)
{
    // A set byte therefore covers 255 characters, not 256, and a run of ideographs advances by 255
    // for each. From 0x2C00 = U+4E00, character 0x52FE is 38 * 255 + 254 = 9944 places on, which
    // is U+74D8, as the placement table below expects.
    for (unsigned nSet = kCsFirstDoubleByteSet; nSet <= kCsLastDoubleByteSet; ++nSet) {
        EXPECT_EQ(CsToUnicode(static_cast<WCHAR16>((nSet << 8) | 0xFF)), 0u) << Hex(nSet);
        EXPECT_TRUE(CsIsDoubleByteSet(static_cast<BYTE>(nSet)));
    }
    // One set below the double-byte range and one above it.
    EXPECT_FALSE(CsIsDoubleByteSet(11));
    EXPECT_FALSE(CsIsDoubleByteSet(0xE0));
}

TEST(Charset, PlacesCharactersWhereTheDocumentationSays)
{
    // Rows are checked in both directions, so a character that does not convert back to itself,
    // such as the extra ideographic space 0x5300, cannot be listed here.
    struct ROW { const char* name; WCHAR16 ch; char32_t u; };
    const ROW rows[] = {
        {"ASCII A", 0x0041, U'A'},
        {"e acute", 0x0128, U'\u00E9'},
        {"capital sharp s, last of set 1", 0x01F1, U'\u1E9E'},
        {"schwa in set 2", 0x0209, U'\u0259'},
        {"first arrow", 0x0300, U'\u2190'},
        {"round bullet", 0x0400, U'\u25CF'},
        {"yen", 0x040C, U'\u00A5'},
        {"single quotes", 0x041D, U'\u2018'},
        {"double close quote", 0x0420, U'\u201D'},
        {"en dash", 0x0421, U'\u2013'},
        {"em dash", 0x0422, U'\u2014'},
        {"hyphen bullet", 0x0432, U'\u2043'},
        {"won", 0x0456, U'\u20A9'},
        {"replacement", kQChReplacement, U'\uFFFD'},
        {"dingbat sparkle", 0x0548, U'\u2748'},
        {"pointer bullet", 0x061B, U'\u25BA'},
        {"small round bullet", 0x0622, U'\u2981'},
        {"up triangle", 0x0660, U'\u25B2'},
        {"for all", 0x0700, U'\u2200'},
        {"Greek capital alpha", 0x0819, U'\u0391'},
        {"Cyrillic zhe", 0x0A16, U'\u0416'},
        {"half-width katakana", 0x0B10, U'\uFF71'},
        {"symbol byte 0x20", 0x0C20, U'\uF020'},
        {"symbol byte 0x00 after the wrap", 0x0C00, U'\uF000'},
        {"Japanese ideographic space", 0x2400, U'\u3000'},
        {"hiragana a", 0x2442, U'\u3042'},
        {"first ideograph", 0x2C00, U'\u4E00'},
        {"ideograph at xxFE", 0x2CFE, U'\u4EFE'},
        {"next ideograph skips xxFF", 0x2D00, U'\u4EFF'},
        {"last ideograph of the Japanese set", 0x52FE, U'\u74D8'},
        {"first Hangul syllable", 0x5500, U'\uAC00'},
        {"last Hangul syllable", 0x80CE, U'\uD7A3'},
        {"first simplified Chinese ideograph", 0x8300, U'\u74D9'},
        {"first traditional Chinese ideograph", 0xA600, U'\u96B7'},
        {"last unified ideograph", 0xAF51, U'\u9FFF'},
        {"extension A", 0xB000, U'\u3400'},
        {"tab", kQChTab, U'\t'},
        {"line end", kQChLineEnd, U'\n'},
        {"paragraph end", kQChParaEnd, U'\r'},
        {"hard space", kQChHardSpace, U'\u00A0'},
        {"object", kQChObject, U'\uFFFC'},
        {"private character", 0xFB05, U'\uE205'},
        {"last private character", 0xFCFF, U'\uE3FF'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CsToUnicode(r.ch), r.u);
        EXPECT_EQ(CsFromUnicode(r.u), r.ch);
    }
}

TEST(Charset, CharactersWithoutAPlace)
{
    struct ROW { const char* name; char32_t u; };
    const ROW rows[] = {
        {"Thai ko kai", U'\u0E01'},
        {"private use next to the engine's private block", U'\uE020'},
        {"beyond the basic plane", U'\U0001F600'},
        {"a surrogate", 0xD800},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CsFromUnicode(r.u), 0);
        // The two forms report a missing place differently: CsFromUnicode with 0, this one with
        // kQChNone.
        EXPECT_EQ(OFcharUnicodeToQM6x(r.u), kQChNone);
    }
    EXPECT_EQ(OFcharQM6xToUnicode(0x0F00), -1);
    EXPECT_EQ(OFcharQM6xToUnicode(0xFD00), -1);
}

TEST(CharsetCase, EveryPairOfTheCaseTableMapsBothWays)
{
    size_t cRows = 0;
    const CSCASEPAIRS* pRows = CsCasePairs(&cRows);
    unsigned cPairs = 0;
    for (size_t i = 0; i < cRows; ++i) {
        const CSCASEPAIRS& row = pRows[i];
        // A row stands for a range of capitals: each nStep-th value from first to last, with the
        // small letter nLowerDelta away. A to Z would be step 1 and delta 32; blocks where
        // capitals and small letters alternate need step 2. A step of 0 would keep this loop from
        // ending.
        for (unsigned u = row.uUpperFirst; u <= row.uUpperLast; u += row.nStep) {
            SCOPED_TRACE("U+" + Hex(u));
            const WCHAR16 chUpper = CsFromUnicode(u);
            const WCHAR16 chLower = CsFromUnicode(static_cast<char32_t>(u + row.nLowerDelta));
            // A row that names a letter the sets do not hold is a mistake in the table.
            ASSERT_NE(chUpper, 0);
            ASSERT_NE(chLower, 0);
            EXPECT_EQ(wtolower(chUpper), chLower);
            EXPECT_EQ(wtoupper(chLower), chUpper);
            // A letter already in the wanted case must stay as it is, so that converting twice
            // does no harm.
            EXPECT_EQ(wtolower(chLower), chLower);
            EXPECT_EQ(wtoupper(chUpper), chUpper);
            ++cPairs;
        }
    }
    // Keeps an empty or shortened table from passing unnoticed.
    EXPECT_GT(cPairs, 350u);
}

TEST(CharsetCase, LettersAndTheirPartners)
{
    // The letters are given in Unicode but compared as engine characters. Partners may lie in
    // different sets, like the schwa pair, so no fixed offset between engine values would do.
    struct ROW { const char* name; char32_t upper; char32_t lower; };
    const ROW rows[] = {
        {"ASCII", U'Q', U'q'},
        {"Latin-1", U'\u00C9', U'\u00E9'},
        {"y diaeresis across the Latin blocks", U'\u0178', U'\u00FF'},
        {"schwa across sets 1 and 2", U'\u018F', U'\u0259'},
        {"sharp s", U'\u1E9E', U'\u00DF'},
        {"Greek omega", U'\u03A9', U'\u03C9'},
        {"Greek with tonos", U'\u038F', U'\u03CE'},
        {"Cyrillic io", U'\u0401', U'\u0451'},
        {"full-width A", U'\uFF21', U'\uFF41'},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WCHAR16 chUpper = CsFromUnicode(r.upper);
        const WCHAR16 chLower = CsFromUnicode(r.lower);
        EXPECT_EQ(wtolower(chUpper), chLower);
        EXPECT_EQ(wtoupper(chLower), chUpper);
    }
    // Characters without a partner keep their value.
    const char32_t keep[] = {U'1', U'\u0131', U'\u017F', U'\u03C2', U'\u3042', U'\u4E00'};
    // Unicode gives dotless i, long s and final sigma the capitals I, S and Σ, but those capitals
    // pair with i, s and σ, so a change of case could not be undone. Here the three keep their
    // value.
    for (char32_t u : keep) {
        SCOPED_TRACE("U+" + Hex(u));
        EXPECT_EQ(wtolower(CsFromUnicode(u)), CsFromUnicode(u));
        EXPECT_EQ(wtoupper(CsFromUnicode(u)), CsFromUnicode(u));
    }
    EXPECT_EQ(wtoupper(kQChLineEnd), kQChLineEnd);
    // A value without a Unicode character passes through unchanged instead of turning into 0.
    EXPECT_EQ(wtoupper(0x0F00), 0x0F00);
}

}  // namespace
