// internal.h: what the group-code rows of format/interp share: the handlers each group's file
// defines for the table in grouptable.cpp.
#pragma once

#include "format/interp/groups.h"

// groupd1.cpp: page-level settings (group 0xD1).
int GrpFootnoteSeparator(GROUPCALL& c);
int GrpBinding(GROUPCALL& c);
int GrpPaperDefinition(GROUPCALL& c);
int GrpDoubleSided(GROUPCALL& c);
int GrpSubdividePage(GROUPCALL& c);
int GrpDelayedCodesEnd(GROUPCALL& c);

// groupd3.cpp: margins (group 0xD2) and line and paragraph settings (group 0xD3).
int GrpMarginLeft(GROUPCALL& c);
int GrpMarginRight(GROUPCALL& c);
int GrpLineSpacing(GROUPCALL& c);
int GrpLineLimits(GROUPCALL& c);
int GrpLineLimitsAll(GROUPCALL& c);
int GrpStyleRunBegin(GROUPCALL& c);
int GrpStyleRunEnd(GROUPCALL& c);
int GrpParagraphSpacing(GROUPCALL& c);
int GrpStylePacket(GROUPCALL& c);
int GrpLineNumbering(GROUPCALL& c);
int GrpForcePage(GROUPCALL& c);
int GrpDefinition(GROUPCALL& c);

// groupd4.cpp: character-level settings, marks and inline items (group 0xD4).
int GrpToaMark(GROUPCALL& c);
int GrpCrossRefTarget(GROUPCALL& c);
int GrpTocBegin(GROUPCALL& c);
int GrpTocEnd(GROUPCALL& c);
int GrpListBegin(GROUPCALL& c);
int GrpListEnd(GROUPCALL& c);
int GrpNestedRun(GROUPCALL& c);
int GrpBlockBegin(GROUPCALL& c);
int GrpBlockEnd(GROUPCALL& c);
int GrpTrackedOnly(GROUPCALL& c);
int GrpColourChanged(GROUPCALL& c);
int GrpFont(GROUPCALL& c);
int GrpLanguage(GROUPCALL& c);
int GrpConditionalEndOfPage(GROUPCALL& c);
int GrpSpacingWords(GROUPCALL& c);
int GrpBarcode(GROUPCALL& c);
int GrpSoundClip(GROUPCALL& c);
int GrpHypertextBegin(GROUPCALL& c);
int GrpHypertextCount(GROUPCALL& c);
int GrpHypertextEnd(GROUPCALL& c);
int GrpWrapChar(GROUPCALL& c);
int GrpLineCodeUnlessView(GROUPCALL& c);
int GrpLineCodeOutsideTable(GROUPCALL& c);
int GrpParaFlags(GROUPCALL& c);
int GrpSpecialChar(GROUPCALL& c);
int GrpRegionBegin(GROUPCALL& c);
int GrpRegionEnd(GROUPCALL& c);
int GrpFontPairFace(GROUPCALL& c);
int GrpCommentWord(GROUPCALL& c);
int GrpSpan(GROUPCALL& c);
int GrpComment(GROUPCALL& c);
int GrpWebForm(GROUPCALL& c);
int GrpRevisionMark(GROUPCALL& c);
int GrpNamedRegionBegin(GROUPCALL& c);
int GrpNamedRegionEnd(GROUPCALL& c);

// groupmisc.cpp: the groups 0xD5-0xE2.
int GrpGenerateNeeded(GROUPCALL& c);
int GrpNote(GROUPCALL& c);
int GrpAlignment(GROUPCALL& c);
int GrpStyleOff(GROUPCALL& c);
int GrpStyleRun(GROUPCALL& c);   // 0xDD/0x06: notes the open style run
int GrpBox(GROUPCALL& c);
int GrpWebCode(GROUPCALL& c);
int GrpSgmlElement(GROUPCALL& c);
int GrpSgmlOnly(GROUPCALL& c);
int GrpSgmlHandler(GROUPCALL& c);
int GrpClearSgmlBit(GROUPCALL& c);
int GrpPageEvent(GROUPCALL& c);
int GrpMarkMarker(GROUPCALL& c);
int GrpReformatMarker(GROUPCALL& c);
int GrpDropCapClose(GROUPCALL& c);
int GrpSgmlPositionMarker(GROUPCALL& c);
int GrpSoftHyphenState(GROUPCALL& c);
int GrpViewMarker(GROUPCALL& c);

// Whether the current document is an SGML document.
[[nodiscard]] bool GrpSgmlDocument();
// Decodes the code after the cursor again into c (after the cursor moved and came back).
void GrpRedecode(GROUPCALL& c);
// A 16-bit little-endian value of the code's data at offset at; 0 past the data.
[[nodiscard]] WORD GrpDataWord(const GROUPCALL& c, UINT at);
// A byte of the code's data; 0 past the data.
[[nodiscard]] BYTE GrpDataByte(const GROUPCALL& c, UINT at);
// The code's first packet id, or 0 when it names none.
[[nodiscard]] WORD GrpFirstPacketId(const GROUPCALL& c);
