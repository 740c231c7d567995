// stylecodes_test.cpp: a style's codes edited as a text of their own: StyleCodes and
// InitialCodesDoc open them at the cursor, codes typed there go into the style when the text is
// left and the edit saved, the off codes are shown only when asked, and the refusals.
#include "e2etest.h"

#include "engine/pfxbuild.h"

#include "codes/styledefs.h"
#include "codes/styletree.h"
#include "core/token.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr WORD kNoticeNotNow = 20;
constexpr BYTE kStylesEdited = 0x02;
constexpr LONG kInitialCodesStyle = 33;
constexpr BYTE kAttrOn = 0xF2;

class StyleCodesEdit : public EndToEnd {
protected:
    void TearDown() override
    {
        // An edit a failed test left open goes, so that the next test starts without one.
        if (g_pStyEdit != nullptr)
            (void)Command("StyleEditEnd", {0});
        EndToEnd::TearDown();
    }
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.push_back(w);
        return v;
    }
    // The text of the current document, whole.
    static std::vector<BYTE> CurrentText()
    {
        const DWORD dwHere = EngTextCursorOffset();
        const DWORD cb = EngTextLength();
        std::vector<BYTE> v(cb);
        (void)EngTextMoveForwardLong(LONG(cb - dwHere));
        DWORD cbCopied = cb;
        if (cb != 0)
            EngTextCopyBefore(v.data(), 0, &cbCopied);
        EngTextMoveRawTo(dwHere);
        v.resize(cbCopied);
        return v;
    }
    // The codes of an edit's text as the style takes them: its undo brackets and the codes they
    // keep for undo left out.
    static std::vector<BYTE> Present(const std::vector<BYTE>& text)
    {
        std::vector<BYTE> v;
        int nKept = 0;
        for (size_t i = 0; i < text.size();) {
            const UINT cb = EngRawCodeSize(text.data() + i, text.size() - i);
            if (cb == 0)
                break;
            if (text[i] == 0xF1 && cb == kEngBracketSize)
                nKept += text[i + 1] == kEngBrOpen ? 1 : (text[i + 1] == kEngBrClose && nKept > 0 ? -1 : 0);
            else if (nKept == 0)
                v.insert(v.end(), text.begin() + ptrdiff_t(i), text.begin() + ptrdiff_t(i + cb));
            i += cb;
        }
        return v;
    }
    // The codes of style wId as its packet holds them.
    static std::vector<BYTE> PacketCodes(WORD wId, STYRECORD* pRec)
    {
        std::vector<BYTE> codes;
        EXPECT_EQ(PfxReadEntryDescriptor(wId, pRec), 0);
        EXPECT_TRUE(StyReadStyleCodes(wId, *pRec, &codes));
        return codes;
    }
    static WORD CreateNumberStyle(const char16_t* pszName)
    {
        CQMToken create(TestCommandNumber("StyleCreate"));
        EXPECT_NE(create.SetParamCount(3), 0u);
        EXPECT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
        EXPECT_NE(create.SetParamInteger(1, 3), 0);
        EXPECT_NE(create.SetParamInteger(2, 3), 0);   // a number style: on codes and an off code
        EXPECT_EQ(create.Send(), 0);
        return PfxFindFontByName(reinterpret_cast<LPCWSTR16>(pszName));
    }
    static void EditBegin(const char16_t* pszName)
    {
        CQMToken begin(TestCommandNumber("StyleEditBegin"));
        ASSERT_NE(begin.SetParamCount(1), 0u);
        ASSERT_NE(begin.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
        ASSERT_EQ(begin.Send(), 0);
        ASSERT_NE(g_pStyEdit, nullptr);
    }
};

TEST_F(StyleCodesEdit, TheCodesAreRefusedWithoutAnEditAndWhileTheyAreEdited)
{
    ASSERT_EQ(Typed("Text"), 0);
    (void)Notices();
    CQMToken codes(TestCommandNumber("StyleCodes"));
    EXPECT_EQ(StyleCodes(&codes), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kNoticeNotNow}) << "no style edit is open";
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    ASSERT_EQ(Command("InitialCodesDoc"), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    (void)Notices();
    EXPECT_EQ(StyleCodes(&codes), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kNoticeNotNow}) << "the codes are edited already";
    EXPECT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    // Editing another style waits until the styles are no longer edited.
    CQMToken begin(TestCommandNumber("StyleEditBegin"));
    ASSERT_NE(begin.SetParamCount(1), 0u);
    ASSERT_NE(begin.SetParamInteger(0, 40), 0);
    EXPECT_EQ(StyleEditBegin(&begin), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kStyNoticeEditOpen});
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(g_styTree.bStyleEdit & kStylesEdited, 0);
    ASSERT_EQ(Command("StyleEditEnd", {0}), 0);
    EXPECT_EQ(g_pStyEdit, nullptr);
}

// The codes opened over a selection: the selection ends first, so that the codes' text opens at
// the insertion point with nothing selected, and the document's text is as it was after the edit.
TEST_F(StyleCodesEdit, TheCodesOpenedOverASelectionEndItFirst)
{
    ASSERT_EQ(Typed("Selected words"), 0);
    const std::vector<BYTE> textBefore = Visible(g_eng.hDocCurrent);
    ASSERT_EQ(Command("SelectAll"), 0);
    ASSERT_NE(g_eng.doc.wSelection, 0);
    ASSERT_EQ(Command("InitialCodesDoc"), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "nothing selected in the codes' text";
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the selection ended before the codes opened";
    EXPECT_EQ(Visible(g_eng.hDocCurrent), textBefore);
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    EXPECT_TRUE(Notices().empty());
}

// The initial codes opened, an attribute switched on there, the text left and the edit saved: the
// initial-codes style holds the attribute code, and none of the edit's undo brackets (copied into
// a document they would take part in its undo); the document's own text is as it was.
TEST_F(StyleCodesEdit, ACodeTypedInTheInitialCodesGoesIntoTheirStyle)
{
    ASSERT_EQ(Typed("Body"), 0);
    const std::vector<BYTE> textBefore = Visible(g_eng.hDocCurrent);
    ASSERT_EQ(Command("InitialCodesDoc"), 0);
    ASSERT_NE(g_pStyEdit, nullptr);
    const WORD wStyle = g_pStyEdit->wId;
    EXPECT_EQ(EngStyleSystemNumber(wStyle), kInitialCodesStyle);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    EXPECT_NE(g_styTree.bStyleEdit & kStylesEdited, 0);
    const std::vector<BYTE> shown = CurrentText();
    EXPECT_EQ(shown, g_pStyEdit->codes) << "the style's codes are the text";
    ASSERT_EQ(Command("BoldKey"), 0);
    const std::vector<BYTE> edited = CurrentText();
    EXPECT_GT(edited.size(), shown.size()) << "the code went into the text";
    ASSERT_EQ(Command("SubstructureExit"), 0);
    EXPECT_EQ(g_eng.doc.wContextKind, 0);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), textBefore) << "nothing of the codes in the document's text";
    ASSERT_NE(std::find(edited.begin(), edited.end(), BYTE(0xF1)), edited.end()) << "the edit's undo brackets";
    const std::vector<BYTE> present = Present(edited);
    EXPECT_EQ(g_pStyEdit->codes, present);
    DWORD cb = 0;
    for (DWORD c : g_pStyEdit->def.acbSection)
        cb += c;
    EXPECT_EQ(cb, present.size()) << "the sections cover the codes";
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    EXPECT_EQ(codes, present);
    EXPECT_EQ(std::find(codes.begin(), codes.end(), BYTE(0xF1)), codes.end()) << "no undo bracket";
    EXPECT_NE(std::find(codes.begin(), codes.end(), kAttrOn), codes.end()) << "the attribute's on code";
    EXPECT_TRUE(Notices().empty());
}

// A style with off codes: shown with them when asked (every section, in order, the boundaries
// kept), without them otherwise; left unchanged, the codes come back byte for byte.
TEST_F(StyleCodesEdit, TheOffCodesAreShownOnlyWhenAskedAndComeBackUnchanged)
{
    const WORD wStyle = CreateNumberStyle(u"Numbered");
    ASSERT_NE(wStyle, 0);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    ASSERT_NE(rec.acbSection[2], 0u) << "the style has off codes";
    const DWORD cbOn = rec.acbSection[0] + rec.acbSection[1];
    struct Case {
        const char* name;
        int nState;               // -1: no State parameter
        size_t cbShown;
    };
    const Case cases[] = {{"with the off codes", 1, codes.size()},
                          {"as the definition has them", -1, codes.size()},
                          {"without them", 0, cbOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBegin(u"Numbered");
        ASSERT_EQ(c.nState < 0 ? Command("StyleCodes") : Command("StyleCodes", {c.nState}), 0);
        ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
        const std::vector<BYTE> shown = CurrentText();
        EXPECT_EQ(shown, std::vector<BYTE>(codes.begin(), codes.begin() + ptrdiff_t(c.cbShown)));
        ASSERT_EQ(Command("SubstructureExit"), 0);
        EXPECT_EQ(g_pStyEdit->codes, codes);
        for (int i = 0; i < kStyRecordSections; ++i)
            EXPECT_EQ(g_pStyEdit->def.acbSection[i], rec.acbSection[i]) << "section " << i + 1;
        ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
        STYRECORD after{};
        EXPECT_EQ(PacketCodes(wStyle, &after), codes);
    }
    EXPECT_TRUE(Notices().empty());
}

// The edit cancelled with the codes still open, or after they were left: the style's packet and
// the document's text are as they were, the codes' text is gone and no edit is left open.
TEST_F(StyleCodesEdit, ACancelledEditLeavesTheStyleAsItWas)
{
    const WORD wStyle = CreateNumberStyle(u"Numbered");
    ASSERT_NE(wStyle, 0);
    ASSERT_EQ(Typed("Body"), 0);
    const std::vector<BYTE> textBefore = Visible(g_eng.hDocCurrent);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    for (const bool fLeftFirst : {false, true}) {
        SCOPED_TRACE(fLeftFirst ? "the codes left first" : "with the codes open");
        EditBegin(u"Numbered");
        ASSERT_EQ(Command("StyleCodes", {1}), 0);
        ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_NE(CurrentText(), codes) << "the codes edited";
        if (fLeftFirst) {
            ASSERT_EQ(Command("SubstructureExit"), 0);
        }
        ASSERT_EQ(Command("StyleEditEnd", {0}), 0);
        EXPECT_EQ(g_pStyEdit, nullptr);
        EXPECT_EQ(g_eng.doc.wContextKind, 0) << "back in the document";
        EXPECT_EQ(g_styTree.bStyleEdit & kStylesEdited, 0);
        EXPECT_EQ(Visible(g_eng.hDocCurrent), textBefore);
        STYRECORD after{};
        EXPECT_EQ(PacketCodes(wStyle, &after), codes);
        for (int i = 0; i < kStyRecordSections; ++i)
            EXPECT_EQ(after.acbSection[i], rec.acbSection[i]) << "section " << i + 1;
    }
    EXPECT_TRUE(Notices().empty());
}

// With initial codes in the document, another style's codes are shown behind them, the cursor at
// the start of the style's own; what is typed there goes into the style, and the initial codes
// do not: the style keeps its own codes, the initial-codes style keeps its.
TEST_F(StyleCodesEdit, TheInitialCodesAreShownAheadOfAStylesOwnAndStayTheirs)
{
    ASSERT_EQ(Command("InitialCodesDoc"), 0);
    ASSERT_NE(g_pStyEdit, nullptr);
    const WORD wInitial = g_pStyEdit->wId;
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    STYRECORD initialRec{};
    const std::vector<BYTE> initialCodes = PacketCodes(wInitial, &initialRec);
    ASSERT_FALSE(initialCodes.empty());

    const WORD wStyle = CreateNumberStyle(u"Numbered");
    ASSERT_NE(wStyle, 0);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    const size_t cbOn = rec.acbSection[0] + rec.acbSection[1];
    EditBegin(u"Numbered");
    ASSERT_EQ(Command("StyleCodes", {0}), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    std::vector<BYTE> want = initialCodes;
    want.insert(want.end(), codes.begin(), codes.begin() + ptrdiff_t(cbOn));
    EXPECT_EQ(CurrentText(), want) << "the initial codes, then the style's on codes";
    EXPECT_EQ(EngTextCursorOffset(), initialCodes.size()) << "at the start of the style's own codes";
    // An attribute switched on there (its code may go in ahead of the initial codes, which it
    // sorts before): it is the style's.
    ASSERT_EQ(Command("FontItalicToggle"), 0);
    ASSERT_GT(CurrentText().size(), want.size());
    ASSERT_EQ(Command("SubstructureExit"), 0);
    const std::vector<BYTE> own = g_pStyEdit->codes;
    ASSERT_GE(own.size(), codes.size());
    EXPECT_TRUE(std::equal(codes.begin() + ptrdiff_t(cbOn), codes.end(), own.end() - ptrdiff_t(codes.size() - cbOn)))
        << "the off codes last, as they were";
    EXPECT_TRUE(std::search(own.begin(), own.end(), codes.begin(), codes.begin() + ptrdiff_t(cbOn)) != own.end())
        << "the style's on codes kept";
    EXPECT_EQ(std::search(own.begin(), own.end(), initialCodes.begin(), initialCodes.end()), own.end())
        << "the initial codes are not the style's";
    EXPECT_EQ(std::count(own.begin(), own.end(), kAttrOn), 2) << "one attribute on code (its lead and last byte): the italic's";
    EXPECT_EQ(std::find(own.begin(), own.end(), BYTE(0xF1)), own.end()) << "no undo bracket";
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    STYRECORD after{};
    EXPECT_EQ(PacketCodes(wStyle, &after), own);
    EXPECT_EQ(after.acbSection[2], rec.acbSection[2]) << "the off codes' section as it was";
    EXPECT_EQ(size_t(after.acbSection[0]) + after.acbSection[1] + after.acbSection[2], own.size());
    STYRECORD initialAfter{};
    EXPECT_EQ(PacketCodes(wInitial, &initialAfter), initialCodes) << "the initial codes are untouched";
    EXPECT_TRUE(Notices().empty());
}

}  // namespace

namespace {

constexpr BYTE kStcAttrOff = 0xF3;
constexpr BYTE kStcBold = 12;
constexpr WORD kStcBoldBit = 0x1000;

// Bold keyed into a paragraph style's codes goes in as its on code alone: the style switches
// bold on, and a paragraph in the style is bold. Before, the key also wrote the off code after
// it, for the text after the cursor, which the style's codes do not have: the style had no bold.
TEST_F(StyleCodesEdit, BoldKeyedIntoAStylesCodesIsTheStylesBold)
{
    CQMToken create(TestCommandNumber("StyleCreate"));
    ASSERT_NE(create.SetParamCount(2), 0u);
    ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Loud")), 0);
    ASSERT_NE(create.SetParamInteger(1, 3), 0);   // a paragraph style
    ASSERT_EQ(create.Send(), 0);
    const WORD wStyle = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Loud"));
    ASSERT_NE(wStyle, 0);
    EditBegin(u"Loud");
    ASSERT_EQ(Command("StyleCodes"), 0);
    ASSERT_EQ(g_eng.doc.wContextKind, kEngKindStyle);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    const std::vector<BYTE> on{kAttrOn, kStcBold, kAttrOn};
    const std::vector<BYTE> off{kStcAttrOff, kStcBold, kStcAttrOff};
    EXPECT_NE(std::search(codes.begin(), codes.end(), on.begin(), on.end()), codes.end()) << "bold's on code";
    EXPECT_EQ(std::search(codes.begin(), codes.end(), off.begin(), off.end()), codes.end()) << "no off code after it";
    ASSERT_EQ(Typed("Body"), 0);
    CQMToken styleOn(TestCommandNumber("StyleSystemOn"));
    ASSERT_NE(styleOn.SetParamCount(1), 0u);
    ASSERT_NE(styleOn.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Loud")), 0);
    ASSERT_EQ(styleOn.Send(), 0);
    FormatKeepingPlace();
    EXPECT_NE(g_fmt.wAttrMask & kStcBoldBit, 0) << "the styled paragraph is bold";
    EXPECT_TRUE(Notices().empty());
}

}  // namespace

namespace {

// The style on codes and the codes after each in the present text (kept runs left out), as
// many bytes after each as the style's on codes hold.
size_t CountOf(const std::vector<BYTE>& text, const std::vector<BYTE>& run)
{
    size_t n = 0;
    for (auto it = std::search(text.begin(), text.end(), run.begin(), run.end()); it != text.end();
         it = std::search(it + 1, text.end(), run.begin(), run.end()))
        ++n;
    return n;
}

// A paragraph style applied to two paragraphs, then edited: saved, both paragraphs take the
// style's new bold; cancelled, the text stays as it was. Before, the text kept the codes the
// style had when it was applied, so an edited style changed nothing a user could see.
TEST_F(StyleCodesEdit, AnEditedStyleReachesTheTextInTheStyle)
{
    struct CASE { const char* name; LONG lState; bool fBold; };
    const CASE cases[] = {{"saved", 1, true}, {"cancelled", 0, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        const char16_t* pszName = c.lState == 1 ? u"Saved" : u"Cancelled";
        CQMToken create(TestCommandNumber("StyleCreate"));
        ASSERT_NE(create.SetParamCount(2), 0u);
        ASSERT_NE(create.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
        ASSERT_NE(create.SetParamInteger(1, 3), 0);   // a paragraph style
        ASSERT_EQ(create.Send(), 0);
        const WORD wStyle = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(pszName));
        ASSERT_NE(wStyle, 0);
        for (const char* psz : {"|One", "|Two"}) {
            ASSERT_EQ(Typed(psz), 0);
            CQMToken styleOn(TestCommandNumber("StyleSystemOn"));
            ASSERT_NE(styleOn.SetParamCount(1), 0u);
            ASSERT_NE(styleOn.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName)), 0);
            ASSERT_EQ(styleOn.Send(), 0);
        }
        FormatKeepingPlace();
        ASSERT_EQ(g_fmt.wAttrMask & kStcBoldBit, 0) << "the style has no bold yet";
        const std::vector<BYTE> before = Present(CurrentText());
        EditBegin(pszName);
        ASSERT_EQ(Command("StyleCodes"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("StyleEditEnd", {c.lState}), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        FormatKeepingPlace();
        EXPECT_EQ(g_fmt.wAttrMask & kStcBoldBit, c.fBold ? kStcBoldBit : 0) << "the last paragraph in the style";
        const std::vector<BYTE> text = Present(CurrentText());
        const std::vector<BYTE> bold{kAttrOn, kStcBold, kAttrOn};
        if (c.fBold) {
            EXPECT_EQ(CountOf(text, bold), CountOf(before, bold) + 2) << "each paragraph in the style has its bold once";
        } else {
            EXPECT_EQ(text, before) << "a cancelled edit leaves the text as it was";
        }
        // Bold turned off at the bottom for the next case.
        if (c.fBold) {
            ASSERT_EQ(Typed("|"), 0);
        }
        EXPECT_TRUE(Notices().empty());
    }
}

}  // namespace

namespace {

// A style of the document replaced by a copy from the personal library: the paragraphs in it
// take the library style's bold. Before, the text kept the codes of the style it replaced.
int SendCells(const char* pszCommand, const std::vector<std::variant<LONG, std::u16string>>& cells)
{
    CQMToken t(TestCommandNumber(pszCommand));
    EXPECT_NE(t.SetParamCount(UINT(cells.size())), 0u);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (const LONG* pl = std::get_if<LONG>(&cells[i]))
            EXPECT_NE(t.SetParamInteger(UINT(i), *pl), 0);
        else
            EXPECT_NE(t.SetParamString(UINT(i), reinterpret_cast<LPCWSTR16>(std::get<std::u16string>(cells[i]).c_str())), 0);
    }
    return t.Send();
}

// A style of the document replaced from the personal library, copied or retrieved from a style
// file saved there: the paragraphs in it take the library style's bold. Before, the text kept
// the codes of the style it replaced.
TEST_F(StyleCodesEdit, AStyleBroughtOverTheDocumentsStyleReachesTheTextInIt)
{
    const std::string path = "/tmp/qm-stylecodes-" + std::to_string(getpid()) + ".sty";
    const std::u16string path16(path.begin(), path.end());
    struct CASE { const char* name; bool fFile; };
    for (const CASE c : {CASE{"copied", false}, CASE{"retrieved", true}}) {
        SCOPED_TRACE(c.name);
        pfxbuild::TemplateSlot personal(kEngSlotDefault);
        // "Loud" with bold goes into the personal library; the document's own "Plain" has none.
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(SendCells("StyleCreate", {c.fFile ? u"Loud2" : u"Loud", LONG(3)}), 0);
        EditBegin(c.fFile ? u"Loud2" : u"Loud");
        ASSERT_EQ(Command("StyleCodes"), 0);
        ASSERT_EQ(Command("BoldKey"), 0);
        ASSERT_EQ(Command("SubstructureExit"), 0);
        ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
        const std::u16string plain = c.fFile ? u"Plain2" : u"Plain";
        ASSERT_EQ(SendCells("StyleCopy", {c.fFile ? u"Loud2" : u"Loud", LONG(0), LONG(1), plain}), 0);
        if (c.fFile) {
            ASSERT_EQ(SendCells("StyleSave", {path16, LONG(1), LONG(1)}), 0);   // the user styles of the library
        ASSERT_TRUE(Notices().empty());
        }
        ASSERT_EQ(SendCells("StyleCreate", {plain, LONG(3)}), 0);
        for (const char* psz : {"|One", "|Two"}) {
            ASSERT_EQ(Typed(psz), 0);
            ASSERT_EQ(SendCells("StyleSystemOn", {plain}), 0);
        }
        FormatKeepingPlace();
        ASSERT_EQ(g_fmt.wAttrMask & kStcBoldBit, 0) << "the document's style has no bold";
        const std::vector<BYTE> bold{kAttrOn, kStcBold, kAttrOn};
        const size_t cBefore = CountOf(Present(CurrentText()), bold);

        if (c.fFile)
            ASSERT_EQ(SendCells("StyleRetrieve", {path16, LONG(1), LONG(0)}), 0);
        else
            ASSERT_EQ(SendCells("StyleCopy", {plain, LONG(1), LONG(0)}), 0);
        EXPECT_TRUE(Notices().empty());
        ASSERT_EQ(Command("PosDocBottom"), 0);
        FormatKeepingPlace();
        EXPECT_NE(g_fmt.wAttrMask & kStcBoldBit, 0) << "the paragraph in the style is bold";
        EXPECT_EQ(CountOf(Present(CurrentText()), bold), cBefore + 2) << "each paragraph in the style has its bold once";
        ASSERT_EQ(Typed("|"), 0);
    }
    std::remove(path.c_str());
}

}  // namespace

namespace {

// A character style's off codes changed: the code put at the start of its off codes stands in
// the text before each of its off codes, once, and the style's on codes there stay as they were.
TEST_F(StyleCodesEdit, AnEditedStylesOffCodesReachTheTextBeforeItsOffCode)
{
    // A numbered character style: its on codes start a counter, its off codes end it.
    ASSERT_EQ(SendCells("StyleCreate", {u"Mark", LONG(2), LONG(3)}), 0);
    const WORD wStyle = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Mark"));
    ASSERT_NE(wStyle, 0);
    STYRECORD rec{};
    const std::vector<BYTE> codes = PacketCodes(wStyle, &rec);
    ASSERT_NE(rec.acbSection[2], 0u) << "the style has off codes";
    for (const char* psz : {"One ", "Two "}) {
        ASSERT_EQ(SendCells("StyleSystemOn", {u"Mark"}), 0);
        ASSERT_EQ(Typed(psz), 0);
        ASSERT_EQ(SendCells("StyleOff", {u"Mark"}), 0);
    }
    const std::vector<BYTE> bold{kAttrOn, kStcBold, kAttrOn};
    const std::vector<BYTE> before = Present(CurrentText());
    EditBegin(u"Mark");
    ASSERT_EQ(Command("StyleCodes", {1}), 0);   // with the off codes
    // At the start of the off codes, after the initial codes shown ahead and the on codes.
    const std::vector<BYTE> shown = Present(CurrentText());
    ASSERT_GE(shown.size(), codes.size());
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    (void)EngTextMoveForwardLong(LONG(shown.size() - codes.size() + rec.acbSection[0] + rec.acbSection[1]));
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Command("SubstructureExit"), 0);
    ASSERT_EQ(Command("StyleEditEnd", {1}), 0);
    STYRECORD after{};
    const std::vector<BYTE> edited = PacketCodes(wStyle, &after);
    ASSERT_EQ(after.acbSection[2], rec.acbSection[2] + bold.size()) << "bold went into the off codes";
    const std::vector<BYTE> offCodes(edited.end() - ptrdiff_t(after.acbSection[2] + after.acbSection[3]),
                                     edited.end() - ptrdiff_t(after.acbSection[3]));
    const std::vector<BYTE> onCodes(edited.begin(), edited.begin() + ptrdiff_t(after.acbSection[0] + after.acbSection[1]));
    const std::vector<BYTE> text = Present(CurrentText());
    EXPECT_EQ(CountOf(text, bold), CountOf(before, bold) + 2) << "bold once before each off code";
    EXPECT_EQ(CountOf(text, offCodes), 2u) << "the new off codes stand whole before each off code";
    EXPECT_EQ(CountOf(text, onCodes), CountOf(before, onCodes)) << "the on codes stay";
    EXPECT_TRUE(Notices().empty());
}

}  // namespace

namespace {

// A paragraph style updated from the formatting at the cursor, bold there: every paragraph in the
// style takes the style's new bold, the first one too.
TEST_F(StyleCodesEdit, AStyleUpdatedFromTheFormattingReachesTheTextInIt)
{
    ASSERT_EQ(SendCells("StyleCreate", {u"Plain", LONG(3)}), 0);
    for (const char* psz : {"One", "|Two"}) {
        ASSERT_EQ(Typed(psz), 0);
        ASSERT_EQ(SendCells("StyleSystemOn", {u"Plain"}), 0);
    }
    const std::vector<BYTE> bold{kAttrOn, kStcBold, kAttrOn};
    const size_t cBefore = CountOf(Present(CurrentText()), bold);
    ASSERT_EQ(Command("BoldKey"), 0);
    FormatKeepingPlace();
    ASSERT_NE(g_fmt.wAttrMask & kStcBoldBit, 0);
    ASSERT_EQ(Command("StyleUpdate"), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(CountOf(Present(CurrentText()), bold), cBefore + 2) << "the style's bold in each paragraph";
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Command("PosLineEnd"), 0);
    FormatKeepingPlace();
    EXPECT_NE(g_fmt.wAttrMask & kStcBoldBit, 0) << "the first paragraph in the style is bold";
}

}  // namespace
