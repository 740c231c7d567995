// outlineinfo_test.cpp: the outline definition in effect at the cursor read from the text: the
// nearest definition code before the cursor, its packet's name, flags and level formats, and the
// formatter's level numbers while it stands in that definition.
#include <gtest/gtest.h>

#include "codes/outlinedoctest.h"

#include "codes/autolist.h"
#include "codes/outline.h"
#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/outlineinfo.h"
#include "engine/outlinepackets.h"
#include "format/handlers/structstate.h"

#include <string>
#include <vector>

namespace outline_info_test {

// Copies at most N - 1 characters and then writes the zero, so a longer string is cut instead of
// running past the slot. Whatever stood after the zero stays as it was.
template <size_t N>
void PutText(WCHAR16 (&slot)[N], const std::u16string& s)
{
    size_t i = 0;
    for (; i < s.size() && i + 1 < N; ++i)
        slot[i] = WCHAR16(s[i]);
    slot[i] = 0;
}

// Stops at the first zero or after kEngOutlineInfoChars characters, so a field filled to its last
// character without a zero is still read within bounds.
std::u16string InfoText(const WCHAR16* pwz)
{
    std::u16string s;
    for (int i = 0; i < kEngOutlineInfoChars && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

// A definition code of kind bKind (0 starts an outline, 1 continues it, 6 ends it) for packet wId.
BYTES DefinitionCode(WORD wId, BYTE bKind)
{
    std::vector<WORD> ids(10, 0);
    ids[0] = wId;
    const BYTES data(40, 0);
    // The kind shares one byte with kVarFlagHasIds. The struct holds only pointers to ids and
    // data, so both vectors must live until EngVarCodeMake has returned.
    VARCODEDEF def{0xD3, 0x0E, BYTE(kVarFlagHasIds | bKind)};
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

// The pieces joined, and the offset of piece i.
BYTES JoinPieces(const std::vector<BYTES>& parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}
// Adds up the sizes of the pieces before i; an i at or past the end gives the whole length. With
// {"x", definition, "one"}, i = 2 gives the offset of the "o", just after the definition code.
DWORD PieceOffset(const std::vector<BYTES>& parts, size_t i)
{
    DWORD n = 0;
    for (size_t k = 0; k < i && k < parts.size(); ++k)
        n += DWORD(parts[k].size());
    return n;
}

class OutlineInfoAtCursor : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        STYOUTLINEREC rec{};
        // The init call comes first, so the flags and texts set below are what gets written,
        // whatever it put in the record.
        PfxOutlineDefInit(&rec, 255, 32);
        rec.bFlags = 0x20 | 0x08;
        PutText(rec.szName, u"Steps");
        PutText(rec.aszLevelNames[0], u"1.");
        PutText(rec.aszLevelNames[1], u"a)");
        PutText(rec.aszLevelNames[2], u"(i)");
        // The ninth level has a field of its own outside aszLevelNames; a query returns it as
        // aszFormats[8].
        PutText(rec.szName9, u"-");
        ASSERT_EQ(PfxOutlineWrite(&rec, &m_wSteps), 0);
        ASSERT_NE(m_wSteps, 0);
        // Zero can never equal m_wSteps, which was just checked to be nonzero, so each test starts
        // with the formatter outside this definition.
        g_fmtStruct.awDefinition[0] = 0;
    }
    void TearDown() override
    {
        // The formatter state is global; without this reset the next test would see the definition
        // stored by this one.
        g_fmtStruct = FMTSTRUCTSTATE{};
        OutlineDocTest::TearDown();
    }
    WORD m_wSteps = 0;
};

TEST_F(OutlineInfoAtCursor, TheNearestDefinitionBeforeTheCursorIsInEffectUnlessItEnds)
{
    const BYTES kCR = B(kCodeHardReturn);
    const struct {
        const char* name;
        std::vector<BYTES> parts;
        // Index of the piece the cursor stands in front of, not a character offset.
        size_t iCursor;
        int nAnswer;
    } rows[] = {
        {"no definition in the text", {Ch("one"), kCR, Ch("two")}, 2, 0},
        {"the cursor before the definition", {Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 1, 0},
        {"just after the definition", {Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 2, 1},
        {"a paragraph further on", {DefinitionCode(m_wSteps, 0), Ch("one"), kCR, Ch("two")}, 3, 1},
        {"a continuing definition", {Ch("x"), DefinitionCode(m_wSteps, 1), Ch("one")}, 2, 1},
        {"after the outline's end", {DefinitionCode(m_wSteps, 0), Ch("one"), DefinitionCode(m_wSteps, 6), Ch("two")}, 3, 0},
        {"in the outline before its end", {DefinitionCode(m_wSteps, 0), Ch("one"), DefinitionCode(m_wSteps, 6), Ch("two")}, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(JoinPieces(row.parts), PieceOffset(row.parts, row.iCursor));
        // Noted before the query, because finding the nearest definition means looking back
        // through the text, and that must not show in the cursor.
        const DWORD dwHere = Cursor();
        STYOUTLINEINFO info{};
        EXPECT_EQ(StyOutlineInfoAtCursor(&info), row.nAnswer);
        EXPECT_EQ(Cursor(), dwHere) << "the cursor stays";
        STYOUTLINEINFO through{};
        EXPECT_EQ(StyOutlineCurrentInfo(&through), row.nAnswer) << "the engine asks the text at start-up's hook";
        if (row.nAnswer != 0)
            EXPECT_EQ(InfoText(info.szName), u"Steps");
    }
}

TEST_F(OutlineInfoAtCursor, TheDefinitionsFormatsKindsAndFlagsAreRead)
{
    Make({Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 2);
    STYOUTLINEINFO info{};
    ASSERT_EQ(StyOutlineInfoAtCursor(&info), 1);
    // The mask leaves out the bits this test makes no claim about; 0x28 is the 0x20 | 0x08 set in
    // SetUp.
    EXPECT_EQ(info.bFlags & 0xE8, 0x28);
    EXPECT_TRUE(info.fSingleLevel);
    EXPECT_FALSE(info.fBullets);
    EXPECT_EQ(InfoText(info.aszFormats[0]), u"1.");
    EXPECT_EQ(InfoText(info.aszFormats[1]), u"a)");
    EXPECT_EQ(InfoText(info.aszFormats[2]), u"(i)");
    EXPECT_EQ(InfoText(info.aszFormats[8]), u"-") << "the ninth level from the companion";
    // The fixture sets only the level texts, and the kinds have to agree with them: "(i)" counts
    // as roman, not as the letter i, and "-" as a bullet.
    EXPECT_EQ(info.abKinds[0], kStyListArabic);
    EXPECT_EQ(info.abKinds[1], kStyListLowerLetter);
    EXPECT_EQ(info.abKinds[2], kStyListLowerRoman);
    EXPECT_EQ(info.abKinds[8], kStyListBullet);
}

TEST_F(OutlineInfoAtCursor, TheNumbersAreTheFormattersOnlyInTheSameDefinition)
{
    Make({Ch("x"), DefinitionCode(m_wSteps, 0), Ch("one")}, 2);
    // The pointer leads to the formatter's own numbers, so these writes are what the query finds.
    WORD* pwNumbers = FmtOutlineNumbers();
    pwNumbers[0] = 3;
    pwNumbers[1] = 2;
    STYOUTLINEINFO info{};
    g_fmtStruct.awDefinition[0] = WORD(m_wSteps + 1);
    ASSERT_EQ(StyOutlineInfoAtCursor(&info), 1);
    EXPECT_EQ(info.awNumbers[0], 0) << "another definition's numbers are not its own";
    // Only the definition id changes between the two queries, so the numbers appear because of the
    // id match alone.
    g_fmtStruct.awDefinition[0] = m_wSteps;
    ASSERT_EQ(StyOutlineInfoAtCursor(&info), 1);
    EXPECT_EQ(info.awNumbers[0], 3);
    EXPECT_EQ(info.awNumbers[1], 2);
}

TEST_F(OutlineInfoAtCursor, ADefinitionWhosePacketCannotBeReadIsInEffectWithNothingKnown)
{
    // The fixture wrote one packet, m_wSteps, so an id 40 higher names none. The code still counts
    // as a definition, hence the answer 1.
    Make({Ch("x"), DefinitionCode(WORD(m_wSteps + 40), 0), Ch("one")}, 2);
    STYOUTLINEINFO info{};
    // Filled beforehand so that the zero expected below proves the query clears the field, not
    // that it was left alone.
    info.bFlags = 0xFF;
    ASSERT_EQ(StyOutlineInfoAtCursor(&info), 1);
    EXPECT_EQ(info.bFlags, 0);
    EXPECT_EQ(InfoText(info.szName), u"");
}

}  // namespace outline_info_test
