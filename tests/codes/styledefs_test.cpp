// styledefs_test.cpp: StyleCreate's checks, kinds and flags, the codes from the current
// formatting, and the style edit from StyleEditBegin to StyleEditEnd on real style packets.
#include "engine/pfxbuild.h"

#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "commands/counters.h"
#include "core/token.h"
#include "core/exec.h"
#include "engine/codes.h"
#include "engine/codetext.h"
#include "support/currenttext.h"
#include "support/stylecodesintext.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/stylecreate.h"
#include "engine/stylepackets.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include "cmdnumbers.h"

#include <string>
#include <vector>

namespace {

// Widens byte by byte, one UTF-16 unit for each char. The cast through unsigned char keeps bytes
// from 0x80 up positive, so they don't turn into units near 0xFFFF. The pointer is read at once,
// so a null has to be caught by the caller, as Run does.
std::u16string S(const char* psz)
{
    std::u16string s;
    while (*psz != 0)
        s.push_back(char16_t(static_cast<unsigned char>(*psz++)));
    return s;
}

// The style commands work on globals, not on an object, so the fixture puts those globals back
// around each test. A test that changes other state, such as g_fmt.openStyles, g_fmt.wOpenStyle,
// g_eng.doc.wSelection or g_eng.pfx.pArea, has to put it back itself.
class StyleDefs : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        g_bStyNewStyleSetting = 0;
        g_fmt.wAttrMask = 0;
        // Notices are kept until popped, so leftovers are thrown away here. Otherwise the first
        // notice check of a test could see them.
        DrainNotices();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT, or ends on purpose in the middle of an edit,
        // leaves g_pStyEdit set. The edit is dropped first, before the base fixture takes down
        // what it set up.
        StyEditFree();
        EngFreeWorkBuffer();
        DrainNotices();
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    // Pops until the queue answers 0 and puts each notice in front of those popped before, so the
    // vector runs in the reverse of the pop order. As the queue is empty afterwards, a check sees
    // just the notices raised since the drain before it.
    static std::vector<WORD> DrainNotices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // Sends a handler a token of a name and integers (a null name leaves cell 0 empty).
    static void Run(int (*pfn)(CQMToken*), WORD wCmd, const char* pszName, std::vector<LONG> ints = {})
    {
        CQMToken tok(wCmd);
        // An ASSERT in this helper returns from the helper, not from the test: the failure is
        // recorded and the test goes on with the handler not run.
        ASSERT_NE(tok.SetParamCount(UINT(1 + ints.size())), 0);
        // Declared outside the if so that the characters live until the handler has returned,
        // whether or not the token makes its own copy.
        const std::u16string name = pszName != nullptr ? S(pszName) : std::u16string();
        if (pszName != nullptr)
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        for (size_t i = 0; i < ints.size(); ++i) {
            if (ints[i] != kSkip)
                (void)tok.SetParamInteger(UINT(1 + i), ints[i]);
        }
        EXPECT_EQ(pfn(&tok), 0) << "handlers answer 0 and report through notices";
    }
    // Starts the integers at cell 0, where Run puts the name. An empty list gives a token with no
    // cells at all, which is a different case from Run with a null name: that one sends a single
    // empty cell.
    static void RunInts(int (*pfn)(CQMToken*), WORD wCmd, std::vector<LONG> ints)
    {
        CQMToken tok(wCmd);
        ASSERT_NE(tok.SetParamCount(UINT(ints.size())), 0);
        for (size_t i = 0; i < ints.size(); ++i)
            (void)tok.SetParamInteger(UINT(i), ints[i]);
        EXPECT_EQ(pfn(&tok), 0);
    }
    // Answers 0 when no style has the name, which the tests use to prove that a refused create
    // left nothing behind.
    static WORD Find(const char* psz)
    {
        const std::u16string s = S(psz);
        return StyFindStyleByName(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    static STYRECORD Read(WORD wId)
    {
        // Zeroed first, so a failed read gives the caller an empty record and a recorded failure
        // instead of stray bytes. EXPECT is needed here because ASSERT can't be used in a function
        // that returns a value.
        STYRECORD r{};
        EXPECT_EQ(PfxReadEntryDescriptor(wId, &r), 0);
        return r;
    }
    // Walks the area's entries of the style type by asking again from the last number plus one
    // until getPrefix answers 0. Callers compare the count before and after a command, so entries
    // already there don't matter.
    UINT StyleCount()
    {
        UINT n = 0;
        for (DWORD id = getPrefix(m_pArea, kPfxStyleType, 1); id != 0; id = getPrefix(m_pArea, kPfxStyleType, id + 1))
            ++n;
        return n;
    }
    static constexpr LONG kSkip = -99999;
};

TEST_F(StyleDefs, TypesMapToKindsAndFlags)
{
    // The types outside 1 to 6, here 0 and 9, fall back to a plain paragraph style. Types 4 and 6
    // are the automatic forms of paragraph and character and differ from 3 and 2 in the 0x40 bit
    // alone.
    struct ROW {
        LONG lType;
        BYTE bKind;
        BYTE bAuto;
    } rows[] = {
        {1, kStyKindOpen, 0},      {2, kStyKindCharacter, 0}, {3, kStyKindParagraph, 0},
        {4, kStyKindParagraph, 0x40}, {5, kStyKindParagraph, 0}, {6, kStyKindCharacter, 0x40},
        {0, kStyKindParagraph, 0}, {9, kStyKindParagraph, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.lType);
        // bAuto starts at 0xFF so that a row expecting 0 fails if StyKindOfType doesn't write it.
        BYTE bKind = 0, bAuto = 0xFF;
        StyKindOfType(r.lType, &bKind, &bAuto);
        EXPECT_EQ(bKind, r.bKind);
        EXPECT_EQ(bAuto, r.bAuto);
    }
    // A paragraph style gets 0x10 more than a character style: 0x1C is 0x10 + 0x0C. The new-style
    // setting takes 0x08 out of the Enter bits for both kinds, giving 0x10 + 0x04 = 0x14 and 0x04.
    EXPECT_EQ(StyNewStyleFlags(kStyKindParagraph), 0x1C);
    EXPECT_EQ(StyNewStyleFlags(kStyKindCharacter), 0x0C);
    g_bStyNewStyleSetting = 1;
    EXPECT_EQ(StyNewStyleFlags(kStyKindParagraph), 0x14);
    EXPECT_EQ(StyNewStyleFlags(kStyKindCharacter), 0x04);
}

TEST_F(StyleDefs, CreateMakesAStyleOrRefuses)
{
    // Gives the rows below a name that is already taken. They ask for it as "BODY" and "body" to
    // show that case doesn't count.
    Run(StyleCreate, kCmdStyleCreate, "Body", {3});
    ASSERT_NE(Find("Body"), 0);
    ASSERT_TRUE(DrainNotices().empty());
    WCHAR16 packed[2] = {};
    PfxPackedName(33, packed);
    // The packed name is narrowed to one char because the rows hold byte strings. S widens it back
    // to the same unit, which works as long as that unit is below 256.
    const std::string packedName(1, char(packed[0]));
    const std::string n74(74, 'n'), n75(75, 'n');

    // The rows share one area and the styles made by earlier rows stay in it, so each row that
    // should succeed needs a name of its own.
    struct ROW {
        const char* name;
        std::string styleName;
        std::vector<LONG> ints;      // Type, CreateFlag
        BYTE bSetting;
        bool bCreated;
        BYTE bKind;
        BYTE bFlags;
        std::vector<WORD> notices;
    } rows[] = {
        {"paragraph", "Para", {3}, 0, true, 3, 0x1C, {}},
        {"paragraph, new-style setting on", "Para2", {3}, 1, true, 3, 0x14, {}},
        {"character keeps only the Enter bits", "Char", {2}, 0, true, 2, 0x0C, {}},
        {"automatic character", "AutoChar", {6}, 0, true, 2, 0x4C, {}},
        {"automatic paragraph", "AutoPara", {4}, 0, true, 3, 0x5C, {}},
        {"open", "Open", {1}, 0, true, 1, 0x1C, {}},
        {"a taken name, case ignored", "BODY", {3}, 0, false, 0, 0, {kStyNoticeNameTaken}},
        {"a taken name with CreateFlag 3 is quiet", "body", {3, 3}, 0, false, 0, 0, {}},
        {"a taken name with CreateFlag 1 is an error", "body", {3, 1}, 0, false, 0, 0, {kStyNoticeNameTaken}},
        {"a system style's number is reserved", packedName, {3}, 0, false, 0, 0, {kStyNoticeNameTaken}},
        {"74 characters fit", n74, {3}, 0, true, 3, 0x1C, {}},
        {"75 do not", n75, {3}, 0, false, 0, 0, {kStyNoticeNameTaken}},
        {"an empty name does nothing", "", {3}, 0, false, 0, 0, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_bStyNewStyleSetting = r.bSetting;
        // Counting the entries catches a refused create that raises the right notice but still
        // leaves an entry in the area.
        const UINT cBefore = StyleCount();
        Run(StyleCreate, kCmdStyleCreate, r.styleName.c_str(), r.ints);
        EXPECT_EQ(DrainNotices(), r.notices);
        EXPECT_EQ(StyleCount(), cBefore + (r.bCreated ? 1 : 0));
        if (!r.bCreated)
            continue;
        const WORD wId = Find(r.styleName.c_str());
        ASSERT_NE(wId, 0);
        const STYRECORD rec = Read(wId);
        EXPECT_EQ(rec.bKind, r.bKind);
        EXPECT_EQ(rec.bFlags, r.bFlags);
        EXPECT_EQ(StyDefName(rec), S(r.styleName.c_str()));
        EXPECT_EQ(StyDefDescription(rec), u"");
        // The name and the description are stored one after the other, each with a two-byte
        // terminator. "Para" gives (4 + 1) * 2 + 2 = 12. A name of 74 characters gives 152, the
        // same total the description is cut to in the edit test further down.
        EXPECT_EQ(rec.cbName, (r.styleName.size() + 1) * 2 + 2) << "name and empty description";
    }

    // Refused while a style edit is open, and while styles are being edited.
    Run(StyleEditBegin, kCmdStyleEditBegin, "Body");
    // Without an open edit the create below would succeed, so this must hold before the refusal
    // means anything.
    ASSERT_NE(g_pStyEdit, nullptr);
    Run(StyleCreate, kCmdStyleCreate, "Another", {3});
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeEditOpen});
    StyEditFree();
    // Set by hand to stand for styles being edited, with g_pStyEdit already freed, so this refusal
    // can't come from the check before it. TearDown resets g_styTree.
    g_styTree.bStyleEdit = 0x02;
    Run(StyleCreate, kCmdStyleCreate, "Another", {3});
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeEditOpen});
    // Covers both refused attempts at once, since they asked for the same name.
    EXPECT_EQ(Find("Another"), 0);
}

TEST_F(StyleDefs, CodesFromTheCurrentFormattingStopAtTheLimit)
{
    // 0x8009 is 0x8000 + 0x0008 + 0x0001. Each set bit becomes a three-byte code holding the bit
    // number between two 0xF2 bytes, lowest bit first, so nine bytes are expected.
    g_fmt.wAttrMask = 0x8009;   // bits 0, 3 and 15
    // CreateFlag 1 and 5 both take the current formatting. Type 3 isn't automatic by itself, so
    // the 0x40 that "Cur" ends up with comes from CreateFlag 1, and "CurHs" shows that 5 doesn't
    // set it.
    Run(StyleCreate, kCmdStyleCreate, "Cur", {3, 1});
    Run(StyleCreate, kCmdStyleCreate, "CurHs", {3, 5});
    Run(StyleCreate, kCmdStyleCreate, "Opened", {1, 1});
    ASSERT_TRUE(DrainNotices().empty());
    const std::vector<BYTE> attrs{0xF2, 0, 0xF2, 0xF2, 3, 0xF2, 0xF2, 15, 0xF2};
    struct ROW {
        const char* name;
        std::vector<BYTE> codes;
        BYTE bAutomatic;
    } rows[] = {
        {"Cur", attrs, 0x40},
        {"CurHs", attrs, 0},
        {"Opened", {}, 0x40},    // an open style gets no codes
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wId = Find(r.name);
        const STYRECORD rec = Read(wId);
        EXPECT_EQ(rec.bFlags & 0x40, r.bAutomatic);
        // An ASSERT, because the buffer below is sized from the expected codes and a different
        // section length would make the comparison meaningless.
        ASSERT_EQ(rec.acbSection[0], r.codes.size());
        std::vector<BYTE> got(r.codes.size(), 0);
        if (!got.empty()) {
            // The code sections start right behind the name block, whose length varies with the
            // name, so the offset is the header size plus cbName.
            ASSERT_EQ(readPrefixData(m_pArea, wId, kPfxStyleHeaderBytes + LONG(rec.cbName), got.data(), LONG(got.size())),
                      LONG(got.size()));
        }
        EXPECT_EQ(got, r.codes);
    }

    // The limit: a code is added only while the codes stay below 6,141 bytes.
    struct LIMIT {
        size_t cbBefore;
        size_t cbAfter;
    } limits[] = {{6140, 6143}, {6141, 6141}, {6138, 6141}, {6137, 6143}};
    for (const LIMIT& l : limits) {
        SCOPED_TRACE(l.cbBefore);
        std::vector<BYTE> codes(l.cbBefore, 0x20);
        // Mask 0x0007 offers three codes of three bytes. The size is tested before a code is
        // added, so the last one may pass the limit: 6137 grows to 6140 and then 6143, while 6138
        // reaches 6141 and stops. From 6141 nothing is added.
        StyAppendAttributeCodes(&codes, 0x0007);
        EXPECT_EQ(codes.size(), l.cbAfter);
    }
}

TEST_F(StyleDefs, ABulletStyleCarriesItsCharacterAndTheBulletCode)
{
    struct ROW {
        const char* name;
        std::vector<BYTE> lead;    // the character as the codes hold it
    } rows[] = {
        {"Dash", {'D'}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // CreateFlag 2 asks for the bullet. The row expects the letter D, the first of the style's
        // name, as a single byte, which makes the second section 1 + 10 = 11 bytes.
        Run(StyleCreate, kCmdStyleCreate, r.name, {5, 2});
        ASSERT_TRUE(DrainNotices().empty());
        const WORD wId = Find(r.name);
        const STYRECORD rec = Read(wId);
        EXPECT_EQ(rec.acbSection[0], 0u) << "no formatting codes";
        ASSERT_EQ(rec.acbSection[1], r.lead.size() + 10) << "the character and a 10-byte code";
        std::vector<BYTE> codes(rec.acbSection[1], 0);
        // The second section follows the first. The first was just checked to be empty, so here
        // the second begins directly behind the name block. With formatting codes present,
        // acbSection[0] would have to be added to the offset.
        ASSERT_EQ(readPrefixData(m_pArea, wId, kPfxStyleHeaderBytes + LONG(rec.cbName), codes.data(), LONG(codes.size())),
                  LONG(codes.size()));
        EXPECT_EQ(std::vector<BYTE>(codes.begin(), codes.begin() + LONG(r.lead.size())), r.lead);
        const BYTE* pCode = codes.data() + r.lead.size();
        // Group byte 0xE0 and subgroup 0x30 are the pair that the counter test below sees as the
        // code word 0x30E0, with the subgroup in the high byte.
        EXPECT_EQ(pCode[0], 0xE0);
        EXPECT_EQ(pCode[1], 0x30);
        EXPECT_EQ(pCode[9], 0xE0) << "the code ends with its group byte";
    }
}

TEST_F(StyleDefs, NumberAndOutlineStylesShowAndRaiseACounterNamedAfterThem)
{
    // The three cases are a new counter, a counter that is already there, and CreateFlag 4. The
    // last one makes a character style even though the loop passes Type 3 for every row, and its
    // increment carries 0xCC and is one byte longer.
    struct ROW {
        const char* name;
        LONG lCreate;
        bool bCounterExists;       // a counter of the name is there before
        BYTE bKind;
        BYTE bEndData;             // the increment's data byte
        DWORD cbThird;
    } rows[] = {
        {"Steps", 3, false, kStyKindParagraph, 0, 14},
        {"Points", 3, true, kStyKindParagraph, 0, 14},
        {"Levels", 4, false, kStyKindCharacter, 0xCC, 15},
    };
    // The counter commands keep counters in the document's area.
    PFXAREA* const pDocArea = g_eng.pfx.pArea;
    // Points the engine's current area at the fixture's for the whole test, so the counters and
    // the styles that name them end up in the same area. The old pointer is put back at the end.
    g_eng.pfx.pArea = m_pArea;
    std::vector<WORD> counters;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::u16string name = S(r.name);
        COUNTERDEF def{};
        if (r.bCounterExists) {
            CQMToken tok(kCmdCounterCreate);
            ASSERT_NE(tok.SetParamCount(1), 0);
            ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str())), 0);
            (void)EdtCounterCommand(&tok);
        }
        // The number found before the create is compared with the one found after it, so a second
        // counter of the same name would show.
        const WORD wBefore = EdtFindCounterByName(&def, reinterpret_cast<LPCWSTR16>(name.c_str()));
        ASSERT_EQ(wBefore != 0, r.bCounterExists);
        Run(StyleCreate, kCmdStyleCreate, r.name, {3, r.lCreate});
        ASSERT_EQ(DrainNotices(), std::vector<WORD>{});
        const WORD wCounter = EdtFindCounterByName(&def, reinterpret_cast<LPCWSTR16>(name.c_str()));
        ASSERT_NE(wCounter, 0) << "the counter is there after";
        counters.push_back(wCounter);
        if (r.bCounterExists) {
            EXPECT_EQ(wCounter, wBefore) << "the counter there is used, not a second one";
        }
        // Three uses: the counter's own, one for the display code in the on section and one for
        // the increment in the off section. The count is the same whether the counter existed
        // before or was made by StyleCreate.
        EXPECT_EQ(getPrefixCount(m_pArea, wCounter), 3) << "its own use and one per code naming it";
        const WORD wId = Find(r.name);
        ASSERT_NE(wId, 0);
        const STYRECORD rec = Read(wId);
        EXPECT_EQ(rec.bKind, r.bKind);
        EXPECT_EQ(rec.acbSection[0], 0u);
        // The 35 bytes split at fixed offsets used below: the display at 0, its end at 14, the
        // period at 24 and the bullet code at 25. The third section then starts at 35.
        ASSERT_EQ(rec.acbSection[1], 14u + 10u + 1u + 10u) << "display, its end, a period, the bullet code";
        ASSERT_EQ(rec.acbSection[2], r.cbThird);
        std::vector<BYTE> codes;
        // Fills the vector with the sections back to back and without the name block, so offsets
        // here count from the first code.
        ASSERT_TRUE(StyReadStyleCodes(wId, rec, &codes));
        // Each area is whole codes: the walk lands on the area's end.
        VARCODEVIEW display{}, end{}, bullet{}, raise{};
        ASSERT_TRUE(EngVarCodeParse(codes.data(), 14, &display));
        ASSERT_TRUE(EngVarCodeParse(codes.data() + 14, 10, &end));
        EXPECT_EQ(codes[24], BYTE('.'));
        ASSERT_TRUE(EngVarCodeParse(codes.data() + 25, 10, &bullet));
        ASSERT_TRUE(EngVarCodeParse(codes.data() + 35, r.cbThird, &raise));
        EXPECT_EQ(raise.cbTotal, r.cbThird);
        // EngMakeCodeWord puts the group in the low byte and the subgroup in the high byte.
        // Display and display end share group 0xDA with subgroups 0 and 1, the bullet is 0xE0 with
        // 0x30, and the increment is 0xDB with 0.
        EXPECT_EQ(std::vector<WORD>({EngMakeCodeWord(display.bGroup, display.bSubgroup), EngMakeCodeWord(end.bGroup, end.bSubgroup),
                                     EngMakeCodeWord(bullet.bGroup, bullet.bSubgroup), EngMakeCodeWord(raise.bGroup, raise.bSubgroup)}),
                  std::vector<WORD>({0x00DA, 0x01DA, 0x30E0, 0x00DB}));
        EXPECT_EQ(display.bFlags, 0x83);
        EXPECT_EQ(end.bFlags, 0x03);
        ASSERT_EQ(display.nIds, 1u);
        ASSERT_EQ(raise.nIds, 1u);
        // The display and the increment must name the same counter, or the style would show one
        // number and raise another.
        EXPECT_EQ(WdsGetU16(display.pIds), wCounter);
        EXPECT_EQ(WdsGetU16(raise.pIds), wCounter);
        ASSERT_EQ(raise.cbData, 1u);
        EXPECT_EQ(raise.pData[0], r.bEndData);
    }
    // Done while the engine still points at the fixture's area, before the old area is put back.
    for (WORD w : counters)
        EXPECT_TRUE(EdtCounterEntryRemove(w)) << "each counter has its run-time entry";
    g_eng.pfx.pArea = pDocArea;
}

// What StyleCreate writes is what the text takes when the style is switched on and off: the
// formatting codes and the further on codes (a bullet, a counter's display) after the on code,
// the off codes (the counter's increment) before the off code.
TEST_F(StyleDefs, TheCodesAStyleIsCreatedWithComeIntoTheTextWithItsCodes)
{
    PFXAREA* const pDocArea = g_eng.pfx.pArea;
    // The style numbers come from the fixture's area, so the engine has to look them up there when
    // it switches a style on or off.
    g_eng.pfx.pArea = m_pArea;
    struct ROW {
        const char* name;
        std::vector<LONG> ints;    // Type, CreateFlag
        bool fOffCodes;            // the style has codes its off code ends
    } rows[] = {
        {"Dash", {5, 2}, false},
        {"Steps", {3, 3}, true},
    };
    std::vector<WORD> counters;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Run(StyleCreate, kCmdStyleCreate, r.name, r.ints);
        ASSERT_EQ(DrainNotices(), std::vector<WORD>{});
        const WORD wId = Find(r.name);
        ASSERT_NE(wId, 0);
        const STYRECORD rec = Read(wId);
        std::vector<BYTE> codes;
        ASSERT_TRUE(StyReadStyleCodes(wId, rec, &codes));
        // Switching a style on brings the first two sections, and switching it off brings the
        // third. The style's bytes are therefore cut at acbSection[0] + acbSection[1] into an on
        // part and an off part.
        const size_t cbOn = rec.acbSection[0] + rec.acbSection[1];
        ASSERT_NE(cbOn, 0u);
        ASSERT_EQ(rec.acbSection[2] != 0, r.fOffCodes);
        ASSERT_GE(codes.size(), cbOn + rec.acbSection[2]);
        const std::vector<BYTE> on(codes.begin(), codes.begin() + LONG(cbOn));
        const std::vector<BYTE> off(codes.begin() + LONG(cbOn), codes.begin() + LONG(cbOn + rec.acbSection[2]));

        // Made anew for each row, so the first code in the text is this row's on code and the
        // offsets below count from 0.
        const CTestCurrentText text;
        ASSERT_EQ(EngStyleOnOff(wId, kEngStyleOn, kEngStyleNoLevel, 1), 0);
        // Marks the border in the text: what lies before this offset came from switching on, and
        // what lies behind it came from switching off.
        const DWORD dwAfterOn = EngTextCursorOffset();
        ASSERT_EQ(EngStyleOnOff(wId, kEngStyleOff, kEngStyleNoLevel, 1), 0);
        DWORD cb = EngTextLength();
        std::vector<BYTE> all(cb);
        // cb goes in as the room in the buffer and comes back as the number of bytes copied, so
        // the vector is cut to it before it is parsed.
        EngTextCopyBefore(all.data(), 0, &cb);
        all.resize(cb);
        VARCODEVIEW onCode{};
        ASSERT_TRUE(EngVarCodeParse(all.data(), all.size(), &onCode));
        EXPECT_EQ(EngMakeCodeWord(onCode.bGroup, onCode.bSubgroup), kEngStyleOnCode);
        // The values inside a code may change on the way into the text, but the length may not:
        // the on code plus the style's on bytes must end exactly where the cursor stood.
        ASSERT_EQ(dwAfterOn, onCode.cbTotal + on.size());
        // Passed with formatting as they go in (the style's attributes are on for the text typed
        // next), a code may take its saved values there: compared code by code.
        EXPECT_EQ(CodeWordsOf(all.data() + onCode.cbTotal, dwAfterOn - onCode.cbTotal), CodeWordsOf(on.data(), on.size()))
            << "the on code brings the first two areas";
        // The third area's codes, in order, before the off code: passed with formatting as they
        // go in (the off codes end what the style switched on for the text typed next), a code
        // may take its saved values there, so they are compared code by code.
        std::vector<WORD> expected = CodeWordsOf(off);
        expected.push_back(kEngStyleOffCode);
        EXPECT_EQ(CodeWordsOf(all.data() + dwAfterOn, all.size() - dwAfterOn), expected)
            << "the off code ends the third, the last in the text";
        COUNTERDEF def{};
        const std::u16string name = S(r.name);
        // "Dash" has no counter, so the lookup answers 0 and there is nothing to remove later.
        if (const WORD w = EdtFindCounterByName(&def, reinterpret_cast<LPCWSTR16>(name.c_str())); w != 0)
            counters.push_back(w);
    }
    for (WORD w : counters)
        EXPECT_TRUE(EdtCounterEntryRemove(w));
    g_eng.pfx.pArea = pDocArea;
}

TEST_F(StyleDefs, StyleOffEndsOnlyACharacterStyleThatIsOn)
{
    Run(StyleCreate, kCmdStyleCreate, "Em", {2});
    Run(StyleCreate, kCmdStyleCreate, "Strong", {2});
    Run(StyleCreate, kCmdStyleCreate, "Para", {3});
    ASSERT_TRUE(DrainNotices().empty());
    const WORD wEm = Find("Em");
    const WORD wStrong = Find("Strong");
    const WORD wPara = Find("Para");
    // A named style is ended if it is on at the cursor or if there is a selection. Without a name,
    // the last character style in the open list is taken and paragraph styles are passed over. In
    // the other cases nothing goes into the text and no notice is raised.
    struct ROW {
        const char* name;
        const char* pszStyle;              // null: no parameter
        std::vector<WORD> open;            // the styles on at the cursor, outermost first
        WORD wSelection;
        // The style number sits above the low byte and 1 in that byte marks an off code, so number
        // 5 would give 5 * 256 + 1 = 1281.
        std::vector<LONG> offCodes;        // the style codes in the text after: id << 8 | off
    } rows[] = {
        {"named and on", "em", {wPara, wEm}, 0, {LONG(wEm) << 8 | 1}},
        {"named, not on, no selection", "Em", {wPara}, 0, {}},
        {"named, not on, over a selection", "Em", {wPara}, 1, {LONG(wEm) << 8 | 1}},
        {"a paragraph style", "Para", {wPara}, 0, {}},
        {"a name no style has", "Nobody", {wEm}, 0, {}},
        {"no name: the innermost character style", nullptr, {wEm, wPara, wStrong}, 0, {LONG(wStrong) << 8 | 1}},
        {"no name, no character style on", nullptr, {wPara}, 0, {}},
    };
    const WORD wSelectionBefore = g_eng.doc.wSelection;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh text for each row, so the codes found afterwards are this row's own.
        const CTestCurrentText text({'a', 'b'});
        g_fmt.openStyles.clear();
        for (WORD w : r.open)
            g_fmt.openStyles.push_back(FMTSTATE::OPENSTYLE{w, 0});
        g_eng.doc.wSelection = r.wSelection;
        EngSeamCallsClear();
        if (r.pszStyle != nullptr)
            Run(StyleOff, kCmdStyleOff, r.pszStyle, {});
        else
            RunInts(StyleOff, kCmdStyleOff, {});
        EXPECT_EQ(TestStyleCodesInText(), r.offCodes);
        EXPECT_TRUE(DrainNotices().empty());
    }
    // SetUp doesn't reset the open styles or the selection, so both are put back here for the
    // tests that follow.
    g_fmt.openStyles.clear();
    g_eng.doc.wSelection = wSelectionBefore;
}

TEST_F(StyleDefs, TheStyleListNamesTheStylesTheSelectorChooses)
{
    Run(StyleCreate, kCmdStyleCreate, "Quote", {3});
    ASSERT_TRUE(DrainNotices().empty());
    // A system style and a document variable as the packets hold them, and an outline style.
    for (const auto& [name, bFlags] : {std::pair<std::u16string, BYTE>{u"Heading", 0x02}, {u"Secret", 0x80}}) {
        pfxbuild::BYTES b = pfxbuild::StylePacket(3, 0, name, {});
        // Byte 27 of the packet holds the style's flags. They are set by hand because StyleCreate
        // doesn't make styles with these bits: 0x02 for the system style and 0x80 for the hidden
        // one.
        b[27] = bFlags;
        const DWORD id = newPrefix(m_pArea, kPfxStyleType, kPfxStyleNewFlags, 0);
        ASSERT_EQ(writePrefixData(m_pArea, id, 0, b.data(), LONG(b.size())), LONG(b.size()));
    }
    const pfxbuild::BYTES legal = pfxbuild::Outline(0, 0, u"Legal");
    // Outline styles are entries of another type, '1', so they appear only when the selector asks
    // for them.
    const DWORD idLegal = newPrefix(m_pArea, '1', 0, 0);
    ASSERT_EQ(writePrefixData(m_pArea, idLegal, 0, legal.data(), LONG(legal.size())), LONG(legal.size()));

    struct ROW {
        const char* name;
        // The selector is a set of bits: 0x01 user, 0x02 system, 0x04 outline and 0x80 hidden
        // styles, so 0x83 asks for the first two and the hidden ones. No argument works like 0x01,
        // and 0x08 alone selects nothing.
        std::vector<LONG> args;
        std::vector<std::u16string> names;
    } rows[] = {
        {"user styles when nothing is asked", {}, {u"Quote"}},
        {"user and system styles", {0x03}, {u"Quote", u"Heading"}},
        {"hidden ones too", {0x83}, {u"Quote", u"Heading", u"Secret"}},
        {"outline styles", {0x04}, {u"Legal"}},
        {"a second parameter drops the system styles", {0x03, 1}, {u"Quote"}},
        {"nothing chosen", {0x08}, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM* pArgs = r.args.empty() ? nullptr : EngParamArrayAlloc(r.args.size());
        for (size_t i = 0; i < r.args.size(); ++i)
            (void)pArgs[i].SetInteger(r.args[i], 0);
        // Starts at -1 so that the row with nothing chosen passes only if the query itself writes
        // a count of 0.
        int cCells = -1;
        TOKENPARAM* pCells = TokRunEnvQuery(kStyQueryStyleList, pArgs, int(r.args.size()), &cCells);
        (void)EngParamArrayFree(pArgs);
        std::vector<std::u16string> got;
        for (int i = 0; pCells != nullptr && i < cCells; ++i) {
            ASSERT_TRUE(pCells[i].IsString());
            const auto* pwz = static_cast<const WCHAR16*>(pCells[i].GetPointer());
            std::u16string n;
            for (; pwz != nullptr && *pwz != 0; ++pwz)
                n.push_back(char16_t(*pwz));
            // The name is copied out because the pointer leads into the cells, which are freed
            // before the comparison.
            got.push_back(n);
        }
        (void)EngParamArrayFree(pCells);
        EXPECT_EQ(got, r.names);
        EXPECT_EQ(cCells, int(r.names.size()));
    }
}

TEST_F(StyleDefs, TheStyleInformationDescribesOneStyleInSixCells)
{
    Run(StyleCreate, kCmdStyleCreate, "Note", {6});
    Run(StyleCreate, kCmdStyleCreate, "Body", {4});
    // The description and the link can only be set inside an edit, so "Body" is opened, changed
    // and saved with 1 before it is queried. "Note" has to exist by then for the link to find it.
    Run(StyleEditBegin, kCmdStyleEditBegin, "Body");
    Run(StyleDescription, kCmdStyleDescription, "main text");
    Run(StyleLinkTo, kCmdStyleLinkTo, "Note");
    RunInts(StyleEditEnd, kCmdStyleEditEnd, {1});
    ASSERT_TRUE(DrainNotices().empty());
    const pfxbuild::BYTES legal = pfxbuild::Outline(0, 0, u"Legal");
    const DWORD idLegal = newPrefix(m_pArea, '1', 0, 0);
    ASSERT_EQ(writePrefixData(m_pArea, idLegal, 0, legal.data(), LONG(legal.size())), LONG(legal.size()));

    // The type is reported as the number StyleCreate was given, automatic forms included. The
    // Enter cell repeats bits of the flags cell: 0x5C and 0x4C both have 0x0C in them.
    struct ROW {
        const char* name;
        const char16_t* pszStyle;
        std::vector<WORD> notices;
        std::u16string description;
        LONG lType;
        LONG lFlags;
        std::u16string link;
        LONG lEnter;
    } rows[] = {
        {"an automatic paragraph style with a link", u"body", {}, u"main text", 4, 0x5C, u"Note", 0x0C},
        {"an automatic character style", u"Note", {}, u"", 6, 0x4C, u"", 0x0C},
        {"no such style", u"Nobody", {WORD(kPfxErrNoStyle)}, u"", 0, 0, u"", 0},
        {"an outline style", u"Legal", {kStyNoticeOutline}, u"", 0, 0, u"", 0},
    };
    // Reads a null pointer as an empty string, so a cell without text compares equal to u""
    // however the query leaves it.
    auto text = [](const TOKENPARAM& c) {
        std::u16string s;
        for (const auto* p = static_cast<const WCHAR16*>(c.GetPointer()); p != nullptr && *p != 0; ++p)
            s.push_back(char16_t(*p));
        return s;
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM* pArgs = EngParamArrayAlloc(1);
        ASSERT_NE(pArgs, nullptr);
        ASSERT_NE(pArgs[0].SetString(reinterpret_cast<LPCWSTR16>(r.pszStyle), 0), 0);
        int cCells = -1;
        TOKENPARAM* pCells = TokRunEnvQuery(kStyQueryStyleInfo, pArgs, 1, &cCells);
        (void)EngParamArrayFree(pArgs);
        EXPECT_EQ(DrainNotices(), r.notices);
        // A lookup that fails gives a notice and a null result instead of empty cells, so the
        // values in those rows are never compared.
        if (!r.notices.empty()) {
            EXPECT_EQ(pCells, nullptr) << "no cells after a failed lookup";
            (void)EngParamArrayFree(pCells);
            continue;
        }
        ASSERT_NE(pCells, nullptr);
        ASSERT_EQ(cCells, kStyInfoCells);
        EXPECT_EQ(text(pCells[0]), r.description);
        EXPECT_EQ(pCells[1].GetValue(), r.lType);
        EXPECT_EQ(pCells[2].GetValue(), r.lFlags);
        EXPECT_EQ(text(pCells[3]), r.link);
        EXPECT_EQ(pCells[4].GetValue(), r.lEnter);
        EXPECT_EQ(pCells[5].GetValue(), 0) << "no off codes";
        (void)EngParamArrayFree(pCells);
    }
}

TEST_F(StyleDefs, UpdateRebuildsTheStyleAtTheCursorFromTheFormatting)
{
    Run(StyleCreate, kCmdStyleCreate, "Para", {4});           // automatic: 0x40 stays
    Run(StyleCreate, kCmdStyleCreate, "Bold", {2});
    const WORD wPara = Find("Para"), wBold = Find("Bold");
    ASSERT_TRUE(DrainNotices().empty());

    // With neither a paragraph style in force nor an open character style there is nothing to
    // rebuild, and the command answers with a notice.
    g_fmt.wOpenStyle = 0;
    g_fmt.openStyles.clear();
    Run(StyleUpdate, kCmdStyleUpdate, nullptr);
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeNothingToUpdate});

    struct ROW {
        const char* name;
        bool bCharOn;              // the character style is on at the cursor
        WORD wUpdated;
        WORD wKept;
    } rows[] = {
        {"the paragraph style in force", false, wPara, wBold},
        {"the character style on at the cursor first", true, wBold, wPara},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.wAttrMask = 0;
        g_fmt.wOpenStyle = wPara;
        g_fmt.openStyles.clear();
        if (r.bCharOn)
            g_fmt.openStyles.push_back({wBold, 0});
        // Read again for each row: the first row gives "Para" three bytes of codes, so in the
        // second row the untouched size is 3 and no longer 0.
        const STYRECORD keptBefore = Read(r.wKept);
        const BYTE bFlagsBefore = Read(r.wUpdated).bFlags;
        // A single set bit gives a single three-byte code, the size checked below. The mask is set
        // after the earlier state has been read, so the change can come only from StyleUpdate.
        g_fmt.wAttrMask = 0x0002;
        Run(StyleUpdate, kCmdStyleUpdate, nullptr);
        EXPECT_TRUE(DrainNotices().empty());
        const STYRECORD after = Read(r.wUpdated);
        EXPECT_EQ(after.acbSection[0], 3u) << "one attribute code";
        EXPECT_EQ(after.bFlags, bFlagsBefore) << "the automatic flag as it was";
        EXPECT_EQ(Read(r.wKept).acbSection[0], keptBefore.acbSection[0]) << "the other style is untouched";
    }
    g_fmt.openStyles.clear();
    g_fmt.wOpenStyle = 0;
}

TEST_F(StyleDefs, AnEditIsSavedOrCancelledAndUsesBalance)
{
    // A style linked to another: the definition holds one use of the link.
    Run(StyleCreate, kCmdStyleCreate, "Next", {3});
    Run(StyleCreate, kCmdStyleCreate, "Quote", {3});
    const WORD wNext = Find("Next"), wQuote = Find("Quote");
    STYRECORD q = Read(wQuote);
    q.awLead[1] = wNext;
    // The use is counted before the packet that names the link is written, since a stored
    // definition holds one use of its link. lUses below already includes it.
    ASSERT_EQ(incrementPrefixCount(m_pArea, wNext), 0);
    WORD wId = wQuote;
    ASSERT_EQ(PfxStyleWrite(wQuote, &q, &wId, FALSE), 0);
    const LONG lUses = getPrefixCount(m_pArea, wNext);
    ASSERT_TRUE(DrainNotices().empty());

    struct ROW {
        const char* name;
        LONG lState;
        const char* expectName;
        BYTE bKind;
    } rows[] = {
        {"cancel writes it back as it was", 0, "Quote", 3},
        {"save keeps the changes", 1, "Cite", 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Run(StyleEditBegin, kCmdStyleEditBegin, "Quote");
        ASSERT_NE(g_pStyEdit, nullptr);
        EXPECT_EQ(getPrefixCount(m_pArea, wNext), lUses + 1) << "the copy holds its own use";
        // Set by hand on the working copy so that the check after the edit has a mark to look for.
        g_pStyEdit->def.bFlags |= kStyFlagSaved;
        Run(StyleRename, kCmdStyleRename, "Cite");
        RunInts(StyleType, kCmdStyleType, {2});
        EXPECT_EQ(StyDefName(g_pStyEdit->def), u"Cite");
        RunInts(StyleEditEnd, kCmdStyleEditEnd, {r.lState});
        EXPECT_EQ(g_pStyEdit, nullptr);
        EXPECT_TRUE(DrainNotices().empty());
        // During the edit the stored definition and the copy each held a use. One of them goes
        // whichever way the edit ends, so the count falls from lUses + 1 back to lUses.
        EXPECT_EQ(getPrefixCount(m_pArea, wNext), lUses) << "uses balance";
        const STYRECORD back = Read(wQuote);
        EXPECT_EQ(StyDefName(back), S(r.expectName));
        EXPECT_EQ(back.bKind, r.bKind);
        EXPECT_EQ(back.awLead[1], wNext);
        EXPECT_EQ(back.bFlags & kStyFlagSaved, 0) << "the mark goes whichever copy is written";
        if (r.lState == 0) {
            // The packet still has its old name for the next row.
            EXPECT_EQ(Find("Quote"), wQuote);
        }
    }
}

TEST_F(StyleDefs, AnOutlineStyleIsNotEditedHere)
{
    // Allocated before the system style is created. TearDown frees it, also when an ASSERT stops
    // the test.
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    WORD wOutline = 0;
    ASSERT_EQ(PfxStyleCreateSystem(BYTE(kPfxOutlineNumberedDefault), &wOutline, 0), 0);
    ASSERT_NE(wOutline, 0);
    // Drops what the creation may have raised, so the next check sees the notices of
    // StyleEditBegin alone.
    DrainNotices();
    // Cell 0 carries the system style's number as an integer, so the style is found by number here
    // and not by name.
    CQMToken tok(kCmdStyleEditBegin);
    ASSERT_NE(tok.SetParamCount(1), 0);
    (void)tok.SetParamInteger(0, LONG(kPfxOutlineNumberedDefault));
    EXPECT_EQ(StyleEditBegin(&tok), 0);
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeOutline});
    EXPECT_EQ(g_pStyEdit, nullptr);
}

TEST_F(StyleDefs, EditCommandsNeedAnOpenEditAndCheckTheirValues)
{
    // Without an open edit every change is refused with 20.
    Run(StyleRename, kCmdStyleRename, "X");
    RunInts(StyleType, kCmdStyleType, {2});
    // 4 is a value the command accepts later in this test, so the refusal here is due to the
    // missing edit and not to the number.
    RunInts(StyleEnterKeySetting, kCmdStyleEnterKeySetting, {4});
    EXPECT_EQ(DrainNotices(), (std::vector<WORD>{kStyNoticeNotNow, kStyNoticeNotNow, kStyNoticeNotNow}));

    Run(StyleCreate, kCmdStyleCreate, "Open", {1});
    Run(StyleCreate, kCmdStyleCreate, "Para", {3});
    Run(StyleCreate, kCmdStyleCreate, "Other", {3});
    ASSERT_TRUE(DrainNotices().empty());

    // An open style ignores the Enter setting.
    Run(StyleEditBegin, kCmdStyleEditBegin, "Open");
    ASSERT_NE(g_pStyEdit, nullptr);
    const BYTE bBefore = g_pStyEdit->def.bFlags;
    // A new open style has flags 0x1C, so a setting of 0 would visibly clear the Enter bits if the
    // command obeyed it.
    RunInts(StyleEnterKeySetting, kCmdStyleEnterKeySetting, {0});
    EXPECT_EQ(g_pStyEdit->def.bFlags, bBefore);
    // Ends the first edit with a cancel before the next style is opened.
    RunInts(StyleEditEnd, kCmdStyleEditEnd, {0});

    Run(StyleEditBegin, kCmdStyleEditBegin, "Para");
    ASSERT_NE(g_pStyEdit, nullptr);
    // "Para" starts with 0x0C in the Enter bits, so reading back 4 proves that the old bits were
    // replaced and not merely added to.
    RunInts(StyleEnterKeySetting, kCmdStyleEnterKeySetting, {4});
    EXPECT_EQ(g_pStyEdit->def.bFlags & kStyFlagEnterMask, 4);
    // A name another style has is refused; the style's own name, in other case, is not.
    Run(StyleRename, kCmdStyleRename, "other");
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeNameTaken});
    EXPECT_EQ(StyDefName(g_pStyEdit->def), u"Para");
    Run(StyleRename, kCmdStyleRename, "PARA");
    EXPECT_TRUE(DrainNotices().empty());
    EXPECT_EQ(StyDefName(g_pStyEdit->def), u"PARA");
    // A description is cut to the room the name leaves, and survives a rename.
    const std::string longDesc(100, 'd');
    Run(StyleDescription, kCmdStyleDescription, longDesc.c_str());
    // Name and description share 152 bytes. "PARA" with its terminator takes 10, which leaves 142
    // bytes or 71 units. One of those is the terminator, so 70 of the 100 characters stay.
    EXPECT_EQ(StyDefDescription(g_pStyEdit->def).size(), (152u - 10u) / 2 - 1);
    // The new name is as long as the old one, so the description keeps its full room and the block
    // stays at 10 + 142 = 152 bytes. The edit is left open for TearDown to free.
    Run(StyleRename, kCmdStyleRename, "Para");
    EXPECT_EQ(StyDefName(g_pStyEdit->def), u"Para");
    EXPECT_EQ(StyDefDescription(g_pStyEdit->def), std::u16string((152u - 10u) / 2 - 1, u'd'));
    EXPECT_EQ(g_pStyEdit->def.cbName, 152u);
}

TEST_F(StyleDefs, ALinkHoldsOneUseOfTheStyleItNames)
{
    Run(StyleCreate, kCmdStyleCreate, "Para", {3});
    Run(StyleCreate, kCmdStyleCreate, "Next", {3});
    Run(StyleCreate, kCmdStyleCreate, "Other", {3});
    const WORD wPara = Find("Para"), wNext = Find("Next"), wOther = Find("Other");
    // The counts are taken as starting values, so the checks measure just the uses that links add
    // and give back.
    const LONG lNext = getPrefixCount(m_pArea, wNext), lOther = getPrefixCount(m_pArea, wOther);
    ASSERT_TRUE(DrainNotices().empty());

    Run(StyleLinkTo, kCmdStyleLinkTo, "Next");
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeNotNow}) << "no open edit";

    Run(StyleEditBegin, kCmdStyleEditBegin, "Para");
    ASSERT_NE(g_pStyEdit, nullptr);
    // Moving the link from "Other" to "Next" must return the use on "Other", and naming "Next" a
    // second time must not add another. The count therefore ends at lNext + 1, not lNext + 2.
    Run(StyleLinkTo, kCmdStyleLinkTo, "Other");
    Run(StyleLinkTo, kCmdStyleLinkTo, "Next");
    Run(StyleLinkTo, kCmdStyleLinkTo, "Next");
    EXPECT_TRUE(DrainNotices().empty());
    EXPECT_EQ(getPrefixCount(m_pArea, wOther), lOther) << "the old link gave its use back";
    EXPECT_EQ(getPrefixCount(m_pArea, wNext), lNext + 1);
    Run(StyleLinkTo, kCmdStyleLinkTo, "Nowhere");
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{WORD(kPfxErrNoStyle)});
    // Sends one empty cell. The edit is open here, so this shows that a missing name brings the
    // same notice as a missing edit.
    Run(StyleLinkTo, kCmdStyleLinkTo, nullptr);
    EXPECT_EQ(DrainNotices(), std::vector<WORD>{kStyNoticeNotNow}) << "no name";
    RunInts(StyleEditEnd, kCmdStyleEditEnd, {1});
    // Also shows that the two refused links before the save left the link to "Next" in place.
    EXPECT_EQ(Read(wPara).awLead[1], wNext);
    EXPECT_EQ(getPrefixCount(m_pArea, wNext), lNext + 1) << "the saved definition holds the use";

    // The Enter setting drops the link with its use.
    Run(StyleEditBegin, kCmdStyleEditBegin, "Para");
    // 12 is 0x0C, the value a new paragraph style starts with, so the Enter bits don't change
    // here. What this step shows is that giving the setting clears the link even so.
    RunInts(StyleEnterKeySetting, kCmdStyleEnterKeySetting, {12});
    RunInts(StyleEditEnd, kCmdStyleEditEnd, {1});
    EXPECT_EQ(Read(wPara).awLead[1], 0);
    EXPECT_EQ(Read(wPara).bFlags & kStyFlagEnterMask, 12);
    // Back at the starting value: the use of the stored definition and the one taken for this edit
    // are both gone.
    EXPECT_EQ(getPrefixCount(m_pArea, wNext), lNext);
}

}  // namespace
