// spooloutput.h: where a spooled job goes once read: the built-in printer "Quillmark PDF"
// writes it as a PDF file, a CUPS printer is handed the PDF through CUPS (cups.h).
#pragma once

#include "print/cups.h"
#include "print/spoolserver.h"

#include <string>

class CSpoolJob;

// The resolution of the PDF's drawing: the dots its figures are laid on and its pictures drawn at.
inline constexpr int kSpoolRasterDpi = 300;

// Reads the job file and writes or hands on its PDF; the job's result for its status record.
[[nodiscard]] SPOOLRESULT SpoolOutputJob(const SPOOLREQUEST& req);

// The file a built-in printer's job is written to: the port, when it names a file (a relative
// name within strFolder), else strFolder/<title>.pdf, the title made fit for a file name
// (empty: "Job <number>"). A title that is an absolute path (a document printed from disk) gives
// its last part, and a file's extension at the title's end (a dot after the name, then one to
// five letters or digits, the first a letter) gives way to ".pdf": "/docs/plan.qmd" and
// "plan.qmd" both give "plan.pdf", while "Plan v1.2" keeps its dot. The file is not made unique
// here.
[[nodiscard]] std::string SpoolPdfTarget(const std::string& strPort, const std::string& strTitle, DWORD dwJob,
                                         const std::string& strFolder, bool* pbNamed);
// A file name from a title: '/', control characters and a leading '.' become '_', and the
// name is cut to at most 200 bytes on a character boundary.
[[nodiscard]] std::string SpoolFileNameFromTitle(const std::string& strTitle);
// Moves the finished file strTemp to strTarget. A named target is replaced; otherwise the file
// takes the first free name of "<name>.pdf", "<name> (2).pdf", ... and never replaces one.
// The file name taken, or empty (strTemp removed) when it could not be moved.
[[nodiscard]] std::string SpoolPlaceFile(const std::string& strTemp, const std::string& strTarget, bool bNamed);
// The title a CUPS job is handed over with: the job's title and " [OFP#<job number>]", which
// the client's job check reads back.
[[nodiscard]] std::string SpoolCupsTitle(const std::string& strTitle, DWORD dwJob);
// The job's copies, two-sided mode and colour as CUPS options.
[[nodiscard]] CUPSJOBOPTIONS SpoolCupsOptions(const CSpoolJob& job);
