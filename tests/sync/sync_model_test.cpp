// The model test of the sync: random sequences of steps on two machines and
// a server (adds, changes and deletes anywhere, syncs with and without
// faults, a lost state, an emptied side, the phone's changes), each checked
// after every sync: nothing the user kept is lost, nothing is doubled, a
// second sync writes nothing, and the sides agree once conflicts are settled.
//
// CI runs a fixed number of sequences from a fixed seed. Longer runs:
//   SYNC_MODEL_SEQUENCES=20000 SYNC_MODEL_SEED=7 build/tests/sync/sync_local_tests
//   --gtest_filter='SyncModel.*'
// A sequence that fails is shrunk and printed as a case for the table below.
#include "tests/sync/sync_model.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

namespace calsync_test {
namespace {

// The guard against emptying a side: until the engine keeps to it, an
// emptied side stands for the user deleting everything there. On, it is an
// accident that a sync must not carry over without asking.
constexpr bool kGuardChecked = true;
// And a sync that would empty a side of what it holds now asks, though the
// last sync shared more (the other side deleted some since).
constexpr bool kGuardStrict = true;

int FromEnvironment(const char* name, int fallback) {
  const char* value = getenv(name);
  return value && *value ? atoi(value) : fallback;
}

TEST(SyncModel, RandomSequencesKeepWhatTheUserKept) {
  const ModelOptions options{kGuardChecked || FromEnvironment("SYNC_MODEL_GUARD", 0) != 0, kGuardStrict};
  const int sequences = FromEnvironment("SYNC_MODEL_SEQUENCES", 400);
  const int seed = FromEnvironment("SYNC_MODEL_SEED", 1);
  int failures = 0;
  for (int i = 0; i < sequences; ++i) {
    const ModelCase c = RandomCase(static_cast<uint32_t>(seed + i));
    const std::string failed = RunModelCase(c, options);
    if (failed.empty()) continue;
    if (++failures > 3) {  // the first few shrunk and shown, the rest named
      printf("sequence %d failed %s\n", seed + i, failed.c_str());
      continue;
    }
    const ModelCase shrunk = ShrinkModelCase(c, options);
    ADD_FAILURE() << "sequence " << seed + i << " failed " << failed << "\nshrunk to\n"
                  << Describe(shrunk) << "\nwhich fails " << RunModelCase(shrunk, options);
  }
  EXPECT_EQ(failures, 0) << "of " << sequences << " sequences from seed " << seed;
}

// Sequences that once failed, shrunk.
const ModelCase kRegressions[] = {
    // The listing after the sync's own writes failed: the old token was kept,
    // so the next sync saved a newer one (a state file written by a second
    // sync, which the model allows after a fault and no further).
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::MachineA, Fault::None, 42},
                  {StepKind::Sync, Place::MachineA, Fault::Fails, 34},
              }},
    // A note deleted by one machine and sent again by the other, whose state
    // was lost: the small server did not name it as changed since the first
    // machine's token (same text, same ETag), which RFC 6578 servers do.
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::Server, Fault::None, 53},
                  {StepKind::Sync, Place::MachineA, Fault::None, 50},
                  {StepKind::Add, Place::MachineA, Fault::None, 14},
                  {StepKind::Sync, Place::MachineB, Fault::None, 50},
                  {StepKind::Change, Place::MachineB, Fault::None, 1},
                  {StepKind::LoseState, Place::MachineA, Fault::None, 39},
                  {StepKind::Sync, Place::MachineA, Fault::None, 46},
                  {StepKind::Sync, Place::MachineB, Fault::None, 15},
                  {StepKind::Change, Place::MachineA, Fault::None, 18},
                  {StepKind::LoseState, Place::MachineB, Fault::None, 23},
                  {StepKind::Delete, Place::MachineA, Fault::None, 15},
              }},
    // The model's own: keeping the server's deletion of a note changed here
    // is the user deleting it.
    ModelCase{ServerKind::Bare,
              {
                  {StepKind::Add, Place::Server, Fault::None, 1},
                  {StepKind::Add, Place::Server, Fault::None, 56},
                  {StepKind::Sync, Place::MachineA, Fault::None, 42},
                  {StepKind::Change, Place::MachineA, Fault::None, 55},
                  {StepKind::Add, Place::MachineA, Fault::None, 12},
                  {StepKind::Add, Place::Server, Fault::None, 11},
                  {StepKind::Sync, Place::MachineB, Fault::None, 51},
                  {StepKind::Empty, Place::Server, Fault::None, 61},
                  {StepKind::Change, Place::MachineA, Fault::None, 18},
              }},
    // The model's own: a machine emptied and then given a new note has its
    // old notes put back beside it, not over it.
    ModelCase{ServerKind::Etags,
              {
                  {StepKind::Add, Place::MachineB, Fault::None, 54},
                  {StepKind::Add, Place::Server, Fault::None, 19},
                  {StepKind::Sync, Place::MachineB, Fault::None, 45},
                  {StepKind::Empty, Place::MachineB, Fault::None, 52},
                  {StepKind::Add, Place::MachineB, Fault::None, 39},
                  {StepKind::Sync, Place::MachineA, Fault::None, 15},
                  {StepKind::Change, Place::MachineA, Fault::None, 21},
                  {StepKind::Sync, Place::MachineB, Fault::None, 29},
              }},
    // The model's own: an emptied server is asked about by each machine.
    ModelCase{ServerKind::Etags,
              {
                  {StepKind::Add, Place::Server, Fault::None, 0},
                  {StepKind::Add, Place::Server, Fault::None, 61},
                  {StepKind::Add, Place::Server, Fault::None, 39},
                  {StepKind::Sync, Place::MachineA, Fault::None, 13},
                  {StepKind::Add, Place::MachineB, Fault::None, 1},
                  {StepKind::Sync, Place::MachineB, Fault::None, 35},
                  {StepKind::Empty, Place::Server, Fault::None, 13},
                  {StepKind::Sync, Place::MachineA, Fault::None, 37},
                  {StepKind::Delete, Place::MachineB, Fault::None, 38},
              }},
    // The model's own: a note in conflict stays on one side until settled.
    ModelCase{ServerKind::Etags,
              {
                  {StepKind::Add, Place::MachineA, Fault::None, 30},
                  {StepKind::Add, Place::MachineA, Fault::None, 18},
                  {StepKind::Add, Place::Server, Fault::None, 9},
                  {StepKind::Add, Place::MachineB, Fault::None, 11},
                  {StepKind::Add, Place::Server, Fault::None, 32},
                  {StepKind::Sync, Place::MachineA, Fault::None, 52},
                  {StepKind::Change, Place::MachineA, Fault::None, 39},
                  {StepKind::Add, Place::Server, Fault::None, 59},
                  {StepKind::Add, Place::Server, Fault::None, 51},
                  {StepKind::Sync, Place::MachineB, Fault::None, 26},
                  {StepKind::Empty, Place::MachineB, Fault::None, 47},
              }},
    // An item taken from the server by a sync that kept the old token (the
    // other was a conflict), then deleted on the server, stayed here: the
    // next listing since that token named it nowhere, and the state did not
    // know it came since the token. The shortest: the phone's change just
    // before our PUT makes a conflict; its new note n1 comes in with that
    // sync, and the phone deletes it.
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::MachineA, Fault::None, 5},
                  {StepKind::Sync, Place::MachineA, Fault::None, 7},
                  {StepKind::Change, Place::MachineA, Fault::None, 32},
                  {StepKind::Add, Place::Server, Fault::None, 12},
                  {StepKind::Sync, Place::MachineA, Fault::ChangedBeforePut, 54},
                  {StepKind::Delete, Place::Server, Fault::None, 53},
              }},
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::Server, Fault::None, 62},
                  {StepKind::Sync, Place::MachineB, Fault::None, 53},
                  {StepKind::Change, Place::MachineB, Fault::None, 23},
                  {StepKind::Empty, Place::Server, Fault::None, 54},
                  {StepKind::Add, Place::MachineA, Fault::None, 52},
                  {StepKind::Sync, Place::MachineA, Fault::None, 29},
                  {StepKind::Sync, Place::MachineB, Fault::None, 56},
                  {StepKind::Delete, Place::Server, Fault::None, 4},
              }},
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::MachineA, Fault::None, 55},
                  {StepKind::Sync, Place::MachineA, Fault::None, 38},
                  {StepKind::Add, Place::MachineB, Fault::None, 49},
                  {StepKind::Sync, Place::MachineB, Fault::None, 0},
                  {StepKind::Empty, Place::MachineA, Fault::None, 32},
                  {StepKind::Change, Place::Server, Fault::None, 38},
                  {StepKind::Sync, Place::MachineA, Fault::None, 44},
                  {StepKind::Empty, Place::MachineB, Fault::None, 13},
              }},
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::Server, Fault::None, 23},
                  {StepKind::Sync, Place::MachineB, Fault::None, 48},
                  {StepKind::Add, Place::Server, Fault::None, 0},
                  {StepKind::Change, Place::Server, Fault::None, 4},
                  {StepKind::Delete, Place::MachineB, Fault::None, 58},
                  {StepKind::Sync, Place::MachineB, Fault::None, 19},
                  {StepKind::Empty, Place::Server, Fault::None, 13},
              }},
    // The guard weighed deletions against all the last sync shared, though
    // the other side had deleted some since: a machine emptied after the
    // phone deleted one of three notes deleted the other two, all the
    // server held, without asking.
    ModelCase{ServerKind::Bare,
              {
                  {StepKind::Add, Place::MachineB, Fault::None, 53},
                  {StepKind::Add, Place::Server, Fault::None, 21},
                  {StepKind::Sync, Place::MachineB, Fault::None, 41},
                  {StepKind::Add, Place::Server, Fault::None, 38},
                  {StepKind::Sync, Place::MachineA, Fault::None, 32},
                  {StepKind::Delete, Place::Server, Fault::None, 52},
                  {StepKind::Empty, Place::MachineA, Fault::None, 20},
              }},
    // The model's own: a server's resources put back from a backup are made
    // anew, so a listing since an older token names them, as RFC 6578 has it.
    ModelCase{ServerKind::SyncTokens,
              {
                  {StepKind::Add, Place::MachineB, Fault::None, 42},
                  {StepKind::Add, Place::MachineA, Fault::None, 8},
                  {StepKind::Add, Place::MachineA, Fault::None, 15},
                  {StepKind::Sync, Place::MachineA, Fault::None, 56},
                  {StepKind::Change, Place::MachineA, Fault::None, 33},
                  {StepKind::Sync, Place::MachineB, Fault::None, 41},
                  {StepKind::Empty, Place::Server, Fault::None, 10},
              }},
};

TEST(SyncModel, SequencesThatOnceFailedHold) {
  for (const ModelCase& c : kRegressions)
    EXPECT_EQ(RunModelCase(c, ModelOptions{kGuardChecked, kGuardStrict}), "") << Describe(c);
}

}  // namespace
}  // namespace calsync_test
