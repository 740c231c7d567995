// seams_g39.cpp: stand-ins for the handlers the group-code rows call (see seams_g39.h).
#include "format/seams_g39.h"

#include "engine/seamlog.h"

#define G39_CODE_SEAM(name)                              \
    int name(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/) \
    {                                                    \
        EngSeamRecord(#name);                            \
        return 0;                                        \
    }

void FmtStylePop(WORD wStyle)
{
    EngSeamRecord("FmtStylePop", wStyle);
}

int FmtLinesFit(WORD wHeight)
{
    EngSeamRecord("FmtLinesFit", wHeight);
    return 1;
}

void FmtShiftAdvanceCodes(SHORT sDelta)
{
    EngSeamRecord("FmtShiftAdvanceCodes", sDelta);
}

WCHAR16 FmtCharNameConverterA(WCHAR16 ch) { return ch; }
WCHAR16 FmtCharNameConverterB(WCHAR16 ch) { return ch; }
WCHAR16 FmtCharNameConverterC(WCHAR16 ch) { return ch; }
WCHAR16 FmtCharNameConverterD(WCHAR16 ch) { return ch; }

G39_CODE_SEAM(FmtTabSetCode)
G39_CODE_SEAM(FmtJustificationCode)
G39_CODE_SEAM(FmtHyphenationCode)
G39_CODE_SEAM(FmtEndnoteAreaCode)
G39_CODE_SEAM(FmtEndnoteAreaEndCode)
G39_CODE_SEAM(FmtDropCapCode)
G39_CODE_SEAM(FmtDropCapEndMarkerCode)
G39_CODE_SEAM(FmtDropCapStartMarker)
G39_CODE_SEAM(FmtHAdvanceCode)
G39_CODE_SEAM(FmtVAdvanceCode)
G39_CODE_SEAM(FmtLineCode)
G39_CODE_SEAM(FmtGenerateOnlyCode)
G39_CODE_SEAM(FmtFontSizeCode)
G39_CODE_SEAM(FmtCommentCode)
G39_CODE_SEAM(FmtBookmarkCode)
G39_CODE_SEAM(FmtBlockProtectBegin)
G39_CODE_SEAM(FmtBlockProtectEnd)
G39_CODE_SEAM(FmtOverstrikeCode)
G39_CODE_SEAM(FmtFloatCellBegin)
G39_CODE_SEAM(FmtFloatCellEnd)
G39_CODE_SEAM(FmtPacketMarkCode)
G39_CODE_SEAM(FmtFont2FaceCode)
G39_CODE_SEAM(FmtFont2SizeCode)
G39_CODE_SEAM(FmtSpanABegin)
G39_CODE_SEAM(FmtSpanBBegin)
G39_CODE_SEAM(FmtSpanAEnd)
G39_CODE_SEAM(FmtSpanBEnd)
G39_CODE_SEAM(FmtDateCode)
G39_CODE_SEAM(FmtDateFormatCode)
G39_CODE_SEAM(FmtFileNameCode)
G39_CODE_SEAM(FmtPageNumberFormatCode)

#undef G39_CODE_SEAM
