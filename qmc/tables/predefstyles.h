// predefstyles.h: the 44 predefined table styles as data, the setters a style record is composed
// from, and the builder that fills a new record (a predefined number, or a name captured from the
// current table).
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TBLCELLATTRS;
struct TBLFILLCOLORS;
struct TBLLINESET;
struct TBLSTYLE;

// A side or part value that stays unset (a line set's side, a fill).
inline constexpr SHORT kTblStyleUnset = 99;

// Fills the record for reference length nNumber: above 0 a named style captured from the current
// table (TblStyleCapture with the cells and the library); 0 to -43 the predefined style -nNumber
// composed over the defaults TblStyleInitDefaults left; any other number leaves the defaults.
void TblStyleBuildPredefined(TBLSTYLE* pStyle, SHORT nNumber, CQMToken* pCells, int nLibrary);

// The setters. Numbers are predefined style numbers; kTblStyleNone stands for none (id 0).
// Reference count 2, part flags A exactly border and default line, with the ids of predefined
// border style nBorder and line style nLine.
void TblStyleSetBorderAndLine(TBLSTYLE* pStyle, SHORT nBorder, SHORT nLine);
// Each side given a line number gets its bit and that line's id (none: the id 0, an explicit
// absence); a side given kTblStyleUnset stays as it was. One reference per side set.
void TblStyleSetLineSet(TBLSTYLE* pStyle, TBLLINESET* pSet, SHORT nLeft, SHORT nRight, SHORT nTop,
                        SHORT nBottom, SHORT nInside);
// *pwField takes the id of predefined fill style nFill (0 for none); one reference.
void TblStyleSetFill(TBLSTYLE* pStyle, WORD* pwField, SHORT nFill);
// ORs the mask and stores the values.
void TblStyleSetCellAttrs(TBLCELLATTRS* pPart, WORD wMask, WORD wAttr, WORD wJust, WORD wNumType,
                          BYTE bNumExtra);
// ORs the skew flags and stores both angles.
void TblStyleSetSkew(TBLSTYLE* pStyle, BYTE bFlags, SHORT nRowAngle, SHORT nColumnAngle);
// Both colours valid (mask 0x03) and both the given colour.
void TblStyleSetFillColors(TBLFILLCOLORS* pPart, BYTE bRed, BYTE bGreen, BYTE bBlue, BYTE bShade);

// The table engine's built-in style packet wId ('i') written again from its predefined number
// (the packet's own reference); a packet that cannot be read, or one of a named style, is left.
void TblMakeBuiltInStyle(DWORD dwId);
