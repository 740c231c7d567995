// variant.h: VARIANT, the tagged value of the component layer, and one-dimensional SAFEARRAYs.
#pragma once

#include "platform/com/comalloc.h"

using VARTYPE = USHORT;
using VARIANT_BOOL = SHORT;
using SCODE = LONG;
using DATE = double;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum VARENUM : VARTYPE {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
    VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13,
    VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
};
#define VT_TYPEMASK 0x0FFF

#define DISP_E_BADVARTYPE QM_HR(0x80020008)
#define DISP_E_ARRAYISLOCKED QM_HR(0x8002000D)
#define DISP_E_BADINDEX QM_HR(0x8002000B)

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

// One-dimensional arrays only: the data follows the record in the same task block.
struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;                        // bytes per element
    ULONG cLocks;
    PVOID pvData;
    SAFEARRAYBOUND rgsabound[1];
    VARTYPE vt;                              // element type, kept beside the record
};

struct IDispatch;

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        void* byref;
    };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* pvar);
// Frees what the variant owns (its text, array, or one reference) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* pvar);
// A deep copy: texts and arrays copied, interfaces AddRef'd.
HRESULT VariantCopy(VARIANT* pvarDest, const VARIANT* pvarSrc);

// The bytes one element of this type takes in an array here (pointers at their native width),
// 0 for a type an array cannot hold.
ULONG ComArrayElementSize(VARTYPE vt);
// A zero-filled array of cElements of type vt with lower bound lLbound; null for a type arrays
// cannot hold or when memory runs out.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// Frees the array and what its elements own; DISP_E_ARRAYISLOCKED while its data is accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
UINT SafeArrayGetDim(SAFEARRAY* psa);
