// rawcommands_test.cpp: the raw-mode command runner of entity insertion (typed text written as
// codes, the font command, any other handler run directly) and the cells of the font command.
#include "cmdnumbers.h"
#include "engine/codetext.h"
#include "engine/texttest.h"

#include "commands/rawcommands.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/oft/oft.h"
#include "sgml/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One cell as the capturing handler saw it: its type letter and its value or text.
struct SEENCELL {
    // Kept beside the value because an empty cell and an integer cell of 0 both have lValue 0 and
    // differ in nothing but the type.
    DWORD dwType;
    LONG lValue;
    std::u16string text;
    // The defaulted comparison lets whole vectors of cells be compared in one expectation.
    bool operator==(const SEENCELL&) const = default;
};
// Numbers add up over several calls until a test clears them, so a command sent twice would show.
// The cells below are those of the last call alone.
std::vector<WORD> g_seenNumbers;
std::vector<SEENCELL> g_seenCells;

// Handler that records a token in place of running the command. It copies text out of the cells,
// so the record does not depend on the token, and returns 42 so that a result passed on by the
// caller can be recognised.
int Capture(CQMToken* pToken)
{
    g_seenNumbers.push_back(pToken->m_wNumber);
    g_seenCells.clear();
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        const TOKENPARAM& p = pToken->Param(i);
        SEENCELL c{p.dwType, 0, {}};
        // Text cells are asked for first because their content is a pointer. A cell that is
        // neither text nor filled keeps the value 0.
        if (pToken->ParamIsString(i))
            c.text = reinterpret_cast<const char16_t*>(pToken->ParamPointer(i));
        else if (pToken->HasParam(i))
            c.lValue = pToken->ParamValue(i);
        g_seenCells.push_back(c);
    }
    return 42;
}

SEENCELL Int(LONG l) { return {kTpInteger, l, {}}; }
SEENCELL Str(const char16_t* psz) { return {kTpString, 0, psz}; }
SEENCELL Empty() { return {kTpEmpty, 0, {}}; }

class RawCommands : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        g_seenNumbers.clear();
        g_seenCells.clear();
        // The values differ from each other, so cells in the wrong order would not compare equal.
        m_font = EDTFONTDESC{u"Serif", u"Bold", 0x12, 1, 700, kOftTypeTrueType, 3, 0x5A};
    }
    void TearDown() override
    {
        // Both globals are set by the pass-on rows, and left set they would make a later font
        // command bypass the dispatcher.
        g_sgcSeams = SGCSEAMS{};
        g_eng.bPassOn = 0;
        TextTest::TearDown();
    }
    // The seven description cells after the name.
    std::vector<SEENCELL> DescriptionCells() const
    {
        // The cells follow the order of the font description with two differences: the weight 700
        // is sent as its code, and a 0 that has no field in the description stands after it.
        return {Int(0x12), Int(1), Int(OftCodeFromWeight(700)), Int(0), Int(kOftTypeTrueType), Int(3), Int(0x5A)};
    }
    EDTFONTDESC m_font;
};

TEST_F(RawCommands, FontCommandCellsFollowTheFlagsAndTheCommand)
{
    CTokTestHandler font(kCmdFont, Capture);
    CTokTestHandler equation(kCmdBoxEquationFont, Capture);
    const std::vector<SEENCELL> desc = DescriptionCells();
    // Builds a full expected row: the leading cells, then the seven description cells, then empty
    // cells up to kEdtFontCells. With a leading one and a name, for example, the description
    // begins at the third cell.
    auto with = [&](std::vector<SEENCELL> head) {
        head.insert(head.end(), desc.begin(), desc.end());
        head.resize(kEdtFontCells, Empty());
        return head;
    };
    struct ROW {
        const char* name;
        WORD wCommand;
        DWORD dwFlags;
        std::u16string style;
        std::vector<SEENCELL> cells;
    } rows[] = {
        {"Font", kCmdFont, 0, u"Bold", with({Str(u"Serif Bold")})},
        {"a leading one", kCmdFont, kEdtFontLeadingOne, u"Bold", with({Int(1), Str(u"Serif Bold")})},
        {"no style name: the face alone", kCmdFont, 0, u"", with({Str(u"Serif")})},
        {"the equation font keeps its second cell", kCmdBoxEquationFont, 0, u"Bold",
         with({Str(u"Serif Bold"), Empty()})},
        {"the equation font with a leading one", kCmdBoxEquationFont, kEdtFontLeadingOne, u"Bold",
         with({Int(1), Str(u"Serif Bold"), Empty()})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_seenNumbers.clear();
        // The description is shared by all rows, so each row sets its own style. An empty one must
        // give Serif without a trailing space.
        m_font.strStyle = row.style;
        (void)EdtSendFontCommand(&m_font, row.wCommand, row.dwFlags);
        EXPECT_EQ(g_seenNumbers, std::vector<WORD>{row.wCommand});
        EXPECT_EQ(g_seenCells, row.cells);
    }
    EXPECT_EQ(EdtSendFontCommand(nullptr, kCmdFont, 0), 0);
}

// Bypassing the dispatcher takes both conditions, an SGML document and the pass-on mode. The rows
// with just one of them still send the token.
TEST_F(RawCommands, PassOnModeOfAnSgmlDocumentRunsTheFontHandlerItself)
{
    CTokTestHandler font(kCmdFont, Capture);
    struct ROW {
        const char* name;
        BOOL fSgml;
        BYTE bPassOn;
        bool fSent;
    } rows[] = {
        {"a plain document", FALSE, 1, true},
        {"an SGML document not passing on", TRUE, 0, true},
        {"an SGML document passing codes on", TRUE, 1, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_seenNumbers.clear();
        g_sgcSeams.fSgmlDocument = row.fSgml;
        g_eng.bPassOn = row.bPassOn;
        // The text starts empty and Capture writes nothing, so any text afterwards was put there
        // by the real Font handler.
        MakeTextWith(BYTES{}, 0);
        (void)EdtSendFontCommand(&m_font, kCmdFont, 0);
        EXPECT_EQ(!g_seenNumbers.empty(), row.fSent) << "the token went through the dispatcher";
        EXPECT_EQ(Text().empty(), row.fSent) << "the Font handler itself put its code in";
    }
}

TEST_F(RawCommands, TypedTextIsWrittenAndItsCellsBecomeTheByteCount)
{
    // The cursor stands between the two brackets, so the result also shows that the text goes in
    // at the cursor.
    MakeTextWith(Txt({Ch("<>")}), 1);
    CQMToken tok(kCmdKeyType);
    // Two cells go in and one must come out, which shows that the cells are replaced and not just
    // the first one overwritten.
    ASSERT_EQ(tok.SetParamCount(2), 1);
    ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"a b")), 0);
    ASSERT_NE(tok.SetParamInteger(1, 9), 0);
    EXPECT_EQ(EdtRunRawCommand(&tok), 0);
    EXPECT_EQ(Text(), Txt({Ch("<a"), B(kCodeSoftSpace), Ch("b>")}));
    ASSERT_EQ(tok.m_cParams, 1u);
    EXPECT_EQ(tok.Param(0).dwType, DWORD(kTpInteger));
    // The count 3 is made up of the a, the soft space and the b. The 9 from the second cell is
    // gone.
    EXPECT_EQ(tok.ParamValue(0), 3);

    // Without text nothing is written, and the count is 0.
    CQMToken empty(kCmdKeyType);
    // A token without cells is given one for the count.
    EXPECT_EQ(EdtRunRawCommand(&empty), 0);
    ASSERT_EQ(empty.m_cParams, 1u);
    EXPECT_EQ(empty.ParamValue(0), 0);
    EXPECT_EQ(Text(), Txt({Ch("<a"), B(kCodeSoftSpace), Ch("b>")}));
}

TEST_F(RawCommands, FontSendsItsDescriptionAndOtherCommandsRunTheirHandler)
{
    CTokTestHandler font(kCmdFont, Capture);
    CQMToken tok(kCmdFont);
    ASSERT_EQ(tok.SetParamCount(1), 1);
    // The cell holds the address of the description and not a copy, so the description has to live
    // until the command has run.
    ASSERT_NE(tok.SetParamPointer(0, &m_font), 0);
    (void)EdtRunRawCommand(&tok);
    EXPECT_EQ(g_seenNumbers, std::vector<WORD>{kCmdFont}) << "sent through the dispatcher";
    ASSERT_EQ(g_seenCells.size(), size_t(kEdtFontCells));
    EXPECT_EQ(g_seenCells[0], Str(u"Serif Bold"));

    // Any other command: its handler runs with the token itself, cells untouched.
    constexpr WORD kOther = 0x0055;
    CTokTestHandler other(kOther, Capture);
    CQMToken direct(kOther);
    ASSERT_EQ(direct.SetParamCount(1), 1);
    ASSERT_NE(direct.SetParamInteger(0, 17), 0);
    // The font command above has left its number here, and without clearing it the comparison
    // would find two.
    g_seenNumbers.clear();
    // The handler's own result comes back through the runner.
    EXPECT_EQ(EdtRunRawCommand(&direct), 42);
    EXPECT_EQ(g_seenNumbers, std::vector<WORD>{kOther});
    EXPECT_EQ(g_seenCells, std::vector<SEENCELL>{Int(17)});
    EXPECT_EQ(EdtRunRawCommand(nullptr), 0);
}

}  // namespace
