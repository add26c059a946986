/*
 * Plays a case's steps on two machines and a server, and compares what each side holds before and
 * after every sync. A step goes through Apply; a sync goes on to Check, and to Answer if the guard
 * asked, and the run ends by settling conflicts until all sides agree. The set of deleted notes
 * ties these together: a note in it may be missing, so each path that lets a note go has to enter
 * it before the next check. Random cases come from a seed, and a failing one is shrunk by running
 * smaller copies from scratch.
 */
#include "tests/sync/sync_model.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <random>
#include <set>

#include "sync/rules/deletion_guard.h"
#include "tests/sync/sync_model_world.h"

namespace calsync_test {
namespace {

// These four tables are indexed by the enums' values, so they must keep the order of the enums in
// sync_model.h. A value added there without a name here would read past the end.
const char* const kKinds[] = {"Add", "Change", "Delete", "Sync", "LoseState", "Empty"};
const char* const kPlaces[] = {"MachineA", "MachineB", "Server"};
const char* const kFaults[] = {"None", "Fails", "Cuts", "ChangedBeforePut"};
const char* const kServers[] = {"Bare", "Etags", "SyncTokens"};

// Gives an initializer that can be pasted into a table of cases, such as {StepKind::Sync,
// Place::MachineA, Fault::Fails, 34}.
std::string Describe(const ModelStep& step) {
  return std::string("{StepKind::") + kKinds[static_cast<int>(step.kind)] +
         ", Place::" + kPlaces[static_cast<int>(step.place)] +
         ", Fault::" + kFaults[static_cast<int>(step.fault)] + ", " + std::to_string(step.pick) +
         "}";
}

int Count(const Holdings& held) {
  return static_cast<int>(held.size());
}

// An emptied side the guard is to catch, and what the user answers.
struct Accident {
  // Set when a side is emptied and cleared by the answer; until then Check may excuse some losses.
  bool pending = false;
  bool restore = false;  // put the side back; else allow the deletions
  Holdings notes;        // a machine's
  // Filled in place of the notes when the server is the emptied side.
  QMap<QByteArray, QByteArray> resources;
};

class ModelRun {
 public:
  ModelRun(const ModelCase& c, const ModelOptions& options) : case_(c), options_(options) {
    // mkdtemp writes the name it chose over the X's, in place. If it fails, root_ stays empty and
    // Run gives up before the first step.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-model-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    world_ = std::make_unique<ModelWorld>(root_, c.server);
  }
  ~ModelRun() {
    // The world works inside the directory, so it goes first.
    world_.reset();
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string Run() {
    if (root_.empty()) return "no temporary directory";
    for (std::size_t i = 0; i < case_.steps.size(); ++i) {
      const std::string failed = Apply(case_.steps[i]);
      if (getenv("SYNC_MODEL_TRACE")) Trace("step " + Describe(case_.steps[i]));
      if (!failed.empty())
        return "after step " + std::to_string(i) + " " + Describe(case_.steps[i]) + ": " + failed;
    }
    const std::string failed = Converge();
    return failed.empty() ? "" : "while settling at the end: " + failed;
  }

 private:
  // A step's pick is an index into this list, so a case replays only if the order is the same in
  // each run.
  std::vector<int> ItemsOf(Place place) const {
    std::vector<int> items;
    for (const auto& entry : world_->On(place)) items.push_back(entry.first);
    return items;
  }

  std::string Apply(const ModelStep& step) {
    const std::vector<int> items = ItemsOf(step.place);
    // The pick wraps round: 53 with three notes takes index 2. An empty place gives -1, which
    // makes Change and Delete do nothing rather than fail, so shrinking may take away the step
    // that added a note.
    const int item = items.empty() ? -1 : items[static_cast<std::size_t>(step.pick) % items.size()];
    switch (step.kind) {
      case StepKind::Add:
        // Numbers are not used twice in a run, so one number means the same note on every side.
        created_.insert(nextItem_);
        return world_->Add(step.place, nextItem_++) ? "" : "the notes could not be saved";
      case StepKind::Change:
        if (item >= 0 && !world_->Change(step.place, item, world_->NextVersion(item)))
          return "the notes could not be saved";
        return "";
      case StepKind::Delete:
        if (item < 0) return "";
        // From here on the note may be missing anywhere. One still held somewhere is no failure
        // either.
        deleted_.insert(item);
        return world_->Delete(step.place, item) ? "" : "the notes could not be saved";
      case StepKind::LoseState:
        world_->LoseState(step.place);
        return "";
      case StepKind::Empty:
        return EmptyStep(step);
      case StepKind::Sync:
        // Turns the pick into a request from 1 to 8: 34 strikes the third.
        return SyncStep(step.place, step.fault, step.pick % 8 + 1);
    }
    return "";
  }

  // What each side holds, for following a case by hand (SYNC_MODEL_TRACE=1).
  void Trace(const std::string& what) const {
    std::string line = what;
    for (const Place place : {Place::MachineA, Place::MachineB, Place::Server}) {
      line += std::string("\n  ") + kPlaces[static_cast<int>(place)] + ":";
      for (const auto& [item, versions] : world_->On(place)) {
        for (const int version : versions)
          line += " n" + std::to_string(item) + "v" + std::to_string(version);
      }
    }
    fprintf(stderr, "%s\n", line.c_str());
  }

  std::string EmptyStep(const ModelStep& step) {
    // A single note gone looks like a deletion to any guard.
    if (!options_.guardChecked || ItemsOf(step.place).size() < 2) {
      // The user deleting everything there.
      for (const int item : ItemsOf(step.place)) deleted_.insert(item);
    } else {
      // What only this side held is lost with it, whatever a sync does.
      for (const int item : ItemsOf(step.place)) {
        // A note also held elsewhere must survive the accident, so it is not entered as deleted.
        bool elsewhere = false;
        for (const Place other : {Place::MachineA, Place::MachineB, Place::Server}) {
          elsewhere = elsewhere || (other != step.place && world_->On(other).count(item) > 0);
        }
        if (!elsewhere) deleted_.insert(item);
      }
      Accident& accident = accidents_[step.place];
      accident.pending = true;
      // An even pick such as 52 puts the side back, an odd one such as 61 allows the deletions.
      accident.restore = step.pick % 2 == 0;
      if (step.place == Place::Server) {
        // The copy has to be taken before the side is emptied below, as it is what Answer puts
        // back.
        accident.resources = world_->Resources();
      } else {
        accident.notes = world_->On(step.place);
      }
    }
    world_->Empty(step.place);
    return "";
  }

  std::string SyncStep(Place machine, Fault fault, int strike) {
    // Both holdings and the count of state records are read before the sync, which may change
    // them; Check needs them as they were.
    const Holdings here = world_->On(machine);
    const Holdings there = world_->On(Place::Server);
    had_ = world_->StateRecords(machine);
    const MachineSync sync = world_->Sync(machine, fault, strike, false);
    conflicts_ = sync.conflicts;
    if (getenv("SYNC_MODEL_TRACE"))
      Trace(kPlaces[static_cast<int>(machine)] + (" synced: " + sync.report.summary()));
    std::string failed = Check(machine, sync, here, there, false);
    // Check has already run on the sync that asked, so a note lost by it is reported before any
    // answer is given.
    if (failed.empty() && options_.guardChecked && sync.report.guard.tripped)
      failed = Answer(machine, sync);
    return failed;
  }

  // The guard asked: the user puts the emptied side back or allows the deletions.
  std::string Answer(Place machine, const MachineSync& asked) {
    if (asked.report.deletedLocally + asked.report.deletedOnServer > 0)
      return "the guard asked after deleting";
    // The guard names the side that would lose notes, so the emptied one is the other: deletions
    // due on the server mean the machine was emptied.
    const Place emptied = asked.report.guard.onServer ? machine : Place::Server;
    // Makes an entry with nothing pending if the guard asked without an emptied side on record;
    // that goes on to allow the deletions.
    Accident& accident = accidents_[emptied];
    if (accident.pending && accident.restore) {
      accident.pending = false;
      if (emptied == Place::Server) {
        // No sync follows here. The notes travel back with the machines' later syncs.
        world_->Restore(accident.resources);
      } else {
        // The notes put back by hand; what was written since stays.
        const Holdings now = world_->On(emptied);
        for (const auto& [item, versions] : accident.notes) {
          // Only numbers the side no longer holds are written, so a newer version made since the
          // accident is not overwritten.
          if (!now.count(item) && !world_->Change(emptied, item, versions.front()))
            return "the notes could not be saved";
        }
      }
      return "";
    }
    // An emptied server is asked about by each machine in turn.
    accident.pending = emptied == Place::Server;
    // The side that still holds the notes and is about to lose them by the user's leave.
    const Place kept = emptied == Place::Server ? machine : Place::Server;
    const Holdings here = world_->On(machine);
    const Holdings there = world_->On(Place::Server);
    const Holdings keptBefore = world_->On(kept);
    const MachineSync allowed = world_->Sync(machine, Fault::None, 0, true);
    const Holdings keptAfter = world_->On(kept);
    for (const auto& entry : keptBefore) {
      // What the allowed sync took away counts as the user's deletion, and must be entered before
      // the check below.
      if (!keptAfter.count(entry.first)) deleted_.insert(entry.first);
    }
    conflicts_ = allowed.conflicts;
    return Check(machine, allowed, here, there, true);
  }

  std::string Check(Place machine, const MachineSync& sync, const Holdings& here,
                    const Holdings& there, bool allowed) {
    const Holdings hereAfter = world_->On(machine);
    const Holdings thereAfter = world_->On(Place::Server);
    for (const auto* held : {&hereAfter, &thereAfter}) {
      for (const auto& [item, versions] : *held) {
        // The versions listed for a note are its copies on that side, so two mean it was doubled.
        if (versions.size() > 1) return "n" + std::to_string(item) + " is held twice on one side";
      }
    }
    // Whoever deleted them, every note of a side deleted by one sync is
    // asked about first.
    const bool emptiedHere =
        sync.report.deletedLocally > 0 && Count(here) >= 2 && hereAfter.empty();
    const bool emptiedThere =
        sync.report.deletedOnServer > 0 && Count(there) >= 2 && thereAfter.empty();
    if (options_.guardChecked && options_.strictGuard && !allowed &&
        (emptiedHere || emptiedThere)) {
      return std::string("the sync emptied ") + (emptiedHere ? "the machine" : "the server") +
             " without the guard asking";
    }
    // A sync that asks first has done nothing yet.
    const bool whole =
        sync.report.ok() && sync.report.problems.empty() && !sync.report.guard.tripped;
    // Notes of either side count, so one that was new on just one of them is also followed.
    std::set<int> before;
    for (const auto* held : {&here, &there}) {
      for (const auto& entry : *held) before.insert(entry.first);
    }
    // An item changed on one side and gone from the other waits for the
    // user's answer: on one side only until then.
    std::set<int> asked;
    for (const calsync::ConflictItem& conflict : sync.conflicts) {
      // A side that deleted the note has no text in the conflict, so the number is then read from
      // the other side's.
      asked.insert(
          ItemOfText(conflict.localText.empty() ? conflict.serverText : conflict.localText));
    }
    std::vector<int> lost;
    for (const int item : before) {
      if (deleted_.count(item) || asked.count(item)) continue;
      const bool onBoth = hereAfter.count(item) && thereAfter.count(item);
      const bool anywhere = hereAfter.count(item) || thereAfter.count(item);
      // A sync that ran to its end must leave the note on both sides; one that failed or asked
      // need only leave it somewhere. A note held here alone passes after a cut answer but is lost
      // after a whole sync.
      if (whole ? !onBoth : !anywhere) lost.push_back(item);
    }
    if (lost.empty()) return sync.report.ok() ? CheckQuietAgain(machine, sync.struck) : "";
    // A loss is excused only while an emptied side is unanswered and the guard kept silent.
    if (!options_.guardChecked || !AccidentPending() || sync.report.guard.tripped) {
      return "n" + std::to_string(lost.front()) +
             ", kept by the user, is missing after a sync that " +
             (whole ? "ran to its end" : "failed: " + sync.report.error.text.toStdString());
    }
    // An emptied side whose deletions the guard's rule does not count as
    // most of what the last sync shared: they look like the user's own.
    const int deletions = std::max(sync.report.deletedLocally, sync.report.deletedOnServer);
    // Measured against the records from before the sync, by the same rule the sync's guard uses:
    // if that counts as most, it should have asked.
    if (calsync::DeletesMostOf(deletions, had_))
      return "most of a side was deleted without the guard asking";
    // The loss now stands as the user's deletion for later checks too, and for Kept.
    deleted_.insert(lost.begin(), lost.end());
    return sync.report.ok() ? CheckQuietAgain(machine, sync.struck) : "";
  }

  bool AccidentPending() const {
    // Any place's accident counts, not only that of the machine syncing now.
    return std::any_of(accidents_.begin(), accidents_.end(),
                       [](const auto& a) { return a.second.pending; });
  }

  // A second sync with nothing changed writes nothing, anywhere. After a
  // sync that a fault struck but did not stop (the listing after its own
  // writes failed), the next may keep a newer token, and write nothing else.
  std::string CheckQuietAgain(Place machine, bool struck) {
    if (struck) {
      const MachineSync next = world_->Sync(machine, Fault::None, 0, false);
      if (!next.report.ok())
        return "the sync after the fault failed: " + next.report.error.text.toStdString();
      if (next.serverWrites + next.localWrites != 0)
        return "the sync after the fault wrote (" + next.report.summary() + ")";
    }
    // Taken after the extra sync above, so a newer token saved by that one does not count as a
    // change.
    const auto files = world_->FilesOf(machine);
    const auto resources = world_->Resources();
    const MachineSync again = world_->Sync(machine, Fault::None, 0, false);
    if (!again.report.ok())
      return "the sync again failed: " + again.report.error.text.toStdString();
    if (again.serverWrites != 0)
      return "the sync again wrote " + std::to_string(again.serverWrites) + " times to the server";
    if (again.localWrites != 0)
      return "the sync again wrote " + std::to_string(again.localWrites) + " files here";
    // The contents are compared as well as the counts, so a change that no counter noticed is
    // still found.
    if (world_->FilesOf(machine) != files)
      return "the sync again changed the files here (" + again.report.summary() + ")";
    if (world_->Resources() != resources) return "the sync again changed the server";
    return "";
  }

  std::string Converge() {
    // Runs on over rounds and machines, so the answers alternate: the first conflict keeps the
    // server's side, the second the one here.
    int settled = 0;
    for (int round = 0; round < 4; ++round) {
      bool quiet = true;
      for (const Place machine : {Place::MachineA, Place::MachineB}) {
        if (const std::string failed = SyncStep(machine, Fault::None, 0); !failed.empty())
          return failed;
        for (const calsync::ConflictItem& conflict : conflicts_) {
          quiet = false;
          const bool keepHere = ++settled % 2 == 0;
          // Keeping a side's deletion is the user deleting the note.
          const calsync::Side kept = keepHere ? conflict.local : conflict.server;
          if (kept == calsync::Side::Deleted) {
            // The deleted side has no text to read the number from, so it comes from the side that
            // is given up.
            deleted_.insert(ItemOfText(keepHere ? conflict.serverText : conflict.localText));
          }
          const calsync::SyncError error = world_->Settle(machine, conflict, keepHere);
          if (getenv("SYNC_MODEL_TRACE"))
            Trace("settled " + conflict.uid +
                  (settled % 2 == 0 ? " keeping here" : " keeping the server's"));
          if (!error.ok())
            return "settling " + conflict.uid + " failed: " + error.text.toStdString();
        }
      }
      // Equal holdings are not enough if this round settled something: another round must pass
      // without conflicts first.
      if (quiet && world_->On(Place::MachineA) == world_->On(Place::MachineB) &&
          world_->On(Place::MachineA) == world_->On(Place::Server)) {
        return Kept();
      }
    }
    return "the machines and the server still differ after four rounds of syncs";
  }

  // Every note the user kept is on both machines and the server.
  std::string Kept() {
    // One machine stands for all three, as this is called only once they hold the same.
    const Holdings a = world_->On(Place::MachineA);
    for (const int item : created_) {
      if (!deleted_.count(item) && !a.count(item))
        return "n" + std::to_string(item) + ", kept by the user, is gone";
    }
    return "";
  }

  ModelCase case_;
  ModelOptions options_;
  std::filesystem::path root_;
  std::unique_ptr<ModelWorld> world_;
  int nextItem_ = 0;
  std::set<int> created_;
  std::set<int> deleted_;  // by a user, anywhere
  // One for each place: emptying a place again replaces its earlier copy and answer.
  std::map<Place, Accident> accidents_;
  int had_ = 0;  // the records of the syncing machine's state before its sync
  // Replaced by each sync, also by the one Answer allows, so Converge settles the latest ones.
  std::vector<calsync::ConflictItem> conflicts_;  // of the last sync
};

}  // namespace

std::string Describe(const ModelCase& c) {
  std::string text =
      std::string("ModelCase{ServerKind::") + kServers[static_cast<int>(c.server)] + ", {\n";
  for (const ModelStep& step : c.steps) text += "    " + Describe(step) + ",\n";
  return text + "}}";
}

ModelCase RandomCase(uint32_t seed) {
  // mt19937 gives the same numbers with every standard library, and the remainders keep it so,
  // which a distribution would not. A draw added or moved below changes the case that a seed
  // stands for.
  std::mt19937 random(seed);
  ModelCase c;
  c.server = static_cast<ServerKind>(random() % 3);
  // From 8 to 23 steps.
  const int length = 8 + static_cast<int>(random() % 16);
  for (int i = 0; i < length; ++i) {
    ModelStep step;
    const int roll = static_cast<int>(random() % 100);
    // Of 100 rolls, 20 add, 16 change, 10 delete, 42 sync, 6 lose the state and 6 empty a place;
    // 50 is a sync.
    step.kind = roll < 20   ? StepKind::Add
                : roll < 36 ? StepKind::Change
                : roll < 46 ? StepKind::Delete
                : roll < 88 ? StepKind::Sync
                : roll < 94 ? StepKind::LoseState
                            : StepKind::Empty;
    const bool machineOnly = step.kind == StepKind::Sync || step.kind == StepKind::LoseState;
    // Relies on the two machines coming first in Place: a remainder of 2 leaves the server out.
    step.place = static_cast<Place>(random() % (machineOnly ? 2 : 3));
    // About a quarter of the syncs get a fault, and the added 1 steps over None.
    if (step.kind == StepKind::Sync && random() % 100 < 25)
      step.fault = static_cast<Fault>(1 + random() % 3);
    step.pick = static_cast<int>(random() % 64);
    c.steps.push_back(step);
  }
  return c;
}

std::string RunModelCase(const ModelCase& c, const ModelOptions& options) {
  return ModelRun(c, options).Run();
}

ModelCase ShrinkModelCase(ModelCase c, const ModelOptions& options) {
  // Chunks of steps taken away, halving their size, while the case still fails.
  for (std::size_t chunk = std::max<std::size_t>(1, c.steps.size() / 2);; chunk /= 2) {
    // After a removal the position stays, because the steps behind have moved up into the gap.
    // With 11 steps the chunks are 5, 2 and 1 long.
    for (std::size_t at = 0; at + chunk <= c.steps.size();) {
      ModelCase smaller = c;
      smaller.steps.erase(smaller.steps.begin() + static_cast<long>(at),
                          smaller.steps.begin() + static_cast<long>(at + chunk));
      // Any failure will do, so the shrunk case may fail in another way than the one given.
      if (!RunModelCase(smaller, options).empty()) {
        c = smaller;
      } else {
        at += chunk;
      }
    }
    // Leaves before the halving gives 0, which would take nothing away and never end.
    if (chunk == 1) break;
  }
  // Then each fault that is not needed.
  for (ModelStep& step : c.steps) {
    const Fault fault = step.fault;
    step.fault = Fault::None;
    // The fault goes back only if the case holds without it, so the case still fails after each
    // turn.
    if (RunModelCase(c, options).empty()) step.fault = fault;
  }
  return c;
}

}  // namespace calsync_test
