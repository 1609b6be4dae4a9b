// The double-dummy solver. Only full deals go to it: it misjudges one-card endings, and a
// faulty deal after a good one can bring it down.
#pragma once

#include "core/bridge/DoubleDummy.h"

#include <iosfwd>
#include <optional>
#include <vector>

// One answer per question, in order: nothing for a deal that is not full or that the solver
// refused.
std::vector<std::optional<DoubleDummy>>
SolveDoubleDummy(const std::vector<DoubleDummyQuestion>& questions);

// Loads the solver; false, with one line on `err` that says why, when it cannot be loaded.
bool DoubleDummySolverReady(std::ostream& err);
// Whether the solver's library was loaded. Once it is, the program must end with _Exit: the
// library, which cannot be unloaded, frees its tables at exit after its own objects have gone.
bool DoubleDummySolverLoaded();
