// appifseams.cpp: the operations of CAppInterface that belong to the assistant integration,
// until it lands. The unknown part, slot 13 and slot 22 are the core's (core/comholders.cpp).
#include "core/comholders.h"

#include "engine/seamlog.h"

// SEAM: each operation works on the assistant's manager and the current document (elements,
// values, macros, the panel) when the assistant integration lands; here each records its call
// and answers S_OK.
HRESULT CAppInterface::CreateElement(LPCSTR, LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::CreateElement");
    return S_OK;
}
HRESULT CAppInterface::RemoveElement(LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::RemoveElement");
    return S_OK;
}
HRESULT CAppInterface::EditElement(LPCSTR)
{
    EngSeamRecord("CAppInterface::EditElement");
    return S_OK;
}
HRESULT CAppInterface::ListStyleNames(LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::ListStyleNames");
    return S_OK;
}
HRESULT CAppInterface::HasElement(LPCSTR)
{
    EngSeamRecord("CAppInterface::HasElement");
    return S_OK;
}
HRESULT CAppInterface::GetContent(LPCSTR, LONG, void**, LONG*, LONG*)
{
    EngSeamRecord("CAppInterface::GetContent");
    return S_OK;
}
HRESULT CAppInterface::GetValue(LPCSTR, LPCSTR, LPSTR*)
{
    EngSeamRecord("CAppInterface::GetValue");
    return S_OK;
}
HRESULT CAppInterface::GetCurrentElementName(LPSTR*)
{
    EngSeamRecord("CAppInterface::GetCurrentElementName");
    return S_OK;
}
HRESULT CAppInterface::CheckElement(LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::CheckElement");
    return S_OK;
}
HRESULT CAppInterface::SetValue(LPCSTR, LPCSTR, LPCSTR)
{
    EngSeamRecord("CAppInterface::SetValue");
    return S_OK;
}
HRESULT CAppInterface::PlayMacroFile(LPCSTR)
{
    EngSeamRecord("CAppInterface::PlayMacroFile");
    return S_OK;
}
HRESULT CAppInterface::RunCommands(LPCSTR)
{
    EngSeamRecord("CAppInterface::RunCommands");
    return S_OK;
}
HRESULT CAppInterface::GotoElement(LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::GotoElement");
    return S_OK;
}
HRESULT CAppInterface::SetPanelRect(LONG, LONG, LONG, LONG)
{
    EngSeamRecord("CAppInterface::SetPanelRect");
    return S_OK;
}
HRESULT CAppInterface::RunCommand(LPCSTR)
{
    EngSeamRecord("CAppInterface::RunCommand");
    return S_OK;
}
HRESULT CAppInterface::RenameElement(LPCSTR, LPCSTR)
{
    EngSeamRecord("CAppInterface::RenameElement");
    return S_OK;
}
HRESULT CAppInterface::GetSavedState(void**, LONG*)
{
    EngSeamRecord("CAppInterface::GetSavedState");
    return S_OK;
}
HRESULT CAppInterface::SelectElement(LPCSTR, LONG)
{
    EngSeamRecord("CAppInterface::SelectElement");
    return S_OK;
}
HRESULT CAppInterface::SetContent(LPCSTR, LPCSTR, LONG, LONG, LONG)
{
    EngSeamRecord("CAppInterface::SetContent");
    return S_OK;
}
HRESULT CAppInterface::Idle()
{
    EngSeamRecord("CAppInterface::Idle");
    return S_OK;
}
HRESULT CAppInterface::HoldDisplay(LONG)
{
    EngSeamRecord("CAppInterface::HoldDisplay");
    return S_OK;
}
HRESULT CAppInterface::Closing()
{
    EngSeamRecord("CAppInterface::Closing");
    return S_OK;
}
