// colllist.h: the named lists, each CList of one element type with its own class record.
#pragma once

#include "platform/afx/colltempl.h"

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    using CList::CList;
};

class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    using CList::CList;
};

class CStringList : public CList<CString, LPCTSTR> {
    DECLARE_DYNAMIC(CStringList)
public:
    using CList::CList;
};
