// dftdocker.h: the vertical docker (DftVertDocker), the tool for a panel that another part of the
// program fills with its own child window, docked left or right on the main frame or floating,
// remembering its place between runs in a DftPlacement; and the SGML element tree's docker.
#pragma once

#include "frame/dftool.h"
#include "frame/dftplacement.h"
#include "platform/win/wintypes.h"

// Flags of the dockers beside the tool flags of dftool.h.
inline constexpr DWORD kDftBordered = 0x8000000;     // a sunken border, the child inside it
// The element tree: bordered, resizable, floatable, left and right, and 0x0100, which is kept
// in the word and means nothing to the docking framework.
inline constexpr DWORD kDftTreeDockerFlags = 0x8000133;
// The property on a docker's window that names the docker, for its subclass procedure.
inline constexpr char kDftVertDockerProp[] = "DftVertDocker::this";
// The border inside a bordered docker: the sunken edge sits this far in; the child sits inside
// it and the edge.
inline constexpr int kDftDockerBorderInset = 6;

// The element tree's placement.
inline constexpr char kDftTreeKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\SGML";
inline constexpr char kDftTreeValue[] = "Tree Size and Position";

class DftVertDocker : public SimpleDfTool {
public:
    // Adds itself to hOwner's docking list (made when missing) on nSide, or floating at ptPos,
    // and subclasses its window. pPlacement belongs to the caller and outlives the docker.
    DftVertDocker(DWORD dwFlags, HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos,
                  DftPlacement* pPlacement);
    ~DftVertDocker() override;

    BOOL GetRect(RECT* prc) override;            // the placement's current rectangle
    void GetMinRect(RECT* prc) override;         // empty: no minimum
    int SetRect(const RECT& rc) override;
    int SetWidth(int cx) override;
    int SetHeight(int cy) override;              // 0: a docker's height is the host's
    int SetSide(int nSide) override;
    void GetFloatSize(RECT* prc) override;
    void GetCurrentRect(RECT* prc) override;     // the placement's docked rectangle
    void PrepareFloat() override;

    // The rectangle the docker now has (its own coordinates or its parent's) goes to the placement.
    virtual void StoreRect(const RECT& rc);
    // Moves *prc to the origin and, unless the docker floats and fForce is 0, grows it by the
    // border on every side (shrinks it for nSign <= 0).
    virtual void AdjustBorder(RECT* prc, int nSign, BOOL fForce);
    virtual void OnPaint(HWND hWnd);
    virtual void OnSize(HWND hWnd, int cx, int cy);

    // Called once after construction: gives a docker without a remembered rectangle its first
    // size (0 means a quarter of the owner's width and its full height docked; an eighth of the
    // screen's width and a quarter of its height floating) and puts it there.
    void InitialPlace(int cx, int cy);
    // The border width on each side: 0 unless bordered.
    [[nodiscard]] int BorderWidth() const;
    [[nodiscard]] int BorderHeight() const;

    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    DftPlacement* placement;
    BOOL bordered;
    RECT startRect{};
};

class TGTreeDocker : public DftVertDocker {
public:
    TGTreeDocker(HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos, DftPlacement* pPlacement);

    // A copy of the current document window's caption on the application's heap, two bytes
    // longer and zero-filled; null for an empty caption, or with fatal error 3 without memory.
    char* GetTitle() override;
    void FreeTitle(char* pszTitle) override;
    // Moves the element tree (the docker's child) inside the border.
    void StoreRect(const RECT& rc) override;
    // Docks the tree on nSide (nothing when it is there); answers 1.
    virtual int DockAt(int nSide);
};

// Makes the element tree's docker anew from its saved placement and answers it (null when it
// cannot be made); the SGML layer then makes the tree window inside its tool window.
TGTreeDocker* FrmShowSgmlTreeDocker();
// Removes the element tree's docker and saves its placement.
void FrmCloseSgmlTreeDocker();
// The element tree's docker, or null.
[[nodiscard]] TGTreeDocker* FrmSgmlTreeDocker();
