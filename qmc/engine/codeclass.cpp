// codeclass.cpp: the class of a code byte.
#include "engine/codeclass.h"

#include "engine/codes.h"

int EngCodeClassOfByte(BYTE bCode, BYTE* pbClass)
{
    if (bCode >= kCodeVarFirst && bCode <= kCodeVarLast) {
        *pbClass = kEngCodeClassVariable;
        return 0;
    }
    *pbClass = 0;
    return 1;
}
