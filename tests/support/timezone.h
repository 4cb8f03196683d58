#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kalender::testing {

// Sets TZ for the life of the object and puts the former value back: the astronomical data
// follow the process's zone, which a test pins rather than takes from the machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : wasSet_(qEnvironmentVariableIsSet("TZ")), former_(qgetenv("TZ")) {
        qputenv("TZ", zone);
    }
    ~ScopedTimeZone() {
        if (wasSet_)
            qputenv("TZ", former_);
        else
            qunsetenv("TZ");
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool wasSet_;
    QByteArray former_;
};

} // namespace kalender::testing
