// Loading, storing and logging over a register description: the grid query
// with its bound values, the grid rows and totals read straight from the
// forward-only query, the grouping values, the record of the edit window, the
// input check, and the insert, update and delete, each with its log row in
// one transaction. Callable from a test without a window.
#pragma once
#include "GridModel.h"
#include "Register.h"
#include "SqlCondition.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>

namespace Register {

// told when an update or delete finds its row no longer there
inline const QString kRecordGone = QStringLiteral("该记录已被他人删除或修改");
// told when a hook of a save or a delete returned false
inline const QString kHookRefused = QStringLiteral("关联记录写入失败");
// the key list's item that restricts nothing
inline const QString kAllKeys = QStringLiteral("全部");

// the logged-in user's level for the register: 2 write, 1 read, 0 none; 2
// for a register that names no rights
int AccessLevel(const Description& d);

// ---- values as shown and stored ----------------------------------------------

// a stored value as the windows show it (Null as ""; a time of day as
// "hh:mm:ss" without its day)
QString ShowValue(Kind kind, const QVariant& stored);
// a typed text as it is stored: texts as typed; an empty number, amount or
// date is Null; a number or amount read as every typed number is
// (IsNumeric), a number with a fraction as a double, else as a 64-bit
// integer; nullopt when the text is none of them or its value does not fit
// the column (beyond the 64-bit range, beyond what money holds). A time of
// day is stored on the day its text gives, a time alone on 1899-12-30 (a
// save gives it the day of its date field).
std::optional<QVariant> StoredValue(Kind kind, const QString& typed);
// a typed text as the field stores it: StoredValue of its kind, and a
// whole number refuses a fraction ("2.5"); nullopt when refused
std::optional<QVariant> FieldValue(const EditField& f, const QString& typed);
// the time of day of a text: a date-time's time or a time alone ("9:05",
// "09:05:30"); invalid when it holds none
QTime TimeOfDay(const QString& text);

// ---- lists of values -------------------------------------------------------------

// the statement that reads the values of a source for a column, and the
// column it reads them from; nullopt for a source that reads nothing (None,
// Now)
struct ValuesStatement {
    QString sql;
    QString column;
};
std::optional<ValuesStatement> ValuesOf(const Description& d, Values source, const QString& column);

// ---- the grid and its list ---------------------------------------------------------

// the values of the grouping list for a kind, each once, ordered; stored
// empty texts and Null make one group "". Throws DbError.
QStringList GroupValues(const Description& d, const Grouping& g);
// the grid condition of a group: no value (全部) restricts nothing; the
// empty group takes the rows whose value is empty or Null
SqlCondition GroupCondition(const Grouping& g, const std::optional<QString>& value);
// the key list of a KeyList register: the values of its other table's
// column, each once, as the database returns them (Null as ""); the grid
// condition of a chosen key: "全部" (or none) restricts nothing, any other
// text takes the rows whose field equals it. Throws DbError.
QStringList KeyValues(const Description& d);
SqlCondition KeyCondition(const Description& d, const std::optional<QString>& key);
// the condition of the query bar: the field's text holds the typed text
// (typed % and _ are wildcards unless the field matches them literally,
// ' and [ plain text), a number or amount
// equals it, a date takes that day (a date kept as text: its text in either
// stored form), a date-time equals the typed date and
// time (a date alone is its midnight); an empty text restricts nothing;
// nullopt when the text is no number, amount, date or date-time
std::optional<SqlCondition> QueryCondition(const QueryField& f, const QString& typed);

// the grid's header: the description's columns (a totalled text column
// holds numbers)
QList<GridModel::Column> GridColumns(const Description& d);
// the grid's statement: the columns and the key, the condition, the order
struct Statement {
    QString sql;
    QVariantList params;
};
Statement GridStatement(const Description& d, const SqlCondition& condition);
// runs the grid statement and loads its rows into the model in one load, with
// the 合计 row when the register totals columns. Throws DbError.
void LoadGrid(const Description& d, const SqlCondition& condition, GridModel& model);
// the same rows and 合计 row, read as the list window shows them: the keys of
// every row in the grid's order (and each row's totalled cells, which the 合计
// row follows) at once, the other cells a page at a time as they are shown
// (GridModel::RowSource). Throws DbError.
void LoadGridPaged(const Description& d, const SqlCondition& condition, GridModel& model);

// ---- names -----------------------------------------------------------------------
// A description names its fields and columns, never their places: a field by
// its column (a box with no column by its control), a grid column by its
// table column. The places are looked up here; where a description's own
// name must be there (its layout, its key's place, its log text) an unknown
// one asserts, and the contract test checks every description's names.

// the index of the field with the name: the stored field with that column,
// else the field with that control; -1 when there is none
int FieldIndex(const Description& d, const QString& name);
// the index of the grid column (0 = the first data column) of the table
// column; -1 when there is none
int ColumnIndex(const Description& d, const QString& column);
// the fields as the edit window lays them out: those the layout names, in
// its order, then the rest in the fields' order
QList<int> LayoutOrder(const Description& d);
// the number of data columns before the grid's hidden key; -1: after the last
int KeyPosition(const Description& d);

// ---- the edit window's record ----------------------------------------------------

// the text a field takes from its product when a factor changes, from the
// texts of the fields: the factors multiplied exactly (MultiplyTyped). An
// amount box shows it as money ("0.00"); a proposed box as the exact product
// in plain figures ("7.5", "120", 3 × 0.33333 "0.99999"), which the save
// stores as the column keeps it. Either shows the product whatever its size.
QString ProductText(const Description& d, int field, const QStringList& values);
// the texts of the edit fields of a record, in the description's order;
// nullopt when the record is gone. Throws DbError.
std::optional<QStringList> LoadRecord(const Description& d, qint64 id);
// the stored bytes of the description's pictures, in their order (empty
// where a picture column is Null); nullopt when the record is gone. Throws DbError.
std::optional<QList<QByteArray>> LoadPictures(const Description& d, qint64 id);

// the first problem of the typed texts: a required field holding nothing but
// blanks (checked first, in field order), then a combo that must hold one of
// its items holding another text, then a text that is no number, amount or
// date, with an amount beyond what the program writes told as its caption
// and "超出范围", then an amount box whose product is beyond it (the same
// words, told at the last factor). A proposed amount is held to it by its
// own text, whatever its factors multiply to.
struct InputProblem {
    // how the problem is told
    enum class Told {
        Required,   // the required-field message (exclamation)
        NotAnItem,  // caption + "不存在,请重新选择输入" (exclamation)
        Plain,      // the message alone (critical): kNumberNeeded, an amount or a product beyond what is written
        Failure     // label ":" text, as a failure of the save
    };
    int field = -1;
    Told told = Told::Required;
    QString message;
};
std::optional<InputProblem> CheckInput(const Description& d, const QStringList& values);

// ---- writes and their log texts -------------------------------------------------------

// "【增加】"/"【修改】" and, for each field, " label:text" (label without blanks)
QString EditLogText(const Description& d, bool adding, const QStringList& values);
// "【删除】" and, for each grid column, " caption:text", then " :" and the key
// (unless the register logs no key)
QString DeleteLogText(const Description& d, const QStringList& cells, const QString& key);

enum class WriteResult { Done, Missing };
// adds (adding) or changes record id with the typed texts (a time of day on
// the day of its date field, and the YearMonth of a register that keeps one)
// and its log row, in one transaction; Missing when the changed row is gone
// (nothing written). The extra columns are bound into the same INSERT or
// UPDATE. In the same transaction the description's beforeSave runs before
// the row is written, its afterSave and then the extras' hook after it; a
// hook's false or exception rolls back the row and writes no log row.
// The new key goes to savedId. Throws DbError (and rolls back) on failure; the
// texts must have passed CheckInput (an amount or a product beyond what the
// program writes is refused here too, before anything is written).
WriteResult SaveRecord(const Description& d, bool adding, qint64 id, const QStringList& values,
                       qint64* savedId = nullptr);
WriteResult SaveRecord(const Description& d, bool adding, qint64 id, const QStringList& values,
                       const SaveExtras& extras, qint64* savedId = nullptr);
// deletes record id with the log row in one transaction; Missing when the
// row is gone (nothing logged). Throws DbError. The hooks run around the
// row's delete (the description's own deleteHooks serve the plain
// DeleteRecord); a hook's false or exception deletes nothing.
WriteResult DeleteRecord(const Description& d, qint64 id, const QString& logMemo);
WriteResult DeleteRecord(const Description& d, qint64 id, const QString& logMemo, const DeleteHooks& hooks);

} // namespace Register
