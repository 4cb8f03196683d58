#pragma once

namespace kalender {

struct CommandLine;

// --pdf: paints the printed pages of --print or --list into the command line's file. Needs no
// display. Returns the program's exit status (2 for a list or a file that fails).
int WritePdfOutput(int& argc, char** argv, const CommandLine& commandLine);

} // namespace kalender
