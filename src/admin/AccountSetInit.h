// Emptying an account set for a fresh start: the register tables of the
// edition are emptied and the LastID counters of those tables set back to 0,
// in one transaction with its log row.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace AccountSetInit {

// the tables the edition empties, in the order they are emptied
QStringList Tables(int edition);
// the LastID counters of those tables (the others keep their numbers, so a
// number an edition does not reset is never handed out twice)
QStringList Counters(int edition);
// every statement, in order: the deletes, the counters' reset where the
// edition's list has it
QStringList Statements(int edition);

// runs the statements and writes the log row in one transaction on DataLink,
// then analyses the emptied tables afresh on a stand-alone set;
// progress(step, steps) after each statement. All or nothing: throws DbError
// (nothing changed) on any failure, also when LastID has no row.
void Run(int edition, const std::function<void(int step, int steps)>& progress = {});

} // namespace AccountSetInit
