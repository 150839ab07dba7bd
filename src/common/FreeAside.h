// Large collections freed beside the clerk's work: the cells of a long report
// sheet, the rows of a long list. When their window closes (or a report is
// cleared for the next) they are kept aside on the program's own thread and
// freed there a slice of a few milliseconds at a time between its events, so
// that nothing the clerk does waits while a hundred thousand rows are freed
// one by one; a slice leaves nothing of its freeing for a later allocation
// to finish (FreeAside.cpp). They are never freed on another thread: a
// thread freeing what this one allocated makes every allocation of the
// program wait on it (a report built while a closed one was freed on the
// pool took several times as long). Work about to allocate much, a report's
// build, frees what waits first (FreeWaiting). Smaller collections, those
// given on another thread and any without a running program are freed at
// once.
#pragma once
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

inline constexpr qsizetype kFreedAside = 10000;
// the rows FreeWaiting frees by default (a few milliseconds' work of narrow
// rows)
inline constexpr qsizetype kFreedPerSlice = 4096;

// the rows kept aside that wait to be freed
qsizetype RowsWaitingToBeFreed();
// frees about `rows` of them now, a share from each collection waiting
void FreeWaiting(qsizetype rows = kFreedPerSlice);

namespace FreeAsideDetail {
// whether collections can be kept aside here and now
bool canKeep();
// keeps `items` elements aside, each of `rowsPerItem` rows; dropLast(n)
// frees the last n of them
void keep(qsizetype items, qsizetype rowsPerItem, std::function<void(qsizetype n)> dropLast);
} // namespace FreeAsideDetail

// frees `items`, a collection of `count` rows (left empty)
template <typename Items>
void FreeAside(Items& items, qsizetype count)
{
    const auto size = qsizetype(items.size());
    if (count < kFreedAside || size == 0 || !FreeAsideDetail::canKeep()) {
        items.clear();
        return;
    }
    auto aside = std::make_shared<Items>(std::move(items));
    items.clear();
    FreeAsideDetail::keep(size, std::max<qsizetype>(1, count / size), [aside](qsizetype n) {
        if constexpr (std::random_access_iterator<typename Items::iterator>) {
            aside->erase(aside->end() - n, aside->end());
        } else {
            for (; n > 0; --n)
                aside->erase(aside->begin());
        }
    });
}
