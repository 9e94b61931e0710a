// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/calcaim.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "model/field_io.h"
#include "support/harness.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

// The eleven result fields, in the order the computation writes them.
constexpr std::array<ControlRef, 11> kResults = {
    kivtle::Text4, kivtle::leqx,  kivtle::Text1, kivtle::kivinc, kivtle::orbht, kivtle::kivlon,
    kivtle::drift, kivtle::Text2, kivtle::azim,  kivtle::elev,   kivtle::decadj};

struct AimCase {
  const char* name;
  // epoctim, arcofper and meananom (ept, aop and mnan as the main window
  // copies them), the track window's curtim, the time window's Text1 and jdb.
  std::array<const char*, 6> elementsAndClock;
  int utcOffsetHours;  // the time window's HScroll1
  // incl, asemmajax, lonofnode, period, lates, lones, the zone label.
  std::array<const char*, 7> orbitAndSite;
  std::array<const char*, 11> expected;  // in the order of kResults
};

// Made by tests/pointing/make_calcaim_reference.py, which computes every step
// again with Python floats from the same input texts (its own Val,
// number-to-text, Format and century rule; datetime for the calendar). Cases
// with epoch and clock in one year are computed there with the plain
// year-day differences and Delta = Int(U) - Int(J), and the script checks
// that the year-end-safe steps give the same texts; the year_end_* and
// two_years_back cases are computed with the year-end-safe steps and checked
// there against datetime (X = the epoch instant + (1 - u); elapsed = the days
// between the two instants). The texts are compared exactly: the same double
// arithmetic in the same order gives the same texts.
const AimCase kCases[] = {
    {"same_year_sample",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.8998658360975", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"due_south",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "283.5", "1436.07", "40", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=76.500", "DRIFT = -.008 Deg/Day, E",
      "76.4998658360975", "AZIM = 180.000", "ELEV = 43.724", "DECL ADJ =  6.276"}},
    {"equator_satellite_west",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "270", "1436.07", "0", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=90.000", "DRIFT = -.008 Deg/Day, E",
      "89.9998658360975", "AZIM = 269.998", "ELEV = 74.129", "DECL ADJ =  .000"}},
    {"equator_satellite_east",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "300", "1436.07", "0", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=60.000", "DRIFT = -.008 Deg/Day, E",
      "59.9998658360975", "AZIM = 90.002", "ELEV = 70.623", "DECL ADJ =  .000"}},
    {"equator_overhead",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "283.5", "1436.07", "0", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=76.500", "DRIFT = -.008 Deg/Day, E",
      "76.4998658360975", "AZIM = 180.000", "ELEV = 90.000", "DECL ADJ =  .000"}},
    {"equator_opposite",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "103.5", "1436.07", "0", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=256.500", "DRIFT = -.008 Deg/Day, E",
      "256.499865836098", "AZIM = 180.002", "ELEV = -90.000", "DECL ADJ =  .000"}},
    {"south_satellite_east",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     10,
     {"0.2804", "42165.3", "160", "1436.07", "-33.9", "-151.2", "AEST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/09/26 03:28:02 or 08/09/26 15:24:06 AEST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=200.000", "DRIFT = -.008 Deg/Day, E",
      "199.999865836097", "AZIM = 15.513", "ELEV = 49.468", "DECL ADJ =  -5.501"}},
    {"south_satellite_west",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     10,
     {"0.2804", "42165.3", "140", "1436.07", "-33.9", "-151.2", "AEST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/09/26 03:28:02 or 08/09/26 15:24:06 AEST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=220.000", "DRIFT = -.008 Deg/Day, E",
      "219.999865836097", "AZIM = 340.454", "ELEV = 48.790", "DECL ADJ =  -5.494"}},
    {"south_due_north",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -2,
     {"0.2804", "42165.3", "330", "1436.07", "-33.9", "30", "BRT"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 15:28:02 or 08/09/26 03:24:06 BRT",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=30.000", "DRIFT = -.008 Deg/Day, E",
      "29.9998658360975", "AZIM = .000", "ELEV = 50.589", "DECL ADJ =  -5.511"}},
    {"south_inside_nudge",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "270", "1436.07", "-0.0003", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=90.000", "DRIFT = -.008 Deg/Day, E",
      "89.9998658360975", "AZIM = 269.999", "ELEV = 74.129", "DECL ADJ =  .000"}},
    {"drift_east",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.0", "40", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.025 Deg/Day, E",
      "71.8995527869916", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"drift_zero",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.1", "40", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = .000 Deg/Day, W", "71.9",
      "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"drift_west",
     {"26220.48216117", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1440", "40", "76.5", "EST"},
     {"08 08 26/17 28 02 EQX at Epoch Rev", "08/08/26 12:28:02 or 08/09/26 00:24:06 EST",
      "Equator Crossing time= 08 08 26/17 28 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = .978 Deg/Day, W",
      "71.9174413073268", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"lag_first_half_day",
     {"26220", "0", "0", "26221.4999884259", "46243.4999884259", "26221.4999884259"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"08 08 26/00 00 00 EQX at Epoch Rev", "08/09/26 06:58:02 or 08/09/26 18:54:06 EST",
      "Equator Crossing time= 08 09 26/11 58 02 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.8887187500002", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"lag_after_ten_days",
     {"26220", "0", "0", "26231.4999884259", "46253.4999884259", "26231.4999884259"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"08 08 26/00 00 00 EQX at Epoch Rev", "08/19/26 06:18:42 or 08/19/26 18:14:46 EST",
      "Equator Crossing time= 08 19 26/11 18 42 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.8135098363512", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"second_crossing_next_date",
     {"26220", "0", "0", "26221.9583333333", "46243.9583333333", "26221.9583333333"},
     0,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "UTC"},
     {"08 08 26/00 00 00 EQX at Epoch Rev", "08/09/26 23:56:04 or 08/10/26 11:52:08 UTC",
      "Equator Crossing time= 08 09 26/23 56 04 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.885271587744", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"year_end_common",
     {"25360.25", "100", "200", "26005.25", "46027.25", "26005.25"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"12 26 25/10 00 00 EQX at Epoch Rev", "01/05/26 04:20:40 or 01/05/26 16:16:44 EST",
      "Equator Crossing time= 01 05 26/09 20 40 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.824791086351", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"year_end_century",
     {"99360.5", "10", "20", "5.5", "36530.5", "5.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"12 26 99/10 00 00 EQX at Epoch Rev", "01/05/00 16:22:38 or 01/06/00 04:18:42 EST",
      "Equator Crossing time= 01 05 00/21 22 38 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.824791086351", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"year_end_leap",
     {"24366.75", "0", "90", "25001.125", "45658.125", "25001.125"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"01 01 25/12 00 00 EQX at Epoch Rev", "01/01/25 07:00:00 or 01/01/25 18:56:04 EST",
      "Equator Crossing time= 01 01 25/12 00 00 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "71.8971796657381", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"two_years_back",
     {"24100.125", "56.5474", "215.0237", "26220.5", "46242.5", "26220.5"},
     -5,
     {"0.2804", "42165.3", "288.1", "1436.07", "40", "76.5", "EST"},
     {"04 09 24/08 53 43 EQX at Epoch Rev", "08/06/26 08:04:35 or 08/06/26 20:00:39 EST",
      "Equator Crossing time= 08 06 26/13 04 35 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=71.900", "DRIFT = -.008 Deg/Day, E",
      "65.4969011142119", "AZIM = 172.865", "ELEV = 43.479", "DECL ADJ =  6.273"}},
    {"startup_words",
     {"26220.48216117", "56.5474", "215.0237", "curtim", "Text1", "jdb"},
     -5,
     {"incl", "asemmajax", "lonofnode", "period", "40", "76.5", "EST"},
     {"08 09 26/17 28 02 EQX at Epoch Rev", "01/26/00 13:29:03 or 01/27/00 01:25:07 EST",
      "Equator Crossing time= 01 26 00/18 29 03 GMT", "INCLINATION=incl",
      "Orbital Height =-3950.Miles", "Longitude=360.000", "DRIFT = -360.000 Deg/Day, E",
      "3498897.19178011", "AZIM = 98.773", "ELEV = 1.605", "DECL ADJ =  5.670"}},
    {"sweep_0",
     {"26246.76425865", "13.2562", "52.4081", "26276.2632175926", "46298.2632175926",
      "26276.2632175926"},
     -12,
     {"0.2804", "42165.3", "267.9727", "1436.931", "28.2", "34.7", "EST"},
     {"09 04 26/13 57 53 EQX at Epoch Rev", "10/03/26 00:03:49 or 10/03/26 11:59:53 EST",
      "Equator Crossing time= 10 03 26/12 03 49 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=92.027", "DRIFT = .208 Deg/Day, W",
      "98.172779496706", "AZIM = 253.140", "ELEV = 20.251", "DECL ADJ =  4.373"}},
    {"sweep_1",
     {"24147.16354015", "327.8062", "194.1302", "24159.6780092593", "45450.6780092593",
      "24159.6780092593"},
     9,
     {"0.2804", "42165.3", "194.1315", "1436.1268", "23.9", "92", "EST"},
     {"05 26 24/17 07 45 EQX at Epoch Rev", "06/08/24 01:16:37 or 06/08/24 13:12:41 EST",
      "Equator Crossing time= 06 07 24/16 16 37 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=165.869", "DRIFT = .007 Deg/Day, W",
      "165.952580499977", "AZIM = 263.317", "ELEV = 6.065", "DECL ADJ =  3.613"}},
    {"sweep_2",
     {"26206.02127475", "356.4851", "130.3706", "26257.1872916667", "46279.1872916667",
      "26257.1872916667"},
     10,
     {"0.2804", "42165.3", "241.4917", "1435.501", "24", "95.8", "EST"},
     {"07 25 26/16 03 13 EQX at Epoch Rev", "09/14/26 22:38:41 or 09/15/26 10:34:45 EST",
      "Equator Crossing time= 09 14 26/12 38 41 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=118.508", "DRIFT = -.150 Deg/Day, E",
      "110.824846039056", "AZIM = 225.815", "ELEV = 52.098", "DECL ADJ =  4.026"}},
    {"sweep_3",
     {"26239.12684738", "211.8851", "72.3148", "26245.0491898148", "46267.0491898148",
      "26245.0491898148"},
     4,
     {"0.2804", "42165.3", "278.3106", "1435.7208", "51.9", "117.3", "EST"},
     {"08 28 26/08 05 52 EQX at Epoch Rev", "09/02/26 11:42:16 or 09/02/26 23:38:20 EST",
      "Equator Crossing time= 09 02 26/07 42 16 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=81.689", "DRIFT = -.095 Deg/Day, E",
      "81.1263980428559", "AZIM = 137.694", "ELEV = 22.050", "DECL ADJ =  7.328"}},
    {"sweep_4",
     {"26193.72697141", "351.495", "10.2319", "26236.3656944444", "46258.3656944444",
      "26236.3656944444"},
     -10,
     {"0.2804", "42165.3", "234.2065", "1436.2035", "-23.5", "72.5", "EST"},
     {"07 13 26/17 19 56 EQX at Epoch Rev", "08/24/26 04:30:48 or 08/24/26 16:26:52 EST",
      "Equator Crossing time= 08 24 26/14 30 48 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=125.794", "DRIFT = .026 Deg/Day, W",
      "126.899850153387", "AZIM = 286.556", "ELEV = 25.385", "DECL ADJ =  -3.736"}},
    {"sweep_5",
     {"26264.14357386", "218.955", "96.4385", "26295.8365856481", "46317.8365856481",
      "26295.8365856481"},
     10,
     {"0.2804", "42165.3", "287.8505", "1435.7596", "-33.3", "73.6", "EST"},
     {"09 21 26/06 25 10 EQX at Epoch Rev", "10/23/26 14:19:19 or 10/24/26 02:15:23 EST",
      "Equator Crossing time= 10 23 26/04 19 19 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=72.150", "DRIFT = -.085 Deg/Day, E",
      "69.4449119522572", "AZIM = 2.641", "ELEV = 51.238", "DECL ADJ =  -5.431"}},
    {"sweep_6",
     {"26004.74428696", "233.2754", "200.7885", "26051.453599537", "46073.453599537",
      "26051.453599537"},
     -3,
     {"0.2804", "42165.3", "280.7034", "1436.2372", "-15", "63.8", "EST"},
     {"01 05 26/12 55 31 EQX at Epoch Rev", "02/20/26 06:50:39 or 02/20/26 18:46:43 EST",
      "Equator Crossing time= 02 20 26/09 50 39 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=79.297", "DRIFT = .034 Deg/Day, W",
      "80.9031921774409", "AZIM = 313.029", "ELEV = 64.880", "DECL ADJ =  -2.606"}},
    {"sweep_7",
     {"98203.94013517", "152.2399", "268.6727", "98233.5467824074", "36028.5467824074",
      "98233.5467824074"},
     7,
     {"0.2804", "42165.3", "239.6646", "1436.9619", "-30.6", "127.1", "EST"},
     {"07 23 98/18 30 09 EQX at Epoch Rev", "08/21/98 23:32:09 or 08/22/98 11:28:13 EST",
      "Equator Crossing time= 08 21 98/16 32 09 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=120.335", "DRIFT = .216 Deg/Day, W",
      "126.732662487053", "AZIM = 13.117", "ELEV = 53.580", "DECL ADJ =  -5.053"}},
    {"sweep_8",
     {"26261.27203861", "286.5956", "186.0072", "26288.6152662037", "46310.6152662037",
      "26288.6152662037"},
     11,
     {"0.2804", "42165.3", "250.6395", "1436.4113", "-10.9", "2", "EST"},
     {"09 18 26/23 01 19 EQX at Epoch Rev", "10/16/26 08:11:12 or 10/16/26 20:07:16 EST",
      "Equator Crossing time= 10 15 26/21 11 12 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=109.361", "DRIFT = .078 Deg/Day, W",
      "111.494414226999", "AZIM = 86.617", "ELEV = -24.922", "DECL ADJ =  -1.555"}},
    {"sweep_9",
     {"26080.48009533", "6.6747", "193.6592", "26110.0010532407", "46132.0010532407",
      "26110.0010532407"},
     -2,
     {"0.2804", "42165.3", "217.6706", "1436.6036", "-37.5", "60.4", "EST"},
     {"03 22 26/22 10 00 EQX at Epoch Rev", "04/20/26 06:13:58 or 04/20/26 18:10:02 EST",
      "Equator Crossing time= 04 20 26/08 13 58 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=142.329", "DRIFT = .126 Deg/Day, W",
      "146.056441493996", "AZIM = 274.933", "ELEV = -2.298", "DECL ADJ =  -5.313"}},
    {"sweep_10",
     {"26077.17425717", "220.3838", "96.4575", "26102.4483449074", "46124.4483449074",
      "26102.4483449074"},
     -3,
     {"0.2804", "42165.3", "251.2063", "1435.9571", "-42.9", "42.8", "EST"},
     {"03 18 26/07 03 34 EQX at Epoch Rev", "04/12/26 14:23:16 or 04/13/26 02:19:20 EST",
      "Equator Crossing time= 04 12 26/17 23 16 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=108.794", "DRIFT = -.036 Deg/Day, E",
      "107.888268127047", "AZIM = 286.865", "ELEV = 8.741", "DECL ADJ =  -6.121"}},
    {"sweep_11",
     {"26241.61755414", "349.4758", "332.3082", "26261.268275463", "46283.268275463",
      "26261.268275463"},
     3,
     {"0.2804", "42165.3", "236.4064", "1436.2061", "-21.6", "45.8", "EST"},
     {"08 30 26/17 22 09 EQX at Epoch Rev", "09/18/26 18:59:33 or 09/19/26 06:55:37 EST",
      "Equator Crossing time= 09 18 26/15 59 33 GMT", "INCLINATION=0.2804",
      "Orbital Height =22250.3Miles", "Longitude=123.594", "DRIFT = .027 Deg/Day, W",
      "124.116287292239", "AZIM = 274.553", "ELEV = 2.647", "DECL ADJ =  -3.253"}},
};

class CalcaimTest : public testing::Test {
 protected:
  void SetUp() override {
    h.ws.start();
    // Touch the other two windows first: loading the time window writes the
    // site longitude.
    h.ws.text(kivtime::jdb);
    h.ws.text(kivtletk3::curtim);
  }

  void Set(const AimCase& c) {
    const auto& [ept, aop, mnan, curtim, utc, jdb] = c.elementsAndClock;
    const auto& [incl, asemmajax, lonofnode, period, lates, lones, zone] = c.orbitAndSite;
    h.ws.setText(kivtime::Text1, utc);
    h.ws.setText(kivtime::jdb, jdb);
    h.ws.setValue(kivtime::HScroll1, c.utcOffsetHours);
    h.ws.setText(kivtletk3::curtim, curtim);
    h.ws.setText(kivtletk3::incl, incl);
    h.ws.setText(kivtletk3::asemmajax, asemmajax);
    h.ws.setText(kivtletk3::lonofnode, lonofnode);
    h.ws.setText(kivtletk3::period, period);
    // The track window's element fields, which its Change handlers copy into
    // the main window's ept, aop and mnan.
    h.ws.setText(kivtletk3::epoctim, ept);
    h.ws.setText(kivtletk3::arcofper, aop);
    h.ws.setText(kivtletk3::meananom, mnan);
    h.ws.setText(kivtle::lates, lates);
    h.ws.setText(kivtle::lones, lones);
    TimeBaseOf(h.ws).zonenm = zone;
  }

  const AimCase& Case(std::string_view name) {
    for (const AimCase& c : kCases)
      if (name == c.name) return c;
    ADD_FAILURE() << "no case " << name;
    return kCases[0];
  }

  std::string Text(ControlRef c) { return h.ws.text(c); }

  test::Harness h{MakeSerial(2026, 8, 8, 7, 0, 0)};
};

TEST_F(CalcaimTest, ReferenceCases) {
  for (const AimCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(c);
    calcaim(h.ws);
    for (std::size_t i = 0; i < kResults.size(); ++i) {
      EXPECT_EQ(Text(kResults[i]), c.expected[i]) << "field " << i;
      EXPECT_EQ(h.ws.peek(kResults[i]).problem, "") << "field " << i;
    }
  }
}

// Each result is its label text, blanks included, around a number laid out
// by its pattern.
TEST_F(CalcaimTest, LabelTextsCharacterForCharacter) {
  Set(Case("same_year_sample"));
  calcaim(h.ws);
  struct Label {
    ControlRef field;
    std::string_view before, number, after;
  };
  // clang-format off
  const Label labels[] = {
      {kivtle::Text4, "", "08 08 26/17 28 02", " EQX at Epoch Rev"},
      {kivtle::leqx, "", "08/08/26 12:28:02", " or 08/09/26 00:24:06 EST"},
      {kivtle::Text1, "Equator Crossing time= ", "08 08 26/17 28 02", " GMT"},
      {kivtle::kivinc, "INCLINATION=", "0.2804", ""},
      {kivtle::orbht, "Orbital Height =", "22250.3", "Miles"},
      {kivtle::kivlon, "Longitude=", "71.900", ""},
      {kivtle::drift, "DRIFT = ", "-.008", " Deg/Day, E"},
      {kivtle::azim, "AZIM = ", "172.865", ""},
      {kivtle::elev, "ELEV = ", "43.479", ""},
      {kivtle::decadj, "DECL ADJ =  ", "6.273", ""},
  };
  // clang-format on
  for (const Label& l : labels) {
    SCOPED_TRACE(l.before);
    EXPECT_EQ(Text(l.field), std::string(l.before) + std::string(l.number) + std::string(l.after));
  }
  // The longitude now is a bare number.
  EXPECT_EQ(DirectNumber(Text(kivtle::Text2)), Val(Text(kivtle::Text2)));
}

TEST_F(CalcaimTest, EpochOfAnEarlierYearCountsTheTrueDays) {
  // Day 360 of 2025 (a common year) seen on day 5 of 2026: 10 days, where
  // the plain difference of the year-day numbers is 645. The longitude moves
  // by 10 days of drift: 71.9 + 10 x (1436.07 - 1436.1) / 1436 x 360.
  Set(Case("year_end_common"));
  calcaim(h.ws);
  EXPECT_NEAR(Val(Text(kivtle::Text2)), 71.9 + 10 * (1436.07 - 1436.1) / 1436 * 360, 1e-9);
  // The current crossing: X = 26 Dec 2025 06:00 + (1 - 300/360) day, then 20
  // half sidereal days; the epoch revolution's crossing 10 days before today.
  EXPECT_EQ(Text(kivtle::Text1), "Equator Crossing time= 01 05 26/09 20 40 GMT");
  EXPECT_EQ(Text(kivtle::Text4), "12 26 25/10 00 00 EQX at Epoch Rev");
}

TEST_F(CalcaimTest, CurrentCrossingLagsWithinTheHalfDay) {
  // u = 0 and an epoch at 0 h of 8 August: X is 0 h of 9 August. At 11:59:59
  // the first half day has not ended (k = 0) and T = X + 0.9972686 / 2 is
  // 1 min 57 s back; ten days later the lag has grown by 20 x 118 s.
  Set(Case("lag_first_half_day"));
  calcaim(h.ws);
  EXPECT_EQ(Text(kivtle::Text1), "Equator Crossing time= 08 09 26/11 58 02 GMT");
  Set(Case("lag_after_ten_days"));
  calcaim(h.ws);
  EXPECT_EQ(Text(kivtle::Text1), "Equator Crossing time= 08 19 26/11 18 42 GMT");
}

TEST_F(CalcaimTest, AValueTooLargeToComputeKeepsTheLastTextAndMarksTheField) {
  Set(Case("same_year_sample"));
  calcaim(h.ws);
  const std::string height = Text(kivtle::orbht);
  const std::string longitude = Text(kivtle::kivlon);
  const std::string azimuth = Text(kivtle::azim);

  // Val reads "1e999" as an infinity: the height and every result that uses
  // the node longitude cannot be computed.
  h.ws.setText(kivtletk3::asemmajax, "1e999");
  h.ws.setText(kivtletk3::lonofnode, "1e999");
  calcaim(h.ws);
  EXPECT_EQ(Text(kivtle::orbht), height);
  EXPECT_EQ(Text(kivtle::kivlon), longitude);
  EXPECT_EQ(Text(kivtle::azim), azimuth);
  for (ControlRef c :
       {kivtle::orbht, kivtle::kivlon, kivtle::Text2, kivtle::azim, kivtle::elev, kivtle::decadj})
    EXPECT_EQ(h.ws.peek(c).problem, kCannotCompute);
  for (ControlRef c : {kivtle::Text4, kivtle::leqx, kivtle::Text1, kivtle::drift})
    EXPECT_EQ(h.ws.peek(c).problem, "");
  for (ControlRef c : kResults) {
    EXPECT_EQ(Text(c).find("nan"), std::string::npos) << Text(c);
    EXPECT_EQ(Text(c).find("inf"), std::string::npos) << Text(c);
  }

  // Good again: the texts come back and the marks go.
  h.ws.setText(kivtletk3::asemmajax, "42165.3");
  h.ws.setText(kivtletk3::lonofnode, "288.1");
  calcaim(h.ws);
  EXPECT_EQ(Text(kivtle::orbht), height);
  for (ControlRef c : kResults) EXPECT_EQ(h.ws.peek(c).problem, "");
}

TEST_F(CalcaimTest, ADateBeyondTheCalendarKeepsTheLastTextAndMarksTheField) {
  Set(Case("same_year_sample"));
  calcaim(h.ws);
  const std::string crossing = Text(kivtle::Text1);

  // An argument of perigee of 1e12 degrees puts the crossings of the current
  // revolution millions of years back; a UTC serial of 1e9 the epoch
  // revolution's crossing as far ahead.
  h.ws.setText(kivtletk3::arcofper, "1e12");
  h.ws.setText(kivtime::Text1, "1e9");
  calcaim(h.ws);
  for (ControlRef c : {kivtle::Text4, kivtle::leqx, kivtle::Text1})
    EXPECT_EQ(h.ws.peek(c).problem, kDateOutOfRange);
  EXPECT_EQ(Text(kivtle::Text1), crossing);
  EXPECT_EQ(h.ws.peek(kivtle::azim).problem, "");

  h.ws.setText(kivtletk3::arcofper, "56.5474");
  h.ws.setText(kivtime::Text1, "46242.5");
  calcaim(h.ws);
  for (ControlRef c : {kivtle::Text4, kivtle::leqx, kivtle::Text1})
    EXPECT_EQ(h.ws.peek(c).problem, "");
  EXPECT_EQ(Text(kivtle::Text1), crossing);
}

TEST_F(CalcaimTest, ALatitudeThatZeroesTheAzimuthSineIsMarked) {
  // This latitude is -1e-05 radian to the last bit and cancels the nudge:
  // with the satellite due south the azimuth is 0 / 0.
  Set(Case("due_south"));
  calcaim(h.ws);
  const std::string azimuth = Text(kivtle::azim);
  h.ws.setText(kivtle::lates, "-0.0005729577950560105");
  calcaim(h.ws);
  EXPECT_EQ(Text(kivtle::azim), azimuth);
  EXPECT_EQ(h.ws.peek(kivtle::azim).problem, kCannotCompute);
}

TEST_F(CalcaimTest, RunsEverySecondFromTheMainWindowTimer) {
  Set(Case("due_south"));
  h.ws.setText(kivtle::azim, "azim");
  h.wait(1.5);
  EXPECT_EQ(Text(kivtle::azim).substr(0, 7), "AZIM = ");
}

}  // namespace
}  // namespace skarvel
