// SPDX-License-Identifier: GPL-3.0-or-later
// The marking rule, one for every window: a result computed from a field
// that carries a problem mark carries a mark itself, naming the cause, and
// no result is ever shown unmarked while it comes from a bad or missing input.
//
// How a computation follows it, in any window, for a field of any window:
//  1. It reads and marks its own inputs first (ReadNumber and the range
//     checks of model/field_io.h), so that their marks are in place.
//  2. For each result, it names the fields the result is computed from and
//     asks Blocked(ws, result, {field, ...}) before computing it.
//  3. When one of those fields carries a mark, Blocked marks the result with
//     the cause and returns true: the result keeps its text and is not
//     computed. Otherwise Blocked takes away a mark it gave the result
//     before and returns false; the computation stores the result
//     (StoreNumber, StoreText), which clears every mark, or marks what went
//     wrong in the computing itself (an overflow, a date beyond the calendar).
//     Results computed one from another are named in that order, so that
//     the cause runs down the whole chain in one run.
//  A result that many computations share is named by each of them with the
//  fields it reads there; a computation that does not compute (a button not
//  yet pressed) may call Blocked alone to keep its results' marks current.
//  For example, the period from the mean motion and the axis from the period:
//    if (!Blocked(ws, period, {meanmot})) StoreNumber(ws, period, Period(n));
//    if (!Blocked(ws, asemmajax, {period})) StoreNumber(ws, asemmajax, ...);
//  A window's layout names its fields and itself for the marks
//  (ControlSpec::called "mean motion", WindowSpec::called "track window").
//
// The mark a result takes from the first marked field it reads, in the order
// named:
//  - a field's own problem ("must be above 0") is named with the field and
//    its window, as their layouts call them (ControlSpec::called,
//    WindowSpec::called; the control's name where the layout has none):
//    "cannot be computed: mean motion must be above 0 (track window)"; so
//    is a problem of what the field was filled from (MarkSource);
//  - a mark that passes on goes on unchanged, so that every result names the
//    first cause however many steps lie between: the marks Blocked gives, a
//    result's own "cannot be computed ..." mark, and a cause that lies
//    outside the field, given with MarkCause ("no element set: choose a file
//    with FILE OPEN" on the element fields while the catalogue is empty).
// The mark goes as soon as its cause does: the next run of the computation
// finds the fields clean, and takes it away.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/window_set.h"

namespace skarvel {

// The start of every mark Blocked gives.
inline constexpr std::string_view kCannotBeComputed = "cannot be computed: ";

// Marks field with a cause that lies outside its own text; the results that
// read it take the cause unchanged, and ReadNumber leaves it in place. It
// goes when the field's text changes (a new text is what the field holds
// now, whoever wrote it) and when the mark is cleared.
void MarkCause(WindowSet& ws, ControlRef field, std::string_view cause);

// Marks field with a problem of what its text was to be filled from (an
// element column that spells no usable number): the text is not what the
// field should hold. Results name it with the field, as a problem of the
// field's own; ReadNumber leaves it in place; it goes when the field's text
// changes and when the mark is cleared.
void MarkSource(WindowSet& ws, ControlRef field, std::string_view problem);

// Whether field's mark passes on unchanged (see above); false without a mark.
bool PassesOn(const ControlState& field);

// The mark a result that reads field takes from it: its mark when that passes
// on, else "cannot be computed: <field> <problem> (<window>)". Empty when
// field carries no mark.
std::string CauseFrom(const WindowSet& ws, ControlRef field);

// The rule for one result: marks result with the cause from the first of
// reads that carries a mark, and returns true; otherwise takes away a mark
// that passes on from result (its own problem stays until it is stored
// anew) and returns false.
bool Blocked(WindowSet& ws, ControlRef result, std::span<const ControlRef> reads);
bool Blocked(WindowSet& ws, ControlRef result, std::initializer_list<ControlRef> reads);

}  // namespace skarvel
