#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference field texts for the current-revolution tracking (trkcur_test.cpp).

    /usr/bin/python3 tests/orbit/make_trkcur_reference.py

and paste the output into kCases of trkcur_test.cpp.

The ten steps are computed again here with Python floats (IEEE doubles, as
the C++ code uses) from the input texts, sharing no code with the program:
its own Val and number-to-text, each result written as text and read back
from it by the later steps, round() for the whole-number conversion (Python
rounds exact halves to the even neighbour), math.fmod for Mod (sign of the
dividend). Elapsed days between year-day numbers are the plain difference
plus the difference of the two years' calendar offsets, taken from datetime
with the element-set century rule (57..99 are 19yy, 00..56 are 20yy); within
one year that is the plain difference itself, and the script checks that
against it, and across a year end against datetime's count of the days
between the two instants.

Each output row: name, the input texts (jdb, curtim, epoctim, meanmot,
decayrt, epocrev, nodperiod, loninc, perpre, arcofper, lonofnode), then the
expected texts of Text3, deltim, delrev, delrevp, curlan, currev, curaop.
"""
import math
import re
from datetime import datetime, timedelta

PI = 3.141592654
SERIAL_ZERO = datetime(1899, 12, 30)


def val(text):
    t = re.sub(r"[ \t\n]", "", text)
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?", t)
    return float(m.group(0).replace("D", "E").replace("d", "e")) if m else 0.0


def numtext(v):
    s = "%.15g" % v
    return "0" if s == "-0" else s.replace("e", "E")


def full_year(code):
    return 1900 + code if code >= 57 else 2000 + code


def shift(year_day):
    code = math.floor(year_day / 1000)
    return float((datetime(full_year(code), 1, 1) - SERIAL_ZERO).days - 1 - code * 1000)


def instant(year_day):
    code = math.floor(year_day / 1000)
    return datetime(full_year(code), 1, 1) + timedelta(days=year_day - code * 1000 - 1)


def elapsed(frm, to):
    days = (to - frm) + (shift(to) - shift(frm))
    if math.floor(frm / 1000) == math.floor(to / 1000):
        assert days == to - frm
    else:
        true = (instant(to) - instant(frm)) / timedelta(days=1)
        assert abs(days - true) < 1e-6, (frm, to, days, true)
    return days


def compute(c):
    fields = dict(c)
    v = lambda name: val(fields[name])
    t = elapsed(v("epoctim"), v("jdb"))
    nbar = v("meanmot") + (t * v("decayrt")) / 2
    r = v("epocrev") + t * nbar
    fields["Text3"] = numtext(((r - math.floor(r)) * 2) * PI)
    fields["deltim"] = numtext(elapsed(v("epoctim"), v("curtim")))
    fields["delrev"] = numtext((v("deltim") * 1440) / (v("nodperiod") + 1e-08))
    fields["delrevp"] = numtext(v("deltim") * (v("meanmot") + 1e-08)
                                + v("decayrt") * v("deltim") ** 2)
    k = math.floor(v("delrev"))
    w = round(-(v("lonofnode") - v("loninc") * k))
    assert -2**31 <= w < 2**31
    fields["curlan"] = numtext(int(math.fmod(w, 360)))
    fields["currev"] = numtext(math.floor(v("delrev")) + v("epocrev"))
    fields["curaop"] = numtext(v("arcofper") + v("perpre") * v("deltim"))
    return fields


INPUTS = ["jdb", "curtim", "epoctim", "meanmot", "decayrt", "epocrev", "nodperiod", "loninc",
          "perpre", "arcofper", "lonofnode"]
OUTPUTS = ["Text3", "deltim", "delrev", "delrevp", "curlan", "currev", "curaop"]

# The first sample element set with orbit figures of its size.
BASE = {"jdb": "26220.48216117", "curtim": "26220.48216117", "epoctim": "26220.48216117",
        "meanmot": "1.00273017", "decayrt": ".00000084", "epocrev": "9441",
        "nodperiod": "1436.06", "loninc": "-0.0099", "perpre": "0.0137", "arcofper": "56.5474",
        "lonofnode": "10.3"}


def case(name, **kw):
    c = dict(BASE)
    c.update(kw)
    c["name"] = name
    return c


CASES = [
    # Clock equal to the epoch: curlan is minus the node longitude rounded,
    # halves to the even neighbour.
    case("at_epoch_10_3"),
    case("at_epoch_0_5", lonofnode="0.5"),
    case("at_epoch_1_5", lonofnode="1.5"),
    # Ten days on with no decay.
    case("ten_days", jdb="26230.48216117", curtim="26230.48216117", decayrt="0"),
    # Decay: r takes half the decayrt term that delrevp takes.
    case("decay", jdb="26030.5", curtim="26030.5", epoctim="26020.5", meanmot="1",
         decayrt="0.01", epocrev="0", nodperiod="1440", loninc="0"),
    # A clock half a day before the epoch: Int rounds down.
    case("before_epoch", jdb="26220", curtim="26220", epoctim="26220.5", nodperiod="1440",
         loninc="0.3"),
    # jdb and curtim still hold their start-up words.
    case("startup_words", jdb="jdb", curtim="curtim"),
    # Across year ends: day 360 of a common year to day 5 of the next, also
    # from 1999 to 2000, and from a leap year's last day.
    case("year_end_common", jdb="24005.5", curtim="24005.5", epoctim="23360.5"),
    case("year_end_century", jdb="5.5", curtim="5.5", epoctim="99360.5"),
    case("year_end_leap", jdb="25001.25", curtim="25001.25", epoctim="24366.75"),
    # jdb ahead of curtim (the time window writes both, but only jdb is read
    # for the revolution fraction).
    case("jdb_and_curtim_apart", jdb="26221.48216117", curtim="26220.98216117"),
]


def cpp(s):
    return '"' + s + '"'


for c in CASES:
    out = compute(c)
    print("    {%s," % cpp(c["name"]))
    print("     {%s}," % ", ".join(cpp(c[k]) for k in INPUTS))
    print("     {%s}}," % ", ".join(cpp(out[k]) for k in OUTPUTS))
