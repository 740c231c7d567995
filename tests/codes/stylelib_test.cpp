// stylelib_test.cpp: deleting and copying named styles on real style packets of a document: the
// retired packet of a style still in use, a system style's default definition back, copies that
// need a name of their own, and one library context pushed and popped on every path.
#include "engine/pfxbuild.h"

#include "codes/styledefs.h"
#include "codes/stylelib.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/stylecreate.h"
#include "engine/stylepackets.h"
#include "format/notices.h"

#include "cmdnumbers.h"

#include <string>
#include <variant>
#include <vector>

namespace {

using CELL = std::variant<std::monostate, LONG, std::string>;

CELL N(LONG l)
{
    return CELL(std::in_place_type<LONG>, l);
}

std::u16string U16(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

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
        texts.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            if (const LONG* pl = std::get_if<LONG>(&cells[i])) {
                (void)tok.SetParamInteger(UINT(i), *pl);
            } else if (const std::string* ps = std::get_if<std::string>(&cells[i])) {
                texts.push_back(U16(*ps));
                (void)tok.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(texts.back().c_str()));
            }
        }
        const BYTE cEntries = g_eng.pfxStack.cEntries;
        EXPECT_EQ(pfn(&tok), 0);
        EXPECT_EQ(g_eng.pfxStack.cEntries, cEntries) << "one library context pushed and popped";
    }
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
        const WORD wId = Make("Doomed");
        ASSERT_NE(wId, 0);
        for (LONG i = 0; i < r.lUsesInText; ++i)
            ASSERT_EQ(incrementPrefixCount(m_pArea, wId), 0);
        std::vector<CELL> cells{std::string("Doomed")};
        cells.insert(cells.end(), r.codes.begin(), r.codes.end());
        Run(StyleDelete, kCmdStyleDelete, cells);
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(Find("Doomed"), 0) << "no style of the name is left";
        EXPECT_EQ(getPrefixType(m_pArea, wId) != 0, r.bStays);
        if (!r.bStays)
            continue;
        EXPECT_EQ(getPrefixType(m_pArea, wId), kStyRetiredType);
        EXPECT_EQ(getPrefixCount(m_pArea, wId), r.lUsesInText) << "the style's own use went";
        BYTE b = 0;
        ASSERT_EQ(readPrefixData(m_pArea, wId, kStyKindByte, &b, 1), 1);
        EXPECT_EQ(b, r.bMark);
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
    const STYRECORD before = Read(wId);
    ASSERT_NE(before.bFlags & 0x02, 0) << "made as a system style";
    const LONG lSize = getPrefixSize(m_pArea, wId);
    ASSERT_EQ(incrementPrefixCount(m_pArea, wId), 0);
    // Change its definition: another kind and a description.
    STYRECORD changed = before;
    changed.bKind = 1;
    ASSERT_EQ(StyDefSetText(&changed, reinterpret_cast<LPCWSTR16>(StyDefName(before).c_str()),
                            reinterpret_cast<LPCWSTR16>(u"mine")), 0);
    WORD wSame = wId;
    ASSERT_EQ(StyWriteStyle(&changed, {}, &wSame, FALSE), 0);
    ASSERT_NE(getPrefixSize(m_pArea, wId), lSize);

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
    EXPECT_EQ(UINT(getPrefixCount(m_pArea, 0)), cBefore);
}

TEST_F(StyleLib, ACopyWithinALibraryNeedsANameOfItsOwn)
{
    const WORD wNext = Make("Next");
    const WORD wBody = Make("Body");
    ASSERT_NE(wBody, 0);
    // Body links to Next and is marked saved and system; it has a description.
    STYRECORD b = Read(wBody);
    b.awLead[1] = wNext;
    b.bFlags |= 0x03;
    b.acbSection[0] = 3;
    ASSERT_EQ(StyDefSetText(&b, reinterpret_cast<LPCWSTR16>(u"Body"), reinterpret_cast<LPCWSTR16>(u"text")), 0);
    ASSERT_EQ(incrementPrefixCount(m_pArea, wNext), 0);
    WORD wSame = wBody;
    ASSERT_EQ(StyWriteStyle(&b, {0xF2, 1, 0xF2}, &wSame, FALSE), 0);
    const LONG lNextUses = getPrefixCount(m_pArea, wNext);
    Drain();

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
    EXPECT_EQ(c.awLead[1], wNext);
    EXPECT_EQ(getPrefixCount(m_pArea, wNext), lNextUses + 1) << "the copy holds its own use of the link";
    std::vector<BYTE> codes;
    ASSERT_TRUE(StyReadStyleCodes(wCopy, c, &codes));
    EXPECT_EQ(codes, (std::vector<BYTE>{0xF2, 1, 0xF2}));

    // Styles being edited refuse copies and deletions.
    g_styTree.bStyleEdit = 0x02;
    Run(StyleCopy, kCmdStyleCopy, {std::string("Body"), N(0), N(0), std::string("Third")});
    Run(StyleDelete, kCmdStyleDelete, {std::string("Body"), N(4)});
    EXPECT_EQ(Drain(), (std::vector<WORD>{kStyNoticeNotNow, kStyNoticeNotNow}));
    EXPECT_EQ(Find("Third"), 0);
    EXPECT_EQ(Find("Body"), wBody);
}

TEST_F(StyleLib, ANamedLineStyleIsDeletedByNameOrItsUseDropped)
{
    auto makeLine = [&](const char16_t* pwzName) {
        const DWORD id = newPrefix(m_pArea, kPfxTypeLineStyle, kLineStyleFlags, 0);
        LINESTYLEREC rec{};
        size_t c = 0;
        for (; pwzName[c] != 0; ++c)
            rec.szName[c] = WCHAR16(pwzName[c]);
        rec.nNameLength = SHORT(2 * c);
        (void)EngLineStyleSegmentInsert(&rec, 0);
        EXPECT_EQ(EngLineStyleWrite(id, &rec), 0);
        return id;
    };
    const DWORD thin = makeLine(u"Thin"), thick = makeLine(u"Thick");
    ASSERT_EQ(incrementPrefixCount(m_pArea, thick), 0);   // a border still uses it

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
