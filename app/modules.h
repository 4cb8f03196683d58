#pragma once

// The one boundary between the program and the modules it loads at run time: the windows
// (kalender_windows, which also paints --pdf), the notifier (kalender_notifier), iCalendar
// (kalender_ics) and the astronomical data (kalender_astronomy). Each module exports one entry
// function, called with one plain struct; it returns the program's exit status. Only C types
// cross: a module reads the command line from the arguments itself, since the program and each
// module hold copies of their own of the static libraries, whose C++ types need not agree.

#if defined(_WIN32)
#define KALENDER_MODULE_EXPORT __declspec(dllexport)
#else
#define KALENDER_MODULE_EXPORT __attribute__((visibility("default")))
#endif

// Raised with every change of the struct or of what a field means; a module refuses a call of
// another version.
#define KALENDER_MODULE_VERSION 1

extern "C" {

struct KalenderModuleCall {
    int version; // KALENDER_MODULE_VERSION of the caller
    int argc;    // the program's arguments, as main() got them
    char** argv;
    int displayMode; // the windows: -1 for that of SETTING.TXT, else 0 to 2 (DisplayModeValue)
};

typedef int (*KalenderModuleEntry)(const KalenderModuleCall* call);

KALENDER_MODULE_EXPORT int kalender_windows_main(const KalenderModuleCall* call);
KALENDER_MODULE_EXPORT int kalender_notifier_main(const KalenderModuleCall* call);
KALENDER_MODULE_EXPORT int kalender_ics_main(const KalenderModuleCall* call);
KALENDER_MODULE_EXPORT int kalender_astronomy_main(const KalenderModuleCall* call);
}

#define KALENDER_WINDOWS_ENTRY "kalender_windows_main"
#define KALENDER_NOTIFIER_ENTRY "kalender_notifier_main"
#define KALENDER_ICS_ENTRY "kalender_ics_main"
#define KALENDER_ASTRONOMY_ENTRY "kalender_astronomy_main"
