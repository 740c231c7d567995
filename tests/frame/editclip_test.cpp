// editclip_test.cpp: the clipboard commands of the Edit menu in a started program. Cut and Copy take
// the selection into the program's own clip (Cut takes it out of the text); Paste is offered once
// there is something to paste and puts it in at the insertion point, as often as it is asked.
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/availability.h"
#include "core/idle.h"
#include "core/senders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "engine/brackets.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr BYTE kBracketLead = 0xF1;   // an undo bracket: lead byte, kind, two bytes, lead byte
constexpr BYTE kVarCodeFirst = 0xD0;  // codes with their size in bytes 2 and 3
constexpr BYTE kVarCodeLast = 0xEF;
constexpr BYTE kSoftSpace = 0x80;

void Drain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// The current document's characters as a reader sees them (codes, brackets and the runs kept
// for undo left out); the cursor stays where it was.
std::string ReadableText()
{
    const DWORD dwAfter = EngTextCursorDistance();
    EngTextMoveForwardLong(LONG(dwAfter));
    DWORD cb = EngTextLength();
    std::string raw(cb, '\0');
    EngTextCopyBefore(reinterpret_cast<BYTE*>(raw.data()), 0, &cb);
    raw.resize(cb);
    EngTextMoveBackLong(LONG(dwAfter));
    std::string s;
    int nKept = 0;
    for (size_t i = 0; i < raw.size();) {
        const BYTE b = BYTE(raw[i]);
        if (b == kBracketLead && i + 1 < raw.size()) {
            if (BYTE(raw[i + 1]) == kEngBrOpen)
                ++nKept;
            else if (BYTE(raw[i + 1]) == kEngBrClose)
                --nKept;
            i += kEngBracketSize;
            continue;
        }
        if (nKept > 0) {
            ++i;
            continue;
        }
        if (b >= kVarCodeFirst && b <= kVarCodeLast && i + 3 < raw.size()) {
            i += std::max<size_t>(1, BYTE(raw[i + 2]) | (BYTE(raw[i + 3]) << 8));
            continue;
        }
        if (b == kSoftSpace)
            s += ' ';
        else if (b >= 0x20 && b < 0x7F)
            s += char(b);
        ++i;
    }
    return s;
}

class EditClipTest : public ::testing::Test {
protected:
    CBootResources m_boot;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        WresReset();
    }

    static void Type(const char* psz)
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        for (const char* p = psz; *p != '\0'; ++p)
            SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
        (void)VwFlushTypedChars();
    }
    static void Menu(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Drain();
    }
    static bool Offered(WORD wCommand)
    {
        CQMToken tok(wCommand);
        return TokCheckAvailable(&tok) != 0;
    }
};

// The commands come as the menu sends them: WM_COMMAND to the main frame.
TEST_F(EditClipTest, PasteIsOfferedAfterCopyAndPutsTheCopyInAtTheInsertionPoint)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    Drain();
    Type("ab");
    EXPECT_FALSE(Offered(kCmdEditPaste)) << "nothing copied yet";

    ASSERT_EQ(TokSendIntegers(kCmdPosLineBeg, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectLineEnd, {}), 0);
    Menu(kCmdEditCopy);
    // The selection ends, or the move would carry it on and the paste would replace it.
    ASSERT_EQ(TokSendIntegers(kCmdSelectOff, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);

    ASSERT_EQ(ReadableText(), "ab") << "copying changes nothing";
    EXPECT_TRUE(Offered(kCmdEditPaste));

    Menu(kCmdEditPaste);
    EXPECT_EQ(ReadableText(), "abab");
    Menu(kCmdEditPaste);
    EXPECT_EQ(ReadableText(), "ababab") << "the clip stays for the next paste";
}

TEST_F(EditClipTest, CutTakesTheSelectionOutAndPasteBringsItBack)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    Drain();
    Type("abcd");
    ASSERT_EQ(TokSendIntegers(kCmdPosLineBeg, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdPosCharNext, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectCharNext, {}), 0);
    ASSERT_EQ(TokSendIntegers(kCmdSelectCharNext, {}), 0);
    EXPECT_TRUE(Offered(kCmdEditCut)) << "something is selected";
    Menu(kCmdEditCut);
    EXPECT_EQ(ReadableText(), "ad");
    EXPECT_FALSE(Offered(kCmdEditCut)) << "nothing is selected after the cut";
    ASSERT_EQ(TokSendIntegers(kCmdPosDocBottom, {}), 0);
    EXPECT_EQ(ReadableText(), "ad") << "the cursor moves without a selection";
    Menu(kCmdEditPaste);
    EXPECT_EQ(ReadableText(), "adbc");
}

}  // namespace
