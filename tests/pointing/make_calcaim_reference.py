#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference field texts for the pointing computation (calcaim_test.cpp).

    /usr/bin/python3 tests/pointing/make_calcaim_reference.py > /tmp/calcaim_reference.inc

and paste the output into kCases of calcaim_test.cpp.

Every case is computed here from the input texts with Python floats (IEEE
doubles, as the C++ code uses), written step by step from the twenty steps of
calcaim and sharing no code with the program:

- Val and number-to-text are reimplemented below; Format's numeric patterns
  with decimal.Decimal (15 significant digits, then half away from zero) and
  its date patterns with datetime (time of day rounded to the second).
- Year-day numbers are put on the calendar with datetime and the element-set
  century rule (57..99 are 19yy, 00..56 are 20yy).
- Cases whose epoch lies in the year of the clock are computed with the plain
  formulas (year-day differences, Delta = Int(U) - Int(J)); for them the
  script also computes the year-end-safe variant and stops unless both give the
  same texts. Cases across a year end are computed with the year-end-safe
  variant only, and checked against datetime arithmetic: X is the epoch
  instant plus (1 - u) days and the days elapsed are those between the two
  instants.
- The "sweep" cases are random within one year (fixed seed), to show that the
  year-end-safe steps change nothing there.

Each output row: name, the input texts (ept, aop, mnan, curtim, time Text1, jdb,
HScroll1 value, incl, asemmajax, lonofnode, period, lates, lones, zone label),
then the eleven expected texts in the order Text4, leqx, Text1, kivinc, orbht,
kivlon, drift, Text2, azim, elev, decadj.
"""
import math
import random
import re
from datetime import datetime, timedelta
from decimal import Decimal, ROUND_HALF_UP

PI = 3.141592654
RE = 6378.39
RGEO = 42163.75
SERIAL_ZERO = datetime(1899, 12, 30)


# Field text ------------------------------------------------------------------

def val(text):
    """The number a text begins with (blanks skipped), 0 when none."""
    t = re.sub(r"[ \t\n]", "", text)
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?", t)
    if not m:
        return 0.0
    return float(m.group(0).replace("D", "E").replace("d", "e"))


def numtext(v):
    """General decimal text to 15 significant digits."""
    s = "%.15g" % v
    if s == "-0":
        s = "0"
    return s.replace("e", "E")


def fmt_number(v, places, required):
    """Format with "#.##0" (places 3, required 3) or "#.#" (1, 0)."""
    d = Decimal("%.14e" % abs(v)).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    whole, _, dec = format(d, "f").partition(".")
    whole = whole.lstrip("0")
    while len(dec) > required and dec.endswith("0"):
        dec = dec[:-1]
    sign = "-" if math.copysign(1, v) < 0 and d != 0 else ""
    return sign + whole + "." + dec


def split_serial(serial):
    day = math.floor(serial)
    x = (serial - day) * 86400
    sec = math.floor(x)
    if x - sec >= 0.5:
        sec += 1
    return SERIAL_ZERO + timedelta(days=day, seconds=sec)


def fmt_crossing(serial):  # "MM DD YY/HH NN SS"
    return split_serial(serial).strftime("%m %d %y/%H %M %S")


def fmt_local(serial):  # "MM/DD/YY HH:NN:SS"
    return split_serial(serial).strftime("%m/%d/%y %H:%M:%S")


def Int(x):
    return float(math.floor(x))


# Year-day numbers --------------------------------------------------------------

def full_year(code):
    return 1900 + code if code >= 57 else 2000 + code


def shift(year_day):
    """Days to add to a year-day number of its year to make it a date serial."""
    code = math.floor(year_day / 1000)
    return float((datetime(full_year(code), 1, 1) - SERIAL_ZERO).days - 1 - code * 1000)


def elapsed(frm, to):
    return (to - frm) + (shift(to) - shift(frm))


def year_day_instant(year_day):
    code = math.floor(year_day / 1000)
    return datetime(full_year(code), 1, 1) + timedelta(days=year_day - code * 1000 - 1)


# The computation ----------------------------------------------------------------

def compute(c, year_end_safe):
    E, w, M = val(c["ept"]), val(c["aop"]), val(c["mnan"])
    C, U, J = val(c["curtim"]), val(c["utc"]), val(c["jdb"])
    H = c["offset"]
    u = (w + M) / 360
    f = (E - u) - Int(E - u)
    out = {}
    if year_end_safe:
        days = elapsed(E, C)
        X = E + (1 - u) + shift(E)
        e = (C - X) + shift(C)
    else:
        days = C - E
        delta = Int(U) - Int(J)
        X = E + (1 - u) + delta
        e = (C - X) + delta
    out["Text4"] = fmt_crossing(Int(U) + f - Int(days)) + " EQX at Epoch Rev"
    k = Int(2 * e)
    T = X + (0.9972686 / 2) * (1 + k)
    out["leqx"] = (fmt_local(T + H / 24) + " or " + fmt_local(T + 0.4972685 + H / 24) + " "
                   + c["zone"])
    out["Text1"] = "Equator Crossing time= " + fmt_crossing(T) + " GMT"
    out["kivinc"] = "INCLINATION=" + c["incl"]
    A, L, P = val(c["asemmajax"]), val(c["lonofnode"]), val(c["period"])
    out["orbht"] = "Orbital Height =" + fmt_number(0.62137 * A - 3949.99, 1, 0) + "Miles"
    out["kivlon"] = "Longitude=" + fmt_number(360 - L, 3, 3)
    D = ((P - 1436.1) / 1436.1) * 360
    out["drift"] = "DRIFT = " + fmt_number(D, 3, 3) + " Deg/Day, " + ("E" if D < 0 else "W")
    out["Text2"] = numtext((360 - L) + ((days * (P - 1436.1) / 1436) * 360))
    r = PI / 180
    lam, lat_deg = val(c["lones"]), val(c["lates"])
    dl = -r * lam + r * (360 - L)
    phi = lat_deg * r
    s = math.sin(phi + 1e-05)
    az = math.atan(math.tan(dl) / s) * 180 / 3.14159 + 180
    if s < 0:  # the formula's bearing is 180 degrees off where its sine is negative
        az += 180
        if az >= 360:
            az -= 360
    out["azim"] = "AZIM = " + fmt_number(az, 3, 3)
    num = math.cos(dl) * math.cos(phi) - 0.15126
    den = math.sqrt(1 - (math.cos(dl) ** 2) * (math.cos(phi) ** 2))
    el = (90.0 if num >= 0 else -90.0) if den == 0 else math.atan(num / den) / r
    out["elev"] = "ELEV = " + fmt_number(el, 3, 3)
    across = RGEO * math.cos(dl) - RE * math.cos(phi)
    along = RGEO * math.sin(dl)
    dec = (1 / r) * math.atan(RE * math.sin(phi) / math.sqrt(across ** 2 + along ** 2))
    out["decadj"] = "DECL ADJ =  " + fmt_number(dec, 3, 3)
    out["_X"], out["_T"], out["_days"], out["_k"] = X, T, days, k
    return out


FIELDS = ["Text4", "leqx", "Text1", "kivinc", "orbht", "kivlon", "drift", "Text2", "azim",
          "elev", "decadj"]


# Cases -------------------------------------------------------------------------

def clock(utc):
    """The time texts as the time window publishes them for a UTC instant."""
    span = utc - SERIAL_ZERO
    U = numtext(span.days + span.seconds / 86400)
    u = val(U)
    J = numtext(((u - Int(u)) + (utc.year % 100) * 1000) + utc.timetuple().tm_yday)
    return {"utc": U, "jdb": J, "curtim": numtext(val(J))}


def case(name, when, **kw):
    c = {"name": name, "ept": "26220.48216117", "aop": "56.5474", "mnan": "215.0237",
         "offset": -5, "incl": "0.2804", "asemmajax": "42165.3", "lonofnode": "288.1",
         "period": "1436.07", "lates": "40", "lones": "76.5", "zone": "EST"}
    c.update(clock(when))
    c.update(kw)
    return c


CASES = [
    # The first sample element set in August of its year.
    case("same_year_sample", datetime(2026, 8, 8, 12, 0, 0)),
    # Satellite at the site's longitude: due south.
    case("due_south", datetime(2026, 8, 8, 12, 0, 0), lonofnode="283.5"),
    # Site on the equator, satellite west and east of it, and overhead.
    case("equator_satellite_west", datetime(2026, 8, 8, 12, 0, 0), lates="0", lonofnode="270"),
    case("equator_satellite_east", datetime(2026, 8, 8, 12, 0, 0), lates="0", lonofnode="300"),
    case("equator_overhead", datetime(2026, 8, 8, 12, 0, 0), lates="0", lonofnode="283.5"),
    case("equator_opposite", datetime(2026, 8, 8, 12, 0, 0), lates="0", lonofnode="103.5"),
    # Sydney (151.2 E): satellites at 160 E (east of it), 140 E (west), and
    # one due north of a site at 30 W.
    case("south_satellite_east", datetime(2026, 8, 8, 12, 0, 0), lates="-33.9", lones="-151.2",
         lonofnode="160", offset=10, zone="AEST"),
    case("south_satellite_west", datetime(2026, 8, 8, 12, 0, 0), lates="-33.9", lones="-151.2",
         lonofnode="140", offset=10, zone="AEST"),
    case("south_due_north", datetime(2026, 8, 8, 12, 0, 0), lates="-33.9", lones="30",
         lonofnode="330", offset=-2, zone="BRT"),
    # Just south of the equator, closer than the azimuth's 1e-05 radian nudge:
    # the formula's sine is still positive and its bearing right.
    case("south_inside_nudge", datetime(2026, 8, 8, 12, 0, 0), lates="-0.0003", lonofnode="270"),
    # Drift: short period (east), exactly stationary, long period (west).
    case("drift_east", datetime(2026, 8, 8, 12, 0, 0), period="1436.0"),
    case("drift_zero", datetime(2026, 8, 8, 12, 0, 0), period="1436.1"),
    case("drift_west", datetime(2026, 8, 8, 12, 0, 0), period="1440"),
    # u = 0 and an epoch at 0 h of day 220: X is 0 h of day 221. Just before
    # the first half day ends (k = 0) the crossing is 1 min 57 s back; ten
    # days later at the same time of day (k = 20) 41 minutes back; the pair's
    # second member falls on the next date in the evening.
    case("lag_first_half_day", datetime(2026, 8, 9, 11, 59, 59), ept="26220", aop="0", mnan="0"),
    case("lag_after_ten_days", datetime(2026, 8, 19, 11, 59, 59), ept="26220", aop="0", mnan="0"),
    case("second_crossing_next_date", datetime(2026, 8, 9, 23, 0, 0), ept="26220", aop="0",
         mnan="0", offset=0, zone="UTC"),
    # Element sets of an earlier year: day 360 of a common year seen on day 5
    # of the next (10 days), the same across the century rule (1999 to 2000),
    # and a leap year's last day.
    case("year_end_common", datetime(2026, 1, 5, 6, 0, 0), ept="25360.25", aop="100", mnan="200"),
    case("year_end_century", datetime(2000, 1, 5, 12, 0, 0), ept="99360.5", aop="10", mnan="20"),
    case("year_end_leap", datetime(2025, 1, 1, 3, 0, 0), ept="24366.75", aop="0", mnan="90"),
    case("two_years_back", datetime(2026, 8, 8, 12, 0, 0), ept="24100.125"),
    # Start-up: the track and time fields still hold their names.
    case("startup_words", datetime(2026, 8, 8, 12, 0, 0), curtim="curtim", utc="Text1",
         jdb="jdb", incl="incl", asemmajax="asemmajax", lonofnode="lonofnode", period="period"),
]

rng = random.Random(6)
for i in range(12):
    year = rng.choice([1998, 2024, 2026])
    epoch_day = rng.uniform(1, 300)
    utc = datetime(year, 1, 1) + timedelta(days=epoch_day - 1 + rng.uniform(0, 60),
                                           seconds=rng.randrange(86400))
    if utc.year != year:
        utc = datetime(year, 12, 31, 23, 0, 0)
    CASES.append(case("sweep_%d" % i, utc,
                      ept=numtext(round((year % 100) * 1000 + epoch_day, 8)),
                      aop=numtext(round(rng.uniform(0, 360), 4)),
                      mnan=numtext(round(rng.uniform(0, 360), 4)),
                      lonofnode=numtext(round(rng.uniform(180, 330), 4)),
                      period=numtext(round(rng.uniform(1435, 1437), 4)),
                      lates=numtext(round(rng.uniform(-60, 60), 1)),
                      lones=numtext(round(rng.uniform(-10, 130), 1)),
                      offset=rng.randrange(-12, 13)))


def same_year(c):
    return math.floor(val(c["ept"]) / 1000) == math.floor(val(c["curtim"]) / 1000)


def check_year_end(c, out):
    """Year-end-safe results against datetime arithmetic."""
    E, C, u = val(c["ept"]), val(c["curtim"]), (val(c["aop"]) + val(c["mnan"])) / 360
    true_days = (year_day_instant(C) - year_day_instant(E)) / timedelta(days=1)
    assert abs(out["_days"] - true_days) < 1e-6, (c["name"], out["_days"], true_days)
    epoch_serial = (year_day_instant(E) - SERIAL_ZERO) / timedelta(days=1)
    assert abs(out["_X"] - (epoch_serial + 1 - u)) < 1e-6, c["name"]


def cpp(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


for c in CASES:
    safe = compute(c, year_end_safe=True)
    if same_year(c) and c["name"] != "startup_words":
        plain = compute(c, year_end_safe=False)
        assert [plain[f] for f in FIELDS] == [safe[f] for f in FIELDS], c["name"]
        out = plain
    else:
        if c["name"] != "startup_words":
            check_year_end(c, safe)
        out = safe
    inputs = [c[k] for k in ("ept", "aop", "mnan", "curtim", "utc", "jdb")]
    print("    {%s," % cpp(c["name"]))
    print("     {%s}, %d," % (", ".join(cpp(x) for x in inputs), c["offset"]))
    print("     {%s}," % ", ".join(cpp(c[k]) for k in ("incl", "asemmajax", "lonofnode", "period",
                                                       "lates", "lones", "zone")))
    print("     {%s}}," % (",\n      ".join(cpp(out[f]) for f in FIELDS)))
