// aligncmd.h: the align and distribute command over the selected boxes, and its confirmation.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr char kBoxHideDialogsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\HideDialogs";
inline constexpr char kBoxChangeAnchorsValue[] = "Change anchors";

// BoxAlignDistrDlgProc (0x85E2): runs the sheet for the selected boxes (or the current box), and
// on OK, once confirmed, aligns or distributes them, each box moved inside its own box edit
// through the position commands. 0; a box edit that cannot begin ends the command with its
// answer, the boxes moved before staying moved.
int BoxAlignDistrDlgProc(CQMToken* pToken);
// Whether the move may go on: at once when "Change anchors" is set; otherwise the warning's OK
// (writing the value 1, the key made when missing, when its do-not-show-again box is ticked).
[[nodiscard]] bool BoxAlignConfirmAnchors();
