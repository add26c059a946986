#include "sync/rules/deletion_guard.h"

#include <gtest/gtest.h>

namespace calsync {
namespace {

struct GuardRow {
  int wouldDelete;
  int had;
  bool mostOf;
};

// All of a side (two or more), or more than half and more than a handful.
TEST(DeletionGuardTest, DeletesMostOfIsAllOrMoreThanHalfAndMoreThanAHandful) {
  const GuardRow rows[] = {
      {0, 0, false},     {0, 10, false},    {1, 1, false},   // one item is one deletion, not a side
      {2, 2, true},      {3, 3, true},      {22, 22, true},  // all of it
      {4, 5, false},     {5, 9, false},     {5, 6, false},   // a handful, however much of the side
      {6, 11, true},     {6, 12, false},    {6, 7, true},    // more than half, more than a handful
      {50, 100, false},  {51, 100, true},   {91, 91, true},
      {-1, 5, false},    {3, -1, false},    {12, 10, true},  // nonsense counts: no deletion, or all of it
  };
  for (const GuardRow& row : rows) {
    EXPECT_EQ(DeletesMostOf(row.wouldDelete, row.had), row.mostOf)
        << row.wouldDelete << " of " << row.had;
  }
}

}  // namespace
}  // namespace calsync
