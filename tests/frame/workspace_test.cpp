// The workspace written at exit: the key made afresh, one 352-byte record per document window
// with a path, read back byte by byte, and the count.
#include "core/regkey.h"
#include "core/startdocs.h"
#include "files/docnumbers.h"
#include "frame/docframefixture.h"
#include "frame/docwndinfo.h"
#include "frame/exitseams.h"
#include "frame/workspace.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DWORD WsTestLong(const std::vector<BYTE>& v, DWORD at)
{
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<DWORD>(v[at + 3]) << 24);
}

class WorkspaceTest : public DocFrameFixture {
protected:
    // The written workspace goes with the test: a later start would reopen its documents.
    void TearDown() override
    {
        CSysRegKey(kAppProductKey).DeleteSubKey(kAppWorkspaceSubKey);
        DocFrameFixture::TearDown();
    }
    // The value's type and bytes under the workspace key; type 0 when it is not there.
    static std::vector<BYTE> Value(const char* pszName, DWORD* pdwType)
    {
        CSysRegKey key((std::string(kAppProductKey) + "\\" + kAppWorkspaceSubKey).c_str());
        std::vector<BYTE> v(1024);
        DWORD cb = static_cast<DWORD>(v.size());
        BOOL fProtected = FALSE;
        *pdwType = 0;
        if (!key.IsOpen() || key.QueryValue(pszName, pdwType, &fProtected, v.data(), &cb, FALSE) != 0) {
            *pdwType = 0;
            return {};
        }
        v.resize(cb);
        return v;
    }
    static void Name(HWND hFrame, const char* pszPath, int nKind = kDocKindOrdinary, WORD wNumber = 0)
    {
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        ASSERT_NE(pInfo, nullptr);
        // The untitled number the window took goes back before another replaces it, or it
        // stays taken for the windows of the tests that follow.
        if (pInfo->documentNumber != 0 && pInfo->documentNumber != wNumber)
            FilFreeUntitledNumber(pInfo->documentNumber, pInfo->numberTable);
        pInfo->fileName = pszPath;
        pInfo->documentKind = nKind;
        pInfo->documentNumber = wNumber;
    }
};

TEST_F(WorkspaceTest, EachNamedWindowGetsItsRecordAndTheCountFollows)
{
    const HWND hFirst = OpenFrame();
    const HWND hBlank = OpenFrame();
    const HWND hMacro = OpenFrame();
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    Name(hFirst, "/docs/first.qmd");
    Name(hBlank, "");
    Name(hMacro, "/docs/macro.qxm", kDocKindMacro, 3);
    const std::string strLong(400, 'x');   // longer than the record's path field
    Name(hSecond, ("/" + strLong).c_str());
    ShowWindow(hSecond, SW_HIDE);          // hidden frames are written too

    // A value left from an earlier run goes with the key.
    {
        CSysRegKey stale((std::string(kAppProductKey) + "\\" + kAppWorkspaceSubKey).c_str());
        const BYTE ab[1] = {1};
        stale.SetValue("Document9", kSysRegTypeRaw, ab, 1, FALSE, FALSE);
    }

    ASSERT_TRUE(FrmWriteWorkspace());

    DWORD dwType = 0;
    const std::vector<BYTE> count = Value(kWorkspaceCountValue, &dwType);
    EXPECT_EQ(dwType, 0x8000000Bu);
    ASSERT_EQ(count.size(), 2u);
    EXPECT_EQ(count[0] | (count[1] << 8), 2) << "the blank window and the numbered macro are left out";
    (void)Value("Document9", &dwType);
    EXPECT_EQ(dwType, 0u) << "the key was made afresh";
    (void)Value("Document3", &dwType);
    EXPECT_EQ(dwType, 0u);

    // The frames are walked in the client's order; find each record by its path.
    std::vector<BYTE> recFirst, recSecond;
    for (const char* pszName : {"Document1", "Document2"}) {
        SCOPED_TRACE(pszName);
        const std::vector<BYTE> rec = Value(pszName, &dwType);
        EXPECT_EQ(dwType, 0x80000001u);
        ASSERT_EQ(rec.size(), 352u);
        (rec[1] == 'd' ? recFirst : recSecond) = rec;
    }
    ASSERT_FALSE(recFirst.empty());
    ASSERT_FALSE(recSecond.empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recFirst.data())), "/docs/first.qmd");
    EXPECT_EQ(recSecond[259], 0) << "a path too long for its field is cut and terminated";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recSecond.data())).size(), 259u);
    for (DWORD i = 260; i < 300; ++i)
        EXPECT_EQ(recFirst[i], 0) << "reserved byte " << i;

    // The placement as the frame reports it, field by field.
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(hFirst, &wp));
    const LONG want[11] = {44, LONG(wp.flags), LONG(wp.showCmd), wp.ptMinPosition.x, wp.ptMinPosition.y,
                           wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.left, wp.rcNormalPosition.top,
                           wp.rcNormalPosition.right, wp.rcNormalPosition.bottom};
    for (DWORD i = 0; i < 11; ++i)
        EXPECT_EQ(LONG(WsTestLong(recFirst, kWorkspacePlacementAt + 4 * i)), want[i]) << "placement field " << i;
    EXPECT_NE(wp.rcNormalPosition.right, 0) << "a real rectangle, not an empty record";

    // A blank document's view: the query's answer, never the "no answer" 2 of a window without one.
    const LONG lMode = LONG(WsTestLong(recFirst, kWorkspaceViewModeAt));
    EXPECT_TRUE(lMode == 2 || lMode == 3 || lMode == 4 || lMode == 5) << lMode;
    EXPECT_EQ(WsTestLong(recFirst, kWorkspaceInsertAt), 0u) << "the cursor of a blank document is at its top";
}

TEST_F(WorkspaceTest, ARunWithoutNamedDocumentsStillWritesACountOfZero)
{
    ASSERT_NE(OpenFrame(), nullptr);
    ASSERT_TRUE(FrmWriteWorkspace());
    DWORD dwType = 0;
    const std::vector<BYTE> count = Value(kWorkspaceCountValue, &dwType);
    EXPECT_EQ(dwType, 0x8000000Bu);
    ASSERT_EQ(count.size(), 2u);
    EXPECT_EQ(count[0] | (count[1] << 8), 0);
    (void)Value("Document1", &dwType);
    EXPECT_EQ(dwType, 0u);
}

TEST_F(WorkspaceTest, TheRecordsReadBackAsTheStartUpReadsThem)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    Name(hFrame, "/docs/again.qmd");
    ASSERT_TRUE(FrmWriteWorkspace());
    DWORD dwType = 0;
    const std::vector<BYTE> rec = Value("Document1", &dwType);
    ASSERT_EQ(rec.size(), size_t(kWorkspaceRecordSize));
    EXPECT_EQ(WsTestLong(rec, kWorkspacePlacementAt), kWorkspacePlacementSize)
        << "the reader takes a placement only with its length 44";
}

TEST(Workspace, DeleteWorkspaceKey)
{
    {
        CSysRegKey workspace((std::string(kAppProductKey) + "\\" + kAppWorkspaceSubKey + "\\Doc1").c_str());
        ASSERT_TRUE(workspace.IsOpen());
    }
    EXPECT_EQ(AppDeleteWorkspaceKey(), 1);
    HKEY hKey = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Workspace", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    EXPECT_EQ(AppDeleteWorkspaceKey(), 1) << "an absent key is no failure";
}

}  // namespace
