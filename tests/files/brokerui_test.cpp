// brokerui_test.cpp: the broker's file dialog run through the broker's client: what its list
// shows for a folder, type and pattern, moving through folders, the names it takes in each mode,
// the items it hands out and the state it writes back.
#include "buildpaths.h"
#include "files/brokerui.h"

#include "core/broker.h"
#include "files/brokertypes.h"
#include "platform/com/comclass.h"
#include "platform/filetest.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

using FduiStep = DlgTestScript::Step;

// The lines of the dialog's list.
std::vector<std::string> FduiListLines(HWND hDlg)
{
    std::vector<std::string> lines;
    // A control that is not a list box answers LB_ERR, which is -1, so the loop does not run and
    // the caller gets an empty vector. The comparison with the expected lines then reports the
    // failure.
    const LRESULT c = SendDlgItemMessageA(hDlg, kFilDlgList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < c; ++i) {
        // LB_GETTEXT takes no buffer size, so a line must fit in 512 characters with its
        // terminator. The zero fill leaves an empty string when the message copies nothing.
        char sz[512] = {};
        SendDlgItemMessageA(hDlg, kFilDlgList, LB_GETTEXT, WPARAM(i), LPARAM(sz));
        lines.emplace_back(sz);
    }
    return lines;
}

// The text comes back cut at 1023 characters, and a control that does not exist reads as an empty
// string. An expectation of "" therefore does not prove by itself that the control is there. For a
// combo box this is the text of its selection field.
std::string FduiItemText(HWND hDlg, int nId)
{
    char sz[1024] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

// The search starts before the first line because of the -1, compares whole lines and ignores
// case. Folders must be given with their brackets, as "[letters]". A line that is not in the list
// gives LB_ERR (-1), which the callers pass on unchecked.
int FduiLineOf(HWND hDlg, const std::string& strLine)
{
    return int(SendDlgItemMessageA(hDlg, kFilDlgList, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(strLine.c_str())));
}

// Double-clicks a line of the list with the mouse, as a user does.
void FduiDoubleClick(HWND hDlg, const std::string& strLine)
{
    const HWND hList = GetDlgItem(hDlg, kFilDlgList);
    RECT rc{};
    SendMessageA(hList, LB_GETITEMRECT, WPARAM(FduiLineOf(hDlg, strLine)), LPARAM(&rc));
    // The item rectangle is in the list's client coordinates, the same ones mouse messages carry
    // in lParam. Four pixels in from the left and halfway down lands inside the line whatever the
    // font height.
    const LPARAM lPt = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
    SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, lPt);
    SendMessageA(hList, WM_LBUTTONUP, 0, lPt);
    // Windows replaces the second button-down of a double click with WM_LBUTTONDBLCLK, so the
    // order is down, up, double click, up. The line has to be visible in the list for the point to
    // hit it.
    SendMessageA(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, lPt);
    SendMessageA(hList, WM_LBUTTONUP, 0, lPt);
}

// Selects lines of the list (several in a multiple-choice list).
void FduiSelect(HWND hDlg, const std::vector<std::string>& lines)
{
    const HWND hList = GetDlgItem(hDlg, kFilDlgList);
    // LB_SETSEL works on multiple-choice lists and LB_SETCURSEL on single-choice ones, so the
    // style decides which is sent. In a single-choice list each call moves the selection and the
    // last line named wins. Neither message makes the list notify the dialog, so a pattern in the
    // name field is not changed through a selection notice.
    const bool fMulti = (GetWindowLongPtrA(hList, GWL_STYLE) & LBS_EXTENDEDSEL) != 0;
    for (const std::string& strLine : lines) {
        // A misspelt line gives -1, which is not harmless here: LB_SETSEL with -1 selects all
        // lines of a multiple-choice list, and LB_SETCURSEL with -1 clears the selection.
        const int i = FduiLineOf(hDlg, strLine);
        if (fMulti)
            SendMessageA(hList, LB_SETSEL, TRUE, i);
        else
            SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
    }
}

// Builds a step that puts a text in the name field and presses OK. The text is captured by value
// because the step runs later, inside the dialog's own run, when the argument may be gone.
FduiStep FduiType(const std::string& strText)
{
    return [strText](HWND hDlg) {
        DlgTestScript::SetText(hDlg, kFilDlgName, strText);
        DlgTestScript::Press(hDlg, IDOK);
    };
}

FduiStep FduiPress(int nId)
{
    return [nId](HWND hDlg) { DlgTestScript::Press(hDlg, nId); };
}

// A resource value naming the component's text n.
void FduiSetResource(SYSBROKEROBJ* pObj, DWORD dwPropId, LONG n)
{
    // The value is recognised by its shape: four longs with the text number first, then 0, the
    // kind and the mark. Their order is part of the contract, since the array carries no names.
    const LONG al[4] = {n, 0, kFilDlgResourceKind, kFilDlgResourceMark};
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, 4);
    // ASSERT leaves this helper only, not the test that called it. The test goes on with the
    // property unset.
    ASSERT_NE(psa, nullptr);
    std::memcpy(psa->pvData, al, sizeof al);
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_ARRAY | VT_I4;
    var.parray = psa;
    EXPECT_EQ(SysBrokerObjPut(pObj, dwPropId, &var), S_OK);
    // The variant owns the array once parray is set, so clearing it frees both and psa must not be
    // destroyed separately.
    VariantClear(&var);
}

// A folder of a few documents, texts and templates, two subfolders and a hidden file, with a
// broker file-dialog object that starts in it.
class FileDialogUi : public ::testing::Test {
protected:
    // The order matters: COM is initialised before the component is published, and the component
    // is published before the object is created. If an ASSERT fails here the test body is skipped,
    // but TearDown still runs and then releases an m_obj that may hold only its zero initial
    // value.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        OfobRevoke();
        ASSERT_TRUE(SUCCEEDED(OfobPublish()));
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
        m_strRoot = TestFolder();
        // The names are picked to catch ordering and filtering mistakes. A plain byte order would
        // put Z.QMD before a.qmd, while the expected lists have it last, and .hidden.qmd fits the
        // *.qmd mask yet appears in no expected list.
        for (const char* pszFile : {"a.qmd", "c.txt", "m.qmt", "notes.qmd", "Z.QMD", ".hidden.qmd"})
            TestWriteFile(m_strRoot + "/" + pszFile, "x");
        std::filesystem::create_directories(m_strRoot + "/letters");
        std::filesystem::create_directories(m_strRoot + "/Budget");
        TestWriteFile(m_strRoot + "/letters/dear.qmd", "x");
        SysBrokerObjInit(&m_obj, nullptr, nullptr);
        ASSERT_EQ(SysBrokerObjCreate(&m_obj, nullptr), S_OK);
        SetText(kOfobDlgFolder, m_strRoot);
    }
    void TearDown() override
    {
        // This undoes SetUp from the inside out: the object is released while its component is
        // still published and COM is still initialised.
        SysBrokerObjRelease(&m_obj);
        OfobRevoke();
        CoUninitialize();
        PlatMsgBoxReset();
        WresReset();                         // the next tests read the default resources again
    }

    void SetText(DWORD dwPropId, const std::string& str)
    {
        // EXPECT rather than ASSERT, so a refused property is recorded and the test continues. In
        // the table tests the SCOPED_TRACE tells which row it belongs to.
        EXPECT_EQ(SysBrokerSetProperty(&m_obj, dwPropId, str.c_str()), S_OK);
    }
    void SetInt(DWORD dwPropId, LONG l) { EXPECT_EQ(SysBrokerObjSetInt(&m_obj, dwPropId, l), S_OK); }
    std::string Text(DWORD dwPropId)
    {
        char sz[1024] = {};
        EXPECT_EQ(SysBrokerObjGetText(&m_obj, dwPropId, sz, sizeof sz), S_OK);
        return sz;
    }
    LONG Int(DWORD dwPropId)
    {
        // Starts from a value no test expects, so a read that fails without writing cannot pass
        // for a real 0, which several tests look for.
        LONG l = -12345;
        EXPECT_EQ(SysBrokerObjGetInt(&m_obj, dwPropId, &l), S_OK);
        return l;
    }
    RECT Rect(DWORD dwPropId)
    {
        RECT rc{};
        EXPECT_EQ(SysBrokerObjGetRect(&m_obj, dwPropId, &rc), S_OK);
        return rc;
    }
    // Hands the steps over before starting, because the dialog is modal and returns only after a
    // step has ended it. Each step works on the dialog as the step before left it, so the last one
    // needed must close it. The tests expect 1 for a run that ended with a choice and 0 for a
    // cancelled one.
    LONG Run(DWORD dwMode, std::vector<FduiStep> steps)
    {
        m_script.Set(std::move(steps));
        return SysBrokerObjRun(&m_obj, nullptr, dwMode);
    }
    // One text property of each chosen item, in order.
    std::vector<std::string> Items(DWORD dwPropId)
    {
        std::vector<std::string> texts;
        SYSBROKERENUM* pEnum = nullptr;
        EXPECT_EQ(SysBrokerObjEnum(&m_obj, 0, &pEnum), S_OK);
        if (pEnum == nullptr)
            return texts;
        // Eight slots are the limit of what this helper can return, and the tests choose two items
        // at most. The count fetched, not the return value, decides how many slots are read.
        CSysBrokerRef* apRefs[8] = {};
        ULONG cFetched = 0;
        SysBrokerNextItems(pEnum, 8, apRefs, &cFetched);
        for (ULONG i = 0; i < cFetched; ++i) {
            char sz[1024] = {};
            EXPECT_EQ(SysBrokerRefGetText(apRefs[i], dwPropId, sz, sizeof sz), S_OK);
            texts.emplace_back(sz);
            // Each fetched reference belongs to the caller and is deleted once its text is copied.
            // The enumerator goes after them.
            delete apRefs[i];
        }
        SysBrokerEnumRelease(pEnum);
        return texts;
    }

    // Holds the path without a trailing separator, since the tests form paths by appending "/name"
    // to it.
    std::string m_strRoot;
    SYSBROKEROBJ m_obj{};
    DlgTestScript m_script;
};

TEST_F(FileDialogUi, ListsFoldersThenTheFilesOfTheSelectedTypeOrPattern)
{
    // One row is one fresh dialog object and the properties a caller might give it. The type can
    // be set as a number or as a text through the same property, kOfobDlgType, and no row gives
    // both.
    struct ROW {
        const char* pszName;
        const char* pszTypes;            // null: the component's own "all files"
        LONG lTypeIndex;                 // 0: not given
        const char* pszTypeText;         // null: not given
        LONG lTypeResource;              // -1: not given
        const char* pszNameField;
        std::vector<std::string> files;  // after "..", "[Budget]", "[letters]"
        const char* pszTypeShown;
        // Type numbers count from 1 in the property, although the combo box counts from 0. The
        // text "Text" picks the second entry, so 2 comes back.
        LONG lTypeBack;
    };
    // Entries are separated by "|", and the masks stand in the parentheses, separated by ";". The
    // whole entry, parentheses included, is what the type box shows.
    const char* const pszDocs = "Documents (*.qmd)|Text and templates (*.txt;*.qmt)";
    // The last two rows mark the difference between patterns. "n*" with type 2 lists notes.qmd,
    // which fits neither *.txt nor *.qmt, so it replaces the type's masks while the box still
    // shows type 2. "*.*" with type 1 still lists the .qmd files alone, so it replaces nothing.
    const ROW rows[] = {
        {"no list: every file", nullptr, 0, nullptr, -1, "",
         {"a.qmd", "c.txt", "m.qmt", "notes.qmd", "Z.QMD"}, "All files (*.*)", 1},
        {"an index picks the type, masks ignore case", pszDocs, 1, nullptr, -1, "",
         {"a.qmd", "notes.qmd", "Z.QMD"}, "Documents (*.qmd)", 1},
        {"a text picks the entry it starts", pszDocs, 0, "Text", -1, "",
         {"c.txt", "m.qmt"}, "Text and templates (*.txt;*.qmt)", 2},
        {"a parenthesised pattern picks its entry", pszDocs, 0, "(*.txt;*.qmt)", -1, "",
         {"c.txt", "m.qmt"}, "Text and templates (*.txt;*.qmt)", 2},
        {"an unknown text leaves the first", pszDocs, 0, "Pictures", -1, "",
         {"a.qmd", "notes.qmd", "Z.QMD"}, "Documents (*.qmd)", 1},
        {"a pattern in the name field filters", pszDocs, 2, nullptr, -1, "n*",
         {"notes.qmd"}, "Text and templates (*.txt;*.qmt)", 2},
        {"*.* in the name field leaves it to the type", pszDocs, 1, nullptr, -1, "*.*",
         {"a.qmd", "notes.qmd", "Z.QMD"}, "Documents (*.qmd)", 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // A run writes its type back into the object, so a reused one would carry the last row's
        // type into rows that give none. The folder has to be set again on the new object.
        SysBrokerObjRelease(&m_obj);
        SysBrokerObjInit(&m_obj, nullptr, nullptr);
        ASSERT_EQ(SysBrokerObjCreate(&m_obj, nullptr), S_OK);
        SetText(kOfobDlgFolder, m_strRoot);
        if (row.pszTypes != nullptr)
            SetText(kOfobDlgTypeList, row.pszTypes);
        if (row.lTypeIndex != 0)
            SetInt(kOfobDlgType, row.lTypeIndex);
        if (row.pszTypeText != nullptr)
            SetText(kOfobDlgType, row.pszTypeText);
        SetText(kOfobDlgName, row.pszNameField);
        std::vector<std::string> lines;
        std::string strTypeShown;
        EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                      lines = FduiListLines(hDlg);
                      strTypeShown = FduiItemText(hDlg, kFilDlgType);
                      DlgTestScript::Press(hDlg, IDCANCEL);
                  }}),
                  0);
        // The folder lines are expected in front for all rows, because the masks apply to files
        // alone.
        std::vector<std::string> expected = {"..", "[Budget]", "[letters]"};
        expected.insert(expected.end(), row.files.begin(), row.files.end());
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(strTypeShown, row.pszTypeShown);
        // The type is written back although the run was cancelled, and as a number even when it
        // was set as a text.
        EXPECT_EQ(Int(kOfobDlgType), row.lTypeBack);
    }
}

TEST_F(FileDialogUi, TheComponentsOwnTypeListsAreNamedByResource)
{
    struct ROW {
        LONG lResource;
        const char* pszShown;
        std::vector<std::string> files;
    };
    // No file in the folder fits *.qxm, so the second row expects the three folder lines and
    // nothing else. Number 0 is a valid resource here and gives the list of all files.
    const ROW rows[] = {
        {4097, "Templates (*.qmt)", {"m.qmt"}},
        {4100, "Macros (*.qxm)", {}},
        {0, "All files (*.*)", {"a.qmd", "c.txt", "m.qmt", "notes.qmd", "Z.QMD"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszShown);
        // The same number goes into both the list and the type, so the entry to select is named
        // the same way as the list it is in. Both are overwritten for each row, which is why one
        // object can serve them all.
        FduiSetResource(&m_obj, kOfobDlgTypeList, row.lResource);
        FduiSetResource(&m_obj, kOfobDlgType, row.lResource);
        std::vector<std::string> lines;
        std::string strShown;
        Run(kOfobRunOpen, {[&](HWND hDlg) {
                lines = FduiListLines(hDlg);
                strShown = FduiItemText(hDlg, kFilDlgType);
                DlgTestScript::Press(hDlg, IDCANCEL);
            }});
        std::vector<std::string> expected = {"..", "[Budget]", "[letters]"};
        expected.insert(expected.end(), row.files.begin(), row.files.end());
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(strShown, row.pszShown);
    }
}

TEST_F(FileDialogUi, ChangingTheTypeOrTypingAPatternRefillsTheList)
{
    SetText(kOfobDlgTypeList, "Documents (*.qmd)|Templates (*.qmt)");
    std::vector<std::vector<std::string>> seen;
    const auto files = [&](HWND hDlg) {
        std::vector<std::string> lines = FduiListLines(hDlg);
        // Skips "..", "[Budget]" and "[letters]", so the list must hold at least these three lines
        // or the range is invalid.
        seen.emplace_back(lines.begin() + 3, lines.end());
    };
    EXPECT_EQ(Run(kOfobRunOpen,
                  {[&](HWND hDlg) {
                       files(hDlg);
                       SendDlgItemMessageA(hDlg, kFilDlgType, CB_SETCURSEL, 1, 0);
                       // CB_SETCURSEL does not notify the parent, so the change has to be
                       // announced by hand. Posting it lets this step return before the dialog
                       // refills the list for the next one.
                       PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kFilDlgType, CBN_SELCHANGE),
                                    LPARAM(GetDlgItem(hDlg, kFilDlgType)));
                   },
                   [&](HWND hDlg) {
                       files(hDlg);
                       FduiType("*.txt")(hDlg);
                   },
                   [&](HWND hDlg) {
                       files(hDlg);
                       DlgTestScript::Press(hDlg, IDCANCEL);
                   }}),
              0);
    // The third list is c.txt although the type box still stands on *.qmt: a typed pattern
    // overrides the type shown.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a.qmd", "notes.qmd", "Z.QMD"}, {"m.qmt"}, {"c.txt"}}));
    EXPECT_EQ(m_script.Captions().size(), 3u) << "a typed pattern keeps the dialog up";
    // Combo index 1 comes back as type 2, because the property counts from 1.
    EXPECT_EQ(Int(kOfobDlgType), 2);
    EXPECT_EQ(Text(kOfobDlgName), "*.txt");
}

TEST_F(FileDialogUi, TheFieldsOwnPatternWithAFileSelectedTakesTheFile)
{
    struct ROW {
        const char* pszName;
        const char* pszField;            // the name field as the caller gives it
        const char* pszTyped;            // typed over it before OK; null: left as it is
        LONG lResult;
        std::vector<std::string> chosen; // below the root
        std::vector<std::string> files;  // the list's files when the dialog ended
    };
    // What counts is whether the pattern was typed or was already there. With "*.*" proposed and
    // left alone, OK takes the selected c.txt. With "*.qmd" typed over it, the first OK refills
    // the list, the dialog stays up and the second step cancels, giving 0 and no items.
    const ROW rows[] = {
        {"the proposed *.*", "*.*", nullptr, 1, {"/c.txt"}, {"a.qmd", "c.txt", "m.qmt", "notes.qmd", "Z.QMD"}},
        {"a proposed filter", "*.txt", nullptr, 1, {"/c.txt"}, {"c.txt"}},
        {"a new pattern filters first", "*.*", "*.qmd", 0, {}, {"a.qmd", "notes.qmd", "Z.QMD"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Set for each row, because a run writes the field's final text back into this property.
        SetText(kOfobDlgName, row.pszField);
        std::vector<std::string> lines;
        const LONG lResult = Run(kOfobRunOpen, {[&](HWND hDlg) {
                                                    FduiSelect(hDlg, {"c.txt"});
                                                    // Read before OK, since OK ends the run in the first
                                                    // two rows. In the third row the second step
                                                    // replaces it with the filtered list.
                                                    lines = FduiListLines(hDlg);
                                                    if (row.pszTyped != nullptr)
                                                        DlgTestScript::SetText(hDlg, kFilDlgName, row.pszTyped);
                                                    DlgTestScript::Press(hDlg, IDOK);
                                                },
                                                [&](HWND hDlg) {
                                                    lines = FduiListLines(hDlg);
                                                    DlgTestScript::Press(hDlg, IDCANCEL);
                                                }});
        EXPECT_EQ(lResult, row.lResult);
        std::vector<std::string> chosen;
        for (const std::string& str : row.chosen)
            chosen.push_back(m_strRoot + str);
        EXPECT_EQ(Items(kOfobItemFullPath), chosen);
        // Guards the begin() + 3 below, which needs the three folder lines to be there.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), row.files);
    }
}

TEST_F(FileDialogUi, EntersFoldersByDoubleClickOrTypedPathAndReportsWhereItEnded)
{
    // A flag word holding a stale "folder changed" bit from stored settings.
    SetInt(kOfobDlgFlags, kFilDlgFlagFolderChanged | 0x80000);
    std::vector<std::string> folders;
    std::vector<std::vector<std::string>> lists;
    const auto look = [&](HWND hDlg) {
        folders.push_back(FduiItemText(hDlg, kFilDlgFolder));
        lists.push_back(FduiListLines(hDlg));
    };
    EXPECT_EQ(Run(kOfobRunOpen,
                  {[&](HWND hDlg) {
                       look(hDlg);
                       FduiDoubleClick(hDlg, "[letters]");
                   },
                   [&](HWND hDlg) {
                       look(hDlg);
                       FduiDoubleClick(hDlg, "..");
                   },
                   [&](HWND hDlg) {
                       look(hDlg);
                       // The path is resolved against the folder shown, so ".." cancels "letters"
                       // and the dialog goes to Budget. Because the path names a folder, OK enters
                       // it instead of ending the run.
                       FduiType("letters/../Budget")(hDlg);
                   },
                   [&](HWND hDlg) {
                       look(hDlg);
                       EXPECT_EQ(FduiItemText(hDlg, kFilDlgName), "") << "an entered path leaves the field";
                       DlgTestScript::Press(hDlg, IDCANCEL);
                   }}),
              0);
    EXPECT_EQ(folders, (std::vector<std::string>{m_strRoot, m_strRoot + "/letters", m_strRoot, m_strRoot + "/Budget"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"..", "dear.qmd"}));
    // An empty folder still lists "..", so there is a way back up.
    EXPECT_EQ(lists[3], (std::vector<std::string>{".."}));
    // The folder the user ended in is written back even when the run is cancelled.
    EXPECT_EQ(Text(kOfobPropPlainPath), m_strRoot + "/Budget");
    EXPECT_EQ(Int(kOfobDlgFlags), kFilDlgFlagFolderChanged | 0x80000);

    // Ending where it started clears the bit.
    SetText(kOfobDlgFolder, m_strRoot + "/Budget");
    EXPECT_EQ(Run(kOfobRunOpen, {FduiPress(IDCANCEL)}), 0);
    // Only the folder-changed bit is worked out anew by a run. The other bit, 0x80000, has to come
    // through untouched, so the result is exactly that value.
    EXPECT_EQ(Int(kOfobDlgFlags), 0x80000);
    EXPECT_EQ(Text(kOfobPropPlainPath), m_strRoot + "/Budget");
}

TEST_F(FileDialogUi, StartsInTheFolderAskedForOrTheNearestOneThatExists)
{
    // The working folder belongs to the whole process, so the guard is made before it is changed.
    CwdGuard cwd;
    std::filesystem::current_path(m_strRoot + "/letters");
    struct ROW {
        const char* pszName;
        const char* pszFolder;           // below the root; null: none given
        std::string strShown;            // below the root
    };
    // For the missing folder the last parts are dropped until one exists: "deeper" goes, then
    // "gone", and Budget is left. The last row sets no folder at all, which needs a new object,
    // since SetUp has already given the fixture's own one a folder.
    const ROW rows[] = {
        {"an existing folder", "/Budget", "/Budget"},
        {"a missing one: the nearest above", "/Budget/gone/deeper", "/Budget"},
        {"none: the process's current folder", nullptr, "/letters"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SysBrokerObjRelease(&m_obj);
        SysBrokerObjInit(&m_obj, nullptr, nullptr);
        ASSERT_EQ(SysBrokerObjCreate(&m_obj, nullptr), S_OK);
        if (row.pszFolder != nullptr)
            SetText(kOfobDlgFolder, m_strRoot + row.pszFolder);
        std::string strShown;
        EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                      strShown = FduiItemText(hDlg, kFilDlgFolder);
                      DlgTestScript::Press(hDlg, IDCANCEL);
                  }}),
                  0);
        EXPECT_EQ(strShown, m_strRoot + row.strShown);
        // The property ends up holding the folder really shown, not the missing one that was asked
        // for.
        EXPECT_EQ(Text(kOfobPropPlainPath), m_strRoot + row.strShown);
    }
}

TEST_F(FileDialogUi, SaveTakesATypedNameWithTheDefaultExtension)
{
    struct ROW {
        const char* pszName;
        LONG lFlags;
        std::string strTyped;
        std::string strPath;             // below the root
        std::string strTypedBack;
    };
    // The extension is added to the last part of the path, so "letters/memo" becomes
    // letters/memo.qmd. The typed text handed back includes the added extension but stays
    // relative, while the full path is resolved against the folder.
    const ROW rows[] = {
        {"a bare name gains the extension", kFilDlgFlagDefaultExt, "report", "/report.qmd", "report.qmd"},
        {"a name with its own extension keeps it", kFilDlgFlagDefaultExt, "report.txt", "/report.txt", "report.txt"},
        {"without the flag nothing is added", 0, "report", "/report", "report"},
        {"a relative path below the folder", kFilDlgFlagDefaultExt, "letters/memo", "/letters/memo.qmd",
         "letters/memo.qmd"},
        {"an existing file may be named", kFilDlgFlagDefaultExt, "notes", "/notes.qmd", "notes.qmd"},
    };
    // The default is given as a pattern, and the part after the star, ".qmd", is what gets
    // appended.
    SetText(kOfobDlgDefaultExt, "*.qmd");
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetText(kOfobDlgFolder, m_strRoot);
        SetInt(kOfobDlgFlags, row.lFlags);
        EXPECT_EQ(Run(kOfobRunSave, {FduiType(row.strTyped)}), 1);
        EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + row.strPath});
        EXPECT_EQ(Items(kOfobItemTyped), std::vector<std::string>{row.strTypedBack});
        EXPECT_EQ(Text(kOfobDlgName), row.strTypedBack);
        EXPECT_EQ(Int(kOfobDlgClosedBy), kFilDlgClosedOk);
    }
    // The display path stays the shared, virtual one.
    EXPECT_EQ(Items(kOfobItemDisplay),
              std::vector<std::string>{"@DADedadar\\:MyComputer\\" + m_strRoot.substr(1) + "/notes.qmd"});
    // No title was set on the object, so this is the caption a save run uses by itself.
    EXPECT_EQ(m_script.Captions().front(), "Save As");
}

// The extension of the type shown: a bare name saved under "Plain Text" gains ".txt", under a
// type of every file the caller's default; changing the type changes a typed name's extension;
// an open finds a typed name without its extension under the type shown.
TEST_F(FileDialogUi, TheTypeShownGivesTypedNamesTheirExtension)
{
    SetText(kOfobDlgTypeList, "Documents (*.qmd)|Plain Text (*.txt)|All files (*.*)");
    SetText(kOfobDlgDefaultExt, "*.qmd");
    // Makes a step that picks entry i, counted from 0, in the type box. The notice is sent, not
    // posted, so the dialog has finished with the new type before the caller types a name in the
    // same step.
    const auto chooseType = [](int i) {
        return [i](HWND hDlg) {
            SendDlgItemMessageA(hDlg, kFilDlgType, CB_SETCURSEL, WPARAM(i), 0);
            SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kFilDlgType, CBN_SELCHANGE), LPARAM(GetDlgItem(hDlg, kFilDlgType)));
        };
    };
    struct ROW {
        const char* pszName;
        int iType;                       // the type chosen in the box before the name is typed
        std::string strTyped;
        std::string strPath;             // below the root
    };
    // Under "*.*" the type has no extension to give, so "report" falls back to the caller's
    // "*.qmd" and becomes report.qmd. In the last row ".rtf" belongs to none of the types and
    // still stays.
    const ROW rows[] = {
        {"the document type", 0, "report", "/report.qmd"},
        {"plain text", 1, "report", "/report.txt"},
        {"every file: the default", 2, "report", "/report.qmd"},
        {"a name's own extension stays", 1, "report.rtf", "/report.rtf"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetText(kOfobDlgFolder, m_strRoot);
        SetInt(kOfobDlgFlags, kFilDlgFlagDefaultExt);
        const auto step = chooseType(row.iType);
        EXPECT_EQ(Run(kOfobRunSave, {[&](HWND hDlg) {
                                         step(hDlg);
                                         FduiType(row.strTyped)(hDlg);
                                     }}),
                  1);
        EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + row.strPath});
    }

    // A name typed under one type follows the type box to the next.
    SetText(kOfobDlgFolder, m_strRoot);
    // This 1 is the property's count from 1 and means Documents, while chooseType(1) below counts
    // from 0 and means Plain Text. The run therefore starts on *.qmd and changes to *.txt.
    SetInt(kOfobDlgType, 1);
    std::string strAfterChange;
    EXPECT_EQ(Run(kOfobRunSave, {[&](HWND hDlg) {
                                     DlgTestScript::SetText(hDlg, kFilDlgName, "letter.qmd");
                                     chooseType(1)(hDlg);
                                     // Read before OK, to show that the type change itself rewrote
                                     // the field and not the closing of the dialog.
                                     strAfterChange = FduiItemText(hDlg, kFilDlgName);
                                     DlgTestScript::Press(hDlg, IDOK);
                                 }}),
              1);
    EXPECT_EQ(strAfterChange, "letter.txt");
    EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + "/letter.txt"});

    // An open takes "notes" for notes.qmd and "c" for c.txt under the type shown; a name that is
    // not there either way is refused.
    struct OPENROW {
        const char* pszName;
        int iType;
        std::string strTyped;
        std::string strPath;
    };
    const OPENROW opens[] = {
        {"a document", 0, "notes", "/notes.qmd"},
        {"a text", 1, "c", "/c.txt"},
    };
    for (const OPENROW& row : opens) {
        SCOPED_TRACE(row.pszName);
        SetText(kOfobDlgFolder, m_strRoot);
        // With no flags set, the lookup of a name without its extension is shown not to depend on
        // kFilDlgFlagDefaultExt, which the save rows needed.
        SetInt(kOfobDlgFlags, 0);
        const auto step = chooseType(row.iType);
        EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                                         step(hDlg);
                                         FduiType(row.strTyped)(hDlg);
                                     }}),
                  1);
        EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + row.strPath});
    }
    // Clears earlier boxes so that the count of 1 below belongs to this run alone.
    PlatMsgBoxReset();
    SetText(kOfobDlgFolder, m_strRoot);
    EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                                     chooseType(1)(hDlg);
                                     // The folder has notes.qmd, but under Plain Text the names
                                     // tried are "notes" and "notes.txt", and neither exists. The
                                     // refusal leaves the dialog up, so a second step has to
                                     // cancel it.
                                     FduiType("notes")(hDlg);
                                 },
                                 FduiPress(IDCANCEL)}),
              0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u) << "notes.txt is not there: the name is refused";
}

TEST_F(FileDialogUi, TheSummaryOptionShowsOnlyInASaveThatNamesIt)
{
    struct ROW {
        const char* pszName;
        DWORD dwMode;
        const char* pszLabel;            // null: not given
        bool fShown;
    };
    // Both conditions are needed: a save without a label hides the box, and so does an open with
    // one.
    const ROW rows[] = {
        {"save with a label", kOfobRunSave, "Add a &summary", true},
        {"save without", kOfobRunSave, nullptr, false},
        {"open with a label", kOfobRunOpen, "Add a &summary", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SysBrokerObjRelease(&m_obj);
        SysBrokerObjInit(&m_obj, nullptr, nullptr);
        ASSERT_EQ(SysBrokerObjCreate(&m_obj, nullptr), S_OK);
        SetText(kOfobDlgFolder, m_strRoot);
        if (row.pszLabel != nullptr)
            SetText(kOfobDlgSummaryLabel, row.pszLabel);
        SetInt(kOfobDlgSummary, 1);
        bool fShown = false;
        std::string strLabel;
        Run(row.dwMode, {[&](HWND hDlg) {
                fShown = IsWindowVisible(GetDlgItem(hDlg, kFilDlgSummary)) != FALSE;
                strLabel = FduiItemText(hDlg, kFilDlgSummary);
                // The check state follows the property even when the box is hidden, so the test
                // reads and changes it in all three rows.
                EXPECT_EQ(IsDlgButtonChecked(hDlg, kFilDlgSummary), UINT(BST_CHECKED));
                CheckDlgButton(hDlg, kFilDlgSummary, BST_UNCHECKED);
                DlgTestScript::Press(hDlg, IDCANCEL);
            }});
        EXPECT_EQ(fShown, row.fShown);
        // The label is compared only when shown, which also keeps the row with a null label out of
        // the string comparison.
        if (row.fShown) {
            EXPECT_EQ(strLabel, row.pszLabel);
        }
        // The cleared box is written back although the run was cancelled.
        EXPECT_EQ(Int(kOfobDlgSummary), 0);
    }
}

TEST_F(FileDialogUi, OpenRefusesAMissingFileAndStaysUp)
{
    SetText(kOfobDlgTitle, "Open Document");
    SetText(kOfobDlgButton, "&Open");
    std::string strButton;
    EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                                     strButton = FduiItemText(hDlg, IDOK);
                                     FduiType("missing.qmd")(hDlg);
                                 },
                                 FduiType("letters/dear.qmd")}),
              1);
    EXPECT_EQ(strButton, "&Open");
    // One caption is recorded for each step, so two equal ones show that the refused name did not
    // end the run after the first step.
    EXPECT_EQ(m_script.Captions(), (std::vector<std::string>{"Open Document", "Open Document"}));
    // ASSERT, because front() on an empty list of records would be invalid.
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1).front();
    EXPECT_NE(box.strText.find(m_strRoot + "/missing.qmd"), std::string::npos) << box.strText;
    EXPECT_EQ(box.strCaption, "Open Document");
    EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + "/letters/dear.qmd"});
    EXPECT_EQ(Items(kOfobItemTyped), std::vector<std::string>{"letters/dear.qmd"});
}

TEST_F(FileDialogUi, SeveralFilesOnlyWithTheMultipleFlagInAnOpen)
{
    struct ROW {
        const char* pszName;
        DWORD dwMode;
        LONG lFlags;
        std::vector<std::string> paths;  // below the root
    };
    // Without the flag, or in a save, the list takes a single choice. FduiSelect then moves the
    // selection from a.qmd to notes.qmd, and that one is handed out.
    const ROW rows[] = {
        {"open with the flag", kOfobRunOpen, kFilDlgFlagMultiple, {"/a.qmd", "/notes.qmd"}},
        {"open without it: the last selected", kOfobRunOpen, 0, {"/notes.qmd"}},
        {"save with it: one name", kOfobRunSave, kFilDlgFlagMultiple, {"/notes.qmd"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetInt(kOfobDlgFlags, row.lFlags);
        EXPECT_EQ(Run(row.dwMode, {[](HWND hDlg) {
                          FduiSelect(hDlg, {"a.qmd", "notes.qmd"});
                          DlgTestScript::Press(hDlg, IDOK);
                      }}),
                  1);
        std::vector<std::string> expected;
        std::vector<std::string> titles;
        for (const std::string& str : row.paths) {
            expected.push_back(m_strRoot + str);
            // Drops the leading slash of the row's path: "/a.qmd" gives "a.qmd".
            titles.push_back(str.substr(1));
        }
        EXPECT_EQ(Items(kOfobItemFullPath), expected);
        // Picked from the list, an item's typed name is its name in the folder.
        EXPECT_EQ(Items(kOfobItemTyped), titles);
    }
}

TEST_F(FileDialogUi, TheCheckBoxClosesAnOpenReadOnly)
{
    struct ROW {
        const char* pszName;
        LONG lFlags;
        bool fCheck;                     // the user checks the box (when it shows)
        bool fShown;
        LONG lClosedBy;
        LONG lCheckBack;
    };
    const ROW rows[] = {
        {"checked", kFilDlgFlagCheck, true, true, kOfobClosedReadOnly, 1},
        {"left clear", kFilDlgFlagCheck, false, true, kFilDlgClosedOk, 0},
        {"hidden without the flag", 0, true, false, kFilDlgClosedOk, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetInt(kOfobDlgFlags, row.lFlags);
        SetText(kOfobDlgCheckLabel, "Open &read-only");
        // The last run wrote the box's state back, so a row after "checked" would start with the
        // box set and a click would clear it.
        SetInt(kOfobDlgCheck, 0);
        bool fShown = false;
        std::string strLabel;
        EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                          fShown = IsWindowVisible(GetDlgItem(hDlg, kFilDlgCheck)) != FALSE;
                          strLabel = FduiItemText(hDlg, kFilDlgCheck);
                          // BM_CLICK toggles the box and notifies the dialog like a real click.
                          // The hidden row asks for a check too, but a user could not reach the
                          // box, so it is left alone and 0 is expected back.
                          if (row.fCheck && fShown)
                              SendDlgItemMessageA(hDlg, kFilDlgCheck, BM_CLICK, 0, 0);
                          FduiSelect(hDlg, {"c.txt"});
                          DlgTestScript::Press(hDlg, IDOK);
                      }}),
                  1);
        EXPECT_EQ(fShown, row.fShown);
        if (row.fShown) {
            EXPECT_EQ(strLabel, "Open &read-only");
        }
        EXPECT_EQ(Int(kOfobDlgClosedBy), row.lClosedBy);
        EXPECT_EQ(Int(kOfobDlgCheck), row.lCheckBack);
    }
}

TEST_F(FileDialogUi, CancelHandsOutNothingAndKeepsTheFieldAndBox)
{
    SetInt(kOfobDlgFlags, kFilDlgFlagCheck);
    EXPECT_EQ(Run(kOfobRunOpen, {[](HWND hDlg) {
                      FduiSelect(hDlg, {"a.qmd"});
                      // The typed "draft" and the selected a.qmd are both present when Cancel is
                      // pressed. The text survives in the property, but neither becomes an item.
                      DlgTestScript::SetText(hDlg, kFilDlgName, "draft");
                      CheckDlgButton(hDlg, kFilDlgCheck, BST_CHECKED);
                      DlgTestScript::Press(hDlg, IDCANCEL);
                  }}),
              0);
    EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{});
    EXPECT_EQ(Int(kOfobDlgClosedBy), kFilDlgClosedCancel);
    EXPECT_EQ(Text(kOfobDlgName), "draft");
    EXPECT_EQ(Int(kOfobDlgCheck), 1);
    EXPECT_EQ(Text(kOfobPropPlainPath), m_strRoot);
}

TEST_F(FileDialogUi, AFolderRunChoosesTheFolderShownOrTheSelectedSubfolder)
{
    struct ROW {
        const char* pszName;
        std::vector<FduiStep> steps;
        std::string strChosen;           // below the root
    };
    // A typed folder takes two presses of OK: the first enters letters, the second chooses it. The
    // field's "*.*" counts as no name, so one OK is enough there and chooses the selected
    // subfolder, or the folder shown when nothing is selected.
    const ROW rows[] = {
        {"nothing selected", {FduiPress(IDOK)}, ""},
        {"a subfolder selected",
         {[](HWND hDlg) {
             FduiSelect(hDlg, {"[letters]"});
             DlgTestScript::Press(hDlg, IDOK);
         }},
         "/letters"},
        {"entered, then OK",
         {[](HWND hDlg) { FduiDoubleClick(hDlg, "[Budget]"); }, FduiPress(IDOK)}, "/Budget"},
        {"a typed folder is entered first", {FduiType("letters"), FduiPress(IDOK)}, "/letters"},
        {"the field's proposed *.* is no name", {FduiType("*.*")}, ""},
        {"nor with a subfolder selected",
         {[](HWND hDlg) {
             FduiSelect(hDlg, {"[Budget]"});
             FduiType("*.*")(hDlg);
         }},
         "/Budget"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetText(kOfobDlgFolder, m_strRoot);      // the last run left its folder there
        SetText(kOfobDlgName, "*.*");
        std::vector<std::string> lines;
        std::vector<FduiStep> steps = row.steps;
        // Wraps the row's first step so that the list is read before that step changes or closes
        // anything. The original step is copied into the lambda, because the rows are const and
        // steps is a copy of their list.
        steps.front() = [&lines, first = row.steps.front()](HWND hDlg) {
            lines = FduiListLines(hDlg);
            first(hDlg);
        };
        EXPECT_EQ(Run(kOfobRunFolder, steps), 1);
        EXPECT_EQ(lines, (std::vector<std::string>{"..", "[Budget]", "[letters]"})) << "a folder run lists no files";
        EXPECT_EQ(Items(kOfobItemFullPath), std::vector<std::string>{m_strRoot + row.strChosen});
    }
}

TEST_F(FileDialogUi, KeepsItsPositionAndSize)
{
    // A caller gives the position in left and top alone and the size in a second rectangle. The
    // position comes back as the whole window, which is why its width and height can be checked
    // below.
    const RECT rcPos{40, 30, 0, 0};
    const RECT rcSize{0, 0, 900, 700};
    ASSERT_EQ(SysBrokerObjSetRect(&m_obj, kOfobDlgPosition, &rcPos), S_OK);
    ASSERT_EQ(SysBrokerObjSetRect(&m_obj, kOfobDlgSize, &rcSize), S_OK);
    RECT rcList{};
    RECT rcOk{};
    EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                      GetWindowRect(GetDlgItem(hDlg, kFilDlgList), &rcList);
                      GetWindowRect(GetDlgItem(hDlg, IDOK), &rcOk);
                      DlgTestScript::Press(hDlg, IDCANCEL);
                  }}),
              0);
    const RECT rcBack = Rect(kOfobDlgPosition);
    EXPECT_EQ(rcBack.left, 40);
    EXPECT_EQ(rcBack.top, 30);
    EXPECT_EQ(rcBack.right - rcBack.left, 900);
    EXPECT_EQ(rcBack.bottom - rcBack.top, 700);
    const RECT rcSizeBack = Rect(kOfobDlgSize);
    EXPECT_EQ(rcSizeBack.right - rcSizeBack.left, 900);
    EXPECT_EQ(rcSizeBack.bottom - rcSizeBack.top, 700);
    // The list takes the room; the buttons keep to the right, inside the window.
    EXPECT_GT(rcList.right - rcList.left, 700);
    // The limits are loose on purpose, so that they hold for different fonts and frame widths.
    // They still fail if the buttons stay where the template put them instead of following the
    // window's edges.
    EXPECT_LE(rcOk.right, rcBack.right);
    EXPECT_LT(rcBack.right - rcOk.right, 40);
    EXPECT_LT(rcBack.bottom - rcOk.bottom, 120);

    // A size below the template's is raised to it.
    const RECT rcTiny{0, 0, 50, 40};
    ASSERT_EQ(SysBrokerObjSetRect(&m_obj, kOfobDlgSize, &rcTiny), S_OK);
    Run(kOfobRunOpen, {FduiPress(IDCANCEL)});
    const RECT rcRaised = Rect(kOfobDlgSize);
    EXPECT_GT(rcRaised.right, 50);
    EXPECT_GT(rcRaised.bottom, 40);
}

TEST_F(FileDialogUi, OpensCentredWhenNoPositionIsKept)
{
    RECT rcWindow{};
    EXPECT_EQ(Run(kOfobRunOpen, {[&](HWND hDlg) {
                      GetWindowRect(hDlg, &rcWindow);
                      DlgTestScript::Press(hDlg, IDCANCEL);
                  }}),
              0);
    RECT rcWork{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    // Makes sure the step ran and filled the rectangle before the gaps are compared.
    ASSERT_GT(rcWindow.right, rcWindow.left);
    // The gaps on both sides may differ by one pixel when the free space is odd. With 601 pixels
    // left over, one side gets 300 and the other 301.
    EXPECT_LE(std::abs((rcWindow.left - rcWork.left) - (rcWork.right - rcWindow.right)), 1);
    EXPECT_LE(std::abs((rcWindow.top - rcWork.top) - (rcWork.bottom - rcWindow.bottom)), 1);
}

// ---- The dialog's rules on their own ----------------------------------------------------------

TEST(FileDialogRules, MasksMatchAsUsersExpect)
{
    struct ROW {
        const char* pszName;
        const char* pszMask;
        bool fMatch;
    };
    // "*.*" matches README although it has no dot, while "*.qmd" does need its dot and refuses
    // "qmd". "abcabd" against "*ab?" needs the star to try again: the first "ab" would match as
    // "abc" and leave "abd" over, so the star has to take "abc" and match at the second "ab".
    const ROW rows[] = {
        {"a.qmd", "*.qmd", true},     {"A.QMD", "*.qmd", true},      {"a.qmd.bak", "*.qmd", false},
        {"README", "*.*", true},      {"README", "*", true},         {"report1.txt", "report?.txt", true},
        {"report12.txt", "report?.txt", false}, {"x.tar.gz", "*.gz", true}, {"abcabd", "*ab?", true},
        {"qmd", "*.qmd", false},      {"", "*.qmd", false},
    };
    for (const ROW& row : rows)
        EXPECT_EQ(FilDlgMatchMask(row.pszName, row.pszMask), row.fMatch) << row.pszName << " ~ " << row.pszMask;
}

TEST(FileDialogRules, TypeListsPathsAndExtensions)
{
    const std::vector<FILDLGTYPE> types = FilDlgParseTypes("Docs (*.qmd)||Web (*.htm; *.html)|Everything");
    // Three types from four parts: the empty one between the two bars is dropped. This is an
    // ASSERT because the entries are indexed next.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[1].strText, "Web (*.htm; *.html)");
    EXPECT_EQ(types[1].masks, (std::vector<std::string>{"*.htm", "*.html"}));
    // An entry without parentheses gets the mask "*" and so lists all files. In the entry before
    // it, the blank after ";" is not part of the mask.
    EXPECT_EQ(types[2].masks, std::vector<std::string>{"*"});
    // The result is an index from 0, one less than the number used in the type property, and -1
    // means not found.
    EXPECT_EQ(FilDlgFindType(types, "(*.qmd)"), 0);
    EXPECT_EQ(FilDlgFindType(types, "(*.txt)"), -1);

    struct PATHROW {
        const char* pszBase;
        const char* pszPath;
        const char* pszResolved;
    };
    // The path is worked out part by part. From /home/u, "../v//b" drops "u", adds "v", skips the
    // empty part and adds "b", giving /home/v/b. An absolute path ignores the base, ".." at the
    // root stays there, and a trailing separator is dropped.
    const PATHROW paths[] = {
        {"/home/u", "docs/a.qmd", "/home/u/docs/a.qmd"}, {"/home/u", "../v//b", "/home/v/b"},
        {"/home/u", "/etc/./x", "/etc/x"},                {"/", "..", "/"},
        {"/home/u/", ".", "/home/u"},
    };
    for (const PATHROW& row : paths)
        EXPECT_EQ(FilDlgResolvePath(row.pszBase, row.pszPath), row.pszResolved) << row.pszBase << " + " << row.pszPath;

    struct EXTROW {
        const char* pszName;
        const char* pszPattern;
        const char* pszResult;
    };
    // The dot in "v1.2/memo" belongs to a folder and does not count as an extension, so one is
    // added. "memo." has a dot but nothing after it and becomes memo.qmd, not memo..qmd. "*.*" and
    // an empty pattern name no extension, so the name is unchanged.
    const EXTROW exts[] = {
        {"memo", "*.qmd", "memo.qmd"},         {"memo.txt", "*.qmd", "memo.txt"}, {"memo", "*.*", "memo"},
        {"v1.2/memo", "*.qmd", "v1.2/memo.qmd"}, {"memo.", "*.qmd", "memo.qmd"}, {"memo", "", "memo"},
    };
    for (const EXTROW& row : exts)
        EXPECT_EQ(FilDlgWithDefaultExtension(row.pszName, row.pszPattern), row.pszResult) << row.pszName;
}

}  // namespace
