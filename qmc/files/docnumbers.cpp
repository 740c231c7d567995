// docnumbers.cpp: the two tables of untitled numbers, one bit per number.
#include "files/docnumbers.h"

#include "platform/win/wintypes.h"

namespace {

WORD s_wDocTaken;        // bit n: document number n is taken (bit 0 unused)
WORD s_wTemplateTaken;   // bit n: template number n is taken (bit 0 unused)

int NumAlloc(WORD& wTaken)
{
    for (int n = 1; n <= kFilDocNumbers; ++n) {
        if ((wTaken & (1u << n)) == 0) {
            wTaken = static_cast<WORD>(wTaken | (1u << n));
            return n;
        }
    }
    return 0;
}

void NumFree(WORD& wTaken, int nNumber)
{
    if (nNumber >= 1 && nNumber <= kFilDocNumbers)
        wTaken = static_cast<WORD>(wTaken & ~(1u << nNumber));
}

bool NumTaken(WORD wTaken, int nNumber)
{
    return nNumber >= 1 && nNumber <= kFilDocNumbers && (wTaken & (1u << nNumber)) != 0;
}

}   // namespace

int SysAllocSlotNumber()
{
    return NumAlloc(s_wDocTaken);
}

void SysFreeSlotNumber(int nNumber)
{
    NumFree(s_wDocTaken, nNumber);
}

bool FilDocNumberTaken(int nNumber)
{
    return NumTaken(s_wDocTaken, nNumber);
}

int FilAllocTemplateNumber()
{
    return NumAlloc(s_wTemplateTaken);
}

bool FilTemplateNumberTaken(int nNumber)
{
    return NumTaken(s_wTemplateTaken, nNumber);
}

void FilFreeDocumentNumber(int nNumber)
{
    SysFreeSlotNumber(nNumber);
}

void FilFreeUntitledNumber(int nNumber, int nTable)
{
    if (nTable == kFilNumberTemplate)
        NumFree(s_wTemplateTaken, nNumber);
    else
        FilFreeDocumentNumber(nNumber);
}
