/*
 * Converts between calendar fields and a serial day number, which is whole days from 30 December
 * 1899 plus the time as a fraction of a day, and formats dates by letter patterns. ToSerial and
 * FromSerial both pass through a day count from 1 January 1970, built by DaysFromCivil and undone
 * by CivilFromDays, and shift it by kEpoch. Fields are used as given, without range checks.
 */
#include <cmath>
#include <cstdio>

#include "ui/services.h"

namespace ui {

namespace {

long DaysFromCivil(int y, int m, int d) {
    // Years run from March here, so the leap day comes last and one formula covers the month
    // lengths.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1,
    // not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The corrections take out leap days before dividing: day 1460 is a 29 February and gives 1459
    // / 365 = 3, where a plain division would give year 4.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int>(yoe + era * 400);
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y += m <= 2;
}

// Equals -25569, so noon on 1 January 1970 has the serial 25569.5.
const long kEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

double ToSerial(const DateTime& t) {
    double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day) - kEpoch);
    double frac =
        (t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.msec) / 86400000.0;
    return days + frac;
}

DateTime FromSerial(double serial) {
    DateTime t;
    // Floor keeps the time part non-negative before the epoch: -0.25 becomes day -1 at 18:00.
    double whole = std::floor(serial);
    long ms = std::lround((serial - whole) * 86400000.0);
    // Rounding to milliseconds can reach a full day, which must carry into the date or the hour
    // would be 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += 1;
    }
    CivilFromDays(static_cast<long>(whole) + kEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.msec = static_cast<int>(ms % 1000);
    return t;
}

String FormatDateTime(std::string_view p, const DateTime& t) {
    String out;
    bool afterHour = false;
    auto two = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        return String(b);
    };
    for (std::size_t i = 0; i < p.size();) {
        char c = p[i];
        std::size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        switch (c) {
            case 'd':
                out += n >= 2 ? two(t.day) : std::to_string(t.day);
                break;
            case 'M':
                out += n >= 2 ? two(t.month) : std::to_string(t.month);
                break;
            // A lower-case m means minutes once an hour has been written and the month before
            // that, so "dd/mm/yyyy hh:mm" prints both.
            case 'm':
                if (afterHour)
                    out += n >= 2 ? two(t.minute) : std::to_string(t.minute);
                else
                    out += n >= 2 ? two(t.month) : std::to_string(t.month);
                break;
            case 'y':
                out += n >= 4 ? std::to_string(t.year) : two(t.year % 100);
                break;
            case 'h':
            case 'H':
                out += n >= 2 ? two(t.hour) : std::to_string(t.hour);
                afterHour = true;
                break;
            case 'n':
                out += n >= 2 ? two(t.minute) : std::to_string(t.minute);
                break;
            case 's':
                out += n >= 2 ? two(t.second) : std::to_string(t.second);
                break;
            default:
                out.append(n, c);
        }
        i += n;
    }
    return out;
}

}  // namespace ui
