#pragma once
#include <functional>

#include "sync/engine/round.h"

// The last step of a sync: the token to keep and the state saved.
namespace calsync::engine {

// The token listed is from before this sync's own writes, so the next sync
// would list them back and save the state again for nothing. When the
// changes since that token are ours alone, the newer token is kept
// (round.caughtUp): the next sync with nothing changed writes nothing.
// Anything else (a change from elsewhere, a failure) keeps the older
// token, always safe. done is called once the answer is in, or at once.
void CatchUp(CalDavClient& client, Round& round, std::function<void()> done);

// What was done (all of it, or up to a failure) is kept in the state; the
// token advances only when every item is settled. A state that cannot be
// saved becomes the report's error where there was none.
void KeepState(Round& round);

}  // namespace calsync::engine
