// comobj_test.cpp: task memory, BSTRs, variants and one-dimensional arrays, bind contexts, and
// CoCreateInstance over the class-object table.
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"

#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace {

TEST(TaskMemory, BlocksComeFromTheTaskHeapWhichTheFailureHookReaches)
{
    // Counts are compared with this baseline, not with zero, so blocks the heap already holds do
    // not upset the test.
    const size_t cBefore = PlatHeapBlockCount(ComTaskHeap());
    void* pv = CoTaskMemAlloc(24);
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(PlatHeapBlockCount(ComTaskHeap()), cBefore + 1);
    // Growing may move the block, so pv must take the result; the old pointer is dead after a
    // successful call.
    pv = CoTaskMemRealloc(pv, 4000);
    ASSERT_NE(pv, nullptr);
    CoTaskMemFree(pv);
    CoTaskMemFree(nullptr);
    EXPECT_EQ(PlatHeapBlockCount(ComTaskHeap()), cBefore);
    // The 1 makes the very next allocation fail, so nothing else may allocate from this heap
    // between here and the checked call.
    PlatHeapFailAt(ComTaskHeap(), 1);
    EXPECT_EQ(CoTaskMemAlloc(8), nullptr);
    EXPECT_EQ(ComTaskStrDup(u"x") != nullptr, true);          // the hook fired once and is spent
    PlatHeapFailReset();
}

TEST(TaskMemory, BstrKeepsItsLengthBeforeTheText)
{
    BSTR bstr = SysAllocStringLen(u"abcdef", 3);
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(SysStringLen(bstr), 3u);
    // The u16string is built by reading up to the terminator, so this also shows that one follows
    // the three copied characters.
    EXPECT_EQ(std::u16string(bstr), u"abc");
    SysFreeString(bstr);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
}

// An object that counts its references, for variants and arrays that hold it.
class CCounted final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // Counts down without deleting, because the tests keep these objects on the stack or inside
    // the factory.
    ULONG Release() override { return --m_cRef; }
    // Starts at 1 for the owner's own reference; a count back at 1 means everything taken since
    // has been returned.
    std::atomic<ULONG> m_cRef{1};
};

// The count of obj runs 1 for its owner, 2 with the array element, 3 after the copy, and 1 again
// once both variants are cleared.
TEST(Variants, ArraysAndReferencesAreCopiedAndFreedWithTheirVariant)
{
    CCounted obj;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetElemsize(psa), sizeof(void*));
    static_cast<IUnknown**>(psa->pvData)[0] = &obj;
    // The raw store above counts nothing, so the reference that the array will release must be
    // added by hand.
    obj.AddRef();
    VARIANT var;
    VariantInit(&var);
    // From here var owns psa, so the array is freed through VariantClear and not by
    // SafeArrayDestroy.
    var.vt = VT_ARRAY | VT_UNKNOWN;
    var.parray = psa;
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &var), S_OK);
    EXPECT_NE(copy.parray, psa);
    EXPECT_EQ(obj.m_cRef, 3u);
    // A locked array is not destroyed.
    void* pv = nullptr;
    SafeArrayAccessData(psa, &pv);
    // The refused clear must leave var still holding the array, or the second clear after the
    // unlock would have nothing to free.
    EXPECT_EQ(VariantClear(&var), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(psa);
    EXPECT_EQ(VariantClear(&var), S_OK);
    EXPECT_EQ(var.vt, VT_EMPTY);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(obj.m_cRef, 1u);

    // Both start at 9, which is neither expected bound, so a call that succeeds without writing
    // its result is caught.
    LONG lLower = 9;
    LONG lUpper = 9;
    // Four elements from lower bound 3 have indexes 3 to 6, so the upper bound is 3 + 4 - 1 = 6.
    psa = SafeArrayCreateVector(VT_I2, 3, 4);
    EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lLower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &lUpper), S_OK);
    EXPECT_EQ(lLower, 3);
    EXPECT_EQ(lUpper, 6);
    // Dimensions are numbered from 1, so 2 is already past the end of a vector.
    EXPECT_EQ(SafeArrayGetUBound(psa, 2, &lUpper), DISP_E_BADINDEX);
    SafeArrayDestroy(psa);
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_R8, 0, 0xFFFFFFFFu), nullptr);   // too large to make
}

TEST(BindContext, KeepsItsOptions)
{
    IBindCtx* pbc = nullptr;
    ASSERT_EQ(CreateBindCtx(0, &pbc), S_OK);
    BIND_OPTS opts{sizeof(BIND_OPTS), 0, 0, 0};
    ASSERT_EQ(pbc->GetBindOptions(&opts), S_OK);
    EXPECT_EQ(opts.grfMode, 0u);
    opts.grfMode = 0x12;
    opts.dwTickCountDeadline = 500;
    EXPECT_EQ(pbc->SetBindOptions(&opts), S_OK);
    BIND_OPTS back{sizeof(BIND_OPTS), 0, 0, 0};
    pbc->GetBindOptions(&back);
    EXPECT_EQ(back.grfMode, 0x12u);
    EXPECT_EQ(back.dwTickCountDeadline, 500u);
    // The first field is the structure's size; 4 covers little more than that field itself, so the
    // options are refused.
    BIND_OPTS small{4, 0, 0, 0};
    EXPECT_EQ(pbc->SetBindOptions(&small), E_INVALIDARG);
    IUnknown* pUnk = nullptr;
    EXPECT_EQ(pbc->QueryInterface(IID_IMoniker, reinterpret_cast<void**>(&pUnk)), E_NOINTERFACE);
    // Zero shows that the context had one reference left, so the failed query above added none.
    EXPECT_EQ(pbc->Release(), 0u);
}

constexpr CLSID kClsidTest = {0x11112222, 0x3333, 0x4444, {1, 2, 3, 4, 5, 6, 7, 8}};

class CFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override { return --m_cRef; }
    HRESULT CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        // Refused before m_cMade is raised, so the counter covers only requests that reach the
        // object.
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        ++m_cMade;
        // Hands out the one member object each time, which lets the test compare addresses; the
        // query adds the caller's reference.
        return m_obj.QueryInterface(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    std::atomic<ULONG> m_cRef{1};
    int m_cMade = 0;
    CCounted m_obj;
};

TEST(CoCreateInstance, MakesThroughThePublishedFactoryOnly)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // A non-null start value that is never dereferenced: it shows that a failed call writes null
    // to the result.
    IUnknown* pUnk = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(CoCreateInstance(kClsidTest, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&pUnk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(pUnk, nullptr);
    CFactory factory;
    DWORD dwCookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClsidTest, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &dwCookie), S_OK);
    ASSERT_EQ(CoCreateInstance(kClsidTest, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&pUnk)),
              S_OK);
    EXPECT_EQ(pUnk, &factory.m_obj);
    EXPECT_EQ(factory.m_cMade, 1);
    EXPECT_EQ(factory.m_cRef, 2u);                           // the table's; the call's was given back
    // Returns the reference that CreateInstance added through m_obj.QueryInterface.
    pUnk->Release();
    EXPECT_EQ(CoCreateInstance(kClsidTest, &factory.m_obj, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&pUnk)),
              CLASS_E_NOAGGREGATION);
    // The class was registered for in-process use only, so a request for a local server does not
    // find it.
    EXPECT_EQ(CoCreateInstance(kClsidTest, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&pUnk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(kClsidTest, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
    // Must come before factory goes out of scope, since the table holds a pointer to it; the count
    // then falls from 2 to 1.
    CoRevokeClassObject(dwCookie);
    CoUninitialize();
    EXPECT_EQ(factory.m_cRef, 1u);
}

}  // namespace
