// lexerror.h: the writing tools' error record base and the proofing-session record, as the
// application core makes them, until the proofing tools land.
#pragma once

#include "platform/win/wintypes.h"

#include <memory>

// SEAM: the base of the writing tools' error records: a message buffer of a given size and the
// error's kind. The proofing tools add the error's place and its suggestions.
class CLexwellError {
public:
    explicit CLexwellError(size_t cbMessage);
    virtual ~CLexwellError();
    CLexwellError(const CLexwellError&) = delete;
    CLexwellError& operator=(const CLexwellError&) = delete;
    std::unique_ptr<char[]> m_pszMessage;   // zeroed
    size_t m_cbMessage;
    int m_nKind = 0;
};

// SEAM: the proofing session: its words, flags and two 32-byte texts.
struct PRFSESSION {
    DWORD adwWords[6];
    BYTE abFlags[4];
    char szText1[32];
    char szText2[32];
};
