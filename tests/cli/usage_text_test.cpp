// `vespria --help` describes the import as it is: repeats stay repeats.
#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace {

TEST(UsageTextTest, TheImportKeepsRepeatsWholeAndTakesTheNewerRevision) {
  const QString usage = cli::UsageText().simplified();
  EXPECT_FALSE(usage.contains("repeats within the period")) << usage.toStdString();
  EXPECT_TRUE(usage.contains("a repeating or all-day event becomes one repeating or all-day note"))
      << usage.toStdString();
  EXPECT_TRUE(usage.contains("the newer revision is taken")) << usage.toStdString();
}

}  // namespace
