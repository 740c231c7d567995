// stylelib_test.cpp: deleting and copying named styles on real style packets of a document: the
// retired packet of a style still in use, a system style's default definition back, copies that
// need a name of their own, copies into another library with what they name, style files saved
// and retrieved, and one library context pushed and popped on every path.
#include "engine/pfxbuild.h"

#include "codes/styledefs.h"
#include "codes/outlinerecord.h"
#include "codes/stylelib.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylecreate.h"
#include "engine/stylepackets.h"
#include "engine/notices.h"

#include "core/tokdispatch.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/userdirs.h"
#include "cmdnumbers.h"

#include <string>
#include <unistd.h>
#include <cstdio>
#include <variant>
#include <vector>

namespace {

using CELL = std::variant<std::monostate, LONG, std::string>;

// Names the alternative outright, so a plain integer literal becomes a LONG cell and can be mixed
// with strings in one braced list.
CELL N(LONG l)
{
    return CELL(std::in_place_type<LONG>, l);
}

// Widens byte by byte, which is right for ASCII names only.
std::u16string U16(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The tests work on the bound area m_pArea and on the global g_styTree. One test leaves bStyleEdit
// set, so the state is cleared both before and after each test.
class StyleLib : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        Drain();
    }
    void TearDown() override
    {
        StyEditFree();
        EngFreeWorkBuffer();
        Drain();
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    // Empties the notice queue and returns what was in it. Each notice goes in front of those
    // popped before it, so the vector is in the reverse of the popping order. Tests also call it
    // just to drop what their preparation left behind.
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // Runs a handler on a token of the cells; the context stack must be as it was afterwards.
    static void Run(int (*pfn)(CQMToken*), WORD wCmd, const std::vector<CELL>& cells)
    {
        CQMToken tok(wCmd);
        ASSERT_NE(tok.SetParamCount(UINT(cells.size())), 0);
        std::vector<std::u16string> texts;
        // Without the reserve a growing vector would move its strings, and the c_str pointers
        // already handed to the token could dangle. A short string keeps its characters inside the
        // object, so even moving it changes the address.
        texts.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            // An empty cell matches neither branch: the parameter is counted but never set.
            if (const LONG* pl = std::get_if<LONG>(&cells[i])) {
                (void)tok.SetParamInteger(UINT(i), *pl);
            } else if (const std::string* ps = std::get_if<std::string>(&cells[i])) {
                texts.push_back(U16(*ps));
                (void)tok.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(texts.back().c_str()));
            }
        }
        // The depth is taken just before the call, so a handler that returns early without popping
        // its context shows up here and not in some later test.
        const BYTE cEntries = g_eng.pfxStack.cEntries;
        EXPECT_EQ(pfn(&tok), 0);
        EXPECT_EQ(g_eng.pfxStack.cEntries, cEntries) << "one library context pushed and popped";
    }
    // Creates through the command handler and then looks the style up by name, so a failed
    // creation gives 0. Type 3 makes a paragraph style and 2 a character style, as the style file
    // test reads back.
    static WORD Make(const std::string& name, LONG lType = 3)
    {
        Run(StyleCreate, kCmdStyleCreate, {name, N(lType)});
        const std::u16string s = U16(name);
        return StyFindStyleByName(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    static WORD Find(const std::string& name)
    {
        const std::u16string s = U16(name);
        return StyFindStyleByName(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    // The record starts zeroed. A failed read is only recorded as a failure, because a function
    // that returns a value cannot use the ASSERT macros.
    static STYRECORD Read(WORD wId)
    {
        STYRECORD r{};
        EXPECT_EQ(PfxReadEntryDescriptor(wId, &r), 0);
        return r;
    }
};

TEST_F(StyleLib, ADeletedStyleStillUsedStaysRetired)
{
    struct ROW {
        const char* name;
        LONG lUsesInText;         // uses the codes in the text hold
        std::vector<CELL> codes;  // the Codes cell, if any
        bool bStays;
        BYTE bMark;
    } rows[] = {
        {"unused: gone", 0, {N(4)}, false, 0},
        {"used, with its codes: marked 4", 2, {N(4)}, true, 4},
        {"used, leaving codes: marked 5", 1, {N(5)}, true, 5},
        {"used, Codes absent: marked 5", 1, {}, true, 5},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row makes the same name afresh. This works because the row before has either lost
        // its packet through the deletion or removed the retired one itself.
        const WORD wId = Make("Doomed");
        ASSERT_NE(wId, 0);
        // These uses come on top of the one the style holds for itself: with two in the text the
        // count is 3 before the deletion and must be 2 after it.
        for (LONG i = 0; i < r.lUsesInText; ++i)
            ASSERT_EQ(incrementPrefixCount(m_pArea, wId), 0);
        // An empty list of codes leaves a token with one parameter, which is how an absent Codes
        // cell is tested; it must act like 5.
        std::vector<CELL> cells{std::string("Doomed")};
        cells.insert(cells.end(), r.codes.begin(), r.codes.end());
        Run(StyleDelete, kCmdStyleDelete, cells);
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(Find("Doomed"), 0) << "no style of the name is left";
        // Type 0 means that the number no longer holds a packet.
        EXPECT_EQ(getPrefixType(m_pArea, wId) != 0, r.bStays);
        if (!r.bStays)
            continue;
        EXPECT_EQ(getPrefixType(m_pArea, wId), kStyRetiredType);
        EXPECT_EQ(getPrefixCount(m_pArea, wId), r.lUsesInText) << "the style's own use went";
        BYTE b = 0;
        ASSERT_EQ(readPrefixData(m_pArea, wId, kStyKindByte, &b, 1), 1);
        EXPECT_EQ(b, r.bMark);
        // Clears away the retired packet, which no name leads to any more, before the next row
        // begins.
        deleteSinglePrefix(m_pArea, wId);
    }
    // A name no style has is reported; an empty one does nothing.
    Run(StyleDelete, kCmdStyleDelete, {std::string("Nobody"), N(4)});
    EXPECT_EQ(Drain(), std::vector<WORD>{WORD(kPfxErrNoStyle)});
    Run(StyleDelete, kCmdStyleDelete, {std::string(""), N(4)});
    EXPECT_TRUE(Drain().empty());
}

TEST_F(StyleLib, ASystemStyleDeletedInTheDocumentGetsItsDefinitionBack)
{
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    const BYTE bNumber = 33;
    WORD wId = 0;
    ASSERT_EQ(PfxStyleCreateSystem(bNumber, &wId, 0), 0);
    ASSERT_NE(wId, 0);
    // Keeps the default definition as created, to compare with what the deletion restores.
    const STYRECORD before = Read(wId);
    ASSERT_NE(before.bFlags & 0x02, 0) << "made as a system style";
    const LONG lSize = getPrefixSize(m_pArea, wId);
    // The count goes from 1 to 2 here. Deleting the style must leave it at 2, as only the
    // definition is put back.
    ASSERT_EQ(incrementPrefixCount(m_pArea, wId), 0);
    // Change its definition: another kind and a description.
    STYRECORD changed = before;
    changed.bKind = 1;
    ASSERT_EQ(StyDefSetText(&changed, reinterpret_cast<LPCWSTR16>(StyDefName(before).c_str()),
                            reinterpret_cast<LPCWSTR16>(u"mine")), 0);
    // The number goes in as well as out: passing the existing one makes StyWriteStyle write over
    // that packet instead of making another.
    WORD wSame = wId;
    ASSERT_EQ(StyWriteStyle(&changed, {}, &wSame, FALSE), 0);
    // The size has to differ now, or finding the old size again at the end would prove nothing.
    ASSERT_NE(getPrefixSize(m_pArea, wId), lSize);

    // A system style is named by an integer in the first cell, a named style by a string.
    Run(StyleDelete, kCmdStyleDelete, {N(bNumber), N(4)});
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(getPrefixType(m_pArea, wId), kPfxStyleType) << "the document keeps it";
    EXPECT_EQ(getPrefixCount(m_pArea, wId), 2) << "its uses stay";
    const STYRECORD after = Read(wId);
    EXPECT_EQ(after.bKind, before.bKind);
    EXPECT_EQ(StyDefDescription(after), StyDefDescription(before));
    EXPECT_EQ(getPrefixSize(m_pArea, wId), lSize);

    // A number the document does not define does nothing.
    const UINT cBefore = UINT(getPrefixCount(m_pArea, 0));
    Run(StyleDelete, kCmdStyleDelete, {N(34), N(4)});
    EXPECT_TRUE(Drain().empty());
    // The count of packet 0 serves as the number of packets in the area, so an equal value shows
    // that none was made.
    EXPECT_EQ(UINT(getPrefixCount(m_pArea, 0)), cBefore);
}

TEST_F(StyleLib, ACopyWithinALibraryNeedsANameOfItsOwn)
{
    // Next must exist first, because Body's record stores its number.
    const WORD wNext = Make("Next");
    const WORD wBody = Make("Body");
    ASSERT_NE(wBody, 0);
    // Body links to Next and is marked saved and system; it has a description.
    STYRECORD b = Read(wBody);
    // The second lead word holds the number of the linked style. Next is also the style whose
    // count shows later whether the copy took a use of its own.
    b.awLead[1] = wNext;
    b.bFlags |= 0x03;
    // The length of the first code section; it must agree with the three code bytes given to
    // StyWriteStyle below.
    b.acbSection[0] = 3;
    ASSERT_EQ(StyDefSetText(&b, reinterpret_cast<LPCWSTR16>(u"Body"), reinterpret_cast<LPCWSTR16>(u"text")), 0);
    // The link is written straight into the record, so its use of Next has to be counted by hand.
    // Otherwise the counts checked below would start one too low.
    ASSERT_EQ(incrementPrefixCount(m_pArea, wNext), 0);
    WORD wSame = wBody;
    ASSERT_EQ(StyWriteStyle(&b, {0xF2, 1, 0xF2}, &wSame, FALSE), 0);
    const LONG lNextUses = getPrefixCount(m_pArea, wNext);
    Drain();

    // The cells are the style's name, the source library, the target library and the new name,
    // where 0 is the document and 1 the personal library. NEXT counts as taken by Next, so the
    // comparison ignores case.
    struct ROW {
        const char* name;
        std::vector<CELL> cells;
        std::vector<WORD> notices;
    } rows[] = {
        {"no new name", {std::string("Body"), N(0), N(0)}, {kStyNoticeNoName}},
        {"an empty new name", {std::string("Body"), N(0), N(0), std::string("")}, {kStyNoticeNoName}},
        {"a taken new name", {std::string("Body"), N(0), N(0), std::string("NEXT")}, {kStyNoticeNameTaken}},
        {"no style name", {std::string(""), N(0), N(0), std::string("X")}, {kStyNoticeNoName}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Taken anew for each row, so that a packet made by one refused copy is charged to that
        // row.
        const UINT cBound = UINT(getPrefixCount(m_pArea, 0));
        Run(StyleCopy, kCmdStyleCopy, r.cells);
        EXPECT_EQ(Drain(), r.notices);
        EXPECT_EQ(UINT(getPrefixCount(m_pArea, 0)), cBound) << "nothing made";
    }

    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(0), std::string("Body Copy")});
    EXPECT_TRUE(Drain().empty());
    const WORD wCopy = Find("Body Copy");
    ASSERT_NE(wCopy, 0);
    ASSERT_NE(wCopy, wBody);
    const STYRECORD c = Read(wCopy);
    EXPECT_EQ(StyDefDescription(c), u"text");
    EXPECT_EQ(c.bFlags & 0x03, 0) << "saved and system marks go";
    // Within one library the copy can keep the same link number, since both styles see the same
    // packets.
    EXPECT_EQ(c.awLead[1], wNext);
    EXPECT_EQ(getPrefixCount(m_pArea, wNext), lNextUses + 1) << "the copy holds its own use of the link";
    std::vector<BYTE> codes;
    ASSERT_TRUE(StyReadStyleCodes(wCopy, c, &codes));
    EXPECT_EQ(codes, (std::vector<BYTE>{0xF2, 1, 0xF2}));

    // Styles being edited refuse copies and deletions.
    g_styTree.bStyleEdit = 0x02;
    // Both commands must refuse before they touch a packet, each with its own notice. The edit
    // flag stays set to the end of the test and is cleared in TearDown.
    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(0), std::string("Third")});
    Run(StyleDelete, kCmdStyleDelete, {std::string("Body"), N(4)});
    EXPECT_EQ(Drain(), (std::vector<WORD>{kStyNoticeNotNow, kStyNoticeNotNow}));
    EXPECT_EQ(Find("Third"), 0);
    EXPECT_EQ(Find("Body"), wBody);
}

TEST_F(StyleLib, ACopyIntoAnotherLibraryBringsWhatTheStyleNames)
{
    // Supplies the area that the commands reach as library 1. It starts without styles, so the
    // searches below find only what the copies brought.
    pfxbuild::TemplateSlot personal(kEngSlotDefault);
    PFXAREA* pLib = personal.Area();
    // Body links to Next and its codes name a font packet of the document.
    const WORD wNext = Make("Next");
    const WORD wBody = Make("Body");
    // This number is valid only in the document's area. The same font may get another number in
    // the library, so the codes cannot be copied byte for byte.
    const WORD wFont = WORD(Add('F', pfxbuild::BYTES{'S', 'a', 'n', 's'}));
    STYRECORD b = Read(wBody);
    b.awLead[1] = wNext;
    ASSERT_EQ(incrementPrefixCount(m_pArea, wNext), 0);
    // Builds a code that carries the font's packet number. Its size is stored as the length of the
    // first section, as the record and the bytes must agree.
    const std::vector<BYTE> codes = pfxbuild::RefCode(0x1A, 0x80, {wFont});
    b.acbSection[0] = DWORD(codes.size());
    WORD wSame = wBody;
    ASSERT_EQ(StyWriteStyle(&b, codes, &wSame, FALSE), 0);
    Drain();

    // No new name is given: one is needed only when source and target are the same library.
    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(1)});
    EXPECT_TRUE(Drain().empty());
    const DWORD idLibBody = getPrefix(pLib, kPfxStyleType, 1);
    ASSERT_NE(idLibBody, 0u);
    // getPrefix returns the next packet of the type at or after the given number, so starting one
    // past Body finds Next. This relies on Body getting the lower number in the library.
    const DWORD idLibNext = getPrefix(pLib, kPfxStyleType, idLibBody + 1);
    ASSERT_NE(idLibNext, 0u) << "the linked style came along";
    const DWORD idLibFont = getPrefix(pLib, 'F', 1);
    ASSERT_NE(idLibFont, 0u) << "the font its codes name came along";
    WORD wLink = 0;
    // The link is the second word of the packet, hence offset 2.
    ASSERT_EQ(readPrefixData(pLib, idLibBody, 2, &wLink, 2), 2);
    EXPECT_EQ(wLink, idLibNext);
    std::vector<BYTE> libCodes(codes.size(), 0);
    // The codes are the last bytes of this packet, so they start at its size less their length.
    ASSERT_EQ(readPrefixData(pLib, idLibBody, getPrefixSize(pLib, idLibBody) - LONG(codes.size()), libCodes.data(),
                             LONG(codes.size())),
              LONG(codes.size()));
    // The code must be the same except for the packet number, which is now the library's font.
    EXPECT_EQ(libCodes, pfxbuild::RefCode(0x1A, 0x80, {WORD(idLibFont)}));
    EXPECT_EQ(getPrefixCount(pLib, idLibNext), 2) << "its own use and the link's";

    // Copied again under a new name, and then once more: the second copy replaces the first.
    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(1), std::string("Boxed")});
    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(1), std::string("Boxed")});
    EXPECT_TRUE(Drain().empty());
    // Find searches the bound context, so the library is pushed just for this lookup. The pop
    // comes before the assertion; if that fails, the stack is still balanced.
    ASSERT_EQ(EngPushDocumentContext(kPfxKeyDefaultTemplate), 0);
    const WORD wBoxed = Find("Boxed");
    EngPopDocumentContext();
    ASSERT_NE(wBoxed, 0);
    LONG cStyles = 0;
    // Starts each search one past the last hit; 0 says there are no more.
    for (DWORD id = getPrefix(pLib, kPfxStyleType, 1); id != 0; id = getPrefix(pLib, kPfxStyleType, id + 1))
        ++cStyles;
    EXPECT_EQ(cStyles, 3) << "Body, Next and Boxed: Boxed links to the Next already there";
    // One use of its own plus one for each link makes 3. A replaced Boxed that did not give back
    // its link would make it 4.
    EXPECT_EQ(getPrefixCount(pLib, idLibNext), 3) << "its own use and the links of Body and Boxed";
    // Back from the library into the document under a new name.
    Run(StyleCopy, kCmdStyleCopy, {std::string("Boxed"), N(1), N(0), std::string("Returned")});
    EXPECT_TRUE(Drain().empty());
    const WORD wReturned = Find("Returned");
    ASSERT_NE(wReturned, 0);
    // The link must be a number of the document and not the library's carried over, so the packet
    // it names is looked up in m_pArea.
    EXPECT_NE(Read(wReturned).awLead[1], 0);
    EXPECT_EQ(getPrefixType(m_pArea, Read(wReturned).awLead[1]), kPfxStyleType);
}

TEST_F(StyleLib, AnOutlineStyleIsCopiedWithItsCompanionAndLevelStyles)
{
    pfxbuild::TemplateSlot personal(kEngSlotDefault);
    PFXAREA* pLib = personal.Area();
    // "Legal": level 1 takes the style Level One, the other levels none; its companion holds the
    // ninth level.
    const WORD wLevel = Make("Level One");
    pfxbuild::BYTES def = pfxbuild::OutlineDefinition(0, u"Legal", u"", {u"a"});
    // The style words of the levels follow one another from offset 2: level 1 is at 2, level 2 at
    // 4 and level 8 at 16. A zero means that the level takes no style.
    for (size_t i = 0; i < 8; ++i)
        pfxbuild::PutWord(def, 2 + 2 * i, i == 0 ? wLevel : 0);
    const WORD wLegal = WORD(newPrefix(m_pArea, '1', kOutlineNewFlags, 0));
    ASSERT_EQ(writePrefixData(m_pArea, wLegal, 0, def.data(), LONG(def.size())), LONG(def.size()));
    ASSERT_EQ(incrementPrefixCount(m_pArea, wLevel), 0);   // the definition's use of its level style
    STYOUTLINEREC rec{};
    // The companion is written from a loaded record, so the definition packet must be complete
    // before this load.
    ASSERT_EQ(PfxLoadDefinitionPacket(wLegal, &rec), 0);
    ASSERT_EQ(PfxOutlineWriteCompanion(wLegal, &rec), 0);
    ASSERT_NE(PfxOutlineFindCompanion(wLegal), 0u);
    Drain();
    // Taken after the definition and its companion are in place, so the copy's own use is the only
    // difference expected later.
    const LONG lLevelUses = getPrefixCount(m_pArea, wLevel);

    // Within the document a copy needs a name of its own.
    struct ROW {
        const char* name;
        std::vector<CELL> cells;
        std::vector<WORD> notices;
    } rows[] = {
        {"no new name", {std::string("Legal"), N(0), N(0)}, {kStyNoticeNoName}},
        {"a taken new name", {std::string("Legal"), N(0), N(0), std::string("level one")}, {kStyNoticeNameTaken}},
        {"no such outline style", {std::string("Level One"), N(0), N(1)}, {WORD(kPfxErrNoStyle)}},
    };
    // Level One in the last row is a named style but no outline style, so the outline command must
    // not find it even though the name exists. These rows run before the successful copy into the
    // library, because they also check that the library is still empty.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const LONG cBound = getPrefixCount(m_pArea, 0);
        Run(OutlineStyleCopy, kCmdOutlineStyleCopy, r.cells);
        EXPECT_EQ(Drain(), r.notices);
        EXPECT_EQ(getPrefixCount(m_pArea, 0), cBound) << "nothing made";
        EXPECT_EQ(getPrefix(pLib, kPfxAnyType, 1), 0u) << "nothing in the library";
    }
    Run(OutlineStyleCopy, kCmdOutlineStyleCopy, {std::string("Legal"), N(0), N(0), std::string("Legal Two")});
    EXPECT_TRUE(Drain().empty());
    const WORD wTwo = Find("Legal Two");
    ASSERT_NE(wTwo, 0);
    ASSERT_NE(wTwo, wLegal);
    EXPECT_EQ(getPrefixType(m_pArea, wTwo), '1');
    STYOUTLINEREC two{};
    ASSERT_EQ(PfxLoadDefinitionPacket(wTwo, &two), 0);
    // Source and target are the same area, so the level word keeps its number and just the use
    // count grows.
    EXPECT_EQ(two.awLevelIds[0], wLevel) << "the level style is shared, not doubled";
    EXPECT_EQ(getPrefixCount(m_pArea, wLevel), lLevelUses + 1) << "the copy holds its own use of it";
    EXPECT_NE(PfxOutlineFindCompanion(wTwo), 0u) << "the copy has its companion";
    EXPECT_EQ(Find("Legal"), wLegal) << "the original keeps its name";

    // Into the personal library: the definition, its companion and the level style come along.
    Run(OutlineStyleCopy, kCmdOutlineStyleCopy, {std::string("Legal"), N(0), N(1)});
    EXPECT_TRUE(Drain().empty());
    const DWORD idLibLegal = getPrefix(pLib, '1', 1);
    ASSERT_NE(idLibLegal, 0u);
    const DWORD idLibLevel = getPrefix(pLib, kPfxStyleType, 1);
    ASSERT_NE(idLibLevel, 0u);
    WORD wLibLevel = 0;
    // Offset 2 is the word of level 1. It must hold the library's number for the style, not the
    // document's.
    ASSERT_EQ(readPrefixData(pLib, idLibLegal, 2, &wLibLevel, 2), 2);
    EXPECT_EQ(wLibLevel, idLibLevel) << "level 1 names the library's copy of its style";
    const DWORD idLibCompanion = getPrefix(pLib, '7', 1);
    ASSERT_NE(idLibCompanion, 0u);
    // A companion names its definition in the word at offset 2, so that word has to be translated
    // when the pair changes areas.
    WORD wOwner = 0;
    ASSERT_EQ(readPrefixData(pLib, idLibCompanion, 2, &wOwner, 2), 2);
    EXPECT_EQ(wOwner, idLibLegal) << "the companion names the library's definition";
}

TEST_F(StyleLib, ANamedLineStyleIsDeletedByNameOrItsUseDropped)
{
    // Writes a line style with one segment directly into a new packet. The record starts zeroed,
    // so the copied name is already terminated.
    auto makeLine = [&](const char16_t* pwzName) {
        const DWORD id = newPrefix(m_pArea, kPfxTypeLineStyle, kLineStyleFlags, 0);
        LINESTYLEREC rec{};
        size_t c = 0;
        for (; pwzName[c] != 0; ++c)
            rec.szName[c] = WCHAR16(pwzName[c]);
        // The length is in bytes, two for each character: 8 for Thin and 10 for Thick.
        rec.nNameLength = SHORT(2 * c);
        (void)EngLineStyleSegmentInsert(&rec, 0);
        EXPECT_EQ(EngLineStyleWrite(id, &rec), 0);
        return id;
    };
    const DWORD thin = makeLine(u"Thin"), thick = makeLine(u"Thick");
    ASSERT_EQ(incrementPrefixCount(m_pArea, thick), 0);   // a border still uses it

    // Each new line style starts with one use. Thick has two, so deleting it leaves 1 and, unlike
    // a named style, no retired packet. Thin falls to 0 and is gone.
    struct ROW {
        const char* name;
        const char* lineName;
        DWORD dwId;
        int nTypeAfter;
        LONG lUsesAfter;
    } rows[] = {
        {"an unknown name deletes nothing", "Dotted", thin, kPfxTypeLineStyle, 1},
        {"by name, case ignored: gone", "THIN", thin, 0, 0},
        {"still used: one use less, still a line style", "Thick", thick, kPfxTypeLineStyle, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The token is built here because StyDeleteNamed also takes the packet type and so does
        // not fit the handler signature that Run expects.
        CQMToken tok(kCmdLineStyleDelete);
        ASSERT_NE(tok.SetParamCount(1), 0);
        const std::u16string name = U16(r.lineName);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        StyDeleteNamed(&tok, kPfxTypeLineStyle);
        EXPECT_EQ(getPrefixType(m_pArea, r.dwId), r.nTypeAfter);
        EXPECT_EQ(getPrefixCount(m_pArea, r.dwId), r.lUsesAfter);
    }
    EXPECT_TRUE(Drain().empty());
}

}  // namespace

// ---- Style files: a document's styles saved into a style file and retrieved into a new document
// through the command tokens, with the packets their codes name; the choice of user and system
// styles; a style of the same name replaced in place; damaged and foreign files refused.

namespace {

using pfxbuild::BYTES;
using pfxbuild::Cat;
using pfxbuild::RefCode;
using pfxbuild::StylePacket;

using FCELL = std::variant<LONG, std::string>;

// The bit of a style's flags that marks a system style, the same one that the system style test
// above looks for in bFlags.
constexpr BYTE kSystemMark = 0x02;

// Plays two documents with two areas: m_pArea is the one that saves and m_pOther the new one that
// retrieves. Commands and lookups act on whichever area PfxBindCacheReaders bound last, so each
// test must bind the right one before it sends a command.
class StyleFiles : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        g_bStyNewStyleSetting = 0;
        g_fmt.wAttrMask = 0;
        // The process number keeps test processes that run at the same time from sharing a file.
        m_path = PlatTempDir() + "/stylefiles-" + std::to_string(getpid()) + ".qmc";
        std::remove(m_path.c_str());
        Drain();
    }
    void TearDown() override
    {
        StyEditFree();
        EngFreeWorkBuffer();
        Drain();
        // The first area is bound again before the second is freed, so the base class also finds
        // its own area bound when it tears down.
        if (m_pOther != nullptr) {
            PfxBindCacheReaders(m_pArea);
            freePrefixArea(m_pOther);
        }
        std::remove(m_path.c_str());
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), w);
        return v;
    }
    // The caller owns the texts, because the token is given pointers into them and they must
    // outlast the call that uses the token. The reserve keeps those pointers valid while strings
    // are added.
    static void Fill(CQMToken& tok, const std::vector<FCELL>& cells, std::vector<std::u16string>& texts)
    {
        ASSERT_NE(tok.SetParamCount(UINT(cells.size())), 0);
        texts.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            if (const LONG* pl = std::get_if<LONG>(&cells[i])) {
                (void)tok.SetParamInteger(UINT(i), *pl);
            } else {
                texts.push_back(U16(std::get<std::string>(cells[i])));
                (void)tok.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(texts.back().c_str()));
            }
        }
    }
    // Sends the command through the dispatcher, as a macro or a menu does.
    static void Send(WORD wCmd, const std::vector<FCELL>& cells)
    {
        CQMToken tok(wCmd);
        std::vector<std::u16string> texts;
        Fill(tok, cells, texts);
        const BYTE cEntries = g_eng.pfxStack.cEntries;
        EXPECT_EQ(TokDispatch(&tok), 0) << "command " << wCmd;
        EXPECT_EQ(g_eng.pfxStack.cEntries, cEntries) << "one library context pushed and popped";
    }
    // Runs the handler itself, so that its notices and result stay to be read.
    static std::vector<WORD> Run(int (*pfn)(CQMToken*), WORD wCmd, const std::vector<FCELL>& cells, LONG* plResult = nullptr)
    {
        CQMToken tok(wCmd);
        std::vector<std::u16string> texts;
        Fill(tok, cells, texts);
        EXPECT_EQ(pfn(&tok), 0);
        if (plResult != nullptr) {
            // The result block: the kind at 28, an integer's value at 136.
            EXPECT_NE(tok.m_pResult, nullptr);
            // A failed EXPECT does not leave the function, so this return keeps the reads below
            // from going through a null pointer.
            if (tok.m_pResult == nullptr)
                return Drain();
            // The kind is checked before the value, which is meaningful only for a result of this
            // kind.
            EXPECT_EQ(WdsGetU32(tok.m_pResult + kTokResultKindAt), kStyRetrieveResultKind);
            *plResult = LONG(WdsGetU32(tok.m_pResult + kTokResultValueAt));
        }
        return Drain();
    }
    static WORD Find(const std::string& name)
    {
        const std::u16string s = U16(name);
        return StyFindStyleByName(reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    static STYRECORD Read(WORD wId)
    {
        STYRECORD r{};
        EXPECT_EQ(PfxReadEntryDescriptor(wId, &r), 0);
        return r;
    }
    // A style packet of the bound area made from its parts, as a template or an older document
    // holds it; system styles carry their mark.
    WORD AddStyle(const std::string& name, bool bSystem, const BYTES& codes, WORD wLink = 0)
    {
        // The style gets kind 3 and four sections, of which only the first, the codes, can be
        // filled.
        BYTES b = StylePacket(3, wLink, U16(name), {codes, BYTES{}, BYTES{}, BYTES{}});
        // Byte 27 of the packet holds the flags.
        b[27] = bSystem ? kSystemMark : 0;
        // Goes into the area bound at the moment, not always m_pArea; the damaged file below is
        // made this way. Uses of packets named by the codes or the link are not counted here.
        const DWORD id = newPrefix(PfxBoundArea(), kPfxStyleType, kPfxStyleNewFlags, 0);
        EXPECT_EQ(writePrefixData(PfxBoundArea(), id, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(id);
    }
    // The user's document: two styles made by the commands, one linked to the other; a user style
    // whose codes name a font packet twice; a system style.
    void MakeDocumentStyles()
    {
        Send(kCmdStyleCreate, {std::string("Quote"), LONG(3)});
        Send(kCmdStyleCreate, {std::string("Aside"), LONG(2)});
        // The link command names only its target: it acts on the style under edit, so it has to
        // stand between the begin and the end of Quote's edit.
        Send(kCmdStyleEditBegin, {std::string("Quote")});
        Send(kCmdStyleLinkTo, {std::string("Aside")});
        Send(kCmdStyleEditEnd, {LONG(1)});
        m_idFont = WORD(Add('F', BYTES{'S', 'e', 'r', 'i', 'f'}));
        // Naming the font in two codes lets the tests tell one copied packet from two counted
        // uses.
        AddStyle("Framed", false, Cat({RefCode(0x1A, 0x80, {m_idFont}), BYTES{'x'}, RefCode(0x1B, 0x80, {m_idFont})}));
        AddStyle("Heading", true, BYTES{});
        ASSERT_NE(Find("Quote"), 0);
        // Checked at once, since a missing link would otherwise look like a fault of saving or
        // retrieving.
        ASSERT_EQ(Read(Find("Quote")).awLead[1], Find("Aside")) << "the link was made";
        ASSERT_TRUE(Drain().empty());
    }
    // A new document: an empty area of its own, bound in place of the first.
    void NewDocument()
    {
        // A test may ask for several new documents in turn. The first area is bound while the last
        // one is freed, so the binding does not point at freed memory.
        if (m_pOther != nullptr) {
            PfxBindCacheReaders(m_pArea);
            freePrefixArea(m_pOther);
        }
        // The first area is left as it is, so a test can bind it again and save from it once more.
        m_pOther = newPrefixArea();
        ASSERT_NE(m_pOther, nullptr);
        PfxBindCacheReaders(m_pOther);
    }
    LONG StylesIn(PFXAREA* pArea)
    {
        LONG c = 0;
        for (DWORD id = getPrefix(pArea, kPfxStyleType, 1); id != 0; id = getPrefix(pArea, kPfxStyleType, id + 1))
            ++c;
        return c;
    }

    std::string m_path;
    // Owned by the fixture and null until NewDocument; freed there when replaced, and otherwise in
    // TearDown.
    PFXAREA* m_pOther = nullptr;
    WORD m_idFont = 0;
};

TEST_F(StyleFiles, SavedStylesComeBackInANewDocumentWithWhatTheyName)
{
    MakeDocumentStyles();
    // The second cell chooses the styles: 1 is the user's, 2 the system's and 3 both.
    Send(kCmdStyleSave, {m_path, LONG(3)});
    ASSERT_EQ(access(m_path.c_str(), F_OK), 0) << "the style file was written";

    NewDocument();
    Send(kCmdStyleRetrieve, {m_path, LONG(3)});
    PFXAREA* pDoc = PfxBoundArea();
    // The command works with a file's packets on the way, yet it must leave the new document
    // bound.
    ASSERT_EQ(pDoc, m_pOther);
    EXPECT_EQ(StylesIn(pDoc), 4);
    const WORD wQuote = Find("Quote");
    const WORD wAside = Find("Aside");
    const WORD wFramed = Find("Framed");
    ASSERT_NE(wQuote, 0);
    ASSERT_NE(wAside, 0);
    ASSERT_NE(wFramed, 0);
    ASSERT_NE(Find("Heading"), 0);
    // The link names the new document's copy of Aside, which holds the style's use and the link's.
    EXPECT_EQ(Read(wQuote).awLead[1], wAside);
    EXPECT_EQ(getPrefixCount(pDoc, wAside), 2);
    EXPECT_EQ(Read(wQuote).bKind, kStyKindParagraph);
    EXPECT_EQ(Read(wAside).bKind, kStyKindCharacter);
    // Framed's codes name the new document's font packet, once per code.
    const STYRECORD framed = Read(wFramed);
    std::vector<BYTE> codes;
    ASSERT_TRUE(StyReadStyleCodes(wFramed, framed, &codes));
    const DWORD idFont = getPrefix(pDoc, 'F', 1);
    ASSERT_NE(idFont, 0u);
    // The expected codes carry the new document's font number in both places, with the plain byte
    // between them untouched.
    EXPECT_EQ(codes, Cat({RefCode(0x1A, 0x80, {WORD(idFont)}), BYTES{'x'}, RefCode(0x1B, 0x80, {WORD(idFont)})}));
    // Two codes name the one font packet, so its count is 2 although it was copied once.
    EXPECT_EQ(getPrefixCount(pDoc, idFont), 2);
    EXPECT_EQ(getPrefix(pDoc, 'F', idFont + 1), 0u) << "the font was copied once";

    // Retrieved again: the styles of those names take the file's definitions in place.
    Send(kCmdStyleRetrieve, {m_path, LONG(3)});
    // Still 4 and not 8: a style whose name is already there is replaced instead of added.
    EXPECT_EQ(StylesIn(pDoc), 4);
    EXPECT_EQ(Find("Quote"), wQuote);
    // Replacing Quote gives up its old link and takes a new one, so Aside stays at 2. If the old
    // use were kept, it would be 3.
    EXPECT_EQ(getPrefixCount(pDoc, wAside), 2) << "the old Quote's link use went with it";
}

TEST_F(StyleFiles, TheStylesChosenAreTheOnesThatTravel)
{
    MakeDocumentStyles();
    // A style arrives only if both the save and the retrieval choose it. Saving 3 and retrieving 2
    // leaves Heading; saving 2 and retrieving 1 leaves nothing, which is still a success with
    // result 0.
    struct ROW {
        const char* name;
        LONG lSave;        // StyleType of the save
        LONG lRetrieve;    // Styles of the retrieval
        std::vector<std::string> present;
    } rows[] = {
        {"all of them", 3, 3, {"Quote", "Aside", "Framed", "Heading"}},
        {"user styles saved", 1, 3, {"Quote", "Aside", "Framed"}},
        {"system styles retrieved", 3, 2, {"Heading"}},
        {"a file of system styles, user styles asked for", 2, 1, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The row before left its new document bound, so the source has to be bound again before
        // the save.
        PfxBindCacheReaders(m_pArea);
        // Each row saves to the same path, so the save must replace the old file. Had Heading
        // stayed from the first row, the second would count 4 styles instead of 3.
        ASSERT_TRUE(Run(StyleSave, kCmdStyleSave, {m_path, r.lSave}).empty());
        NewDocument();
        // Starts at a value no success gives, so the 0 below must come from the handler.
        LONG lResult = -1;
        EXPECT_TRUE(Run(StyleRetrieve, kCmdStyleRetrieve, {m_path, r.lRetrieve}, &lResult).empty());
        EXPECT_EQ(lResult, 0);
        // The count catches styles that should have stayed behind; the names below catch those
        // that are missing.
        EXPECT_EQ(StylesIn(m_pOther), LONG(r.present.size()));
        for (const std::string& name : r.present)
            EXPECT_NE(Find(name), 0) << name;
    }
}

TEST_F(StyleFiles, OutlineStylesTravelWithTheirCompanionAndLevelStyles)
{
    // "Legal": level 1 takes the style Level One; its companion holds the ninth level.
    Send(kCmdStyleCreate, {std::string("Level One"), LONG(3)});
    const WORD wLevel = Find("Level One");
    ASSERT_NE(wLevel, 0);
    pfxbuild::BYTES def = pfxbuild::OutlineDefinition(0, u"Legal", u"", {u"a"});
    // Sets just level 1, at offset 2, and clears the other seven words.
    for (size_t i = 0; i < 8; ++i)
        pfxbuild::PutWord(def, 2 + 2 * i, i == 0 ? wLevel : 0);
    const WORD wLegal = WORD(newPrefix(m_pArea, '1', kOutlineNewFlags, 0));
    ASSERT_EQ(writePrefixData(m_pArea, wLegal, 0, def.data(), LONG(def.size())), LONG(def.size()));
    ASSERT_EQ(incrementPrefixCount(m_pArea, wLevel), 0);
    STYOUTLINEREC rec{};
    ASSERT_EQ(PfxLoadDefinitionPacket(wLegal, &rec), 0);
    ASSERT_EQ(PfxOutlineWriteCompanion(wLegal, &rec), 0);
    Drain();

    // The file must also carry Level One, which no cell mentions: it is reached only through the
    // definition's level word.
    Send(kCmdOutlineStyleSave, {m_path, LONG(3)});
    NewDocument();
    Send(kCmdOutlineStyleRetrieve, {m_path, LONG(3)});
    PFXAREA* pDoc = PfxBoundArea();
    const DWORD idLegal = getPrefix(pDoc, '1', 1);
    ASSERT_NE(idLegal, 0u);
    EXPECT_EQ(getPrefix(pDoc, '1', idLegal + 1), 0u) << "one outline style";
    STYOUTLINEREC got{};
    ASSERT_EQ(PfxLoadDefinitionPacket(idLegal, &got), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(got.szName)), u"Legal");
    // Zero would mean a level without a style, so it is ruled out before the number is used for a
    // lookup.
    ASSERT_NE(got.awLevelIds[0], 0);
    EXPECT_EQ(getPrefixType(pDoc, got.awLevelIds[0]), kPfxStyleType) << "the level style came along";
    EXPECT_EQ(Find("Level One"), got.awLevelIds[0]);
    // Searching by the new definition's number must lead to the only companion packet, so its
    // owner word was translated too.
    EXPECT_EQ(PfxOutlineFindCompanion(idLegal), getPrefix(pDoc, '7', 1)) << "the companion names the new definition";
    EXPECT_NE(getPrefix(pDoc, '7', 1), 0u);
    EXPECT_EQ(getPrefix(pDoc, '7', getPrefix(pDoc, '7', 1) + 1), 0u) << "one companion";
    EXPECT_EQ(StylesIn(pDoc), 1) << "the named styles stay behind but the level style";
}

TEST_F(StyleFiles, FailuresAreReportedAndChangeNothing)
{
    MakeDocumentStyles();
    // A file no style file: another kind of file, and a style file whose code area passes its
    // packet.
    {
        // The file is closed at the end of this block, so its text is on disk before the retrieval
        // reads it.
        FILE* f = std::fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("plain text, no document", f);
        std::fclose(f);
    }
    NewDocument();
    LONG lResult = -1;
    EXPECT_EQ(Run(StyleRetrieve, kCmdStyleRetrieve, {m_path, LONG(3)}, &lResult), std::vector<WORD>{kStyNoticeNotDocument});
    EXPECT_EQ(StylesIn(m_pOther), 0);

    // The damaged style sits after a sound one: the file is refused whole.
    PFXAREA* pFile = newPrefixArea();
    PfxBindCacheReaders(pFile);
    AddStyle("Sound", false, BYTES{});
    // The area is the one bound just above, so both styles land in pFile. Sound comes first, so a
    // reader that copied styles as it went would already have brought it in when it met Broken.
    const WORD wBad = AddStyle("Broken", false, RefCode(0x1A, 0x80, {1}));
    // Written over the byte at offset 10, this makes the code area claim more bytes than the short
    // packet has.
    const BYTE bLong = 250;
    ASSERT_EQ(writePrefixData(pFile, wBad, 10, &bLong, 1), 1);
    {
        // The plain text file still stands at this path and has to go before a real style file is
        // created there.
        std::remove(m_path.c_str());
        QMFNAME* pName = WioQMFNameAlloc(0, m_path.c_str());
        WFILE* f = createQMCFile(pName, 1, 10, 2, 1);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(savePrefix(pFile, f), 0);
        // The header takes the file's size, which is known only once the packets have been saved,
        // so this comes after savePrefix.
        ASSERT_EQ(updateFileHeader(f, wfsize(f)), 0);
        (void)wclose(f);
        WioQMFNameFree(pName);
    }
    freePrefixArea(pFile);
    PfxBindCacheReaders(m_pOther);
    EXPECT_EQ(Run(StyleRetrieve, kCmdStyleRetrieve, {m_path, LONG(3)}, &lResult), std::vector<WORD>{kStyNoticeNotDocument});
    // The result carries the same code as the notice, so a macro can learn of the failure from the
    // result alone.
    EXPECT_EQ(lResult, kStyNoticeNotDocument);
    EXPECT_EQ(StylesIn(m_pOther), 0) << "not even the sound style came in";

    // A file that is not there: the file layer's error; nothing retrieved.
    std::remove(m_path.c_str());
    // The file layer chooses this error, so the test asks only that there is exactly one notice.
    EXPECT_EQ(Run(StyleRetrieve, kCmdStyleRetrieve, {m_path, LONG(3)}).size(), 1u);
    EXPECT_EQ(StylesIn(m_pOther), 0);

    // A save into a folder that does not exist writes nothing and says so.
    PfxBindCacheReaders(m_pArea);
    const std::string noFolder = m_path + ".missing/styles.qmc";
    // The folder is never made, so the file cannot be created. The save reports this with the same
    // notice that a retrieval gives for a file it refuses.
    EXPECT_EQ(Run(StyleSave, kCmdStyleSave, {noFolder, LONG(3)}), std::vector<WORD>{kStyNoticeNotDocument});

    // While styles are being edited neither command runs.
    g_styTree.bStyleEdit = 0x02;
    EXPECT_EQ(Run(StyleSave, kCmdStyleSave, {m_path, LONG(3)}), std::vector<WORD>{kStyNoticeNotNow});
    // The path was removed above, so a file found here could only come from the refused save.
    EXPECT_NE(access(m_path.c_str(), F_OK), 0) << "no file was made";
    // The file does not exist, yet the notice is about editing: that check comes before the file
    // is looked at.
    EXPECT_EQ(Run(StyleRetrieve, kCmdStyleRetrieve, {m_path, LONG(3)}), std::vector<WORD>{kStyNoticeNotNow});
    g_styTree.bStyleEdit = 0;
}

}   // namespace
