// Large collections freed beside the program: the cells of a long report
// sheet or the rows of a long list go to a thread of the global pool, so that
// closing their window, or the next fill of it, does not wait while a hundred
// thousand rows are freed one by one (the program waits for them when it
// ends). Smaller ones, and any without a running program, are freed at once.
#pragma once
#include <QCoreApplication>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

inline constexpr qsizetype kFreedAside = 10000;

// frees `items`, a collection of `count` rows (left empty)
template <typename Items>
void FreeAside(Items& items, qsizetype count)
{
    if (count >= kFreedAside && QCoreApplication::instance()) {
        auto aside = std::make_shared<Items>(std::move(items));
        QThreadPool::globalInstance()->start([aside] { aside->clear(); });
    }
    items.clear();
}
