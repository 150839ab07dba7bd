#include "LogQuery.h"

#include "common/mdlDbConn.h"

#include <QSqlQuery>

namespace LogQuery {

QStringList ModuleNames(int edition)
{
    const bool assets = edition != 3;
    QStringList out;
    if (assets)
        out << QStringLiteral("资产报废登记") << QStringLiteral("资产采购登记") << QStringLiteral("资产管理")
            << QStringLiteral("资产借领还") << QStringLiteral("资产维修登记");
    out << QStringLiteral("员工管理") << QStringLiteral("员工状态管理");
    if (assets)
        out << QStringLiteral("存放位置设置") << QStringLiteral("计量单位设置") << QStringLiteral("资产用途设置");
    out << QStringLiteral("职务设置");
    if (assets)
        out << QStringLiteral("供应商管理");
    if (edition == 0)
        out << QStringLiteral("行政发文") << QStringLiteral("公司文件") << QStringLiteral("会议文件")
            << QStringLiteral("合同文件") << QStringLiteral("外来文件") << QStringLiteral("车辆信息")
            << QStringLiteral("出车记录") << QStringLiteral("车辆费用") << QStringLiteral("投保记录")
            << QStringLiteral("维修记录") << QStringLiteral("加班记录") << QStringLiteral("检查记录")
            << QStringLiteral("请假记录") << QStringLiteral("报销费用") << QStringLiteral("来访登记")
            << QStringLiteral("来往信函") << QStringLiteral("票务管理") << QStringLiteral("电话费用")
            << QStringLiteral("工作计划") << QStringLiteral("宿舍管理") << QStringLiteral("通讯录")
            << QStringLiteral("钥匙管理") << QStringLiteral("食堂管理") << QStringLiteral("常用网址");
    out << QStringLiteral("系统登录") << QStringLiteral("修改密码") << QStringLiteral("用户权限")
        << QStringLiteral("数据备份恢复");
    return out;
}

QStringList TypeNames()
{
    return {QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("借用"),
            QStringLiteral("领用"), QStringLiteral("归还"), QStringLiteral("备份"), QStringLiteral("登录")};
}

SqlCondition Condition(const Fields& f)
{
    SqlCondition c(QStringLiteral("LTime BETWEEN ? AND ?"),
                   {Db::dateTimeValue(f.start), Db::dateTimeValue(f.end)});
    const std::pair<const char*, const QString*> equal[] = {
        {"Users", &f.user}, {"ModuleName", &f.moduleName}, {"ComputerName", &f.computerName}, {"Type", &f.type}};
    for (const auto& [column, value] : equal)
        if (!value->isEmpty())
            c &= SqlCondition::equals(QString::fromLatin1(column), *value);
    return c;
}

const std::vector<Column>& Columns()
{
    static const std::vector<Column> c = {
        {"ID", "ID", 1005},           {"操作者", "Users", 1005},      {"操作时间", "LTime", 2085},
        {"计算机名", "ComputerName", 1005}, {"模块名称", "ModuleName", 1500}, {"操作类型", "Type", 1005},
        {"日志内容", "Memo", 10005},
    };
    return c;
}

qint64 DeleteRows(const SqlCondition& condition, qint64 newestId)
{
    QString sql = QStringLiteral("DELETE FROM Log");
    QVariantList params;
    (condition && SqlCondition(QStringLiteral("ID <= ?"), {newestId})).appendTo(sql, params);
    Db::Transaction tx;
    const qint64 n = Db::execCount(sql, params);
    tx.commit();
    return n;
}

} // namespace LogQuery

namespace {
// pages kept in memory at most; the grid shows a screen or two of them
constexpr int kCachedPages = 64;
}

LogModel::LogModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogModel::load(const SqlCondition& condition)
{
    QString sql = QStringLiteral("SELECT ID FROM Log");
    QVariantList params;
    condition.appendTo(sql, params);
    sql += QStringLiteral(" ORDER BY ID DESC");
    std::vector<qint64> ids;
    Db::forEachRow(sql, params, [&](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    beginResetModel();
    m_condition = condition;
    m_ids = std::move(ids);
    m_pages.clear();
    m_waits.reset();
    m_loaded = true;
    endResetModel();
}

void LogModel::clear()
{
    beginResetModel();
    m_ids.clear();
    m_pages.clear();
    m_waits.reset();
    m_condition = SqlCondition::never();
    m_loaded = false;
    endResetModel();
}

qint64 LogModel::id(int row) const { return row >= 0 && size_t(row) < m_ids.size() ? m_ids[size_t(row)] : 0; }

const QList<QStringList>& LogModel::page(int index) const
{
    auto it = m_pages.constFind(index);
    if (it != m_pages.constEnd())
        return *it;
    if (m_waits.mustWait(const_cast<LogModel*>(this), index, kPageRows, Db::waitForRows)) {
        static const QList<QStringList> blank(kPageRows);
        return blank;
    }
    if (m_pages.size() >= kCachedPages)
        m_pages.clear();
    const size_t first = size_t(index) * kPageRows;
    const size_t last = std::min(m_ids.size(), first + kPageRows) - 1;
    QList<QStringList> rows(qsizetype(last - first + 1));
    QHash<qint64, qsizetype> at;
    for (size_t i = first; i <= last; ++i)
        at.insert(m_ids[i], qsizetype(i - first));
    QString sql = QStringLiteral("SELECT ID, Users, LTime, ComputerName, ModuleName, Type, Memo FROM Log "
                                 "WHERE ID BETWEEN ? AND ?");
    QVariantList params = {m_ids[last], m_ids[first]};
    m_condition.appendTo(sql, params, SqlCondition::Clause::And);
    try {
        Db::forEachRow(sql, params, [&](const QSqlQuery& q) {
            const auto pos = at.constFind(q.value(0).toLongLong());
            if (pos == at.constEnd())
                return;
            rows[*pos] = {q.value(0).toString(),
                          q.value(1).toString(),
                          Db::toDateTime(q.value(2)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                          q.value(3).toString(),
                          q.value(4).toString(),
                          q.value(5).toString(),
                          q.value(6).toString()};
        });
    } catch (const DbError& e) {
        emit pageFailed(e.text);
    }
    return *m_pages.insert(index, rows);
}

QString LogModel::text(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_ids.size() || column < 0 || column >= columnCount())
        return QString();
    const QList<QStringList>& p = page(row / kPageRows);
    const QStringList& r = p.at(row % kPageRows);
    return column < r.size() ? r.at(column) : QString();
}

int LogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(LogQuery::Columns().size());
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return text(index.row(), index.column());
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(LogQuery::Columns()[size_t(section)].caption);
}
