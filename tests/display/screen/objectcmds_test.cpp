// Tests of EditObject through the dispatcher: the commands it sends for each object code (caught
// by test handlers), the moves it asks for and their failures, and the codes it refuses.
#include "engine/enghooks.h"
#include "cmdnumbers.h"
#include "display/screen/objectcmds.h"

#include "commands/objectseams.h"
#include "commands/subdocstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each command a test handler caught: its number and its integer parameters.
std::vector<std::vector<LONG>> g_objSent;

int ObjRecordSent(CQMToken* pToken)
{
    std::vector<LONG> rec{pToken->m_wNumber};
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        rec.push_back(pToken->ParamValue(i));
    g_objSent.push_back(rec);
    return 0;
}

class EditObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_objSent.clear();
        g_edtObjSeams = {};
        EngSeamCallsClear();
        m_wOldContext = g_eng.doc.wContextKind;
        g_eng.doc.wContextKind = 0;
    }
    void TearDown() override
    {
        g_edtObjSeams = {};
        g_eng.doc.wContextKind = m_wOldContext;
        EngSeamCallsClear();
    }
    // Sends EditObject through the dispatcher (bDirect: calls it) with the parameters; its answer.
    static int Send(std::initializer_list<LONG> params, bool bDirect = false)
    {
        CQMToken tok(0x0181);
        EXPECT_EQ(tok.SetParamCount(static_cast<UINT>(params.size())), 1);
        UINT i = 0;
        for (LONG v : params)
            EXPECT_NE(tok.SetParamInteger(i++, v), 0);
        return bDirect ? EditObject(&tok) : tok.Send();
    }
    // The editing and frame steps asked for (the dispatcher's own calls left out).
    static std::vector<std::string> SeamNames()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string name = c.pszName;
            if (name.rfind("Edt", 0) == 0 || name.rfind("Frm", 0) == 0)
                v.push_back(name);
        }
        return v;
    }
    CTokTestHandler m_box{kDspCmdBoxSelectEdit, ObjRecordSent};
    CTokTestHandler m_obj{kDspCmdObjectEdit, ObjRecordSent};
    CTokTestHandler m_note{kDspCmdNoteEdit, ObjRecordSent};
    CTokTestHandler m_note2{kDspCmdNoteEdit2, ObjRecordSent};
    CTokTestHandler m_exit{kCmdSubstructureExit, CMDENTRY{ObjRecordSent, 0, 0, nullptr, 0}};
    WORD m_wOldContext = 0;
};

TEST_F(EditObjectTest, EachObjectCodeSendsItsCommand)
{
    const struct {
        const char* name;
        LONG code, second;
        int substruct;
        std::vector<std::vector<LONG>> sent;
        std::vector<std::string> seams;
    } rows[] = {
        {"a box selects and edits box n", 223, 7, 0, {{283, 7}}, {}},
        {"a box of subgroup 1", 479, 8, 0, {{283, 8}}, {}},
        {"a pasted box", 735, 9, 0, {{283, 9}}, {}},
        {"an object", 991, 4, 0, {{355, 4}}, {}},
        {"a note moves to its code and opens it", 215, 1200, 0, {{0x104}},
         {"EdtGotoCodeOfKind", "EdtGotoCodeOfKind"}},
        {"the other note kind", 727, 1200, 0, {{0x105}}, {"EdtGotoCodeOfKind", "EdtGotoCodeOfKind"}},
        {"a header is opened at its code", 214, 300, 0, {},
         {"EdtGotoCodeOfKind", "EdtGotoCodeOfKind"}},
        {"a watermark", 982, 300, 0, {},
         {"EdtGotoCodeOfKind", "EdtGotoCodeOfKind"}},
        {"a substructure outside its editing does nothing", 209, 0, kEdtSubstructNone, {}, {}},
        {"another substructure being edited is left", 465, 0, kEdtSubstructOther, {{0x103}}, {}},
        {"the current one is resumed", 209, 0, kEdtSubstructCurrent, {}, {}},
    };
    DOCWNDINFO info{};
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_objSent.clear();
        EngSeamCallsClear();
        // The state: the engine in the main text (none), in a header the window shows (current),
        // or in one the window does not show (other).
        g_eng.doc.wContextKind = r.substruct == kEdtSubstructNone ? 0 : 3;
        info.subdocKind = r.substruct == kEdtSubstructCurrent ? 3 : 0;
        ASSERT_EQ(EdtSubstructureEditState(), r.substruct);
        // A nested deferral level: the move closes one, and the outer one stays open.
        g_eng.cUpdateDefer = 2;
        EXPECT_EQ(Send({r.code, r.second, 0}), 0);
        EXPECT_EQ(g_objSent, r.sent);
        EXPECT_EQ(SeamNames(), r.seams);
        const bool bMoved = !r.seams.empty() && r.seams[0] == "EdtGotoCodeOfKind";
        EXPECT_EQ(g_eng.cUpdateDefer, bMoved ? 1 : 2) << "a move closes one deferral level";
        g_eng.cUpdateDefer = 0;
    }
    FrmSetCurDocWndInfo(pSaved);
    g_eng.doc.wContextKind = 0;
    // The move is asked for the position, then the code kind.
    EngSeamCallsClear();
    EXPECT_EQ(Send({727, 1234, 0}), 0);
    ASSERT_GE(EngSeamCalls().size(), 2u);
    EXPECT_EQ(EngSeamCalls()[0].lValue, 1234);
    EXPECT_EQ(EngSeamCalls()[1].lValue, kDspCodeKindNote2);
}

TEST_F(EditObjectTest, RefusedCodesAndFailedMovesSendNothing)
{
    const struct {
        const char* name;
        LONG code;
        WORD context;
        int gotoAnswer;
        int result;
    } rows[] = {
        {"an unknown code", 216, 0, 0, kDspObjRefused},
        {"a note already being edited", 215, 1, 0, 0},
        {"the other note already being edited", 727, 2, 0, 0},
        {"a note whose code is not there", 215, 0, 1, kDspObjRefused},
        {"a header whose code is not there", 470, 0, 1, kDspObjRefused},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_objSent.clear();
        EngSeamCallsClear();
        g_eng.doc.wContextKind = r.context;
        g_edtObjSeams.nGotoAnswer = r.gotoAnswer;
        g_eng.cUpdateDefer = 2;
        EXPECT_EQ(Send({r.code, 5, 0}, true), r.result);
        EXPECT_TRUE(g_objSent.empty());
        EXPECT_EQ(g_eng.cUpdateDefer, 2) << "no move, no deferral level closed";
        g_eng.cUpdateDefer = 0;
    }
    CQMToken bare(0x0181);
    EXPECT_EQ(EditObject(&bare), kDspObjRefused) << "no object code";
}

TEST(MarginIconCodes, OnlyTheNineIconCodes)
{
    for (WORD w : {1235, 2516, 3796, 4052, 5331, 7636, 12756, 15060, 15316})
        EXPECT_TRUE(DspIsMarginIconCode(w)) << w;
    for (WORD w : {0, 215, 1234, 7637, 0xFFFF})
        EXPECT_FALSE(DspIsMarginIconCode(w)) << w;
}

}  // namespace

#include "display/hitareas.h"
#include "display/lines/dspline.h"
#include "display/viewstate.h"
#include "engine/codewriter.h"
#include "engine/doctest.h"
#include "engine/tokenparam.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"

namespace {

// "ab", a margin-icon code 1235 (0xD3/0x04) and "cd".
class GotoIconCodeTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        ASSERT_NE(Create(), nullptr);
        EngInsertBytes(reinterpret_cast<const BYTE*>("cd"), 2, 0);
        const BYTE data[2] = {1, 2};
        ASSERT_NE(EngPutVarCodePlain(1235, 2, data), nullptr);
        EngInsertBytes(reinterpret_cast<const BYTE*>("ab"), 2, 0);
    }
    void TearDown() override
    {
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
};

TEST_F(GotoIconCodeTest, FindsTheIconWithinTheCountOfCodes)
{
    const struct {
        const char* name;
        WORD code;
        DWORD position;
        UINT count;
        int found;
    } rows[] = {
        {"the third code from the top", 1235, 0, 3, 1},
        {"the count ends before it", 1235, 0, 2, 0},
        {"from a later position", 1235, 1, 2, 1},
        {"another icon code is not there", 7636, 0, 10, 0},
        {"a position past the end", 1235, 99, 10, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspGotoIconCode(r.code, r.position, r.count), r.found);
    }
}

TEST_F(GotoIconCodeTest, TheLinesIconIsToldAsEditObjectFindsItAgain)
{
    const DWORD dwLength = EngTextLength();
    const struct {
        const char* name;
        DWORD start, end;
        bool found;
        DSPICONREF ref;
    } rows[] = {
        {"a line over the whole text", 0, dwLength, true, {1235, 0, 3}},
        {"a line from the second character", 1, dwLength, true, {1235, 1, 2}},
        {"a line that starts at the icon", 2, dwLength, true, {1235, 2, 1}},
        {"a line that ends before the icon", 0, 2, false, {}},
        {"a line after the icon", 14, dwLength, false, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EngTextMoveRawTo(15);
        DSPICONREF ref{};
        ASSERT_EQ(DspFindLineIcon(r.start, r.end, &ref), r.found);
        EXPECT_EQ(EngTextCursorOffset(), 15u) << "the cursor returns";
        if (!r.found)
            continue;
        EXPECT_EQ(ref.wCode, r.ref.wCode);
        EXPECT_EQ(ref.dwPosition, r.ref.dwPosition);
        EXPECT_EQ(ref.cCount, r.ref.cCount);
        EXPECT_EQ(DspGotoIconCode(ref.wCode, ref.dwPosition, ref.cCount), 1) << "EditObject finds the same code";
    }
}

TEST_F(GotoIconCodeTest, AMarginIconIsHitOnTheIconAtTheLinesEnd)
{
    VIEWSTATE view{};
    view.wViewMode = kVwViewPage;
    view.wMarkerWidth = 100;
    view.wMarkerHeight = 200;
    VIEWSTATE* pSavedView = g_dsp.pView;
    DSPLISTS* pSavedLists = g_dsp.pDspLists;
    const auto pfnSavedShown = g_engHooks.pfnMarginIconsShown;
    g_dsp.pView = &view;
    g_dsp.pDspLists = nullptr;
    g_engHooks.pfnMarginIconsShown = [] { return TRUE; };
    DSPLINE line{};
    line.left = 1000;
    line.width = 5000;
    line.innerLeft = 1000;
    line.innerRight = 6000;
    line.heightPage = line.heightNormal = 200;
    line.textStart = 0;
    // The icon: ending at the line's end (6000), 200 high and 200 x 100 / 200 = 100 wide.
    const struct {
        const char* name;
        WORD viewMode;
        LONG x, y;
        UINT cMax;
        UINT added;
    } rows[] = {
        {"on the icon", kVwViewPage, 5950, 400, 10, 3},
        {"left of it, on the text", kVwViewPage, 5890, 400, 10, 0},
        {"right of it, past the line's end", kVwViewPage, 6000, 400, 10, 0},
        {"below the line", kVwViewPage, 5950, 500, 10, 0},
        {"no room for three cells", kVwViewPage, 5950, 400, 2, 0},
        {"a wide line of the normal view shows boxes, no icon", kVwViewDraft, 5950, 400, 10, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        TOKENPARAM cells[10] = {};
        UINT cCells = 0;
        EXPECT_EQ(DspMarginIconAt(line, 0, r.x, r.y, 300, cells, &cCells, r.cMax), r.added);
        ASSERT_EQ(cCells, r.added);
        if (r.added == 3) {
            EXPECT_EQ(cells[0].GetValue(), 1235);
            EXPECT_EQ(cells[1].GetValue(), 0);
            EXPECT_EQ(cells[2].GetValue(), 3);
        }
    }
    g_dsp.pView = pSavedView;
    g_dsp.pDspLists = pSavedLists;
    g_engHooks.pfnMarginIconsShown = pfnSavedShown;
}

}  // namespace

#include "display/screen/tooltip.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"

namespace {

TEST(DspCreateToolTip, OneActiveToolOverTheWindowOrNone)
{
    HWND h = CreateWindowExA(0, "STATIC", "icon", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(h, nullptr);
    HWND hTip = DspCreateToolTip(reinterpret_cast<UINT_PTR>(h), h, std::make_unique<std::string>("A comment"));
    ASSERT_NE(hTip, nullptr);
    char szClass[64] = {};
    GetClassNameA(hTip, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, TOOLTIPS_CLASSA);
    EXPECT_NE(GetWindowLongA(hTip, GWL_STYLE) & TTS_ALWAYSTIP, 0);
    EXPECT_EQ(SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(GetParent(hTip) == h || GetWindow(hTip, GW_OWNER) == h, true) << "owned by the window";
    DestroyWindow(hTip);
    // An id that names no window: no tool, no tip.
    EXPECT_EQ(DspCreateToolTip(0x1234, h, std::make_unique<std::string>("lost")), nullptr);
    HWND hNoText = DspCreateToolTip(reinterpret_cast<UINT_PTR>(h), h, nullptr);
    EXPECT_NE(hNoText, nullptr) << "a tool without text";
    DestroyWindow(hNoText);
    DestroyWindow(h);
}

}  // namespace

#include "boxes/dropseams.h"
#include "boxes/model/boxlist.h"
#include "display/screen/highlight.h"
#include "display/screen/screenctx.h"
#include "engine/steptest.h"
#include "objects/pasteseams.h"
#include "display/dspstate.h"

namespace {

// "abc" with the cursor after "a"; the drop marker at (600, 900).
class PasteObjectTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("a"), Ch("bc")}, 1);
        g_objSent.clear();
        g_objPasteSeams = {};
        g_boxDropSeams = {};
        g_dspScreen.trackRect = RECT{600, 900, 700, 901};
        Calls();
    }
    void TearDown() override
    {
        g_objPasteSeams = {};
        g_boxDropSeams = {};
        g_dspScreen.trackRect = RECT{};
        g_eng.dwStateFlags = 0;
        StepTest::TearDown();
    }
    static int Paste()
    {
        CQMToken tok(0x0185);
        return tok.Send();
    }
    static CMDENTRY Rec() { return CMDENTRY{ObjRecordSent, 0, 0, nullptr, 0}; }
    CTokTestHandler m_select{kDspCmdBoxSelectEdit, Rec()};
    CTokTestHandler m_after{kCmdBoxOverlap, Rec()};
    CTokTestHandler m_position{kDspCmdBoxPosition, Rec()};
    CTokTestHandler m_object{kDspCmdObjectEdit, Rec()};
};

TEST_F(PasteObjectTest, APastedBoxOrObjectIsSelectedAndPlacedAtTheDropPoint)
{
    const struct {
        const char* name;
        WORD code;
        int selected;
        DWORD state;
        std::vector<std::vector<LONG>> sent;
        std::vector<LONG> placed;
    } rows[] = {
        {"a box: selected, then positioned by command", 735, 0, 0, {{283, 5}, {299}, {316, 600, 900}}, {}},
        {"a box during a drag: placed by the box engine", 735, 0, kDspStateModeOwnsCursor, {{283, 5}, {299}}, {600, 900}},
        {"another box is selected: left as it is", 735, 1, 0, {}, {}},
        {"an object: edited and placed", 991, 0, 0, {{355, 5}}, {600, 900}},
        {"another code: nothing more", 223, 0, 0, {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), Ch("bc")}, 1);
        g_objSent.clear();
        EngSeamCallsClear();
        g_objPasteSeams.wInsertCode = r.code;
        // Another selected box: a node of the selection list.
        BOXSELNODE node{nullptr, nullptr};
        BoxLists().pSelection = r.selected != 0 ? &node : nullptr;
        // The pasted code lands after "a": the box list holds it as box 4.
        (void)BoxListNode(0, 4, BOXPOS{1, 0}, nullptr);
        g_eng.dwStateFlags = r.state;
        EXPECT_EQ(Paste(), 0);
        BoxLists().pSelection = nullptr;
        BoxListsFree();
        EXPECT_EQ(SeamValues("ObjPasteCommand"), std::vector<LONG>{0x0185});
        EXPECT_EQ(g_objSent, r.sent);
        EXPECT_EQ(SeamValues("BoxPlaceAtDropPoint"), r.placed);
        EXPECT_EQ(Cursor(), 1u) << "back where the paste began";
    }
}

TEST_F(PasteObjectTest, AFailedPasteOrARefusedDropEndsThere)
{
    g_objPasteSeams.wInsertCode = 735;
    g_boxDropSeams.fDropRefused = TRUE;
    EXPECT_EQ(Paste(), 0);
    EXPECT_TRUE(g_objSent.empty());
    g_boxDropSeams.fDropRefused = FALSE;
    g_objPasteSeams.nAnswer = 5;
    CQMToken tok(0x0185);
    EXPECT_EQ(PasteObject(&tok), 5);
    EXPECT_TRUE(g_objSent.empty());
    EXPECT_TRUE(SeamValues("BoxPlaceAtDropPoint").empty());
}

}  // namespace
