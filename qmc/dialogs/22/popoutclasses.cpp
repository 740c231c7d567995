// popoutclasses.cpp: registering and unregistering the popout buttons' window classes.
#include "dialogs/22/popoutclasses.h"

#include "bars/controls/popoutwnd.h"

// Treats the two window classes as a pair: the popout class is tried only after the button class
// registered, and either failure takes both out again.
int BarPopoutRegisterClasses(HINSTANCE hInstance)
{
    if (BarPopoutRegisterButtonClass(hInstance) && BarRegisterPopoutClass(hInstance))
        return 1;
    BarPopoutUnregisterClasses(hInstance);
    return 0;
}

void BarPopoutUnregisterClasses(HINSTANCE hInstance)
{
    UnregisterClassA(kBarPopoutButtonClass, hInstance);
    UnregisterClassA(kBarPopoutClass, hInstance);
}
