// closedoc.h: the save-changes question and the program-wide values that steer the close of a
// document window (CDocFrame::QueryClose and its callers).
#pragma once

#include "platform/win/wintypes.h"

// The values the close of a document window reads; main thread only.
struct FRMCLOSESTATE {
    WORD wPresetAnswer;        // 0 ask; 1 answers the next question no, 2 yes, without showing it
    BOOL fSaveOnClose;         // a named document is saved on close without a question
    DWORD dwCloseFlags;        // kFrmCloseAlwaysDecide: every close goes through the decision
    DWORD dwSaveFlags;         // kFrmSaveNoAutoSave: the save-on-close setting does not save
    BOOL fNoEnd;               // an operation runs that forbids ending the session
};
extern FRMCLOSESTATE g_frmClose;

inline constexpr DWORD kFrmCloseAlwaysDecide = 0x04;
inline constexpr DWORD kFrmSaveNoAutoSave = 0x02;

// The texts of the question: message 3976 ("^0" the document's name), and the name of an
// unnamed ordinary document (text 2825 followed by its number).
inline constexpr UINT kFrmMsgSaveChanges = 3976;
inline constexpr UINT kFrmStrUntitledDoc = 2825;
inline constexpr char kFrmUntitledTemplate[] = "Template";
// Yes/No/Cancel with the question icon.
inline constexpr UINT kFrmSaveChangesStyle = 0x23;
// The refusal to end the session while an operation forbids it: message 3794 naming text 3151.
inline constexpr int kFrmMsgCannotEnd = 3794;
inline constexpr UINT kFrmStrCannotEndOperation = 3151;

// The answers of FrmAskSaveChanges (and the answer c of CDocFrame::QueryClose).
enum : int {
    kFrmAnswerCancel = 0,
    kFrmAnswerSave = 1,
    kFrmAnswerDiscard = -1,
};

// The save-changes question for the document window of pane hPane (its frame's record, else the
// current window's): kFrmAnswerDiscard without a question while the engine is inside a
// sub-document or when the document is a part embedded in a container; the preset answer without
// a question (1 discards, 2 saves); otherwise message 3976 with the window's file name, or for an
// unnamed window text 2825 ("Template" for a template window) and its document number, is asked
// (Yes/No/Cancel, question icon, owned by the main window): Yes saves, No discards, anything else
// cancels. The preset answer is 0 afterwards, except after the sub-document case.
[[nodiscard]] int FrmAskSaveChanges(HWND hPane);
// 1 unless the last command sent failed (its result was -96).
[[nodiscard]] int FrmLastCommandSucceeded();
