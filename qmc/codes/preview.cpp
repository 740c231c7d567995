// preview.cpp: the style layer's runner of a command token (see preview.h).
#include "codes/preview.h"

#include "core/token.h"

int StyRunPreviewToken(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    return pToken->Send();
}
