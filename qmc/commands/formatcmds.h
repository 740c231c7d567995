// formatcmds.h: the Format menu's format commands that act directly (its dialog launchers are
// the dialogs', dialogs/21/formatlaunchers.h):
// manual kerning, language, delay codes with their feature bar, back tab, header and footer
// placement, and the default tab stops of the ruler.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct HWND__;

// ---- Commands ----

// LanguageDlg (0x80D8): the language dialog of the utility library over the code in force and
// the "disable writing tools" choice (envProofwellDisabledState). -96 without the library's
// shared object, -97 when the dialog is cancelled. A changed "Use LRS Database" switch goes to
// the object and is saved; a changed code is sent as Language (the two letters as a 16-bit
// string, the form its state function takes) and
// applied to the selected table cells; a changed tools choice sends ProofwellDisable.
int LanguageDlg(CQMToken* pToken);
// BackTab (0x810A): the back tab 0x00A6 through the product-command executor with the engine's
// margin-release byte 1 (0 in the alternate tab mode), cleared afterwards. Answers its result.
int BackTab(CQMToken* pToken);
// DelayCodes (0x8282) (PagesToDelay): -95 unless exactly one parameter; sends 0x0098 with it and
// answers -96 unless that succeeded and the delay-codes sub-document (kind 18) is open. While
// the input state is quiet (bits 0x1A equal 0x0A) it answers 0 there. Otherwise it shows
// feature bar 327 (template 201; -96 and fatal error 5 when it cannot), adds the title text
// 4672 when that is not empty and switches reveal codes on when they are off, remembering
// that. The bar's close switches them off again when it did; its buttons 60 to 64 close the
// bar and send SubstructureExit, or send 0x80DE, 0x80EF, 0x8010, 0x8064.
int DelayCodes(CQMToken* pToken);
// The bar itself (its buttons, tips and procedure) is the frame's: frame/featbar/delaybar.h.
// HeaderFooterPlacement (0x8287) (State): sends NewHFWOccurrence (0x0289) with the parameter;
// -95 without it. Answers the send's result.
int HeaderFooterPlacement(CQMToken* pToken);
// KerningSpacing (0x82C5) (KerningSpacingValue): -95 unless exactly one parameter. A kerning code
// (0xD4/0x04) at the insertion point (looked for back, then forward, while the cursor's place
// in its line does not change) is deleted (DeleteNextCode with the code deletion allowed); a
// value other than 0 then sends Advance with direction 1 (value >= 0) or 0 and the value's
// magnitude, outside any command nesting. The insertion point comes back. Answers 0.
int KerningSpacing(CQMToken* pToken);

// The delay-codes command's state: whether it switched reveal codes on.
struct EDTDELAYCODES {
    BOOL fRevealSwitchedOn;
};
extern EDTDELAYCODES g_edtDelayCodes;

// The default tab stops of the ruler: sends TabSet (0x00A0) with Origin 1 (0 when the margin
// wMargin is 0xFFFF, unset) and left stops (type 0) at margin + offset - origin for offsets from
// the first offset by the step while below the page width (0x7FFF for a negative width), at
// most 40. The interval origin, first offset and step are the numbers of resource strings 4122,
// 4123 and 4124 (1200, 0 and 600 when one equals string 4121, is missing or is not a number;
// an unset margin counts as 0, a step below 1 as 600). Answers TabSet's result.
int EdtSetDefaultTabs(WORD wMargin, LONG lPageWidth);
