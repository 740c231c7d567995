// object.cpp: run-time class records, the chain of registered classes and CObject's defaults.
#include "platform/afx/object.h"

#include "platform/afx/archive.h"
#include "platform/afx/except.h"

#include <cassert>
#include <cstring>
#include <new>

namespace {

// The registered classes, newest first. Classes register during static construction and
// are only read afterwards, so the chain needs no lock.
CRuntimeClass* g_pFirstClass = nullptr;

// The longest class name an archive's class tag may carry; a longer one is damage.
constexpr WORD kMaxStoredClassName = 64;

} // namespace

// Puts the record at the head of the chain. The head starts as a constant null, so classes may
// register in whatever order static construction runs. Enter a record only once: entering the
// current head again would link it to itself and FromName could loop forever.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), kAfxNoSchema, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT s_afxInitCObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        // The exception arrives by pointer, so it is released here; exceptions of other types pass
        // through to the caller.
        e->Delete();
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Compares record addresses, not names; a null pBaseClass matches nothing and gives FALSE.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // The match is case-sensitive, and of two classes with the same name the one registered last
    // is found.
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    // No terminator is stored: CObject's own record goes out as 0xFFFF, 7 and the seven letters.
    const WORD nLen = WORD(std::strlen(m_lpszClassName));
    ar << WORD(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    *pwSchemaNum = wSchema;
    if (nLen >= kMaxStoredClassName)
        return nullptr;
    char szName[kMaxStoredClassName + 1];
    if (ar.Read(szName, nLen) != nLen)
        return nullptr;
    // Store wrote no terminator, and FromName's strcmp needs one.
    szName[nLen] = '\0';
    return FromName(szName);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so a class that doesn't override it is judged by its nearest
    // base that does.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != kAfxNoSchema;
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject == nullptr || !pObject->IsKindOf(pClass))
        return nullptr;
    return pObject;
}

CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    // With NDEBUG defined this check disappears and the pointer is returned untested.
    assert((pObject == nullptr || pObject->IsKindOf(pClass)) && "STATIC_DOWNCAST to a class the object is not");
    return pObject;
}
