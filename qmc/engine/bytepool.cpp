// bytepool.cpp: EngBytePoolInit, an empty BYTEPOOL with its page size.
#include "engine/bytepool.h"

BYTEPOOL* EngBytePoolInit(BYTEPOOL* pPool, DWORD cbPage)
{
    *pPool = BYTEPOOL{nullptr, cbPage, 0, 0, 0, 0};
    return pPool;
}
