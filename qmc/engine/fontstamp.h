// fontstamp.h: the default font packet of a new document, stamped when a fixed template is made.
#pragma once

struct DOCSTATE;

// Answers of EngStampDefaultFontPacket.
enum : int {
    kEngStampDone = 0,
    kEngStampNotCurrent = 1,   // hDoc is not the current document, or it has no font list
    kEngStampFontFailed = 2,   // the default font's packet could not be written
    kEngStampStyleFailed = 3,  // the default font style could not be made
};

// Gives the current document hDoc, a new document that a fixed template is made from, its
// default font in packets so that the template carries it: the first entry of the context's
// font list (the default face a new list starts with) gets its font packet (type 85) when it has
// none, and the default font style (system style 33) is made when the document lacks it. Running
// it again writes nothing new. An answer above; nothing is written for kEngStampNotCurrent.
int EngStampDefaultFontPacket(DOCSTATE* hDoc);
