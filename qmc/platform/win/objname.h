// objname.h: the process's namespace of named kernel objects. Events, mutexes, semaphores
// (and file mappings) share one namespace: a name names at most one object of one kind, and
// creating a name that is taken by another kind fails.
#pragma once

#include "platform/win/handles.h"

#include <functional>
#include <memory>

struct KNAMERESULT {
    std::shared_ptr<KOBJ> pObj;   // null when the name is held by an object of another kind
    bool bExisted = false;        // the object was there before this call
};

// Finds the live object of this name, or makes one with fnMake and enters it under the name
// (fnMake may answer null, and then nothing is entered). The namespace holds objects weakly:
// a name is free again once the last handle to its object is closed.
KNAMERESULT KnameFindOrMake(const char* pszName, KOBJKIND kind, const std::function<std::shared_ptr<KOBJ>()>& fnMake);

// The live object of this name and kind, or null.
std::shared_ptr<KOBJ> KnameFind(const char* pszName, KOBJKIND kind);
