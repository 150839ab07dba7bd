// The ticket register over the synthetic set's 100,000 tickets: the list
// window as it opens on its types (every ticket in the grid with its amounts
// and the 合计 row), beside the bare cost of its two queries.
#include "BenchSet.h"

#include "office/FeeRegisters.h"

namespace {

void BM_TicketListOpen(benchmark::State& state)
{
    registerListOpen(state, "frmTicket");
}
BENCHMARK(BM_TicketListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_TicketListQueries(benchmark::State& state) { registerListQueries(state, OfficeTicketRegister()); }
BENCHMARK(BM_TicketListQueries)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
