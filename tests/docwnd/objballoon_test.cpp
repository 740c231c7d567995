// objballoon_test.cpp: the comment code's fields and the object commands over a real engine text
// holding comment codes: EditObject recorded and standing in by moving the cursor to the offset
// in the record's first value, every other command recorded with its cells.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "engine/instest.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/balloons.h"
#include "docwnd/comments.h"
#include "docwnd/contextmenu.h"
#include "display/viewstate.h"
#include "docwnd/tokentext.h"
#include "core/filname.h"
#include "engine/codes.h"
#include "files/namepacket.h"
#include "files/namesetter.h"
#include "platform/maker/wres/wres.h"
#include "support/seamcalls.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndinfo.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "platform/win/win32.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_objTokens;

int ObjRecord(CQMToken* pToken)
{
    g_objTokens.push_back(DocTestTokenText(pToken));
    return 0;
}

// EditObject in the tests: the cursor goes before the code at the offset the record names.
int ObjGoToRecord(CQMToken* pToken)
{
    g_objTokens.push_back(DocTestTokenText(pToken));
    const DWORD dwTo = DWORD(pToken->ParamValue(1));
    const DWORD c = EngTextCursorOffset();
    if (dwTo > c)
        EngTextMoveForwardLong(LONG(dwTo - c));
    else
        EngTextMoveBackLong(LONG(c - dwTo));
    return 0;
}

// The dialog and clipboard commands the object commands send are taken by the external token
// handler, which sees a command before the availability tests.
int ObjTakeExtended(CQMToken* pToken)
{
    if (pToken->m_wNumber < 0x8000)
        return -93;
    return ObjRecord(pToken);
}

class ObjCommandTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        g_objTokens.clear();
        g_vwCommentSwitch = VWCOMMENTSWITCHES{};
        m_handlers.push_back(std::make_unique<CTokTestHandler>(kCmdEditObject, CMDENTRY{ObjGoToRecord, 0, 0, nullptr, 0}));
        m_pfnSavedExternal = TestTokenHook();
        TestSetTokenHook(ObjTakeExtended);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_handlers.clear();
        TestSetTokenHook(m_pfnSavedExternal);
        g_vwCommentSwitch = VWCOMMENTSWITCHES{};
        InsTest::TearDown();
    }
    // A comment code naming packet wPacket with the formatter's four words (height + 2, top,
    // measured width, final width) when cbExtra is 8; fewer extra bytes make it short.
    static BYTES Comment(WORD wPacket, UINT cbExtra = 8, WORD wHeight = 240, WORD wWidth = 1200)
    {
        const WORD ids[1] = {wPacket};
        VARCODEDEF def{0xD4, 0x1D, kVarFlagHasIds};
        def.pIds = ids;
        def.nIds = 1;
        def.cbExtra = cbExtra;
        BYTES v = EngVarCodeMake(def);
        const WORD words[4] = {wHeight, 0, 999, wWidth};
        const size_t at = v.size() - 3 - cbExtra;
        for (UINT i = 0; i < cbExtra && i < 8; ++i)
            v[at + i] = BYTE(words[i / 2] >> ((i % 2) * 8));
        return v;
    }
    // A hit list of records as the context menu hands it on: (key, first, second) each.
    static int Send(int (*pfn)(CQMToken*), std::vector<std::array<LONG, 3>> records)
    {
        CQMToken tok(kCmdDeleteComment);
        (void)tok.SetParamCount(UINT(records.size() * 3));
        for (size_t i = 0; i < records.size(); ++i)
            for (size_t c = 0; c < 3; ++c)
                (void)tok.SetParamInteger(UINT(3 * i + c), records[i][c]);
        return pfn(&tok);
    }

    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
    TESTTOKHOOK m_pfnSavedExternal = nullptr;
};

TEST_F(ObjCommandTest, CommentFieldsAreReadOnlyFromAWholeCode)
{
    struct ROW {
        const char* name;
        BYTES code;
        bool fRead;
    };
    const ROW rows[] = {
        {"whole", Comment(7), true},
        {"short formatter area", Comment(7, 4), false},
        {"no formatter area", Comment(7, 0), false},
        {"another code", VI(0x31D4, {7}, {}, 0), false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), row.code, Ch("b")}, 1);
        VWCOMMENTFIELDS f{};
        EXPECT_EQ(VwReadCommentFields(&f), row.fRead);
        if (row.fRead) {
            EXPECT_EQ(f.wPacket, 7);
            EXPECT_EQ(f.lHeight, 240);
            EXPECT_EQ(f.lWidth, 1200);
        } else {
            EXPECT_EQ(f.wPacket, 0);
        }
    }
}

TEST_F(ObjCommandTest, DeleteRemovesTheLastCommentOfTheListAndNothingWithoutOne)
{
    Packet(7);
    Packet(8);
    const BYTES first = Comment(7);
    const BYTES second = Comment(8);
    Make({Ch("ab"), first, Ch("c"), second, Ch("d")}, 0);
    const LONG lFirst = 2;
    const LONG lSecond = LONG(2 + first.size() + 1);
    // A box record, then two comments: the last comment goes.
    EXPECT_EQ(Send(DeleteComment, {{0x00DF, 0, 0}, {0x1DD4, lFirst, 0}, {0x1DD4, lSecond, 0}}), 1);
    EXPECT_EQ(g_objTokens, std::vector<std::string>{"0x0181 7636 " + std::to_string(lSecond) + " 0"});
    ExpectText({Ch("ab"), first, Ch("cd")});
    EXPECT_EQ(g_eng.fDocChanged, 1);

    // No record with the comment's key: nothing is placed and nothing goes.
    g_objTokens.clear();
    EXPECT_EQ(Send(DeleteComment, {{0x00DF, 0, 0}, {0x0BD0, 1, 1}}), 1);
    EXPECT_TRUE(g_objTokens.empty());
    ExpectText({Ch("ab"), first, Ch("cd")});
    EXPECT_EQ(Send(DeleteComment, {}), 1) << "no parameters: nothing";
    EXPECT_TRUE(g_objTokens.empty());
}

TEST_F(ObjCommandTest, SwitchesChooseTheSoundClipOrTheTabSetCode)
{
    const BYTES clip = VI(0x31D4, {}, {}, 0);
    Make({Ch("a"), Comment(7), clip, Ch("b")}, 0);
    const LONG lClip = LONG(1 + Comment(7).size());
    g_vwCommentSwitch.fSoundClip = true;
    EXPECT_EQ(Send(DeleteComment, {{0x1DD4, 1, 0}, {0x31D4, lClip, 0}}), 1);
    EXPECT_EQ(g_objTokens, std::vector<std::string>{"0x0181 12756 " + std::to_string(lClip) + " 0"});
    ExpectText({Ch("a"), Comment(7), Ch("b")});
}

TEST_F(ObjCommandTest, EditOpensEachObjectByItsKind)
{
    struct ROW {
        const char* name;
        LONG lKey;
        std::string sent;     // the command after EditObject, empty for none
    };
    const ROW rows[] = {
        {"subdocument link", 0x09D4, "0x8011"},
        {"condensed", 0x0ED4, "0x8040"},
        {"condensed 2", 0x0FD4, "0x8040"},
        {"endnote placement", 0x14D3, "0x80CB"},
        {"comment", 0x1DD4, "0x81FF"},
    };
    Make({Ch("ab")}, 0);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_objTokens.clear();
        // EditComment looks only for comments; the others come through VwEditObjectByKind.
        if (row.lKey == 0x1DD4) {
            EXPECT_EQ(Send(EditComment, {{0x00DF, 0, 0}, {row.lKey, 1, 0}}), 1);
        } else {
            TOKENPARAM cells[3];
            for (int c = 0; c < 3; ++c)
                (void)cells[c].SetInteger(c == 0 ? row.lKey : c == 1 ? 1 : 0, 0);
            VwEditObjectByKind(nullptr, cells);
        }
        EXPECT_EQ(g_objTokens, (std::vector<std::string>{"0x0181 " + std::to_string(row.lKey) + " 1 0", row.sent}));
    }
    g_objTokens.clear();
    EXPECT_EQ(Send(EditComment, {{0x31D4, 1, 0}}), 1) << "a sound clip is no comment";
    EXPECT_TRUE(g_objTokens.empty());
}

TEST_F(ObjCommandTest, CutAndCopySelectTheCodeAndSendTheClipboardCommand)
{
    Packet(7);
    const BYTES code = Comment(7);
    Make({Ch("ab"), code, Ch("c")}, 0);
    EXPECT_EQ(Send(CommentCopy, {{0x1DD4, 2, 0}}), 1);
    EXPECT_EQ(g_objTokens, (std::vector<std::string>{"0x0181 7636 2 0", "0x8107"}));
    g_objTokens.clear();
    EXPECT_EQ(Send(CommentCut, {{0x1DD4, 2, 0}}), 1);
    EXPECT_EQ(g_objTokens, (std::vector<std::string>{"0x0181 7636 2 0", "0x8106"}));
    g_objTokens.clear();
    EXPECT_EQ(Send(CommentCut, {{0x0BD0, 2, 0}}), 1) << "no comment in the list: nothing is cut";
    EXPECT_TRUE(g_objTokens.empty());
}

} // namespace

namespace {

constexpr char kObjBalloonClass[] = "ObjBalloonTest";

// A document window with its view, known to the frame while the object lives.
struct BALLOONWINDOW {
    HWND hWnd = nullptr;
    VIEWSTATE view{};
    DOCWNDINFO info{};
    CHostDlgStage hostDlg;   // the record the balloon's window finds
    BALLOONWINDOW()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kObjBalloonClass;
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, kObjBalloonClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                               nullptr);
        view.hWnd = hWnd;
        view.scaleH = view.scaleV = VWSCALE{1, 1, 1};
        info.frameWnd = hWnd;
        info.view = &view;
        hostDlg.Show(&info);
    }
    ~BALLOONWINDOW()
    {
        DestroyWindow(hWnd);
    }
    BALLOONWINDOW(const BALLOONWINDOW&) = delete;
    BALLOONWINDOW& operator=(const BALLOONWINDOW&) = delete;
};

TEST_F(ObjCommandTest, ACommentBalloonTakesTheCommentsSizeAndItsPacket)
{
    BALLOONWINDOW w;
    const HWND hWnd = w.hWnd;
    VIEWSTATE& view = w.view;
    view.wCaretHide = 1;

    Packet(7);
    Make({Ch("a"), Comment(7, 8, /*wHeight=*/40, /*wWidth=*/60), Ch("b")}, 0);
    TOKENPARAM cells[3];
    (void)cells[0].SetInteger(0x1DD4, 0);
    (void)cells[1].SetInteger(1, 0);
    (void)cells[2].SetInteger(0, 0);
    EXPECT_EQ(VwOpenObjectBalloon(hWnd, cells), 1);
    ASSERT_NE(g_vwObjBalloon.pBalloon, nullptr);
    EXPECT_EQ(g_vwObjBalloon.pBalloon->rcBox.right - g_vwObjBalloon.pBalloon->rcBox.left, 70) << "width + 10";
    EXPECT_EQ(g_vwObjBalloon.pBalloon->rcBox.bottom - g_vwObjBalloon.pBalloon->rcBox.top, 50) << "height + 10";
    EXPECT_EQ(VwBalloonPacket(), 7);
    EXPECT_EQ(view.wCaretHide, 2) << "one more hide count while it is open";
    EXPECT_EQ(EngTextCursorOffset(), 0u) << "the cursor is back";
    VwCloseObjectBalloon();
    EXPECT_EQ(view.wCaretHide, 1);
    EXPECT_EQ(g_vwObjBalloon.pBalloon, nullptr);

    // A comment code without the formatter's words shows nothing and leaves the caret alone.
    Make({Ch("a"), Comment(7, 4), Ch("b")}, 0);
    EXPECT_EQ(VwOpenObjectBalloon(hWnd, cells), 1);
    EXPECT_EQ(g_vwObjBalloon.pBalloon, nullptr);
    EXPECT_EQ(view.wCaretHide, 1);
}

// A sub-document's balloon names the file the code links, as the code's detailed description
// gives it (the plain one is the code's name alone).
TEST_F(ObjCommandTest, ASubDocumentsBalloonNamesItsFile)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    BALLOONWINDOW w;

    FILNAMEHOLDER h;
    FilNameInitForm(&h, kQmfnAnsi, "/docs/chapter2.qmd");
    const WORD wFile = WORD(FilNameStoreInPacket(&h, m_pArea, 0, 0x40, 0, 0, kFilNameModeChild));
    FilNameDestroy(&h);
    ASSERT_NE(wFile, 0);
    VARCODEDEF def{0xD4, 0x09, kVarFlagHasIds};
    def.pIds = &wFile;
    def.nIds = 1;
    Make({Ch("a"), EngVarCodeMake(def), Ch("b")}, 0);
    TOKENPARAM cells[3];
    (void)cells[0].SetInteger(0x09D4, 0);
    (void)cells[1].SetInteger(1, 0);
    (void)cells[2].SetInteger(0, 0);
    EXPECT_EQ(VwOpenObjectBalloon(w.hWnd, cells), 1);
    ASSERT_NE(g_vwObjBalloon.pBalloon, nullptr);
    const std::vector<WCHAR16>& text = g_vwObjBalloon.pBalloon->text;
    const std::u16string strShown(text.begin(), std::find(text.begin(), text.end(), WCHAR16(0)));
    std::string strName = WresLoadText(kWresModuleLanguage, 5890);
    strName = strName.substr(0, strName.find('~'));
    EXPECT_EQ(strShown.substr(0, strName.size()), std::u16string(strName.begin(), strName.end()));
    EXPECT_NE(strShown.find(u"/docs/chapter2.qmd"), std::u16string::npos) << "the sub-document's file";
    VwCloseObjectBalloon();
    WresReset();
}

} // namespace

namespace {

// Sub-menu 3 offers the comment's information only for one comment whose record (read from
// offset 4 of its packet) has the author flag 1 and a first character of the author's name.
TEST_F(ObjCommandTest, TheInformationItemNeedsOneCommentWithAnAuthorsRecord)
{
    struct ROW {
        const char* name;
        BYTE bAuthor;             // the record's first byte (packet offset 4)
        WORD wFirstChar;          // the name's first character (packet offset 18)
        DWORD cbPacket;           // the packet's size
        int cComments;            // comment records in the hit list
        bool fOffered;
    };
    const ROW rows[] = {
        {"an author with a name", 1, 'J', 40, 1, true},
        {"no author flag", 0, 'J', 40, 1, false},
        {"another flag", 2, 'J', 40, 1, false},
        {"an empty name", 1, 0, 40, 1, false},
        {"a record too short for the name", 1, 'J', 18, 1, false},
        {"two comments", 1, 'J', 40, 2, false},
        {"no comment", 1, 'J', 40, 0, false},
    };
    WORD wPacket = 20;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ++wPacket;
        ASSERT_EQ(forceNewPrefix(m_pArea, wPacket, 40, 0, LONG(row.cbPacket)), wPacket);
        BYTE record[40] = {};
        record[4] = row.bAuthor;
        if (row.cbPacket >= 20) {
            record[18] = BYTE(row.wFirstChar);
            record[19] = BYTE(row.wFirstChar >> 8);
        }
        ASSERT_EQ(writePrefixData(m_pArea, wPacket, 0, record, LONG(row.cbPacket)), LONG(row.cbPacket));
        Make({Ch("ab"), Comment(wPacket), Ch("c")}, 0);
        std::vector<std::array<LONG, 3>> hits = {{0x00DF, 0, 0}};
        for (int i = 0; i < row.cComments; ++i)
            hits.push_back({0x1DD4, 2, 0});
        std::vector<TOKENPARAM> cells(hits.size() * 3);
        for (size_t i = 0; i < hits.size(); ++i)
            for (size_t c = 0; c < 3; ++c)
                (void)cells[3 * i + c].SetInteger(hits[i][c], 0);
        g_objTokens.clear();
        EXPECT_EQ(VwCommentInfoOffered(cells.data(), int(cells.size())), row.fOffered);
        if (row.cComments == 1) {
            EXPECT_EQ(g_objTokens, std::vector<std::string>{"0x0181 7636 2 0"}) << "the comment is selected";
        }
        for (TOKENPARAM& c : cells)
            c.Release();
    }
}

} // namespace

namespace {

// The balloon's comment selected again (and stepped over); a balloon showing anything else, or
// no balloon and no strip icon, selects nothing.
TEST_F(ObjCommandTest, TheBalloonsCommentIsSelectedAgainAndSteppedOver)
{
    Packet(7);
    const BYTES code = Comment(7);
    Make({Ch("ab"), code, Ch("c")}, 0);
    BALLOON balloon{};
    g_vwObjBalloon.pBalloon = &balloon;
    struct ROW {
        const char* name;
        LONG lKey;
        int (*pfn)();
        int nResult;
        DWORD dwCursor;           // where the cursor stands afterwards
        std::vector<std::string> tokens;
    };
    const ROW rows[] = {
        {"reselected", 0x1DD4, VwReselectBalloonComment, 1, 2, {"0x0181 7636 2 0"}},
        {"stepped over", 0x1DD4, VwStepOverBalloonComment, 1, DWORD(2 + code.size()), {"0x0181 7636 2 0"}},
        {"a marked object is no comment", 0x09D4, VwReselectBalloonComment, 0, 0, {}},
        {"nor stepped over", 0x09D4, VwStepOverBalloonComment, 0, 0, {}},
        {"the object selected whatever it is", 0x09D4, VwSelectBalloonObject, 0, 2, {"0x0181 2516 2 0"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GoTo(0);
        (void)g_vwObjBalloon.cells[0].SetInteger(row.lKey, 0);
        (void)g_vwObjBalloon.cells[1].SetInteger(2, 0);
        (void)g_vwObjBalloon.cells[2].SetInteger(0, 0);
        g_objTokens.clear();
        EXPECT_EQ(row.pfn(), row.nResult);
        EXPECT_EQ(EngTextCursorOffset(), row.dwCursor);
        EXPECT_EQ(g_objTokens, row.tokens);
    }
    // No balloon and no strip: nothing to select again.
    g_vwObjBalloon.pBalloon = nullptr;
    (void)g_vwObjBalloon.cells[0].SetInteger(0x1DD4, 0);
    g_objTokens.clear();
    EXPECT_EQ(VwReselectBalloonComment(), 0);
    EXPECT_TRUE(g_objTokens.empty());
    for (TOKENPARAM& c : g_vwObjBalloon.cells)
        c.Release();
}

} // namespace
