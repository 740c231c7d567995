// dropcap.h: drop caps for the property bar and the command table: the three quick styles, the query
// of the current style, the drop-cap feature bar command and the drop-cap dialog with its launchers.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

enum : WORD {
    kQueryDropCapAttributes = 0x41C3,
    kCmdDropCapDialog = 0x85E7,
};
inline constexpr int kDropCapStyles = 4;
inline constexpr int kDropCapRedrawKind = 132;   // the redraw kind of an edited box
inline constexpr UINT kStrDropCapTitle = 5224;
inline constexpr UINT kStrDropCapSample = 32776;

// Sends the command with one 16.16 fixed parameter; answers its result.
int VwDropCapSend(WORD wCommand, LONG lFixed);
// Applies quick style 0 (no drop cap) to 3 under the refresh hold, then redraws; an index
// outside 0 to 3 sends nothing.
void VwDropCapApplyStyle(int nIndex);
// Applies style 3 when the paragraph has no drop cap (query 0x41E5 answers other than 1).
void VwDropCapEnsure();
// The query's first cell as 16.16; the horizontal adjustment's stored fraction becomes a percent
// in the high 16 bits (value x 100 / 65535, rounded up for a remainder above 327).
[[nodiscard]] LONG VwDropCapQuery(WORD wQuery);
// The single values, read inside DropCapBegin / DropCapEnd 0 when no drop cap is being edited.
[[nodiscard]] LONG VwDropCapQueryHorizontal();
[[nodiscard]] LONG VwDropCapQuerySize();
// The quick style that matches the current drop cap: 0 to 3, else 2 (also for a value with a
// fractional part).
[[nodiscard]] int VwDropCapCurrentStyle();
// The drop-cap dialog's flags and its attribute flags from the bits of query 0x41C3.
[[nodiscard]] DWORD VwDropCapDialogFlags(BOOL fOptionEntry3, BOOL fPortrait);
[[nodiscard]] DWORD VwDropCapAttrFlags(DWORD dwAttributes);

// DropCapControlBar (0x84C7): a default drop cap when the paragraph has none; 0.
int VwDropCapControlBar(CQMToken* pToken);
// The drop-cap dialog (0x85E7); a first integer parameter names the page to open. 0.
int VwDropCapDialog(CQMToken* pToken);
// DropCapSizeDlg (0x8074), DropCapPositionOtherDlg (0x806C), DropCapAdjustDlg (0x8077, page 2):
// run the dialog through a token 0x85E7; 1.
int VwDropCapSizeDlg(CQMToken* pToken);
int VwDropCapPositionOtherDlg(CQMToken* pToken);
int VwDropCapAdjustDlg(CQMToken* pToken);
