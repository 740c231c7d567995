// frmseams.cpp: stand-ins of frame services. Each records its call.
#include "frame/frmseams.h"

#include "display/screen/dib.h"
#include "display/screen/pagepicture.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "core/token.h"
#include "core/tokdispatch.h"

HWND g_hFrmModelessDlg = nullptr;

