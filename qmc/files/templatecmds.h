// templatecmds.h: the template commands: a new document from a template, a template opened for
// editing, a new template, the copy and deletion of template objects (toolbars, menus, keyboards,
// macros, abbreviations), the associations of a template's objects with features and triggers,
// the warning before a template's macros run, and the offer to convert an old filler template.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Messages and strings of the template commands.
enum : UINT {
    kFilMsgConvertFiller = 3841,
    kFilStrConvertFillerA = 3842,
    kFilStrConvertFillerB = 3843,
    kFilMsgReplaceObject = 3980,
    kFilMsgDeleteObject = 3981,
};
// The question before an object is deleted: yes/no, a warning, task-modal.
inline constexpr UINT kFilDeleteObjectStyle = 0x2124;
// The error codes of the editing commands.
enum : int {
    kFilErrTemplateRefused = 158,
    kFilErrTemplateNoWindow = 160,
    kFilErrTemplateNoName = 161,
};
// Features and triggers the associations name.
inline constexpr WORD kFilFeatureMain = 0;
inline constexpr WORD kFilFeatureLast = 47;
inline constexpr WORD kFilTriggerFirst = 257;
inline constexpr WORD kFilTriggerPostNew = 261;
inline constexpr WORD kFilTriggerLast = 269;
// The key and value of the script warning's setting; 2 never warns.
inline constexpr char kFilHideDialogsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\HideDialogs";
inline constexpr char kFilContainsScriptValue[] = "Contains Script";
inline constexpr DWORD kFilScriptNeverWarn = 2;
// The old filler macro, and the macro that converts its templates.
inline constexpr char kFilOldFillerMacro[] = "<dofiller>";
inline constexpr char kFilConvertFillerMacro[] = "tconvert.qxm";

// The kinds of FilDeleteTemplateObject.
enum : int {
    kFilObjToolbar = 0,
    kFilObjMenu = 1,
    kFilObjKeyboard = 2,
    kFilObjMacro = 3,
    kFilObjAbbreviation = 6,
    kFilObjType840F = 7,
};

// Copies object wId of resource type wType, named pwzName, from data store wSource into wTarget;
// an object of that name in the target is replaced only when the user answers yes to 3980. 1
// when copied, 0 otherwise.
int FilCopyTemplateObject(WORD wTarget, WORD wSource, WORD wId, WORD wType, const WCHAR16* pwzName);
// Deletes the object of kind nKind (kFilObj*) named pwzName from data store wStore, asking 3981
// first unless fQuiet. A macro is first taken off every trigger that runs it; a toolbar, menu or
// keyboard off every feature that shows it, but one the main window (feature 0) shows is not
// deleted at all. 1 when deleted, 0 otherwise.
int FilDeleteTemplateObject(WORD wStore, int nKind, const WCHAR16* pwzName, BOOL fQuiet);
// The warning before the macros of template store iTemplate run in window hFrame: the setting is
// read once; unless it is 2, the first trigger with a macro shows the warning. The answer (1 when
// the user refused the macros, else 0) is recorded for the window and returned.
int FilCheckScriptTemplate(HWND hFrame, int iTemplate);
// The answer recorded for a window by FilCheckScriptTemplate; 0 when none.
[[nodiscard]] int FilScriptAnswerOf(HWND hFrame);
// Forgets the recorded answers and the setting read (exit, and tests).
void FilResetScriptAnswers();
// Offers to convert a template whose PostNew trigger runs the old filler and that has no bookmark
// information: yes plays the converting macro. Its result, else 0.
int FilCheckTemplateFiller();

// The commands.
int TemplateSelect(CQMToken* pToken);
int TemplateEdit(CQMToken* pToken);
int TemplateCreate(CQMToken* pToken);
int TemplateCopyObject(CQMToken* pToken);
int TemplateSetAssociation(CQMToken* pToken);
int TemplateGetAssociation(CQMToken* pToken);

// The launchers of TemplateCopyObjectDlg (0x8048), TemplateDescriptionDlg (0x80B1) and WebNewDlg
// (0x80B6): each runs its dialog modally and answers 1.
int FilTemplateCopyObjectLauncher(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int FilTemplateDescriptionLauncher(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int FilWebNewLauncher(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
