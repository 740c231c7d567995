// eqncontent.h: the content-type record of an equation box (content type 4): the source text in
// a text packet, the laid-out display form in a display packet, the font, size and colour; its
// stored forms, commands, checks and queries, and the glue that opens the equation for editing,
// closes it (laying it out again through the equation engine), measures and draws it.
#pragma once

#include "boxes/families/boxstream.h"
#include "engine/markers.h"
#include "platform/win/wintypes.h"

struct CGIBASE;
class CQMToken;
struct BOXINST;
struct DOCSTATE;
struct TOKENPARAM;

// Sub-mask sections.
enum : WORD {
    kEqnGroupReferences = 0x8000,
    kEqnGroupFlags = 0x4000,
    kEqnGroupFontSize = 0x2000,
    kEqnGroupColour = 0x1000,
    kEqnGroupValue = 0x0800,
};
// Reference bits of the change and presence masks.
enum : BYTE {
    kEqnRefText = 0x01,
    kEqnRefDisplay = 0x02,
    kEqnRefFont = 0x04,
    kEqnRefFileName = 0x08,
};
// Packet types: the source text, the display form, a file name.
inline constexpr BYTE kEqnTextPacketType = 8;
inline constexpr BYTE kEqnDisplayPacketType = 100;
inline constexpr BYTE kEqnFileNamePacketType = 25;
// The full form's bytes after its u16 length.
inline constexpr WORD kEqnFullBytes = 12;
// The engine context in which the equation editor's commands run.
inline constexpr WORD kEqnEditContext = 12;

struct EQNCONTENT {
    WORD wSubMask = 0;
    BYTE bRefChange = 0;       // kEqnRef*: the references the box set itself
    BYTE bRefPresence = 0;     // kEqnRef*: the references that hold a packet
    WORD wFileNameId = 0;
    WORD wTextId = 0;
    WORD wFontId = 0;
    WORD wDisplayId = 0;
    BYTE bFlagMask = 0;        // stored and copied unchanged
    BYTE bFlags = 0;
    WORD wFontSize = 0;        // 1/3600 inch (three times the command's measure); 0 the document's
    WORD wHeight = 0;          // measured (not stored)
    WORD wWidth = 0;
    WORD wDepth = 0;           // baseline above the bottom
    BYTE bRed = 0, bGreen = 0, bBlue = 0;
    BYTE bShading = 100;       // percent
    DWORD dwValue = 0;         // stored and copied unchanged
    SHORT nFontIndex = -1;     // the cached font (not stored), -1 none
    DWORD dwFontStamp = 0;
};

// The engine's current equation: what an opened equation makes current and the commands change.
struct EQNSTATE {
    WORD wFontId = 0;          // the current equation font's packet; 0 the document's
    WORD wFontSize = 0;        // 1/3600 inch; 0 the document's
    BYTE abColour[4] = {};     // red, green, blue, shading; all 0: none taken
    BYTE fChanged = 0;         // the equation changed since it was last laid out
    WORD wHeight = 0, wWidth = 0;   // the size of the last successful layout
    WORD wEditedText = 0;      // the text packet of the equation being edited; 0 none
    DOCSTATE* hEditor = nullptr;    // its sub-document
    BYTE hMark = kEngMarkNone;      // the marker saved in its text at the opening
    int cNesting = 0;          // openings inside an open editor
};
extern EQNSTATE g_boxEqn;

// ---- Family operations ----
void EqnContentReset(EQNCONTENT* pRec);
// From a style: the sub-mask keeps only 0x8000; flags, size, colour and value cleared.
void EqnContentResetFromStyle(EQNCONTENT* pRec);
// The box-style form: u16 12, presence, flag byte, font size, red, green, blue, shading, value;
// the font packet's id to the child list when present.
void EqnContentWriteFull(const EQNCONTENT& rec, BOXWRITER& w);
// Throws CQuillmarkException 3 for a form shorter than its fields.
void EqnContentReadFull(EQNCONTENT* pRec, BOXREADER& r, BOXIDLIST& ids);
// The override form: u16 length, u16 sub-mask, the sections from 0x8000 down (references with
// the ids set in both masks: text, font, display, file name); a u16 0 when empty.
void EqnContentWriteOverride(const EQNCONTENT& rec, BOXWRITER& w);
// Merges the presence mask and flag byte by their masks; a font reference that names a display
// packet is the display packet, the font's id following it. Forgets the cached font. Throws
// CQuillmarkException 3 for sections past the form's length.
void EqnContentReadOverride(EQNCONTENT* pRec, BOXREADER& r, BOXIDLIST& ids);
void EqnContentOverlay(EQNCONTENT* pDst, const EQNCONTENT& src);
// A style's rendering taken by the box (the render reset of a box whose style holds an
// equation): the style's sections other than the references, and its font when it names one
// (the box's own font given back, the style's held); the box's text, display and file-name
// packets stay. The resulting font and size become the current equation's, which has changed.
void EqnContentApplyStyle(EQNCONTENT* pDst, const EQNCONTENT& style);
// Raises or releases the use of every referenced packet (fHeldOnly FALSE), or of those the box
// holds (sub-mask 0x8000 and the reference set in both masks). Answers the counts changed.
int EqnContentAdjustCounts(const EQNCONTENT& rec, BOOL fRaise, BOOL fHeldOnly);
// Releases an owned text packet, then holds wId as the text packet.
void EqnContentSetTextPacket(EQNCONTENT* pRec, WORD wId);
[[nodiscard]] int EqnContentReferencesPacket(const EQNCONTENT& rec, WORD wId);
[[nodiscard]] inline bool EqnContentHasEquation(const EQNCONTENT& rec)
{
    return (rec.bRefPresence & kEqnRefText) != 0 && rec.wTextId != 0;
}

// ---- Commands, checks and queries ----
// The equation commands (0x0140, 0x0158 to 0x0160) on the record of the box under edit (pBox, or
// null). 0, or an error.
int EqnContentApply(EQNCONTENT* pRec, BOXINST* pBox, CQMToken* pToken);
// 0 accepts; the font command's checks answer 1 to 9; the editor's commands (0x015D to 0x0160)
// are refused (1) outside the equation editor's context.
[[nodiscard]] int EqnContentValidate(const EQNCONTENT& rec, const CQMToken& tok);
// The equation queries (0x40BD, 0x40BE, 0x40D9 to 0x40DE).
TOKENPARAM* EqnContentQuery(const EQNCONTENT& rec, WORD wNumber, int* pnCount);
// 1 when the current document is the equation editor's (engine context 12 with an equation open).
[[nodiscard]] int EqnEditorIsCurrent();

// ---- Opening, closing, measuring, drawing ----
// Opens the equation for editing: a new equation gets an empty text packet and a display packet
// of its own, one whose text is the text shown now edits copies of its packets; the box code is
// written back, the text packet's sub-document made current with its text, and the record's
// font, size and colour (unless black at shading 100) made current. Throws CQuillmarkException 1
// when a copy cannot be made.
int EqnContentOpen(EQNCONTENT* pRec, BOXINST* pBox);
// Closes the equation being edited (SubstructureExit): the font looked up, the equation laid out
// into its display packet, its text saved into the text packet, the sub-document released and the
// document current again; the box's code is rewritten when the equation changed or its size did.
// 0; 1 when no equation is being edited.
int EqnContentClose(EQNCONTENT* pRec);
// Lays the equation out through the engine (mode 0 or 1, operation 2). 0 on success (size stored
// and remembered, changed flag cleared); else the engine's notice is queued, the record keeps its
// display packet, and the engine's answer is returned.
int EqnContentLayOut(EQNCONTENT* pRec, BYTE bMode);
// The natural size for the formatter: the stored height and width, laid out again first when the
// cached font no longer matches. *pwBaseline is the height less the depth.
void EqnContentNaturalSize(EQNCONTENT* pRec, WORD* pwWidth, WORD* pwHeight, WORD* pwBaseline);
// Draws the display form into rcBox on the device, in the equation's colour.
void EqnContentDraw(const EQNCONTENT& rec, CGIBASE* pGi, const RECT& rcBox);
