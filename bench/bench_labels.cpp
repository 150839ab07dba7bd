// The asset label sheet of 1,000 ticked items over the large synthetic
// account set: the whole build (every item read afresh, ten ruled rows a
// label) beside the bare cost of the statements that read the items.
#include "BenchSet.h"

#include "assets/PrintTagSheet.h"
#include "common/mdlVariable.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr size_t kTicked = 1000;

// the first 1,000 items of the tree, as ticking their classes gives them
const std::vector<PrintTag::Label>& tickedLabels()
{
    static std::vector<PrintTag::Label> labels;
    if (labels.empty()) {
        std::vector<PrintTag::Node> nodes;
        PrintTag::LoadCatalogue(nodes);
        for (const PrintTag::Node& n : nodes)
            if (PrintTag::IsItemKey(n.key) && labels.size() < kTicked)
                labels.push_back({n.key, n.text});
    }
    return labels;
}

void BM_LabelSheet(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const std::vector<PrintTag::Label>& labels = tickedLabels();
    const PrintTag::Signature sign{UnitName, QStringLiteral("管理员"), QDate(2024, 6, 7)};
    for (auto _ : state) {
        auto sheet = std::make_unique<ReportSheet>();
        PrintTag::BuildSheet(*sheet, labels, sign);
        benchmark::DoNotOptimize(sheet->lastRow());
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.counters["labels"] = double(labels.size());
}
BENCHMARK(BM_LabelSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabelSheetQueries(benchmark::State& state)
{
    if (!openSet(state))
        return;
    const std::vector<PrintTag::ItemQuery> queries = PrintTag::ItemQueries(tickedLabels());
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const PrintTag::ItemQuery& q : queries)
            rows += readEveryValue(q.sql, q.params);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LabelSheetQueries)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
