// SPDX-License-Identifier: GPL-3.0-or-later
// An element set as its two lines give it: every field of the standard
// two-line form, read once and at full precision, for the propagator and for
// whatever shows the elements. Angles stay in degrees and the mean motion in
// revolutions per day, as the lines give them; the propagator converts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "values/instant.h"

namespace skarvel {

// A line's modulo-10 checksum: over columns 1 to 68 each digit counts its
// value, a '-' counts 1 and every other character 0.
struct LineChecksum {
  int computed = 0;  // 0 to 9
  int stated = -1;   // the digit in column 69; -1 when the line has none there

  friend bool operator==(const LineChecksum&, const LineChecksum&) = default;
};

struct ElementSet {
  // Line 1.
  int catalogueNumber = 0;              // columns 3-7; the letter form A0000-Z9999 is 100000 on
  char classification = 'U';            // column 8: 'U', 'C' or 'S' as written; 'U' when blank
  std::string internationalDesignator;  // columns 10-17 without blanks ("92052A"); may be empty
  int epochYear = 2000;                 // full year from columns 19-20: 57-99 are 19xx, 00-56 20xx
  double epochDay = 1;                  // columns 21-32: day of the year, 1.0 is 1 January 0 h UTC
  UtcInstant epoch;                     // the same instant, the fraction of the day read exactly
  double meanMotionDotOver2RevPerDay2 = 0;   // columns 34-43: the first derivative of n, halved
  double meanMotionDdotOver6RevPerDay3 = 0;  // columns 45-52: the second derivative of n, / 6
  double bstarPerEarthRadius = 0;            // columns 54-61: the B* drag term
  int ephemerisType = 0;                     // column 63 (0 when blank)
  int elementSetNumber = 0;                  // columns 65-68 (0 when blank)

  // Line 2.
  double inclinationDeg = 0;        // columns 9-16
  double raanDeg = 0;               // columns 18-25: right ascension of the ascending node
  double eccentricity = 0;          // columns 27-33, a leading decimal point assumed
  double argumentOfPerigeeDeg = 0;  // columns 35-42
  double meanAnomalyDeg = 0;        // columns 44-51
  double meanMotionRevPerDay = 0;   // columns 53-63
  int revolutionNumber = 0;         // columns 64-68: at the epoch (0 when blank)

  std::array<LineChecksum, 2> checksums;  // of line 1 and line 2
  // What was read but looks wrong, a checksum that does not agree above all:
  // "line 2: the checksum is 4, the line says 7".
  std::vector<std::string> warnings;

  // Field by field, the warnings too.
  friend bool operator==(const ElementSet&, const ElementSet&) = default;
};

// A field that could not be read, and why: the message names the line, the
// columns and the text, "line 2, columns 53-63: the mean motion \"1.0x2\" is
// not a number".
struct FieldError {
  int line = 0;  // 1 or 2
  int firstColumn = 0, lastColumn = 0;
  std::string message;
};

// Either the element set or every field error the two lines hold.
using ElementSetParse = std::variant<ElementSet, std::vector<FieldError>>;

// Reads the two lines by the standard column positions. Columns beyond 69 and
// a trailing carriage return are ignored; a line may stop short of column 69
// so long as the fields that must be there are (the classification, the
// international designator, the ephemeris type, the element-set number and
// the revolution number may be blank or missing). Explicit '+' signs and the
// designator written "92052  A" are read as well.
ElementSetParse ParseElementSet(std::string_view line1, std::string_view line2);

// The checksum of a line's first 68 columns (of all of it when shorter).
int ComputeLineChecksum(std::string_view line);

}  // namespace skarvel
