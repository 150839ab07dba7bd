// Right codes: every right column of Users, its codes with their captions,
// and the one test that every opener and command uses.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

struct RightCode {
    int code;
    QString caption;
    QList<int> hiddenInEditions;   // single boxes hidden by edition (report page)
};

struct RightColumn {
    QString column;          // the Users column, e.g. "AssetsPopedom"
    QString control;         // the check-box array of the rights editor, e.g. "C1"
    int page;                // page index of the rights editor
    std::vector<RightCode> codes;
};

struct RightPage {
    int index;
    QString caption;
    QList<int> takenAwayInEditions;
};

const std::vector<RightPage>& RightPages();
const std::vector<RightColumn>& RightColumns();   // the ten right strings, in the editor's order
const RightColumn* FindRightColumn(const QString& column);

// the right string of these codes: ascending, each two digits and ","
QString MakeRightString(QList<int> codes);
// the codes of a right string; pieces that are no number, and text after the
// last comma, are skipped
QList<int> ParseRightString(const QString& text);
// every code a column offers, as a right string
QString AllRights(const QString& column);
// true when the two-digit code occurs in the right string
bool HasRight(const QString& rightString, int code);

// the access level that an opener hands on: 2 when the write string holds
// its code, else 1 when the read string holds its code, else 0
int AccessLevel(const QString& readRights, int readCode, const QString& writeRights, int writeCode);
// tells the user that the module is not theirs (NoRightMsg)
void NoRight(QWidget* parent = nullptr);
