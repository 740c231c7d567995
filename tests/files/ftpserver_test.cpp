// ftpserver_test.cpp: the upload destination's record: its stored form byte by byte (the
// password never stored), the form read back field by field within the value's size, the save
// to the registry, the comparisons, and the server dialog's controls.
#include "files/ftpserver.h"

#include "core/regkey.h"
#include "support/seamcalls.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Starts from a zeroed record, so stored, changed and passwordGiven are FALSE unless a test sets
// them. The texts are copied without a length check and must fit their fields. The name is always
// "Site".
FTPSERVER FtpsRecord(const char* pszHost, WORD wPort, const char* pszUser, const char* pszPassword, BOOL fAsk,
                     const char* pszFolder)
{
    FTPSERVER server{};
    std::strcpy(server.name, "Site");
    std::strcpy(server.host, pszHost);
    server.port = wPort;
    std::strcpy(server.user, pszUser);
    std::strcpy(server.password, pszPassword);
    server.askPassword = fAsk;
    std::strcpy(server.folder, pszFolder);
    return server;
}

TEST(FtpServerStored, TheFormHoldsEveryFieldButThePassword)
{
    // The expected bytes contain zeros, so each string is built with an explicit length. The order
    // is host, zero, two port bytes with the low one first, user, zero, ask flag, password, zero,
    // folder, zero. Port 2121 is 0x0849 and is stored as 49 08. The first row adds up to 16 + 2 +
    // 4 + 1 + 1 + 5 = 29 bytes. Its literal is split after \x08 because the "a" of "ann" would
    // otherwise be read as another hex digit.
    struct Row {
        const char* name;
        FTPSERVER server;
        std::string expected;
    } rows[] = {
        {"a server with a typed password: stored without it, asked next run",
         FtpsRecord("ftp.example.org", 2121, "ann", "secret", FALSE, "/www"),
         std::string("ftp.example.org\0\x49\x08" "ann\0\x01\0/www\0", 29)},
        {"a password asked at connection time: an empty one and a 1 byte after the user",
         FtpsRecord("h", 0, "u", "", TRUE, "f"), std::string("h\0\0\0u\0\x01\0f\0", 10)},
        {"a folder destination: empty host and user",
         FtpsRecord("", 0, "", "", FALSE, "/srv/web"), std::string("\0\0\0\0\x01\0/srv/web\0", 15)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE out[kFtpStoredMax];
        const DWORD cb = FtpServerToStored(&r.server, out, sizeof out);
        // The flag byte is 1 in all three rows, even where askPassword is FALSE: with no password
        // in the form, the next run has to ask.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), cb), r.expected);
    }
    // A form that does not fit the buffer is not written in part.
    const FTPSERVER big = FtpsRecord("host", 1, "user", "", FALSE, "folder");
    BYTE small[8];
    EXPECT_EQ(FtpServerToStored(&big, small, sizeof small), 0u);
}

TEST(FtpServerStored, AFormIsReadWithinItsSize)
{
    // The port bytes 15 00 are 0x0015, which is 21. The flag is 1 and the password after it is
    // empty.
    const std::string good("ftp.example.org\0\x15\x00" "ann\0\x01\0/www\0", 29);
    FTPSERVER server{};
    ASSERT_TRUE(FtpServerFromStored(&server, "Site", reinterpret_cast<const BYTE*>(good.data()),
                                    static_cast<DWORD>(good.size())));
    EXPECT_STREQ(server.name, "Site");
    EXPECT_STREQ(server.host, "ftp.example.org");
    EXPECT_EQ(server.port, 21);
    EXPECT_STREQ(server.user, "ann");
    EXPECT_TRUE(server.askPassword);
    EXPECT_STREQ(server.password, "");
    EXPECT_STREQ(server.folder, "/www");
    // A record read from its stored form counts as stored and unchanged, so a save straight
    // afterwards has nothing to write.
    EXPECT_TRUE(server.stored);
    EXPECT_FALSE(server.changed);

    // Damaged forms: every cut before the folder's terminator, and a field longer than its place.
    for (size_t cb = 0; cb < good.size(); ++cb) {
        SCOPED_TRACE(cb);
        // The record starts with known texts, so a reader that filled in fields before it had
        // checked the whole form would be caught by the host comparison.
        FTPSERVER damaged = FtpsRecord("keep", 7, "keep", "", FALSE, "keep");
        EXPECT_FALSE(FtpServerFromStored(&damaged, "Site", reinterpret_cast<const BYTE*>(good.data()),
                                         static_cast<DWORD>(cb)));
        EXPECT_STREQ(damaged.host, "keep") << "a damaged form leaves the record alone";
    }
    // The user text has kFtpUserChars letters and then its zero, which is more than the field
    // takes. The form must be refused, not cut to fit.
    std::string longUser = std::string("h\0\0\0", 4) + std::string(kFtpUserChars, 'u') + std::string("\0\x01\0f\0", 5);
    FTPSERVER other{};
    EXPECT_FALSE(FtpServerFromStored(&other, "Site", reinterpret_cast<const BYTE*>(longUser.data()),
                                     static_cast<DWORD>(longUser.size())));
}

TEST(FtpServerStored, AnOlderFormsPasswordServesOnceAndIsWrittenBackWithoutIt)
{
    // Here the flag is 0 and the password "pw" follows it, giving 2 + 2 + 2 + 1 + 3 + 2 = 12
    // bytes.
    const std::string old("h\0\x15\x00u\0\x00pw\0f\0", 12);
    FTPSERVER server{};
    ASSERT_TRUE(FtpServerFromStored(&server, "Old", reinterpret_cast<const BYTE*>(old.data()),
                                    static_cast<DWORD>(old.size())));
    EXPECT_STREQ(server.password, "pw");
    EXPECT_TRUE(server.passwordGiven) << "no question in this run";
    // TRUE although the stored flag was 0. Later runs will have to ask, while passwordGiven spares
    // this run the question.
    EXPECT_TRUE(server.askPassword);
    EXPECT_TRUE(server.changed) << "the save writes it back";
    EXPECT_TRUE(FtpServerAskPassword(&server, nullptr));

    CSysRegKey key(kFtpServersKey);
    // The record's name becomes the name of the registry value, which is why the query below asks
    // for "Old".
    ASSERT_EQ(FtpServerSave(&server, key), ERROR_SUCCESS);
    BYTE data[kFtpStoredMax];
    DWORD cb = sizeof data;
    DWORD dwType = 0;
    ASSERT_EQ(key.QueryValue("Old", &dwType, nullptr, data, &cb, FALSE), ERROR_SUCCESS);
    EXPECT_EQ(dwType, DWORD(REG_BINARY));
    // The two password letters are gone and the flag is now 1, so the 12 bytes read have become
    // 10.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), cb), std::string("h\0\x15\x00u\0\x01\0f\0", 10));
    (void)key.DeleteValue("Old");
}

TEST(FtpServerStored, SaveWritesChangedEntriesAndDeletesDeletedOnes)
{
    CSysRegKey key(kFtpServersKey);
    FTPSERVER server = FtpsRecord("h", 0, "u", "", TRUE, "f");
    BYTE data[kFtpStoredMax];
    DWORD cb = sizeof data;

    // The record was never marked changed, and that flag alone decides whether a save writes. The
    // query below finds no value.
    EXPECT_EQ(FtpServerSave(&server, key), 0) << "unchanged: nothing written";
    EXPECT_NE(key.QueryValue("Site", nullptr, nullptr, data, &cb, FALSE), ERROR_SUCCESS);

    server.changed = TRUE;
    ASSERT_EQ(FtpServerSave(&server, key), ERROR_SUCCESS);
    EXPECT_TRUE(server.stored);
    EXPECT_FALSE(server.changed);
    // The size is input and output: a query replaces it with the length of the data, so it is set
    // back to the full buffer before the next one.
    cb = sizeof data;
    EXPECT_EQ(key.QueryValue("Site", nullptr, nullptr, data, &cb, FALSE), ERROR_SUCCESS);
    EXPECT_EQ(cb, 10u);

    // The mark does not touch the registry. The value disappears when the save that follows sees
    // it.
    FtpServerMarkDeleted(&server);
    EXPECT_EQ(FtpServerSave(&server, key), ERROR_SUCCESS);
    cb = sizeof data;
    EXPECT_EQ(key.QueryValue("Site", nullptr, nullptr, data, &cb, FALSE), ERROR_FILE_NOT_FOUND);
}

TEST(FtpServerRecord, ComparisonsAndCopies)
{
    // The first row also differs in folder and in the ask flag and is still the same connection,
    // so those two fields take no part in the comparison.
    struct Row {
        const char* name;
        FTPSERVER other;
        BOOL fSame;
    } rows[] = {
        {"host, user and password ignore case", FtpsRecord("FTP.Example.org", 21, "ANN", "PW", TRUE, "/x"), TRUE},
        {"another port", FtpsRecord("ftp.example.org", 2121, "ann", "pw", FALSE, "/www"), FALSE},
        {"another user", FtpsRecord("ftp.example.org", 21, "bob", "pw", FALSE, "/www"), FALSE},
        {"another password", FtpsRecord("ftp.example.org", 21, "ann", "px", FALSE, "/www"), FALSE},
    };
    const FTPSERVER base = FtpsRecord("ftp.example.org", 21, "ann", "pw", FALSE, "/www");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FtpServerSameConnection(&base, &r.other), r.fSame);
    }
    FTPSERVER named{};
    // "SITE" matches the "Site" that the helper writes, so names too are compared without regard
    // to case.
    std::strcpy(named.name, "SITE");
    EXPECT_TRUE(FtpServerSameName(&base, &named));

    FTPSERVER copy{};
    FTPSERVER source = FtpsRecord("h", 99, "u", "p", TRUE, "/f");
    // The helper leaves this FALSE. It is set here to show that a password already given in this
    // run travels with the copied connection.
    source.passwordGiven = TRUE;
    FtpServerCopyConnection(&copy, &source);
    EXPECT_TRUE(FtpServerSameConnection(&copy, &source));
    EXPECT_STREQ(copy.folder, "/f");
    EXPECT_TRUE(copy.askPassword && copy.passwordGiven && copy.changed);
    EXPECT_STREQ(copy.name, "") << "the name is not part of the connection";
    FtpServerClear(&copy);
    EXPECT_STREQ(copy.host, "");
    EXPECT_EQ(copy.port, 0);
}

TEST(FtpServerRecord, ThePasswordIsAskedOnlyWhenNeeded)
{
    // The recorded calls are shared between tests. They are emptied first so that the counts below
    // belong to this test.
    EngSeamCallsClear();
    // The ask flag is TRUE here on purpose: an empty host means a plain folder, and that outweighs
    // the flag.
    FTPSERVER folder = FtpsRecord("", 0, "", "", TRUE, "/f");
    EXPECT_TRUE(FtpServerAskPassword(&folder, nullptr)) << "no host: nothing to ask";
    FTPSERVER kept = FtpsRecord("h", 0, "u", "p", FALSE, "/f");
    EXPECT_TRUE(FtpServerAskPassword(&kept, nullptr));
    EXPECT_TRUE(EngSeamCalls().empty());

    // Asked: the dialog's answer decides; OK marks the password given for the run.
    static INT_PTR s_nAnswer = IDOK;
    FTPDIALOGHOOKS hooks{};
    // The hook is a plain function pointer, so the lambda may capture nothing. The answer reaches
    // it through the static variable instead, which lets the test change it between calls.
    hooks.pfnAskPassword = [](FTPSERVER* pServer, HWND) -> INT_PTR {
        std::strcpy(pServer->password, "typed");
        return s_nAnswer;
    };
    FtpSetDialogHooks(&hooks);
    FTPSERVER asked = FtpsRecord("h", 0, "u", "", TRUE, "/f");
    s_nAnswer = IDCANCEL;
    EXPECT_FALSE(FtpServerAskPassword(&asked, nullptr));
    // A cancelled dialog must not count as an answer, or the next attempt would go ahead without
    // asking.
    EXPECT_FALSE(asked.passwordGiven);
    s_nAnswer = IDOK;
    EXPECT_TRUE(FtpServerAskPassword(&asked, nullptr));
    EXPECT_TRUE(asked.passwordGiven);
    EXPECT_STREQ(asked.password, "typed");
    EXPECT_TRUE(FtpServerAskPassword(&asked, nullptr)) << "given once, not asked again";
    // Takes the hook away so that the last part runs with no dialog to call.
    FtpSetDialogHooks(nullptr);
    // Without the dialog the connection is refused.
    FTPSERVER unasked = FtpsRecord("h", 0, "u", "", TRUE, "/f");
    EXPECT_FALSE(FtpServerAskPassword(&unasked, nullptr));
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "CWebPasswordDlg");
    EngSeamCallsClear();
}

TEST(FtpServerRecord, TheDialogsControlsReadAndWriteTheRecord)
{
    // A plain window stands in for the dialog, since the functions under test find the controls by
    // their ids below a parent window.
    const HWND hDlg = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hDlg, nullptr);
    // For a child window the menu argument of CreateWindowEx carries the control id, hence the
    // cast.
    for (int nId : {kFtpCtlName, kFtpCtlHost, kFtpCtlPort, kFtpCtlUser, kFtpCtlPassword, kFtpCtlFolder})
        ASSERT_NE(CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, hDlg, reinterpret_cast<HMENU>(nId), nullptr,
                                  nullptr),
                  nullptr);
    ASSERT_NE(CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, hDlg,
                              reinterpret_cast<HMENU>(kFtpCtlAskPassword), nullptr, nullptr),
              nullptr);

    // A port text counts as a whole or not at all: "21x" gives 0, not 21. 70000 is above the 65535
    // a WORD can hold and would wrap to 4464 if it were merely cast, so it gives 0 too.
    struct Row {
        const char* pszPort;
        WORD wPort;
    } ports[] = {{"2121", 2121}, {"", 0}, {"21x", 0}, {"-1", 0}, {"70000", 0}};
    for (const Row& r : ports) {
        SCOPED_TRACE(r.pszPort);
        SetDlgItemTextA(hDlg, kFtpCtlPort, r.pszPort);
        FTPSERVER server{};
        FtpServerFromDialog(&server, hDlg);
        EXPECT_EQ(server.port, r.wPort);
        EXPECT_TRUE(server.changed);
    }

    const FTPSERVER shown = FtpsRecord("ftp.example.org", 0, "ann", "pw", FALSE, "/www");
    // Puts a value in the control that the record does not have, to show that port 0 writes
    // nothing there.
    SetDlgItemTextA(hDlg, kFtpCtlPort, "9");
    FtpServerToDialog(&shown, hDlg);
    char sz[64];
    GetDlgItemTextA(hDlg, kFtpCtlPort, sz, sizeof sz);
    EXPECT_STREQ(sz, "9") << "port 0 leaves the control as it is";
    GetDlgItemTextA(hDlg, kFtpCtlPassword, sz, sizeof sz);
    EXPECT_STREQ(sz, "pw");
    // The fields are read back into an empty record, so each text must come from the controls. The
    // port is not compared, because its control still holds the 9 set above.
    FTPSERVER back{};
    FtpServerFromDialog(&back, hDlg);
    EXPECT_STREQ(back.host, "ftp.example.org");
    EXPECT_STREQ(back.user, "ann");
    EXPECT_STREQ(back.password, "pw");
    EXPECT_STREQ(back.folder, "/www");
    EXPECT_FALSE(back.askPassword);

    // The box asks at connection time: the password is neither shown nor read.
    CheckDlgButton(hDlg, kFtpCtlAskPassword, BST_CHECKED);
    // Both the password control and this record still hold "pw" from the steps above. The empty
    // text below therefore shows that the read clears the field when the box is checked.
    FtpServerFromDialog(&back, hDlg);
    EXPECT_TRUE(back.askPassword);
    EXPECT_STREQ(back.password, "");
    // Destroying the parent also destroys its child controls.
    DestroyWindow(hDlg);
}

} // namespace
