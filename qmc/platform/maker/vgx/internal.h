// internal.h: what the graphics interface's files share inside vgx/.
#pragma once

#include "platform/maker/vgx/gidevice.h"

#include <initializer_list>
#include <string>

// gidraw.cpp
// A call with its numbers as the call log writes it: Name(1, 2.5).
std::string GiCall(const char* pszName, std::initializer_list<double> args);

// The hook of an input operation, when one is installed, takes the call: the operation answers
// the hook's result and does none of its own work.
#define QM_GI_HOOK(Name, ...)                                                 \
    if (const auto pfnHook = InHook<kGiIn##Name>(); pfnHook != nullptr)       \
        return pfnHook(Handle() __VA_OPT__(, ) __VA_ARGS__)
