// SPDX-License-Identifier: GPL-3.0-or-later
// A board kept aside keeps the rule it plays: the run analysis replays its boards from such copies.

#include <gtest/gtest.h>

#include "grids.h"

namespace zellwerk {
namespace {

TEST(GridsCopies, KeepTheRule)
{
    const Rule highLifePlane{(1u << 3) | (1u << 6), (1u << 2) | (1u << 3), Topology::Plane};
    Grids grids(9);
    grids.setRule(highLifePlane);
    grids.setBoard(4, 4, 1);
    EXPECT_EQ(grids.boardOnly().rule(), highLifePlane);
    EXPECT_EQ(grids.boardOnlyWithoutPlanes().rule(), highLifePlane);
    Grids copy = grids;
    EXPECT_EQ(copy.rule(), highLifePlane);
    grids.resizeBoard(20);
    grids.create(5);
    EXPECT_EQ(grids.rule(), highLifePlane) << "a new size keeps the rule";
}

}  // namespace
}  // namespace zellwerk
