#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference field texts for the orbit derivation tests (orbcalc_test.cpp, epoch_test.cpp).

    /usr/bin/python3 tests/orbit/make_orbcalc_reference.py orbcalc     # kCases of orbcalc_test.cpp
    /usr/bin/python3 tests/orbit/make_orbcalc_reference.py decode      # kDecodeCases of epoch_test.cpp
    /usr/bin/python3 tests/orbit/make_orbcalc_reference.py normalise   # kNodeCases of epoch_test.cpp
    /usr/bin/python3 tests/orbit/make_orbcalc_reference.py nodal       # the zero nodal denominator

Everything is computed again here with Python floats (IEEE doubles, the
same libm pow and cos as the C++ code), sharing no code with the program:

- its own direct conversion and number-to-text ('%.15g'); every result is
  written as text and read back from that text by the later steps;
- the nine derivation steps, the epoch decoding, julday and gstim written
  out again from their formulas, in the same order of operations, so the
  texts must agree exactly;
- the calendar date of an epoch from datetime and calendar.isleap with the
  element-set century rule (57..99 are 19yy, 00..56 are 20yy), not from the
  month table; day 0 is 0 January and days past the end of the year run on
  in December. The time of day is checked against datetime's timedelta of
  the day fraction (to 1 microsecond, the resolution of timedelta);
- the node longitude brought into 0..360 by the step-by-step loop through
  the text, run literally;
- for every orbcalc case, gstim checked against the IAU 1982 GMST
  polynomial (Aoki et al. 1982, UT1 taken as UTC) to 0.2 s of time, and the
  semi-major axis against Kepler's third law with GM = 398600.4418 km^3/s^2
  (IERS Conventions 2010) to 0.01 %.
"""
import calendar
import math
import re
import sys
from datetime import datetime, timedelta

PI = 3.141592654

NUMBER = re.compile(r"[ \t]*[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?[ \t]*\Z")


def direct(text):
    """The whole text as one number, or None."""
    if not NUMBER.match(text):
        return None
    return float(text.strip().replace("D", "E").replace("d", "e"))


def numtext(v):
    assert math.isfinite(v)
    s = "%.15g" % v
    return "0" if s == "-0" else s.replace("e", "E")


def val(text):
    t = re.sub(r"[ \t\n]", "", text)
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?", t)
    return float(m.group(0).replace("D", "E").replace("d", "e")) if m else 0.0


def full_year(code):
    if 0 <= code <= 99:
        return 1900 + code if code >= 57 else 2000 + code
    return 1900 + code


# --- julday and gstim, from their formulas ---------------------------------

def julday(day, year, month):
    if month < 3:
        month = month + 12
        year = year - 1
    if year < 0:
        year = year + 1
    d = math.floor(30.6001 * (month + 1))
    a = math.floor(year / 100)
    b = 2 - a + math.floor(a / 4)
    c = math.floor(365.25 * year) - 694025
    if year < 0:
        c = math.floor(365.25 * year - 0.75) - 694025
    if year < 1582 or (year == 1582 and month < 10) or (year == 1582 and month == 10 and day < 15):
        b = 0
    return b + c + d + day - 0.5


def gstim(year, month, day, hour, minute, second):
    j1 = julday(day, year, month)
    j0 = julday(0.0, year, 1.0)
    t = j0 / 36525
    r = 6.6460656 + (0.051262 + 2.581e-05 * t) * t
    x = 2400 * (t - (year - 1900) / 100)
    b = 24 - r - x
    t0 = 0.0657098 * (j1 - j0) - b
    g = 1.002737908 * (hour + minute / 60 + second / 3600) + t0
    if g > 24:
        g = g - 24
    if g < 0:
        g = g + 24
    return g


def gmst82_hours(when):
    """IAU 1982 GMST of a UT1 instant, hours."""
    jd = (when - datetime(2000, 1, 1, 12)).total_seconds() / 86400.0
    t = jd / 36525.0
    s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t ** 3
    s += (jd - math.floor(jd + 0.5) + 0.5) * 86400.0  # UT1 of the day, seconds
    return (s / 3600.0) % 24


# --- the epoch ---------------------------------------------------------------

def decode(e):
    """Year, month, day, hour, minute, second of a year-day number, the
    date from datetime."""
    code = math.floor(e / 1000)
    year = full_year(code)
    doy = math.floor(e - code * 1000)
    length = 366 if calendar.isleap(year) else 365
    if doy < 1:
        month, day = 1, doy
    elif doy > length:
        month, day = 12, 31 + doy - length
    else:
        date = datetime(year, 1, 1) + timedelta(days=doy - 1)
        month, day = date.month, date.day
    f = e - math.floor(e)
    h = math.floor(f * 24)
    mi = math.floor((f * 24 - h) * 60)
    s = ((f * 24 - h) * 60 - mi) * 60
    clock = timedelta(days=f)
    assert abs(clock - timedelta(hours=h, minutes=mi, seconds=s)) <= timedelta(microseconds=1), e
    return float(year), float(month), float(day), float(h), float(mi), s


def normalise(text):
    """The step-by-step loop through the field text, literally."""
    while val(text) < 0:
        text = numtext(val(text) + 360)
    while val(text) > 360:
        text = numtext(val(text) - 360)
    return text


# --- orbcalc -----------------------------------------------------------------

def derive(n, e, i):
    """Steps 1-9 as field texts."""
    f = {}
    f["period"] = numtext(1440.000000001 / n)
    p = direct(f["period"])
    f["asemmajax"] = numtext(331.25 * p ** (2 / 3))
    a = direct(f["asemmajax"])
    f["bsemminax"] = numtext(((1 - e ** 2) * a ** 2) ** 0.5)
    a = direct(f["asemmajax"])
    f["precession"] = numtext(-9.95 * (6378 / a) ** 3.5 * math.cos((i / 180) * PI) / (1 - e ** 2) ** 2)
    a = direct(f["asemmajax"])
    f["perpre"] = numtext(
        4.97 * (6378 / a) ** 3.5 * (5 * math.cos((i / 180) * PI) ** 2 - 1) / (1 - e ** 2) ** 2)
    p, w = direct(f["period"]), direct(f["perpre"])
    f["nodperiod"] = numtext((360 * p) / (360 - w / n))
    big_n, o = direct(f["nodperiod"]), direct(f["precession"])
    f["loninc"] = numtext((big_n * 360) / 1436.07 - (o / 1436.07) * big_n)
    f["precmin"] = numtext((direct(f["precession"]) * 1440) / 360)
    f["htoe"] = numtext(direct(f["asemmajax"]) - 6378)
    return f


FIELDS = ["period", "asemmajax", "bsemminax", "precession", "perpre", "nodperiod", "loninc",
          "precmin", "htoe", "Text8", "Text9", "Text10", "Text11", "Text12", "Text13", "gmstt",
          "eptmsid", "eptmdel", "lonofnode"]


def orbcalc(meanmot, ecc, incl, epoctim, meananom, arcofper, raofnode):
    n, e, i = direct(meanmot), direct(ecc), direct(incl)
    f = derive(n, e, i)
    epoch = direct(epoctim)
    y, mo, d, h, mi, s = decode(epoch)
    for name, v in zip(["Text8", "Text9", "Text10", "Text11", "Text12", "Text13"],
                       [y, mo, d, h, mi, s]):
        f[name] = numtext(v)
    g = gstim(y, mo, d, h, mi, s)
    f["gmstt"] = f["eptmsid"] = numtext(g)
    f["eptmdel"] = numtext(g * 360 / 24)
    gd = direct(f["eptmdel"])
    total = ((-gd + direct(meananom)) + direct(arcofper)) + direct(raofnode)
    f["lonofnode"] = normalise(numtext(total))

    # Independent checks of the two physical results.
    if 1 <= d <= 28 and 1 <= y <= 9999:
        when = datetime(int(y), int(mo), int(d)) + timedelta(hours=h, minutes=mi, seconds=s)
        diff = (g - gmst82_hours(when) + 12) % 24 - 12
        assert abs(diff) * 3600 < 0.2, (epoctim, diff * 3600)
    kepler = (398600.4418 * (direct(f["period"]) * 60 / (2 * math.pi)) ** 2) ** (1 / 3)
    assert abs(direct(f["asemmajax"]) / kepler - 1) < 1e-4, meanmot
    return [f[k] for k in FIELDS]


# name, meanmot, ecc, incl, epoctim, meananom, arcofper, raofnode
ORBCALC_CASES = [
    # One revolution per sidereal day (86164.0905 s), circular, equatorial;
    # 29 February 2024 at 06:00 UTC.
    ("geostationary", "1.00273790935", "0", "0", "24060.25", "0", "0", "100"),
    # AMC-6 of samples/tvro.tle as the extraction writes its fields.
    ("tvro_amc6", "1.00273017", "0.0004045", "0.2804", "26220.48216117", "215.0237", "56.5474",
     "83.951"),
    # The same at 00:03:36 UTC: here the node longitude's last digit comes
    # out otherwise when the sidereal angle is not read back from eptmdel.
    ("tvro_amc6_early", "1.00273017", "0.0004045", "0.2804", "26220.0025", "215.0237", "56.5474",
     "83.951"),
    # A Molniya-like orbit, and the same without its eccentricity.
    ("eccentric", "2.00563", "0.7", "63.4", "23365.75", "10", "270", "300"),
    ("eccentric_as_circle", "2.00563", "0", "63.4", "23365.75", "10", "270", "300"),
    # Polar and circular: the node rate is a tiny positive number. The sum
    # 1077 - Gd takes two steps down.
    ("polar", "14.2", "0", "90", "00001.5", "359", "359", "359"),
    # A twentieth-century epoch, 1 March 1996, and a sum below -360.
    ("nineties", "1.0027", "0.001", "5", "96061.125", "-500", "0", "0"),
]
# An epoch past the end of its year (23366.5) or on its day 0 (57000.1) is
# no date: orbcalc marks it and derives nothing from it (the bad-input table
# of orbcalc_test.cpp). decode still reads such days as 32 December and
# 0 January.

# Epoch texts for the decoding table.
DECODE_CASES = [
    ("24001", "leap_day_1"), ("24059", "leap_day_59"), ("24060", "leap_day_60"),
    ("24061", "leap_day_61"), ("24365", "leap_day_365"), ("24366", "leap_day_366"),
    ("24000", "leap_day_0"),
    ("23059", "common_day_59"), ("23060", "common_day_60"), ("23061", "common_day_61"),
    ("23365", "common_day_365"), ("23366", "common_day_366"), ("23000", "common_day_0"),
    ("96060", "year_96_leap_day_60"), ("00060", "year_00_leap_day_60"),
    ("57001", "year_57"), ("56365", "year_56"), ("99365", "year_99"),
    ("24100.25", "fraction_quarter"), ("24100.75", "fraction_three_quarters"),
    ("26220.48216117", "fraction_tvro"), ("24100.999999", "fraction_last_second"),
]

# Node longitude texts: the five sums, both ends, and sums that take the
# steps through texts that do not come out as round decimals, up to about a
# thousand steps.
# The last six end otherwise when the whole turns are taken
# off in one go (math.fmod) instead of step by step.
NODE_CASES = ["-350", "-360", "360", "720", "725", "0", "360.000000000001", "-0.000001",
              "365.1", "-359.9", "1077.123456789", "-719.99999999999", "1E-20", "-1E-20",
              "1080.000000000001", "1440.1", "725.123456789012", "123456.789012345",
              "-359999.9", "359999.999999999"]


def nodal_zero():
    """A mean motion of 17, the largest that gives an orbit outside the
    Earth, and an eccentricity that makes perpre read exactly 6120, so that
    perpre / meanmot is 360 and the nodal period has no value. Bisection on
    e, then a scan of the doubles around it."""
    n, i = 17.0, 0.0
    target = 360 * n

    def perpre(e):
        return direct(derive_until_perpre(n, e, i))

    lo, hi = 0.0, 0.999
    for _ in range(200):
        mid = (lo + hi) / 2
        if perpre(mid) < target:
            lo = mid
        else:
            hi = mid
    e = lo
    for _ in range(1000):
        if perpre(e) == target:
            return repr(e)
        e = math.nextafter(e, 1.0)
    raise SystemExit("no eccentricity found")


def derive_until_perpre(n, e, i):
    p = direct(numtext(1440.000000001 / n))
    a = direct(numtext(331.25 * p ** (2 / 3)))
    return numtext(4.97 * (6378 / a) ** 3.5 * (5 * math.cos((i / 180) * PI) ** 2 - 1) / (1 - e ** 2) ** 2)


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "orbcalc"
    if what == "orbcalc":
        for name, *inputs in ORBCALC_CASES:
            out = orbcalc(*inputs)
            print('    {"%s",\n     {%s},\n     {%s}},' % (
                name, ", ".join('"%s"' % t for t in inputs), ", ".join('"%s"' % t for t in out)))
    elif what == "decode":
        for text, name in DECODE_CASES:
            y, mo, d, h, mi, s = decode(direct(text))
            print('    {"%s", %s, %s, %s, %s, %s, %s, "%s"},' % (
                name, text.lstrip("0") or "0", numtext(y), numtext(mo), numtext(d), numtext(h),
                numtext(mi), numtext(s)))
    elif what == "normalise":
        for text in NODE_CASES:
            print('    {"%s", "%s"},' % (text, normalise(text)))
    elif what == "nodal":
        e = nodal_zero()
        print("meanmot 17, incl 0, ecc", e, "perpre", derive_until_perpre(17.0, float(e), 0.0))
    else:
        raise SystemExit("orbcalc, decode, normalise or nodal")


if __name__ == "__main__":
    main()
