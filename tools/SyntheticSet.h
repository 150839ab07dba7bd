// A large synthetic account set for the benchmarks: an asset catalogue with
// its items, departments three levels deep with their staff, loans (some of
// them open), suppliers of many types, leave records over many months,
// the tickets bought, the canteen's purchases, a long operation log,
// vehicles with their costs, administrative dispatches and the seals taken
// out.
// The same sizes give the same rows.
#pragma once
#include <QString>

namespace SyntheticSet {

struct Sizes {
    qint64 items = 100000;
    int majorClasses = 40;
    int minorClasses = 400;      // spread evenly over the major classes
    qint64 employees = 10000;
    int departments = 200;       // three levels: 10 + 40 + the rest
    qint64 loans = 50000;
    qint64 openLoans = 20000;    // of the loans, lent out and not returned; the
                                 // others returned and issued by turns
    qint64 dueLoans = 5000;      // of the open loans, past their planned return date (the others due in 2099)
    qint64 endedContracts = 1000;   // current employees whose labour contract has ended (the others end in 2099)
    qint64 logRows = 1000000;
    qint64 suppliers = 100000;
    int supplierTypes = 50;      // the suppliers spread evenly over them
    qint64 leaves = 100000;      // Attendance rows
    int leaveMonths = 120;       // the leaves spread evenly over them
    // the vehicle register and the vehicles' costs (CarFee rows, spread over
    // the plates and over ten years)
    qint64 vehicles = 1000;
    qint64 carFees = 100000;
    qint64 dispatches = 100000;  // Files rows (行政发文) over ten years, in a dozen types
    qint64 tickets = 100000;     // Ticket rows: the four types and a few typed ones,
                                 // quantities 1 to 100, prices with cents, every fiftieth without a price
    qint64 refectories = 100000; // Refectory rows (canteen purchases): ten kinds over ten years,
                                 // quantities with halves, prices with cents, now and then an amount typed over
    qint64 seals = 100000;       // Seal rows: taken out over ten years, most returned
                                 // (every tenth kept out, every hundredth lost)
    // the planner statistics (ANALYZE) kept in the set; without them the set
    // is what a clerk's set filled through the program is before its first
    // ANALYZE, and the queries must be shaped so as not to need them
    bool statistics = true;
};

// writes a new SQLite account set with these rows at path (which must not
// exist); throws DbError
void create(const QString& path, const Sizes& sizes = {});

// the path of the synthetic set of these sizes in folder (the system's
// temporary folder when empty), made on first use and kept for later runs;
// throws DbError
QString ensure(const Sizes& sizes = {}, const QString& folder = {});

} // namespace SyntheticSet
