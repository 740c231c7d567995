// dockseams.cpp: stand-in for the main frame's docking-pane list.
#include "frame/dockseams.h"

FRMDOCKLIST* FrmMainDockingList()
{
    static FRMDOCKLIST s_list{};
    return &s_list;
}
