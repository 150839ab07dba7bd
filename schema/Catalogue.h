// The table catalogue of an account set: every table and column, from which
// the DDL of both dialects is produced.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

enum class ColType { DbKey, ProgramKey, Integer, Text, LongText, Money, Real, YesNo, Picture, Date, DateTime };
enum class Dialect { SQLite, PostgreSQL };

struct ColumnDef {
    const char* name;
    ColType type;
    int length;          // text(n) only
    bool notNull;
    const char* defaultValue;   // nullptr = none
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
};

const std::vector<TableDef>& Catalogue();
const TableDef* FindTable(const QString& name);      // case-insensitive
const ColumnDef* FindColumn(const TableDef& t, const QString& name);

// columns that get an index of their own
QStringList IndexedColumns(const TableDef& t);

// CREATE TABLE and CREATE INDEX statements of the whole account set
QStringList SchemaStatements(Dialect d);
QString ColumnSqlType(const ColumnDef& c, Dialect d);
