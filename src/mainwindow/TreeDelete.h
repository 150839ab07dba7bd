// The delete commands of the tree's pop-up menu: a major class, a minor
// class, an asset item, a department or an employee leaves the account set
// in one transaction with its log row. What the tree showed is checked again
// inside the transaction under the record's row lock, which every write
// adding a child takes too, so a child that another clerk added since the
// tree was built, or is adding at this moment, refuses the delete.
#pragma once
#include <QString>
#include <optional>

namespace TreeDelete {

enum class Command { MajorClass, MinorClass, Asset, Department, Employee };

struct Texts {
    QString handler;       // the menu item's handler, named in error messages
    QString refusal;       // the node has children
    QString confirmation;  // no loan rows
    QString gone;          // the record is no longer in the account set
    QString moduleName;    // of the log row
    QString label;         // the log memo, followed by the node's text
};
const Texts& texts(Command c);
// the right string of the logged-in user that the command tests
const QString& rightString(Command c);

// what the confirmation depends on: the asset number of an item, and
// whether the item or the employee has loan rows of any state; and whether
// the account set holds children of the record already (refused unasked)
struct LookUp {
    QString assetNumber;
    bool hasLoans = false;
    bool hasChildren = false;
};
// nullopt when the asset item is no longer in the account set; throws DbError
std::optional<LookUp> lookUp(Command c, const QString& key);
// the question asked before the delete
QString confirmation(Command c, const LookUp& l);

enum class Outcome { Deleted, Refused, Gone };
// runs the delete of the node with this key and text in one transaction with
// its log row; Refused when the account set holds children now (or loan rows
// the user was not asked about), Gone when the record has gone. Throws
// DbError after the transaction was rolled back.
Outcome run(Command c, const QString& key, const QString& nodeText, const LookUp& l);

} // namespace TreeDelete
