// proofcall.h: the call into the in-process proofing component over the component layer: the
// component's interface and class identifier, the call, and how its failures and answers map to
// the program's error numbers.
#pragma once

#include "platform/com/comtypes.h"

// The proofing component's operation: runs a request with the program's proofing settings
// word and answers 0 when done; its other answers are mapped by VwProofErrorFromAnswer.
struct IQMProofComponent : IUnknown {
    virtual int Run(WORD wRequest, WORD wSettings) = 0;
protected:
    ~IQMProofComponent() = default;
};
inline constexpr CLSID CLSID_QMProofComponent = {0x6E0C2A41, 0x1B7D, 0x4F35, {0x9A, 0x62, 0x31, 0x5D, 0x0C, 0x8E, 0x47, 0x12}};
inline constexpr IID IID_IQMProofComponent = {0x6E0C2A42, 0x1B7D, 0x4F35, {0x9A, 0x62, 0x31, 0x5D, 0x0C, 0x8E, 0x47, 0x12}};

// Error numbers of the call (1 is out of memory).
inline constexpr int kVwProofErrFailed = 20630;          // a general failure
inline constexpr int kVwProofErrNotInstalled = 20631;    // the component is not registered
inline constexpr int kVwProofErrNotAvailable = 20632;    // its library is missing
inline constexpr int kVwProofErrBusy = 20624;
inline constexpr int kVwProofErrSome = 20633;            // some services are not available
inline constexpr int kVwProofErrSomeData = 20634;
inline constexpr int kVwProofErrSomeLanguage = 20636;

// The error of a failed component-library start or class-object request.
[[nodiscard]] int VwProofErrorFromStart(HRESULT hr);
[[nodiscard]] int VwProofErrorFromClass(HRESULT hr);
// The error of the operation's answer (0 success).
[[nodiscard]] int VwProofErrorFromAnswer(int nAnswer);
// Runs a request on the proofing component, starting the component library and taking the
// component on first use; a request word of 0 releases the component afterwards. 0 or the
// error number.
[[nodiscard]] int VwCallProofComponent(WORD wRequest, WORD wSettings);
