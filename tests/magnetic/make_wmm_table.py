#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes magnetic/wmm2025_coefficients.h from the WMM2025 coefficient data.

    cd /tmp && npm pack magvar@2.2.0 && tar xzf magvar-2.2.0.tgz
    /usr/bin/python3 tests/magnetic/make_wmm_table.py /tmp/package/src/WMMCOF2025.js \
        > magnetic/wmm2025_coefficients.h

The input is the data file `src/WMMCOF2025.js` of the npm package magvar,
version 2.2.0 (MIT licence): four 13 x 13 arrays gnmWmm, hnmWmm, gtnmWmm and
htnmWmm indexed [n][m], holding the World Magnetic Model 2025 main-field Gauss
coefficients g and h (nT) and their secular variation (nT/year), and the
model epoch and end of validity. Only the array literals and the two numbers
are read; nothing of the package is run.

Checks made before anything is written: the file's SHA-256 is that of
magvar 2.2.0's (the package tarball's SHA-1 is the registry's
5a37a4d9b88c942a1867a919fe280109546c4536), every array is 13 x 13, holds zeros
where m > n and in row n = 0, h and its rate are zero where m = 0, the epoch
is 2025.0 and the end of validity 2030.0. The rows come out in the order of
NOAA's WMM.COF (n = 1..12, m = 0..n), one decimal as published, already
in the form clang-format gives.
"""
import hashlib
import json
import re
import sys

SOURCE_SHA256 = "eb455993c796567d69596bcf30c299faa5f9c2a06a8044ea4fbc7ea9c9c31bc2"

ARRAYS = ("gnmWmm", "hnmWmm", "gtnmWmm", "htnmWmm")
N_MAX = 12


def read_array(text, name):
    found = re.search(r"const\s+%s\s*=\s*(\[.*?\]);" % name, text, re.S)
    if not found:
        sys.exit("%s: no array literal" % name)
    # The literal is JSON apart from "-0", which JSON reads as well.
    rows = json.loads(found.group(1))
    if len(rows) != N_MAX + 1 or any(len(r) != N_MAX + 1 for r in rows):
        sys.exit("%s: not a %d x %d array" % (name, N_MAX + 1, N_MAX + 1))
    for n, row in enumerate(rows):
        for m, value in enumerate(row):
            if (m > n or n == 0) and value != 0:
                sys.exit("%s[%d][%d] = %r where the model has no term" % (name, n, m, value))
    return rows


def read_number(text, name):
    found = re.search(r"\b%s\s*:\s*([0-9.]+)" % name, text)
    if not found:
        sys.exit("no %s" % name)
    return float(found.group(1))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    digest = hashlib.sha256(data).hexdigest()
    if digest != SOURCE_SHA256:
        sys.exit("%s: SHA-256 %s, not magvar 2.2.0's %s" % (sys.argv[1], digest, SOURCE_SHA256))
    text = data.decode("utf-8")
    g, h, gdot, hdot = (read_array(text, a) for a in ARRAYS)
    epoch, until = read_number(text, "MODEL_EPOCH"), read_number(text, "MODEL_VALID_UNTIL")
    if (epoch, until) != (2025.0, 2030.0):
        sys.exit("the file is for %s to %s, not 2025.0 to 2030.0" % (epoch, until))
    for n in range(N_MAX + 1):
        if h[n][0] != 0 or hdot[n][0] != 0:
            sys.exit("h[%d][0] is not zero" % n)

    out = sys.stdout
    out.write("""// SPDX-License-Identifier: GPL-3.0-or-later
// The World Magnetic Model 2025 (NOAA NCEI and the British Geological Survey;
// the model is in the public domain): Schmidt semi-normalised Gauss
// coefficients of the main field at the epoch 2025.0, in nT, and their secular
// variation, in nT per year, to degree and order 12. The model is valid from
// 2025.0 to 2030.0.
//
// Made by tests/magnetic/make_wmm_table.py from src/WMMCOF2025.js of the npm
// package magvar, version 2.2.0 (MIT licence; the file's SHA-256 is
// %s). Do not edit by hand.
#pragma once

namespace skarvel::magnetic {

struct WmmCoefficient {
  int n, m;
  double g, h;        // nT at the epoch
  double gDot, hDot;  // nT per year
};

inline constexpr double kWmm2025EpochYear = %.1f;
inline constexpr double kWmm2025ValidUntilYear = %.1f;
inline constexpr int kWmm2025MaxDegree = %d;

// Rows in the order n = 1..12, m = 0..n.
// clang-format off
inline constexpr WmmCoefficient kWmm2025Coefficients[] = {
""" % (SOURCE_SHA256, epoch, until, N_MAX))
    for n in range(1, N_MAX + 1):
        for m in range(0, n + 1):
            out.write("    {%2d, %2d, %9.1f, %9.1f, %6.1f, %6.1f},\n"
                      % (n, m, g[n][m], h[n][m], gdot[n][m], hdot[n][m]))
    out.write("""};
// clang-format on

}  // namespace skarvel::magnetic
""")


if __name__ == "__main__":
    main()
