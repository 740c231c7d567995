// proofcall.cpp: the proofing component call and its error mapping.
#include "docwnd/proofcall.h"

#include "platform/com/comclass.h"

namespace {

// Holds one class object of the proofing component across calls and turns each failure into one of
// the program's error numbers. VwCallProofComponent is the entry: it starts COM, fetches the
// object while the static pointer is null, runs the request, and passes the result of whichever
// step ended the call to the mapping function for that step.
inline constexpr int kVwProofNoMemory = 1;
IQMProofComponent* s_pComponent = nullptr;
bool s_fComStarted = false;

}  // namespace

int VwProofErrorFromStart(HRESULT hr)
{
    return hr == E_OUTOFMEMORY ? kVwProofNoMemory : kVwProofErrFailed;
}

int VwProofErrorFromClass(HRESULT hr)
{
    switch (static_cast<DWORD>(hr)) {
    case 0x80040150:        // the class's registration could not be read
    case 0x80040154:        // the class is not registered
    case 0x800401FE:
        return kVwProofErrNotInstalled;
    case 0x800401F8:
    case 0x800401F9:        // the component's library could not be loaded
        return kVwProofErrNotAvailable;
    case 0x8007000E:
        return kVwProofNoMemory;
    default:
        return kVwProofErrFailed;
    }
}

int VwProofErrorFromAnswer(int nAnswer)
{
    switch (nAnswer) {
    case 0: return 0;
    case 2: return kVwProofNoMemory;
    case 513: return kVwProofErrNotInstalled;
    case 515: return kVwProofErrSomeLanguage;
    case 518: return kVwProofErrBusy;
    case 521: return kVwProofErrSome;
    case 522: return kVwProofErrSomeData;
    default: return kVwProofErrFailed;
    }
}

int VwCallProofComponent(WORD wRequest, WORD wSettings)
{
    // The flag is set only after a successful start, so a failed one is tried again at the next
    // call.
    if (!s_fComStarted) {
        const HRESULT hr = CoInitialize(nullptr);
        if (FAILED(hr))
            return VwProofErrorFromStart(hr);
        s_fComStarted = true;
    }
    if (s_pComponent == nullptr) {
        void* pv = nullptr;
        const HRESULT hr = CoGetClassObject(CLSID_QMProofComponent, CLSCTX_INPROC_SERVER, nullptr,
                                           IID_IQMProofComponent, &pv);
        // Success with a null pointer is mapped as E_NOINTERFACE, which takes the default case and
        // gives 20630.
        if (FAILED(hr) || pv == nullptr)
            return VwProofErrorFromClass(FAILED(hr) ? hr : E_NOINTERFACE);
        s_pComponent = static_cast<IQMProofComponent*>(pv);
    }
    const int nError = VwProofErrorFromAnswer(s_pComponent->Run(wRequest, wSettings));
    // Request 0 drops the object whatever Run answered; the next call fetches a new one.
    if (wRequest == 0) {
        s_pComponent->Release();
        s_pComponent = nullptr;
    }
    return nError;
}
