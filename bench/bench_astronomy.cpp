// Benchmarks of the astronomical data of a whole year, as a printed year needs them: 365 sunrises
// and sunsets, and the moon phases, seasons and changes of clocks. The solar positions the
// computation keeps are forgotten before each round, as in a fresh run of the program.

#include "astronomy/astronomy.h"
#include "astronomy/ephemeris.h"

#include <benchmark/benchmark.h>

using namespace kalender;

namespace {

const QTimeZone Berlin("Europe/Berlin");

void BM_SunDaysOfAYear(benchmark::State& state) {
    const Place place = DefaultPlace();
    for (auto _ : state) {
        ephemeris::ForgetSolarPositions(); // as in a fresh run of the program
        int minutes = 0;
        for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1))
            minutes += ComputeSunDay(date, place, Berlin).dayLengthMinutes;
        benchmark::DoNotOptimize(minutes);
    }
}

void BM_AstronomicalEventsOfAYear(benchmark::State& state) {
    for (auto _ : state) {
        ephemeris::ForgetSolarPositions();
        const QList<AstroEvent> events =
            AstronomicalEvents(QDate(2026, 1, 1), QDate(2026, 12, 31), Berlin);
        benchmark::DoNotOptimize(events.size());
    }
}

// Both, as a printed year of astronomical data needs them: the solar positions are shared.
void BM_AstronomyOfAYear(benchmark::State& state) {
    const Place place = DefaultPlace();
    for (auto _ : state) {
        ephemeris::ForgetSolarPositions();
        int minutes = 0;
        for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1))
            minutes += ComputeSunDay(date, place, Berlin).dayLengthMinutes;
        const QList<AstroEvent> events =
            AstronomicalEvents(QDate(2026, 1, 1), QDate(2026, 12, 31), Berlin);
        benchmark::DoNotOptimize(minutes);
        benchmark::DoNotOptimize(events.size());
    }
}

} // namespace

BENCHMARK(BM_SunDaysOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AstronomicalEventsOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AstronomyOfAYear)->Unit(benchmark::kMillisecond);
