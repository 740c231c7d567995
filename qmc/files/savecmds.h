// savecmds.h: the user's save commands (FileSave, FileSaveAsDlg, SaveAll and the copy saves that
// share their handlers), the save before a window closes, the format question, the name proposed
// from the document's first words, the summary filled on save and the embedded part's state.
#pragma once

#include "files/closeseams.h"
#include "frame/enumerators.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct CHARMAP;

// The copy saves: the document keeps its name (FileSave's handler) and its save-as kind
// (FileSaveAsDlg's handler).
inline constexpr WORD kFilSaveCopyNumber = 0x8565;
inline constexpr WORD kFilSaveAsCopyNumber = 0x85D7;

// Messages and strings of the save commands.
enum : UINT {
    kFilMsgInUse = 265,              // the target exists and the caller refused to overwrite it
    kFilMsgReadOnlyOwnName = 3808,   // a read-only document cannot be saved under its own name
    kFilMsgReplace = 3815,           // replace the existing file?
    kFilMsgMacroCloseAnyway = 3905,  // the macro could not be saved: close anyway?
    kFilMsgCondenseMaster = 3974,    // condense the master document first?
    kFilMsgDeleteShortName = 3975,   // delete the old short-named file?
    kFilStrSaveFormatText = 3987,    // the format dialog's text, with the format's name
    kFilStrSaveTemplateTitle = 3988,
    kFilMsgKeepFormat = 3989,        // keep the format? (the plain question)
    kFilStrSaveDataTitle = 4470,
    kFilStrSaveTitle = 4504,
    kFilStrSaveAsTitle = 4505,
};

// FilSaveAs's answer when the document object did not take the new path.
inline constexpr int kFilSaveAsPathFailed = 160;

// Answers of FilAskSaveFormat (any other answer cancels).
enum : int {
    kFilFormatAnswerChoose = -1,     // choose the name and format in the save dialog
    kFilFormatAnswerDefault = 1,     // save in the default save format
    kFilFormatAnswerKeep = 2,        // keep the document's format
};

// FileSave (0x814E) and the copy save (0x8565). Parameters: 0 the target (text or file-name
// record), 1 the format code, 2 Overwrite (0 refuse, 1 overwrite, other ask), 3 the plain
// question (an enumeration, non-zero: message 3989 in place of the format dialog). 0 saved, -96
// failed or an overwrite refused by parameter 2, -97 cancelled.
int FileSave(CQMToken* pToken);
// FileSaveAsDlg (0x80E1) and the copy save-as (0x85D7): the macro window saves its macro; a
// box being edited offers to save its image; otherwise FilSaveAs.
int FileSaveAsDlg(CQMToken* pToken);
// Asks for the name and sends FileSave (0x8565 for 0x85D7) with the chosen path and format.
// 0 saved, -97 cancelled, 160 when the document object did not take the new path, else the
// save's answer.
int FilSaveAs(CQMToken* pToken);
// SaveAll (0x815C): FileSave for each modified document while no modal state blocks it; the
// window current before is made current again. The OR of the results; -93 for another number.
int SaveAll(CQMToken* pToken);

// The walk of SaveAll: each frame's document is made current and, when modified (bits 0x1 or
// 0x2) and the command state has no modal bit 0x4, saved; the results are ORed into m_nResult.
class CSaveAllEnumerator : public CDocFrameEnumerator {
public:
    CSaveAllEnumerator() { m_fIncludeInPlace = 1; }
    BOOL OnDocFrame(CDocFrame* pFrame) override;
    int m_nResult = 0;
};

// The bit of the application's mode word (g_dwAppMode) that a modal state sets; SaveAll saves
// nothing while it is set.
inline constexpr DWORD kFilAppModeModal = 0x4;

// Asks how a document of format wFormat is saved: CSaveFormatDialog with string 3987 naming the
// format. The dialog's answer (kFilFormatAnswer*; other values cancel).
int FilAskSaveFormat(WORD wFormat, WORD wDefault);
// The document-management save: outside that integration clears the summary's descriptive-name
// flag and answers 0 (the normal save goes on); -97 when the profile dialog failed.
int FilOdmaSaveAs(char* pszName, UINT cbName);
// The file name proposed from the current document's first words into pszBuffer (cbBuffer
// bytes): at most 67 characters, ended by a character that cannot be in a file name, a
// character that is no text, or a second space; cut back to the last space at the limit. A
// table at the top gives its first cells' text; an empty document the window title's first
// word. The cursor stays where it was. Answers the length.
int FilMakeDescriptiveName(char* pszBuffer, UINT cbBuffer);
// The proposal made from the first cb bytes of a text (the rules of FilMakeDescriptiveName,
// cchMax characters at most), its character codes read through pMap (null: the default map);
// empty when the text starts with nothing a name can take.
[[nodiscard]] std::string FilDescriptiveNameOf(const BYTE* pText, size_t cb, UINT cchMax, const CHARMAP* pMap);
// The longest proposal FilMakeDescriptiveName makes (file systems here take long names).
inline constexpr UINT kFilDescriptiveMax = 67;
// Fills the document summary on save when it has no descriptive name: the default fields when
// it has none, and field 17 as the file name of pszPath.
void FilAddSummaryOnSave(LPCSTR pszPath);

