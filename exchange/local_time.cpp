/*
 * Converts calendar times between their own zone and the system's. The constructor looks the
 * system zone up in libical by name; when that finds nothing, both conversions go through UTC and
 * let Qt do the local step. Dates and floating times have no zone to convert from, so they pass
 * through unchanged.
 */
#include "exchange/local_time.h"

#include <QDateTime>
#include <QTimeZone>

namespace exchange {

namespace {

bool HasZone(const icaltimetype& time) {
  return !icaltime_is_date(time) && (icaltime_is_utc(time) || time.zone != nullptr);
}

// A zone libical does not know by the system's name: Qt converts, through UTC.
icaltimetype ThroughQt(icaltimetype time, bool toLocal) {
  const QDateTime given(QDate(time.year, time.month, time.day),
                        QTime(time.hour, time.minute, time.second),
                        toLocal ? Qt::UTC : Qt::LocalTime);
  const QDateTime other = toLocal ? given.toLocalTime() : given.toUTC();
  icaltimetype out = icaltime_null_time();
  out.year = other.date().year();
  out.month = other.date().month();
  out.day = other.date().day();
  out.hour = other.time().hour();
  out.minute = other.time().minute();
  out.second = other.time().second();
  // FromLocal converts this result once more, and without the UTC mark it would count as floating
  // and keep its hour.
  if (!toLocal) out.zone = icaltimezone_get_utc_timezone();
  return out;
}

}  // namespace

LocalZone::LocalZone() {
  const QByteArray name = QTimeZone::systemTimeZoneId();
  zone_ = icaltimezone_get_builtin_timezone(name.constData());
  if (zone_ == nullptr && (name == "UTC" || name == "Etc/UTC" || name == "GMT")) {
    zone_ = icaltimezone_get_utc_timezone();
  }
}

icaltimetype LocalZone::ToLocal(icaltimetype time) const {
  if (!HasZone(time)) return time;
  if (zone_ != nullptr) {
    icaltimetype local = icaltime_convert_to_zone(time, zone_);
    local.zone = nullptr;  // a wall-clock time from here on
    return local;
  }
  return ThroughQt(icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone()), true);
}

icaltimetype LocalZone::FromLocal(icaltimetype local, icaltimetype like) const {
  if (!HasZone(like)) return local;
  icaltimetype zoned = local;
  if (zone_ != nullptr) {
    zoned.zone = zone_;
  } else {
    zoned = ThroughQt(local, false);
  }
  // The target is the zone of `like`, not its time: with Warsaw as the system zone and `like` in
  // UTC, 09:00 in January becomes 08:00.
  const icaltimezone* target =
      like.zone != nullptr ? like.zone : icaltimezone_get_utc_timezone();
  return icaltime_convert_to_zone(zoned, const_cast<icaltimezone*>(target));
}

}  // namespace exchange
