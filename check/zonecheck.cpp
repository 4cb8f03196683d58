#include "check/zonecheck.h"

namespace kalender {

ZoneCheckResult CheckTimeZone(const AstronomyZone& zone) {
    const QString problem = UnknownZoneProblem(zone);
    if (problem.isEmpty())
        return {};
    return {problem + u'\n', 1};
}

} // namespace kalender
