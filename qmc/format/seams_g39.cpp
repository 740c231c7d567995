// seams_g39.cpp: stand-ins for the handlers the group-code rows call (see seams_g39.h).
#include "format/seams_g39.h"

#include "engine/seamlog.h"

// Stands in for a set of code handlers: each records its own name with EngSeamRecord, leaves its
// arguments unread and answers 0. The macro builds handlers that return int; the three routines
// written out after it differ in return type, in the number they record or in the answer they
// give.
#define G39_SEAM(name, params)      \
    int name params                 \
    {                               \
        EngSeamRecord(#name);       \
        return 0;                   \
    }

// The inner parentheses keep a parameter list with commas one macro argument. Its types must match
// the header's, or the line defines an overload and the declared function stays undefined.
G39_SEAM(FmtTabSetCode, (int, BYTE*, BYTE*))
G39_SEAM(FmtJustificationCode, (int, BYTE*))
G39_SEAM(FmtHyphenationCode, (BYTE*))
G39_SEAM(FmtEndnoteAreaCode, (int, BYTE*))
G39_SEAM(FmtEndnoteAreaEndCode, (int, BYTE*))
G39_SEAM(FmtDropCapCode, (int, BYTE*))
G39_SEAM(FmtDropCapStartMarker, (int))
G39_SEAM(FmtDropCapEndMarkerCode, (int))
G39_SEAM(FmtHAdvanceCode, (int, BYTE*, BYTE*))
G39_SEAM(FmtVAdvanceCode, (int, BYTE*))
G39_SEAM(FmtLineCode, (int, BYTE*))
G39_SEAM(FmtFontSizeCode, (int))
G39_SEAM(FmtFont2SizeCode, (int))
G39_SEAM(FmtFont2FaceCode, (int))
G39_SEAM(FmtDateCode, (int))
G39_SEAM(FmtDateFormatCode, (int, BYTE*, BYTE*))
G39_SEAM(FmtFileNameCode, (int))
G39_SEAM(FmtNamedCharCode, (int))
G39_SEAM(FmtPageNumberFormatCode, (int))
G39_SEAM(FmtSpanABegin, (int))
G39_SEAM(FmtSpanAEnd, (int))
G39_SEAM(FmtSpanBBegin, (int))
G39_SEAM(FmtSpanBEnd, (int))
G39_SEAM(FmtGenerateOnlyCode, ())
G39_SEAM(FmtBookmarkCode, (int, BYTE*, BYTE*))
G39_SEAM(FmtPacketMarkCode, (int))
G39_SEAM(FmtBlockProtectBegin, (int))
G39_SEAM(FmtBlockProtectEnd, (int))
G39_SEAM(FmtOverstrikeCode, (int, BYTE*))
G39_SEAM(FmtFloatCellBegin, (int, BYTE*))
G39_SEAM(FmtFloatCellEnd, (int, BYTE*))
G39_SEAM(FmtCommentCode, (int, BYTE*, BYTE*))

#undef G39_SEAM

WORD FmtStylePop()
{
    EngSeamRecord("FmtStylePop");
    return 0;
}

int FmtLinesFit(WORD wHeight)
{
    EngSeamRecord("FmtLinesFit", wHeight);
    // Every height fits, so a caller's keep test passes here.
    return 1;
}

void FmtShiftAdvanceCodes(SHORT sDelta, DWORD /*dwEnd*/)
{
    EngSeamRecord("FmtShiftAdvanceCodes", sDelta);
}
