// fakeguide.h: a fake assistant panel component, published in the in-process class table under
// the component's class, which records every call the program makes with its arguments and
// answers what the test scripts. A test may call the application interface back from a call.
#pragma once

#include "core/comholders.h"
#include "platform/com/comobj.h"

#include <functional>
#include <string>
#include <vector>

// What the fake answers; a test sets it before the component is made.
struct FAKEGUIDESCRIPT {
    HRESULT hrInit = S_OK;
    RECT rcWanted{0, 0, 180, 400};            // SetPosition's answer
    DWORD dwNextDoc = 101;                     // the handle OpenDocument gives (then counts up)
    std::vector<BYTE> state;                   // GetState's block (empty: an empty block)
    HRESULT hrNotify = S_OK;
    std::string positionText;                  // GetPositionText's text
    HRESULT hrTranslate = E_FAIL;
    std::string translated;
    BOOL fDispatch = TRUE;                     // QueryInterface gives an automation interface
    // Called at the start of every recorded call with its record (callbacks go here).
    std::function<void(const std::string&)> onCall;
};

// The fake's state between calls.
struct FAKEGUIDE {
    FAKEGUIDESCRIPT script;
    std::vector<std::string> calls;            // "Name(arguments)" in order
    IUnknown* pApp = nullptr;                  // the application interface Init was given
    HWND hWndParent = nullptr;
    int cLive = 0;                             // fake components alive
    int cBlocksOut = 0;                        // GetState blocks not given back
    std::vector<std::pair<DISPID, VARIANT_BOOL>> puts;   // property puts on the automation interface
};
extern FAKEGUIDE g_fakeGuide;

// Publishes the fake under the component's class (CoInitialize first); Unpublish withdraws it.
void FakeGuidePublish();
void FakeGuideUnpublish();
// Resets the record and the script.
void FakeGuideReset();
// The recorded calls whose names start with one of the prefixes.
std::vector<std::string> FakeGuideCalls(std::initializer_list<const char*> names);
