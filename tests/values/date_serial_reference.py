#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the reference rows of date_serial_test.cpp (kReference).

Python's datetime module is the independent calendar here: the serial is taken
as an exact binary fraction, turned into seconds and rounded to the nearest
second (halves up), then counted from 30 December 1899 00:00 with
datetime.timedelta. Run it and paste its output into the table.
"""
from datetime import datetime, timedelta
from fractions import Fraction
import math

SERIALS = [
    # (comment, serial as the C++ literal)
    ("serial 0", "0.0"),
    ("noon of the day after", "1.5"),
    ("1 January 1900", "2.0"),
    ("28 February 1900, not a leap year", "60.0"),
    ("1 March 1900", "61.0"),
    ("1 January 1970", "25569.0"),
    ("7 October 1995 13:05:09", "34979.545243055556"),
    ("29 February 1996", "35124.0"),
    ("1 January 2000", "36526.0"),
    ("31 December 2000, leap year", "36891.75"),
    ("31 December 2001", "37256.25"),
    ("29 February 2024 06:30:00", "45351.270833333336"),
    ("an evening in 2024", "45500.987654321"),
    ("before serial 0", "-1.25"),
    ("1 January 1", "-693593.0"),
    ("31 December 9999 23:59:59", "2958465.999988426"),
]

EPOCH = datetime(1899, 12, 30)

for comment, literal in SERIALS:
    seconds = Fraction(float(literal)) * 86400
    whole = math.floor(seconds + Fraction(1, 2))
    t = EPOCH + timedelta(seconds=whole)
    day_of_year = t.timetuple().tm_yday
    print(f'    {{"{comment}", {literal}, {{{t.year}, {t.month}, {t.day}, '
          f'{t.hour}, {t.minute}, {t.second}, {day_of_year}}}}},')
