#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""True look angles of a geostationary satellite, for look_angles_test.cpp.

    /usr/bin/python3 tests/pointing/make_look_angles_reference.py

Vector geometry, independent of the dish formulas: a spherical Earth of radius
RE = 6378.39 km, the satellite on the equator at RGEO = 42163.75 km. The line
of sight is turned into the site's east-north-up frame; azimuth is the compass
bearing (north 0, east 90), elevation the angle above the horizontal plane,
and the declination offset the angle between the line of sight and the
equatorial plane. Angles use math.pi, not the program's 3.141592654.

Rows: {latitude, site west longitude, satellite east longitude, azimuth,
elevation, declination offset}. The script also prints, as a comment, the
largest difference between these and the dish formulas over a grid of sites
that see the satellite (elevation above 5 degrees), at least 0.01 degree from
the equator, to justify the test's tolerance.
"""
import math

RE = 6378.39
RGEO = 42163.75


def truth(lat, site_west, sat_east):
    p, ls, lt = math.radians(lat), math.radians(-site_west), math.radians(sat_east)
    site = (RE * math.cos(p) * math.cos(ls), RE * math.cos(p) * math.sin(ls), RE * math.sin(p))
    sat = (RGEO * math.cos(lt), RGEO * math.sin(lt), 0.0)
    d = [a - b for a, b in zip(sat, site)]
    east = (-math.sin(ls), math.cos(ls), 0.0)
    north = (-math.sin(p) * math.cos(ls), -math.sin(p) * math.sin(ls), math.cos(p))
    up = (math.cos(p) * math.cos(ls), math.cos(p) * math.sin(ls), math.sin(p))
    dot = lambda a, b: sum(x * y for x, y in zip(a, b))
    e, n, u = dot(d, east), dot(d, north), dot(d, up)
    az = math.degrees(math.atan2(e, n)) % 360
    el = math.degrees(math.atan2(u, math.hypot(e, n)))
    decl = math.degrees(math.atan2(d[2], math.hypot(d[0], d[1])))
    return az, el, -decl  # the offset is counted positive for a northern site


def formula(lat, site_west, sat_east):
    PI = 3.141592654
    r = PI / 180
    dl = -r * site_west + r * (360 - sat_east)
    phi = lat * r
    s = math.sin(phi + 1e-05)
    az = math.atan(math.tan(dl) / s) * 180 / 3.14159 + 180
    if s < 0:
        az = az + 180 - (360 if az + 180 >= 360 else 0)
    num = math.cos(dl) * math.cos(phi) - 0.15126
    el = math.atan(num / math.sqrt(1 - math.cos(dl) ** 2 * math.cos(phi) ** 2)) / r
    across = RGEO * math.cos(dl) - RE * math.cos(phi)
    decl = (1 / r) * math.atan(RE * math.sin(phi) / math.hypot(across, RGEO * math.sin(dl)))
    return az, el, decl


ROWS = [
    (40.0, 76.5, 288.1),      # the sample site, AMC-6 near 72 W
    (40.0, 76.5, 283.5),      # due south
    (40.0, 76.5, 220.0),      # far to the west
    (61.2, 149.9, 210.0),     # Anchorage, satellite at 150 W: low elevation
    (-33.9, -151.2, 160.0),   # Sydney, satellite east of it
    (-33.9, -151.2, 140.0),   # Sydney, satellite west of it
    (-33.9, 30.0, 330.0),     # due north of a southern site
    (-0.5, 76.5, 270.0),      # just south of the equator, satellite west
    (0.5, 76.5, 300.0),       # just north of the equator, satellite east
]

worst = [0.0, 0.0, 0.0]
for lat10 in range(-700, 701, 25):
    lat = lat10 / 10
    if abs(lat) < 0.01:
        continue
    for west in range(-180, 181, 7):
        for sat in range(0, 360, 11):
            t = truth(lat, west, sat)
            if t[1] < 5:
                continue
            f = formula(lat, west, sat)
            for i in range(3):
                diff = abs(f[i] - t[i])
                if i == 0:
                    diff = min(diff, 360 - diff)
                worst[i] = max(worst[i], diff)

print("// largest |formula - geometry| over the grid, degrees: azimuth %.2g, "
      "elevation %.2g, declination %.2g" % tuple(worst))
for lat, west, sat in ROWS:
    az, el, decl = truth(lat, west, sat)
    print("    {%r, %r, %r, %.6f, %.6f, %.6f}," % (lat, west, sat, az, el, decl))
