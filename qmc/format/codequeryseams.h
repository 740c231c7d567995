// codequeryseams.h: the formatter's code query, as the file library asks what kind of code a
// text holds, until the formatter's query is built.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The request's size and fields.
inline constexpr int kFmtCodeQueryBytes = 25;
inline constexpr WORD kFmtCodeQueryKind = 32;      // the request's first word
inline constexpr int kFmtCodeQueryCodeAt = 2;      // the byte holding the code asked about

// What the stand-in answers; tests set it.
struct FMTCODEQUERYSEAMS {
    int nAnswer;               // 0: the code is answered
};
extern FMTCODEQUERYSEAMS g_fmtCodeQuerySeams;

// SEAM: asks the formatter about the code named by byte 2 of the 25-byte request pRequest (first
// word 32) over the text pwzText (cch units, 0xFFFF the whole text) with the record pRecord;
// pReserved is null; the answer goes to *pOut. 0 when the code is answered. The formatter will
// interpret the text; the stand-in records the request's code byte and answers the test's value.
int FmtCodeQuery(const BYTE* pRequest, void* pReserved, void* pRecord, const WCHAR16* pwzText, WORD cch, void* pOut);
