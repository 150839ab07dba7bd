// The ticket register over the synthetic set's 100,000 tickets: the list
// window as it opens on its types (every ticket in the grid with its amounts
// and the 合计 row), beside the bare cost of its two queries; and 生成报表 of
// the whole list as the clerk sees it.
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

void BM_TicketListReportShown(benchmark::State& state) { gridReportShown(state, "frmTicket"); }
BENCHMARK(BM_TicketListReportShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
