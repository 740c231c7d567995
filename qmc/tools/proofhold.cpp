// proofhold.cpp: the proofing object's hold record (stand-in until the proofing object exists).
#include "tools/proofhold.h"

namespace {

ENGHOLD s_hold{};

}  // namespace

ENGHOLD* PrfHoldRecord()
{
    return &s_hold;
}
