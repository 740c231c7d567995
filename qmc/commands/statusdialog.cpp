// statusdialog.cpp: the editing commands' default status dialog.

#include "commands/statusdialog.h"

#include "docwnd/statusbox.h"
#include "engine/engstate.h"

int CmdStatusDialog(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue)
{
    if ((g_eng.bDisplayOptions & kEngDisplayNoStatusPoll) != 0)
        dwFlags &= ~kCmdStatusPoll;
    return CmdStatusDialogUpdate(dwFlags, uText, dwValue);
}
