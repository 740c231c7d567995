// displayopts.h: how boxes are shown and printed, how spreadsheet links behave, which open
// document is current and which document statistic a macro asks for; with the line
// justification spacing and the 32-bit multiply-divide that drawing and formatting share.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct DSPBOX;
struct TOKENPARAM;

// The display flags these commands keep.
inline constexpr BYTE kBoxHideBoxes = 0x01;          // bHideBoxes: boxes are drawn as placeholders
inline constexpr BYTE kBoxSuppressNoPrint = 0x01;    // bSuppressed: suppressed boxes are not printed
inline constexpr BYTE kBoxSuppressNoDisplay = 0x02;  // bSuppressed: nor displayed
inline constexpr BYTE kBoxLinkUpdateOnOpen = 0x40;   // bLinks: links are updated on opening
inline constexpr BYTE kBoxLinkCodesHidden = 0x80;    // bLinks: link codes are hidden
struct BOXDISPLAYOPTS {
    BYTE bHideBoxes;
    BYTE bSuppressed;
    BYTE bLinks;
};
extern BOXDISPLAYOPTS g_boxDisplayOpts;

inline constexpr UINT kBoxMsgShowBoxesInPreview = 4070;   // leave the print preview to hide boxes?
inline constexpr WORD kBoxNoticeNoDocument = 20597;       // no open document has that number

// ShowBoxes (State 0 placeholders, 1 boxes): 0 with the print preview on asks whether to leave
// it, and on Yes sends PrintPreview. A change of the flag redraws the whole window. 0.
int ShowBoxes(CQMToken* pToken);
// PrintSuppressedBoxes and DisplaySuppressedBoxes (State 0 no, 1 yes): the previous setting
// (1 when suppressed boxes are printed, resp. displayed) is the token's result of kind 129;
// without a parameter nothing else happens. A change redraws the whole window. 0.
int PrintSuppressedBoxes(CQMToken* pToken);
int DisplaySuppressedBoxes(CQMToken* pToken);
// SpreadsheetUpdateOnRetrieve and SpreadsheetShowLinkCode (exactly one parameter). Showing or
// hiding the link codes reformats the document from the top, the cursor kept. 0.
int SpreadsheetUpdateOnRetrieve(CQMToken* pToken);
int SpreadsheetShowLinkCode(CQMToken* pToken);
// Command 0x0271 (optional document number n, 1-based): makes open document n current, or with
// 0 or no parameter keeps none current. An empty entry queues notice 20597 and changes nothing;
// its state function refuses the same case (queuing nothing, as every state check).
int BoxActivateDocument(CQMToken* pToken);
int BoxActivateDocumentState(CQMToken* pToken);
// DocumentInfo (ItemType 0 to 8, a larger type the characters): the statistic as the token's
// result of kind 133; without a parameter nothing; -96 when the statistics cannot be counted.
int BoxDocumentInfo(CQMToken* pToken);
// How the screen shows a laid-out box (kDspBoxShown, kDspBoxLeftOut, kDspBoxFrameOnly of
// display/screen/boxcache.h): a box set not to print is left out while suppressed boxes are not
// displayed; while boxes are hidden every other box is shown as its frame only; else as it is.
// Printing does not ask.
[[nodiscard]] BYTE BoxScreenShowing(const DSPBOX* pBox);
// The queries envShowBoxes (0x4163), 0x4241 (suppressed boxes print), 0x4242 (they are shown),
// envAutoUpdate (0x414A), 0x414B (link codes shown) and 0x413F (current document number + 1).
TOKENPARAM* BoxDisplayQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The spacing of one justified line of n characters, s of them spaces, whose natural width W is
// to become T, with space width S and the word-spacing limits (percent of S). Only when n - s > 1
// and T differs from W: the spaces take what they can within their limits, the rest spreads over
// the n - 1 letter gaps (the spaces get the per-gap amount too), and the left-over units x 256
// over the gaps (or over the spaces when the letters take nothing) give a fractional step. All in
// the same units, signed by the direction; true when the line is spaced, else all three 0.
struct BOXJUSTIFYSTEP {
    LONG lPerSpace;
    LONG lPerGap;
    LONG lFraction;
};
bool BoxLineJustifySpacing(LONG n, LONG s, LONG lNatural, LONG lTarget, LONG lSpace, LONG lMinPercent,
                           LONG lMaxPercent, BOXJUSTIFYSTEP* pStep);
// a x b / d for a 32-bit a and 16-bit b and d, without overflow: the quotient, the remainder in
// *plRemainder. d must not be 0 (0 and remainder 0 then).
LONG BoxMulDiv(LONG a, SHORT b, SHORT d, LONG* plRemainder);
