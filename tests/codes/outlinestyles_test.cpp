// outlinestyles_test.cpp: the outline style commands on real outline definition packets: the
// record's fields as the commands set them, the refusals, and the edit's save and cancel.
#include "engine/pfxbuild.h"

#include "codes/outlinerecord.h"
#include "codes/outlinestyles.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "format/fmtswitch.h"
#include "engine/notices.h"

#include "cmdnumbers.h"

#include <string>
#include <variant>
#include <vector>

namespace outline_styles_test {

// Runs the outline style command handlers directly, with tokens built by the tests, against a real
// packet area. A command reports through the notice queue and works on the open edit in
// g_pStyOutlineEdit; the packet in the area takes the changes when the edit ends with a save. The
// tests therefore look in three places: the queue through Drain, the open record through
// g_pStyOutlineEdit->pRec, and the stored record through Load. Field commands need an edit begun
// first, and a style must exist before its edit can begin.
std::u16string S(const char* psz)
{
    std::u16string s;
    while (*psz != 0)
        s.push_back(char16_t(static_cast<unsigned char>(*psz++)));
    return s;
}

// Reads up to the first zero and takes no slot size, so the field passed in must be terminated. A
// comparison with the result thus also checks where the terminator stands.
std::u16string Text(const WCHAR16* pwz)
{
    std::u16string s;
    while (*pwz != 0)
        s.push_back(char16_t(*pwz++));
    return s;
}

// A token cell: a text or an integer.
using CELL = std::variant<const char*, LONG>;

// The edit pointer, the style tree and the notice queue are globals that outlive a test, so they
// are reset on both sides of it.
class OutlineStyles : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        Drain();
    }
    void TearDown() override
    {
        // A test may stop with an edit still open; edits and the work buffer are released while
        // the base fixture's area still exists.
        StyOutlineEditFree();
        StyEditFree();
        EngFreeWorkBuffer();
        Drain();
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    // Pops until the queue answers 0. Inserting at the front makes the list the reverse of the
    // popping order. Tests also call it just to discard notices from their preparation.
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // Puts the cells into a token by position and calls the handler. The answer is 0 even for a
    // refused command, so a caller that cares about success must look at Drain afterwards.
    static void Run(int (*pfn)(CQMToken*), WORD wCmd, std::vector<CELL> cells)
    {
        std::vector<std::u16string> texts;
        // Without the reservation a growing vector would move the strings, and short ones keep
        // their characters inside the object; the addresses handed to the token for earlier cells
        // would then dangle before the handler runs.
        texts.reserve(cells.size());
        CQMToken tok(wCmd);
        if (!cells.empty()) {
            // A failed assertion here leaves Run alone: the handler is not called, but the calling
            // test goes on.
            ASSERT_NE(tok.SetParamCount(UINT(cells.size())), 0);
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (const auto* p = std::get_if<const char*>(&cells[i])) {
                texts.push_back(S(*p));
                (void)tok.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(texts.back().c_str()));
            } else {
                (void)tok.SetParamInteger(UINT(i), std::get<LONG>(cells[i]));
            }
        }
        EXPECT_EQ(pfn(&tok), 0) << "handlers answer 0 and report through notices";
    }
    static WORD Find(const char* psz)
    {
        const std::u16string s = S(psz);
        return PfxFindFontByName(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    // Reads a fresh copy from the area, so changes in an open edit do not show here until they are
    // saved.
    static STYOUTLINEREC Load(WORD wId)
    {
        STYOUTLINEREC r{};
        EXPECT_EQ(PfxLoadDefinitionPacket(wId, &r), 0);
        return r;
    }
    // An outline style "Legal" open for editing; its id.
    WORD OpenLegal()
    {
        // Creating stores the style but opens no edit; the begin command below does that.
        Run(OutlineStyleCreate, kCmdOutlineStyleCreate, {"Legal"});
        const WORD wId = Find("Legal");
        EXPECT_NE(wId, 0);
        Run(OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {"Legal", LONG(0)});
        EXPECT_NE(g_pStyOutlineEdit, nullptr);
        EXPECT_TRUE(Drain().empty());
        return wId;
    }
};

TEST_F(OutlineStyles, ANewStyleIsAPreparedRecordUnderItsName)
{
    Run(OutlineStyleCreate, kCmdOutlineStyleCreate, {"Legal"});
    EXPECT_TRUE(Drain().empty());
    const WORD wId = Find("Legal");
    ASSERT_NE(wId, 0);
    const STYOUTLINEREC r = Load(wId);
    EXPECT_EQ(Text(r.szName), u"Legal");
    for (int i = 0; i < kStyOutlineLevels; ++i) {
        EXPECT_EQ(r.abCodes[i], kStyOutlineInitCode) << "level " << i + 1;
        EXPECT_EQ(r.awLevelIds[i], 0);
    }
    EXPECT_EQ(r.wHeader, kStyOutlineInitHeader);
    // The loaded bit is masked off, leaving the style's own flags, none of which may be set in a
    // new record.
    EXPECT_EQ(r.bFlags & ~kOutlineFlagLoaded, 0);
}

TEST_F(OutlineStyles, SavedEditWritesEveryFieldByLevel)
{
    Run(StyleCreate, kCmdStyleCreate, {"Heading", LONG(3)});
    const WORD wHeading = Find("Heading");
    ASSERT_NE(wHeading, 0);
    const WORD wId = OpenLegal();
    Run(OutlineStyleRename, kCmdOutlineStyleRename, {"Legal Two"});
    Run(OutlineStyleDescription, kCmdOutlineStyleDescription, {"For contracts"});
    Run(OutlineStyleNumbersOnly, kCmdOutlineStyleNumbersOnly, {LONG(1)});
    Run(OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {LONG(3), "a)"});
    // Levels count from 1 and array indexes from 0, so level 3 lands in aszLevelNames[2]. The
    // ninth level has fields of its own: szName9, bOption9 and wCompanionWord.
    Run(OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {LONG(9), "ix."});
    Run(OutlineStyleLevel, kCmdOutlineStyleLevel, {LONG(2), "Heading"});
    Run(OutlineStyleLevel, kCmdOutlineStyleLevel, {LONG(9), "Heading"});
    Run(OutlineStyleLeadingZeros, kCmdOutlineStyleLeadingZeros, {LONG(4), LONG(3)});
    Run(OutlineStyleLeadingZeros, kCmdOutlineStyleLeadingZeros, {LONG(9), LONG(2)});
    Run(OutlineStyleType, kCmdOutlineStyleType, {LONG(1), LONG(1)});
    EXPECT_TRUE(Drain().empty());
    // A first cell of 1 saves the edit; 0 drops it, as the cancel test does.
    Run(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {LONG(1), LONG(0)});
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(g_pStyOutlineEdit, nullptr);

    const STYOUTLINEREC r = Load(wId);
    EXPECT_EQ(Text(r.szName), u"Legal Two");
    EXPECT_EQ(Text(r.szSecond), u"For contracts");
    EXPECT_EQ(r.bFlags & ~kOutlineFlagLoaded, kStyOutlineFlagNumbersOnly | kStyOutlineFlagSingleLevel | kStyOutlineFlagBullets);
    EXPECT_EQ(Text(r.aszLevelNames[2]), u"a)");
    EXPECT_EQ(Text(r.szName9), u"ix.");
    EXPECT_EQ(r.abCodes[2], 0) << "a level with a format has a numbering code";
    // Level 4 was given leading zeros but no format, which shows that leading zeros alone leave
    // the numbering code as it was.
    EXPECT_EQ(r.abCodes[3], kStyOutlineInitCode) << "a level without one has none";
    EXPECT_EQ(r.awLevelIds[1], wHeading);
    EXPECT_EQ(r.wCompanionWord, wHeading) << "the ninth level's style lives in the companion";
    EXPECT_EQ(r.abOptions[3], 3);
    EXPECT_EQ(r.bOption9, 2);
}

TEST_F(OutlineStyles, CancelledEditLeavesThePacketAsItWas)
{
    const WORD wId = OpenLegal();
    // Taken with the edit already open. The size is asked again afterwards, so a packet that grew
    // or shrank would differ too.
    std::vector<BYTE> before(size_t(getPrefixSize(m_pArea, wId)));
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, before.data(), LONG(before.size())), LONG(before.size()));
    Run(OutlineStyleRename, kCmdOutlineStyleRename, {"Other"});
    Run(OutlineStyleNumbersOnly, kCmdOutlineStyleNumbersOnly, {LONG(1)});
    Run(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {LONG(0)});
    EXPECT_EQ(g_pStyOutlineEdit, nullptr);
    std::vector<BYTE> after(size_t(getPrefixSize(m_pArea, wId)));
    ASSERT_EQ(readPrefixData(m_pArea, wId, 0, after.data(), LONG(after.size())), LONG(after.size()));
    EXPECT_EQ(after, before);
}

TEST_F(OutlineStyles, SavingAsksForAWholeRedrawKeepingTheRepositionBit)
{
    OpenLegal();
    // Set once the edit is open, so the flags checked below come from the save alone: changed-only
    // gives way to whole, while reposition stays.
    g_eng.redraw.flags = kRedrawReposition | kRedrawChangedOnly;
    Run(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {LONG(1), LONG(0)});
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole);
}

TEST_F(OutlineStyles, RefusalsQueueTheirNotices)
{
    // Body serves two kinds of row: a name already in use, and a style that exists but is no
    // outline style.
    Run(StyleCreate, kCmdStyleCreate, {"Body", LONG(3)});
    Run(OutlineStyleCreate, kCmdOutlineStyleCreate, {"Legal"});
    Drain();
    struct ROW {
        const char* name;
        bool bOpen;                  // an outline edit of Legal is open first
        int (*pfn)(CQMToken*);
        WORD wCmd;
        std::vector<CELL> cells;
        WORD wNotice;
    } rows[] = {
        {"a change without an edit", false, OutlineStyleRename, kCmdOutlineStyleRename, {"X"}, 20},
        {"ending without an edit", false, OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, {LONG(1)}, 20},
        {"a second edit", true, OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {"Legal", LONG(0)}, 0x5004},
        {"creating during an edit", true, OutlineStyleCreate, kCmdOutlineStyleCreate, {"New"}, 0x5004},
        {"a named style is no outline", false, OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {"Body", LONG(0)}, 0x5005},
        {"a taken name", false, OutlineStyleCreate, kCmdOutlineStyleCreate, {"Body"}, 0x5006},
        {"renamed to a taken name", true, OutlineStyleRename, kCmdOutlineStyleRename, {"Body"}, 0x5006},
        {"renamed to nothing", true, OutlineStyleRename, kCmdOutlineStyleRename, {""}, 0x5006},
        {"a format of level 0", true, OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {LONG(0), "1."}, 21},
        {"a format of level 10", true, OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {LONG(10), "1."}, 21},
        {"a style of level 10", true, OutlineStyleLevel, kCmdOutlineStyleLevel, {LONG(10), "Body"}, 21},
        {"zeros of level 10", true, OutlineStyleLeadingZeros, kCmdOutlineStyleLeadingZeros, {LONG(10), LONG(1)}, 21},
        {"four zeros", true, OutlineStyleLeadingZeros, kCmdOutlineStyleLeadingZeros, {LONG(1), LONG(4)}, 21},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.bOpen) {
            Run(OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, {"Legal", LONG(0)});
            ASSERT_NE(g_pStyOutlineEdit, nullptr);
        }
        // The whole record is copied, so the comparison after the command catches a change in any
        // field, not just the one the command aims at.
        STYOUTLINEREC before{};
        if (g_pStyOutlineEdit != nullptr)
            before = *g_pStyOutlineEdit->pRec;
        Run(r.pfn, r.wCmd, r.cells);
        // Exactly one notice must be queued; a second one would fail the row as well.
        EXPECT_EQ(Drain(), std::vector<WORD>{r.wNotice});
        if (g_pStyOutlineEdit != nullptr) {
            EXPECT_EQ(std::memcmp(&before, g_pStyOutlineEdit->pRec, sizeof before), 0) << "a refusal changes nothing";
        }
        // Ends the row's edit so that the next row starts without one; otherwise a row that
        // expects 0x5005 or 20 would meet an edit still open.
        StyOutlineEditFree();
    }
}

TEST_F(OutlineStyles, LeadingZerosStateByLevelAndZeros)
{
    struct ROW {
        LONG lLevel;
        LONG lZeros;
        int nState;
    } rows[] = {{0, 1, 1}, {10, 0, 1}, {1, 4, 2}, {9, 7, 2}, {3, 3, 0}, {9, 0, 0}};
    // The state function is called directly because its answer is the result, whereas Run expects
    // 0. No edit is open. A level outside 1 to 9 gives 1, more than three zeros give 2, and an
    // acceptable pair such as 9/0 gives 0.
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lLevel << "/" << r.lZeros);
        CQMToken tok(kCmdOutlineStyleLeadingZeros);
        ASSERT_NE(tok.SetParamCount(2), 0);
        (void)tok.SetParamInteger(0, r.lLevel);
        (void)tok.SetParamInteger(1, r.lZeros);
        EXPECT_EQ(OutlineStyleLeadingZerosState(&tok), r.nState);
    }
}

// The first cell is bullets, the second single level. Bullets on sets 0x60; bullets off takes 0x40
// out of 0x60 and leaves 0x20, but 0xE0 stays whole. Single level is bit 0x08, so 0x04 becomes
// 0x0C and back, with the other bits kept.
TEST_F(OutlineStyles, TypeSetsAndClearsTheBulletAndSingleLevelBits)
{
    OpenLegal();
    struct ROW {
        const char* name;
        BYTE bBefore;
        std::vector<CELL> cells;
        BYTE bAfter;
    } rows[] = {
        {"bullets on", 0x00, {LONG(1), LONG(0)}, 0x60},
        {"bullets off turns the pair into 0x20", 0x60, {LONG(0), LONG(0)}, 0x20},
        {"bullets off leaves 0x20 alone", 0x20, {LONG(0), LONG(0)}, 0x20},
        {"bullets off leaves a kind with 0x80", 0xE0, {LONG(0), LONG(0)}, 0xE0},
        {"single level on", 0x04, {LONG(0), LONG(1)}, 0x0C},
        {"single level off", 0x0C, {LONG(0), LONG(0)}, 0x04},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // One edit serves all rows, so the starting flags are forced here and a row does not
        // depend on the one before.
        StyOutlineSetFlags(r.bBefore);
        Run(OutlineStyleType, kCmdOutlineStyleType, r.cells);
        EXPECT_EQ(g_pStyOutlineEdit->pRec->bFlags, r.bAfter);
    }
}

TEST_F(OutlineStyles, TextsAreCutToTheirSlots)
{
    OpenLegal();
    // Cells hold bare pointers, so this string has to live through the three commands below.
    const std::string longText(60, 'q');
    Run(OutlineStyleNumberFormat, kCmdOutlineStyleNumberFormat, {LONG(1), longText.c_str()});
    Run(OutlineStyleDescription, kCmdOutlineStyleDescription, {longText.c_str()});
    Run(OutlineStyleRename, kCmdOutlineStyleRename, {longText.c_str()});
    // Cutting is silent: an overlong text is accepted without a notice, unlike an empty name.
    EXPECT_TRUE(Drain().empty());
    const STYOUTLINEREC& r = *g_pStyOutlineEdit->pRec;
    const std::u16string cut(kStyOutlineTextChars, u'q');
    EXPECT_EQ(Text(r.aszLevelNames[0]), cut);
    EXPECT_EQ(Text(r.szSecond), cut);
    EXPECT_EQ(Text(r.szName), cut);
    EXPECT_EQ(r.aszLevelNames[1][0], 0) << "the next level's slot is untouched";
}

TEST_F(OutlineStyles, CommandNineteenSetsTheFormatterSwitch)
{
    g_bFmtSwitch = 0;
    // The low byte of the parameter is what arrives: 0x1234 leaves 0x34.
    Run(StyFormatterSwitch, 0x0397, {LONG(0x1234)});
    EXPECT_EQ(g_bFmtSwitch, 0x34);
    // With no cells Run sets no parameter count, so the handler sees a token without parameters
    // and must keep the earlier value.
    Run(StyFormatterSwitch, 0x0397, {});
    EXPECT_EQ(g_bFmtSwitch, 0x34) << "no parameter leaves it";
}

}  // namespace outline_styles_test
