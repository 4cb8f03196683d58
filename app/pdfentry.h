#pragma once

// The windows library's entry for --pdf: paints the printed pages of --print or --list into the
// command line's file. Needs no display. Returns the program's exit status.

#include "app/windowsentry.h"

#define KALENDER_PDF_ENTRY "kalender_write_pdf"

using KalenderWritePdf = int (*)(int argc, char** argv, const kalender::CommandLine* commandLine);

extern "C" KALENDER_WINDOWS_EXPORT int kalender_write_pdf(int argc, char** argv,
                                                          const kalender::CommandLine* commandLine);
