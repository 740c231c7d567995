// createdfiles_test.cpp: the record of a publish run: the page's base name and helper folder,
// the naming rules of its files as runs that add records one after another, the links by
// publish mode, the sweep and counts, the clean-up that removes only what the run made, the
// list box lines, and the path helpers.
#include "files/createdfiles.h"

#include "files/ftpserver.h"
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Restores the publish mode a test changed.
class CreatedFilesModeGuard {
public:
    // The mode is saved on construction and written back by the destructor, so a test that leaves
    // early through a failed ASSERT still gives the next test the mode it found.
    CreatedFilesModeGuard() : m_wMode(g_wWebPublishMode) {}
    ~CreatedFilesModeGuard() { g_wWebPublishMode = m_wMode; }
    CreatedFilesModeGuard(const CreatedFilesModeGuard&) = delete;
    CreatedFilesModeGuard& operator=(const CreatedFilesModeGuard&) = delete;

private:
    WORD m_wMode;
};

// A record for a packet, as the background's, without reading the document.
class CreatedFilesPacketFile : public CreatedFile {
public:
    // The packet number is held in the record itself, so the find tests can choose any number and
    // need no document behind it.
    CreatedFilesPacketFile(CreatedFileList* pList, WORD wPacket) : CreatedFile(pList, kCreatedBackground), m_wPacket(wPacket)
    {
    }
    BOOL IsForPacket(WORD wPacket) const override { return wPacket == m_wPacket ? TRUE : FALSE; }
    WORD GetPacket() const override { return m_wPacket; }

private:
    WORD m_wPacket;
};

TEST(CreatedFileList, ThePageNameGivesTheBaseNameAndTheHelperFolder)
{
    const std::string strDir = TestFolder();
    CreatedFileList list(PathJoin(strDir, "My Report.htm").c_str());
    // Both names are lower-cased and lose the extension, but only the folder name loses its blank:
    // "My Report.htm" gives "my report" and "myreport".
    EXPECT_STREQ(list.baseName, "my report");
    EXPECT_STREQ(list.subfolderName, "myreport");
    EXPECT_EQ(std::string(list.folder), strDir + "/");
    EXPECT_EQ(list.progressCount, 1);
    EXPECT_EQ(list.server, nullptr);
    // Without a name the run works in the temporary-files folder.
    CreatedFileList unnamed(nullptr);
    char szTemp[300] = {};
    (void)WioGetTempFilesPath(szTemp, int(sizeof szTemp));
    // The temporary path comes back without a closing slash, while the list's folder ends in one,
    // so names can be appended to it directly.
    EXPECT_EQ(std::string(unnamed.folder), std::string(szTemp) + "/");
    // The name given to an unnamed run is not pinned here; the rule checked is that a helper
    // folder name holds no blanks.
    EXPECT_EQ(std::string(unnamed.subfolderName).find(' '), std::string::npos);
}

TEST(CreatedFileList, NamesStayUniqueAsARunAddsItsFiles)
{
    const std::string strDir = TestFolder();
    CreatedFileList list(PathJoin(strDir, "My Report.htm").c_str());
    const std::string strHelpers = strDir + "/myreport/";
    struct STEP {
        const char* name;
        // Rules 0, 1 and 3 yield a full path, while rule 2 yields a bare file name, as the
        // expected column shows.
        int nRule;            // 0 box graphic, 1 numbered (page or background), 2 unique name, 3 icon
        int nKind;
        const char* pszGiven;
        std::string strExpected;
    };
    // The order of the rows matters, since each name is chosen against the records the earlier
    // rows added. "/other/pic.GIF" becomes pic1.gif because pic.gif is taken by then, whereas the
    // JPEG keeps plain pic.jpg because the extension of its kind makes the name different. The
    // page sits beside the helper folder and keeps its blank; graphics go inside the folder and
    // lose theirs.
    const STEP steps[] = {
        {"the page", 1, kWebFileHtml, nullptr, strDir + "/my report.htm"},
        {"a box graphic", 0, kWebFileGif, "/pics/Pic.gif", strHelpers + "pic.gif"},
        {"a second graphic of that name", 0, kWebFileGif, "/other/pic.GIF", strHelpers + "pic1.gif"},
        {"a JPEG of that name", 0, kWebFileJpeg, "/pics/pic.gif", strHelpers + "pic.jpg"},
        {"blanks go from graphic names", 0, kWebFileGif, "/pics/Big Tree.bmp", strHelpers + "bigtree.gif"},
        {"a graphic without a name", 0, kWebFileGif, " ", strHelpers + "myreport.gif"},
        {"a converted background", 1, kWebFileGif, nullptr, strHelpers + "myreport1.gif"},
        {"a background's published name", 2, kWebFileGif, "/art/Name.bmp", "name.gif"},
        {"the same name again", 2, kWebFileGif, "/other/name.bmp", "name{1}.gif"},
        {"an icon", 3, kWebFileGif, "Comment", strHelpers + "comment.gif"},
        {"the icon again: never numbered", 3, kWebFileGif, "COMMENT.bmp", strHelpers + "comment.gif"},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        // The naming calls below pass no buffer size, so the buffer has to be a full kWebNameChars
        // long.
        char szName[kWebNameChars] = {};
        switch (step.nRule) {
        case 0:
            list.MakeBoxGraphicName(step.nKind, step.pszGiven, szName);
            break;
        case 1:
            list.MakeNumberedName(step.nKind, szName);
            break;
        case 2:
            list.MakeUniqueFileName(step.pszGiven, step.nKind, szName);
            break;
        default:
            list.MakeIconPath(step.pszGiven, step.nKind, szName);
            break;
        }
        EXPECT_EQ(std::string(szName), step.strExpected);
        // The run records the file under that name.
        auto* pFile = new CreatedFile(&list, kCreatedBoxGraphic);
        // A full path goes into the destination and a bare name into the publish name. Later rows
        // and the NameExists checks rely on both fields being searched: PIC1.GIF is found through
        // a destination, NAME{1}.gif through a publish name.
        std::strcpy(step.nRule == 2 ? pFile->publishName : pFile->destination, szName);
        // The heap record is handed to the list here, and the test does not delete it itself. Add
        // returns 1 when it takes a record.
        ASSERT_EQ(list.Add(pFile), 1);
    }
    // NameExists compares file names alone, ignoring case.
    EXPECT_TRUE(list.NameExists("/anywhere/PIC1.GIF", kWebFileGif));
    EXPECT_TRUE(list.NameExists("NAME{1}.gif", kWebFileGif));
    // A path ending in a slash has no file name part, so it matches no record even though many
    // destinations begin with it.
    EXPECT_FALSE(list.NameExists(strHelpers.c_str(), kWebFileGif));
    EXPECT_FALSE(list.NameExists("pic2.gif", kWebFileGif));
}

TEST(CreatedFileList, RecordsOfAKindNameTheirFiles)
{
    const std::string strDir = TestFolder();
    CreatedFileList list(PathJoin(strDir, "Site.htm").c_str());
    // These records are built against the list for its folder and names but are not added to it. A
    // page name passed in keeps its case and marks the record external; with a null name, the page
    // name is derived from the list, in lower case.
    CreatedHTMLFile given(&list, (strDir + "/Index.html").c_str());
    EXPECT_TRUE(given.external);
    EXPECT_TRUE(given.created);
    EXPECT_STREQ(given.publishName, "Index.html");
    CreatedHTMLFile page(&list, nullptr);
    EXPECT_FALSE(page.external);
    EXPECT_EQ(std::string(page.destination), strDir + "/site.htm");
    EXPECT_STREQ(page.publishName, "site.htm");
    CreatedFile* pIcon = list.GetFootnoteIcon();
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->kind, kCreatedFootnoteIcon);
    EXPECT_EQ(pIcon->fileKind, kWebFileGif);
    // The link is relative to the page, helper folder first. The file name is taken from the
    // destination, so the test does not depend on what the icon file is called.
    EXPECT_EQ(std::string(pIcon->linkName), "site/" + std::string(std::filesystem::path(pIcon->destination).filename()));
    EXPECT_STREQ(pIcon->publishName, pIcon->linkName);
    EXPECT_EQ(list.GetFootnoteIcon(), pIcon) << "one icon record per run";
    EXPECT_NE(list.GetEndnoteIcon(), pIcon);
    // The kind comes from the path's extension, and the link is what remains of the path below the
    // page's folder: site/tree.jpg.
    CreatedBoxFile box(&list, (strDir + "/site/tree.jpg").c_str(), nullptr);
    EXPECT_EQ(box.fileKind, kWebFileJpeg);
    EXPECT_STREQ(box.linkName, "site/tree.jpg");
    EXPECT_TRUE(box.NeedsCreating());
}

TEST(CreatedFile, TheLinkFollowsThePublishMode)
{
    CreatedFilesModeGuard guard;
    // No list is needed, because the link is chosen from the record's own two names and the global
    // mode.
    CreatedFile file(nullptr, kCreatedBackground);
    std::strcpy(file.linkName, "file:///art/back.gif");
    std::strcpy(file.publishName, "back.gif");
    // Publish and listing modes give the publish name; no mode and view mode give the link name,
    // which points at the local file.
    const struct {
        WORD wMode;
        const char* pszLink;
    } rows[] = {{kWebModeNone, "file:///art/back.gif"}, {kWebModePublish, "back.gif"},
                {kWebModeView, "file:///art/back.gif"}, {kWebModeListing, "back.gif"}};
    for (const auto& row : rows) {
        g_wWebPublishMode = row.wMode;
        EXPECT_STREQ(file.GetLink(), row.pszLink) << "mode " << row.wMode;
    }
}

TEST(CreatedFileList, SweepFindAndCountsWorkOnTheRecordsInUse)
{
    CreatedFileList list(nullptr);
    auto* pFive = new CreatedFilesPacketFile(&list, 5);
    auto* pSeven = new CreatedFilesPacketFile(&list, 7);
    ASSERT_EQ(list.Add(pFive), 1);
    ASSERT_EQ(list.Add(pSeven), 1);
    // A null record is refused with 0 and leaves the list as it was, so the counts below still see
    // two records.
    EXPECT_EQ(list.Add(nullptr), 0);
    std::strcpy(pFive->source, "/art/five.bmp");
    std::strcpy(pFive->publishName, "five.gif");
    char szLocal[kWebNameChars] = {};
    char szRemote[kWebNameChars] = {};
    // The destination is still empty at this point, so the source is offered as the local file.
    ASSERT_TRUE(pFive->GetUploadNames(szLocal, szRemote));
    EXPECT_STREQ(szLocal, "/art/five.bmp") << "the source when nothing was written";
    EXPECT_STREQ(szRemote, "five.gif");
    // New records start in use, marked for upload and not yet created, so both counts give 2.
    EXPECT_EQ(list.CountToUpload(), 2);
    EXPECT_EQ(list.CountToCreate(), 2);
    pSeven->upload = FALSE;
    EXPECT_EQ(list.CountToUpload(), 1);
    EXPECT_FALSE(pSeven->GetUploadNames(szLocal, szRemote));
    // The record is dropped from the run first, to show that the find also considers unused
    // records and sets the flag again. Without that find, the sweep below would remove this record
    // too.
    pFive->inUse = FALSE;
    EXPECT_EQ(list.FindForPacket(5), pFive);
    EXPECT_TRUE(pFive->inUse) << "a find takes the record back into the run";
    pSeven->inUse = FALSE;
    // The sweep unlinks records that are not in use. pSeven must not be touched after this line;
    // only its packet number is looked up.
    list.Sweep();
    EXPECT_EQ(list.head, pFive);
    EXPECT_EQ(pFive->next, nullptr);
    EXPECT_EQ(list.FindForPacket(7), nullptr);
    // FindEqual: same kind, source and destination, or else the record for the packet.
    CreatedFilesPacketFile probe(&list, 5);
    // The probe's source is empty while pFive's is "/art/five.bmp", so the names differ and the
    // match comes from packet 5.
    EXPECT_EQ(list.FindEqual(probe), pFive);
    // A plain path sets only the server's folder and leaves the host empty.
    ASSERT_EQ(list.SetServer("/srv/www"), 1);
    ASSERT_NE(list.server, nullptr);
    EXPECT_STREQ(list.server->folder, "/srv/www");
    EXPECT_STREQ(list.server->host, "");
}

TEST(CreatedFileList, ClearRemovesOnlyTheTemporaryFilesTheRunMade)
{
    const std::string strDir = TestFolder();
    const std::string strHelpers = strDir + "/view/";
    struct ROW {
        const char* name;
        bool bForeignFile;      // a file the run did not make lies in the helper folder
        bool bTemporary;        // the run's records are temporary (view in the browser)
        bool bFilesGone;
        bool bFolderGone;
    };
    // Files go only when the records are temporary, and the folder goes only once nothing is left
    // in it: in the second row notes.txt keeps it alive.
    const ROW rows[] = {
        {"a view's files and their folder go", false, true, true, true},
        {"a file the run did not make stays, with its folder", true, true, true, false},
        {"a publish keeps its files", false, false, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::create_directories(strHelpers);
        TestWriteFile(strHelpers + "pic.gif", "GIF89a");
        TestWriteFile(strDir + "/view.htm", "<html>");
        // This name begins with the run's base name "view", so a clean-up that matched by prefix
        // instead of by record would delete it and fail the test.
        TestWriteFile(strDir + "/view2.htm", "<html> not the run's");
        if (r.bForeignFile)
            TestWriteFile(strHelpers + "notes.txt", "mine");
        {
            // "View.htm" is lower-cased, so the run's page is view.htm and its helper folder is
            // view, the paths prepared above. The inner block ends the list's life before the disk
            // is checked.
            CreatedFileList list((strDir + "/View.htm").c_str());
            auto* pPage = new CreatedHTMLFile(&list, nullptr);
            (void)list.Add(pPage);
            auto* pPic = new CreatedBoxFile(&list, (strHelpers + "pic.gif").c_str(), nullptr);
            // The test wrote the picture itself, so the record has to be told that the run made
            // it.
            pPic->created = TRUE;
            (void)list.Add(pPic);
            if (r.bTemporary)
                list.MarkTemporary(pPage);
            list.Clear();
            EXPECT_EQ(list.head, nullptr);
        }
        EXPECT_EQ(!std::filesystem::exists(strHelpers + "pic.gif"), r.bFilesGone);
        EXPECT_EQ(!std::filesystem::exists(strDir + "/view.htm"), r.bFilesGone);
        EXPECT_EQ(!std::filesystem::exists(strHelpers), r.bFolderGone);
        EXPECT_TRUE(std::filesystem::exists(strDir + "/view2.htm")) << "a page the run did not write stays";
        EXPECT_EQ(std::filesystem::exists(strHelpers + "notes.txt"), r.bForeignFile);
        // The helper folder is emptied between rows; otherwise notes.txt from the second row would
        // still be there in the third, which expects it to be absent.
        std::filesystem::remove_all(strHelpers);
    }
}

TEST(CreatedFileList, MarkTemporaryStopsAtTheGivenRecord)
{
    CreatedFileList list(nullptr);
    auto* pOld = new CreatedFile(&list, kCreatedBoxGraphic);
    (void)list.Add(pOld);
    auto* pMiddle = new CreatedFile(&list, kCreatedBoxGraphic);
    (void)list.Add(pMiddle);
    auto* pNew = new CreatedFile(&list, kCreatedBoxGraphic);
    (void)list.Add(pNew);
    // Marking covers the newest record back to the given one, inclusive: pNew and pMiddle are
    // marked, and pOld, added before them, is not.
    list.MarkTemporary(pMiddle);
    EXPECT_TRUE(pNew->temporary);
    EXPECT_TRUE(pMiddle->temporary);
    EXPECT_FALSE(pOld->temporary);
}

// The check list the XML dialog fills: its messages, as the control receives them.
struct CREATEDFILESLISTLOG {
    std::vector<std::u16string> items;
    std::vector<LPARAM> data;
    std::vector<LPARAM> checks;
    std::vector<int> tabs;
};
// The window procedure reaches the log through this pointer and dereferences it on every message,
// so it must be set for as long as the window exists.
CREATEDFILESLISTLOG* g_pCreatedFilesListLog = nullptr;

LRESULT CALLBACK CreatedFilesListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CREATEDFILESLISTLOG& log = *g_pCreatedFilesListLog;
    switch (uMsg) {
    case LB_SETTABSTOPS: {
        const int* pTabs = reinterpret_cast<const int*>(lParam);
        // wParam is the number of tab stops and lParam points to them. They are copied because the
        // sender's array need not outlive the call.
        log.tabs.assign(pTabs, pTabs + wParam);
        return TRUE;
    }
    case kWebListAddItem:
        log.items.emplace_back(reinterpret_cast<const char16_t*>(lParam));
        // Returns the new item's index, as a list box does. The item data and check messages below
        // are logged without their index, so the test relies on their order.
        return LRESULT(log.items.size() - 1);
    case LB_SETITEMDATA:
        log.data.push_back(lParam);
        return 0;
    case kWebListSetCheck:
        log.checks.push_back(lParam);
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

TEST(CreatedFileList, TheListBoxShowsTheRecordsWithTheirTabStops)
{
    CreatedFilesModeGuard guard;
    CREATEDFILESLISTLOG log;
    // Set before the window is created, since CreateWindowExA already sends messages to the
    // procedure.
    g_pCreatedFilesListLog = &log;
    WNDCLASSA wc{};
    wc.lpfnWndProc = CreatedFilesListProc;
    wc.lpszClassName = "CreatedFilesTestList";
    (void)RegisterClassA(&wc);
    HWND hList = CreateWindowExA(0, "CreatedFilesTestList", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    const std::string strDir = TestFolder();
    CreatedFileList list((strDir + "/site.htm").c_str());
    auto* pBox = new CreatedBoxFile(&list, (strDir + "/site/tree.gif").c_str(), nullptr);
    std::strcpy(pBox->source, "/pics/tree.bmp");
    pBox->upload = FALSE;
    (void)list.Add(pBox);
    auto* pGone = new CreatedFile(&list, kCreatedBoxGraphic);
    pGone->inUse = FALSE;
    (void)list.Add(pGone);
    g_wWebPublishMode = kWebModePublish;
    list.FillListBox(hList);
    EXPECT_EQ(log.tabs, (std::vector<int>{kWebListTabFirst, kWebListTabSecond}));
    ASSERT_EQ(log.items.size(), 1u) << "records not in use are not listed";
    const std::u16string strItem = log.items[0];
    // The search starts at the first tab, so the text of the first column is left open; the source
    // and then the link must follow it.
    EXPECT_NE(strItem.find(u"\t/pics/tree.bmp\tsite/tree.gif"), std::u16string::npos);
    // Each line carries its record's address as item data, which ties the line back to the record.
    EXPECT_EQ(log.data, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(pBox)}));
    EXPECT_EQ(log.checks, (std::vector<LPARAM>{FALSE})) << "the check shows the upload flag";
    // Listing for the XML dialog: no check states, and no link for a file not uploaded.
    log = {};
    g_wWebPublishMode = kWebModeListing;
    list.FillListBox(hList);
    ASSERT_EQ(log.items.size(), 1u);
    // The same record showed this link in publish mode; here it is left out because its upload
    // flag is FALSE.
    EXPECT_EQ(log.items[0].find(u"site/tree.gif"), std::u16string::npos);
    EXPECT_TRUE(log.checks.empty());
    // Destroying the window still sends messages through the procedure, so the log pointer may be
    // cleared only afterwards.
    DestroyWindow(hList);
    g_pCreatedFilesListLog = nullptr;
}

TEST(WebPathHelpers, ExtensionsKindsAndUrls)
{
    // Only a dot in the last path part counts, and not one that starts it: "/a.b/pic" and
    // ".profile" have no extension. With several dots the last one wins, so x.tar.gz gives .gz,
    // which is no known kind.
    const struct {
        const char* pszText;
        const char* pszExtension;   // null: none
        int nKind;
    } rows[] = {
        {"pic.gif", ".gif", kWebFileGif},    {"/a.b/pic", nullptr, kWebFileNone}, {".profile", nullptr, kWebFileNone},
        {"page.HTML", ".HTML", kWebFileHtml}, {"x.bk!", ".bk!", kWebFileBackup}, {"x.tar.gz", ".gz", kWebFileNone},
        {"photo.JPG", ".JPG", kWebFileJpeg},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszText);
        // The extension is returned with its dot and in its original case, while the kind is
        // matched without regard to case.
        LPCSTR pszDot = WebFindExtension(row.pszText);
        if (row.pszExtension == nullptr)
            EXPECT_EQ(pszDot, nullptr);
        else
            EXPECT_STREQ(pszDot, row.pszExtension);
        EXPECT_EQ(WebKindFromExtension(row.pszText), row.nKind);
    }
    char szName[kWebNameChars] = "/web/pic.bmp";
    // TRUE replaces the present extension, so .bmp becomes .jpg; FALSE appends, so pic.jpg becomes
    // pic.jpg.gif.
    WebSetExtension(szName, kWebFileJpeg, TRUE);
    EXPECT_STREQ(szName, "/web/pic.jpg");
    WebSetExtension(szName, kWebFileGif, FALSE);
    EXPECT_STREQ(szName, "/web/pic.jpg.gif");
    WebSetExtension(szName, kWebFileNone, TRUE);
    EXPECT_STREQ(szName, "/web/pic.jpg.gif") << "kind 0 changes nothing";
    char szUrl[kWebNameChars] = "/art/back ground.gif";
    WebFileUrl(szUrl);
    EXPECT_STREQ(szUrl, "file:///art/back ground.gif");
    char szStripped[kWebNameChars] = {};
    WebStripInternetPrefix("@dadedadar\\:INTERNET\\www.example.com/a.gif", szStripped, kWebNameChars);
    EXPECT_STREQ(szStripped, "www.example.com/a.gif");
    // A name without the prefix is copied through unchanged.
    WebStripInternetPrefix("/art/a.gif", szStripped, kWebNameChars);
    EXPECT_STREQ(szStripped, "/art/a.gif");
    char szFolder[kWebNameChars] = "images";
    // A relative folder is placed beside the page, whose own file name is dropped. An absolute
    // one, as below, ignores the page and only gains its closing slash.
    WebMakeAbsoluteFolder(szFolder, "/web/site/page.htm");
    EXPECT_STREQ(szFolder, "/web/site/images/");
    char szAbsolute[kWebNameChars] = "/srv/www";
    WebMakeAbsoluteFolder(szAbsolute, "/web/site/page.htm");
    EXPECT_STREQ(szAbsolute, "/srv/www/");
}

TEST(WebPathHelpers, LongNamesAreCutNotOverrun)
{
    const std::string strLong(400, 'a');
    CreatedFileList list((std::string("/web/") + strLong + ".htm").c_str());
    // Strictly less than the buffer size, so that the terminating null fits as well.
    EXPECT_LT(std::strlen(list.baseName), size_t(kWebNameChars));
    char szName[kWebNameChars] = {};
    // The result holds the helper folder's path and the extension besides the name, so the limit
    // must cover all three together.
    list.MakeBoxGraphicName(kWebFileGif, strLong.c_str(), szName);
    EXPECT_LT(std::strlen(szName), size_t(kWebNameChars));
}

}  // namespace
