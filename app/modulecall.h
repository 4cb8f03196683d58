#pragma once

// A module's side of the boundary of app/modules.h.

#include "app/commandline.h"
#include "app/modules.h"

#include <optional>

namespace kalender {

// The command line of the call, read from its arguments as the program read them; std::nullopt,
// with a German message on standard error, for a call of another version. `module` names the
// module in that message (its file's base name).
std::optional<CommandLine> CommandLineOfCall(const KalenderModuleCall& call, const char* module);

} // namespace kalender
