// object.h: CObject, the root of the framework's classes, and CRuntimeClass, the record each
// class keeps of its name, size, base and factory so that objects can be asked what they are
// and created from a class record or a stored class name.
#pragma once

#include "platform/win/wintypes.h"

class CArchive;
class CDumpContext;
class CObject;

// A schema number that marks a class as not serialisable.
inline constexpr UINT kAfxNoSchema = 0xFFFF;

// One class's record. The records are plain constant data, so a class's record is usable
// before any constructor of the program has run.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                          // kAfxNoSchema unless the class is serialisable
    CObject* (*m_pfnCreateObject)();         // null for a class that cannot be created by record
    CRuntimeClass* m_pBaseClass;             // null only for CObject
    CRuntimeClass* m_pNextClass;             // the chain FromName searches

    // A new object of this class, or null when the class is not dynamically creatable or
    // memory ran out (the memory exception is swallowed here, as callers test for null).
    CObject* CreateObject();
    // TRUE when this class is pBaseClass or derives from it, along any number of levels.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The registered class of that name, or null.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);

    // The class tag of an archive: schema number, name length and name.
    void Store(CArchive& ar) const;
    // Reads a tag written by Store and answers the registered class of that name, with the
    // stored schema in *pwSchemaNum; null for an unknown class or a damaged tag.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Enters a class record into the chain that FromName searches; one static object per class.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Reads or writes the object's members; CObject has none.
    virtual void Serialize(CArchive& ar);
    // Diagnostics hooks kept for classes that override them; they check and print nothing here.
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;

public:
    // Objects of the framework are not copied by assignment: a class that wants copies says so.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                          \
public:                                                      \
    static CRuntimeClass class##class_name;                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                        \
    DECLARE_DYNAMIC(class_name)                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                           \
    DECLARE_DYNCREATE(class_name)                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)               \
    CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)),        \
                                                   wSchema, pfnNew,                            \
                                                   RUNTIME_CLASS(base_class_name), nullptr};   \
    static const AFX_CLASSINIT _afxInit_##class_name(RUNTIME_CLASS(class_name));               \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kAfxNoSchema, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                          \
    CObject* class_name::CreateObject() { return new class_name; }                \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kAfxNoSchema, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                    \
    CObject* class_name::CreateObject() { return new class_name; }                \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                          \
    {                                                                             \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar;                                                                \
    }

// The object itself when it is of that class (or derives from it), else null.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
// The object itself; a caller that is wrong about its class is a bug, caught by an assertion.
CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);

#define DYNAMIC_DOWNCAST(class_name, object) \
    static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object))
#define STATIC_DOWNCAST(class_name, object) \
    static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), object))
