// clipinsert_test.cpp: clips written from one text and inserted into another: round trips of
// random selections, paste over a selection, the filters of paste special, damaged and empty
// clips, Cut, and the clipboard commands' state function through the dispatcher.
#include "edittest.h"

#include "boxes/seams.h"
#include "support/boxcounts.h"
#include "boxes/model/boxlist.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "codes/copy.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "commands/undo.h"
#include "dialogs/24/runseams.h"
#include "core/dispatch.h"
#include "core/exec.h"
#include "docwnd/clipfile.h"
#include "engine/brackets.h"
#include "engine/codes.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "objects/clipseams.h"
#include "platform/maker/wio/wio.h"
#include "reference/pasteseams.h"
#include "sgml/seams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const BYTES kCiBoldOn = {0xF2, 0x03, 0xF2};
const BYTES kCiBoldOff = {0xF3, 0x03, 0xF3};

class ClipInsertTest : public ClipTest {
protected:
    // Copies [dwFrom, dwTo) of the current text to the clipboard and ends the selection.
    void CopyRange(DWORD dwFrom, DWORD dwTo)
    {
        Select(dwFrom, dwTo);
        CQMToken tok(0x001E);   // CopyAndPaste: copies and ends the selection
        ASSERT_EQ(Copy(&tok), 0);
        ASSERT_NE(g_vwClip.pCurrentClip, nullptr);
    }
    static int Exec(WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return TokExecProductCommand(&tok);
    }
    // The characters of a text and the attribute mask in force before each of them.
    static std::vector<std::pair<char, WORD>> CharsWithAttrs(const BYTES& text)
    {
        std::vector<std::pair<char, WORD>> v;
        WORD wAttrs = 0;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b == 0xF1 && i + 4 < text.size()) {
                // Text held hidden for undo (between the brackets 0 and 1 of a step) is no text.
                if (text[i + 1] == 0) {
                    const BYTE s0 = text[i + 2], s1 = text[i + 3];
                    i += 5;
                    while (i + 4 < text.size() && !(text[i] == 0xF1 && text[i + 1] == 1 && text[i + 2] == s0 && text[i + 3] == s1))
                        ++i;
                }
                i += 5;
            } else if ((b == 0xF2 || b == 0xF3) && i + 2 < text.size()) {
                const WORD wBit = WORD(1u << (text[i + 1] & 0x0F));   // the top bit is the engine's flag
                wAttrs = b == 0xF2 ? WORD(wAttrs | wBit) : WORD(wAttrs & ~wBit);
                i += 3;
            } else if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                i += size_t(text[i + 2] | (text[i + 3] << 8));
            } else {
                if ((b >= 'a' && b <= 'z') || b == kCodeSoftSpace)
                    v.emplace_back(b == kCodeSoftSpace ? ' ' : char(b), wAttrs);
                ++i;
            }
        }
        return v;
    }
    // The characters of the current text that are not held hidden for undo.
    std::string Plain() const
    {
        std::string s;
        for (const auto& c : CharsWithAttrs(Text()))
            s.push_back(c.first);
        return s;
    }
};

// Letters are of class 0x04, the space of class 0x08.
void CiWordSpaceClasses(ENGCHARCLASSREQ* pReq)
{
    pReq->dwOut = pReq->ch == ' ' ? 0x08 : (pReq->ch >= 'a' && pReq->ch <= 'z') ? 0x04 : 0;
    pReq->dwKind = 0;
}

TEST_F(ClipInsertTest, RandomSelectionsComeBackWithTheirAttributes)
{
    // A text of words, some bold (bit 3): any selection pasted into an empty text gives the same
    // characters with the same attributes.
    const std::initializer_list<BYTES> parts = {Ch("alpha"), kCiBoldOn, Ch("beta"), Ch("gamma"), kCiBoldOff, Ch("delta"),
                                                kCiBoldOn, Ch("eps"), kCiBoldOff, Ch("zeta")};
    const BYTES source = Txt(parts);
    // The offsets where a code begins: a selection's ends lie on them.
    std::vector<DWORD> bounds;
    for (DWORD i = 0; i <= source.size();) {
        bounds.push_back(i);
        i += i < source.size() && (source[i] == 0xF2 || source[i] == 0xF3) ? 3 : 1;
    }
    std::mt19937 rng(75);
    for (int round = 0; round < 25; ++round) {
        DWORD f = bounds[rng() % bounds.size()];
        DWORD t = bounds[rng() % bounds.size()];
        if (f > t)
            std::swap(f, t);
        if (f == t)
            continue;
        SCOPED_TRACE(std::to_string(f) + ".." + std::to_string(t));
        Make(parts, 0);
        const auto upTo = CharsWithAttrs(BYTES(source.begin(), source.begin() + t));
        const auto before = CharsWithAttrs(BYTES(source.begin(), source.begin() + f));
        std::vector<std::pair<char, WORD>> want{{'x', 0}};
        want.insert(want.end(), upTo.begin() + ptrdiff_t(before.size()), upTo.end());
        CopyRange(f, t);
        Make({Ch("x")}, 1);
        ASSERT_EQ(Exec(0x0013), 0);
        EXPECT_EQ(CharsWithAttrs(Text()), want);
    }
}

TEST_F(ClipInsertTest, PasteReplacesTheSelectionAndEndsAfterTheText)
{
    Make({Ch("hello")}, 0);
    CopyRange(1, 3);   // "el"
    Make({Ch("abcdef")}, 0);
    Select(2, 4);      // "cd"
    ASSERT_EQ(Exec(0x0013), 0);
    const auto chars = CharsWithAttrs(Text());
    std::string s;
    for (const auto& c : chars)
        s.push_back(c.first);
    EXPECT_EQ(s, "abelef");
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(g_edtClip.dwLoadFlags, kClipLoadAlways | kClipLoadFormats);
}

TEST_F(ClipInsertTest, PasteSpecialFiltersAndFlags)
{
    const struct ROW {
        const char* pszName;
        LONG lType;
        bool bAttrsKept;
        DWORD dwFlags;
    } rows[] = {
        {"0 only the selection", 0, false, kClipLoadAlways | kClipLoadFormats | kClipInsertSpecial},
        {"1 only the text", 1, false, kClipLoadAlways | kClipInsertSpecial},
        {"2 functions", 2, true, kClipLoadAlways | kClipLoadFormats | kClipInsertSpecial},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("a"), kCiBoldOn, Ch("bc"), kCiBoldOff, Ch("d")}, 0);
        CopyRange(0, 10);
        Make({Ch("x")}, 1);
        ASSERT_EQ(Exec(0x01E8, {row.lType}), 0);
        const BYTES text = Text();
        const bool bHasAttrs = std::search(text.begin(), text.end(), kCiBoldOn.begin(), kCiBoldOn.end()) != text.end();
        EXPECT_EQ(bHasAttrs, row.bAttrsKept);
        EXPECT_EQ(g_edtClip.dwLoadFlags, row.dwFlags);
        std::string s;
        for (const auto& c : CharsWithAttrs(text))
            s.push_back(c.first);
        EXPECT_EQ(s, "xabcd");
    }
}

TEST_F(ClipInsertTest, TheRunningFormatterAndMarkupDocumentsTakeNoFormatCodes)
{
    const struct ROW {
        const char* pszName;
        BYTE bCodeState, bCodeState2;
        BOOL fSgml;
        BYTE bSgmlMode;
        bool bAttrsKept;
        bool bCleanup;
        BOOL fVarsEditor = FALSE;
        DWORD dwFormats = kClipLoadFormats;
    } rows[] = {
        {"a plain paste", 0, 0, FALSE, 0, true, true},
        {"the formatter runs: filter 0, no cleanup", 0x80, 0, FALSE, 0, false, false},
        {"the formatter runs under a batch style evaluation", 0x80, 0x04, FALSE, 0, true, true},
        {"the running formatter wins over the markup rule", 0x80, 0, TRUE, 0x80, false, false},
        {"a markup document: filter 0", 0, 0, TRUE, 0, false, true},
        {"a markup document that takes formats", 0, 0, TRUE, 0x80, true, true},
        {"the variables editor takes text only", 0, 0, FALSE, 0, false, true, TRUE, 0},
        {"the running formatter overrides the variables editor", 0x80, 0, FALSE, 0, false, false, TRUE},
    };
    const BYTE bCode = g_fmt.bCodeState;
    const BYTE bCode2 = g_fmt.bCodeState2;
    const BYTE bMode = g_eng.bSgmlMode;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("a"), kCiBoldOn, Ch("bc"), kCiBoldOff, Ch("d")}, 0);
        CopyRange(0, 10);
        Make({Ch("x")}, 1);
        g_eng.doc.fCleanUpSpaces = 1;
        g_refPasteSeams = REFPASTESEAMS{};
        g_fmt.bCodeState = row.bCodeState;
        g_fmt.bCodeState2 = row.bCodeState2;
        g_sgcSeams.fSgmlDocument = row.fSgml;
        g_eng.bSgmlMode = row.bSgmlMode;
        g_fDlgVarsEditorOpen = row.fVarsEditor;
        ASSERT_EQ(Paste(nullptr), 0);   // no language driver: the editing layer cleans up
        g_fDlgVarsEditorOpen = FALSE;
        g_fmt.bCodeState = bCode;
        g_fmt.bCodeState2 = bCode2;
        g_sgcSeams.fSgmlDocument = FALSE;
        g_eng.bSgmlMode = bMode;
        const BYTES text = Text();
        const bool bHasAttrs = std::search(text.begin(), text.end(), kCiBoldOn.begin(), kCiBoldOn.end()) != text.end();
        EXPECT_EQ(bHasAttrs, row.bAttrsKept);
        EXPECT_EQ(g_refPasteSeams.fHadCleanup == TRUE, row.bCleanup);
        EXPECT_EQ(g_edtClip.dwLoadFlags & kClipLoadFormats, row.dwFormats) << "only text only loads no formats";
        EXPECT_EQ(Plain(), "xabcd");
    }
    g_refPasteSeams = REFPASTESEAMS{};
}

// The box commands a paste sends, each with its parameters. 0x011B opens a box from its code:
// the code before the cursor (the pasted one, g_ciCodeSize bytes), or, standing for a box that
// came in before it meanwhile, the code at the text's start.
std::vector<std::vector<LONG>> g_ciBoxSent;
bool g_ciOpensEarlierBox = false;
DWORD g_ciCodeSize = 0;
BOXINST* g_ciOpened = nullptr;
BYTE g_ciOpenedAnchor = kBoxAnchorPage;   // the anchor of the box the edit command opens
// The style packet whose uses count the document's boxes, and the count before the paste: the
// pasted code holds a use too, as a loaded code does.
DWORD g_ciBoxPacket = 0;
LONG g_ciBoxesBefore = 0;
int CiRecordBoxCommand(CQMToken* pToken)
{
    std::vector<LONG> v{LONG(pToken->m_wNumber)};
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        v.push_back(pToken->ParamValue(i));
    g_ciBoxSent.push_back(v);
    if (pToken->m_wNumber == 0x011B && g_ciOpened == nullptr) {
        g_ciOpened = BoxInstNew();
        g_ciOpened->hStartMark = g_ciOpened->hCurrentMark = g_ciOpened->hSpareMark = kEngMarkNone;
        const BYTE hCursor = EngMarkHere();
        EngTextMoveRawTo(g_ciOpensEarlierBox ? 0 : EngTextCursorOffset() - g_ciCodeSize);
        g_ciOpened->hCurrentMark = EngMarkHere();
        EngMarkSeekFree(hCursor);
        g_ciOpened->wFlags |= kBoxInstFromCode;
        g_ciOpened->working.position.bAnchor = g_ciOpenedAnchor;
        BoxLists().pCurrent = g_ciOpened;
        (void)TestBoxesInDocument(g_ciBoxesBefore + 1, g_ciBoxPacket);
    }
    return 0;
}

// A pasted box is opened as the box after the box codes before the insertion point (not after
// every box of the document, which also counts the boxes after it and the pasted one), and
// placed at the view position when the box opened is that one.
TEST_F(ClipInsertTest, APastedBoxIsEditedAndPlacedAtTheViewPosition)
{
    CTokTestHandler edit(0x011B, CiRecordBoxCommand);
    CTokTestHandler overlap(0x012B, CiRecordBoxCommand);
    CTokTestHandler place(0x013C, CiRecordBoxCommand);
    // The code's subgroup is the box's anchor: a page box, a character box, and a graphics line
    // (0x03DF), which is no box.
    const BYTES box = V(0xDF, 0x00);
    const BYTES charBox = V(0xDF, 0x02);
    const BYTES line = V(0xDF, 0x03);
    const DWORD cbBox = DWORD(box.size());
    ASSERT_EQ(charBox.size(), box.size());
    ASSERT_EQ(line.size(), box.size());
    g_ciCodeSize = cbBox;
    const std::vector<std::vector<LONG>> placedFirst = {{0x011B, 1}, {0x012B, 1}, {0x013C, 0, 600, 2400}};
    const struct ROW {
        const char* pszName;
        BYTES source;
        DWORD dwCopyTo;
        BYTES target;
        DWORD dwAt;                   // the insertion point's offset in the target
        bool fOpensEarlier;
        LONG lBoxes;                  // the box codes of the target
        std::vector<std::vector<LONG>> sent;
        BYTE bAnchor = kBoxAnchorPage;   // the opened box's anchor
    } rows[] = {
        {"a box at the clip's end is placed", Txt({Ch("a"), box}), 1 + cbBox, Txt({Ch("x")}), 1, false, 0, placedFirst},
        {"boxes after the insertion point do not count", Txt({Ch("a"), box}), 1 + cbBox,
         Txt({Ch("x"), box, Ch("y"), box}), 1, false, 2, placedFirst},
        {"a box before it does", Txt({Ch("a"), box}), 1 + cbBox, Txt({Ch("x"), box, Ch("y")}), 1 + cbBox + 1, false, 1,
         {{0x011B, 2}, {0x012B, 1}, {0x013C, 0, 600, 2400}}},
        {"another box opened is not placed", Txt({Ch("a"), box}), 1 + cbBox, Txt({Ch("x"), box, Ch("y")}),
         1 + cbBox + 1, true, 1, {{0x011B, 2}, {0x012B, 1}}},
        {"a box inside the clip is not", Txt({box, Ch("a")}), 1 + cbBox, Txt({Ch("x")}), 1, false, 0, {}},
        {"a box anchored in the text stays where it was pasted", Txt({Ch("a"), charBox}), 1 + cbBox, Txt({Ch("x")}),
         1, false, 0, {{0x011B, 1}, {0x012B, 1}}, kBoxAnchorChar},
        {"a graphics line is no pasted box", Txt({Ch("a"), line}), 1 + cbBox, Txt({Ch("x")}), 1, false, 0, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({row.source}, 0);
        CopyRange(0, row.dwCopyTo);
        MakeTextWith(row.target, row.dwAt);
        m_view.lLeftPos = 600;
        m_view.lTopPos = 2400;
        g_ciOpensEarlierBox = row.fOpensEarlier;
        g_ciOpenedAnchor = row.bAnchor;
        g_ciBoxesBefore = row.lBoxes;
        g_ciBoxPacket = TestBoxesInDocument(row.lBoxes, g_ciBoxPacket);
        ASSERT_NE(g_ciBoxPacket, 0u);
        g_ciBoxSent.clear();
        ASSERT_EQ(Paste(nullptr), 0);
        EXPECT_EQ(g_ciBoxSent, row.sent);
        if (g_ciOpened != nullptr) {
            EngMarkFree(g_ciOpened->hCurrentMark);
            g_ciOpened->hCurrentMark = kEngMarkNone;
            BoxLists().pCurrent = nullptr;
            BoxInstFree(g_ciOpened);
            g_ciOpened = nullptr;
        }
    }
    g_boxSeams = BOXSEAMS{};
    g_boxEdit = BOXEDITSTATE{};
    g_boxUi = BOXUISTATE{};
    g_ciOpensEarlierBox = false;
    g_ciBoxPacket = 0;
}

TEST_F(ClipInsertTest, NoClipOrAnEmptyOrDamagedClipChangesNothing)
{
    Make({Ch("abc")}, 1);
    EXPECT_EQ(Exec(0x0013), kExecBadParams) << "no clip: the state function refuses Paste";
    g_edtClip.bKind = kClipKindText;
    EXPECT_EQ(Paste(nullptr), 0);
    EXPECT_EQ(Text(), Ch("abc"));
    // An empty clip file is given back.
    g_vwClip.pCurrentClip = wtopen(kWioRead | kWioWrite);
    EXPECT_EQ(Paste(nullptr), 0);
    EXPECT_EQ(Text(), Ch("abc"));
    // A clip whose header points past its end, and one whose code runs past the stream.
    const struct ROW {
        const char* pszName;
        BYTES bytes;
    } rows[] = {
        {"offset past the end", {0xFF, 'Q', 'M', 'C', 0xFF, 0xFF, 0, 0, 1, 10, 2, 1, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"code cut", {0xFF, 'Q', 'M', 'C', 28, 0, 0, 0, 1, 10, 2, 1, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x', 0xD4, 0x17, 0x40, 0x00}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        WFILE* p = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(wwrite(p, row.bytes.data(), DWORD(row.bytes.size())), LONG(row.bytes.size()));
        Select(0, 2);
        EXPECT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 1);
        EXPECT_EQ(Text(), Ch("abc")) << "a clip that cannot be loaded leaves the selection's text";
        EXPECT_NE(g_eng.doc.wSelection, 0);
        wclose(p);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
}

TEST_F(ClipInsertTest, APasteIsOneUndoStep)
{
    // The pasted text lies in the step's brackets: Undo takes it out and brings back the
    // selection it replaced, Redo puts it back.
    const struct ROW {
        const char* pszName;
        DWORD dwFrom, dwTo;
        const char* pszPasted;
    } rows[] = {
        {"at the insertion point", 2, 2, "abelcdef"},
        {"over a selection", 2, 4, "abelef"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("hello")}, 0);
        CopyRange(1, 3);   // "el"
        Make({Ch("abcdef")}, 0);
        EdtClearUndoSteps();
        if (row.dwFrom != row.dwTo)
            Select(row.dwFrom, row.dwTo);
        else
            MoveTo(row.dwFrom);
        EdtOpenUndoStep();   // what the change flush does for the command
        const WORD wStep = g_eng.doc.wSerial;
        ASSERT_EQ(Paste(nullptr), 0);
        EXPECT_EQ(Plain(), row.pszPasted);
        const BYTES text = Text();
        const BYTES open = Br(kEngBrMarkOpen, wStep);
        const BYTES close = Br(kEngBrMarkClose, wStep);
        const auto itOpen = std::search(text.begin(), text.end(), open.begin(), open.end());
        const BYTES pasted = Ch("el");
        const auto itPasted = std::search(text.begin(), text.end(), pasted.begin(), pasted.end());
        const auto itClose = std::search(text.begin(), text.end(), close.begin(), close.end());
        EXPECT_TRUE(itOpen < itPasted && itPasted < itClose && itClose != text.end()) << "brackets around the text";
        CQMToken undo(0x00F3);
        (void)undo.SetParamCount(1);
        (void)undo.SetParamInteger(0, 1);
        EXPECT_EQ(Undo(&undo), 0);
        EXPECT_EQ(Plain(), "abcdef");
        CQMToken redo(0x037A);
        (void)redo.SetParamCount(1);
        (void)redo.SetParamInteger(0, 1);
        EXPECT_EQ(Redo(&redo), 0);
        EXPECT_EQ(Plain(), row.pszPasted);
    }
    EdtClearUndoSteps();
}

TEST_F(ClipInsertTest, CleanupPutsBackASpaceTheTextNoLongerHasAfterIt)
{
    // "ab cd": the post-pass is told the classes beside the insertion point; when it took a
    // doubled space out and no space followed the insertion point, a space follows the text.
    const ENGCHARCLASSHOOK kept = g_eng.charClass;
    g_eng.charClass = ENGCHARCLASSHOOK{CiWordSpaceClasses, nullptr};
    const struct ROW {
        const char* pszName;
        DWORD dwAt;
        DWORD fCleanUp;
        BOOL fRemoved;
        BYTE bBefore, bAfter;
        const char* pszResult;
        bool bDriver = false;   // a language driver serves the language: no clean-up here
    } rows[] = {
        {"after the space, a space removed", 3, 1, TRUE, 0x08, 0x04, "ab el cd"},
        {"after the space, nothing removed", 3, 1, FALSE, 0x08, 0x04, "ab elcd"},
        {"before the space", 2, 1, TRUE, 0x04, 0x08, "abel cd"},
        {"cleanup off", 3, 0, TRUE, 0, 0, "ab elcd"},
        {"a language driver serves the language", 3, 1, TRUE, 0, 0, "ab elcd", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("hello")}, 0);
        CopyRange(1, 3);   // "el"
        Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 0);
        MoveTo(row.dwAt);
        g_eng.doc.fCleanUpSpaces = row.fCleanUp;
        g_refPasteSeams = REFPASTESEAMS{row.fRemoved, {}, FALSE};
        UseProofwell(!row.bDriver);
        ASSERT_EQ(Paste(nullptr), 0);
        UseProofwell(true);
        EXPECT_EQ(Plain(), row.pszResult);
        const BYTES text = Text();
        const BYTES marker = {0xD4, 0x17};
        EXPECT_EQ(std::search(text.begin(), text.end(), marker.begin(), marker.end()), text.end())
            << "the clip's bracket markers do not stay in the text";
        const bool bCleaned = row.fCleanUp == 1 && !row.bDriver;
        EXPECT_EQ(g_refPasteSeams.fHadCleanup == TRUE, bCleaned);
        if (bCleaned) {
            EXPECT_EQ(g_refPasteSeams.last.bClassBefore, row.bBefore);
            EXPECT_EQ(g_refPasteSeams.last.bClassAfter, row.bAfter);
            EXPECT_EQ(g_refPasteSeams.last.bKind, kClipKindText);
        }
    }
    g_eng.doc.fCleanUpSpaces = 1;
    g_refPasteSeams = REFPASTESEAMS{};
    g_eng.charClass = kept;
}

TEST_F(ClipInsertTest, ARectangleSelectionDeletesTheSameColumnsOfEveryLine)
{
    // Three lines of four letters; the rectangle from 'b' (line 1) to 'k' (line 3) covers the
    // second column, whichever end is the anchor.
    const struct ROW {
        const char* pszName;
        DWORD dwAnchor, dwCursor;
        WORD wKind;
    } rows[] = {
        {"anchor first", 1, 12, kSelRectangle},
        {"anchor last", 12, 1, kSelRectangle},
        {"tabular", 1, 12, kSelTabular},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        MakeBlock(row.dwAnchor, row.dwCursor, row.wKind);
        const DWORD dwCursor = EngTextCursorOffset();
        const auto lines = EdtRectangleLines();
        EXPECT_EQ(lines, (std::vector<std::pair<DWORD, DWORD>>{{1, 2}, {6, 7}, {11, 12}}));
        EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the walk leaves the cursor where it was";
        EdtDeleteRectangle();
        EXPECT_EQ(Plain(), "acdeghikl");
        CQMToken off(0x0005);
        (void)SelectOff(&off);
    }
    // Cut takes the same columns into the clip, and they paste back as lines.
    MakeBlock(1, 12, kSelRectangle);
    ASSERT_EQ(Exec(0x000B), 0);
    EXPECT_EQ(Plain(), "acdeghikl");
    EXPECT_EQ(g_edtClip.bKind, kClipKindRectangle);
    Make({Ch("x")}, 1);
    ASSERT_EQ(Exec(0x0013), 0);
    EXPECT_EQ(Plain(), "xbfj");
    const BYTES text = Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(0xCC)), 3) << "each line ends in a hard return";
}

// The clip writer begins every stream with an initial-codes group that carries nothing; the
// insert drops such empty groups, so writing a text raw and inserting it again (what condensing
// and expanding a subdocument does) gives back the same bytes however often it is repeated.
TEST_F(ClipInsertTest, EmptyInitialGroupsLeadingAClipAreDropped)
{
    const auto group = [](BYTE bSub, BYTE bMode) {
        return EngVarCodeMake(VARCODEDEF{0xDD, bSub, 0, nullptr, 0, &bMode, 1});
    };
    const BYTES open33 = group(0x0A, 33), close33 = group(0x0B, 33);
    const BYTES open0 = group(0x0A, 0), close0 = group(0x0B, 0);
    const struct ROW {
        const char* pszName;
        BYTES stream;
        BYTES want;   // what goes in between "a" and "bc"
    } rows[] = {
        {"one empty group", Txt({open33, close33, Ch("xy")}), Ch("xy")},
        {"three empty groups", Txt({open33, close33, open33, close33, open33, close33, Ch("xy")}), Ch("xy")},
        {"a group holding a code stays", Txt({open33, Ch("q"), close33, Ch("xy")}), Txt({open33, Ch("q"), close33, Ch("xy")})},
        {"a style pair of another mode stays", Txt({open0, close0, Ch("xy")}), Txt({open0, close0, Ch("xy")})},
        {"only an empty group", Txt({open33, close33}), {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Make({Ch("a"), Ch("bc")}, 1);
        BYTES file = {0xFF, 'Q', 'M', 'C', 28, 0, 0, 0, 1, 10, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        file.insert(file.end(), row.stream.begin(), row.stream.end());
        WFILE* p = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(wwrite(p, file.data(), DWORD(file.size())), LONG(file.size()));
        EXPECT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 0);
        wclose(p);
        EXPECT_EQ(Text(), Txt({Ch("a"), row.want, Ch("bc")}));
    }
    // Written raw and inserted into an empty text, three times over.
    Make({Ch("abc"), kCiBoldOn, Ch("de"), kCiBoldOff}, 0);
    const BYTES start = Text();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Select(0, DWORD(Text().size()));
        WFILE* p = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(EdtWriteSelectionToFile(p, nullptr, kClipOptRaw | kClipOptHeader), 0);
        Make({}, 0);
        ASSERT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 0);
        wclose(p);
        EXPECT_EQ(Text(), start);
    }
}

// The engine inserts at most 0xFFFF bytes a call; a longer clip comes in whole.
TEST_F(ClipInsertTest, AClipLongerThanSixtyFourKilobytesComesInWhole)
{
    std::string s(70000, 'a');
    for (size_t i = 0; i < s.size(); i += 7)
        s[i] = char('b' + (i / 7) % 20);
    BYTES file = {0xFF, 'Q', 'M', 'C', 28, 0, 0, 0, 1, 10, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    file.insert(file.end(), s.begin(), s.end());
    WFILE* p = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(wwrite(p, file.data(), DWORD(file.size())), LONG(file.size()));
    Make({Ch("x"), Ch("y")}, 1);
    EXPECT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 0);
    wclose(p);
    const std::string got = Plain();
    EXPECT_EQ(got.size(), s.size() + 2);
    EXPECT_TRUE(got == "x" + s + "y") << "the text comes in whole and in order";
}

TEST_F(ClipInsertTest, CutDeletesOnlyWhatReachedTheClip)
{
    Make({Ch("abcdef")}, 0);
    Select(1, 3);
    g_objClipSeams.fNoFile = TRUE;   // no clip file can be had
    EXPECT_EQ(Exec(0x000B), 0);
    EXPECT_EQ(Text(), Ch("abcdef")) << "the text stays when its clip could not be written";
    g_objClipSeams.fNoFile = FALSE;
    Select(1, 3);
    EXPECT_EQ(Exec(0x000B), 0);
    EXPECT_EQ(CharsWithAttrs(Text()).size(), 4u);
    EXPECT_EQ(g_edtClip.bKind, kClipKindText);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    // Pasted back at the start.
    MoveTo(0);
    EXPECT_EQ(Exec(0x0013), 0);
    std::string s;
    for (const auto& c : CharsWithAttrs(Text()))
        s.push_back(c.first);
    EXPECT_EQ(s, "bcadef");
}

TEST_F(ClipInsertTest, SelectSaveWritesADocumentFileOrCopies)
{
    Make({Ch("ab"), kCiBoldOn, Ch("cd"), kCiBoldOff, Ch("ef")}, 0);
    Select(1, 11);
    // An empty name acts as Copy.
    const std::string strEmpty;
    QMFNAME* pEmpty = WioQMFNameAlloc(0, strEmpty.c_str());
    CQMToken empty(0x000E);
    ASSERT_TRUE(empty.SetParamCount(1));
    ASSERT_NE(empty.SetParamFileName(0, pEmpty), 0);
    EXPECT_EQ(SelectSave(&empty), 0);
    EXPECT_EQ(g_edtClip.bKind, kClipKindText);
    WioQMFNameFree(pEmpty);
    // A name: a document file with the header of product 1, type 10, version 2.1 and its size.
    const std::string strPath = std::string(std::getenv("QUILLMARK_HOME") != nullptr ? std::getenv("QUILLMARK_HOME") : "/tmp") +
                                "/selectsave-75.qmc";
    QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
    CQMToken save(0x000E);
    ASSERT_TRUE(save.SetParamCount(1));
    ASSERT_NE(save.SetParamFileName(0, pName), 0);
    EXPECT_EQ(SelectSave(&save), 0);
    WFILE* p = wopen(pName, kWioRead);
    ASSERT_NE(p, nullptr);
    BYTES header(28);
    ASSERT_EQ(wread(p, header.data(), 28), 28);
    EXPECT_EQ(header[8], 1);
    EXPECT_EQ(header[9], 10);
    EXPECT_EQ(header[10], 2);
    EXPECT_EQ(header[11], 1);
    EXPECT_EQ(LONG(header[20] | (header[21] << 8) | (header[22] << 16) | (header[23] << 24)), wfsize(p));
    // And it reads back as the selection.
    Make({Ch("x")}, 1);
    EXPECT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 0);
    std::string s;
    for (const auto& c : CharsWithAttrs(Text()))
        s.push_back(c.first);
    EXPECT_EQ(s, "xbcde");
    wclose(p);
    WioQMFNameFree(pName);
    std::remove(strPath.c_str());
}

TEST_F(ClipInsertTest, AppendToTheClipboardKeepsTheOldClipFirst)
{
    const auto pasted = [&]() {
        CQMToken off(0x0005);
        (void)SelectOff(&off);
        Make({Ch("x")}, 1);
        EXPECT_EQ(Exec(0x0013), 0);
        std::string s;
        for (const auto& c : CharsWithAttrs(Text()))
            s.push_back(c.first);
        return s;
    };
    // An empty clipboard: the selection alone, kind 0x81.
    Make({Ch("abcdef")}, 0);
    Select(0, 2);
    EXPECT_EQ(Exec(0x0011), 0);
    EXPECT_EQ(g_edtClip.bKind, 0x81);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "a selection the user made stays";
    EXPECT_EQ(pasted(), "xab");
    // A clip held: the old clip followed by the selection, with its bold.
    Make({Ch("ab")}, 0);
    CopyRange(0, 2);
    Make({kCiBoldOn, Ch("cd"), kCiBoldOff}, 0);
    Select(0, 9);
    EXPECT_EQ(Exec(0x0011), 0);
    EXPECT_EQ(g_edtClip.bKind, 0x81);
    CQMToken off(0x0005);
    (void)SelectOff(&off);
    Make({Ch("x")}, 1);
    ASSERT_EQ(Exec(0x0013), 0);
    EXPECT_EQ(CharsWithAttrs(Text()),
              (std::vector<std::pair<char, WORD>>{{'x', 0}, {'a', 0}, {'b', 0}, {'c', 8}, {'d', 8}}));
    // Without a selection the whole document is appended, and the selection made is ended.
    Make({Ch("ef")}, 0);
    CopyRange(0, 1);
    MoveTo(0);
    EXPECT_EQ(Exec(0x0011), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    EXPECT_EQ(pasted(), "xeef");
}

TEST_F(ClipInsertTest, AppendToFileRewritesTheFileAndDeleteAppendDeletesOnlyAfter)
{
    const std::string strDir = std::getenv("QUILLMARK_HOME") != nullptr ? std::getenv("QUILLMARK_HOME") : "/tmp";
    const std::string strPath = strDir + "/append-75.qmc";
    const std::string strMissing = strDir + "/missing-75/none.qmc";
    QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
    QMFNAME* pMissing = WioQMFNameAlloc(0, strMissing.c_str());
    const auto send = [&](WORD wNumber, QMFNAME* p) {
        CQMToken tok(wNumber);
        EXPECT_TRUE(tok.SetParamCount(1));
        EXPECT_NE(tok.SetParamFileName(0, p), 0);
        return TokExecProductCommand(&tok);
    };
    const auto fileText = [&]() {
        WFILE* p = wopen(pName, kWioRead);
        EXPECT_NE(p, nullptr);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
        Make({Ch("x")}, 1);
        EXPECT_EQ(EdtInsertFile(p, kClipKindText, kClipFilterAll, 0), 0);
        wclose(p);
        std::string s;
        for (const auto& c : CharsWithAttrs(Text()))
            s.push_back(c.first);
        return s;
    };
    Make({Ch("abcd")}, 0);
    Select(0, 2);
    EXPECT_EQ(send(0x000E, pName), 0);   // SelectSave "ab"
    Make({Ch("cdef")}, 0);
    Select(0, 2);
    EXPECT_EQ(send(0x0023, pName), 0);   // AppendToFile "cd"
    EXPECT_EQ(fileText(), "xabcd");
    // A file that cannot be opened: nothing appended, and DeleteAppend keeps the text.
    Make({Ch("cdef")}, 0);
    Select(0, 2);
    (void)Notices();
    EXPECT_EQ(send(0x0012, pMissing), 0);
    EXPECT_EQ(Text(), Ch("cdef"));
    EXPECT_FALSE(Notices().empty()) << "the file error is reported";
    // DeleteAppend to the file: appended, then deleted.
    EXPECT_EQ(send(0x0012, pName), 0);
    std::string left;
    for (const auto& c : CharsWithAttrs(Text()))
        left.push_back(c.first);
    EXPECT_EQ(left, "ef");
    EXPECT_EQ(fileText(), "xabcdcd");
    WioQMFNameFree(pName);
    WioQMFNameFree(pMissing);
    std::remove(strPath.c_str());
}

// PositionMove as the tests answer it: the cursor goes to the end of the text.
int MoveToTextEnd(CQMToken* /*pToken*/)
{
    (void)EngTextMoveForward(EngTextLength() - EngTextCursorOffset());
    return 0;
}

TEST_F(ClipInsertTest, DraggingTextCopiesOrMovesItToTheDropAndSelectsIt)
{
    CTokTestHandler move(0x0180, MoveToTextEnd);
    const auto chars = [&]() {
        std::string s;
        for (const auto& c : CharsWithAttrs(Text()))
            s.push_back(c.first);
        return s;
    };
    Make({Ch("abcdef")}, 0);
    EXPECT_EQ(Exec(0x0016, {0, 1, 1}), kExecBadParams) << "no drag started";
    const struct ROW {
        const char* pszName;
        LONG lAction;
        const char* pszWant;
        bool bSelected;
        BOOL fNoClipFile = FALSE;
    } rows[] = {
        {"0 copies", 0, "abcdefbc", true},
        {"1 moves", 1, "adefbc", true},
        {"2 cancels", 2, "abcdef", true},
        {"3 writes the clip for another program", 3, "abcdef", true},
        {"4 writes the clip and deletes", 4, "adef", false},
        {"4 without a clip file keeps the text", 4, "abcdef", true, TRUE},
        {"5 deletes what the target took", 5, "adef", false},
        {"0x80 drops plain text", 0x80, "abcdefbc", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        CQMToken off(0x0005);
        (void)SelectOff(&off);
        Make({Ch("abcdef")}, 0);
        Select(1, 3);
        g_objClipSeams.fNoFile = row.fNoClipFile;
        EXPECT_EQ(Exec(0x0015, {1}), 0);
        EXPECT_EQ(g_edtClip.hDragSource, &m_home);
        EXPECT_EQ(Exec(0x0016, {row.lAction, 1, 1}), 0);
        EXPECT_EQ(chars(), row.pszWant);
        EXPECT_EQ(g_eng.doc.wSelection != 0, row.bSelected);
        EXPECT_EQ(g_edtClip.hDragSource, nullptr) << "the drag state is cleared";
        g_objClipSeams.fNoFile = FALSE;
    }
    CQMToken off(0x0005);
    (void)SelectOff(&off);
}

TEST_F(ClipInsertTest, StateFunctionByCommandNumber)
{
    const struct ROW {
        WORD wNumber;
        WORD wSelection;
        BYTE bClip;
        int nWant;
    } rows[] = {
        {0x0C, 0, 0, 1}, {0x0C, 0x0001, 0, 0}, {0x2F, 0x8000, 0, 0}, {0x0B, 0x0100, 0, 1},
        {0x13, 0, 0, 1}, {0x13, 0, 1, 0}, {0x185, 0, 4, 0}, {0x16, 0x0001, 1, 1},
        {0x19, 0, 0, 0}, {0x1E9, 0, 0, 0}, {0x0D, 0x0001, 1, 1}, {0x0300, 0x0001, 1, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wNumber);
        g_eng.doc.wSelection = row.wSelection;
        g_edtClip.bKind = row.bClip;
        CQMToken tok(row.wNumber);
        EXPECT_EQ(EdtClipboardCommandState(&tok), row.nWant);
    }
    g_eng.doc.wSelection = 0;
}

}  // namespace
