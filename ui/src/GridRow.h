// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstddef>

#include "res/ControlIds.h"

// A row of the calculator's channel grid as an index into the window's arrays of row controls:
// 0 to 15 the channel rows, 16 the ALL row. Every caller counts rows up from 0 to below the channel
// count (4, 8 or 16, clamped to 16 where it is read from the window) or takes a control id less the
// first id of its column, which the message map hands over only within that column's range: a row
// is never negative, so the conversion keeps its value.
constexpr std::size_t GridRow(int row) {
    assert(row >= 0 && row < nvr::res::kGridRowCount);
    return static_cast<std::size_t>(row);
}
