/*
 * Holds the fixed table of rights and turns sets of right codes into text and back. A rights
 * string is a run of two-digit codes, each closed by a comma, such as "11,12,". The table is built
 * once on first use; the lookup of a column and the string of all its rights read from it. The
 * checks work on the strings alone and never consult the table, so a code means something only
 * together with the column whose string it came from.
 */
#include "Rights.h"

#include "UiSeam.h"
#include "mdlVariable.h"

#include <algorithm>

namespace {

// Numbers the names consecutively from first, so a name's place in its list is its code: with
// first 11, the five file names get 11 to 15. Inserting or reordering names shifts the codes after
// them, and existing rights strings would then grant something else; append new names at the end.
std::vector<RightCode> twoLevel(const QStringList& names, int first, const QString& suffix)
{
    std::vector<RightCode> out;
    int code = first;
    for (const QString& n : names)
        out.push_back({code++, n + suffix, {}});
    return out;
}

// The number after each "C" tag is the index of a page in RightPages. A write column and its read
// column share the page and the codes, and differ in column and suffix; AssetsPopedom and
// ManPopedom instead keep both levels in one column under different codes.
std::vector<RightColumn> build()
{
    const QStringList files = {QStringLiteral("公司文件"), QStringLiteral("行政发文"), QStringLiteral("会议文件"),
                               QStringLiteral("合同文件"), QStringLiteral("外来文件")};
    const QStringList cars = {QStringLiteral("车辆管理"), QStringLiteral("任务出车"), QStringLiteral("车辆费用"),
                              QStringLiteral("投保记录"), QStringLiteral("维修记录")};
    const QStringList office = {
        QStringLiteral("请假记录"), QStringLiteral("加班记录"), QStringLiteral("宿舍管理"), QStringLiteral("食堂管理"),
        QStringLiteral("钥匙管理"), QStringLiteral("检查记录"), QStringLiteral("来访登记"), QStringLiteral("票务管理"),
        QStringLiteral("电话费用"), QStringLiteral("报销费用"), QStringLiteral("来往信函"), QStringLiteral("通讯录"),
        QStringLiteral("工作计划"), QStringLiteral("印章管理"), QStringLiteral("放行条登记")};
    const QString w = QStringLiteral("[修改]");
    const QString r = QStringLiteral("[只读]");
    const QList<int> e123 = {1, 2, 3};
    // Codes must stay between 10 and 99, since HasRight refuses others, and be unique within their
    // column.
    return {
        {QStringLiteral("AssetsPopedom"), QStringLiteral("C1"), 0,
         {{11, QStringLiteral("资产类[修改]"), {}},
          {12, QStringLiteral("供应商管理[修改]"), {}},
          {13, QStringLiteral("计量单位设置[修改]"), {}},
          {14, QStringLiteral("存放位置设置[修改]"), {}},
          {15, QStringLiteral("资产用途设置[修改]"), {}},
          {16, QStringLiteral("资产借用"), {}},
          {17, QStringLiteral("资产归还"), {}},
          {18, QStringLiteral("资产领用"), {}},
          {19, QStringLiteral("资产类[只读]"), {}},
          {20, QStringLiteral("供应商管理[只读]"), {}},
          {21, QStringLiteral("计量单位设置[只读]"), {}},
          {22, QStringLiteral("存放位置设置[只读]"), {}},
          {23, QStringLiteral("资产用途设置[只读]"), {}}}},
        {QStringLiteral("ManPopedom"), QStringLiteral("C2"), 1,
         {{11, QStringLiteral("员工类[修改]"), {}},
          {12, QStringLiteral("员工离职管理[修改]"), {}},
          {13, QStringLiteral("职务设置[修改]"), {}},
          {14, QStringLiteral("员工类[只读]"), {}},
          {15, QStringLiteral("员工离职管理[只读]"), {}},
          {16, QStringLiteral("职务设置[只读]"), {}}}},
        {QStringLiteral("FilePopedom"), QStringLiteral("C3"), 2, twoLevel(files, 11, w)},
        {QStringLiteral("FilePopedomRead"), QStringLiteral("C31"), 2, twoLevel(files, 11, r)},
        {QStringLiteral("CarPopedom"), QStringLiteral("C7"), 3, twoLevel(cars, 11, w)},
        {QStringLiteral("CarPopedomRead"), QStringLiteral("C71"), 3, twoLevel(cars, 11, r)},
        {QStringLiteral("OfficePopedom"), QStringLiteral("C4"), 4, twoLevel(office, 11, w)},
        {QStringLiteral("OfficePopedomRead"), QStringLiteral("C41"), 4, twoLevel(office, 11, r)},
        {QStringLiteral("OtherPopedom"), QStringLiteral("C5"), 5,
         {{11, QStringLiteral("用户权限"), {}},
          {12, QStringLiteral("数据备份"), {}},
          {13, QStringLiteral("套帐初始化"), {}}}},
        {QStringLiteral("ReportPopedom"), QStringLiteral("C6"), 6,
         {{11, QStringLiteral("资产借用查询"), {3}},
          {12, QStringLiteral("资产资料查询"), {3}},
          {13, QStringLiteral("资产采购查询"), {3}},
          {14, QStringLiteral("资产报废查询"), {3}},
          {15, QStringLiteral("资产维修查询"), {3}},
          {16, QStringLiteral("资产标签打印"), {3}},
          {17, QStringLiteral("员工档案查询"), {}},
          {18, QStringLiteral("员工档案图例"), {}},
          {31, QStringLiteral("车辆信息查询"), e123},
          {32, QStringLiteral("任务出车查询"), e123},
          {33, QStringLiteral("车辆费用查询"), e123},
          {34, QStringLiteral("投保记录查询"), e123},
          {35, QStringLiteral("维修记录查询"), e123},
          {41, QStringLiteral("来访登记查询"), e123},
          {42, QStringLiteral("票务信息查询"), e123},
          {43, QStringLiteral("电话费用查询"), e123},
          {44, QStringLiteral("报销费用查询"), e123},
          {45, QStringLiteral("来往信函查询"), e123},
          {46, QStringLiteral("通讯录查询"), e123},
          {47, QStringLiteral("宿舍费用查询"), e123},
          {51, QStringLiteral("日志查询"), {}}}},
    };
}

} // namespace

const std::vector<RightPage>& RightPages()
{
    static const std::vector<RightPage> pages = {
        {0, QStringLiteral("资产权限"), {3}},   {1, QStringLiteral("员工权限"), {}},
        {2, QStringLiteral("文件权限"), {1, 2, 3}}, {3, QStringLiteral("车辆权限"), {1, 2, 3}},
        {4, QStringLiteral("办公权限"), {1, 2, 3}}, {5, QStringLiteral("其他权限"), {}},
        {6, QStringLiteral("报表权限"), {}},
    };
    return pages;
}

const std::vector<RightColumn>& RightColumns()
{
    static const std::vector<RightColumn> cols = build();
    return cols;
}

// Ignores case and returns null for an unknown column. The pointer stays valid, as it points into
// the static table, which is never changed after it is built.
const RightColumn* FindRightColumn(const QString& column)
{
    for (const auto& c : RightColumns())
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString MakeRightString(QList<int> codes)
{
    // Sorting comes first because unique drops only adjacent duplicates: {12, 11, 12} becomes
    // "11,12,". The list is a copy, so the caller's order is untouched.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    QString out;
    for (int c : codes)
        out += QStringLiteral("%1,").arg(c, 2, 10, QLatin1Char('0'));
    return out;
}

QList<int> ParseRightString(const QString& text)
{
    QList<int> out;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A code counts only once its comma is reached, so an unclosed tail is dropped: "11,12"
        // gives just 11. Empty or non-numeric pieces are skipped.
        if (text[i] != QLatin1Char(','))
            continue;
        bool ok = false;
        const int code = text.mid(start, i - start).trimmed().toInt(&ok);
        if (ok)
            out << code;
        start = i + 1;
    }
    return out;
}

// An unknown column gives an empty string, which grants nothing.
QString AllRights(const QString& column)
{
    const RightColumn* c = FindRightColumn(column);
    if (!c)
        return {};
    QList<int> codes;
    for (const auto& rc : c->codes)
        codes << rc.code;
    return MakeRightString(codes);
}

bool HasRight(const QString& rightString, int code)
{
    // Outside two digits the search text would not fit the stored form: 5 is written "05," but
    // would be sought as "5,".
    if (code < 10 || code > 99)
        return false;
    const QString needle = QString::number(code) + QLatin1Char(',');
    // codes are two digits each followed by ",", so only whole codes match
    for (int p = rightString.indexOf(needle); p >= 0; p = rightString.indexOf(needle, p + 1))
        if (p == 0 || rightString[p - 1] == QLatin1Char(','))
            return true;
    return false;
}

// Write is tested last and wins, even without the read right. Both strings may be the same
// column's when its read and write codes differ.
int AccessLevel(const QString& readRights, int readCode, const QString& writeRights, int writeCode)
{
    int level = 0;
    if (HasRight(readRights, readCode))
        level = 1;
    if (HasRight(writeRights, writeCode))
        level = 2;
    return level;
}

// Only tells the user; the caller must itself abandon the refused action.
void NoRight(QWidget* parent)
{
    Ui::msg(NoRightMsg, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
}
