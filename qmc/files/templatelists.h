// templatelists.h: template paths, the template and template-group lists that the template
// dialogs show, the new-document command over the suite's new-document dialog, and the
// prompt-building macro.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

class CQMToken;

// Texts: the suffix of a template or group of the additional folder whose text the default
// folder already listed, the main group, and the folder of the program's own templates.
inline constexpr UINT kIdsTemplateDuplicate = 4523;
inline constexpr UINT kIdsTemplateMainGroup = 4810;
inline constexpr UINT kIdsTemplateSystemGroup = 4695;
// The template extension.
inline constexpr char kFilTemplateExtension[] = "qmt";
// Every item's data: a zeroed block of this many bytes from the process heap holding the full
// path (a group's folder ends with the separator). The list's owner frees them
// (FilFreeTemplateListData).
inline constexpr size_t kFilTemplateItemBytes = 300;
// The longest group name a ".grp" file holds: 40 bytes of 16-bit text.
inline constexpr size_t kFilGroupNameBytes = 40;

// The "File New" key and its value.
inline constexpr char kFilNewDocKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\File New";
inline constexpr DWORD kFilNewDocKeyAccess = 0x2001F;
inline constexpr char kFilShowAtStartup[] = "Show at Startup";
inline constexpr DWORD kFilShowAtStartupType = 0x80000001;
// The product name the new-document component is made and run with.
inline constexpr char kFilProductName[] = "Quillmark";
// Answers of the new-document component: 0 a choice was made, 110 the Open button.
inline constexpr LONG kFilNewDocChosen = 0;
inline constexpr LONG kFilNewDocOpen = 110;
// The component's choices.
enum : int {
    kFilNewDocOpenFile = 0,        // open the text as a file
    kFilNewDocOpenChoice = 1,      // the same, converting with the open choice
    kFilNewDocTemplate = 2,        // a new document on the template the text names ("/newdoc": blank)
    kFilNewDocCreateTemplate = 3,  // a new template
    kFilNewDocEditTemplate = 4,    // edit the template the text names
};
// The text of choice 2 that asks for a blank document.
inline constexpr char kFilNewDocBlank[] = "/newdoc";
// The macro TemplateBuildPrompts plays.
inline constexpr char kFilPromptsMacro[] = "prompts.qxm";
// The bit of the document-state byte that says the document changed since its last timed backup.
inline constexpr BYTE kFilDocChangedSinceBackup = 0x01;

// The module's state.
struct FILTEMPLATELISTS {
    int iSelected;             // the item FilFillTemplateList selected last
    WCHAR16 wzDefaultGroup[kFilTemplateItemBytes / 2];   // FilFillTemplateGroupList's answer
    BYTE fShowAll;             // the folder of the program's own templates is listed as a group
    int nLastChoice;           // the new-document component's last choice
    void* pNewDocDialog;       // the component's holder, made once and kept
};
extern FILTEMPLATELISTS g_filTemplateLists;

// The path of a template: a name with a folder keeps its folder, a bare name goes into
// pszDefaultFolder; the file part follows one separator; a name without extension takes ".qmt",
// or "." and pszExt when that is given and not empty. Answers the length written into pszOut;
// 0 with an empty result for a name without a file part or a path that does not fit cbOut.
int FilBuildTemplatePath(char* pszOut, size_t cbOut, const char* pszDefaultFolder, const char* pszName,
                         const char* pszExt);
// TRUE when the name's extension is "qmt", ignoring case.
[[nodiscard]] BOOL FilIsTemplateName(const char* pszName);
// The case-insensitive comparison of the default template setting with the standard name
// "qm10" + the language ("??" becomes "__") + ".qmt": 0 when they are the same.
[[nodiscard]] int FilDefaultTemplateDiffers();

// Fills the control (a combo box with fCombo, else a list box) with the templates of the
// template folder, then of the additional folder when that is set and another folder: every
// "*.qmt" file, and those of each subfolder one level down; a read-only entry is skipped with
// fSkipReadOnly. An item's text is the name without extension (the additional folder's marked
// with string 4523 when the text is listed already); its data the full path. Selects the
// default template's item, else item 0, and answers the index selected (-1 for an empty list).
int FilFillTemplateList(HWND hDlg, int nControl, BOOL fCombo, BOOL fSkipReadOnly);
// The templates of one folder ("*.qmt", no deeper), added as FilFillTemplateList adds them.
void FilAddFolderTemplates(HWND hList, BOOL fCombo, const char* pszFolder, BOOL fSecond, BOOL fSkipReadOnly);
// Fills the list box with the groups: the main group (string 4810, data the template folder),
// then the subfolders of the template folder and of the additional folder (read-only ones only
// with fShowReadOnly; the folder named by string 4695 only with g_filTemplateLists.fShowAll),
// each named by its ".grp" file or else its folder name. Selects the default template's group and
// answers its name (kept by the module).
LPCWSTR16 FilFillTemplateGroupList(HWND hDlg, int nControl, BOOL fShowReadOnly);
// Frees the data blocks of every item of the control and empties it.
void FilFreeTemplateListData(HWND hList, BOOL fCombo);

// Extended command 0x860D: runs the new-document component and sends the command its answer
// names. 0 (also when the dialog was cancelled), or -96 when the component could not be made.
int FilNewDocumentCommand(CQMToken* pToken);
// Extended command 0x8655: plays "prompts.qxm" between the status notifications and marks the
// current document changed since its backup. The play's result.
int TemplateBuildPrompts(CQMToken* pToken);
// Erases the background of the document window the engine keeps current (the current view's
// window), when it is a visible window: WM_ERASEBKGND with a DC of the window, or, without a DC,
// the whole window invalidated with erasing. Nothing without such a window.
void FilRepaintBackground();
