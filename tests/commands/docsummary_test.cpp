// docsummary_test.cpp: the summary packet made, read back and compared byte for byte, its fields
// set within their sizes through the commands and their state function, its deletion, and the
// abstract and field C taken from the document's text.
#include "engine/doctest.h"
#include "docwnd/docchange.h"
#include "engine/instest.h"

#include "buildpaths.h"
#include "commands/docsummary.h"
#include "commands/docwriter.h"
#include "core/charmap.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "files/filesave.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/subdocopen.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the summary packet and the commands that work on it, from the raw bytes up to the
// finished form. The fixtures build on each other: one works directly on a packet area, the next
// adds a main document whose abstract opens as a sub-document, and later ones add the resource
// file and a record of what was sent. Most checks run a command or state function and then read
// the packet, the abstract's text or the notices back, so a case passes on stored results and not
// on return values alone. Several loops depend on row order, because a summary made in one row is
// used by the next. Global state such as the formatter's is reset around the document tests.
class DocSummary : public InsTest {
protected:
    static void Fill(CQMToken& tok, const std::u16string& s)
    {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(s.c_str()));
    }
    // Reads the whole packet again on every call, so a test sees what was stored and not a cached
    // copy. The string ends at the first zero unit, so a field filled to its limit compares equal
    // only if a terminator follows it.
    std::u16string Field(int iField)
    {
        // Zeroed first, so a failed read gives an empty string besides the reported failure.
        DOCSUMMARY sum{};
        EXPECT_EQ(EdtSummaryRead(m_pArea, &sum), 0);
        return std::u16string(reinterpret_cast<const char16_t*>(sum.aszFields[iField]));
    }
};

// Pins the stored layout byte by byte: a 14-byte head followed by 1390 zero bytes of fields, 1404
// in all. Documents are exchanged in this form, so a change of size or order must show up here.
TEST_F(DocSummary, NewRecordHoldsTheVersionTheAbstractAndTheDate)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_wday = 2;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    const DWORD dwId = EdtSummaryFindOrCreate(m_pArea, t);
    ASSERT_NE(dwId, 0u);
    // The second call must find the first packet; a different id would mean that a document could
    // gather several summaries.
    EXPECT_EQ(EdtSummaryFindOrCreate(m_pArea, t), dwId);
    EXPECT_EQ(getPrefixSize(m_pArea, dwId), 1404);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwId), 1);
    BYTES ab(1404);
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, ab.data(), 1404), 1404);
    // The abstract's packet id is the little-endian word at offset 2. It is read from the packet
    // since its value depends on the area, and the test expects it to fit one byte.
    const DWORD dwAbstract = WdsGetU16(ab.data() + 2);
    BYTES head(ab.begin(), ab.begin() + 14);
    // After the version word 1 and the abstract's id come the year 2026 as EA 07, then month, day,
    // weekday, hour, minute and second. The month is stored as std::tm counts it, from 0, so
    // December is 11.
    EXPECT_EQ(head, (BYTES{1, 0, BYTE(dwAbstract), 0, 0xEA, 0x07, 11, 15, 2, 8, 5, 9, 0, 0}));
    EXPECT_EQ(BYTES(ab.begin() + 14, ab.end()), BYTES(1390, 0));
    EXPECT_EQ(getPrefixType(m_pArea, dwAbstract), 8);
    BYTE abAbstract[10] = {};
    ASSERT_EQ(readPrefixData(m_pArea, dwAbstract, 0, abAbstract, 10), 10);
    // An empty abstract is a 10-byte text header and no text; the word 0x000A at offset 2 equals
    // that header's length.
    EXPECT_EQ(BYTES(abAbstract, abAbstract + 10), (BYTES{1, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0}));

    // A packet cut short is refused whole.
    ASSERT_EQ(setPrefixSize(m_pArea, dwId, 1403), 0);
    DOCSUMMARY sum{};
    // One byte less than 1404 is enough for the refusal, and 25 is the same code the output
    // command later raises as a notice.
    EXPECT_EQ(EdtSummaryRead(m_pArea, &sum), 25);
}

// Tests two separate guards: the state function turns down a string that is one character too
// long, and the setter cuts whatever still gets through at the field's size.
TEST_F(DocSummary, FieldCommandsAreBoundedByTheStateFunctionAndTheField)
{
    const struct {
        WORD wNumber;
        int iField;      // -1: sets nothing
        size_t cLimit;   // characters the state function still accepts
    } rows[] = {
        {0x0209, -1, 9}, {0x020A, kEdtSumF, 160}, {0x020B, kEdtSumD, 60}, {0x020C, kEdtSumA, 68},
        {0x020D, kEdtSumB, 20}, {0x020E, kEdtSumG, 160}, {0x020F, kEdtSumC, 160}, {0x0210, kEdtSumE, 60},
    };
    // Each row tries the exact limit and one more. For 0x020D, 20 characters give state 0 and 21
    // give state 1; the 20 are then stored and read back whole.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wNumber);
        const std::u16string fits(row.cLimit, u'k');
        const std::u16string over(row.cLimit + 1, u'k');
        CQMToken ok(row.wNumber);
        CQMToken bad(row.wNumber);
        Fill(ok, fits);
        Fill(bad, over);
        EXPECT_EQ(EdtSummaryFieldState(&ok), 0);
        EXPECT_EQ(EdtSummaryFieldState(&bad), 1);
        EXPECT_EQ(EdtSummaryFieldCommand(&ok), 0);
        // The row with -1 has no field to read, and using it as an index would reach outside the
        // array.
        if (row.iField >= 0) {
            EXPECT_EQ(Field(row.iField), fits);
        }
    }
    // Nothing set by 0x0209: every field holds what its own command wrote.
    EXPECT_EQ(Field(kEdtSumB), std::u16string(20, u'k'));

    // A caller that passes the state function by cannot run into the next field.
    const DWORD dwId = getPrefix(m_pArea, kEdtPktSummary, 0);
    const std::u16string longer(300, u'z');
    // The setter reports success although it keeps 20 of the 300 characters. The neighbouring
    // field still holds its 160 characters, which shows that the cut came before the write and not
    // after it.
    EXPECT_EQ(EdtSummarySetField(m_pArea, dwId, kEdtSumB, reinterpret_cast<LPCWSTR16>(longer.c_str())), 0);
    EXPECT_EQ(Field(kEdtSumB), std::u16string(20, u'z'));
    EXPECT_EQ(Field(kEdtSumC), std::u16string(160, u'k'));

    // Both strings are short enough, so the refusal comes from the parameter count alone.
    CQMToken two(0x020C);
    (void)two.SetParamCount(2);
    (void)two.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"a"));
    (void)two.SetParamString(1, reinterpret_cast<LPCWSTR16>(u"b"));
    EXPECT_EQ(EdtSummaryFieldState(&two), 1);
}

// The summary refers to its abstract by id, so deleting one without the other would leave a text
// packet that nothing names.
TEST_F(DocSummary, DeleteRemovesTheSummaryAndItsAbstract)
{
    CQMToken del(0x0207);
    EXPECT_EQ(EdtSummaryDelete(&del), 0);   // none: nothing happens
    EXPECT_EQ(getPrefixCount(m_pArea, 0), 1);
    std::tm t{};
    const DWORD dwId = EdtSummaryFindOrCreate(m_pArea, t);
    ASSERT_NE(dwId, 0u);
    BYTE ab[4] = {};
    ASSERT_EQ(readPrefixData(m_pArea, dwId, 0, ab, 4), 4);
    // The id is noted before the deletion, since afterwards there is no summary left to read it
    // from.
    const DWORD dwAbstract = WdsGetU16(ab + 2);
    EXPECT_EQ(EdtSummaryDelete(&del), 0);
    EXPECT_EQ(getPrefix(m_pArea, kEdtPktSummary, 0), 0u);
    // Type 0 is the answer for an id that is no longer in use.
    EXPECT_EQ(getPrefixType(m_pArea, dwAbstract), 0);
}

// Gives each test a main document that is current at the start. The abstract opens as a child of
// it, so tests compare g_eng.hDocCurrent with m_hMain to learn which of the two they are in.
class SummaryAbstract : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        m_hMain = Create();
        ASSERT_NE(m_hMain, nullptr);
    }
    void TearDown() override
    {
        // A test that stops early may still be inside a sub-document. The loop climbs parent by
        // parent until the current document has none, before the base class takes things down.
        while (EngCurrentParent() != nullptr)
            EngSelectDocument(EngCurrentParent());
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    DOCSTATE* m_hMain = nullptr;
};

TEST_F(SummaryAbstract, OpensTheAbstractOfANewSummaryOrReportsADamagedOne)
{
    const struct {
        const char* name;
        bool fDamage;   // the abstract packet cut below its text header
    } rows[] = {{"new summary", false}, {"damaged abstract", true}};
    // The order of the rows matters: the first makes the summary and its abstract, the second
    // damages that same abstract.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(g_eng.hDocCurrent, m_hMain);
        // Taken while the main document is current, because the summary is read through this
        // pointer after the abstract has become the current document.
        PFXAREA* pArea = g_eng.pfx.pArea;
        if (row.fDamage) {
            DOCSUMMARY sum{};
            ASSERT_EQ(EdtSummaryRead(pArea, &sum), 0) << "made by the first row";
            // Three bytes cannot hold the 10-byte text header, so the command must report the
            // damage and stay in the main document.
            ASSERT_EQ(setPrefixSize(pArea, sum.wAbstractId, 3), 0);
        }
        ClearNotices();
        CQMToken tok(0x0205);
        EXPECT_EQ(EdtSummaryAbstractCommand(&tok), 0);
        if (row.fDamage) {
            EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
            EXPECT_EQ(NoticeCodes(), std::vector<WORD>{0x501B});
            continue;
        }
        DOCSUMMARY sum{};
        ASSERT_EQ(EdtSummaryRead(pArea, &sum), 0);
        EXPECT_NE(sum.wAbstractId, 0);
        ASSERT_NE(g_eng.hDocCurrent, m_hMain);
        EXPECT_EQ(g_eng.doc.hParent, m_hMain);
        EXPECT_EQ(g_eng.doc.wContextKind, kEngKindEditB);
        EXPECT_EQ(EngTextLength(), 0u);
        EXPECT_TRUE(NoticeCodes().empty());
        // Going back to the parent restores the condition that the next row asserts at its start.
        ASSERT_EQ(EngSubDocLeaveToParent(/*bSave=*/true), 1);
    }
}

} // namespace

namespace {

// A var code of group 0xD4 with one packet id, or of another group with no id.
BYTES SumVar(BYTE bGroup, BYTE bSub, std::vector<WORD> ids, BYTES data)
{
    // The third value is 0x80 as soon as an id is given and 0 without one, whatever the group is.
    VARCODEDEF def{bGroup, bSub, BYTE(ids.empty() ? 0 : 0x80)};
    // The definition borrows the storage of the by-value vectors, so the code must be built before
    // this function returns.
    def.pIds = ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

BYTES SumChars(size_t n, char c) { return BYTES(n, BYTE(c)); }

// Appends the parts in order; an empty part adds nothing, so a row can leave one out without
// special handling.
BYTES SumJoin(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// Works on plain byte strings and needs no document. Codes are copied whole or not at all, and the
// result is held to 1024 bytes.
TEST(SummaryCopy, TakesTextAndCodesLeavesAnchorsOutAndCutsAtAFullStop)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    const BYTES anchor = SumVar(0xD6, 0, {}, {1, 2});
    const BYTES format = SumVar(0xD4, 3, {5}, {9});
    // An extended character takes four bytes, with 0xF0 at both ends and the value 0x2041 between
    // them, low byte first. A copy that went byte by byte could split it.
    const BYTES ext{0xF0, 0x41, 0x20, 0xF0};
    // The numbers sit on both sides of the rules. Of two 300-byte texts, the one with 200 bytes
    // after its full stop is cut to 100 bytes, the one with 100 bytes after it stays whole. The
    // text of 9 + 1 + 240 bytes is exactly 250 and is not cut. With 1020 bytes copied, four are
    // left; the code needs more, and the three characters behind it are not used to fill the gap.
    const struct {
        const char* name;
        BYTES text;
        BYTES expected;
    } rows[] = {
        {"empty", {}, {}},
        {"anchors, boxes and page codes left out; other codes kept",
         SumJoin({SumChars(3, 'a'), anchor, SumVar(0xDF, 1, {}, {}), SumVar(0xD1, 2, {}, {}), format, {0xCC}, ext, SumChars(2, 'b')}),
         SumJoin({SumChars(3, 'a'), format, {0xCC}, ext, SumChars(2, 'b')})},
        {"a full stop far from the end cuts", SumJoin({SumChars(99, 'a'), {'.'}, SumChars(200, 'b')}), SumJoin({SumChars(99, 'a'), {'.'}})},
        {"a full stop near the end does not", SumJoin({SumChars(199, 'a'), {'.'}, SumChars(100, 'b')}),
         SumJoin({SumChars(199, 'a'), {'.'}, SumChars(100, 'b')})},
        {"no cut at 250 bytes or less", SumJoin({SumChars(9, 'a'), {'.'}, SumChars(240, 'b')}), SumJoin({SumChars(9, 'a'), {'.'}, SumChars(240, 'b')})},
        {"the room ends the copy", SumChars(2000, 'c'), SumChars(1024, 'c')},
        {"a code that does not fit ends the copy", SumJoin({SumChars(1020, 'c'), format, SumChars(3, 'd')}), SumChars(1020, 'c')},
        {"a damaged code ends the copy", SumJoin({SumChars(4, 'c'), {0xD4, 0x03, 0xFF, 0x7F}}), SumChars(4, 'c')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EdtSummaryCopyText(row.text.data(), row.text.size(), &map), row.expected);
    }
}

// The label is given in characters while the text is in document codes, so its final space has to
// match the byte 0x80.
TEST(SummaryCopy, FieldCFollowsItsLabelOverCodesAndStopsAt160)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    const std::vector<WCHAR16> label{u'S', u'u', u'b', u':', u' '};
    std::vector<WCHAR16> out;
    EXPECT_FALSE(EdtSummaryFieldCText(SumJoin({SumChars(5, 'x')}), &map, label, &out));
    // An empty label finds nothing, where a plain prefix comparison would match at the very start.
    EXPECT_FALSE(EdtSummaryFieldCText(SumChars(5, 'x'), &map, {}, &out));

    const BYTES text = SumJoin({{'S', 'u', 'b', ':', 0x80, 0xCC, 'h', 'i'}, SumVar(0xD4, 1, {}, {7}), {0xF0, 0x41, 0x20, 0xF0}});
    ASSERT_TRUE(EdtSummaryFieldCText(text, &map, label, &out));
    // Both codes in the text are passed over without ending the field, and the four-byte extended
    // character arrives as one unit.
    EXPECT_EQ(out, (std::vector<WCHAR16>{u'h', u'i', 0x2041}));

    ASSERT_TRUE(EdtSummaryFieldCText(SumJoin({{'S', 'u', 'b', ':', 0x80}, SumChars(200, 'q')}), &map, label, &out));
    // The vector still held three units from the call before, so this also shows that the result
    // replaces old content and is not appended to it.
    EXPECT_EQ(out, std::vector<WCHAR16>(160, u'q'));
}

// Adds the resource file to the main document. It is opened after the base set-up and released
// before the base tear-down, so the two nest.
class SummaryExtract : public SummaryAbstract {
protected:
    void SetUp() override
    {
        SummaryAbstract::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    }
    void TearDown() override
    {
        WresReset();
        SummaryAbstract::TearDown();
    }
    // The abstract's text, read by opening it again.
    // The text with the formatter's soft returns (break kind 0, single byte or group) as the
    // soft spaces they replaced where a line wrapped, and without the breaks it forced into words.
    static BYTES SoftReturnsAsSpaces(const BYTES& text)
    {
        BYTES out;
        for (size_t i = 0; i < text.size();) {
            // A size of 0 for bytes that form no code is raised to 1, so the scan moves on and
            // ends on damaged text as well.
            const UINT n = std::max<UINT>(EngRawCodeSize(text.data() + i, text.size() - i), 1);
            const BYTE b = text[i];
            // A break can be a single byte or the start of a group, so the second byte joins as
            // the high half only when the code is longer than one. A single byte is looked up with
            // a high half of 0.
            const UINT iBreak = EngBreakIndex(WORD(b | (n > 1 ? text[i + 1] << 8 : 0)));
            if (iBreak != kEngNoBreak && EngBreakKind(iBreak) == 0)
                out.push_back(kCodeSoftSpace);
            else if (n == 1 && b == 0xBC)
                ;   // a word the wrap broke reads whole
            else
                out.insert(out.end(), text.begin() + LONG(i), text.begin() + LONG(std::min<size_t>(i + n, text.size())));
            i += n;
        }
        return out;
    }
    // Leaves the main document current again, so it can be called between commands. Wrapping
    // depends on the formatter, so the soft returns are undone before the text is compared.
    BYTES AbstractText()
    {
        std::tm t{};
        // The byte 0xEE cannot be mistaken for an empty abstract, so a failed open makes the
        // comparison fail.
        if (EdtSummaryOpenAbstract(g_eng.pfx.pArea, t) == nullptr)
            return {0xEE};
        BYTES text;
        EXPECT_EQ(EdtTextInReadingOrder(&text), 0);
        EXPECT_EQ(EdtSummaryCloseAbstract(), 1);
        return SoftReturnsAsSpaces(text);
    }
    std::u16string FieldC()
    {
        DOCSUMMARY sum{};
        EXPECT_EQ(EdtSummaryRead(g_eng.pfx.pArea, &sum), 0);
        return std::u16string(reinterpret_cast<const char16_t*>(sum.aszFields[kEdtSumC]));
    }
};

// Runs the command on an empty document, then on a labelled text, then once more on the same text,
// to show that a repeat replaces the abstract and adds nothing to it.
TEST_F(SummaryExtract, TheAbstractTakesTheTextAndFieldCTheTextAfterItsLabel)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    CQMToken tok(0x0204);

    // An empty document: an empty abstract, field C untouched.
    EXPECT_EQ(EdtSummaryExtractCommand(&tok), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    EXPECT_EQ(AbstractText(), BYTES{});
    EXPECT_EQ(FieldC(), u"");

    // The label and 200 characters; a code naming a packet gains a use in the abstract.
    const DWORD dwPkt = newPrefix(pArea, 36, 0, 4);
    ASSERT_NE(dwPkt, 0u);
    const BYTES code = SumVar(0xD4, 0x15, {WORD(dwPkt)}, {1});
    // The label's space is the document's space code.
    const BYTES text = SumJoin({{'S', 'u', 'b', 'j', 'e', 'c', 't', ':', 0x80}, code, SumChars(200, 'w')});
    EngInsertBytes(text.data(), DWORD(text.size()), 0);
    const DWORD dwCursor = EngTextCursorOffset();
    // Counted after the insertion, so the increase by one below is due to the abstract's copy of
    // the code.
    const LONG cUses = getPrefixCount(pArea, dwPkt);
    EXPECT_EQ(EdtSummaryExtractCommand(&tok), 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
    // The command works in another document on the way; the user's cursor must be where it was.
    EXPECT_EQ(EngTextCursorOffset(), dwCursor);
    EXPECT_EQ(FieldC(), std::u16string(160, u'w'));
    // The abstract keeps the label, the code and all 200 characters, while the field stops at 160.
    // The text holds no full stop, so none can shorten it.
    EXPECT_EQ(AbstractText(), text);
    EXPECT_EQ(getPrefixCount(pArea, dwPkt), cUses + 1);

    // Again: the old abstract's text goes (its code's use with it), the new one comes.
    EXPECT_EQ(EdtSummaryExtractCommand(&tok), 0);
    EXPECT_EQ(AbstractText(), text);
    // A count of cUses + 2 would mean that the first abstract's use was never given back.
    EXPECT_EQ(getPrefixCount(pArea, dwPkt), cUses + 1);
}

} // namespace

namespace {

// What the save and print commands saw of the form's document.
struct SUMFORMSEEN {
    // Stays 0 until a command arrives, which is how the last case below proves that nothing was
    // sent.
    WORD wNumber = 0;
    DOCSTATE* hDoc = nullptr;
    BYTES text;
    std::u16string name;
    BOOL fSummarySave = FALSE;   // the save ran in the summary's mode
};
// The handler is a plain function with no object of its own, so its findings go here. They must be
// cleared before each send, or an old result could pass for a new one.
SUMFORMSEEN s_sumFormSeen;

// Takes its record during the send, while the form's document is current; after the command
// returns the main document is current again and the form can no longer be read this way.
int SumSeeForm(CQMToken* pToken)
{
    s_sumFormSeen.wNumber = pToken->m_wNumber;
    s_sumFormSeen.hDoc = g_eng.hDocCurrent;
    s_sumFormSeen.fSummarySave = g_filSaveState.fSummarySave;
    EXPECT_EQ(EdtTextInReadingOrder(&s_sumFormSeen.text), 0);
    if (pToken->m_cParams >= 1 && pToken->ParamIsString(0))
        s_sumFormSeen.name = reinterpret_cast<const char16_t*>(pToken->ParamPointer(0));
    return 7;
}

// The form's text as lines: characters through the default map, the space code as a space, each
// hard return ends a line; other codes left out. *pcBold counts the attribute-on codes.
std::vector<std::string> SumFormLines(const BYTES& text, int* pcBold)
{
    // Starts with one empty line, so the result always has one entry more than there are hard
    // returns.
    std::vector<std::string> lines(1);
    *pcBold = 0;
    for (size_t i = 0; i < text.size();) {
        // A size of 0 ends the scan; without the break the offset would never advance.
        const UINT n = EngRawCodeSize(text.data() + i, text.size() - i);
        if (n == 0)
            break;
        const BYTE b = text[i];
        // A hard line end starts a line; a soft return, where the formatter wrapped a line,
        // stands for the space it replaced.
        const UINT iBreak = EngBreakIndex(WORD(b | (n > 1 ? text[i + 1] << 8 : 0)));
        const BYTE bKind = iBreak != kEngNoBreak ? EngBreakKind(iBreak) : 0xFF;
        // The value 0xFF marks a code that is no break, yet it has the hard bit set too, so it
        // must be excluded by name.
        if ((bKind & kEngBreakKindHard) != 0 && bKind != 0xFF)
            lines.emplace_back();
        else if (b == kCodeSoftSpace || bKind == 0)
            lines.back() += ' ';
        else if (b >= 0x21 && b <= 0x7E)
            lines.back() += char(b);
        else if (b == kCodeAttrOn)
            ++*pcBold;
        i += n;
    }
    return lines;
}

class SummaryForm : public SummaryExtract {
protected:
    void SetUp() override
    {
        SummaryExtract::SetUp();
        s_sumFormSeen = SUMFORMSEEN{};
    }
    // Needs an existing summary, since the id is looked up and not created.
    void Set(int iField, const std::u16string& s)
    {
        const DWORD dwId = getPrefix(g_eng.pfx.pArea, kEdtPktSummary, 0);
        ASSERT_EQ(EdtSummarySetField(g_eng.pfx.pArea, dwId, iField, reinterpret_cast<LPCWSTR16>(s.c_str())), 0);
    }
};

TEST_F(SummaryForm, SavingAndPrintingGetTheFormInADocumentOfItsOwn)
{
    // The bytes are read as the commands leave them: no undo step opens, so nothing is kept or
    // bracketed for undo (a command sent through the executor would open one).
    g_eng.wChangeGroup |= kEngChangeGroupKeep;
    // The flag is cleared in a destructor because a failed ASSERT returns from the middle of the
    // test, and the setting would otherwise reach the tests that follow.
    struct CKeepOff {
        ~CKeepOff() { g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep); }
    } keepOff;
    CTokTestHandler save(0x00EF, SumSeeForm);
    CTokTestHandler print(0x00F9, SumSeeForm);
    std::tm t{};
    t.tm_year = 2026 - 1900;
    ASSERT_NE(EdtSummaryFindOrCreate(g_eng.pfx.pArea, t), 0u);
    Set(kEdtSumA, u"Plan");
    Set(kEdtSumC, u"Roads");
    Set(kEdtSumG, u"maps");
    // The abstract's text, through the abstract itself.
    ASSERT_NE(EdtSummaryOpenAbstract(g_eng.pfx.pArea, t), nullptr);
    const BYTES abstract{'S', 'h', 'o', 'r', 't', 0x80, 'o', 'n', 'e'};
    EngInsertBytes(abstract.data(), DWORD(abstract.size()), 0);
    ASSERT_EQ(EdtSummaryCloseAbstract(), 1);
    const BYTES mainText{'k', 'e', 'e', 'p'};
    EngInsertBytes(mainText.data(), DWORD(mainText.size()), 0);

    // Pairs each summary command with the ordinary command it must send once the form is built.
    const struct {
        const char* name;
        WORD wNumber;
        WORD wSent;
    } rows[] = {{"save", 0x0206, 0x00EF}, {"print", 0x0208, 0x00F9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s_sumFormSeen = SUMFORMSEEN{};
        CQMToken tok(row.wNumber);
        if (row.wNumber == 0x0206) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"/tmp/summary.qmd"));
        }
        (void)EdtSummaryOutputCommand(&tok);
        EXPECT_EQ(s_sumFormSeen.wNumber, row.wSent);
        EXPECT_NE(s_sumFormSeen.hDoc, m_hMain);
        EXPECT_EQ(s_sumFormSeen.name, row.wNumber == 0x0206 ? u"/tmp/summary.qmd" : u"");
        EXPECT_EQ(s_sumFormSeen.fSummarySave, row.wNumber == 0x0206 ? TRUE : FALSE);
        EXPECT_EQ(g_filSaveState.fSummarySave, FALSE) << "the mode ends with the send";
        // The form is built in another document, so the main one has to be current again and its
        // text unchanged.
        EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
        BYTES now;
        ASSERT_EQ(EdtTextInReadingOrder(&now), 0);
        EXPECT_EQ(now, mainText);

        int cBold = 0;
        const std::vector<std::string> lines = SumFormLines(s_sumFormSeen.text, &cBold);
        EXPECT_EQ(cBold, 12);
        // Sixteen entries mean fifteen hard returns; the text ends with one, which gives the empty
        // last entry.
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[0], "Document Summary");
        EXPECT_EQ(lines[1], "Description");
        EXPECT_EQ(lines[2], "Descriptive Name: Plan");
        // A field that was never set still prints its label and the space after it.
        EXPECT_EQ(lines[3], "Descriptive Type: ");
        EXPECT_EQ(lines[4], "");
        // Checks the start of the line alone, since the rest is a formatted date.
        EXPECT_EQ(lines[5].rfind("Creation Date: ", 0), 0u);
        EXPECT_EQ(lines[6], "Information");
        EXPECT_EQ(lines[7], "");
        EXPECT_EQ(lines[10], "Subject: Roads");
        EXPECT_EQ(lines[12], "Keywords: maps");
        EXPECT_EQ(lines[13], "");
        EXPECT_EQ(lines[14], "Abstract: Short one");
        EXPECT_EQ(lines[15], "");
    }

    // A summary cut short: notice 25, nothing built or sent.
    const DWORD dwId = getPrefix(g_eng.pfx.pArea, kEdtPktSummary, 0);
    // At 1000 bytes the packet is below the full 1404, so the read refuses it before a form is
    // started.
    ASSERT_EQ(setPrefixSize(g_eng.pfx.pArea, dwId, 1000), 0);
    ClearNotices();
    s_sumFormSeen = SUMFORMSEEN{};
    CQMToken tok(0x0208);
    EXPECT_EQ(EdtSummaryOutputCommand(&tok), 0);
    EXPECT_EQ(s_sumFormSeen.wNumber, 0);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{25});
    EXPECT_EQ(g_eng.hDocCurrent, m_hMain);
}

} // namespace
