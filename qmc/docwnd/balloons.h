// balloons.h: the tool prompts of the shared prompt window (VwShowPrompt) and the balloons the
// program draws itself into a document window: a rounded box with a pointer toward a place in
// the text, holding a 16-bit text and optionally a bitmap or a reviewer's initials.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// The prompt request of VwShowPrompt.
struct VWPROMPT {
    int nString;               // a string number, or 0 with the text
    RECT rcItem;               // the tool's rectangle: the prompt's anchor
    LPCSTR pszText;            // 8-bit text, or (flag kVwPromptWide) 16-bit text
    WORD wOption1;             // x of the immediate form; the delay of the delayed form
    WORD wOption2;             // y of the immediate form
};
inline constexpr int kVwPromptRemove = 2;
inline constexpr DWORD kVwPromptWide = 0x01;
inline constexpr DWORD kVwPromptDelayed = 0x02;
inline constexpr UINT kVwPromptBufferSize = 512;
// Shows a prompt for the window (null: the current document window): request kVwPromptRemove
// removes its prompt; any other removes a shown prompt and shows the request's text. Nothing
// with prompts switched off (g_fVwPromptsOff), for a minimised window or while another
// thread's window is in front. Answers 1.
int VwShowPrompt(HWND hWnd, const VWPROMPT* pPrompt, int nMode, DWORD dwFlags);
// The preference that switches prompts off.
extern BOOL g_fVwPromptsOff;
// The last item the document view showed a hint for; cleared to show it again.
extern WORD g_awVwHintItem[2];

struct BALLOON {
    HWND hWnd;                 // owning window (the desktop when none was given)
    HRGN hRgn;                 // the rounded box joined with its pointer
    RECT rcBox;
    HBITMAP hbm;               // shown at the left, or null
    WORD wPacket;              // the owning object's packet, or 0
    DWORD fCustomColour;
    BYTE abBack[3];            // background red, green, blue
    BYTE abText[3];            // text red, green, blue
    WCHAR16 awInitials[4];     // the owner's initials, 0 when none
    std::vector<WCHAR16> text; // 0-terminated
};

// Makes a balloon in hWnd pointing at (x, y) (client pixels); a width or height of 0 measures
// the text. Placed to avoid the balloons of pAvoid when given. Null, with the out-of-memory
// report, when its region cannot be made.
[[nodiscard]] BALLOON* VwCreateBalloon(HWND hWnd, int x, int y, int cx, int cy, WORD wPacket,
                                       LPCWSTR16 pwzText, HBITMAP hbm,
                                       const std::vector<BALLOON*>* pAvoid);
// Draws it on its window's DC: 1, or 0 for a null balloon or a missing DC.
int VwDrawBalloon(const BALLOON* pBalloon);
// Invalidates its region (with erase), frees it and answers null; null does nothing.
BALLOON* VwDestroyBalloon(BALLOON* pBalloon);
// 1 with its box, or 0 with an empty rectangle for null.
int VwBalloonRect(const BALLOON* pBalloon, RECT* prc);
// Non-zero when the point lies in its region; 0 for null.
int VwPointInBalloon(const BALLOON* pBalloon, int x, int y);
// s x ((77 r + 152 g + 28 b) >> 8) >> 8.
[[nodiscard]] int VwLuminance(int r, int g, int b, int s);
// The three bytes after the triple become white when its luminance on 256 is below 127, else
// black. abColours holds six bytes: the triple and the text colour.
void VwBalloonTextColour(BYTE* abColours);

// The balloon list the document windows show (flag kVwWndBalloons): added by the icon strip,
// drawn again after a direct paint and removed before the caret returns.
void VwAddBalloon(BALLOON* pBalloon);
void VwRedrawBalloons();
void VwRemoveBalloons();
[[nodiscard]] const std::vector<BALLOON*>& VwBalloons();
