// styles.h: the style codes that open a style (0xDD/0x00, 0x04 and 0x0A): the style's outline
// level, its packet and the paragraph style left open.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// The kind letter of style packet wPacket, or 0xFF when it has none or it is not one of the
// named kinds (16 to 126, 236, 237).
[[nodiscard]] BYTE FmtStylePacketKind(WORD wPacket);
// Handlers of 0xDD/0x00 (FmtApplyStyleOn) and 0xDD/0x0A (FmtApplyStyleOnA): inside the reformat
// range the code is checked against its packet (2 ends the call; a failed repair gives
// ActInterpretNext); a style with an outline level below 16 gets an 18-byte saved area and
// advances the level; 0xDD/0x00 takes its packet in use for the paragraph; the style's kind is
// noted and the code is finished.
int FmtApplyStyleOn(int replay, BYTE* pFlags, BYTE* pData);
int FmtApplyStyleOnA(int replay, BYTE* pFlags, BYTE* pData);
// Handler of 0xDD/0x04, a paragraph style begin: while another paragraph style is open a hard
// return goes in front of it first (ActInterpretNext); otherwise as FmtApplyStyleOn, and the
// style becomes the open paragraph style.
int FmtApplyStyleBegin(int replay, BYTE* pFlags, BYTE* pData);
// Takes the cached position of packet wPacket: its value (-1 when unset) into *plValue and its
// cached flags into *pbFlags, and leaves the position unset. 0 when it held a value, else 1.
int PfxCacheTakeEntry(WORD wPacket, LONG* plValue, BYTE* pbFlags);
// Makes the leading size word of the code after the cursor hold in its trailing size word and
// group byte too, after an edit; false when the code is not there whole.
bool FmtFixCodeSizeWords();
// Gives the code after the cursor packet wNew as its first packet id: wNew gains a use, the old
// packet loses one, and the first data word is cleared.
void FmtReplaceCodePacket(WORD wNew);
// Handler of 0xDD/0x08, a style end. Inside the reformat range: a code that names another packet
// than the open paragraph style takes the open style's; the packet is checked (a refused style
// of kind 5 is deleted); with no style open an end of a style of kind 2 gets the style's begin
// codes written in front of it (a style-on code naming its packet and a style-off code) and a
// full reformat, and the code is left to the next pass (ActDropped). Then the style's cached
// position is taken, the companion word saved at offset 4 and the open style closed.
int FmtApplyStyleEnd(int replay, BYTE* pFlags, BYTE* pData);
// Backward steps: over a style code 0xDD/0x02 (its kind letter noted again, the style tree
// stepped back, the style state cleaned), over the open style run 0xDD/0x06 (the run start
// cleared, the style state cleaned) and over the style-off codes 0xDD/0x01, 0x05, 0x07 (the
// style opened again).
void FmtStyleBack();
// The style-on codes 0xDD/0x00 and 0xDD/0x0A after the cursor stepped back over: a code with an
// outline level gives back the nine level numbers it saved before advancing the level.
void FmtRestoreMarkerDef();
// The paragraph style begin 0xDD/0x04 stepped back over: its level numbers as the style-on's, the open-style word is 0 again (inside
// the reformat range a begin is met with no paragraph style open), the packet's flag-0x40 mark
// is cleared and the line is re-established.
void FmtRestoreMarkerDefReset();
// The style end 0xDD/0x08 after the cursor stepped back over: the open-style word it closed
// (saved offset 8; an older 8-byte area leaves the word as it is), the cached position (offset 0)
// and the companion word (offset 4) it took are put back.
void FmtRestoreMarkerValue();
void FmtStyleEndBack();
void FmtStyleOffBack();
// A paragraph's end puts back the attributes in force where its styles began: at a hard break
// after the cursor, for the styles whose on codes stand in the paragraph it ends and are not
// switched off there, each attribute the style's codes switch on, and the text from its on code
// to the break leaves on, loses the use the style gave it (bForward), or gets it back as the
// layout steps back over the break. Worked out from the text alone, so nothing is stored.
void FmtParagraphStyleAttrsEnd(bool bForward);
// A style on code behind the cursor in its paragraph: where it stands and the style it names.
struct FMTSTYLEOPEN {
    DWORD dwAt;
    WORD wStyle;
};
// What a walk back from the cursor over its paragraph (to a hard break or the text's start)
// finds: whether the cursor stands inside a run kept for undo (an opening bracket of a kept run
// behind it that no closing one after it matches; the walk ends there), else the style on codes
// 0xDD/0x04 behind it whose off code 0xDD/0x05 does not stand between them and the cursor, the
// nearest first, each style once. Codes kept for undo count for nothing.
struct FMTSTYLESBEHIND {
    bool bInsideKept = false;
    std::vector<FMTSTYLEOPEN> open;
};
// The walk: bInPlace reads the codes where the text store holds them and steps the cursor only
// over the text it does not hold; otherwise the cursor steps back over every code. Both answer
// the same; the cursor comes back.
[[nodiscard]] FMTSTYLESBEHIND FmtStylesBehind(bool bInPlace);
// A style's off code 0xDD/0x05 after the cursor ends the style it names the same way: each
// attribute the style's codes switch on, and the text from the style's on code in the paragraph
// to the off code leaves on, loses the use the style gave it (bForward, the layout passing the
// code), or gets it back as the layout steps back over the code. An off code kept for undo, or
// without its on code in the paragraph, ends nothing.
void FmtStyleOffAttrsEnd(bool bForward);
// The attribute numbers (0 to 63) the on codes of style wStyle switch on, each once.
[[nodiscard]] std::vector<BYTE> FmtStyleOnAttrs(WORD wStyle);
