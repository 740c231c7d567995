// lexerror.cpp: the writing tools' error record base.
#include "tools/lexerror.h"

CLexwellError::CLexwellError(size_t cbMessage) : m_pszMessage(new char[cbMessage]()), m_cbMessage(cbMessage) {}

CLexwellError::~CLexwellError() = default;
