#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference states for sgp4_low_inclination_test.cpp, from Debian's
python3-sgp4 (2.15) used as a black box through its public API:

    /usr/bin/python3 tests/propagation/make_sgp4_low_inclination_reference.py \
        > tests/propagation/sgp4_low_inclination_reference.inc

Satrec.twoline2rv(line1, line2, WGS72) and Satrec.sgp4_tsince(minutes) give
the TEME position (km) and velocity (km/s) of geosynchronous satellites whose
inclination lies between the station-kept (below 0.1 degree) and the
strongly inclined (4 degrees and more) sets of make_sgp4_reference.py: the
common case of a satellite let drift a little, where the deep-space model
takes its low-inclination branches. Below 3 degrees (5.2359877e-2 rad) the
lunar and solar node terms are dropped, below 0.2 rad the lunar-solar
periodics go through Lyddane's non-singular variables, and a mean motion near
one revolution a day takes the 24-hour resonance. Real sets of August 2026
at 1.33, 1.55 and 2.55 degrees, and one of them with the inclination written
as 0.5, 2.95 and 3.05 degrees, on both sides of the 3-degree line. The times
run a day back and up to a year on.
"""
from sgp4.api import WGS72, Satrec

TIMES = [-1440.0, 0.0, 720.0, 1440.0, 10080.0, 43200.0, 525960.0]

# (name, line 1, line 2); the lines as samples/tvro.tle gives them.
SETS = [
    ("ANIK F3",
     "1 31102U 07009A   26220.47475215 -.00000006  00000+0  00000+0 0  9995",
     "2 31102   1.3273  83.1863 0002592  67.0209 218.9776  1.00272382 47080"),
    ("GALAXY 13 (HORIZONS-1)",
     "1 27954U 03044A   26220.44558830  .00000127  00000+0  00000+0 0  9995",
     "2 27954   1.5497  83.1638 0002168  48.5131 195.6730  1.00270209 47095"),
    ("DIRECTV 9S",
     "1 29494U 06043A   26220.48883454 -.00000119  00000+0  00000+0 0  9997",
     "2 29494   2.5502  80.2448 0004434  53.1873 258.3367  1.00270856 51900"),
]


def checksum(line):
    """The modulo-10 checksum of columns 1-68."""
    return sum(int(c) if c.isdigit() else 1 if c == "-" else 0 for c in line[:68]) % 10


def with_inclination(name, line1, line2, degrees):
    """A set made from a real one by writing another inclination into
    columns 9-16 of its second line, the checksum written again."""
    body = line2[:8] + ("%8.4f" % degrees) + line2[16:68]
    return (name, line1, body + str(checksum(body)))


SETS += [
    with_inclination("GALAXY 13 AT 0.5 DEGREES", SETS[1][1], SETS[1][2], 0.5),
    with_inclination("GALAXY 13 AT 2.95 DEGREES", SETS[1][1], SETS[1][2], 2.95),
    with_inclination("GALAXY 13 AT 3.05 DEGREES", SETS[1][1], SETS[1][2], 3.05),
]

print("// Made by make_sgp4_low_inclination_reference.py; do not edit.")
print("// clang-format off")
for name, line1, line2 in SETS:
    sat = Satrec.twoline2rv(line1, line2, WGS72)
    print('    {"%s",\n     "%s",\n     "%s",\n     {' % (name, line1, line2))
    for t in TIMES:
        e, r, v = sat.sgp4_tsince(t)
        if e:
            raise SystemExit("%s fails at %r minutes: error %d" % (name, t, e))
        print("      {%r, {%r, %r, %r}, {%r, %r, %r}}," % ((t,) + tuple(r) + tuple(v)))
    print("     }},")
print("// clang-format on")
