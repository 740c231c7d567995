// autolist_test.cpp: numbered lists while typing: the marker as a format, the decision between
// continuing and creating, the "AutoList" names and styles (and what a failed step leaves), the
// deeper levels, tabs at every interval, one level for a selection, and the Tab key's marker
// turned into a list item from typing to the paragraph's numbering.
#include "codes/outlinedoctest.h"

#include "cmdnumbers.h"
#include "codes/autolist.h"
#include "codes/lastlist.h"
#include "codes/outline.h"
#include "codes/outlinestyles.h"
#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "commands/autoformat.h"
#include "commands/selection.h"
#include "commands/tabs.h"
#include "core/token.h"
#include "dialogs/21/runseams.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/outlineinfo.h"
#include "engine/outlinepackets.h"
#include "format/fmtstate.h"
#include "support/resumecreateanswer.h"
#include "engine/notices.h"

#include <string>
#include <utility>
#include <vector>

namespace auto_list_test {

std::u16string U(const char* psz)
{
    std::u16string s;
    while (*psz != 0)
        s.push_back(char16_t(static_cast<unsigned char>(*psz++)));
    return s;
}
LPCWSTR16 W16(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}
std::u16string FromW(const WCHAR16* pwz, size_t cch)
{
    std::u16string s;
    for (size_t i = 0; i < cch && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}
void PutW(WCHAR16* pwz, const char* psz)
{
    size_t i = 0;
    for (; psz[i] != 0; ++i)
        pwz[i] = WCHAR16(static_cast<unsigned char>(psz[i]));
    pwz[i] = 0;
}
// The pattern the recogniser makes of a typed marker.
STYNUMBERPATTERN MarkerPattern(const std::u16string& typed, int iLevel = 0)
{
    STYNUMBERPATTERN p{};
    EXPECT_TRUE(EdtParseBulletPattern(W16(typed), &p));
    p.iLevel = iLevel;
    return p;
}
BYTES Sty(BYTE bLevel)
{
    return W(0x04DD, 0, {0, 0, bLevel});
}
const BYTES kCR = B(kCodeHardReturn);

class AutoList : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_styOutline = STYOUTLINESTATE{};
        g_styTree = STYTREESTATE{};
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_styLastListStyle = LASTLISTSTYLE{};
        g_styLastBulletList = LASTLISTSTYLE{};
        g_styLastNumberedList = LASTLISTSTYLE{};
        g_eng.doc.wSelection = 0;
        Drain();
    }
    void TearDown() override
    {
        StyOutlineEditFree();
        Drain();
        g_styOutline = STYOUTLINESTATE{};
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_eng.doc.wSelection = 0;
        g_eng.bAutoFlags2 = 0;
        g_eng.cAutoChange = 0;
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
    // Types the text at a new paragraph's start and hands the marker to the list code as the
    // recogniser does: its answer.
    int TypeMarker(const char* pszTyped, int iLevel = 0)
    {
        const std::u16string typed = U(pszTyped);
        Make({Ch("x"), kCR, Ch(pszTyped), Ch("")}, 3);
        const BYTE hMark = EngMarkSave();
        STYNUMBERPATTERN p = MarkerPattern(typed, iLevel);
        const int n = StyAutoListTyped(&p, hMark);
        EngMarkFree(hMark);
        return n;
    }
    // Goes on typing at the end of the text: the paragraph's text, a hard return, then the
    // marker, handed to the list code as TypeMarker does: its answer.
    int TypeMarkerNext(const char* pszText, const char* pszTyped, int iLevel = 0)
    {
        EngTextMoveRawTo(DWORD(Text().size()));
        BYTES typed = Ch(pszText);
        typed.insert(typed.end(), kCR.begin(), kCR.end());
        const BYTES marker = Ch(pszTyped);
        typed.insert(typed.end(), marker.begin(), marker.end());
        (void)EngInsertRawBytes(typed.data(), DWORD(typed.size()));
        FormatTextToEnd();
        const BYTE hMark = EngMarkSave();
        STYNUMBERPATTERN p = MarkerPattern(U(pszTyped), iLevel);
        const int n = StyAutoListTyped(&p, hMark);
        EngMarkFree(hMark);
        return n;
    }
    // The id of an outline style of the document by name; 0 when none.
    static WORD OutlineStyle(const char* pszName)
    {
        const WORD w = PfxFindFontByName(W16(U(pszName)));
        return w != 0 && getPrefixType(PfxBoundArea(), w) == '1' ? w : 0;
    }
    static STYOUTLINEREC Load(WORD wId)
    {
        STYOUTLINEREC rec{};
        EXPECT_EQ(PfxLoadDefinitionPacket(wId, &rec), 0);
        return rec;
    }
};

TEST(AutoListFormat, PlaceholdersStandForTheKinds)
{
    const char16_t placeholders[] = u"1aAiIOF";
    for (int k = 0; k < kStyListKinds; ++k) {
        EXPECT_EQ(StyListPlaceholder(k), WCHAR16(placeholders[k]));
        const std::u16string format = std::u16string(u"(") + placeholders[k] + u")";
        EXPECT_EQ(StyListKindOfFormat(W16(format)), k) << "a format's placeholder gives its kind back";
    }
    EXPECT_EQ(StyListPlaceholder(7), 0);
    EXPECT_EQ(StyListKindOfFormat(W16(u"-")), kStyListBullet);
}

TEST(AutoListFormat, TheMarkerBecomesALevelFormat)
{
    const struct {
        const char* typed;
        const char* format;
    } rows[] = {
        {"1.", "1."},     {"3.", "1."},   {"12.", "1."},  {"(7)", "(1)"}, {"c)", "a)"},
        {"D.", "A."},     {"iv.", "i."},  {"XII)", "I)"}, {"a.", "a."},
        {"1.a.i.", "1.a.i."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const std::u16string typed = U(row.typed);
        STYNUMBERPATTERN p{};
        ASSERT_TRUE(EdtParseBulletPattern(W16(typed), &p));
        EXPECT_EQ(StyListMarkerFormat(p), U(row.format));
    }
}

// A typed bullet's format holds the bullet it stands for (character set << 8 | index), never the
// key typed; a character of the bullet sets stands for itself; an opener stays before it.
TEST(AutoListFormat, ATypedBulletBecomesItsBulletCharacter)
{
    const struct {
        std::u16string typed;
        std::u16string format;
    } rows[] = {
        {u"*", u"\u0622"},  {u"o", u"\u0622"}, {u"+", u"\u0548"}, {u"-", u"\u0432"},
        {u">", u"\u061B"},  {u"O", u"\u0400"}, {u"^", u"\u0660"}, {u"\u0403", u"\u0403"},
        {u"(*", u"(\u0622"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.typed.begin(), row.typed.end()));
        STYNUMBERPATTERN p{};
        ASSERT_TRUE(EdtParseBulletPattern(W16(row.typed), &p));
        ASSERT_EQ(p.nKind, kStyListBullet);
        EXPECT_EQ(StyListMarkerFormat(p), row.format);
        EXPECT_EQ(StyListKindOfFormat(W16(row.format)), kStyListBullet) << "the format numbers nothing";
    }
}

TEST(AutoListName, OneAboveTheHighestAutoListNumber)
{
    const struct {
        std::vector<std::u16string> styles;
        const char* name;
    } rows[] = {
        {{}, "AutoList1"},
        {{u"Mine", u"Outline"}, "AutoList1"},
        {{u"AutoList1"}, "AutoList2"},
        {{u"AutoList3", u"autolist12", u"AutoList7"}, "AutoList13"},
        {{u"AutoList", u"AutoList2b", u"AutoListX"}, "AutoList1"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StyAutoListNewName(row.styles), U(row.name));
}

TEST_F(AutoList, DecideComparesKindFormatAndNumber)
{
    STYOUTLINEINFO info{};
    info.abKinds[0] = kStyListArabic;
    info.awNumbers[0] = 2;
    PutW(info.aszFormats[0], "1.");
    info.abKinds[1] = kStyListLowerLetter;
    info.awNumbers[1] = 0;
    PutW(info.aszFormats[1], "a)");
    const struct {
        const char* name;
        const char* marker;
        int iRelative, nKind;
        LONG lValue;
        bool fHasInfo;
        int nDialog;   // what the question answers; -1 it is not asked
        int nAnswer;
    } rows[] = {
        {"no outline creates", "1.", 0, kStyListArabic, 3, false, -1, kStyListCreate},
        {"the next number continues", "1.", 0, kStyListArabic, 3, true, -1, kStyListContinue},
        {"another kind creates", "a.", 0, kStyListLowerLetter, 3, true, -1, kStyListCreate},
        {"another format creates", "1)", 0, kStyListArabic, 3, true, -1, kStyListCreate},
        {"a second level's next number continues", "a)", 1, kStyListLowerLetter, 1, true, -1, kStyListContinue},
        {"a gap asks: resume", "1.", 0, kStyListArabic, 5, true, kStyListContinue, kStyListContinue},
        {"a gap asks: create", "1.", 0, kStyListArabic, 5, true, kStyListCreate, kStyListCreate},
        {"a gap asks: cancel", "1.", 0, kStyListArabic, 5, true, 2, 0},
    };
    ResumeCreateAnswer question;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        question.Answer(row.nDialog == -1 ? IDCANCEL : row.nDialog);
        EXPECT_EQ(StyAutoListDecide(U(row.marker), row.iRelative, row.nKind, row.lValue, row.fHasInfo ? &info : nullptr),
                  row.nAnswer);
        EXPECT_EQ(question.Asked(), row.nDialog == -1 ? 0u : 1u);
    }
}

TEST_F(AutoList, PlainMarkersStartSystemOutlines)
{
    const struct {
        const char* typed;
        UINT uSystem;
    } rows[] = {{"1.", 45}, {"1", 47}, {"a.", 109}, {"i.", 46}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EngSeamCallsClear();
        g_styOutline = STYOUTLINESTATE{};
        ASSERT_EQ(TypeMarker(row.typed), 1);
        EXPECT_TRUE(Drain().empty());
        // The system definition, made in the document, was selected with a second parameter 1.
        const std::vector<LONG> defs = OutlineDefsInText();
        ASSERT_EQ(defs.size(), 1u) << "one definition code went in";
        const LONG lSelected = defs.back();
        EXPECT_EQ(lSelected & 0xFF, 0);
        const WORD wSelected = WORD(lSelected >> 8);
        EXPECT_EQ(getPrefixType(m_pArea, wSelected), '1');
        WCHAR16 wzName[kPfxNameBuffer] = {};
        PfxSystemNameText(row.uSystem, wzName);
        EXPECT_EQ(PfxFindFontByName(wzName), wSelected) << "the system definition of the number";
        EXPECT_EQ(g_styLastListStyle.dwStyleId, row.uSystem);
        EXPECT_EQ(g_styLastNumberedList.dwStyleId, row.uSystem) << "recorded in the numbered-list slot";
        EXPECT_EQ(g_styLastBulletList.dwStyleId, 0u);
        // The typed marker went; the number of value 1 was set before the definition.
        const BYTES text = Text();
        const BYTES typed = Ch(row.typed);
        EXPECT_EQ(std::search(text.begin(), text.end(), typed.begin(), typed.end()), text.end());
        EXPECT_NE(text.size(), Txt({Ch("x"), kCR}).size()) << "the paragraph number's codes went in";
    }
}

TEST_F(AutoList, AnUnmatchedMarkerCreatesAutoListStyles)
{
    ASSERT_EQ(TypeMarker("(1)"), 1);
    EXPECT_TRUE(Drain().empty());
    const WORD w1 = OutlineStyle("AutoList1");
    ASSERT_NE(w1, 0);
    STYOUTLINEREC rec = Load(w1);
    EXPECT_EQ(rec.bFlags & 0xE8, 0x28) << "a numbered list (0x10 is the load's mark)";
    for (int i = 0; i < kStyOutlineLevels; ++i)
        EXPECT_EQ(FromW(rec.aszLevelNames[i], kStyOutlineName), u"(1)") << "level " << i + 1;
    EXPECT_EQ(FromW(rec.szName9, kStyOutlineName), u"(1)");
    EXPECT_EQ(OutlineStyle("???????????"), 0) << "the temporary name is gone";
    EXPECT_EQ(g_styLastListStyle.name, u"AutoList1");
    EXPECT_EQ(g_styLastListStyle.dwSysOrUser, 0u);

    // The same format again finds the style; a different one makes the next name.
    g_styOutline = STYOUTLINESTATE{};
    ASSERT_EQ(TypeMarker("(1)"), 1);
    EXPECT_EQ(OutlineStyle("AutoList2"), 0);
    ASSERT_EQ(TypeMarker("-"), 1);
    const WORD w2 = OutlineStyle("AutoList2");
    ASSERT_NE(w2, 0);
    EXPECT_EQ(Load(w2).bFlags & 0xE8, 0x68) << "a bullet list";
    EXPECT_EQ(g_styLastBulletList.name, u"AutoList2");
}

TEST_F(AutoList, AFailedStyleStepLeavesNoStyleAndTheTypedText)
{
    // A named style already holds the name the list would take: the rename is refused.
    CQMToken create(kCmdStyleCreate);
    ASSERT_NE(create.SetParamCount(1), 0);
    (void)create.SetParamString(0, W16(u"AutoList1"));
    (void)StyleCreate(&create);
    ASSERT_NE(PfxFindFontByName(W16(u"AutoList1")), 0);
    Drain();
    EXPECT_EQ(TypeMarker("(1)"), 0);
    EXPECT_EQ(OutlineStyle("???????????"), 0) << "the half-made style was deleted";
    EXPECT_EQ(OutlineStyle("AutoList1"), 0);
    EXPECT_EQ(g_pStyOutlineEdit, nullptr);
    EXPECT_EQ(Text(), Txt({Ch("x"), kCR, Ch("(1)")})) << "the marker stays as typed";
    EXPECT_EQ(g_styLastListStyle.name, u"");
}

TEST_F(AutoList, MarkersContinueOrAskInTheOutlineInEffect)
{
    // Outside any outline nothing is in effect.
    Make({Ch("x"), kCR, Ch("1.")}, 3);
    STYOUTLINEINFO info{};
    info.bFlags = 0xFF;
    EXPECT_EQ(StyOutlineCurrentInfo(&info), 0);
    EXPECT_EQ(info.bFlags, 0) << "nothing left of an earlier answer";
    // "1." starts the outline the text then has in effect, its first level numbered 1.
    ASSERT_EQ(TypeMarker("1."), 1);
    ASSERT_EQ(OutlineDefsInText().size(), 1u);
    FormatTextToEnd();
    ASSERT_EQ(StyOutlineCurrentInfo(&info), 1);
    const WORD wDefinition = WORD(OutlineDefsInText().back() >> 8);
    const STYOUTLINEREC rec = Load(wDefinition);
    EXPECT_EQ(FromW(info.szName, kEngOutlineInfoChars), FromW(rec.szName, kStyOutlineName));
    EXPECT_EQ(info.bFlags, rec.bFlags);
    EXPECT_EQ(FromW(info.aszFormats[0], kEngOutlineInfoChars), FromW(rec.aszLevelNames[0], kStyOutlineName));
    EXPECT_EQ(info.abKinds[0], StyListKindOfFormat(info.aszFormats[0]));
    EXPECT_EQ(info.awNumbers[0], 1);
    struct ROW {
        const char* name;
        const char* typed;
        int nDialog;
        int nAnswer;
        bool fAsked;
    } rows[] = {
        {"2. after 1 continues", "2.", 1, 1, false},
        {"5. after 1 asks; cancel leaves the text", "5.", 2, 0, true},
        {"5. after 1 asks; resume continues", "5.", kStyListContinue, 1, true},
    };
    ResumeCreateAnswer question;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        question.Answer(row.nDialog);
        const BYTES before = Text();
        EXPECT_EQ(TypeMarkerNext("item", row.typed), row.nAnswer);
        EXPECT_EQ(question.Asked(), row.fAsked ? 1u : 0u);
        EXPECT_EQ(OutlineDefsInText().size(), 1u) << "no new outline";
        const BYTES typed = Ch(row.typed);
        const BYTES text = Text();
        if (row.nAnswer == 0) {
            // The marker stays as typed (the paragraph stays body text of the outline).
            EXPECT_EQ(BYTES(text.end() - typed.size(), text.end()), typed);
        } else {
            EXPECT_EQ(std::search(text.begin() + before.size(), text.end(), typed.begin(), typed.end()), text.end());
        }
        FormatTextToEnd();
        EXPECT_EQ(StyOutlineCurrentInfo(&info), 1) << "the outline stays in effect";
    }
}

TEST_F(AutoList, AMarkerOneTabDeeperEditsTheLevelFormat)
{
    // The outline in effect is an AutoList style of one level.
    ASSERT_EQ(TypeMarker("(1)"), 1);
    const WORD wId = OutlineStyle("AutoList1");
    ASSERT_NE(wId, 0);
    {
        CQMToken begin(kCmdOutlineStyleEditBegin);
        ASSERT_NE(begin.SetParamCount(1), 0);
        (void)begin.SetParamString(0, W16(u"AutoList1"));
        (void)OutlineStyleEditBegin(&begin);
        ASSERT_NE(g_pStyOutlineEdit, nullptr);
        StyOutlineSetFlags(BYTE(g_pStyOutlineEdit->pRec->bFlags | kStyOutlineFlagSingleLevel));
        CQMToken end(kCmdOutlineStyleEditEnd);
        ASSERT_NE(end.SetParamCount(1), 0);
        (void)end.SetParamInteger(0, 1);
        (void)OutlineStyleEditEnd(&end);
    }
    ASSERT_NE(Load(wId).bFlags & kStyOutlineFlagSingleLevel, 0);
    ResumeCreateAnswer question;
    question.Answer(IDCANCEL);
    ASSERT_EQ(TypeMarkerNext("first", "a)", 1), 1);
    EXPECT_TRUE(Drain().empty());
    const STYOUTLINEREC rec = Load(wId);
    EXPECT_EQ(FromW(rec.aszLevelNames[1], kStyOutlineName), u"a)") << "level 2 takes the marker";
    EXPECT_EQ(FromW(rec.aszLevelNames[0], kStyOutlineName), u"(1)");
    EXPECT_EQ(rec.bFlags & kStyOutlineFlagSingleLevel, 0) << "no longer single level";
    EXPECT_EQ(g_styOutline.bListLast, 1);
    EXPECT_EQ(question.Asked(), 0u);
}

// The stops of the tab-set code at the start of the text: {origin, positions}, runs of equal
// steps (type 0x80 + n: n more stops each the step further) written out.
std::pair<int, std::vector<LONG>> TabSetStops(const BYTES& text)
{
    // The code: group, subgroup, size word, flags, the data's size word, the data: origin, left
    // margin word, the count of entries, the entries (type, position word).
    constexpr size_t kDataAt = 7;
    if (text.size() < kDataAt || text[0] != 0xD3 || text[1] != 0x04)
        return {-1, {}};
    const size_t cbData = size_t(text[5] | (text[6] << 8));
    if (cbData < 4 || kDataAt + cbData > text.size())
        return {-1, {}};
    const BYTE* d = text.data() + kDataAt;
    std::vector<LONG> stops;
    for (UINT i = 0; i < d[3] && 4 + 3 * i + 2 < cbData; ++i) {
        const BYTE* e = d + 4 + 3 * i;
        const LONG l = e[1] | (e[2] << 8);
        if (e[0] >= 0x80) {
            for (int k = 0; k < e[0] - 0x80 && !stops.empty(); ++k)
                stops.push_back(stops.back() + l);
        } else {
            EXPECT_EQ(e[0], 0) << "left stops";
            stops.push_back(l);
        }
    }
    return {d[0], stops};
}

TEST_F(AutoList, TabsAtEveryIntervalInsideTheLine)
{
    const struct {
        const char* name;
        LONG lInterval;
        WORD wLeft, wRight;
        size_t cStops;   // stops at 1, 2, ... cStops times the interval
    } rows[] = {
        {"every half inch of six inches, the last at the edge", 600, 1200, 1200 + 7200, 12},
        {"a wide line counts as 0x7FFF", 1200, 0, 0xFFFF, 27},
        {"at most forty", 100, 0, 7200, 40},
        {"no interval, no tabs", 0, 0, 7200, 0},
        {"a negative interval, no tabs", -600, 0, 7200, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 1);
        g_fmt.wLimitLeft = row.wLeft;
        g_fmt.wLimitRight = row.wRight;
        StySetTabEvery(row.lInterval);
        if (row.cStops == 0) {
            EXPECT_EQ(Text(), Ch("ab")) << "no tab set goes in";
            continue;
        }
        const auto [nOrigin, stops] = TabSetStops(Text());
        EXPECT_EQ(nOrigin, 1) << "relative to the margin";
        std::vector<LONG> expected;
        for (size_t k = 1; k <= row.cStops; ++k)
            expected.push_back(LONG(k) * row.lInterval);
        EXPECT_EQ(stops, expected);
    }
}

TEST_F(AutoList, SelectionLevelPromotesAndDemotesEveryItemToOneLevel)
{
    Make({Sty(0), Ch("A"), kCR, Ch("body"), kCR, Sty(4), Ch("B"), kCR, Sty(2), Ch("C"), kCR, Sty(0), Ch("D")}, 0);
    // Select from A to the middle of C.
    (void)EdtSelectOn(3, kSelChar, 0, kSelOptExtent);
    GoTo(DWORD(Txt({Sty(0), Ch("A"), kCR, Ch("body"), kCR, Sty(4), Ch("B"), kCR, Sty(2)}).size()));
    EdtRefreshCursor();
    ASSERT_NE(g_eng.doc.wSelection, 0);
    StyOutlineSetSelectionLevel(3);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended";
    EXPECT_EQ(Text(), Txt({Sty(2), Ch("A"), kCR, Ch("body"), kCR, Sty(2), Ch("B"), kCR, Sty(2), Ch("C"), kCR, Sty(0), Ch("D")}))
        << "level 1 and level 5 both become level 3; D after the selection stays";
}

TEST_F(AutoList, TypingAMarkerAndTabStartsANumberedList)
{
    // End to end: "1." typed at a paragraph's start, then the Tab key.
    g_eng.bAutoFlags2 = kEngAuto2QuickBullets;
    g_edtAuto = EDTAUTOSTATE{};
    Make({Ch("intro"), kCR, Ch("1.")}, 3);
    CQMToken tab(kCmdTab);
    EXPECT_EQ(CmdTab(&tab), 0);
    const BYTES text = Text();
    const BYTES typed = Ch("1.");
    EXPECT_EQ(std::search(text.begin(), text.end(), typed.begin(), typed.end()), text.end()) << "the marker went";
    // The Tab key's own tab does not go in: the one tab code (its two group bytes) is the level
    // style's, behind the number.
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xE0)), 2) << "one tab code";
    const BYTES numberEnd{BYTE(kStyParaNumberEnd), BYTE(kStyParaNumberEnd >> 8)};
    const auto itNumberEnd = std::search(text.begin(), text.end(), numberEnd.begin(), numberEnd.end());
    EXPECT_LT(itNumberEnd, std::find(text.begin(), text.end(), BYTE(0xE0))) << "the tab after the number";
    ASSERT_EQ(OutlineDefsInText().size(), 1u);
    EXPECT_EQ(EngStyleSystemNumber(WORD(OutlineDefsInText().back() >> 8)), 45);
    EXPECT_EQ(g_styLastNumberedList.dwStyleId, 45u);
    // Text that is no marker gets its tab as always.
    g_eng.bAutoFlags2 = kEngAuto2QuickBullets;
    Make({Ch("intro"), kCR, Ch("no")}, 4);
    EngSeamCallsClear();
    EXPECT_EQ(CmdTab(&tab), 0);
    EXPECT_TRUE(OutlineDefsInText().empty());
    EXPECT_EQ(g_edtAuto.nLastBulletKind, -1);
    g_edtAuto = EDTAUTOSTATE{};
}

}  // namespace auto_list_test
