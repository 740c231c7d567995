// styledlg_test.cpp: the system style a name stands for, and the wait for the modeless editor,
// which ends when the editor's window is destroyed by a message the loop delivers.
#include "codes/styledlg.h"

#include "engine/nametable.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"
#include "support/testhome.h"

#include <fstream>
#include <string>
#include <vector>

namespace style_dlg_test {

// The pointer leads into the string's own buffer, so it is good only while that string lives. A
// temporary made in the argument, as in W16(r.name), lasts until the end of the full expression,
// which covers the call it is passed to.
LPCWSTR16 W16(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// The short name of system number s is resource text 2059 + 2 (s - 16), of 236 and 237 text 2281
// and 2283.
UINT NameText(UINT s)
{
    // Style 98 gives 2059 + 2 * 82 = 2223 and 126 gives 2279, so 236 with 2281 follows directly on
    // 126.
    return s >= 236 ? 2281 + 2 * (s - 236) : 2059 + 2 * (s - 16);
}

// Writes a small resource file with chosen names, so that the expected numbers do not hang on the
// real name texts.
class SystemStyleNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngNameTableReset();
        const std::vector<RESMODULE> modules = {{0, {
            {NameText(40), "Low"}, {NameText(98), "Alpha"}, {NameText(99), "Twice"},
            {NameText(100), "twice"}, {NameText(126), "Zebra"}, {NameText(236), "Body"},
            {NameText(237), "Quote"},
        }}};
        const std::vector<uint8_t> image = ResWriteImage(modules);
        const std::string strPath = TestHome() + "/stylenames.qrs";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // WresUseFile opens the same path.
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        ASSERT_TRUE(WresUseFile(strPath.c_str()));
    }
    void TearDown() override
    {
        EngNameTableReset();
        WresReset();
    }
};

TEST_F(SystemStyleNames, ANameGivesTheFirstSystemStyleFrom98OfThatName)
{
    struct ROW {
        const char16_t* name;
        BYTE bWant;
    } rows[] = {
        {u"Alpha", 98},
        {u"ALPHA", 98},
        {u"twice", 99},     // 99 and 100 share it: the first
        {u"Zebra", 126},
        {u"body", 236},
        {u"Quote", 237},
        {u"Low", kStyNoSystemStyle},       // a system style below 98 goes by its packed number
        {u"Nobody", kStyNoSystemStyle},
        {u"", kStyNoSystemStyle},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.name, r.name + std::char_traits<char16_t>::length(r.name)));
        EXPECT_EQ(StySystemStyleNumber(W16(r.name)), r.bWant);
    }
    // Null is passed directly, because W16 would first have to build a string from it.
    EXPECT_EQ(StySystemStyleNumber(nullptr), kStyNoSystemStyle);
}

class EditorWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        // DefWindowProcA answers WM_CLOSE by destroying the window, so a close that is dispatched
        // is enough to end the editor.
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmEditorWaitTest";
        RegisterClassA(&wc);
        m_hEditor = CreateWindowExA(0, "QmEditorWaitTest", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hEditor, nullptr);
    }
    void TearDown() override
    {
        // The first test destroys the window itself, the second leaves it standing.
        if (IsWindow(m_hEditor))
            DestroyWindow(m_hEditor);
        // Empties the thread's queue, since a message left there would reach the next test's wait.
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND m_hEditor = nullptr;
};

TEST_F(EditorWait, EndsWhenAPostedMessageClosesTheEditor)
{
    // Posted, not sent: the window is still alive when the wait begins, so it can go only if the
    // loop dispatches the message.
    ASSERT_TRUE(PostMessageA(m_hEditor, WM_CLOSE, 0, 0));
    EXPECT_TRUE(StyWaitForEditorClose(m_hEditor));
    EXPECT_FALSE(IsWindow(m_hEditor));
    EXPECT_TRUE(StyWaitForEditorClose(m_hEditor)) << "a window already gone: no wait";
}

TEST_F(EditorWait, AQuitEndsTheWaitAndIsPostedAgainForTheOuterLoop)
{
    PostQuitMessage(7);
    EXPECT_FALSE(StyWaitForEditorClose(m_hEditor));
    EXPECT_TRUE(IsWindow(m_hEditor)) << "the editor stays";
    MSG msg{};
    // PM_REMOVE takes the quit out of the queue again; its exit code 7 must have survived the
    // wait.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(7));
}

}  // namespace style_dlg_test
