// appinit.h: the small record initialisers and accessors that the application core carries for
// its neighbours: the grammar error, the Casper status box, the bullets default list, the
// proofing session, the equation editor's record, the COM peers' lock, the two hold counts and
// the document list's rebuild.
#pragma once

#include "codes/bulletpages.h"
#include "files/docholds.h"
#include "frame/appbar/statusbox.h"
#include "graphics/eqnseams.h"
#include "objects/peerlock.h"
#include "tools/lexerror.h"

// The writing tools' grammar error: a 2,048-byte message buffer, kind 67, two words cleared and a
// zeroed 260-byte buffer.
inline constexpr size_t kGrammarMessageSize = 2048;
inline constexpr int kGrammarErrorKind = 67;
class CGrammarError : public CLexwellError {
public:
    CGrammarError();
    WORD m_wFirst;
    WORD m_wSecond;
    BYTE m_abDetail[260];
};

// The application bar's shadow-cursor box (kind 16): latched while the shadow cursor is on.
class CCasperBox : public CStatusBox {
public:
    CCasperBox();
    // Loads its text (string 5493), then places as every box does.
    int Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc) override;
    // Samples the shadow cursor's on/off setting; 1 (needs format set) when it differs from the
    // copy or the box needs formatting, else 0.
    int Refresh() override;
    // Clears needs format; frame style 4 (latched) while the state is 1, else 1; answers 1.
    int Format() override;
    // Sends ShadowCursorShow.
    void Click(int nMouseFlag) override;
    // Enabled while ShadowCursorShow may run.
    BOOL UpdateEnabled(int nIgnored) override;
    int Kind() override;
    int Measure(HDC hdc) override;
    LONG m_lState;   // the shadow-cursor state shown: 1 on
};

// The bullets and numbering sheet's page records: the head cleared, page n (0 to 2) of kind n with
// the picker list 1005, the name list 1010 and no picker yet.
void AppInitBulletsDefault(CODBULLETLIST* pList);
// Clears every word, flag and text of the proofing session.
void AppInitProofSession(PRFSESSION* pSession);
// Clears the equation editor's 28-byte record.
void AppInitEquationRecord(EQNEDITREC* pRec);
// Initialises the COM peers' critical section.
void AppInitPeerLock(OBJPEERLOCK* pLock);
// Lowers a hold count by one, never below 0.
void AppReleaseBoxCaptionHold();
void AppReleaseFileFormatHold();
// Error of class 4 when a document list cannot be built.
inline constexpr int kIdsErrDocList = 256;
// Drops the record's list and builds a new one from the source; a build that fails records
// error 256 (class 4) and leaves no list. TRUE when a list was built.
BOOL AppRebuildDocList(FILDOCLISTREC* pRec, const void* pSource);
