#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference states for sgp4_reference_test.cpp (kReference), from Debian's
python3-sgp4 (2.15) used as a black box through its public API:

    /usr/bin/python3 tests/propagation/make_sgp4_reference.py > /tmp/table.inc

Satrec.twoline2rv(line1, line2, WGS72) and Satrec.sgp4_tsince(minutes) give
the TEME position (km) and velocity (km/s), or an error code, for real
element sets that the verification set has no like of: inclined
geosynchronous satellites of August 2026 (3.9, 6.2 and 9.7 degrees, and a
54-degree BeiDou IGSO), an equatorial one, the ISS, an eccentric LEO debris
and the 1992 TOPEX set with its "92052  A" designator and '+' signs; and,
for the guards at 0 and 180 degrees, three of them with the inclination
written as exactly 0 or 180. The times run a day back, and up to a year on
for the 24-hour resonance.
"""
from sgp4.api import WGS72, Satrec

GEO_TIMES = [-1440.0, 0.0, 1440.0, 43200.0, 525960.0]
LEO_TIMES = [-1440.0, 0.0, 90.0, 1440.0, 10080.0]

# (name, line 1, line 2, times); the lines as the files give them.
SETS = [
    ("GALAXY 3C",
     "1 27445U 02030A   26220.49013455 -.00000159  00000+0  00000+0 0  9994",
     "2 27445   3.8658  77.3003 0001465  43.7757 277.5083  1.00270884 47017", GEO_TIMES),
    ("INTELSAT 902",
     "1 26900U 01039A   26220.42774321 -.00000291  00000+0  00000+0 0  9993",
     "2 26900   6.2443  71.1300 0004288  66.2161 283.4660  1.00271738 91215", GEO_TIMES),
    ("UFO 4",
     "1 23467U 95003A   26220.28080497 -.00000027  00000+0  00000+0 0  9997",
     "2 23467   9.6678  12.9151 0002891 115.6541 101.5249  1.00271487115472", GEO_TIMES),
    ("DIRECTV 12",
     "1 36131U 09075A   26220.27470602 -.00000106  00000+0  00000+0 0  9991",
     "2 36131   0.0036 167.5587 0000343  91.0530  54.3516  1.00270642 47076", GEO_TIMES),
    ("BEIDOU-2 IGSO-1",
     "1 36828U 10036A   26219.63633552 -.00000120  00000+0  00000+0 0  9992",
     "2 36828  54.3067 162.4967 0058422 224.7303 263.9636  1.00256761 58614", GEO_TIMES),
    ("ISS (ZARYA)",
     "1 25544U 98067A   26204.83049110  .00009620  00000+0  18169-3 0  9994",
     "2 25544  51.6314 118.7564 0006921 330.4598  29.5998 15.49124476577435", LEO_TIMES),
    ("FREGAT DEB",
     "1 49271U 11037PF  26204.17032249  .00019134  00000+0  31982-1 0  9998",
     "2 49271  51.6239 253.6907 0901560   0.9552 359.2792 12.42992527229525", LEO_TIMES),
    ("TOPEX 1992",
     "1 22076U 92052  A 92238.06805350  .00000009 +00000-0 +00000-4 0  9999",
     "2 22076 066.0797 224.2935 0003086 359.0164 001.0847 12.82723417001813", LEO_TIMES),
]



def checksum(line):
    """The modulo-10 checksum of columns 1-68."""
    return sum(int(c) if c.isdigit() else 1 if c == "-" else 0 for c in line[:68]) % 10


def with_inclination(name, line1, line2, degrees, times):
    """A set made from a real one by writing another inclination into
    columns 9-16 of its second line, the checksum written again."""
    body = line2[:8] + ("%8.4f" % degrees) + line2[16:68]
    return (name, line1, body + str(checksum(body)), times)


# The guards at 0 and 180 degrees: the division by 1 + cos i, the lunar and
# solar node rates, the Lyddane form.
SETS += [
    with_inclination("GALAXY 3C AT 0 DEGREES", SETS[0][1], SETS[0][2], 0.0, GEO_TIMES),
    with_inclination("GALAXY 3C AT 180 DEGREES", SETS[0][1], SETS[0][2], 180.0, GEO_TIMES),
    with_inclination("ISS AT 180 DEGREES", SETS[5][1], SETS[5][2], 180.0, LEO_TIMES),
]

# python3-sgp4's error codes, as the C++ faults.
FAULTS = {1: "kMeanEccentricity", 2: "kMeanMotion", 3: "kPerturbedEccentricity",
          4: "kSemiLatusRectum", 6: "kDecayed"}

print("// clang-format off")
for name, line1, line2, times in SETS:
    sat = Satrec.twoline2rv(line1, line2, WGS72)
    print('    {"%s",\n     "%s",\n     "%s",\n     {' % (name, line1, line2))
    for t in times:
        e, r, v = sat.sgp4_tsince(t)
        if e:
            print("      {%r, {}, {}, Sgp4Fault::%s}," % (t, FAULTS[e]))
        else:
            print("      {%r, {%r, %r, %r}, {%r, %r, %r}, {}}," % ((t,) + tuple(r) + tuple(v)))
    print("     }},")
print("// clang-format on")
