// variant.cpp: variants and one-dimensional arrays in task memory.
#include "platform/com/variant.h"

#include <cstring>
#include <new>

// Implements tagged values and one-dimensional arrays, including ownership of the texts,
// references and arrays they hold. Clearing and copying recurse through each other: VariantClear
// destroys an array through SafeArrayDestroy, which clears variant elements in turn, and
// VariantCopy does the same with ComArrayCopy. A value flagged VT_BYREF owns nothing, so it is
// neither freed nor deep-copied. The lock count kept by SafeArrayAccessData and
// SafeArrayUnaccessData holds off destruction while someone uses the data.
void VariantInit(VARIANT* pvar)
{
    if (pvar == nullptr)
        return;
    std::memset(pvar, 0, sizeof *pvar);
    pvar->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvar)
{
    if (pvar == nullptr)
        return E_INVALIDARG;
    if ((pvar->vt & VT_BYREF) == 0) {
        // The array flag is tested before the plain types because it is combined with the element
        // type: an array of texts has VT_ARRAY | VT_BSTR, which equals neither.
        if ((pvar->vt & VT_ARRAY) != 0) {
            // A locked array ends the call here with the variant unchanged, so the caller can
            // unlock it and clear again.
            const HRESULT hr = SafeArrayDestroy(pvar->parray);
            if (FAILED(hr))
                return hr;
        } else if (pvar->vt == VT_BSTR) {
            SysFreeString(pvar->bstrVal);
        } else if ((pvar->vt == VT_UNKNOWN || pvar->vt == VT_DISPATCH) && pvar->punkVal != nullptr) {
            // punkVal serves VT_DISPATCH as well, since both pointers share the union's storage.
            pvar->punkVal->Release();
        }
    }
    VariantInit(pvar);
    return S_OK;
}

namespace {

// Copies one array with its elements' own copies (texts, references, nested variants).
SAFEARRAY* ComArrayCopy(SAFEARRAY* psa)
{
    // The copy takes over the lower bound and count but starts with a lock count of 0, whatever
    // the source's count is.
    SAFEARRAY* pCopy = SafeArrayCreateVector(psa->vt, psa->rgsabound[0].lLbound, psa->rgsabound[0].cElements);
    if (pCopy == nullptr)
        return nullptr;
    const ULONG c = psa->rgsabound[0].cElements;
    switch (psa->vt) {
    case VT_BSTR:
        for (ULONG i = 0; i < c; ++i)
            static_cast<BSTR*>(pCopy->pvData)[i] = SysAllocStringLen(
                static_cast<BSTR*>(psa->pvData)[i], SysStringLen(static_cast<BSTR*>(psa->pvData)[i]));
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        for (ULONG i = 0; i < c; ++i) {
            IUnknown* pUnk = static_cast<IUnknown**>(psa->pvData)[i];
            if (pUnk != nullptr)
                pUnk->AddRef();
            static_cast<IUnknown**>(pCopy->pvData)[i] = pUnk;
        }
        break;
    case VT_VARIANT:
        // The new elements are zero-filled and therefore VT_EMPTY, which lets VariantCopy clear
        // them before writing.
        for (ULONG i = 0; i < c; ++i)
            VariantCopy(&static_cast<VARIANT*>(pCopy->pvData)[i], &static_cast<VARIANT*>(psa->pvData)[i]);
        break;
    default:
        std::memcpy(pCopy->pvData, psa->pvData, size_t(c) * psa->cbElements);
        break;
    }
    return pCopy;
}

}  // namespace

HRESULT VariantCopy(VARIANT* pvarDest, const VARIANT* pvarSrc)
{
    if (pvarDest == nullptr || pvarSrc == nullptr)
        return E_INVALIDARG;
    // Copying onto itself must stop here, or the clear below would destroy the source.
    if (pvarDest == pvarSrc)
        return S_OK;
    const HRESULT hr = VariantClear(pvarDest);
    if (FAILED(hr))
        return hr;
    // The copy is built in a local variable, so running out of memory leaves the destination
    // VT_EMPTY instead of sharing the source's pointers.
    VARIANT copy = *pvarSrc;
    if ((copy.vt & VT_BYREF) == 0) {
        if ((copy.vt & VT_ARRAY) != 0) {
            if (copy.parray != nullptr && (copy.parray = ComArrayCopy(copy.parray)) == nullptr)
                return E_OUTOFMEMORY;
        } else if (copy.vt == VT_BSTR && copy.bstrVal != nullptr) {
            copy.bstrVal = SysAllocStringLen(pvarSrc->bstrVal, SysStringLen(pvarSrc->bstrVal));
            if (copy.bstrVal == nullptr)
                return E_OUTOFMEMORY;
        } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal != nullptr) {
            copy.punkVal->AddRef();
        }
    }
    *pvarDest = copy;
    return S_OK;
}

// The 0 for an unlisted type, including one that carries VT_ARRAY or VT_BYREF, is what makes
// SafeArrayCreateVector refuse it.
ULONG ComArrayElementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    const ULONG cb = ComArrayElementSize(vt);
    if (cb == 0)
        return nullptr;
    // The record is padded to 16 bytes so the data after it keeps every element aligned.
    constexpr size_t kHead = (sizeof(SAFEARRAY) + 15) & ~size_t(15);
    // Dividing instead of multiplying keeps the check itself from overflowing; past it, kHead +
    // cbData fits in size_t.
    if (cElements > (SIZE_MAX - kHead) / cb)
        return nullptr;
    const size_t cbData = size_t(cElements) * cb;
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(kHead + cbData));
    if (pb == nullptr)
        return nullptr;
    // Zeroed elements are valid for their type from the start: null texts, null interfaces and
    // VT_EMPTY variants. An array can thus be destroyed before it is filled.
    std::memset(pb, 0, kHead + cbData);
    auto* psa = new (pb) SAFEARRAY{};
    psa->cDims = 1;
    psa->cbElements = cb;
    psa->pvData = pb + kHead;
    psa->rgsabound[0] = {cElements, lLbound};
    psa->vt = vt;
    return psa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    // Null counts as success, which lets VariantClear handle an array variant without an array.
    if (psa == nullptr)
        return S_OK;
    // Checked before an element is touched, so a refused call leaves the array whole.
    if (psa->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    const ULONG c = psa->rgsabound[0].cElements;
    for (ULONG i = 0; i < c; ++i) {
        switch (psa->vt) {
        case VT_BSTR: SysFreeString(static_cast<BSTR*>(psa->pvData)[i]); break;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            if (IUnknown* pUnk = static_cast<IUnknown**>(psa->pvData)[i]; pUnk != nullptr)
                pUnk->Release();
            break;
        case VT_VARIANT: VariantClear(&static_cast<VARIANT*>(psa->pvData)[i]); break;
        default: break;
        }
    }
    // Record and data are one task block, so this single call frees both.
    CoTaskMemFree(psa);
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (psa == nullptr || ppvData == nullptr)
        return E_INVALIDARG;
    // Accesses are counted, so they may nest; each needs its own SafeArrayUnaccessData before the
    // array can be destroyed.
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    if (psa == nullptr)
        return E_INVALIDARG;
    // The count is unsigned: going below 0 would wrap to a huge value and leave the array locked.
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (psa == nullptr || plLbound == nullptr)
        return E_INVALIDARG;
    // Dimensions are numbered from 1, and these arrays have just the one.
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plLbound = psa->rgsabound[0].lLbound;
    return S_OK;
}

// The bound is inclusive: lower bound 1 with 3 elements gives 3. An empty array gives one less
// than its lower bound, such as -1 for 0.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (psa == nullptr || plUbound == nullptr)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plUbound = psa->rgsabound[0].lLbound + LONG(psa->rgsabound[0].cElements) - 1;
    return S_OK;
}

// A null array answers 0 here and in SafeArrayGetDim, as neither can return an error code.
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa != nullptr ? psa->cbElements : 0; }
UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa != nullptr ? psa->cDims : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (psa == nullptr || pvt == nullptr)
        return E_INVALIDARG;
    *pvt = psa->vt;
    return S_OK;
}
