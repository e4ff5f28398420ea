// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table rows (structs with a `name`) print as their names in failure messages. Bring this into the
// rows' namespace with `using test::PrintTo;`, where the test framework looks for it.

#include <ostream>

namespace zellwerk::test {

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

}  // namespace zellwerk::test
