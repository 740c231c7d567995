// fillstyle.h: fill records (FILLSTYLE), fill edits (FILLEDIT), the fill style packet ('C') and
// its predefined styles, the engine's current and saved fill edit, and the fill commands and
// queries applied to a fill edit.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

inline constexpr BYTE kPfxTypeFillStyle = 'C';
inline constexpr BYTE kFillStylePacketFlags = 9;
inline constexpr LONG kFillStyleNewPacketBytes = 41;
// Counted names: -127 no fill style; 0 to -11 the predefined styles.
inline constexpr SHORT kFillStyleNone = -127;
inline constexpr SHORT kFillStylePredefinedLast = -11;
// Kinds and their data lengths.
enum : BYTE { kFillKindPattern = 0, kFillKindGradient = 1 };
inline constexpr WORD kFillDataPattern = 14;
inline constexpr WORD kFillDataGradient = 23;
inline constexpr WORD kFillKindDataPattern = 2;
inline constexpr WORD kFillKindDataGradient = 11;
// Gradient type bit: the steps are calculated automatically.
inline constexpr BYTE kFillGradientAuto = 0x20;
// FILLEDIT::bFlags and bChange.
inline constexpr BYTE kFillEditInLibrary = 0x01;
inline constexpr BYTE kFillChangeColours = 0x80;
inline constexpr BYTE kFillChangeKind = 0x40;
// Fill edit kinds (g_eng.bFillEditKind).
enum : BYTE { kFillEditBorder = 0, kFillEditStyle = 1 };

struct FILLSTYLE {
    WORD wDataLength;          // packet bookkeeping: bytes after the data-length word
    WORD wNameBlockLength;     // stored name size plus 2
    BYTE bFlags1;              // stored as read
    BYTE bFlags2;
    ENGCOUNTEDTEXT name;       // engine heap; 0 or less: minus a predefined number
    WORD wFillDataLength;      // kFillDataPattern or kFillDataGradient
    BYTE bOption;              // stored as read; bit 0: a text border's fill spans its lines
    BYTE bKind;                // kFillKind*
    WORD wKindDataLength;
    BYTE abFore[4];            // red, green, blue, shading (percent)
    BYTE abBack[4];
    BYTE bSetOrType;           // pattern set, or gradient type with kFillGradientAuto
    WORD wIndexOrSteps;        // pattern index (low byte), or gradient step count
    LONG lAngle;               // 16.16 degrees in [0, 360)
    LONG lX;                   // 16.16 fraction of the width, 1.0 kept as 0xFFFF
    LONG lY;
};

struct FILLEDIT {
    BYTE bFlags;               // kFillEditInLibrary
    BYTE bChange;              // kFillChange*
    BYTE bSpare;
    WORD wStyleId;             // the fill style packet; 0 none
    FILLSTYLE* pStyle;         // null when none
};

// A new zeroed record; null when the heap is exhausted.
[[nodiscard]] FILLSTYLE* BoxNewFillStyle();
void BoxFreeFillStyle(FILLSTYLE* p);
// A deep copy of the record (its name text too); null when the heap is exhausted.
[[nodiscard]] FILLSTYLE* BoxCopyFillStyle(const FILLSTYLE& src);
// The defaults: black foreground, white background, both at shading 100, a pattern of set 0 and
// index 0; the record takes the name's text.
void BoxFillStyleDefaults(FILLSTYLE* p, const ENGCOUNTEDTEXT& name);
// Foreground shading or colour of predefined fill n (0 to -11) over the defaults.
void BoxApplyPredefinedFill(FILLSTYLE* p, SHORT n);

// The packet bytes of the record (size name size + fill data length + 10).
[[nodiscard]] std::vector<BYTE> BoxBuildFillStylePacket(const FILLSTYLE& f);
// Reads cb bytes into a new record: null when a field runs past cb, the name is odd or the kind
// data does not fit its kind, or no memory.
[[nodiscard]] FILLSTYLE* BoxParseFillStyle(const BYTE* p, LONG cb);
// Reads packet wId of the bound area into a new fill record of the edit (its old one freed) and
// sets the edit's id. 0, or 1 when the packet yields no record (the edit keeps none).
int BoxLoadFillStyle(FILLEDIT* pEdit, WORD wId);
// The fore and back colours (red, green, blue, shading) of fill style packet wId of the bound
// area; false, the colours untouched, when the packet yields no record.
[[nodiscard]] bool BoxFillStyleColours(WORD wId, BYTE abFore[4], BYTE abBack[4]);
// Writes the edit's record into its packet, sized exactly. 0, or 1 when nothing was written.
int BoxWriteFillStyle(FILLEDIT* pEdit);
// Writes predefined fill n into packet wId. 0, or 1.
int BoxMaterializeFillStyle(WORD wId, SHORT n);

// The fill style of a counted name: an existing 'C' packet of the document (a user's name with
// bTemplates also from the templates); a predefined name 0 to -11 the document lacks made in a
// new packet. 0 for -127 or nothing found.
[[nodiscard]] WORD BoxResolveFillStyle(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates);
// Whether parameter i names a fill style a command may take: an integer 0 to 11 or 127, or a
// string naming a fill style of the document or its templates.
[[nodiscard]] bool BoxFillNameParamOk(const CQMToken& tok, UINT i);
// Predefined fill -9 (full black), resolved with templates.
[[nodiscard]] WORD BoxBlackFillStyle();

// The engine's fill edits: push one of bKind (an edit of the same kind ends first; with another
// kind current and one saved already: 0, nothing done); pop the current one when it has bKind.
int BoxPushFillEdit(BYTE bKind);
void BoxPopFillEdit(BYTE bKind);
void BoxFreeFillEdit(FILLEDIT* pEdit);

// The fill override form: u16 size of what follows, u16 style id, the colours (change 0x80), the
// kind with its pattern or gradient (change 0x40). Writes at pOut (room for BoxFillOverrideSize
// bytes) and answers the end.
BYTE* BoxFillOverrideWrite(BYTE* pOut, const FILLEDIT* pEdit);
[[nodiscard]] UINT BoxFillOverrideSize(const FILLEDIT* pEdit);
// Applies the part of an override form after its id (cb bytes: colours, kind, or both) to the
// record. false when cb fits none of them (nothing changed).
bool BoxFillApplyOverride(FILLSTYLE* pStyle, const BYTE* p, UINT cb);

// The fill commands (FillColors, FillSetQMG2, FillSetGradient) on a fill edit record; 0, or 1
// when the edit has no record. Their parameter checks (0 available). The fill queries 0x406D to
// 0x407C (null, no cell, without a record or of the other kind).
int BoxApplyFillCommand(FILLEDIT* pEdit, const CQMToken& tok);
[[nodiscard]] int BoxFillCommandParamState(const CQMToken& tok);
[[nodiscard]] bool BoxIsFillCommand(WORD wNumber);
[[nodiscard]] bool BoxIsFillQuery(WORD wNumber);
TOKENPARAM* BoxFillQuery(const FILLEDIT* pEdit, WORD wNumber, int* pnCount);
// A gradient angle (16.16 degrees) brought into [0, 360), rounded half away from zero.
[[nodiscard]] LONG BoxNormalizeFillAngle(LONG lAngle);

// The fill style edit's handlers on the attribute handler stack.
int BoxFillStyleCommand(CQMToken* pToken);
int BoxFillStyleState(CQMToken* pToken);
TOKENPARAM* BoxFillStyleQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
