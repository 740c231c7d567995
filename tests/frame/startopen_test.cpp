// startopen_test.cpp: the program started with a file on its command line: a document file
// opens in the first document window; a file the program cannot read is named in the error
// report's message and start-up goes on with an empty document.
#include "buildpaths.h"
#include "commands/docwriter.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/boottest.h"
#include "core/cmdline.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/exitsettings.h"
#include "core/lastresult.h"
#include "core/registration.h"
#include "core/senders.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "core/startdoc.h"
#include "core/startfiles.h"
#include "display/screen/viewcmds.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/enumerators.h"
#include "frame/seams.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/registry.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "frame/startedapp.h"
#include "support/testhome.h"
#include "support/readabletext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr BYTE kHardReturn = 0xCC;      // the end of a line the user ended

// The current document's whole text; the cursor stays where it was.
std::string CurrentText()
{
    const DWORD dwAfter = EngTextCursorDistance();
    EngTextMoveForwardLong(LONG(dwAfter));
    DWORD cb = EngTextLength();
    std::string s(cb, '\0');
    EngTextCopyBefore(reinterpret_cast<BYTE*>(s.data()), 0, &cb);
    s.resize(cb);
    EngTextMoveBackLong(LONG(dwAfter));
    return s;
}

// Counts the document frames in the main frame's MDI client.
class CDocFrameCounter : public CDocFrameEnumerator {
public:
    BOOL OnDocFrame(CDocFrame* /*pFrame*/) override
    {
        ++m_c;
        return TRUE;
    }
    int m_c = 0;
};

int DocFrameCount()
{
    CDocFrameCounter counter;
    (void)counter.EnumerateAll();
    return counter.m_c;
}

// Writes the current document with the program's own writer into the file at strPath.
bool SaveCurrentDocument(const std::string& strPath)
{
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    WFILE* pFile = wopen(&name, kWioRead | kWioWrite | kWioCreate | kWioTruncate);
    if (pFile == nullptr)
        return false;
    const bool bOk = addQMCHeader(pFile, 1, 10, 2, 2) == 0 && EdtWriteDocumentBody(pFile, FALSE) == 0
                     && updateFileHeader(pFile, wfsize(pFile)) == 0;
    return wclose(pFile) == 0 && bOk;
}

// The bytes the program's writer makes of the current document.
std::vector<BYTE> SavedBytes()
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return {};
    std::vector<BYTE> v;
    if (addQMCHeader(pFile, 1, 10, 2, 2) == 0 && EdtWriteDocumentBody(pFile, FALSE) == 0
        && updateFileHeader(pFile, wfsize(pFile)) == 0 && wseek(pFile, 0, 0) == 0) {
        v.resize(size_t(std::max<LONG>(0, wfsize(pFile))));
        if (wread(pFile, v.data(), DWORD(v.size())) != LONG(v.size()))
            v.clear();
    }
    wclose(pFile);
    return v;
}

class StartOpenTest : public CStartedAppTest {
protected:
    void TearDown() override
    {
        for (const std::string& s : m_files)
            std::remove(s.c_str());
        CStartedAppTest::TearDown();
    }

    std::string TempPath(const char* pszName)
    {
        m_files.push_back(TestHome() + "/" + pszName);
        return m_files.back();
    }

    std::vector<std::string> m_files;
};

// A document typed and saved in one run opens, text and all, in the first document window of the
// next run that names it; no message is shown and the start-up list is empty afterwards.
TEST_F(StartOpenTest, ADocumentNamedOnTheCommandLineOpensInTheFirstWindow)
{
    const std::string strPath = TempPath("letter.qmd");
    const std::string strTyped = "Dear reader";
    {
        CStartedApp first("");
        ASSERT_TRUE(first.Started());
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        for (char c : strTyped)
            SendMessageA(pInfo->paneWnd, WM_CHAR, WPARAM(BYTE(c)), 1);
        VwFlushTypedChars();
        ASSERT_EQ(TestReadable(CurrentText()), strTyped) << "typing reached the document";
        ASSERT_TRUE(SaveCurrentDocument(strPath));
    }
    PlatMsgBoxReset();

    CStartedApp second(strPath);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << (PlatMsgBoxCount() != 0 ? PlatMsgBoxRecords(1)[0].strText : "");
    EXPECT_EQ(g_pAppStartFiles, nullptr) << "every start file was taken off the list";
    ASSERT_NE(FrmCurDocWndInfo(), nullptr) << "the document has a window";
    EXPECT_EQ(DocFrameCount(), 1) << "the blank first document took the file";
    EXPECT_EQ(TestReadable(CurrentText()), strTyped) << "the file's text is the document's, once";
    EXPECT_FALSE(DspIsDocumentBlank());
}

// A plain-text file named on the command line goes through the conversion open: the first
// document takes its text, each line ended with a hard return, and no message is shown.
TEST_F(StartOpenTest, APlainTextFileNamedOnTheCommandLineOpensAsItsText)
{
    const std::string strPath = TempPath("notes.txt");
    {
        std::ofstream out(strPath, std::ios::binary);
        out << "first line\r\nsecond line\n";
    }
    CStartedApp app(strPath);
    ASSERT_TRUE(app.Started());
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << (PlatMsgBoxCount() != 0 ? PlatMsgBoxRecords(1)[0].strText : "");
    EXPECT_EQ(DocFrameCount(), 1) << "the blank first document took the file";
    const std::string strText = CurrentText();
    EXPECT_EQ(std::count(strText.begin(), strText.end(), char(kHardReturn)), 2);
    const size_t iEnd = strText.find(char(kHardReturn));
    ASSERT_NE(iEnd, std::string::npos);
    EXPECT_EQ(TestReadable(strText.substr(0, iEnd)), "first line");
    EXPECT_EQ(TestReadable(strText.substr(iEnd + 1)), "second line");
    EXPECT_EQ(g_pAppStartFiles, nullptr);
}

// A file that is missing, is not one of the program's documents or is a damaged one: message 3458
// names it, and the program goes on with the same empty first document a start without files
// gives.
TEST_F(StartOpenTest, AFileThatCannotBeReadIsNamedAndAnEmptyDocumentStays)
{
    // Bytes no converter reads (not text: they hold a NUL), under a document's name.
    const std::string strNotADocument = TempPath("notes.qmd");
    {
        std::ofstream out(strNotADocument, std::ios::binary);
        out << std::string("\x01\x02\0\x03 not a document", 20);
    }
    // A document cut short behind its header, and the bytes of the empty first document.
    const std::string strDamaged = TempPath("damaged.qmd");
    std::vector<BYTE> blank;
    {
        CStartedApp app("");
        ASSERT_TRUE(app.Started());
        blank = SavedBytes();
        ASSERT_FALSE(blank.empty());
        ASSERT_TRUE(SaveCurrentDocument(strDamaged));
    }
    std::filesystem::resize_file(strDamaged, 40);
    struct ROW {
        const char* name;
        std::string strPath;
    };
    const ROW rows[] = {
        {"missing", TestHome() + "/no-such-folder/missing.qmd"},
        {"not a document file", strNotADocument},
        {"a damaged document", strDamaged},
    };
    std::string strFormat = WresLoadText(kWresModuleLanguage, kIdsErrStartFileOpen);
    ASSERT_NE(strFormat.find("^0"), std::string::npos);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        CStartedApp app(row.strPath);
        ASSERT_TRUE(app.Started()) << "start-up goes on";
        ASSERT_EQ(PlatMsgBoxCount(), 1u);
        const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
        std::string strExpected = strFormat;
        strExpected.replace(strExpected.find("^0"), 2, row.strPath);
        EXPECT_EQ(box.strText, strExpected);
        ASSERT_NE(FrmCurDocWndInfo(), nullptr) << "the first document window stays";
        EXPECT_EQ(DocFrameCount(), 1);
        EXPECT_TRUE(DspIsDocumentBlank()) << "with an empty document";
        EXPECT_EQ(SavedBytes(), blank) << "the empty document is whole";
        EXPECT_EQ(g_pAppStartFiles, nullptr);
    }
}

// Start-up registers the script interface object's class with the automation object's: its
// version-independent name leads to the current one.
TEST_F(StartOpenTest, StartUpRegistersTheScriptInterfaceClass)
{
    AppRegisterScriptClass(0);   // an earlier start in this process registered it: forget that
    char sz[256] = {};
    LONG cb = sizeof sz;
    ASSERT_NE(RegQueryValueA(HKEY_CLASSES_ROOT, (std::string(kScriptIndependentProgId) + "\\CurVer").c_str(), sz, &cb),
              ERROR_SUCCESS);
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    cb = sizeof sz;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, (std::string(kScriptIndependentProgId) + "\\CurVer").c_str(), sz, &cb),
              ERROR_SUCCESS);
    EXPECT_STREQ(sz, kScriptProgId);
}

}   // namespace
