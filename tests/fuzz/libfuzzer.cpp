// libfuzzer.cpp: the entry libFuzzer calls, for the target QM_FUZZ_TARGET names (one program
// per target, built by tests/fuzz/build).
#include "fuzztargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cb)
{
    return QM_FUZZ_TARGET(pData, cb);
}
