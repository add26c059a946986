#include "sync/rules/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calsync {
namespace {

using A = Action;
using S = Side;

struct Row {
  Side local;
  Side server;
  Sameness texts;
  Action expected;
};

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = std::string("local_") + SideName(info.param.local) + "_server_" +
                     SideName(info.param.server);
  if (info.param.texts == Sameness::Same) name += "_same";
  if (info.param.texts == Sameness::Different) name += "_different";
  return name;
}

// Every pair of (local) x (server) with a trusted state. Where both sides hold
// a text, the row is given for texts that differ (or were not compared) and
// again for texts that agree.
const std::vector<Row> kTrusted = {
    {S::None, S::None, Sameness::Unknown, A::Nothing},
    {S::None, S::Added, Sameness::Unknown, A::TakeServer},
    {S::None, S::Changed, Sameness::Unknown, A::TakeServer},
    {S::None, S::Deleted, Sameness::Unknown, A::Forget},
    {S::Added, S::None, Sameness::Unknown, A::UploadCreate},
    {S::Added, S::Added, Sameness::Different, A::Conflict},
    {S::Added, S::Added, Sameness::Same, A::RecordInSync},
    {S::Added, S::Changed, Sameness::Different, A::Conflict},
    {S::Added, S::Changed, Sameness::Same, A::RecordInSync},
    {S::Added, S::Deleted, Sameness::Unknown, A::UploadCreate},
    {S::Changed, S::None, Sameness::Unknown, A::UploadCreate},
    {S::Changed, S::Added, Sameness::Different, A::Conflict},
    {S::Changed, S::Added, Sameness::Same, A::RecordInSync},
    {S::Changed, S::Changed, Sameness::Different, A::Conflict},
    {S::Changed, S::Changed, Sameness::Unknown, A::Conflict},
    {S::Changed, S::Changed, Sameness::Same, A::RecordInSync},
    {S::Changed, S::Deleted, Sameness::Unknown, A::Conflict},
    {S::Deleted, S::None, Sameness::Unknown, A::Forget},
    {S::Deleted, S::Added, Sameness::Unknown, A::TakeServer},
    {S::Deleted, S::Changed, Sameness::Unknown, A::Conflict},
    {S::Deleted, S::Deleted, Sameness::Unknown, A::Forget},
    // The unchanged side of each.
    {S::Unchanged, S::None, Sameness::Unknown, A::UploadCreate},
    {S::Unchanged, S::Added, Sameness::Different, A::TakeServer},
    {S::Unchanged, S::Changed, Sameness::Different, A::TakeServer},
    {S::Unchanged, S::Changed, Sameness::Unknown, A::TakeServer},
    {S::Unchanged, S::Changed, Sameness::Same, A::RecordInSync},
    {S::Unchanged, S::Deleted, Sameness::Unknown, A::DeleteLocally},
    {S::Unchanged, S::Unchanged, Sameness::Unknown, A::Nothing},
    {S::None, S::Unchanged, Sameness::Unknown, A::TakeServer},
    {S::Added, S::Unchanged, Sameness::Different, A::Conflict},
    {S::Changed, S::Unchanged, Sameness::Unknown, A::UploadUpdate},
    {S::Changed, S::Unchanged, Sameness::Same, A::RecordInSync},
    {S::Deleted, S::Unchanged, Sameness::Unknown, A::DeleteOnServer},
};

class TrustedStateTable : public ::testing::TestWithParam<Row> {};

TEST_P(TrustedStateTable, Decides) {
  const Row& row = GetParam();
  ItemFacts facts;
  facts.local = row.local;
  facts.server = row.server;
  facts.texts = row.texts;
  EXPECT_EQ(ActionName(Decide(facts)), std::string(ActionName(row.expected)));
}

INSTANTIATE_TEST_SUITE_P(Rules, TrustedStateTable, ::testing::ValuesIn(kTrusted), RowName);

const std::vector<Side> kAllSides = {S::None, S::Added, S::Changed, S::Deleted, S::Unchanged};
const std::vector<Sameness> kAllTexts = {Sameness::Unknown, Sameness::Same, Sameness::Different};

bool Holds(Side side) { return side == S::Added || side == S::Changed || side == S::Unchanged; }

// A state that was missing or damaged: nothing is ever deleted on either
// side, an item on one side only is copied, one on both sides is in sync
// only when the texts agree and a conflict otherwise.
TEST(Rules, ARebuiltStateDeletesNothingAndAddsNoDuplicate) {
  for (const Side local : kAllSides) {
    for (const Side server : kAllSides) {
      for (const Sameness texts : kAllTexts) {
        ItemFacts facts{local, server, texts, /*stateTrusted=*/false, true};
        const Action action = Decide(facts);
        SCOPED_TRACE(std::string(SideName(local)) + " x " + SideName(server));
        EXPECT_NE(action, A::DeleteLocally);
        EXPECT_NE(action, A::DeleteOnServer);
        EXPECT_NE(action, A::UploadUpdate);  // no ETag to match is believed
        if (Holds(local) && Holds(server)) {
          EXPECT_EQ(action, texts == Sameness::Same ? A::RecordInSync : A::Conflict);
        } else if (Holds(local)) {
          EXPECT_EQ(action, A::UploadCreate);
        } else if (Holds(server)) {
          EXPECT_EQ(action, A::TakeServer);
        } else {
          EXPECT_EQ(action, A::Nothing);
        }
      }
    }
  }
}

// An answer that failed, was cut or could not be read: nothing is done with
// any item, whatever the sides and the state say.
TEST(Rules, AnAnswerThatCouldNotBeReadDoesNothing) {
  for (const bool trusted : {true, false}) {
    for (const Side local : kAllSides) {
      for (const Side server : kAllSides) {
        for (const Sameness texts : kAllTexts) {
          ItemFacts facts{local, server, texts, trusted, /*serverAnswerRead=*/false};
          EXPECT_EQ(Decide(facts), A::Nothing) << SideName(local) << " x " << SideName(server);
        }
      }
    }
  }
}

// What the rules promise over every input with a trusted state.
TEST(Rules, NeverDeletesWhatTheOtherSideTouchedNorWritesOverAChange) {
  for (const Side local : kAllSides) {
    for (const Side server : kAllSides) {
      for (const Sameness texts : kAllTexts) {
        const Action action = Decide(ItemFacts{local, server, texts, true, true});
        SCOPED_TRACE(std::string(SideName(local)) + " x " + SideName(server));
        if (action == A::DeleteLocally) {
          EXPECT_EQ(local, S::Unchanged);
        }
        if (action == A::DeleteOnServer) {
          EXPECT_EQ(server, S::Unchanged);
        }
        if (action == A::TakeServer) {
          EXPECT_TRUE(local == S::None || local == S::Unchanged || local == S::Deleted);
        }
        if (action == A::UploadUpdate) {
          EXPECT_EQ(server, S::Unchanged);
        }
        // Two syncs in a row: an item unchanged on both sides is left alone.
        if (local == S::Unchanged && server == S::Unchanged) {
          EXPECT_EQ(action, A::Nothing);
        }
      }
    }
  }
}

}  // namespace
}  // namespace calsync
