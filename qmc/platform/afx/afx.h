// afx.h: every declaration of the application framework subset, for code written against the
// framework. The framework's own files include only what they use.
#pragma once

#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstr.h"
#include "platform/afx/archive.h"
#include "platform/afx/cmdtarget.h"
#include "platform/afx/collarray.h"
#include "platform/afx/colllist.h"
#include "platform/afx/collmap.h"
#include "platform/afx/colltempl.h"
#include "platform/afx/colltyped.h"
#include "platform/afx/dc.h"
#include "platform/afx/except.h"
#include "platform/afx/file.h"
#include "platform/afx/gdiobj.h"
#include "platform/afx/geometry.h"
#include "platform/afx/memfile.h"
#include "platform/afx/object.h"
#include "platform/afx/winapp.h"
#include "platform/afx/winthread.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnddc.h"
