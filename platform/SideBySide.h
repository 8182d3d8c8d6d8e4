#pragma once
// Independent jobs run side by side: job(0) on the calling thread, the
// others on threads of their own, all finished before it returns. The first
// failure (in the order of the jobs) is thrown again here.

#include <cstddef>
#include <functional>
#include <vector>

void RunSideBySide(int count, const std::function<void(int job)> &job);

// How many jobs of a long task are worth running side by side on this
// machine: at most `most`, and one on a single core.
int SideBySideJobs(int most);

// Where a long text of `size` bytes is cut into pieces of whole lines for
// jobs side by side: about one piece per `bytesPerPiece`, at most `most`,
// each but the last ending just after a line feed. The offsets begin with
// 0 and end with `size`; a short text is one piece.
std::vector<std::ptrdiff_t> PiecesOfWholeLines(const char *text, std::ptrdiff_t size, std::ptrdiff_t bytesPerPiece,
                                               int most);
