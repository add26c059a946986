#pragma once
// A model test of the sync: random sequences of steps on two machines (each
// a data directory of its own) and one server, with a phone that changes the
// server's items, checked after every sync against what must hold.
#include <cstdint>
#include <string>
#include <vector>

namespace calsync_test {

enum class Place { MachineA, MachineB, Server };

enum class StepKind {
  Add,        // a new note at the place (the phone's on the server)
  Change,     // a new version of one of the place's notes
  Delete,     // one of the place's notes deleted
  Sync,       // a machine syncs, perhaps with a fault
  LoseState,  // a machine's sync state is gone
  Empty,      // every note of the place gone at once
};

// What strikes the server during a sync.
enum class Fault {
  None,
  Fails,             // one request answered 500
  Cuts,              // one answer cut short (what it did on the server stands)
  ChangedBeforePut,  // the phone changes an item just before our PUT or DELETE reaches it: 412
};

// How much of CalDAV the server speaks.
enum class ServerKind { Bare, Etags, SyncTokens };

struct ModelStep {
  StepKind kind = StepKind::Sync;
  Place place = Place::MachineA;
  Fault fault = Fault::None;
  // Which of the place's notes (modulo how many it holds); for a fault, the
  // request it strikes; for Empty, the answer to the guard (even: put the
  // side back, odd: allow the deletions).
  int pick = 0;
};

struct ModelCase {
  ServerKind server = ServerKind::SyncTokens;
  std::vector<ModelStep> steps;
};

struct ModelOptions {
  // Whether an emptied side is an accident the guard must catch. Off, an
  // emptied side is the user deleting everything there.
  bool guardChecked = false;
  // Whether a sync that would delete every note a side holds now must ask,
  // though the last sync shared more (some deleted since on the other side).
  bool strictGuard = false;
};

// The case as C++, for the table of regression cases.
std::string Describe(const ModelCase& c);

ModelCase RandomCase(uint32_t seed);

// Runs the case from nothing (two empty machines, an empty calendar) and
// settles what conflicts remain at its end: "" when everything held, else
// what failed and after which step.
std::string RunModelCase(const ModelCase& c, const ModelOptions& options);

// The shortest case found, by taking steps away, that still fails.
ModelCase ShrinkModelCase(ModelCase c, const ModelOptions& options);

}  // namespace calsync_test
