// mail_test.cpp: the mail command against a fake mail library registered in the loader's list:
// the library missing or incomplete, the attachment of the whole document (made in a folder of
// its own and gone once the library answered), an empty selection, the library's answers and
// their messages, and routing, which is not offered.
#include "files/mail.h"

#include "engine/doccreate.h"
#include "engine/docrelease.h"
#include "engine/engstate.h"
#include "buildpaths.h"
#include "platform/filetest.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the fake library saw.
struct MailFakeLog {
    std::vector<std::string> calls;
    // The -1 marks tell "not called" from a real zero: the tests expect 0 in nInitKind, which
    // MailFakeInit stores only when it was called with a pointer to 0.
    int nInitKind = -1;
    int nMode = -1;
    int nKind = -1;
    bool fBody = false;
    std::string strBody;
    std::string strPath;
    std::string strName;
    std::string strKindText;
    int nCount = 0;
    // Taken while the send is running, because the copy and its folder are gone by the time
    // FilMailDlgCommand returns.
    bool fFileThere = false;
    std::string strFolder;
    // The one field a test writes for the fake to read: MailFakeSendMail returns it as the
    // library's answer, and 0 is success.
    int nAnswer = 0;
};
// Global because the registered entries are plain functions with no context argument. SetUp
// replaces it, so no test sees the calls of an earlier one.
MailFakeLog g_mailFake;

// Fills the entries that have to be present but are not logged here. A call to it would leave no
// trace in g_mailFake.calls.
LONG_PTR MailFakeUnused()
{
    return 0;
}
int MailFakeInit(int* pnKind, int, int)
{
    g_mailFake.calls.push_back("WsmiInit");
    g_mailFake.nInitKind = pnKind != nullptr ? *pnKind : -1;
    return 0;
}
int MailFakeTerminate(int, int)
{
    g_mailFake.calls.push_back("WsmiTerminate");
    return 0;
}
int MailFakeSendMail(HWND, int nKind, int nMode, const FILMAILATTACH* pAttach, int, int, const char* pszBody, int, int, int)
{
    MailFakeLog& f = g_mailFake;
    f.calls.push_back("WsmiSendMail");
    f.nKind = nKind;
    f.nMode = nMode;
    // Keeps a null body apart from an empty one, since strBody is "" in both cases.
    f.fBody = pszBody != nullptr;
    f.strBody = pszBody != nullptr ? pszBody : "";
    // Without an attachment the path fields keep their former values. After SetUp that is empty,
    // which the empty-selection test relies on.
    if (pAttach != nullptr) {
        f.strPath = pAttach->pszPath;
        f.strName = pAttach->pszName;
        f.strKindText = pAttach->pszKind;
        f.nCount = pAttach->nCount;
        f.fFileThere = std::filesystem::exists(f.strPath);
        f.strFolder = std::filesystem::path(f.strPath).parent_path().string();
        // The mask keeps the group and others bits: a folder of mode 0700 leaves none, while 0750
        // would leave 0050 and fail. It has to be read here, while the folder still exists.
        const auto perms = std::filesystem::status(f.strFolder).permissions();
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none) << "only the user may read the copy's folder";
    }
    return f.nAnswer;
}

template <class F>
FARPROC MailFakeEntry(F pfn)
{
    // The step through void (*)() is the generic function pointer form that compilers accept
    // without a warning about mismatched signatures. The caller has to cast back to the true
    // signature before calling.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

class Mail : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_mailFake = MailFakeLog{};
        m_strTemp = TestFolder() + "/temp";
        std::filesystem::create_directories(m_strTemp);
        // Set before any send, so that the copy's folder is made under the test's own folder,
        // where the tests can look for leftovers.
        setenv("TEMP", m_strTemp.c_str(), 1);
        PlatMsgBoxReset();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hDoc = EngCreateDocument(0);
        ASSERT_NE(m_hDoc, nullptr);
        m_wSavedSelection = g_eng.doc.wSelection;
    }
    void TearDown() override
    {
        // The state is global and outlives the test, so the tests' changes to wSelection are
        // undone here.
        g_eng.doc.wSelection = m_wSavedSelection;
        // Unloading calls WsmiTerminate in the fake when the library was loaded, so it comes
        // before the entries are unregistered.
        FilMailUnloadLibrary();
        (void)PlatUnregisterComponent(kFilMailLibrary);
        // TearDown also runs when an ASSERT in SetUp failed, and the document may then be missing.
        if (m_hDoc != nullptr)
            EngReleaseDocument(m_hDoc);
        unsetenv("TEMP");
        PlatMsgBoxReset();
        WresReset();
    }
    // A failed ASSERT in here returns from this function only; the calling test goes on.
    static void RegisterFake(bool fComplete)
    {
        if (fComplete) {
            ASSERT_TRUE(PlatRegisterComponent(kFilMailLibrary,
                                              {{"WsmiInit", MailFakeEntry(&MailFakeInit)},
                                               {"WsmiTerminate", MailFakeEntry(&MailFakeTerminate)},
                                               {"WsmiSendMail", MailFakeEntry(&MailFakeSendMail)},
                                               {"WsmiStartSendMessage", MailFakeEntry(&MailFakeUnused)},
                                               {"WsmiEndSendMessage", MailFakeEntry(&MailFakeUnused)},
                                               {"WsmiSendMessage", MailFakeEntry(&MailFakeUnused)}}));
        } else {
            // Five of the six entries: WsmiSendMessage alone is left out.
            ASSERT_TRUE(PlatRegisterComponent(kFilMailLibrary,
                                              {{"WsmiInit", MailFakeEntry(&MailFakeInit)},
                                               {"WsmiTerminate", MailFakeEntry(&MailFakeTerminate)},
                                               {"WsmiSendMail", MailFakeEntry(&MailFakeSendMail)},
                                               {"WsmiStartSendMessage", MailFakeEntry(&MailFakeUnused)},
                                               {"WsmiEndSendMessage", MailFakeEntry(&MailFakeUnused)}}));
        }
    }
    std::string m_strTemp;
    DOCSTATE* m_hDoc = nullptr;
    WORD m_wSavedSelection = 0;
};

TEST_F(Mail, WithoutTheWholeLibraryNothingIsSentAndNothingShown)
{
    EXPECT_EQ(FilMailDlgCommand(nullptr), -96);
    EXPECT_EQ(FilMailLoadLibrary(), 0);
    RegisterFake(false);
    EXPECT_EQ(FilMailDlgCommand(nullptr), -96) << "WsmiSendMessage is missing";
    // WsmiInit was present in the incomplete library, so an empty log shows that the entries are
    // checked before the first one is called.
    EXPECT_TRUE(g_mailFake.calls.empty());
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(m_strTemp)) << "no copy was made";
    EXPECT_EQ(FilRouteDocCommand(nullptr), -96);
}

TEST_F(Mail, TheWholeDocumentGoesAsAnAttachmentThatDoesNotStayBehind)
{
    RegisterFake(true);
    g_eng.doc.wSelection = 0;
    // Set to 1 so that writing the copy would be noticed if it cleared the state as an ordinary
    // save does.
    g_eng.doc.bModified = 1;
    EXPECT_EQ(FilMailDlgCommand(nullptr), 0);
    EXPECT_EQ(g_mailFake.calls, (std::vector<std::string>{"WsmiInit", "WsmiSendMail"}));
    EXPECT_EQ(g_mailFake.nInitKind, 0) << "no mail system is found here";
    EXPECT_EQ(g_mailFake.nMode, kFilMailModeAttach);
    EXPECT_FALSE(g_mailFake.fBody);
    EXPECT_TRUE(g_mailFake.fFileThere);
    EXPECT_EQ(g_mailFake.strPath, g_mailFake.strFolder + "/" + g_mailFake.strName);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // folder lies below the test's temporary folder.
    EXPECT_EQ(g_mailFake.strFolder.rfind(m_strTemp + "/", 0), 0u) << g_mailFake.strFolder;
    EXPECT_EQ(g_mailFake.strKindText, "Mail");
    EXPECT_EQ(g_mailFake.nCount, 1);
    EXPECT_FALSE(std::filesystem::exists(g_mailFake.strPath));
    EXPECT_FALSE(std::filesystem::exists(g_mailFake.strFolder));
    EXPECT_EQ(g_eng.doc.bModified, 1) << "the document's modified state stays";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // A second send loads nothing again and makes a copy of its own.
    const std::string strFirst = g_mailFake.strFolder;
    EXPECT_EQ(FilMailDlgCommand(nullptr), 0);
    // WsmiInit, WsmiSendMail, WsmiSendMail: a second initialisation would make it four.
    EXPECT_EQ(g_mailFake.calls.size(), 3u);
    EXPECT_NE(g_mailFake.strFolder, strFirst);
    FilMailUnloadLibrary();
    EXPECT_EQ(g_mailFake.calls.back(), "WsmiTerminate");
}

TEST_F(Mail, AnEmptySelectionSendsAMessageWithoutText)
{
    RegisterFake(true);
    g_eng.doc.wSelection = 1;      // the flag without a selected range
    EXPECT_EQ(FilMailDlgCommand(nullptr), 0);
    EXPECT_EQ(g_mailFake.nMode, kFilMailModeBody);
    EXPECT_FALSE(g_mailFake.fBody);
    EXPECT_TRUE(g_mailFake.strPath.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_strTemp));
}

TEST_F(Mail, TheLibrarysFailuresHaveTheirMessages)
{
    RegisterFake(true);
    g_eng.doc.wSelection = 0;
    struct Row {
        int nAnswer;
        const char* pszText;
    } rows[] = {
        {8, "The mail system could not send the message. Check that your mail program is set up."},
        {11, "The selection is too long to be sent as the text of a message."},
        {12, "The message could not be sent: the mail system ran out of memory."},
        {3, "The message could not be sent."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nAnswer);
        // Cleared for each row, so the count of one box below belongs to this answer alone.
        PlatMsgBoxReset();
        g_mailFake.nAnswer = r.nAnswer;
        EXPECT_EQ(FilMailDlgCommand(nullptr), -96);
        ASSERT_EQ(PlatMsgBoxCount(), 1u);
        const MSGBOXRECORD box = PlatMsgBoxRecords(1).at(0);
        EXPECT_EQ(box.strText, r.pszText);
        EXPECT_EQ(box.strCaption, "Quillmark");
        EXPECT_EQ(box.uType, 0x2040u);
        // Each send overwrites strPath, so this looks at the copy made for this row.
        EXPECT_FALSE(std::filesystem::exists(g_mailFake.strPath)) << "the copy goes whatever the answer";
    }
}

}  // namespace
