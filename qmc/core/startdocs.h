// startdocs.h: what start-up opens before the user's first command: the engine's start-up list,
// the default templates in their document slots, the saved workspace or the first blank document,
// a template applied from a slot, and the recovery of backups a previous run left behind.
#pragma once

#include "platform/maker/wio/wio.h"
#include "core/shellcmds.h"
#include "platform/win/winuser.h"

#include <string>

struct DOCSTATE;

// The engine's start-up list: 10-byte records in 1,024-byte blocks, its first record the words
// {8, 0, 0, 0, 10}.
inline constexpr DWORD kAppStartListRecord = 10;
inline constexpr DWORD kAppStartListBlock = 1024;
inline constexpr WORD kAppStartListFirstWord = 8;
inline constexpr WORD kAppStartListLastWord = 10;
// Clears the engine's pending notices and makes the start-up list afresh; FALSE (notice 1
// queued) when its first record cannot be had.
BOOL AppInitEngineLists();

// Default templates. The default name is "qm10" + the language code (lower case; "__" for
// "??") + "." + the template extension ("qmt" when none is set). The XML template of slot 2 takes
// kAppXmlTemplateSuffix before the extension; slot 3's template has the default name inside the
// template folder's sub-folder named by string kIdsSystemTemplateFolder.
inline constexpr char kAppTemplateSubfolder[] = "Template";
inline constexpr char kAppXmlTemplateSuffix[] = "xml";
inline constexpr char kAppTemplateBackupName[] = "backup";
inline constexpr UINT kIdsSystemTemplateFolder = 4695;
inline constexpr char kAppAdditionalStampValue[] = "Additional Obj Template Date/Time";
// The key of the per-language file locations.
[[nodiscard]] std::string AppFileLocationsKey();
// The template folder in use: "Template Folder", else the Windows folder's "Template" (made
// when missing).
[[nodiscard]] std::string AppTemplateFolder();
// The default template's file name (no folder).
[[nodiscard]] std::string AppDefaultTemplateName();
// The file of a special slot (0, 2 or 3); empty for any other slot.
[[nodiscard]] std::string AppSpecialSlotPath(int nSlot);
// Opens the default templates into slots 0, 1 and 3; 1 only when no default template could be
// opened at all, else 0.
int AppLoadDefaultTemplates();
// Opens each of the special slots 0, 2 and 3 that was never opened from its file.
void AppOpenSpecialSlots();

// The workspace. The record's window placement (44 bytes at kWorkspacePlacementAt) is kept for
// the next document window the frame makes.
inline constexpr DWORD kWorkspaceInsertAt = 304;
inline constexpr DWORD kWorkspacePlacementAt = 308;
inline constexpr DWORD kWorkspacePlacementSize = 44;
inline constexpr DWORD kWioFlagWorkspace = kWioFlagQuiet;
extern WINDOWPLACEMENT g_appNextDocPlacement;
extern BOOL g_fAppNextDocPlacement;
// With "Save Workspace" 0 or 2, reopens the documents of the saved workspace, last first; 1 when
// any was opened.
int AppRestoreWorkspace();

// The first blank document. Document kind 0x84; title string 2825 + the title number, window
// title suffix 5497; the zoom commands of "Zoom Type" 1 to 3.
inline constexpr WORD kEngDocKindStartup = 0x84;
inline constexpr UINT kIdsUntitledDocument = 2825;
inline constexpr UINT kIdsMainTextSuffix = 5497;
inline constexpr int kAppDocTitleMax = 80;
inline constexpr WORD kCmdNewDocumentMade = 0x8328;
inline constexpr int kFrmBarMacroEdit = 342;
inline constexpr int kFrmBarTemplateMacroEdit = 111;
// Makes a new blank document current in a window of its own with the default template
// applied; 0 when it was made, 1 when the engine document could not be made, no current
// document window exists afterwards, or the template failed.
int AppNewStartupDocument();
// Opens a document window for the engine document hDoc: a document frame made through the
// document template for a new view record, the view set up in the frame's document pane and
// showing hDoc with the document's draw routine. The frame's record becomes the current
// document window's. Answers the frame; null when the frame or the view could not be made
// (nothing is left behind). Without a document template, null.
HWND AppOpenDocumentWindow(DOCSTATE* hDoc);
// As AppOpenDocumentWindow for a document made while another window may be in use: the new
// document gets a frame of its own, never a pane in the current window, which stays current
// when no frame can be made.
HWND AppOpenNewDocumentWindow(DOCSTATE* hDoc);

// Flags of AppApplyTemplateSlot (the third and fourth bytes of its flags word).
inline constexpr DWORD kAppTemplateApplying = 0x00040000;
inline constexpr DWORD kAppTemplateDefault = 0x04000000;
inline constexpr DWORD kAppTemplateFixed = 0x00800000;
// Applies the template of a slot to the current document: 1 on failure, 0 when applied or
// cancelled.
int AppApplyTemplateSlot(int nSlot, DWORD dwFlags);

// Offers every backup in the backup folder (the timed backup's base name and a slot digit,
// files/backup.h), and runs the timed backup once when any answer asked for it.
void AppRecoverBackups();

// The VBA macro file: the per-language "VBA Macro Folder" and the file name of string 6866, into
// pszPath (cb bytes with the terminator); empty without a folder or when the path does not fit.
inline constexpr UINT kIdsVbaMacroFile = 6866;
inline constexpr char kAppVbaMacroFolderValue[] = "VBA Macro Folder";
void AppGetVbaMacroPath(LPSTR pszPath, DWORD cb);
