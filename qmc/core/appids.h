// appids.h: the program's own fixed identifiers. They were generated once for this program and
// never change, because registrations written by earlier runs name them.
#pragma once

#include "platform/com/comtypes.h"

// The document class, under which the template server publishes documents.
inline constexpr CLSID kClsidQmDocument{0x6F1C2A41, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x43, 0x44, 0x6F, 0x63}};
// The type library of the module's own component classes.
inline constexpr GUID kLibidQmModule{0x6F1C2A42, 0x3B7D, 0x4E52, {0x9A, 0x10, 0x51, 0x4D, 0x43, 0x4C, 0x69, 0x62}};
