#include "ical/zone_history.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ical {

namespace {

bool IsObservance(icalcomponent* c) {
  const icalcomponent_kind kind = icalcomponent_isa(c);
  return kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT;
}

// An observance's onset as a moment: its DTSTART is in the offset before it.
std::optional<std::int64_t> OnsetOf(icalcomponent* observance) {
  icalproperty* start = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
  icalproperty* from = icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY);
  if (start == nullptr || from == nullptr) return std::nullopt;
  icaltimetype local = icalproperty_get_dtstart(start);
  if (icaltime_is_null_time(local) || !icaltime_is_valid_time(local)) return std::nullopt;
  local.zone = nullptr;
  local.is_date = 0;
  return static_cast<std::int64_t>(icaltime_as_timet_with_zone(local, icaltimezone_get_utc_timezone())) -
         icalproperty_get_tzoffsetfrom(from);
}

icaltimetype UtcAt(std::int64_t moment) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(moment), 0, icaltimezone_get_utc_timezone());
}

// A copy of the system's observance that ends before cutoff, or null when
// it begins at or after it.
icalcomponent* EndedBefore(icalcomponent* observance, std::int64_t cutoff) {
  const std::optional<std::int64_t> onset = OnsetOf(observance);
  if (!onset || *onset >= cutoff) return nullptr;
  icalcomponent* copy = icalcomponent_new_clone(observance);
  // Its RDATEs are local times in the offset before each (the same one).
  const std::int64_t offsetBefore = icalproperty_get_tzoffsetfrom(
      icalcomponent_get_first_property(copy, ICAL_TZOFFSETFROM_PROPERTY));
  if (icalproperty* rule = icalcomponent_get_first_property(copy, ICAL_RRULE_PROPERTY)) {
    icalrecurrencetype recur = icalproperty_get_rrule(rule);
    const bool endless = icaltime_is_null_time(recur.until);
    const std::int64_t until =
        endless ? 0 : icaltime_as_timet_with_zone(recur.until, icaltimezone_get_utc_timezone());
    if (recur.count == 0 && (endless || until >= cutoff)) {
      recur.until = UtcAt(cutoff - 1);
      icalproperty_set_rrule(rule, recur);
    }
  }
  std::vector<icalproperty*> late;
  for (icalproperty* p = icalcomponent_get_first_property(copy, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(copy, ICAL_RDATE_PROPERTY)) {
    icaltimetype t = icalproperty_get_rdate(p).time;
    t.zone = nullptr;
    if (icaltime_is_null_time(t) ||
        icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()) - offsetBefore >= cutoff) {
      late.push_back(p);
    }
  }
  for (icalproperty* p : late) {
    icalcomponent_remove_property(copy, p);
    icalproperty_free(p);
  }
  return copy;
}

}  // namespace

void FillZoneHistory(icalcomponent* vtimezone) {
  icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
  const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
  if (name == nullptr || *name == '\0' || *name == '/') return;
  icaltimezone* system = icaltimezone_get_builtin_timezone(name);
  icalcomponent* known = system ? icaltimezone_get_component(system) : nullptr;
  if (known == nullptr) return;
  std::optional<std::int64_t> first;
  for (icalcomponent* c = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
    if (!IsObservance(c)) continue;
    const std::optional<std::int64_t> onset = OnsetOf(c);
    if (!onset) return;  // a definition we cannot place in time: left as it came
    if (!first || *onset < *first) first = onset;
  }
  // One that begins in 1970 or before (most do: 1601, 1970) is whole enough
  // for a calendar and stays byte for byte as it came.
  constexpr std::int64_t k1971 = 365LL * 24 * 60 * 60;  // 1971-01-01 00:00 UTC
  if (!first || *first < k1971) return;
  std::vector<icalcomponent*> earlier;
  for (icalcomponent* c = icalcomponent_get_first_component(known, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(known, ICAL_ANY_COMPONENT)) {
    if (!IsObservance(c)) continue;
    if (icalcomponent* copy = EndedBefore(c, *first)) earlier.push_back(copy);
  }
  for (icalcomponent* copy : earlier) icalcomponent_add_component(vtimezone, copy);
}

}  // namespace ical
