// comments_test.cpp: comments: the record, packets and code a create leaves, byte for byte; a
// create that fails half way; opening a comment (an older one wrapped, a damaged one refused) at
// its width, and leaving it with the geometry written into the code; the commands' checks.
#include "engine/doctest.h"
#include "codes/outline.h"

#include "codes/styletree.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/cmdframe.h"
#include "commands/commentseams.h"
#include "commands/commentcmds.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "commands/seams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/clipfile.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/liststep.h"
#include "engine/listtable.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "engine/comments.h"
#include "format/codestep.h"
#include "engine/pfxtext.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "format/commentseams.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "platform/win/clock.h"
#include "reference/commentseams.h"
#include "reference/intlsvc.h"
#include "display/dspstate.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// Lays the open comment's text out as the formatter leaves it: cLines line records, the first
// lHeight high at lTop (the normal view's measure), on one page whose widest line is lWidest.
// The last record is the current one, which the formatter's running line record stands for.
// With 0 lines the text has no display lists (a sub-document's slot keeps those of the text it
// held before).
void LayOutCommentLines(DWORD cLines, SHORT lHeight, SHORT lTop, LONG lWidest)
{
    DAMLIST* aLists = g_eng.doc.aLists;
    // Resetting first drops the lists of an earlier row, so that a call with 0 lines really leaves
    // none.
    for (UINT i = 0; i < kEngTextLists; ++i)
        DAMreset(&aLists[i]);
    if (cLines == 0)
        return;
    // A failed ASSERT ends this helper but not the test that called it, which runs on with the
    // lists as they are.
    ASSERT_EQ(EngInitDocLists(aLists, g_eng.doc.adwLockParams), 1);
    auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&aLists[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    // The leave reads the comment's natural width from here; it has to be set before
    // EngSubDocLeave.
    pPage->widestLine = WORD(lWidest);
    auto* pFirst = static_cast<DSPLINE*>(EngListSeek(&aLists[kDspListLines], 0));
    ASSERT_NE(pFirst, nullptr);
    pFirst->heightNormal = lHeight;
    pFirst->topNormal = lTop;
    pFirst->heightPage = SHORT(lHeight + 100);   // the page view's measure is not the one read
    (void)EngListSeek(&aLists[kDspListLines], cLines - 1);
}

// Fixture with one main document, m_hMain, and its packet area. The formatter state and the seam
// records are globals shared by the tests, so SetUp and TearDown both put them back; a test that
// changes another global has to restore it itself.
class Comments : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        g_fmtCommentSeams = FMTCOMMENTSEAMS{};
        g_edtCommentSeams = EDTCOMMENTSEAMS{};
        g_wRefRefusedComment = 0;
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
        m_pArea = g_eng.pfx.pArea;
        // Creating the document may queue notices and log calls; both are emptied so that a test
        // sees its own.
        ClearNotices();
        Calls();
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT can still be inside a comment. This climbs from parent
        // to parent until the main document is current, before the base class takes it down.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        // The clock and the date switch outlive the fixture; left set, they would change the dates
        // in the records of later tests.
        PlatWallClockSet(0);
        RefIntlSetCannotMake(false);
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        g_styOutline.bDisplay = 0;
        g_eng.wOpenStyle = 0;
        DocTest::TearDown();
    }

    // The seam calls since the last call of the routines named, "Name" or "Name(value)".
    static std::string Only(std::initializer_list<const char*> names, std::initializer_list<const char*> withValue = {})
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls()) {
            // Calls not named are passed over, so the result shows the order of the named ones and
            // not what ran between them.
            if (std::none_of(names.begin(), names.end(), [&](const char* p) { return std::string(p) == c.pszName; }))
                continue;
            std::string one = c.pszName;
            // A name also given in withValue gets its value appended: a call of "A" with 3 reads
            // "A(3)", otherwise just "A".
            if (std::any_of(withValue.begin(), withValue.end(), [&](const char* p) { return one == p; }))
                one += "(" + std::to_string(c.lValue) + ")";
            s += (s.empty() ? "" : " ") + one;
        }
        // The whole log is emptied, including the calls not named, so a second Only cannot ask for
        // another name from the same stretch.
        EngSeamCallsClear();
        return s;
    }

    // Reads the whole packet as bytes. A packet of size 0 gives an empty vector without a read.
    BYTES Packet(DWORD dwId) const
    {
        // A negative size is taken as 0; converted to size_t it would ask for a huge vector.
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    }
    // The packets of the area, as ids.
    std::vector<DWORD> PacketIds() const
    {
        std::vector<DWORD> v;
        for (int nType = 1; nType < 255; ++nType) {
            // getPrefix answers the next packet of the type from the given id on, and 0 when there
            // is none. Going on from id + 1 keeps the loop from finding the same packet again.
            for (DWORD id = getPrefix(m_pArea, BYTE(nType), 0); id != 0; id = getPrefix(m_pArea, BYTE(nType), id + 1))
                v.push_back(id);
        }
        // The ids were gathered type by type; sorted, two snapshots can be compared as plain
        // vectors.
        std::sort(v.begin(), v.end());
        return v;
    }
    // The comment code after the cursor; fails the test when there is none.
    static VARCODEVIEW CodeHere()
    {
        // Zeroed in case no code is found: the checks below are EXPECTs, which do not stop the
        // test, because a function that returns a value cannot use ASSERT.
        VARCODEVIEW v{};
        EXPECT_TRUE(EngVarCodeAtCursor(&v));
        EXPECT_EQ(v.bGroup, kEngCommentGroup);
        EXPECT_EQ(v.bSubgroup, kEngCommentSubgroup);
        return v;
    }
    // A comment code with ids and an extra area of cbExtra zero bytes at the cursor, which stays
    // in front of it.
    static void PutCode(std::vector<WORD> ids, UINT cbExtra)
    {
        // The definition holds a pointer to the ids, not the ids, so the vector must live until
        // EngVarCodeMake has built the bytes.
        VARCODEDEF def{kEngCommentGroup, kEngCommentSubgroup, kVarFlagHasIds, ids.data(), UINT(ids.size()), nullptr, 0, cbExtra};
        const BYTES code = EngVarCodeMake(def);
        ASSERT_FALSE(code.empty());
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
    }
    // Makes a packet with this type, flags and content and answers its id. The id is cut to 16
    // bits, the width it has in codes and records.
    WORD NewPacket(BYTE bType, BYTE bFlags, const BYTES& data)
    {
        const DWORD dwId = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        if (!data.empty()) {
            EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        }
        return WORD(dwId);
    }
    // Ten header bytes and no text. Each call makes a new packet, so rows that use it do not share
    // a text.
    WORD EmptyText() { return NewPacket(8, 0x02, BYTES{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}); }

    // The characters of a text with every code stepped over; a comment code shows as '#'.
    static std::string Chars(const BYTES& text)
    {
        std::string s;
        // The loop moves by whole codes, because the bytes inside a code may look like letters. A
        // 13-byte comment code adds one '#' and moves i by 13.
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            size_t cb = 1;
            // Codes from 0xD0 to 0xEF hold their total size in bytes 2 and 3, low byte first. The
            // length check keeps a code cut off at the end of the text from being read past it.
            if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                cb = size_t(text[i + 2] | (text[i + 3] << 8));
                if (b == kEngCommentGroup && text[i + 1] == kEngCommentSubgroup)
                    s += '#';
            } else if (b >= 0x20 && b < 0x7F) {
                s += char(b);
            } else if (const BYTE cbCode = CrbctSize(b); cbCode != 0 && cbCode != 0xFF) {
                // Other codes take their size from the table. The answers 0 and 0xFF are not used
                // as sizes, and such a byte is stepped over alone.
                cb = cbCode;
            }
            // A size word of 0 would keep the loop on the same byte forever, so the step is at
            // least 1.
            i += std::max<size_t>(cb, 1);
        }
        return s;
    }

    DOCSTATE* m_hMain = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(Comments, CreateWithoutInitialsMakesTheShortRecordTextAndCode)
{
    const BYTE abColour[3] = {10, 20, 30};
    CHANGEREC* pTargets = EdtChangeRecord();
    ASSERT_NE(pTargets, nullptr);
    // Set to a value other than 0, so that the reset made by the create can be seen.
    pTargets->adw[0] = 1;
    const WORD wText = EngCreateComment(abColour, reinterpret_cast<LPCWSTR16>(u"Ann"), nullptr, nullptr);
    ASSERT_NE(wText, 0);
    EXPECT_EQ(pTargets->adw[1 + 5], 1u) << "a comment is a go-to target of kind 5";
    EXPECT_EQ(pTargets->adw[0], 0u) << "and the targets are scanned again";
    // The text packet: type 8, flags 0x02, the 10-byte empty text.
    EXPECT_EQ(getPrefixType(m_pArea, wText), 8);
    EXPECT_EQ(getPrefixFlags(m_pArea, wText), 0x02);
    EXPECT_EQ(Packet(wText), (BYTES{1, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
    // The code: 13 bytes, flags 0x80, one child, the record.
    const VARCODEVIEW v = CodeHere();
    // A bare code has 10 bytes; the list adds 1 for its count and 2 for the one id.
    EXPECT_EQ(v.cbTotal, 13u);
    EXPECT_EQ(v.bFlags, 0x80);
    ASSERT_EQ(v.nIds, 1u);
    EXPECT_EQ(v.cbData, 0u);
    EXPECT_EQ(v.cbExtra, 0u);
    // The code does not name the text directly: its first id is the record, and bytes 2 and 3 of
    // the record are the text's id.
    const WORD wRecord = WdsGetU16(v.pIds);
    EXPECT_EQ(getPrefixType(m_pArea, wRecord), kEngCommentRecordType);
    EXPECT_EQ(getPrefixFlags(m_pArea, wRecord), 0x01);
    // Neither the name "Ann" nor the colour is kept when there are no initials. Byte 4 is 0 then,
    // and 1 in the full record.
    EXPECT_EQ(Packet(wRecord), (BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0}));
    EXPECT_EQ(getPrefixCount(m_pArea, wRecord), 1) << "the code's one use";
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(Comments, CreateWithAStyleListsTwoChildren)
{
    const WORD wText = EngCreateComment(nullptr, nullptr, nullptr, reinterpret_cast<LPCWSTR16>(u"Note"));
    ASSERT_NE(wText, 0);
    const VARCODEVIEW v = CodeHere();
    // Two ids make the list 1 + 2 * 2 = 5 bytes long, hence 10 + 5.
    EXPECT_EQ(v.cbTotal, 15u);
    ASSERT_EQ(v.nIds, 2u);
    // The style is a name packet of the style tree holding the name.
    const WORD wStyle = WdsGetU16(v.pIds + 2);
    EXPECT_EQ(getPrefixType(m_pArea, wStyle), 0x5B);
    // Eight zeroed units with a limit of 7 for the read, so the name stays terminated.
    WCHAR16 wz[8] = {};
    EXPECT_EQ(StyReadNamePacket(wStyle, wz, 7), 4);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), u"Note");
    EXPECT_EQ(getPrefixCount(m_pArea, wStyle), 1) << "the code's one use";
    // An empty style name names no style.
    ASSERT_NE(EngCreateComment(nullptr, nullptr, nullptr, reinterpret_cast<LPCWSTR16>(u"")), 0);
    // The cursor stays in front of a new code, so this reads the comment just made and not the
    // first one behind it.
    EXPECT_EQ(CodeHere().nIds, 1u);
}

TEST_F(Comments, FullRecordHoldsTheDateColourNameAndInitials)
{
    struct ROW {
        const char* pszName;
        std::u16string name, initials;
        bool fNoDateSource;
        BYTES date;   // year (2 bytes), month + 1, day, hour, minute, second, weekday
    };
    // 2024-03-09 (a Saturday) 17:05:42 local time.
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 are March 2024. The record holds
    // the full year, 2024 = 0x07E8 as E8 07, and the month counted from 1.
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 9;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 42;
    // With -1 mktime works out itself whether daylight saving time applies, so the local hour
    // stays 17 in any time zone.
    tm.tm_isdst = -1;
    const std::time_t tNow = std::mktime(&tm);
    // Without a date source the record gets a fixed date instead of the clock's: 0x07A8 = 1960,
    // month 7, day 15, 03:14:00, weekday 5. An empty name still gives a full record, since the
    // initials decide that.
    const ROW rows[] = {
        {"name and initials", u"Ann Lee", u"AL", false, {0xE8, 0x07, 3, 9, 17, 5, 42, 6}},
        {"empty name", u"", u"X", false, {0xE8, 0x07, 3, 9, 17, 5, 42, 6}},
        {"no date source", u"Bo", u"B", true, {0xA8, 0x07, 7, 15, 3, 14, 0, 5}},
    };
    // The fourth byte must not turn up in the record, which holds three colour bytes.
    const BYTE abColour[4] = {0x11, 0x22, 0x33, 0x44};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Set again for each row, before the create reads the time.
        PlatWallClockSet(tNow);
        RefIntlSetCannotMake(r.fNoDateSource);
        const WORD wText = EngCreateComment(abColour, reinterpret_cast<LPCWSTR16>(r.name.c_str()),
                                            reinterpret_cast<LPCWSTR16>(r.initials.c_str()), nullptr);
        ASSERT_NE(wText, 0);
        const VARCODEVIEW v = CodeHere();
        const BYTES rec = Packet(WdsGetU16(v.pIds));
        // The text's id differs from row to row, so the expected bytes are built around the id
        // that the create answered.
        BYTES want{1, 0, BYTE(wText), BYTE(wText >> 8), 1};
        want.insert(want.end(), r.date.begin(), r.date.end());
        want.insert(want.end(), {0, 0, 0x11, 0x22, 0x33});
        for (char16_t c : r.name)
            want.insert(want.end(), {BYTE(c), BYTE(c >> 8)});
        want.insert(want.end(), {0, 0});
        for (char16_t c : r.initials)
            want.insert(want.end(), {BYTE(c), BYTE(c >> 8)});
        // Two bytes end the initials; the third is the record's own last byte.
        want.insert(want.end(), {0, 0, 0});
        // The 23 are 5 bytes up to the full-record mark, 8 of date, 2 zeros, 3 of colour, 2 to end
        // the name and 3 at the end. "Ann Lee" with "AL" gives 23 + 14 + 4 = 41.
        EXPECT_EQ(rec.size(), 23 + 2 * r.name.size() + 2 * r.initials.size());
        EXPECT_EQ(rec, want);
    }
}

TEST_F(Comments, AFailedCreateLeavesNoPacketAndNoCode)
{
    // Memory runs out at each allocation of the create in turn: whichever step fails, nothing of
    // the comment stays. Some failures come after the text packet was made (no notice 27 then).
    const std::vector<DWORD> before = PacketIds();
    const DWORD cbText = EngTextLength();
    int cLaterFailures = 0;
    // The loop normally ends at the break below, once n is past the last allocation of a create;
    // 40 is a bound in case that does not happen.
    for (unsigned n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        ClearNotices();
        PlatHeapFailAt(nullptr, n);
        const WORD wText = EngCreateComment(nullptr, nullptr, nullptr, reinterpret_cast<LPCWSTR16>(u"Note"));
        // Put back before the checks, so that their own use of the heap cannot fail.
        PlatHeapFailReset();
        if (wText != 0)
            break;
        EXPECT_EQ(PacketIds(), before);
        EXPECT_EQ(EngTextLength(), cbText);
        const std::vector<WORD> notices = NoticeCodes();
        // Notice 27 belongs to a text packet that could not be made. A failure without it came
        // later, when there was already a packet to take back.
        if (std::find(notices.begin(), notices.end(), kEngNoticeCommentNotMade) == notices.end())
            ++cLaterFailures;
    }
    EXPECT_GT(cLaterFailures, 0) << "a step after the text packet failed too";
}

TEST_F(Comments, ATextPacketThatCannotBeMadeQueues27)
{
    const std::vector<DWORD> before = PacketIds();
    const DWORD cbText = EngTextLength();
    // The first allocation of the create is the one for the text packet, so nothing has been made
    // yet when it fails.
    PlatHeapFailAt(nullptr, 1);
    const WORD wText = EngCreateComment(nullptr, nullptr, nullptr, nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(wText, 0);
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeCommentNotMade}));
    EXPECT_EQ(PacketIds(), before);
    EXPECT_EQ(EngTextLength(), cbText);
}

TEST_F(Comments, CreateWithTakesTheAuthorFromItsParameters)
{
    struct ROW {
        const char* pszName;
        bool fStyleText;    // parameter 5 is a text (else an integer)
        UINT nIds;
    };
    const ROW rows[] = {{"a style named", true, 2}, {"parameter 5 no text", false, 1}};
    // A style packet in the document, for the rows that name a style.
    (void)NewPacket(48, 0x08, BYTES(4, 0));
    // With no date source the record carries the fixed date, so its bytes can be written out below
    // without setting the clock.
    RefIntlSetCannotMake(true);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The cursor stands behind the comments of earlier rows, so the selection is counted from
        // here and not from 0.
        const DWORD dwAt = EngTextCursorOffset();
        EngInsertBytes(reinterpret_cast<const BYTE*>("abc"), 3, 0);
        SelectChars(dwAt, dwAt + 3);
        // The parameters are the name, the initials, the three colour bytes and the style, in that
        // order. The first five must come out in the record.
        CQMToken tok(0x01EB);
        tok.SetParamCount(6);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Ann"));
        tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"A"));
        tok.SetParamInteger(2, 10);
        tok.SetParamInteger(3, 20);
        tok.SetParamInteger(4, 30);
        if (r.fStyleText)
            tok.SetParamString(5, reinterpret_cast<LPCWSTR16>(u"Note"));
        else
            tok.SetParamInteger(5, 7);
        EXPECT_EQ(CommentCreateWith(&tok), 0);
        // The moved selection went into the comment, which was then left past its code; only
        // then did the selection leave the document's text.
        ASSERT_EQ(g_eng.doc.wContextKind, 0) << "the comment was left";
        EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection went with its text";
        EXPECT_EQ(Chars(AllText()).find("abc"), std::string::npos) << "the selected text is in the comment only";
        // The command leaves the cursor past the new code, while CodeHere reads the code that
        // follows the cursor.
        ASSERT_NE(FmtCodeRetreat(), 0) << "back over the comment's code";
        const VARCODEVIEW v = CodeHere();
        ASSERT_EQ(v.nIds, r.nIds);
        const BYTES rec = Packet(WdsGetU16(v.pIds));
        ASSERT_GE(rec.size(), 4u);
        // The first four bytes hold the text's id, which is not known beforehand; they are copied
        // over, and the id is tested below by following it to the text.
        BYTES want(rec.begin(), rec.begin() + 4);
        want.insert(want.end(), {1, 0xA8, 0x07, 7, 15, 3, 14, 0, 5, 0, 0, 10, 20, 30, 'A', 0, 'n', 0, 'n', 0, 0, 0,
                                 'A', 0, 0, 0, 0});
        EXPECT_EQ(rec, want);
        const BYTES text = Packet(WdsGetU16(rec.data() + 2));
        ASSERT_GE(text.size(), size_t(kPfxTextHeader));
        EXPECT_EQ(Chars(BYTES(text.begin() + kPfxTextHeader, text.end())), "abc")
            << "the comment's text packet holds the selection's text";
        // Steps past the code again, so that the next row inserts its "abc" behind this comment.
        EngTextMoveForwardLong(LONG(v.cbTotal));
    }
    EXPECT_EQ(g_vwClip.pCurrentClip, nullptr) << "the clipboard is not touched";
}

TEST_F(Comments, OpenInOutlineModeTakesTheStyleOfATwoChildCode)
{
    const struct {
        const char* pszName;
        BOOL fOutline;
        bool fStyle;
        bool fTaken;
    } rows[] = {{"outline, two children", TRUE, true, true}, {"outline, one child", TRUE, false, false},
                {"no outline", FALSE, true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        ASSERT_NE(EngCreateComment(nullptr, nullptr, nullptr, r.fStyle ? reinterpret_cast<LPCWSTR16>(u"N") : nullptr), 0);
        const VARCODEVIEW v = CodeHere();
        // The style is the second id. A code with one child has none, and 0 stands for that in the
        // comparison below.
        const WORD wListed = v.nIds >= 2 ? WdsGetU16(v.pIds + 2) : WORD(0);
        ASSERT_EQ(wListed != 0, r.fStyle);
        g_styOutline.bDisplay = r.fOutline ? kStyOutlineModeSet : 0;
        // Cleared before the open, so that a style taken in an earlier row cannot pass for this
        // one's.
        g_eng.wOpenStyle = 0;
        DOCSTATE* hSub = EngCommentOpen();
        ASSERT_NE(hSub, nullptr);
        EXPECT_EQ(g_eng.wOpenStyle, r.fTaken ? wListed : WORD(0));
        // Back to the main document, because the next row creates its comment there.
        EngSubDocLeave();
    }
}

TEST_F(Comments, OpenFormatsAtTheCommentWidthAtLeastOneInch)
{
    struct ROW {
        const char* pszName;
        LONG xLeft, lRoom, lAvail, lSaved;
        BYTE fFormatMode;
        LONG lWant;
    };
    // The column's room is used when it is at least 1200, one inch; 700 is raised to 1200. The
    // saved width wins over the room when 1000 is available, or while the formatting mode is on.
    const ROW rows[] = {
        {"the column's room", 300, 6000, 9600, 2000, 0, 6000},
        {"narrower than an inch", 300, 700, 9600, 2000, 0, 1200},
        {"little available: the saved width", 300, 6000, 1000, 2400, 0, 2400},
        {"formatting mode: the saved width", 300, 6000, 9600, 3000, 1, 3000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const WORD wText = EmptyText();
        const WORD wRecord = NewPacket(27, 0x01, BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0});
        PutCode({wRecord}, 8);
        // The formatter's values must be in place before the open, which works the width out from
        // them.
        g_fmt.column.xLeft = r.xLeft;
        g_fmt.column.lRoom = r.lRoom;
        g_fmt.lAvailWidth = r.lAvail;
        g_eng.lCommentSavedWidth = r.lSaved;
        g_fmtCommentSeams.fFormatMode = r.fFormatMode;
        *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
        DOCSTATE* hSub = EngCommentOpen();
        ASSERT_NE(hSub, nullptr);
        EXPECT_EQ(g_eng.hDocCurrent, hSub);
        EXPECT_EQ(g_eng.doc.wContextKind, kEngKindComment);
        EXPECT_EQ(g_eng.doc.wTextId, wText);
        EXPECT_EQ(g_fmt.lAvailWidth, r.lWant);
        EXPECT_EQ(PrnCurrentRecord()->abFmtRes[0], 120);
        EXPECT_EQ(PrnCurrentRecord()->abFmtRes[1], 120);
        // The open counts one level up and the leave one down, so a row that ends at 0 lets the
        // next one start clean.
        EXPECT_EQ(g_eng.cCommentNest, 1);
        EngSubDocLeave();
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.cCommentNest, 0);
    }
}

TEST_F(Comments, OpenWrapsAnOlderCommentInANewRecord)
{
    const WORD wText = EmptyText();
    // In the older form the code lists the text packet itself, with no record between them.
    PutCode({wText}, 8);
    DOCSTATE* hSub = EngCommentOpen();
    ASSERT_NE(hSub, nullptr);
    EXPECT_EQ(g_eng.doc.wTextId, wText);
    // Back to the main document without leaving the comment: the code can be read there while the
    // comment stays open.
    EngSelectDocument(m_hMain);
    const VARCODEVIEW v = CodeHere();
    const WORD wRecord = WdsGetU16(v.pIds);
    EXPECT_NE(wRecord, wText);
    EXPECT_EQ(getPrefixType(m_pArea, wRecord), kEngCommentRecordType);
    EXPECT_EQ(getPrefixFlags(m_pArea, wRecord), 0x01);
    EXPECT_EQ(Packet(wRecord), (BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0}));
    // The leave acts on the current document, so the comment is made current again first.
    EngSelectDocument(hSub);
    EngSubDocLeave();
}

TEST_F(Comments, OpenRefusesADamagedRecordOrNoComment)
{
    const WORD wText = EmptyText();
    // Shorter than the ten header bytes that a text packet begins with.
    const BYTES shortText = {1, 0, 10, 0};
    const WORD wShort = NewPacket(8, 0x02, shortText);
    struct ROW {
        const char* pszName;
        BYTES record;    // empty: no comment code at the cursor
        BYTE fTextLayer;
    };
    // Three bytes hold half of the text's id, and an id of 0 names no text. The last row has a
    // sound record, so there the failure comes at the load of the text itself.
    const ROW rows[] = {
        {"record of 3 bytes", BYTES{1, 0, BYTE(wText)}, 1},
        {"record naming no text", BYTES{1, 0, 0, 0, 0}, 1},
        {"no text layer", BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0}, 0},
        {"no comment code", BYTES{}, 1},
        {"text packet of 4 bytes", BYTES{1, 0, BYTE(wShort), BYTE(wShort >> 8), 0}, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EngTextCommitAll();
        // Both branches insert at the cursor, which stays in front, so the new bytes and not an
        // earlier row's code are what the open meets.
        if (!r.record.empty())
            PutCode({NewPacket(27, 0x01, r.record)}, 8);
        else
            EngInsertBytes(reinterpret_cast<const BYTE*>("ab"), 2, 0);
        g_edtCommentSeams.fTextLayer = r.fTextLayer;
        EXPECT_EQ(EngCommentOpen(), nullptr);
        // A refused open has to undo whatever it had begun: the main document is current, the
        // level count is 0 and no sub-document is listed.
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.cCommentNest, 0);
        EXPECT_EQ(EngSubDocCount(m_hMain), 0u) << "no sub-document left listed";
    }
    EXPECT_EQ(Packet(wShort), shortText) << "a text that could not be loaded is not saved over";
}

TEST_F(Comments, AClosedCommentOpensWithItsText)
{
    EngInsertBytes(reinterpret_cast<const BYTE*>("xy"), 2, 0);
    // Between "x" and "y", which is where the '#' is expected at the end of each round.
    CursorTo(1);
    const WORD wText = EngCreateComment(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wText, 0);
    ASSERT_NE(EngCommentOpen(), nullptr);
    // The comment is the current document now, so these bytes go into its text and not between "x"
    // and "y".
    EngInsertBytes(reinterpret_cast<const BYTE*>("hi"), 2, 0);
    EngSubDocLeave();
    ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
    const BYTES saved = Packet(wText);
    ASSERT_EQ(Chars(BYTES(saved.begin() + kPfxTextHeader, saved.end())), "hi");
    // The second round shows that opening and leaving once has not altered the packet or the code.
    for (const char* pszRound : {"opened again", "and once more"}) {
        SCOPED_TRACE(pszRound);
        ASSERT_NE(EngCommentOpen(), nullptr);
        EXPECT_EQ(g_eng.doc.wTextId, wText);
        EXPECT_EQ(Chars(AllText()), "hi");
        EXPECT_EQ(EngTextCursorOffset(), 0u) << "the cursor at the text's top";
        EngSubDocLeave();
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(Packet(wText), saved) << "leaving writes the same text back";
        EXPECT_EQ(Chars(AllText()), "x#y");
    }
}

TEST_F(Comments, LeaveWritesTheGeometryIntoTheExtraArea)
{
    struct ROW {
        const char* pszName;
        DWORD cLines;
        LONG lWidest, lVisible, lLeftOffset;
        // The four words of the extra area: a height, a top, a width, and the width with the left
        // offset added.
        WORD awWant[4];
    };
    // The first line's height of 40 gives 42, and no lines give 2. The top 7 is kept. A widest
    // line of 500 is raised to 1200, and without lines the visible width 3000 is used. The left
    // offset counts in the last word alone: 2000 + 150 = 2150.
    const ROW rows[] = {
        {"widest line", 3, 4000, 9000, 0, {42, 7, 4000, 4000}},
        {"narrow line: one inch", 2, 500, 9000, 0, {42, 7, 1200, 1200}},
        {"no lines: the view's width", 0, 4000, 3000, 0, {2, 0, 3000, 3000}},
        {"left offset in the final width", 2, 2000, 9000, 150, {42, 7, 2000, 2150}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const WORD wText = EmptyText();
        const WORD wRecord = NewPacket(27, 0x01, BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0});
        EngTextCommitAll();
        PutCode({wRecord}, 8);
                ASSERT_NE(g_dsp.pView, nullptr);
        g_dsp.pView->lVisibleWidth = r.lVisible;
        g_dsp.pView->lLeftPos = r.lLeftOffset;
        ASSERT_NE(EngCommentOpen(), nullptr);
        // The lists belong to the current document, so they are laid out after the open, when that
        // is the comment.
        LayOutCommentLines(r.cLines, 40, 7, r.lWidest);
        // Drops the calls made by the open, so that the one FmtLinePass found below is the
        // leave's.
        Calls();
        EngSubDocLeave();
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(Only({"FmtLinePass"}), "FmtLinePass");
        const VARCODEVIEW v = CodeHere();
        // Four words of 2 bytes; the loop below reads that far into the area.
        ASSERT_EQ(v.cbExtra, 8u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(WdsGetU16(v.pExtra + 2 * i), r.awWant[i]) << "word " << i;
        EXPECT_EQ(g_eng.cCommentNest, 0);
        // The code's bytes were changed in place, so the main document has to be marked for
        // formatting again.
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    }
}

TEST_F(Comments, LeaveBringsAShortExtraAreaToItsLengthFirst)
{
    // The formatter lists the comment's line pair for its area, shorter than the four words: an
    // area of any other length is brought to the four words before they are written, both size
    // words following it.
    struct ROW {
        const char* pszName;
        UINT cbExtra;
        UINT cbWant;
    };
    const ROW rows[] = {
        {"no area", 0, 8},
        {"short area", 3, 8},
        {"long area", 12, 8},
        {"the four words already", 8, 8},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const WORD wText = EmptyText();
        const WORD wRecord = NewPacket(27, 0x01, BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0});
        EngTextCommitAll();
        PutCode({wRecord}, r.cbExtra);
        // Taken while the main document is current; after the open the same call would measure the
        // comment's text.
        const DWORD cbTextBefore = EngTextLength();
        ASSERT_NE(EngCommentOpen(), nullptr);
        // One line and no left offset are enough here, as the width 2000 is the one value read
        // back.
        LayOutCommentLines(1, 40, 7, 2000);
        EngSubDocLeave();
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeAtCursor(&v)) << "the code is whole, its size words agreeing";
        EXPECT_EQ(v.cbExtra, r.cbWant);
        // The main text changes by just the difference: 5 bytes longer for an area of 3, 4 bytes
        // shorter for one of 12.
        EXPECT_EQ(EngTextLength(), cbTextBefore + r.cbWant - r.cbExtra);
        // The width is the third word, hence byte 4 of the area.
        EXPECT_EQ(WdsGetU16(v.pExtra + 4), 2000) << "the geometry is written";
    }
}

TEST_F(Comments, CommandAllowedTable)
{
    struct ROW {
        const char* pszName;
        WORD wNumber;
        WORD wKind;
        WORD wSelection;
        BYTE bEditContext;
        BYTE fFileName;
        int nWant;
    };
    // In the main text a selection, edit context 0x01 or 0x02, or a pending file name turns the
    // answer from 0 to 1; edit context 0x04 does not. The last three rows set all of these
    // together and still expect 0: the create command, and the kinds 12 and 18, are not held to
    // them.
    const ROW rows[] = {
        {"edit in the main text", 0x01EC, 0, 0, 0, 0, 0},
        {"convert in the main text", 0x01ED, 0, 0, 0, 0, 0},
        {"edit with a selection", 0x01EC, 0, 1, 0, 0, 1},
        {"convert with edit context 0x02", 0x01ED, 0, 0, 0x02, 0, 1},
        {"edit with edit context 0x01", 0x01EC, 0, 0, 0x01, 0, 1},
        {"edit with edit context 0x04", 0x01EC, 0, 0, 0x04, 0, 0},
        {"edit with a file name pending", 0x01EC, 0, 0, 0, 1, 1},
        {"create with a selection", 0x01EA, 0, 1, 0x03, 1, 0},
        {"edit in kind 12", 0x01EC, 12, 1, 0x03, 1, 0},
        {"edit in kind 18", 0x01ED, 18, 1, 0x03, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The kind is written into the document state by hand; no sub-document is opened for it.
        g_eng.doc.wContextKind = r.wKind;
        g_eng.doc.wSelection = r.wSelection;
        g_eng.pfx.bEditContext = r.bEditContext;
        g_edtCommentSeams.fFileNamePending = r.fFileName;
        CQMToken tok(r.wNumber);
        EXPECT_EQ(CommentCommandAllowed(&tok), r.nWant);
    }
    // Put back before TearDown, which would otherwise meet a main document that claims to be a
    // comment with a selection.
    g_eng.doc.wContextKind = 0;
    g_eng.doc.wSelection = 0;
    g_eng.pfx.bEditContext = 0;
}

// The handler is a plain function and cannot capture anything, so what it receives is kept in this
// global. A test clears it before use.
std::vector<LONG> g_shown;
// Stores the number of parameters first and then their values, so a token without parameters still
// leaves a 0.
int RecordShown(CQMToken* pToken)
{
    g_shown.push_back(pToken->m_cParams);
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        g_shown.push_back(pToken->ParamValue(i));
    return 0;
}

TEST_F(Comments, DisplaySetupSendsShowMarginIconsWithItsParameters)
{
    g_shown.clear();
    // Receives token 0x864A while it is in scope, so the command's own token can be told from the
    // one it sends on.
    CTokTestHandler show(0x864A, RecordShown);
    CQMToken tok(0x01EE);
    tok.SetParamCount(1);
    tok.SetParamInteger(0, 1);
    EXPECT_EQ(CommentsDisplaySetup(&tok), 0);
    // One parameter, of value 1: the parameter of the command is passed on unchanged.
    EXPECT_EQ(g_shown, (std::vector<LONG>{1, 1}));
}

TEST_F(Comments, EditAndConvertAwayFromACommentChangeNothing)
{
    EngInsertBytes(reinterpret_cast<const BYTE*>("abc"), 3, 0);
    const std::vector<DWORD> before = PacketIds();
    // Both commands get the same token, as they are called directly and not chosen by its number.
    for (auto pfn : {CommentEditHere, CommentConvert}) {
        ClearNotices();
        CQMToken tok(0x01EC);
        EXPECT_EQ(pfn(&tok), 0);
        // Comparing the whole list also rules out a second notice next to the expected one.
        EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNoComment}));
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(EngTextLength(), 3u);
        EXPECT_EQ(PacketIds(), before);
    }
}

TEST_F(Comments, EditOpensTheCommentBeforeOrAfterTheCursor)
{
    const WORD wText = EmptyText();
    const WORD wRecord = NewPacket(27, 0x01, BYTES{1, 0, BYTE(wText), BYTE(wText >> 8), 0});
    PutCode({wRecord}, 8);
    VARCODEVIEW v = CodeHere();
    EngTextMoveForwardLong(LONG(v.cbTotal));    // the cursor after the code
    CQMToken tok(0x01EC);
    // The code lies behind the cursor here, so the command has to look back as well as ahead.
    EXPECT_EQ(CommentEditHere(&tok), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindComment);
    EXPECT_EQ(g_eng.doc.wTextId, wText);
    EXPECT_EQ(g_edtCommentSeams.nWindowChange, 2);
    EngSubDocLeave();
    // A packet the comment layer refuses is not opened.
    g_wRefRefusedComment = wText;
    // The first open left 2 here; cleared, a 0 after the refused open shows that it was not set
    // again.
    g_edtCommentSeams.nWindowChange = 0;
    EXPECT_EQ(CommentEditHere(&tok), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(g_edtCommentSeams.nWindowChange, 0);
}

TEST_F(Comments, ConvertMovesTheTextOutAndDeletesTheCode)
{
    // "x", a comment holding bold "hi", "y", each row's after the last's.
    struct ROW {
        const char* pszName;
        bool fClosed;    // left before the convert, so that the convert opens it
    };
    const ROW rows[] = {{"comment kept open", false}, {"comment closed", true}};
    // Attribute 3 switched on and off by two 3-byte codes around "hi". Chars steps over them, so
    // the codes are searched for separately below.
    const BYTES bold = {0xF2, 0x03, 0xF2, 'h', 'i', 0xF3, 0x03, 0xF3};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The rows share one text that grows, so the characters already there are noted and
        // expected in front of each result.
        const std::string before = Chars(AllText());
        const DWORD dwAt = EngTextLength();
        CursorTo(dwAt);
        EngInsertBytes(reinterpret_cast<const BYTE*>("xy"), 2, 0);
        CursorTo(dwAt + 1);
        ASSERT_NE(EngCreateComment(nullptr, nullptr, nullptr, nullptr), 0);
        ASSERT_NE(EngCommentOpen(), nullptr);
        EngInsertBytes(bold.data(), DWORD(bold.size()), 0);
        // Kept open, the comment holds its text while the document is current again.
        if (r.fClosed)
            EngSubDocLeave();
        else
            EngSelectDocument(m_hMain);
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        ASSERT_EQ(Chars(AllText()), before + "x#y");
        // Called for its checks: the cursor must stand in front of the code when the convert
        // starts.
        CodeHere();
        Calls();
        ClearNotices();
        CQMToken tok(0x01ED);
        EXPECT_EQ(CommentConvert(&tok), 0);
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        const BYTES text = AllText();
        EXPECT_EQ(Chars(text), before + "xhiy") << "the comment's text stands where its code was";
        // The search starts at this row's offset, because the bold text that an earlier row moved
        // out would match as well.
        EXPECT_NE(std::search(text.begin() + dwAt, text.end(), bold.begin(), bold.end()), text.end())
            << "with its codes";
        EXPECT_EQ(g_edtClip.dwLoadFlags & kClipLoadSystem, 0u) << "the clip is the program's own";
        EXPECT_EQ(g_vwClip.pCurrentClip, nullptr) << "the clipboard is not touched";
        EXPECT_EQ(g_eng.redraw.flags & 0x04, 0x04);
        EXPECT_TRUE(NoticeCodes().empty());
        EXPECT_EQ(EngSubDocCount(m_hMain), 0u) << "the comment is closed";
        // Cleared so that the next row's flag 0x04 is set by its own convert.
        g_eng.redraw.flags = 0;
    }
}

TEST_F(Comments, ConvertThatCannotWriteItsTextKeepsTheComment)
{
    EngInsertBytes(reinterpret_cast<const BYTE*>("xy"), 2, 0);
    CursorTo(1);
    ASSERT_NE(EngCreateComment(nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_NE(EngCommentOpen(), nullptr);
    EngInsertBytes(reinterpret_cast<const BYTE*>("hi"), 2, 0);
    // The comment stays open, so the convert has "hi" in a live sub-document and must not lose it
    // when it fails.
    EngSelectDocument(m_hMain);
    ClearNotices();
    CQMToken tok(0x01ED);
    {
        // No temporary file can be made while this object lives; the braces end that right after
        // the command.
        const NoTempFiles noFiles;
        EXPECT_EQ(CommentConvert(&tok), 0);
    }
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(Chars(AllText()), "x#y") << "the code stays";
    // Follows the chain from the code to the record and from there to the text packet, to show
    // that "hi" was saved and not just left on the screen.
    const BYTES rec = Packet(WdsGetU16(CodeHere().pIds));
    ASSERT_GE(rec.size(), 4u);
    const BYTES text = Packet(WdsGetU16(rec.data() + 2));
    ASSERT_GE(text.size(), size_t(kPfxTextHeader));
    EXPECT_EQ(Chars(BYTES(text.begin() + kPfxTextHeader, text.end())), "hi") << "and keeps its text";
    const std::vector<WORD> notices = NoticeCodes();
    ASSERT_FALSE(notices.empty());
    // The last notice is looked at, so others queued before it do not matter.
    EXPECT_EQ(notices.back(), kEngNoticeNoTempFile);
}

TEST_F(Comments, CreateHereWithASelectionDeletesItOnlyAfterTheComment)
{
    EngInsertBytes(reinterpret_cast<const BYTE*>("abcdef"), 6, 0);
    // Offsets 1 to 4 select "bcd", the end not included.
    SelectChars(1, 4);
    CQMToken tok(0x01EA);
    Calls();
    EXPECT_EQ(CommentCreateHere(&tok), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindComment);
    EXPECT_EQ(Chars(AllText()), "bcd") << "the comment holds the selection's text";
    EXPECT_EQ(Only({"FmtStateRefresh"}), "FmtStateRefresh") << "the comment's text is laid out";
    EXPECT_EQ(g_vwClip.pCurrentClip, nullptr) << "the clipboard is not touched";
    EngSubDocLeave();
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    // The comment's code stands where the selection was, and "bcd" is gone from the main text.
    EXPECT_EQ(Chars(AllText()), "a#ef") << "the selection left the text for the comment";
    CursorTo(0);
    // Plain characters in front for the failing rows: the text now reads "xyza#ef", so offsets 1
    // to 4 select "yza" and no code.
    EngInsertBytes(reinterpret_cast<const BYTE*>("xyz"), 3, 0);
    // A comment that cannot be made, or no temporary file (notice 6), leaves the selection and
    // the text.
    struct ROW {
        const char* pszName;
        bool fNoStyle, fNoFile;
    };
    const ROW rows[] = {{"no comment", true, false}, {"no temporary file", false, true}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        SelectChars(1, 4);
        // Taken as raw bytes and not through Chars, so that a leftover code or a changed byte
        // would show too.
        const BYTES before = AllText();
        ClearNotices();
        tok.SetParamCount(1);
        tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"S"));
        Calls();
        {
            // The optional lets one block serve both rows: the guard exists just where the row
            // asks for it and ends with the block.
            std::optional<NoTempFiles> noFiles;
            if (r.fNoFile)
                noFiles.emplace();
            // No comment: its first packet cannot be made.
            if (r.fNoStyle)
                PlatHeapFailAt(nullptr, 1);
            EXPECT_EQ(CommentCreateHere(&tok), 0);
            // Put back before the text is read and compared; in the row without a heap failure it
            // has nothing to undo.
            PlatHeapFailReset();
        }
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(AllText(), before) << "the selection's text stays";
        const std::vector<WORD> notices = NoticeCodes();
        if (r.fNoFile) {
            ASSERT_FALSE(notices.empty());
            EXPECT_EQ(notices.back(), kEngNoticeNoTempFile);
        }
        // A failed create keeps the selection, so it is dropped by hand before the next row
        // selects again.
        g_eng.doc.wSelection = 0;
    }
}

}  // namespace
