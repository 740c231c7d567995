// vanteldocker.h: the assistant panel's docker: a vertical docker on the main frame whose tool
// window is the component's parent, placed by the assistant placement.
#pragma once

#include "frame/dftdocker.h"

// The floating pane's caption.
inline constexpr UINT kVantelTitleString = 3702;

class VantelDocker : public DftVertDocker {
public:
    VantelDocker(HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos, DftPlacement* pPlacement);
    // Widens a docked rectangle narrower than the component's width before it is saved.
    ~VantelDocker() override;

    // String 3702 on the application's heap; null when it cannot be had.
    char* GetTitle() override;
    void FreeTitle(char* pszTitle) override;
    // Tells the component the inner rectangle, then stores it.
    void StoreRect(const RECT& rc) override;
    // Closing the pane closes the panel through its command; the pane stays to the command.
    int OnClose(int nWhy) override;
    // The component's width less 5.
    int GetMaxWidth() override;
};
