// dockseams.cpp: stand-in for the main frame's docking-pane list.
#include "frame/dockseams.h"

#include "engine/seamlog.h"

FRMDOCKLIST* FrmMainDockingList()
{
    static FRMDOCKLIST s_list{};
    return &s_list;
}

// SEAM: the frame work will show or hide each docked tool pane; the stand-in records the state.
void FRMDOCKLIST::ApplyState(int nState)
{
    EngSeamRecord("DftList::ApplyState", nState);
}
