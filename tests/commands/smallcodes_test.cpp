// smallcodes_test.cpp: the line break, the printer command, the code with the type-101 packet,
// and tagged regions inserted, found, listed, selected and deleted in a text.
#include "commands/seltest.h"
#include "commands/celltest.h"

#include "commands/smallcodes.h"
#include "commands/taggedregions.h"
#include "commands/webborders.h"
#include "engine/linestyles.h"
#include "engine/codes.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <string>
#include <vector>

namespace {

// The fixture builds codes byte by byte with Var, Start and End. The same bytes serve as input to
// Text and as the expected result in ExpectText, so a change to a code's layout has to be made in
// these helpers. The query helpers turn the returned cells into plain values and free the cells
// before they return. The WebBorders tests further down run on this fixture too.
class SmallCodes : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        // The enable switch and the owner value live in this global. Without the reset, a test
        // that enables regions would change what the next one finds.
        g_edtRegions = EDTREGIONSTATE{};
        g_fmt.grp.wCommentId = 0;
        // Cleared after the base set-up, so that the tests can look at the bits raised later.
        g_eng.doc.bModified = 0;
    }
    void TearDown() override
    {
        g_edtRegions = EDTREGIONSTATE{};
        g_fmt.grp.wCommentId = 0;
        Selection::TearDown();
    }
    static int Cmd(int (*pfn)(CQMToken*), WORD wNumber)
    {
        CQMToken tok(wNumber);
        return pfn(&tok);
    }
    static BYTES Var(WORD wCode, BYTE bFlags, std::vector<WORD> ids, BYTES data)
    {
        // The low byte of wCode comes first in the code and the high byte second. The definition
        // merely points into ids and data, which are this call's own copies, so the code has to be
        // made before the function returns.
        VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), bFlags};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
    static BYTES Start(DWORD dwId, WORD wOwner, BYTE cChars, DWORD dwHash)
    {
        // Layout of the start data: owner at byte 0, id at byte 2, character count at byte 6, hash
        // at byte 7. The hash ends at byte 11, so kEdtRegionStartData must not be smaller than
        // that. Bytes not set here stay zero.
        BYTES d(kEdtRegionStartData);
        WdsPutU16(d.data(), wOwner);
        WdsPutU32(d.data() + 2, dwId);
        d[6] = cChars;
        WdsPutU32(d.data() + 7, dwHash);
        return Var(kEdtRegionStart, 0, {}, d);
    }
    // The end code as the code writer makes it: the owner value, then two zero bytes of room.
    static BYTES End(WORD wOwner)
    {
        const BYTES data{BYTE(wOwner), BYTE(wOwner >> 8)};
        VARCODEDEF def{BYTE(kEdtRegionEnd), BYTE(kEdtRegionEnd >> 8), 0};
        def.pData = data.data();
        def.cbData = 2;
        def.cbExtra = 2;
        return EngVarCodeMake(def);
    }
    // A null pwz gives a token with one parameter instead of two. The region commands want their
    // id in an 'F' cell, while the enable and owner commands are sent an integer, which is what
    // fIdAsF chooses.
    static int SendText(int (*pfn)(CQMToken*), WORD wNumber, LONG lFirst, const char16_t* pwz, bool fIdAsF = true)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(pwz != nullptr ? 2 : 1);
        if (fIdAsF)
            (void)tok.SetParamTypeF(0, lFirst);
        else
            (void)tok.SetParamInteger(0, lFirst);
        if (pwz != nullptr)
            (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwz));
        return pfn(&tok);
    }
    // The ids 0x4205 answers; empty for no cell.
    static std::vector<DWORD> RegionsAt()
    {
        int cCells = 0;
        TOKENPARAM* p = EdtRegionsAtQuery(0x4205, nullptr, 0, &cCells);
        std::vector<DWORD> ids;
        if (cCells == 1) {
            // The cell points to a list of ids closed by a zero, so 0 cannot be an id. The ids are
            // copied out because the array is freed below.
            for (auto pdw = static_cast<const DWORD*>(p[0].GetPointer()); *pdw != 0; ++pdw)
                ids.push_back(*pdw);
        }
        EngParamArrayFree(p);
        return ids;
    }
    // Query 0x4029 as "flag text", or "none" without cells.
    static std::string AskPrinterCommand()
    {
        int cCells = 0;
        TOKENPARAM* p = EdtPrinterCommandQuery(0x4029, nullptr, 0, &cCells);
        std::string s = "none";
        if (cCells == 2) {
            s = std::to_string(p[0].GetValue()) + " ";
            // The second cell has two forms: an ANSI string for a command, or a file name record
            // that must first be converted to text.
            if (p[1].dwType == kTpAnsiString) {
                s += static_cast<const char*>(p[1].GetPointer());
            } else {
                char sz[256] = {};
                (void)WioQMFNameToAnsi(static_cast<const QMFNAME*>(p[1].GetPointer()), sz, sizeof sz);
                s += sz;
            }
        }
        EngParamArrayFree(p);
        return s;
    }
    static LONG FindRegion(DWORD dwId)
    {
        TOKENPARAM arg;
        (void)arg.SetTypeF(LONG(dwId), 0);
        int cCells = 0;
        TOKENPARAM* p = EdtRegionFindQuery(0x4206, &arg, 1, &cCells);
        // -1 stands for an answer without its one cell, which keeps it apart from 0, the answer
        // for a region that was not found.
        const LONG l = cCells == 1 ? p[0].GetValue() : -1;
        EngParamArrayFree(p);
        return l;
    }
};

TEST_F(SmallCodes, LineBreakInsertsItsCodeWithTheSubcode)
{
    Text({{'a', 'b'}}, 1);
    EXPECT_EQ(Cmd(LineBreak, 0x03D1), 0);
    ExpectText({{'a'}, Var(kEdtCodeLineBreak, 0, {}, {0, 0, 0x8D}), {'b'}});
}

TEST_F(SmallCodes, PrinterCommandKeepsTheCommandOrTheFileInAPacket)
{
    Text({{'a', 'b'}}, 1);
    CQMToken tok(0x00BC);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamInteger(0, 1);
    (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"abc"));
    EXPECT_EQ(PrinterCommand(&tok), 0);
    // getPrefix searches for a packet of the given type from the given id on and gives 0 when
    // there is none. Passing the last id plus 1 therefore finds the next packet, as is done for
    // the file below.
    const DWORD dwCmd = getPrefix(m_pArea, kEdtPktPrinterCommand, 0);
    ASSERT_NE(dwCmd, 0u);
    BYTE ab[3] = {};
    // Three wide characters are stored as three single bytes, without a terminator.
    EXPECT_EQ(getPrefixSize(m_pArea, dwCmd), 3);
    EXPECT_EQ(readPrefixData(m_pArea, dwCmd, 0, ab, 3), 3);
    EXPECT_EQ(BYTES(ab, ab + 3), (BYTES{0x61, 0x62, 0x63}));
    // The code's data byte repeats the first parameter: 1 for a command, 0 for a file. Flag 0x80
    // goes with the id list that names the packet.
    ExpectText({{'a'}, Var(kEdtCodePrinterCommand, 0x80, {WORD(dwCmd)}, {1}), {'b'}}, {{dwCmd, 1}});
    // The query looks at what stands before the cursor: at 0 there is no printer command yet, at
    // the end of the text there is one.
    MoveTo(0);
    EXPECT_EQ(AskPrinterCommand(), "none");
    MoveTo(DWORD(TextOf(m_pText).size()));
    EXPECT_EQ(AskPrinterCommand(), "1 abc");

    (void)tok.SetParamInteger(0, 0);
    (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"/opt/printer/setup.prn"));
    EXPECT_EQ(PrinterCommand(&tok), 0);
    // The cursor was at the end, so the second code follows the first and its packet is found by
    // searching past the first packet.
    const DWORD dwFile = getPrefix(m_pArea, kEdtPktPrinterCommand, dwCmd + 1);
    ASSERT_NE(dwFile, 0u);
    QMFNAME* pName = readPrefixFilename(m_pArea, dwFile);
    ASSERT_NE(pName, nullptr);
    char sz[256] = {};
    EXPECT_GT(WioQMFNameToAnsi(pName, sz, sizeof sz), 0);
    EXPECT_EQ(std::string(sz), "/opt/printer/setup.prn");
    // The name that was read belongs to the caller and has to be freed here.
    wfreeQMFNAME(pName);
    EXPECT_EQ(getPrefixCount(m_pArea, dwFile), 1);
    MoveTo(DWORD(TextOf(m_pText).size()));
    // Both codes now stand before the cursor, and the answer is the later one.
    EXPECT_EQ(AskPrinterCommand(), "0 /opt/printer/setup.prn");

    // No text to store: no packet, no code.
    const BYTES before = TextOf(m_pText);
    (void)tok.SetParamCount(1);
    EXPECT_EQ(PrinterCommand(&tok), 0);
    EXPECT_EQ(TextOf(m_pText), before);
}

TEST_F(SmallCodes, FileCodesShareTheFirstType101Packet)
{
    Text({{'a'}}, 1);
    EXPECT_EQ(Cmd(EdtFileCodeCommand, 0x0335), 0);
    const DWORD dwId = getPrefix(m_pArea, kEdtPktFileCodes, 0);
    ASSERT_NE(dwId, 0u);
    BYTE ab[10] = {};
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, ab, 10), 10);
    EXPECT_EQ(BYTES(ab, ab + 10), (BYTES{1, 0, 10, 0, 0, 0, 1, 0, 0, 0}));
    CQMToken tok(0x0336);
    // 0 means the command is available. With a parameter set, the same call gives 1 below.
    EXPECT_EQ(EdtNoParamState(&tok), 0);
    EXPECT_EQ(EdtFileCodeCommand(&tok), 0);
    // The second command made no packet of its own; it raised the use count of the first to 2.
    EXPECT_EQ(getPrefix(m_pArea, kEdtPktFileCodes, dwId + 1), 0u);
    EXPECT_EQ(getPrefixCount(m_pArea, dwId), 2);   // one use per code
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, 0);
    EXPECT_EQ(EdtNoParamState(&tok), 1);
}

// A sound-clip packet (type 87) whose description starts at byte 7.
DWORD MakeSoundClip(PFXAREA* pArea, const std::u16string& name, bool fTerminated = true)
{
    // Seven filler bytes stand before the description, whose characters follow low byte first.
    // Without a terminator only the packet's size ends the text.
    BYTES ab(7, 0x11);
    for (char16_t c : name) {
        ab.push_back(BYTE(c));
        ab.push_back(BYTE(c >> 8));
    }
    if (fTerminated)
        ab.insert(ab.end(), {0, 0, 0x41, 0});   // and bytes after the terminator
    const DWORD dwId = newPrefix(pArea, kEdtPktSoundClip, 0, LONG(ab.size()));
    EXPECT_EQ(writePrefixData(pArea, dwId, 0, ab.data(), LONG(ab.size())), LONG(ab.size()));
    return dwId;
}

std::u16string Wide(const std::vector<WCHAR16>& v)
{
    std::u16string s;
    for (WCHAR16 c : v) {
        // Zeros are dropped wherever they stand, so the comparison does not depend on whether the
        // name comes with its terminator.
        if (c != 0)
            s.push_back(char16_t(c));
    }
    return s;
}

TEST_F(SmallCodes, SoundClipQueryNamesTheNextClipCode)
{
    // This clip is made first but no code names it. A query that took the first packet of the
    // type, and not the one its code names, would answer "chime".
    const DWORD dwOther = MakeSoundClip(m_pArea, u"chime");
    const DWORD dwBell = MakeSoundClip(m_pArea, u"bell");
    Text({{'a'}, Var(kEdtCodeSoundClip, 0, {}, {1}), {'b'}, Var(kEdtCodeSoundClip, 0x80, {WORD(dwBell)}, {0}), {'c'}}, 0);
    // "none", "bad" for no cell with notice 17, else the description.
    const auto ask = [](TOKENPARAM arg) {
        // The notices are taken after every query, which also empties the list. Otherwise the 17
        // raised by the integer argument would spoil the next answer.
        int cCells = 0;
        TOKENPARAM* p = EdtSoundClipQuery(0x4139, &arg, 1, &cCells);
        std::string s = "none";
        if (cCells == 1 && p[0].IsString()) {
            s.clear();
            for (auto pw = static_cast<LPCWSTR16>(p[0].GetPointer()); *pw != 0; ++pw)
                s.push_back(char(*pw));
        }
        EngParamArrayFree(p);
        const std::vector<WORD> notices = TakeNotices();
        if (notices == std::vector<WORD>{17})
            return std::string("bad");
        return notices.empty() ? s : std::string("notices");
    };
    TOKENPARAM flag0;
    (void)flag0.SetEnum(0, 0);
    TOKENPARAM flag1;
    (void)flag1.SetEnum(1, 0);
    TOKENPARAM integer;
    (void)integer.SetInteger(0, 0);
    // A code without an id list is stepped over; the insertion point stays where it was.
    EXPECT_EQ(ask(flag0), "bell");
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(ask(integer), "bad");
    // This position is just before 'c', past both clip codes. The search runs forward, so it finds
    // nothing.
    MoveTo(DWORD(TextOf(m_pText).size()) - 1);
    EXPECT_EQ(ask(flag0), "none");
    // From the saved insertion marker instead of the cursor: the cursor is left there.
    MoveTo(1);
    const BYTE hMark = EngMarkSave();
    g_eng.doc.hSavedInsertMark = hMark;
    // The cursor stands past both codes, where flag 0 has just found nothing. Getting "bell" with
    // flag 1 thus shows that the search began at the marker.
    MoveTo(DWORD(TextOf(m_pText).size()) - 1);
    EXPECT_EQ(ask(flag1), "bell");
    EXPECT_EQ(Cursor(), 1u);
    // The document must let go of the marker before it is freed, or it would keep a handle to a
    // freed one.
    g_eng.doc.hSavedInsertMark = kEngMarkNone;
    EngMarkFree(hMark);
    // A code naming a packet of another type gives nothing.
    (void)deleteSinglePrefix(m_pArea, dwBell);
    MoveTo(0);
    EXPECT_EQ(ask(flag0), "none");
    EXPECT_NE(dwOther, 0u);
}

TEST_F(SmallCodes, SoundClipPacketsAreFoundByTheirExactDescription)
{
    // "bells" is made before "bell", so a comparison that stopped at the end of the shorter name
    // could meet the wrong packet first.
    const DWORD dwBells = MakeSoundClip(m_pArea, u"bells");
    const DWORD dwBell = MakeSoundClip(m_pArea, u"bell");
    // 80 characters without a terminator: only the 70 within the first 147 bytes are read.
    const std::u16string longName(80, u'x');
    const DWORD dwLong = MakeSoundClip(m_pArea, longName, false);
    // Eight bytes leave one after the seven leading ones, which is half a character.
    const DWORD dwShort = newPrefix(m_pArea, kEdtPktSoundClip, 0, 8);
    const struct {
        const char* name;
        std::u16string ask;
        DWORD dwWant;
    } rows[] = {
        {"exact", u"bell", dwBell},
        {"longer", u"bells", dwBells},
        {"prefix only", u"bel", 0},
        {"absent", u"gong", 0},
        {"cut at the read", longName.substr(0, 70), dwLong},
        {"past the read", longName, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<WCHAR16> w(r.ask.begin(), r.ask.end());
        w.push_back(0);
        EXPECT_EQ(EdtFindSoundClipPacket(m_pArea, w.data()), r.dwWant);
    }
    std::vector<WCHAR16> name;
    EXPECT_TRUE(EdtSoundClipName(m_pArea, dwBell, &name));
    EXPECT_EQ(Wide(name), u"bell");
    EXPECT_FALSE(EdtSoundClipName(m_pArea, dwShort, &name));   // no whole character after byte 7
    EXPECT_FALSE(EdtSoundClipName(m_pArea, dwLong + 100, &name));   // no such packet
}

TEST_F(SmallCodes, RegionHashIsTheUninvertedCrcOfTheCharacters)
{
    const WCHAR16 abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(EdtRegionHash(abc, 3), 0x2C17398Cu);
    const WCHAR16 spaced[] = {'a', ' ', 0x10};
    // A space and the character 0x10 both go into the hash as 0x80, so exchanging one for the
    // other does not make a region count as edited. The running value starts at 0.
    const DWORD dwSpaced = EdtRegionHashByte(EdtRegionHashByte(EdtRegionHashByte(0, 'a'), 0x80), 0x80);
    EXPECT_EQ(EdtRegionHash(spaced, 3), dwSpaced);
    const WCHAR16 wide[] = {0x263A};
    // A character above 0xFF goes in as two bytes, low byte first, whereas 'a' above took a single
    // step.
    EXPECT_EQ(EdtRegionHash(wide, 1), EdtRegionHashByte(EdtRegionHashByte(0, 0x3A), 0x26));
}

TEST_F(SmallCodes, RegionIsInsertedOnlyWhileEnabled)
{
    Text({{'x', 'y'}}, 1);
    // While regions are off, the command still returns 0 and simply leaves the text alone.
    EXPECT_EQ(SendText(EdtRegionInsert, 0x03DA, 7, u"abc"), 0);
    ExpectText({{'x', 'y'}});

    CQMToken state(0x03DA);
    (void)state.SetParamCount(2);
    (void)state.SetParamTypeF(0, 7);
    (void)state.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"abc"));
    // For the state call 1 means not available and 0 available. It turns to 0 once regions are
    // enabled, and back to 1 when the id is in an integer cell.
    EXPECT_EQ(EdtRegionInsertState(&state), 1);
    EXPECT_EQ(SendText(EdtRegionsEnable, 0x03D7, 1, nullptr, false), 0);
    EXPECT_EQ(SendText(EdtRegionsOwner, 0x03D8, 0x1234, nullptr, false), 0);
    EXPECT_EQ(EdtRegionInsertState(&state), 0);
    (void)state.SetParamInteger(0, 7);   // not an 'F' id
    EXPECT_EQ(EdtRegionInsertState(&state), 1);

    EXPECT_EQ(SendText(EdtRegionInsert, 0x03DA, 7, u"abc"), 0);
    // The owner set by 0x03D8 goes into both the start and the end code. The start code also
    // carries the length 3 and the same hash of "abc" as in the hash test.
    ExpectText({{'x'}, Start(7, 0x1234, 3, 0x2C17398C), {'a', 'b', 'c'}, End(0x1234), {'y'}});
}

TEST_F(SmallCodes, RegionsAreFoundListedSelectedAndDeleted)
{
    g_edtRegions.fEnabled = 1;
    // The start code must carry the hash of the text that really follows it, because a region
    // whose text no longer fits is not listed.
    const DWORD dwHash = EdtRegionHash(std::vector<WCHAR16>{'a', 'b'}.data(), 2);
    const BYTES s7 = Start(7, 0, 2, dwHash);
    const BYTES e = End(0);
    const BYTES s9 = Start(9, 0, 0, 0);
    // x [7: ab] y [9: ] z
    Text({{'x'}, s7, {'a', 'b'}, e, {'y'}, s9, e, {'z'}}, 0);
    // One byte for 'x', then the start code, then 'a': the position lies between 'a' and 'b'.
    const DWORD dwInA = DWORD(1 + s7.size() + 1);
    const DWORD dwEnd = DWORD(TextOf(m_pText).size());

    // Listing: inside region 7; outside any region; with a selection over both starts.
    MoveTo(dwInA);
    EXPECT_EQ(RegionsAt(), std::vector<DWORD>{7});
    MoveTo(0);
    EXPECT_EQ(RegionsAt(), std::vector<DWORD>{});
    MoveTo(dwEnd - 1);
    EXPECT_EQ(RegionsAt(), std::vector<DWORD>{});

    // Finding: backward first, then forward; an unknown id stays.
    EXPECT_EQ(FindRegion(7), 1);
    // The cursor lands directly before the start code, not at the region's text.
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_EQ(FindRegion(9), 1);
    // From position 1 region 9 lies ahead. The sum counts 'x', the start code of 7, its two
    // characters, its end code and 'y', which leads to just before the start code of 9.
    EXPECT_EQ(Cursor(), DWORD(1 + s7.size() + 2 + e.size() + 1));
    MoveTo(dwInA);
    EXPECT_EQ(FindRegion(5), 0);
    // Both directions were searched in vain, so the cursor has to be put back.
    EXPECT_EQ(Cursor(), dwInA);

    // Selecting: the empty region selects nothing; region 7 selects its text.
    EXPECT_EQ(SendText(EdtRegionSelect, 0x03DC, 9, nullptr), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(SendText(EdtRegionSelect, 0x03DC, 7, nullptr), 0);
    EXPECT_NE(g_eng.doc.wSelection, 0);
    EXPECT_LE(AnchorAt(), DWORD(1 + s7.size()));   // the anchor may stand before the start code
    EXPECT_GE(AnchorAt(), 1u);
    // The selection stops after "ab", in front of the end code.
    EXPECT_EQ(Cursor(), DWORD(1 + s7.size() + 2));
    EXPECT_EQ(RegionsAt(), (std::vector<DWORD>{7}));
    (void)Send(0x0005, {});

    // Deleting: from the start code to after the end code.
    EXPECT_EQ(SendText(EdtRegionDelete, 0x03DB, 7, nullptr), 0);
    // The text inside region 7 goes together with its two codes, while 'y' and region 9 are
    // untouched.
    ExpectText({{'x', 'y'}, s9, e, {'z'}});
    // The mask requires both bits, 0x01 and 0x04; other bits may be set as well.
    EXPECT_EQ(g_eng.doc.bModified & 0x05, 0x05);
}

TEST_F(SmallCodes, RewalkClearsTheOwnerAndPutsTheCursorBack)
{
    const BYTES start = Start(9, 7, 2, 0);
    Text({{'a'}, start, {'b', 'c'}, End(7), {'d'}}, 3);
    // The position is read back instead of being taken from the argument of Text, so the check
    // compares with where the cursor really stood.
    const DWORD dwCursor = Cursor();
    const BYTES before = TextOf(m_pText);
    g_fmt.grp.wCommentId = 7;
    EXPECT_EQ(Cmd(EdtRegionsRewalk, 0x03D9), 0);
    EXPECT_EQ(g_fmt.grp.wCommentId, 0);
    EXPECT_EQ(Cursor(), dwCursor);
    EXPECT_EQ(TextOf(m_pText), before);
    // No code stopped the formatter: the document is not marked changed.
    EXPECT_EQ(g_eng.doc.bModified, 0);
    // Without a text only the owner is cleared.
    g_fmt.grp.wCommentId = 5;
    // The pointer is put back straight after the call, because the tear-down and later tests need
    // the text. The check in between is an EXPECT, which does not leave the function when it
    // fails.
    TEXTBUF* pText = g_eng.pText;
    g_eng.pText = nullptr;
    EXPECT_EQ(Cmd(EdtRegionsRewalk, 0x03D9), 0);
    g_eng.pText = pText;
    EXPECT_EQ(g_fmt.grp.wCommentId, 0);
}

TEST_F(SmallCodes, EditedRegionIsNotReportedAsTheEnclosingOne)
{
    // The hash and the length 2 belong to "ab", but the text below is "ac". The length still fits,
    // so the hash is what gives the edit away.
    const DWORD dwHash = EdtRegionHash(std::vector<WCHAR16>{'a', 'b'}.data(), 2);
    const BYTES s7 = Start(7, 0, 2, dwHash);
    Text({{'x'}, s7, {'a', 'c'}, End(0), {'y'}}, DWORD(1 + s7.size() + 1));
    EXPECT_EQ(RegionsAt(), std::vector<DWORD>{});
}

} // namespace

namespace {

using WebBorders = SmallCodes;

TEST_F(WebBorders, StyleNamesCarryTheValues)
{
    // A zero value is left out of the name, and a non-zero a is followed by an underscore. That
    // keeps a = 2, b = 0 ("2_") apart from a = 0, b = 2 ("2"); with 12 and 4 the ending is "12_4".
    const struct {
        int nPart, a, b;
        const char16_t* pwzName;
    } rows[] = {
        {kEdtWebTopLeftInner, 0, 0, u"web3dtli"},   {kEdtWebBottomRightInner, 2, 0, u"web3dbri2_"},
        {kEdtWebTopLeftOuter, 0, 3, u"web3dtlo3"},  {kEdtWebBottomRightOuter, 12, 4, u"web3dbro12_4"},
        {kEdtWebRule, 5, 0, u"web3dhrz5_"},         {kEdtWebOther, 0, 0, u"web3d"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(EdtWebStyleName(row.nPart, row.a, row.b), std::u16string(row.pwzName));
    }
}

TEST_F(WebBorders, StyleLinesFollowThePartAndTheValues)
{
    struct LINE {
        WORD wWidth;
        BYTE bGrey;
        WORD wSpacing;
        bool operator==(const LINE&) const = default;
    };
    const struct {
        const char* name;
        int nPart, a, b;
        std::vector<LINE> lines;
        // The total adds up widths and spacings. For the rule with a = 6 that is 16 + 6 + 16 = 38,
        // where a itself is the spacing of the first line.
        WORD wTotal;
    } rows[] = {
        {"top-left inner", kEdtWebTopLeftInner, 1, 0, {{32, 128, 0}}, 32},
        {"top-left inner, b", kEdtWebTopLeftInner, 1, 2, {{32, 128, 0}, {32, 192, 0}}, 64},
        {"bottom-right inner", kEdtWebBottomRightInner, 3, 3, {{16, 255, 0}}, 16},
        {"top-left outer", kEdtWebTopLeftOuter, 2, 0, {{16, 192, 0}, {32, 255, 0}}, 48},
        {"bottom-right outer", kEdtWebBottomRightOuter, 2, 0, {{32, 128, 0}}, 32},
        {"bottom-right outer, b", kEdtWebBottomRightOuter, 1, 1, {{32, 192, 0}, {16, 128, 0}}, 48},
        {"rule", kEdtWebRule, 6, 0, {{16, 128, 6}, {16, 255, 0}}, 38},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LINESTYLEREC rec;
        EdtWebStyleRecord(row.nPart, row.a, row.b, &rec);
        std::vector<LINE> lines;
        for (const LINESEGMENT& s : rec.segments) {
            // The lines are grey, so one colour byte can stand for the shade in the comparison.
            EXPECT_EQ(s.bRed, s.bBlue);
            lines.push_back({s.wWidth, s.bRed, s.wSpacing});
        }
        EXPECT_EQ(lines, row.lines);
        EXPECT_EQ(rec.wTotal, row.wTotal);
    }
}

TEST_F(WebBorders, StylePacketIsMadeOnceAndFoundByName)
{
    // The style calls below take no area argument and work on the bound one, so it has to be set
    // first. It is unbound again at the end, so that the global does not go on pointing to this
    // test's area.
    g_eng.pfx.context.pArea = m_pArea;   // the document's area is the bound one
    const DWORD dwId = EdtWebLineStyle(kEdtWebTopLeftOuter, 2, 1);
    ASSERT_NE(dwId, 0u);
    EXPECT_EQ(getPrefixType(m_pArea, dwId), kPfxTypeLineStyle);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), kLineStyleFlags);
    // The same part and values give the same name, so the second call returns the existing packet
    // and makes no new one.
    EXPECT_EQ(EdtWebLineStyle(kEdtWebTopLeftOuter, 2, 1), dwId);
    const std::u16string name = u"web3dtlo2_1";
    // The length is passed in bytes: the 11 characters of the name count as 22.
    EXPECT_EQ(EngLineStyleFind(SHORT(name.size() * 2), reinterpret_cast<LPCWSTR16>(name.c_str())), dwId);
    EXPECT_NE(EdtWebRuleStyle(4), dwId);
    g_eng.pfx.context.pArea = nullptr;
}

} // namespace
