// brokerui.cpp: stand-in of the broker file dialog's user interface.
#include "files/brokerui.h"

#include "engine/seamlog.h"

FILBROKERUISEAM g_filBrokerUiSeam{};

// SEAM: answers what g_filBrokerUiSeam holds; the file dialogs will show the open, save and
// browse dialogs the object's properties describe and read the user's choice back.
LONG FilRunBrokerDialog(IOfobFileDialog* /*pDialog*/, HWND /*hWndOwner*/, DWORD dwMode, std::vector<std::u16string>& chosen)
{
    EngSeamRecord("FilRunBrokerDialog", static_cast<LONG>(dwMode));
    chosen.clear();
    if (g_filBrokerUiSeam.lAnswer == 1)
        chosen = g_filBrokerUiSeam.chosen;
    return g_filBrokerUiSeam.lAnswer;
}
