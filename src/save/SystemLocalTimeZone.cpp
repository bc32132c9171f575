/*
 * Answers time zone questions through the C library. UtcOffsetAt turns a local time into an
 * instant with mktime and then reads the offset in force at that instant; LocalNow already has the
 * instant from its clock and needs only the second step. A failed conversion counts as offset
 * zero.
 */
#include "save/SystemLocalTimeZone.h"

#include <ctime>
#include <utility>

namespace Hobnook::Save {
namespace {

std::tm ToCalendarFields(std::chrono::local_seconds localTime) {
    // Rounding down, not towards zero, keeps the time of day non-negative for dates before 1970.
    const auto days = std::chrono::floor<std::chrono::days>(localTime);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{localTime - days};
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so 2026-03-08 becomes 126, 2, 8.
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    // A negative value leaves it to mktime to work out whether daylight saving applies.
    fields.tm_isdst = -1;
    return fields;
}

std::chrono::seconds OffsetAtUtc(std::time_t utc) {
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace

SystemLocalTimeZone::SystemLocalTimeZone(UtcClock utcNow) : _utcNow(std::move(utcNow)) {
    // Calling an empty std::function would throw, so LocalNow relies on this default.
    if (!_utcNow) {
        _utcNow = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
    }
}

std::chrono::seconds SystemLocalTimeZone::UtcOffsetAt(std::chrono::local_seconds localTime) const {
    std::tm fields = ToCalendarFields(localTime);
    const std::time_t utc = mktime(&fields);
    if (utc == static_cast<std::time_t>(-1)) {
        return std::chrono::seconds{0};
    }
    return OffsetAtUtc(utc);
}

std::chrono::local_seconds SystemLocalTimeZone::LocalNow() const {
    const std::chrono::sys_seconds now = _utcNow();
    const std::time_t utc = std::chrono::system_clock::to_time_t(now);
    return std::chrono::local_seconds{now.time_since_epoch() + OffsetAtUtc(utc)};
}

}  // namespace Hobnook::Save
