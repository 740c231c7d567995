// validators.h: the parameter validators of product commands, over the cell tests of
// core/celltests.h.
// A validator answers 0 when the token's parameters are acceptable, else the 1-based index of
// the first one it refuses (or the value its rule names). It changes nothing and reports
// nothing. The command data names each command's validator; the product-command table holds it.
#pragma once

#include "core/celltests.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Whether cell i is a filled 'Q' text whose first character is a valid character.
[[nodiscard]] BOOL TokValFirstCharValid(const CQMToken& tok, UINT i);

// The validators that the command data names, with the rules they check, are defined in
// validators.cpp; the command tables reach them through the generated declarations.
