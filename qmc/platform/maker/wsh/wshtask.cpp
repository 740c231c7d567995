// wshtask.cpp: the program's task resource.
#include "platform/maker/wsh/wshtask.h"

HWSHTASK WshGetTaskResource()
{
    static const WSHTASKRESOURCE s_task{0, kWshPromptModule};
    return &s_task;
}
