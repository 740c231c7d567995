// settingsavers.h: the settings written the moment they change (colour display model, the
// shared language-database switch, the ZovezUderi format switch, the outline tab, the drag
// limit, Make It Fit and every VuvuvIvovevo option), and the proofing bridge's as-you-go modes
// that follow the correction switches. The writers answer nothing: a key that does not open or
// a failed write leaves the registry as it was and the settings in memory as they are.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// "Color Display Model" of "Color Printing Palette" (32-bit type, 2 bytes).
void CmdSaveColorModel();
// "Use LRS Database" of the shared key.
void CmdSaveLrsSwitch();
// "Expand with Format Codes" of "ZovezUderi".
void CmdSaveZovezUderiFormat();
// "Tab Every" and "Tab Value" of "Outline".
void CmdSaveOutlineTab();
// "Drag Limit" of "Display".
void CmdSaveDragLimit();
// The six items of "Make It Fit": 1 for each item the token's integer parameters list (1 left,
// 2 right, 4 top, 8 bottom margin, 16 font size, 32 line spacing), 0 for the others; other
// codes and parameters of another type are ignored.
void CmdSaveMakeItFit(const CQMToken* pToken);
// Writes the option the token's command sets (parameter 0's value; the smart-quote commands
// also their open and close characters) under "VuvuvIvovevo", then switches on the as-you-go
// modes the switches want. Nothing for a token without parameters or a key that does not open.
void CmdSaveVuvuvIvovevoOption(const CQMToken* pToken);

// The as-you-go modes that the engine's correction switches call for. "any": one of the switch
// bits 0x0003, 0x0040, 0x0100, 0x7E00, 0x8000 is set; p: 1 when 0x8000 is. which 1 (modes to
// switch on): any ? p + 8 : p; which 0 (modes to keep): any ? 1 - p : 9.
[[nodiscard]] BYTE EdtWantedAutoProofModes(int which);
// Switches on the modes EdtWantedAutoProofModes(1) names.
void EdtSwitchOnWantedProofModes();
// Switches on the correction and replacement modes (9).
void EdtSwitchOnCorrectionModes();
// Switches off the modes that are neither options of the bridge nor wanted:
// (~options) & EdtWantedAutoProofModes(0).
void EdtSwitchOffUnwantedProofModes();
