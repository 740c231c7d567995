// levelstyles_test.cpp: the system styles of outline levels, the use counts of level styles, the
// style rule of a typed return, HardReturn in a numbers-only outline and StyleSystemOn.
#include "support/stylecodesintext.h"
#include "codes/outlinedoctest.h"

#include "cmdnumbers.h"
#include "codes/hardreturn.h"
#include "codes/levelstyles.h"
#include "codes/outline.h"
#include "codes/outlinerecord.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "codes/docvars.h"
#include "core/shelltest.h"
#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylecreate.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "format/outlinelevels.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace level_styles_test {

class LevelStyles : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_styOutline = STYOUTLINESTATE{};
        g_styTree = STYTREESTATE{};
        g_eng.fAltDefaults = 0;
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.wOpenStyle = 0;
        g_fmt.bStyleState = 0;
        Drain();
    }
    void TearDown() override
    {
        StyEditFree();
        EngFreeWorkBuffer();
        Drain();
        g_styOutline = STYOUTLINESTATE{};
        g_eng.fAltDefaults = 0;
        g_eng.wCurOutline = 0;
        g_eng.bCurOutlineFlags = 0;
        g_eng.wOpenStyle = 0;
        g_fmt.bStyleState = 0;
        OutlineDocTest::TearDown();
    }
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // StyleSystemOn with a style name (null: none) and integers after it.
    static void SystemOn(const char* pszName, std::vector<LONG> ints)
    {
        std::u16string name;
        for (const char* p = pszName; p != nullptr && *p != 0; ++p)
            name.push_back(char16_t(*p));
        CQMToken tok(kCmdStyleSystemOn);
        ASSERT_NE(tok.SetParamCount(UINT(1 + ints.size())), 0);
        if (pszName != nullptr)
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        for (size_t i = 0; i < ints.size(); ++i)
            (void)tok.SetParamInteger(UINT(1 + i), ints[i]);
        EXPECT_EQ(StyleSystemOn(&tok), 0);
    }
};

TEST_F(LevelStyles, LevelStylesFollowTheKindOfTheOutline)
{
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTE fAlt;
        BYTE bFirst;
        BYTE bNinth;
    } rows[] = {
        {"0x20", 0x20, 0, 52, 111},   {"0x40", 0x40, 0, 60, 112},  {"0x40 with the option", 0x40, 1, 52, 111},
        {"bullets", 0x60, 0, 52, 111}, {"0x80", 0x80, 0, 82, 114},  {"0xA0", 0xA0, 0, 118, 126},
        {"0xA0 with the option", 0xA0, 1, 52, 111}, {"0xC0", 0xC0, 0, 90, 115}, {"0x00", 0x04, 0, 68, 113},
        {"0xE0", 0xE8, 0, 68, 113},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.fAltDefaults = r.fAlt;
        EXPECT_EQ(FmtOutlineLevelBase(r.bFlags), r.bFirst);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(StyOutlineLevelSystemStyle(r.bFlags, i), r.bFirst + i) << "level " << i + 1;
        EXPECT_EQ(StyOutlineLevelSystemStyle(r.bFlags, 8), r.bNinth) << "a level-9 item of this kind";
    }
    // The ninth-level table answers for a base and for the eighth level's number alike.
    EXPECT_EQ(FntNinthLevelNumber(59), 111);
    EXPECT_EQ(FntNinthLevelNumber(125), 126);
    EXPECT_EQ(FntNinthLevelNumber(99), kFmtNinthLevelDefault);
}

// A level whose outline names no style takes its kind's system style, made in the document on
// first use and found again after: the numbered outline of kind 0x00 uses 68 on, the ninth level
// the ninth-level table's 113; a numbers-only outline has no level styles at all.
TEST_F(LevelStyles, ALevelWithoutAStyleTakesItsSystemStyleMadeOnce)
{
    struct ROW {
        const char* name;
        BYTE bFlags;
        UINT iLevel;
        BYTE bSystem;   // 0: no style
    } rows[] = {
        {"first level", 0x00, 0, 68}, {"third level", 0x00, 2, 70}, {"ninth level", 0x00, 8, 113},
        {"kind 0x80", 0x80, 1, 83},   {"numbers only", 0x04, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.wCurOutline = 1;
        g_eng.bCurOutlineFlags = r.bFlags;
        std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
        g_eng.wCurOutlineId9 = 0;
        const WORD wFirst = StyOutlineLevelStyle(r.iLevel);
        if (r.bSystem == 0) {
            EXPECT_EQ(wFirst, 0);
            continue;
        }
        ASSERT_NE(wFirst, 0) << "the system style is made in the document";
        EXPECT_EQ(EngStyleSystemNumber(wFirst), r.bSystem);
        EXPECT_EQ(StyOutlineLevelStyle(r.iLevel), wFirst) << "found again, not made twice";
    }
    // A level style the outline names is its own, whatever the kind's system style.
    g_eng.bCurOutlineFlags = 0x00;
    g_eng.awCurOutlineIds[1] = 0x4321;
    EXPECT_EQ(StyOutlineLevelStyle(1), 0x4321);
    g_eng.awCurOutlineIds[1] = 0;
}

TEST_F(LevelStyles, UseCountsMoveToTheNewLevelStyles)
{
    auto style = [this](DWORD dwId) {
        ASSERT_EQ(forceNewPrefix(m_pArea, dwId, '0', 0, 4), dwId);
    };
    for (DWORD id : {200u, 201u, 202u, 203u})
        style(id);
    STYOUTLINEREC rec{};
    rec.awLevelIds[0] = 200;
    rec.awLevelIds[1] = 201;
    rec.wCompanionWord = 202;
    WORD wDef = 0;
    ASSERT_EQ(PfxOutlineWrite(&rec, &wDef), 0);
    const LONG c200 = getPrefixCount(m_pArea, 200), c201 = getPrefixCount(m_pArea, 201);
    const LONG c202 = getPrefixCount(m_pArea, 202), c203 = getPrefixCount(m_pArea, 203);
    // Level 1 keeps 200, level 2 moves to 203, the ninth level drops 202 for none.
    const WORD awNew[9] = {200, 203, 0, 0, 0, 0, 0, 0, 0};
    StyOutlineUpdateLevelUses(wDef, awNew);
    EXPECT_EQ(getPrefixCount(m_pArea, 200), c200);
    EXPECT_EQ(getPrefixCount(m_pArea, 201), c201 - 1);
    EXPECT_EQ(getPrefixCount(m_pArea, 203), c203 + 1);
    EXPECT_EQ(getPrefixCount(m_pArea, 202), c202 - 1);
    // Without a packet every new id is new.
    const WORD awAll[9] = {203, 0, 0, 0, 0, 0, 0, 0, 0};
    StyOutlineUpdateLevelUses(0, awAll);
    EXPECT_EQ(getPrefixCount(m_pArea, 203), c203 + 2);
}

TEST_F(LevelStyles, AReturnInAnEmptyStyledParagraphMovesItDown)
{
    const BYTES on = VI(0x04DD, {5}, {0, 0, 0xFF});
    const BYTES off = W(0x07DD, 3);
    Make({Ch("x"), B(kCodeHardReturn), on, off, Ch("y")}, 4);
    g_eng.wOpenStyle = 5;
    EXPECT_EQ(StyLineBreakWithStyle(kCmdHardReturn), 1);
    ExpectText({Ch("x"), B(kCodeHardReturn), B(kCodeHardReturn), on, off, Ch("y")});
    EXPECT_EQ(Cursor(), At({Ch("x"), B(kCodeHardReturn), B(kCodeHardReturn), on, off}, 5)) << "the cursor stays after the style";
    EXPECT_EQ(LastValue("PrfProcessTypedWord"), 3);
}

TEST_F(LevelStyles, WithoutAStyleTheCallerInsertsTheBreak)
{
    Make({Ch("ab")}, 1);
    EXPECT_EQ(StyLineBreakWithStyle(kCmdHardReturn), 0);
    EXPECT_EQ(StyLineBreakWithStyle(0x0056), 0);
    ExpectText({Ch("ab")});
}

TEST_F(LevelStyles, HardReturnNumbersTheNewParagraphOfANumbersOnlyOutline)
{
    CShellCommandLog log({kCmdOutlineParagraphNumber});
    struct ROW {
        const char* name;
        BYTE bDisplay;
        BYTE bFlags;
        std::vector<std::string> sent;
    } rows[] = {
        {"outline mode, numbers only", kStyOutlineModeSet, 0x04, {"0263 o1:"}},
        {"outline mode, level styles", kStyOutlineModeSet, 0x00, {}},
        {"not in outline mode", 0, 0x04, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab")}, 1);
        g_styOutline.bDisplay = r.bDisplay;
        g_eng.wCurOutline = 1;
        g_eng.bCurOutlineFlags = r.bFlags;
        CQMToken tok(kCmdHardReturn);
        EXPECT_EQ(StyHardReturn(&tok), 0);
        const BYTES text = Text();
        EXPECT_EQ(std::count(text.begin(), text.end(), kCodeHardReturn), 1) << "one hard return, no other break";
        EXPECT_EQ(log.Take(), r.sent);
    }
}

TEST_F(LevelStyles, StyleSystemOnSwitchesAStyleOnOrReports)
{
    {
        CQMToken create(kCmdStyleCreate);
        ASSERT_NE(create.SetParamCount(2), 0);
        const std::u16string body = u"Body";
        (void)create.SetParamString(0, reinterpret_cast<LPCWSTR16>(body.c_str()));
        (void)create.SetParamInteger(1, 3);
        EXPECT_EQ(StyleCreate(&create), 0);
        ASSERT_TRUE(Drain().empty());
    }
    Make({Ch("ab")}, 1);
    SystemOn("Nowhere", {1});
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNoStyle});
    g_styOutline.bQuiet = kStyQuietNotices;
    SystemOn("Nowhere", {1});
    EXPECT_TRUE(Drain().empty()) << "quiet: no notice";
    g_styOutline.bQuiet = 0;
    SystemOn("Var", {0, 1});
    EXPECT_EQ(Drain(), std::vector<WORD>{kStyNoticeNoVariable});

    EngSeamCallsClear();
    SystemOn("Body", {1});
    EXPECT_TRUE(Drain().empty());
    const std::vector<LONG> on = TestStyleCodesInText();
    ASSERT_EQ(on.size(), 1u) << "Body's on code went in";
    EXPECT_EQ(on[0] & 1, 0) << "an on code, not an off code";
    EXPECT_EQ(g_fmt.bStyleState & 0x01, 0x01) << "two parameters with Action 1";
    SystemOn("Body", {1, 0});
    EXPECT_EQ(g_fmt.bStyleState & 0x01, 0) << "three parameters clear it";
}

// A level's system style is known as the current outline's level style at its level whatever the
// outline's kind, as the outline takes it when the level names none: the headings of kind 0x00
// (68 on), the levels of 0x20 (52 on) and of 0x40 (60 on, 52 under the option); another kind's
// style is no level style of it. Before, only kinds from 0x60 knew their level styles.
TEST_F(LevelStyles, ALevelsSystemStyleIsKnownAsTheOutlinesLevelStyle)
{
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTE fAlt;
        UINT iLevel;
        BYTE bSystem;    // the level's system style
        BYTE bForeign;   // a system style of another kind
    } rows[] = {
        {"headings, first level", 0x00, 0, 0, 68, 52}, {"headings, ninth level", 0x00, 0, 8, 113, 111},
        {"0x20, second level", 0x20, 0, 1, 53, 69},    {"0x40, first level", 0x40, 0, 0, 60, 68},
        {"0x40 with the option", 0x40, 1, 2, 54, 62},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.fAltDefaults = r.fAlt;
        g_eng.wCurOutline = 1;
        g_eng.bCurOutlineFlags = r.bFlags;
        std::fill(std::begin(g_eng.awCurOutlineIds), std::end(g_eng.awCurOutlineIds), WORD(0));
        g_eng.wCurOutlineId9 = 0;
        const WORD wStyle = StyOutlineLevelStyle(r.iLevel);
        ASSERT_NE(wStyle, 0);
        ASSERT_EQ(EngStyleSystemNumber(wStyle), r.bSystem);
        int iLevel = -1;
        EXPECT_EQ(StyOutlineLevelOfStyle(wStyle, &iLevel), 0);
        EXPECT_EQ(iLevel, int(r.iLevel));
        WORD wForeign = 0;
        ASSERT_EQ(PfxStyleCreateSystem(r.bForeign, &wForeign, 0), 0);
        EXPECT_EQ(StyOutlineLevelOfStyle(wForeign, &iLevel), 1) << "another kind's style";
    }
}

// A level style goes on after the paragraph's setting codes, with the skip codes between them and
// the closing marks of the edit that put the last one in: a setting code behind the number the
// style brings would end the number's line in front of itself. Deleted codes do not count.
TEST_F(LevelStyles, ALevelStyleGoesOnAfterTheParagraphsSettingCodes)
{
    g_eng.wCurOutline = 1;
    g_eng.bCurOutlineFlags = 0x00;
    const WORD wStyle = StyOutlineLevelStyle(0);
    ASSERT_NE(wStyle, 0);
    auto bracket = [](BYTE bKind) { return BYTES{kCodeBracket, bKind, 1, 0, kCodeBracket}; };
    const BYTES margin = W(0x00D2, 0, {0x08, 0x07, 0, 0});
    const BYTES open = bracket(2), close = bracket(3), delOpen = bracket(0), delClose = bracket(1);
    const BYTES def = OutlineDefCode(6);
    struct ROW {
        const char* name;
        std::vector<BYTES> before;   // what stays ahead of the style
        std::vector<BYTES> after;    // what follows it
    } rows[] = {
        {"nothing to pass", {}, {Ch("ab")}},
        {"a margin in its edit's marks", {open, margin, close}, {open, Ch("ab"), close}},
        {"an outline definition, then a margin", {def, open, margin, close}, {Ch("ab")}},
        {"marks that lead to no setting code stay behind", {margin}, {open, close, Ch("ab")}},
        {"a margin kept deleted", {}, {delOpen, margin, delClose, Ch("ab")}},
        {"a margin after deleted text", {delOpen, Ch("x"), delClose, margin}, {Ch("ab")}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTES text;
        for (const BYTES& b : r.before)
            text.insert(text.end(), b.begin(), b.end());
        const size_t cbBefore = text.size();
        for (const BYTES& b : r.after)
            text.insert(text.end(), b.begin(), b.end());
        MakeTextWith(text, 0);
        StyOutlineApplyStyle(wStyle, 0);
        const BYTES now = Text();
        ASSERT_GT(now.size(), text.size()) << "the style's codes went in";
        EXPECT_EQ(BYTES(now.begin(), now.begin() + ptrdiff_t(cbBefore)), BYTES(text.begin(), text.begin() + ptrdiff_t(cbBefore)));
        ASSERT_GT(now.size(), cbBefore + 1);
        EXPECT_EQ(now[cbBefore] | now[cbBefore + 1] << 8, 0x04DD) << "the style's code right after them";
        const size_t cbAfter = text.size() - cbBefore;
        EXPECT_EQ(BYTES(now.end() - ptrdiff_t(cbAfter), now.end()), BYTES(text.begin() + ptrdiff_t(cbBefore), text.end()))
            << "the rest follows what the style brought";
    }
}

}  // namespace level_styles_test
