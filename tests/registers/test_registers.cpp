// Every register of the list/edit window family, held to the table catalogue
// and run through the same cases on both backends: add, change and delete
// with their log rows, the read-only level, typed ' % _ [ in texts, groups and
// searches (numbers and dates grouped too), values that are no date or
// number, numbers as a clerk types them (thousands, beyond a column, over a
// selection, in the query bar), required fields, a date left empty, and a
// record that another clerk deleted meanwhile; and the fields of their own kinds: attachments, combos
// that must hold an item, computed boxes, fixed query offers, literal
// searches, drop-down lists and first texts, whole numbers, numbers searched
// as text, sorted offers, grid columns computed from two others. A new
// register adds a row to registers(), not a test.
#include "GridCells.h"
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "admin/WebRegister.h"
#include "custody/CanteenRegisters.h"
#include "custody/HouseRegisters.h"
#include "custody/KeyRegisters.h"
#include "custody/PlanRegisters.h"
#include "custody/SealRegisters.h"
#include "office/FeeRegisters.h"
#include "office/OfficeRegisters.h"
#include "vehicles/VehicleRegisters.h"
#include "documents/DocumentRegisters.h"
#include "assets/PurveyRegister.h"
#include "personnel/LeaveRegisters.h"
#include "common/GridModel.h"
#include "common/RegisterBuilders.h"
#include "common/RegisterStore.h"
#include "common/TypedAmount.h"
#include "common/Twips.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/PendingPicture.h"
#include "dialogs/PictureFile.h"
#include "dialogs/RegisterListWindow.h"
#include "dialogs/frmScan.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "mainwindow/RegisterWindows.h"
#include "mainwindow/WindowTable.h"
#include "mainwindow/frmMain.h"
#include "schema/Catalogue.h"
#include "widgets/NumberKeys.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

using namespace Fixture;
using namespace Fixture::RegisterRun;
using Controls::button;
using Controls::child;
using Controls::combo;
using Register::EditField;
using Register::Kind;

namespace {

// the one register with hooks that fail: the vehicles of frmCar with a save
// hook that fails while hookFails is set (after writing a cost row, which
// the rollback takes back) and a delete that takes the cost rows of the
// vehicle's plate with it; a real register's hook fails only when a row
// it needs has gone (a vehicle's records, test_vehicleregisters)
bool hookFails = false;

const Register::Description& FailingCarRegister()
{
    static const Register::Description d = [] {
        Register::Description r = CarRegister();
        r.afterSave = [](const Register::SavedRow& row) {
            if (!hookFails)
                return true;
            Db::exec(QStringLiteral("INSERT INTO CarFee (Number) VALUES (?)"), {row.values.value(0)}, row.db);
            return false;
        };
        r.deleteHooks.before = [](const Register::DeletedRow& row) {
            Db::exec(QStringLiteral("DELETE FROM CarFee WHERE Number = (SELECT Number FROM Car WHERE ID = ?)"), {row.id},
                     row.db);
            return !hookFails;
        };
        return r;
    }();
    return d;
}

// an edit window that adds a hook of its own to the save: a counter raised
// in the save's transaction (as a proposed document number raises its own)
class CountingEdit : public RegisterEditWindow {
public:
    using RegisterEditWindow::RegisterEditWindow;

protected:
    std::optional<Register::SaveExtras> SaveExtras() override
    {
        std::optional<Register::SaveExtras> extras = RegisterEditWindow::SaveExtras();
        if (extras)
            extras->hook = [](const Register::SavedRow& row) { return Db::NextLastID(QStringLiteral("Files"), row.db) > 0; };
        return extras;
    }
};

// the failing vehicles with an edit window of their own
RegisterListWindow* failingCarList()
{
    return MakeRegisterList({"frmCar", "frmCar1", &FailingCarRegister,
                             [](QWidget* parent) { return new CountingEdit(FailingCarRegister(), parent); }});
}

struct RegisterCase {
    const char* name;
    const char* window;       // the list window, opened by its name through the window table
    const char* editWindow;   // the edit window that its 增加 and 修改 open
    // the log memo of adding the record of samples(d, "甲")
    const char* addedMemo;
    // a register whose memo joins fields: the memo of changing to samples(d, "乙")
    // (none: the added memo with the changed texts)
    const char* changedMemo = nullptr;
    // a register with its own refusal of a text that is no number
    const char* badNumberMessage = nullptr;
    // a register whose grid shows a column no field holds: the memo of
    // deleting the record of samples(d, "乙")
    const char* deletedMemo = nullptr;
    RegisterWindows registration() const
    {
        const RegisterWindows* r = FindRegisterWindows(QLatin1String(window));
        if (!r)
            qFatal("no register %s", window);
        return *r;
    }
    const Register::Description& description() const { return registration().description(); }
    // the list window, loaded at the current PopedomLevel
    RegisterListWindow* open() const
    {
        return openRegister(QLatin1String(window)).release();
    }
};

const QList<RegisterCase>& registers()
{
    static const QList<RegisterCase> t = {
        {"suppliers", "frmPurvey", "frmPurvey1",
         "【增加】 公司:甲'%_[Inc 类型:甲'%_[Type 姓名:甲'%_[Name 性别:甲'%_[Sex 职务:甲'%_[Duty 电话:甲'%_[Tel "
         "传真:甲'%_[Fax 手机:甲'%_[Handset 电子邮件:甲'%_[Email 腾讯QQ:甲'%_[QQ 微软MSN:甲'%_[Msn 邮编:甲'%_[Post "
         "地址:甲'%_[Address 备注:甲'%_[Memo"},
        {"web addresses", "frmWeb", "frmWeb1",
         "【增加】 网址:甲'%_[Name 类型:甲'%_[Type 说明:甲'%_[Memo"},
        {"leave", "frmAttendance", "frmAttendance1",
         "【增加】 姓名:甲'%_[Name 类型:甲'%_[Type 部门:甲'%_[Branch 开始时间:2024-03-05 09:00:00 "
         "结束时间:2024-03-05 09:00:00 时间总数:甲'%_[Hours 审核:甲'%_[Sender1 批准:甲'%_[Sender2 备注:甲'%_[Memo"},
        {"overtime", "frmAddClass", "frmAddClass1",
         "【增加】 姓名:甲'%_[Name 加班原因:甲'%_[Thing 部门:甲'%_[Branch 加班时段类型:甲'%_[Type "
         "开始时间:2024-03-05 09:00:00 结束时间:2024-03-05 09:00:00 时间总数:甲'%_[Hours 审核人:甲'%_[Sender1 "
         "批准人:甲'%_[Sender2 备注:甲'%_[Memo"},
        // the money registers of the office
        {"frmTicket", "frmTicket", "frmTicket1",
         "【增加】 姓名:甲'%_[Name 类型:甲'%_[Type 票次:甲'%_[Tname 购买时间:2024-03-05 单价:3.50 "
         "事情:甲'%_[Mission 数量:12 总金额:42.00 起点:甲'%_[StartAddress 终点:甲'%_[LastAddress 备注:甲'%_[Memo"},
        {"frmTel", "frmTel", "frmTel1",
         "【增加】 电话号码:甲'%_[Name 类型:甲'%_[Type 部门:甲'%_[Branch 使用人:甲'%_[Users 年份:2006 月份:12 "
         "缴费金额:3.50 备注:甲'%_[Memo"},
        {"frmMoney", "frmMoney", "frmMoney1",
         "【增加】 费用名称:甲'%_[Name 类型:甲'%_[Type 报销时间:2024-03-05 报销金额:3.50 收费单位:甲'%_[Unit "
         "报销部门:甲'%_[Branch 报销人:甲'%_[Executer 审核人:甲'%_[Assessor 备注:甲'%_[Memo"},
        // the document registers
        {"administrative dispatches", "frmFile", "frmFile1",
         "【增加】 发文名称:甲'%_[Name 类型:甲'%_[Type 发文编号:甲'%_[Fno 机密程度:甲'%_[Secret 发布时间:2024-03-05 "
         "发布部门:甲'%_[Branch 审核:甲'%_[Sender3 批准:甲'%_[Sender4 报送:甲'%_[Sender1 抄送:甲'%_[Sender2 "
         "附件:甲'%_[Link 详细内容:甲'%_[Memo"},
        {"meeting files", "frmMeeting", "frmMeeting1",
         "【增加】 会议主题:甲'%_[Name 类型:甲'%_[Type 会议编号:甲'%_[FNo 会议时间:2024-03-05 09:00:00 09:00:00 "
         "地点:甲'%_[Address 记录人:甲'%_[Writer 主持人:甲'%_[Prolocutor 缺席人员:甲'%_[Absentee "
         "参加人员:甲'%_[Attendee 附件:甲'%_[Link 会议内容:甲'%_[Memo",
         "【修改】 会议主题:乙'%_[Name 类型:乙'%_[Type 会议编号:乙'%_[FNo 会议时间:2024-03-05 18:30:05 18:30:05 "
         "地点:乙'%_[Address 记录人:乙'%_[Writer 主持人:乙'%_[Prolocutor 缺席人员:乙'%_[Absentee "
         "参加人员:乙'%_[Attendee 附件:乙'%_[Link 会议内容:乙'%_[Memo", nullptr,
         "【删除】 会议编号:乙'%_[FNo 类型:乙'%_[Type 会议主题:乙'%_[Name 会议时间:2024-03-05 地点:乙'%_[Address "
         "附件:乙'%_[Link"},
        {"company files", "frmDocument", "frmDocument1",
         "【增加】 文件名称:甲'%_[Name 类型:甲'%_[Type 文件编号:甲'%_[Fno 作者:甲'%_[Writer 媒介类型:甲'%_[Item "
         "建档时间:2024-03-05 档案柜:甲'%_[Box 机器名称:甲'%_[PcName 附件:甲'%_[Link 备注:甲'%_[Memo"},
        {"contracts", "frmPact", "frmPact1",
         "【增加】 合同名称:甲'%_[Name 类型:甲'%_[Type 合同编号:甲'%_[Fno 签约时间:2024-03-05 提醒时间:2024-03-05 "
         "合同金额:3.50 附件:甲'%_[Link 备注:甲'%_[Memo", nullptr, "请输入数字"},
        // the vehicle registers
        {"frmCar", "frmCar", "frmCar1",
         "【增加】 车牌:甲'%_[Number 品牌:甲'%_[Brand 型号:甲'%_[Pattern 车辆类型:甲'%_[Type 发动机:甲'%_[Motor "
         "底盘:甲'%_[Easel 颜色:甲'%_[Color 载重:甲'%_[Weight 座位:甲'%_[Seat 购买金额:3.50 生产时间:2024-03-05 "
         "购买时间:2024-03-05 备注:甲'%_[Memo"},
        {"frmCar2", "frmCar2", "frmCar3",
         "【增加】 车牌:甲'%_[Number 费用类型:甲'%_[Type 支出时间:2024-03-05 支出金额:3.50 备注:甲'%_[Memo"},
        {"frmCar4", "frmCar4", "frmCar5",
         "【增加】 车牌:甲'%_[Number 出车类型:甲'%_[Type 驾驶员:甲'%_[Driver 用车部门:甲'%_[Branch 用车人:甲'%_[Users "
         "目的地:甲'%_[Mission 出车时间:2024-03-05 返回时间:2024-03-05 公里数:甲'%_[Kilometer 支出金额:3.50 "
         "备注:甲'%_[Memo"},
        {"frmCar6", "frmCar6", "frmCar7",
         "【增加】 车牌:甲'%_[Number 保险类型:甲'%_[Type 保险公司:甲'%_[Inc 保单号:甲'%_[Bill 投保时间:2024-03-05 "
         "投保金额:3.50 投保额度:3.50 下次投保时间:2024-03-05 备注:甲'%_[Memo"},
        {"frmCar8", "frmCar8", "frmCar9",
         "【增加】 车牌:甲'%_[Number 维修类型:甲'%_[Type 维修时间:2024-03-05 维修记录:甲'%_[Record 维修厂:甲'%_[Inc "
         "维修金额:3.50 备注:甲'%_[Memo"},
        // the custody and facility registers
        {"work plans", "frmThing", "frmThing1",
         "【增加】 工作计划:甲'%_[Name 状态:甲'%_[Status 执行时间:2024-03-05 地点:甲'%_[Address "
         "负责人:甲'%_[Executor 备注:甲'%_[Memo"},
        {"canteen purchases", "frmRefectory", "frmRefectory1",
         "【增加】 采购物品:甲'%_[Name 类型:甲'%_[Type 采购时间:2024-03-05 数量:12 单价:3.50 总金额:3.50 "
         "计量单位:甲'%_[Unit 供货单位:甲'%_[PurveyUnit 采购人:甲'%_[BuyMan 验收人:甲'%_[CheckMan 备注:甲'%_[Memo"},
        // the custody registers
        {"frmKey", "frmKey", "frmKey1",
         "【增加】 钥匙号:甲'%_[Name 保管员:甲'%_[BorrowMan 领取时间:2024-03-05 状态:甲'%_[UnReturn "
         "归还时间:甲'%_[ReturnDate 备注:甲'%_[Memo"},
        {"frmHouse", "frmHouse", "frmHouse1",
         "【增加】 宿舍号:甲'%_[Name 类型:甲'%_[Type 电话:甲'%_[Tel 舍长:甲'%_[Admin 入住员工:甲'%_[People "
         "宿舍物品:甲'%_[Thing 备注:甲'%_[Memo"},
        {"frmSeal", "frmSeal", "frmSeal1",
         "【增加】 印章名称:甲'%_[Name 保管员:甲'%_[BorrowMan 领取时间:2024-03-05 状态:甲'%_[UnReturn "
         "归还时间:甲'%_[ReturnDate 监印人:甲'%_[Man1 批准人:甲'%_[Man2 去向:甲'%_[GoWay 备注:甲'%_[Memo"},
        {"frmSafety", "frmSafety", "frmSafety1",
         "【增加】 检查项目:甲'%_[Name 检查时间:2024-03-05 检查人:甲'%_[InspectMan 责任人:甲'%_[BurdenMan "
         "检查结果:甲'%_[CheckResult 处理结果:甲'%_[TransactResult 备注:甲'%_[Memo"},
        // the office registers
        {"frmVisit", "frmVisit", "frmVisit1",
         "【增加】 来访事宜:甲'%_[Name 来访时间:2024-03-05 来访人:甲'%_[Visitor 接待人:甲'%_[Interviewee "
         "来访单位:甲'%_[Inc 联系电话:甲'%_[Tel 备注:甲'%_[Memo"},
        {"frmPass", "frmPass", "frmPass1",
         "【增加】 放行条名称:甲'%_[Name 放行时间:2024-03-05 放行人:甲'%_[Passer 签放人:甲'%_[Passer1 "
         "放行人单位:甲'%_[Inc 联系电话:甲'%_[Tel 物品名称:甲'%_[Thing 规格:甲'%_[Config 计量单位:甲'%_[Unit 数量:12 "
         "备注:甲'%_[Memo"},
        {"frmEmail", "frmEmail", "frmEmail1",
         "【增加】 标题:甲'%_[Name 邮件类型:甲'%_[eType 快递公司:甲'%_[Purvey 收发类型:收 数量:12 收发时间:2024-03-05 "
         "单价:3.50 发信人:甲'%_[Sender 总金额:42.00 收信人:甲'%_[Accepter 备注:甲'%_[Memo"},
        {"frmLinkman", "frmLinkman", "frmLinkman1",
         "【增加】 姓名:甲'%_[Name 类型:甲'%_[Type 公司:甲'%_[Inc 性别:甲'%_[Sex 电话:甲'%_[Tel 手机:甲'%_[Handset "
         "电子邮件:甲'%_[Email 传真:甲'%_[Fax 腾讯QQ:甲'%_[QQ 微软MSN:甲'%_[Msn 邮编:甲'%_[Post 职务:甲'%_[Duty "
         "地址:甲'%_[Address 备注:甲'%_[Memo"},
    };
    return t;
}

const RegisterCase& current()
{
    QFETCH(int, index);
    return registers()[index];
}

void addRegisterRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < registers().size(); ++i)
        QTest::newRow(registers()[i].name) << i;
}

// a trapped failure as the register's windows show it: the procedure, the
// register's join ("的错误为:" unless it names its own) and the description
QString failure(const Register::Description& d, const char* procedure, const QString& description)
{
    return QString::fromUtf8(procedure) + (d.errorJoin.isEmpty() ? QStringLiteral("的错误为:") : d.errorJoin) +
           description;
}

QStringList stored(const Register::Description& d, qint64 id)
{
    const std::optional<QStringList> r = Register::LoadRecord(d, id);
    return r ? *r : QStringList{QStringLiteral("<gone>")};
}

qint64 rowCount(const Register::Description& d)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.table)).toLongLong();
}

void setRights(const QString& column, const QString& rights)
{
    for (const auto& [name, global] : RightStringGlobals())
        if (name == column)
            *global = rights;
}

bool isDateOrFigure(const EditField& f) { return f.kind != Kind::Text; }

// what the register says when a number or amount field holds a text that it
// cannot store
QString numberRefusal(const RegisterCase& c, const EditField& f, const QString& typed)
{
    // a number, but more than an amount written holds
    if (f.kind == Kind::Money && IsNumeric(typed))
        return BeyondText(RemoveSpaces(f.label));
    if (c.badNumberMessage)
        return QString::fromUtf8(c.badNumberMessage);
    if (const auto* n = f.as<EditField::Number>(); n && n->mustGive)
        return Register::kNumberNeeded;   // a number that must be given says so alone
    return failure(c.description(), "cmdSave_Click", RemoveSpaces(f.label) + QStringLiteral(":") + typed);
}

// a factor of an amount that the edit window works out (数量 of 数量 × 单价)
bool isFactor(const Register::Description& d, const EditField& f)
{
    for (const EditField& g : d.fields) {
        const auto* shown = g.as<EditField::Amount>();
        const auto* proposing = g.as<EditField::Number>();
        const Register::Product p = shown ? shown->of : proposing ? proposing->proposed : Register::Product{};
        if (p.columns().contains(f.column, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// a number or amount field that takes typed text
bool isTypedFigure(const EditField& f)
{
    return (f.kind == Kind::Number || f.kind == Kind::Money) && !f.isComputed() && holdCaption(f).isEmpty() &&
           !choiceOnly(f);
}

// the stored column of a field holds fractions (money, real)
bool holdsFractions(const Register::Description& d, const EditField& f)
{
    const ColumnDef* c = FindColumn(*FindTable(d.table), f.column);
    return c && (c->type == ColType::Money || c->type == ColType::Real);
}

// the value of the column in the newest row
QVariant newestValue(const Register::Description& d, const QString& column)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT MAX(%3) FROM %2)").arg(column, d.table, d.key));
}
// the date and time pickers hold nothing but a date and a time
bool isPicker(const EditField& f) { return f.kind == Kind::DateTime || f.kind == Kind::Date || f.kind == Kind::Time; }

// a kind of field or query field that a case exercises, and whether a
// register has it
struct Feature {
    const char* name;
    std::function<bool(const Register::Description&)> has;
};

Feature fieldFeature(const char* name, std::function<bool(const EditField&)> is)
{
    return {name, [is](const Register::Description& d) { return std::any_of(d.fields.cbegin(), d.fields.cend(), is); }};
}
Feature queryFeature(const char* name, std::function<bool(const Register::QueryField&)> is)
{
    return {name, [is](const Register::Description& d) {
                return std::any_of(d.queryFields.cbegin(), d.queryFields.cend(), is);
            }};
}

// the rows of the registers that have one of the features; a failure when
// no register has one of them, so that the case never passes on nothing
void addRegisterRowsWith(std::initializer_list<Feature> features)
{
    QTest::addColumn<int>("index");
    for (const Feature& f : features)
        if (std::none_of(registers().cbegin(), registers().cend(),
                         [&f](const RegisterCase& c) { return f.has(c.description()); }))
            QFAIL(qPrintable(QStringLiteral("no register has ") + QString::fromUtf8(f.name)));
    for (int i = 0; i < registers().size(); ++i)
        if (std::any_of(features.begin(), features.end(),
                        [i](const Feature& f) { return f.has(registers()[i].description()); }))
            QTest::newRow(registers()[i].name) << i;
}

// the vehicles of frmCar with commands of the test's own on the list window:
// a one-record 生成报表 in place of the grid report and a command of its own
struct OwnCommands {
    QStringList commands;
    QList<std::optional<qint64>> sheets;   // the record of each 生成报表

    RegisterListWindow* open()
    {
        const auto note = [this](RegisterListWindow&) { commands << QStringLiteral("cmdDel1"); };
        const auto sheet = [this](RegisterListWindow& list) { sheets << list.currentRecord(); };
        return MakeRegisterList({"frmCar", "frmCar1", &CarRegister, {},
                                 {{QStringLiteral("删除车辆所有信息"), QStringLiteral("cmdDel1"), note},
                                  {QStringLiteral("生成报表"), QStringLiteral("cmdExcel"), sheet}}});
    }
};

// the tickets' list window whose grid reads its rows from a reader of the
// test's own, page by page as they are shown and every row for 生成报表, as
// a register's list does
class PagedList : public RegisterListWindow {
public:
    PagedList() : RegisterListWindow(OfficeTicketRegister()) {}
    void loadRows(GridModel::RowSource source) { m_model->loadPaged(std::move(source)); }
};

// the progress dialog on screen, if any
QProgressDialog* progressShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// the keys of the rows that the query field finds for the typed text, in
// key order
QList<qint64> searched(const Register::Description& d, const Register::QueryField& q, const QString& typed)
{
    const std::optional<SqlCondition> like = Register::QueryCondition(q, typed);
    QVariantList params;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(d.key, d.table);
    like->appendTo(sql, params);
    sql += QStringLiteral(" ORDER BY ") + d.key;
    QList<qint64> ids;
    for (const QSqlRecord& r : Db::rows(sql, params))
        ids << r.value(0).toLongLong();
    return ids;
}

// a key-list register's record names a row of its key table (a vehicle's
// cost the plate of its vehicle), which the clerk picks from the box's list
// and the record's save needs: the row of the key the texts name, added when
// none is there
void keyRowFor(const Register::Description& d, const QStringList& texts)
{
    if (d.form != Register::ListForm::KeyList)
        return;
    const QString key = texts.value(Register::FieldIndex(d, d.keyList.field));
    if (key.trimmed().isEmpty() ||
        Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d.keyList.table, d.keyList.column), {key})
                .toLongLong() > 0)
        return;
    Db::Transaction tx;
    Rows::insert(d.keyList.table, {{d.keyList.column, key}});
    tx.commit();
}

// the texts typed into the edit window, the row of their key there
void typeRecord(QWidget* w, const Register::Description& d, const QStringList& texts)
{
    type(w, d, texts);
    keyRowFor(d, texts);
}

// 增加 with the texts typed and 保存 pressed; 退出 when the window stays open
void addTyped(QWidget* list, const Register::Description& d, const QStringList& texts)
{
    onNextModal([&](QWidget* w) {
        typeRecord(w, d, texts);
        button(w, "cmdSave")->click();
        if (w->isVisible())
            button(w, "cmdCancel")->click();
    });
    button(list, "cmdAdd")->click();
}

// the names of the buttons on a list window's button row, left to right
QStringList buttonRow(QWidget* list)
{
    QList<QPushButton*> buttons = child<QWidget>(list, QStringLiteral("Picture1"))->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    QStringList out;
    for (const QPushButton* b : buttons)
        out << b->objectName();
    return out;
}

// the registers whose edit windows hold pictures: the list window, the
// picture acted on and its column, the names of 上传图片 and 扫描图片, and
// the tab of SSTab1 that holds the picture with its buttons
struct PictureCase {
    const char* name;
    const Register::Description& (*description)();
    std::function<RegisterListWindow*()> open;
    int picture;
    const char* column;
    const char* select;
    const char* scan;
    QStringList tabs;   // SSTab1's tabs
    int page;           // the tab with the picture and its buttons
};

const QList<PictureCase>& pictureCases()
{
    static const QList<PictureCase> t = {
        {"vehicle", &CarRegister, [] { return openRegister(QStringLiteral("frmCar")).release(); }, 1, "Pic1", "cmdSelectPic", "cmdScanPic",
         {QStringLiteral("车辆信息"), QStringLiteral("图片信息")}, 1},
        // one picture, in the row below the fields
        {"company file", &DocumentRegister, [] { return openRegister(QStringLiteral("frmDocument")).release(); }, 0, "Pic", "cmdselect", "cmdScan",
         {QStringLiteral("公司文件信息")}, 0},
    };
    return t;
}

void addPictureRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < pictureCases().size(); ++i)
        QTest::newRow(pictureCases()[i].name) << i;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// the picture of the case shown, where the window has tabs of pictures
void showPicture(QWidget* w, const PictureCase& c)
{
    if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab2")))
        tabs->setCurrentIndex(c.picture);
}

} // namespace

class TestRegisters : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<RegisterListWindow> openList(const RegisterCase& c, int level = 2)
    {
        PopedomLevel = level;
        std::unique_ptr<RegisterListWindow> w(c.open());
        w->show();
        return w;
    }

    // 增加 on the list window of a case with pictures: first what inside does
    // with the edit window, then the samples typed, the file chosen with
    // 上传图片 for the case's picture and 保存. No message on the way, and
    // the file's bytes stored in the picture's column.
    void addWithPicture(const PictureCase& c, const QString& file,
                        const std::function<void(RegisterEditWindow*)>& inside)
    {
        const Register::Description& d = c.description();
        PopedomLevel = 2;
        std::unique_ptr<RegisterListWindow> list(c.open());
        list->show();
        onNextModal([&](QWidget* w) {
            auto* window = static_cast<RegisterEditWindow*>(w);
            inside(window);
            type(w, d, samples(d, QStringLiteral("甲")));
            showPicture(w, c);
            ui->openFiles.enqueue(file);
            button(w, c.select)->click();
            QVERIFY(!window->picture(c.picture)->shown().isNull());
            QCOMPARE(ui->texts(), QStringList());
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.column), d.table)).toByteArray(),
                 fileBytes(file));
    }

    // the offers of query field i once the stored rows hold b, a and b in
    // that column, and the text chosen among them (last)
    QStringList offeredAfterStoring(const RegisterCase& c, int i)
    {
        const Register::Description& d = c.description();
        for (const char* v : {"b", "a", "b"}) {
            Rows::Columns cols = rowColumns(d, QStringLiteral("申"));
            cols.insert(d.queryFields[i].column, QString::fromLatin1(v));
            row(d, cols);
        }
        auto list = openList(c);
        auto* cmbField = child<QComboBox>(list.get(), QStringLiteral("cmbField"));
        auto* cmbContent = child<QComboBox>(list.get(), QStringLiteral("cmbContent"));
        cmbField->setCurrentIndex(i);
        emit cmbField->activated(i);
        QStringList items;
        for (int k = 0; k < cmbContent->count(); ++k)
            items << cmbContent->itemText(k);
        return items << cmbContent->currentText();
    }

private slots:
    void initTestCase()
    {
        // 扫描图片 scans from SANE's test backend only, whatever the machine
        // has; SANE reads the folder once per process
        const QString sane = QFINDTESTDATA("../dialogs/sane");
        QVERIFY(!sane.isEmpty());
        qputenv("SANE_CONFIG_DIR", sane.toLocal8Bit());
    }
    void init()
    {
        hookFails = false;
        openSet();
    }
    void cleanup()
    {
        closeSet();
    }

    // every name a description gives is a table, column or right of the
    // account set, with the kind the column holds
    void descriptionsMatchTheCatalogue_data() { addRegisterRows(); }
    void descriptionsMatchTheCatalogue()
    {
        const Register::Description& d = current().description();
        const TableDef* t = FindTable(d.table);
        QVERIFY2(t, qPrintable(d.table));
        const auto column = [t](const QString& name) {
            const ColumnDef* c = FindColumn(*t, name);
            if (!c)
                qWarning("no column %s", qPrintable(name));
            return c;
        };
        const ColumnDef* key = column(d.key);
        QVERIFY(key);
        QCOMPARE(int(key->type), int(ColType::DbKey));
        const auto kindFits = [](Kind k, ColType type) {
            switch (k) {
            case Kind::Text: return type == ColType::Text || type == ColType::LongText;
            case Kind::Number: return type == ColType::Integer || type == ColType::Real;
            case Kind::Money: return type == ColType::Money;
            case Kind::Date: return type == ColType::Date || type == ColType::DateTime;
            case Kind::DateTime:
            case Kind::Time: return type == ColType::DateTime;
            }
            return false;
        };
        for (const Register::Column& c : d.columns) {
            if (!c.product.isEmpty()) {
                // computed from numeric columns, never stored
                for (const QString& factor : c.product.columns()) {
                    const ColumnDef* def = column(factor);
                    QVERIFY2(def && (kindFits(Kind::Number, def->type) || def->type == ColType::Money), qPrintable(factor));
                }
                continue;
            }
            const ColumnDef* def = column(c.column);
            QVERIFY2(def, qPrintable(c.column));
            QVERIFY2(kindFits(c.kind, def->type), qPrintable(c.column));
        }
        // a column, newest first with " DESC"
        for (const QString& o : d.orderBy)
            QVERIFY2(column(o.section(QLatin1Char(' '), 0, 0)) &&
                         QStringList({QString(), QStringLiteral("DESC")}).contains(o.section(QLatin1Char(' '), 1)),
                     qPrintable(o));
        for (const Register::Grouping& g : d.groupings) {
            QVERIFY2(column(g.column), qPrintable(g.column));
            QVERIFY2(kindFits(g.columnKind, column(g.column)->type), qPrintable(g.column));
        }
        for (const Register::QueryField& q : d.queryFields) {
            const ColumnDef* def = column(q.column);
            // a date kept as text is queried as a date over a text column
            QVERIFY2(def && (q.dateText ? q.kind == Kind::Date && kindFits(Kind::Text, def->type) : kindFits(q.kind, def->type)),
                     qPrintable(q.column));
        }
        // a total adds a grid column; money adds amounts
        for (const Register::Description::Total& m : d.totals) {
            QVERIFY2(std::any_of(d.columns.cbegin(), d.columns.cend(),
                                 [&m](const Register::Column& c) {
                                     return c.column == m.column && (m.kind != GridTotals::Money || c.kind == Kind::Money);
                                 }),
                     qPrintable(m.column));
        }
        for (const EditField& f : d.fields) {
            if (f.isComputed()) {
                // a computed box has no column; its factors are stored fields
                for (const QString& factor : f.as<EditField::Amount>()->of.columns())
                    QVERIFY2(Register::FieldIndex(d, factor) >= 0, qPrintable(factor));
                continue;
            }
            const ColumnDef* def = column(f.column);
            QVERIFY2(def, qPrintable(f.column));
            QVERIFY2(kindFits(f.kind, def->type), qPrintable(f.column));
            // a box never takes more than its column holds
            if (def->type == ColType::Text && f.form() != EditField::Form::Combo)
                QVERIFY2(f.maxLength() > 0 && f.maxLength() <= def->length, qPrintable(f.column));
            // picked names kept whole need a long-text column; a whole number an integer one
            if (const auto* line = f.as<EditField::Line>(); line && line->keepsPicked)
                QVERIFY2(def->type == ColType::LongText && !line->picker.isEmpty(), qPrintable(f.column));
            if (const auto* n = f.as<EditField::Number>(); n && n->whole)
                QVERIFY2(def->type == ColType::Integer, qPrintable(f.column));
            QVERIFY2(!f.control.isEmpty(), qPrintable(f.column));
        }
        // the edit window lays out every field once, each by its name; the
        // key's place and the log text name the register's own columns and
        // fields; a date-time has its time picker; YearMonth comes from a
        // date-time field
        if (!d.layout.isEmpty()) {
            QList<int> laid;
            for (const QString& name : d.layout) {
                QVERIFY2(Register::FieldIndex(d, name) >= 0, qPrintable(name));
                laid << Register::FieldIndex(d, name);
            }
            std::sort(laid.begin(), laid.end());
            QList<int> all;
            for (int i = 0; i < d.fields.size(); ++i)
                all << i;
            QCOMPARE(laid, all);
        }
        if (!d.keyAfter.isEmpty())
            QVERIFY2(Register::ColumnIndex(d, d.keyAfter) >= 0, qPrintable(d.keyAfter));
        for (const Register::Description::Logged& l : d.logged)
            for (const QString& name : l.fields)
                QVERIFY2(Register::FieldIndex(d, name) >= 0, qPrintable(l.label + ':' + name));
        for (const EditField& f : d.fields) {
            const auto* moment = f.as<EditField::DateTime>();
            QVERIFY2((f.kind == Kind::DateTime) == (moment && !moment->time.isEmpty()), qPrintable(f.column));
            QVERIFY2((f.kind == Kind::Date) == (f.form() == EditField::Form::Date), qPrintable(f.column));
        }
        // a time of day is stored on the day of a date field
        for (const EditField& f : d.fields) {
            const auto* time = f.as<EditField::Time>();
            const int day = time ? Register::FieldIndex(d, time->dayFrom) : -1;
            QVERIFY2((f.kind == Kind::Time) == (day >= 0 && d.fields[day].kind == Kind::Date), qPrintable(f.column));
        }
        // a picture is a picture column, its box and the buttons named apart;
        // pictures have their buttons, and only a page of their own holds
        // more than one
        QStringList pictureNames;
        for (const Register::PictureField& p : d.pictures) {
            const ColumnDef* def = column(p.column);
            QVERIFY2(def && def->type == ColType::Picture, qPrintable(p.column));
            pictureNames << p.box;
        }
        for (const Register::PictureButton& b : d.pictureButtons)
            pictureNames << b.name;
        QCOMPARE(QSet<QString>(pictureNames.cbegin(), pictureNames.cend()).size(), pictureNames.size());
        QCOMPARE(d.pictures.isEmpty(), d.pictureButtons.isEmpty());
        QVERIFY(d.pictures.size() <= 1 || !d.picturesTab.isEmpty());
        if (!d.yearMonthFrom.isEmpty()) {
            QVERIFY(column(QStringLiteral("YearMonth")));
            QVERIFY(std::any_of(d.fields.cbegin(), d.fields.cend(), [&d](const EditField& f) {
                return f.column == d.yearMonthFrom && (f.kind == Kind::DateTime || f.kind == Kind::Date);
            }));
        }
        QVERIFY(!d.caption.isEmpty() && !d.logModule.isEmpty() && !d.thing.isEmpty());
        // a key list names a column of another table and the register's own
        // column it restricts
        if (d.form == Register::ListForm::KeyList) {
            const TableDef* keys = FindTable(d.keyList.table);
            QVERIFY2(keys && FindColumn(*keys, d.keyList.column), qPrintable(d.keyList.table + '.' + d.keyList.column));
            QVERIFY2(column(d.keyList.field), qPrintable(d.keyList.field));
        }
        if (d.readRights.isEmpty() && d.writeRights.isEmpty())
            return;   // a small tool that no right guards
        const RightColumn* read = FindRightColumn(d.readRights);
        const RightColumn* write = FindRightColumn(d.writeRights);
        QVERIFY(read && write);
        QVERIFY(std::any_of(read->codes.cbegin(), read->codes.cend(), [&d](const RightCode& r) { return r.code == d.readCode; }));
        QVERIFY(std::any_of(write->codes.cbegin(), write->codes.cend(), [&d](const RightCode& r) { return r.code == d.writeCode; }));
    }

    // a description names its fields and columns: a field and a grid column
    // put in front of them move nothing it names (the rows of the layout,
    // the key's place, the log texts)
    void namesHoldAnInsertedField_data() { addRegisterRows(); }
    void namesHoldAnInsertedField()
    {
        using namespace Register::Build;
        const Register::Description& d = current().description();
        Register::Description more = d;
        more.fields.prepend(line("Extra", "多    余", "txtExtra"));
        more.columns.prepend(unlogged(column("Extra", "多余", 1000)));
        const auto controls = [](const Register::Description& r) {
            QStringList out;
            for (int i : Register::LayoutOrder(r))
                if (r.fields[i].control != QStringLiteral("txtExtra"))
                    out << r.fields[i].control;
            return out;
        };
        QCOMPARE(controls(more), controls(d));
        if (!d.layout.isEmpty())
            QCOMPARE(more.fields[Register::LayoutOrder(more).constLast()].control, QStringLiteral("txtExtra"));
        QCOMPARE(Register::KeyPosition(more), d.keyAfter.isEmpty() ? -1 : Register::KeyPosition(d) + 1);
        const QStringList values = samples(d, QStringLiteral("甲"));
        const QString extra = QStringLiteral("多");
        if (!d.logged.isEmpty())
            QCOMPARE(Register::EditLogText(more, true, QStringList{extra} + values), Register::EditLogText(d, true, values));
        QStringList cells;
        for (const Register::Column& c : d.columns)
            cells << c.caption;
        QCOMPARE(Register::DeleteLogText(more, QStringList{extra} + cells, QStringLiteral("7")),
                 Register::DeleteLogText(d, cells, QStringLiteral("7")));
    }

    // the widest value of each column of the list's first screen shows
    // whole, a long code of letters and digits as well as a long name
    void widestValuesShowWhole_data() { addRegisterRows(); }
    void widestValuesShowWhole()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (const QString& text : {QStringLiteral("PDAA202644030000000000"), QStringLiteral("0755-83456789-8001 13456789012"),
                                    QStringLiteral("zhang.san_2024@example.com.cn"), QStringLiteral("深圳市华强北电子科技有限公司第1号")}) {
            Rows::Columns columns = rowColumns(d, QStringLiteral("甲"));
            for (const EditField& f : d.fields)
                if (f.kind == Kind::Text && f.items().isEmpty() && holdCaption(f).isEmpty() && !f.isComputed())
                    columns.insert(f.column, f.maxLength() > 0 ? text.left(f.maxLength()) : text);
            row(d, columns);
        }
        auto list = openList(c);
        QApplication::processEvents();
        const QStringList cut = CutCells(child<QTableView>(list.get(), QStringLiteral("M")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // the edit window opens wide enough for every page of its own: on each
    // page no control lies over another (a page squeezed below its width
    // lays its boxes, captions and stars over each other)
    void editPagesHoldTheirControls_data() { addRegisterRows(); }
    void editPagesHoldTheirControls()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        row(d, rowColumns(d, QStringLiteral("甲")));
        const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
        auto list = openList(c);
        selectRecord(list.get(), id);
        QStringList overlaps;
        int pages = 0;
        onNextModal([&](QWidget* w) {
            auto* tabs = child<QTabWidget>(w, QStringLiteral("SSTab1"));
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                ++pages;
                QList<QWidget*> shown;
                for (QWidget* k : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (k->isVisible())
                        shown << k;
                for (int a = 0; a < shown.size(); ++a)
                    for (int b = a + 1; b < shown.size(); ++b)
                        if (shown[a]->geometry().intersects(shown[b]->geometry()))
                            overlaps << tabs->tabText(i) + QLatin1Char(':') + shown[a]->objectName() + QLatin1Char('/') +
                                            shown[b]->objectName();
            }
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QVERIFY(pages > 0);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral(" | "))));
    }

    void addChangeDelete_data() { addRegisterRows(); }
    void addChangeDelete()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const StrictWrites strict;   // every write of the windows runs in a transaction
        auto list = openList(c);
        const QStringList added = samples(d, QStringLiteral("甲"));
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, added);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(rowCount(d), 1);
        const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
        QCOMPARE(stored(d, id), added);
        const auto yearMonth = [&](const QStringList& texts) {
            const int from = int(std::find_if(d.fields.cbegin(), d.fields.cend(),
                                              [&d](const EditField& e) { return e.column == d.yearMonthFrom; }) -
                                 d.fields.cbegin());
            const QDateTime t = ParseDateTime(texts.at(from));
            return YearMonthText(t.isValid() ? t.date() : ParseDate(texts.at(from)));
        };
        if (!d.yearMonthFrom.isEmpty())
            QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM %1").arg(d.table)).toString(), yearMonth(added));
        QCOMPARE(gridIds(list->grid()), QStringList{QString::number(id)});
        // a save logs under the edit window's own caption when it has one
        const QString saveModule = d.editCaption.isEmpty() ? d.logModule : d.editCaption;
        QCOMPARE(logRows(), (QList<QStringList>{{saveModule, QStringLiteral("增加"), QString::fromUtf8(c.addedMemo)}}));

        // 修改 shows the stored texts and stores the changed ones
        const QStringList changed = samples(d, QStringLiteral("乙"));
        QStringList seen;
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            typeRecord(w, d, changed);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(seen, added);
        QCOMPARE(stored(d, id), changed);
        if (!d.yearMonthFrom.isEmpty())
            QCOMPARE(Db::scalar(QStringLiteral("SELECT YearMonth FROM %1").arg(d.table)).toString(), yearMonth(changed));
        QCOMPARE(logRows().size(), 2);
                // the memo of the change: the added one with the changed texts
        const QString changedMemo = c.changedMemo ? QString::fromUtf8(c.changedMemo)
                                                  : QString::fromUtf8(c.addedMemo)
                                        .replace(QStringLiteral("【增加】"), QStringLiteral("【修改】"))
                                        .replace(QStringLiteral("甲"), QStringLiteral("乙"))
                                        .replace(QStringLiteral("2024-03-05 09:00:00"), QStringLiteral("2024-04-06 18:30:05"));
        QCOMPARE(logRows().last(), (QStringList{saveModule, QStringLiteral("修改"), changedMemo}));

        // 退出 after typing stores nothing
        selectRecord(list.get(), id);
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, added);
            button(w, "cmdCancel")->click();
        });
        child<QTableView>(list.get(), QStringLiteral("M"))->doubleClicked({});
        QCOMPARE(stored(d, id), changed);

        // a cancelled delete question deletes and logs nothing
        selectRecord(list.get(), id);
        ui->answers.enqueue(Ui::Answer::Cancel);
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->lastText(), QStringLiteral("是否删除这个") + d.thing);
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(logRows().size(), 2);

        button(list.get(), "cmdDel")->click();
        QCOMPARE(rowCount(d), 0);
        const QString memo = logRows().last().at(2);
        QCOMPARE(logRows().last().mid(0, 2), (QStringList{d.logModule, QStringLiteral("删除")}));
        // the grid's cells of the deleted row, each under its column's label
        QString expected = QStringLiteral("【删除】");
        for (const Register::Column& col : c.deletedMemo ? QList<Register::Column>() : d.columns) {
            if (!col.deleteLogged)
                continue;   // a column the delete log leaves out
            // a computed column: the edit window's box of the same product
            const auto f = std::find_if(d.fields.cbegin(), d.fields.cend(), [&col](const EditField& e) {
                return col.product.isEmpty() ? e.column == col.column
                                             : e.isComputed() && e.as<EditField::Amount>()->of == col.product;
            });
            QVERIFY2(f != d.fields.cend(), qPrintable(col.column));
            expected += QLatin1Char(' ') + RemoveSpaces(col.caption) + QLatin1Char(':') + changed.at(int(f - d.fields.cbegin()));
        }
        if (d.deleteLogKey)
            expected += QStringLiteral(" :") + QString::number(id);
        if (c.deletedMemo)
            expected = QString::fromUtf8(c.deletedMemo);
        QCOMPARE(memo, expected);
        QCOMPARE(list->grid().recordCount(), 0);
        QVERIFY(!button(list.get(), "cmdDel")->isEnabled());
        QVERIFY(!button(list.get(), "cmdSave")->isEnabled());
    }

    // the record acted on is the one the clerk sees current: the first data
    // row when the list opens and after another fill; after a save the
    // record saved, wherever the list's order puts it; after a delete the
    // row that took its place; after 退出 the row current before
    void currentRow_data() { addRegisterRows(); }
    void currentRow()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (const char* salt : {"甲", "乙", "丙"})
            row(d, rowColumns(d, QString::fromUtf8(salt)));
        auto list = openList(c);
        auto* M = child<QTableView>(list.get(), QStringLiteral("M"));
        const QString question = QStringLiteral("是否删除这个") + d.thing;
        // the record that 删除 asks about and 修改 shows: the current row's,
        // and it shows that record's stored texts
        const auto acted = [&]() -> QString {
            ui->clear();
            ui->answers.enqueue(Ui::Answer::Cancel);
            button(list.get(), "cmdDel")->click();
            if (ui->texts() != QStringList{question})
                return QStringLiteral("<no question>");
            QStringList seen;
            onNextModal([&](QWidget* w) {
                seen = shown(w, d);
                button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdSave")->click();
            const std::optional<qint64> id = list->currentRecord();
            if (!id)
                return QStringLiteral("<none>");
            if (M->currentIndex().row() != list->grid().rowOf(*id))
                return QStringLiteral("<moved>");
            return seen == stored(d, *id) ? QString::number(*id) : QStringLiteral("<other>");
        };
        const QStringList ids = gridIds(list->grid());
        QCOMPARE(ids.size(), 3);
        QCOMPARE(acted(), ids.at(0));

        // other fills: 查询 with no text, a kind chosen again
        selectRecord(list.get(), ids.at(2).toLongLong());
        if (!d.queryFields.isEmpty()) {
            combo(list.get(), "cmbContent")->setEditText(QString());
            button(list.get(), "cmdQuery")->click();
            QCOMPARE(acted(), ids.at(0));
        }
        if (d.form == Register::ListForm::Grouped && !d.groupings.isEmpty()) {
            selectRecord(list.get(), ids.at(2).toLongLong());
            chooseKind(list.get(), d.groupings.last().kind);
            QCOMPARE(acted(), ids.at(0));
        }

        // 增加 and 保存: the record typed is current, wherever it sorts
        selectRecord(list.get(), ids.at(1).toLongLong());
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("丁")));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        const QString added = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toString();
        QCOMPARE(gridIds(list->grid()).size(), 4);
        QCOMPARE(acted(), added);

        // 修改 and 保存 of another row: that record is current
        const QString changed = gridIds(list->grid()).last() == added ? gridIds(list->grid()).first()
                                                                       : gridIds(list->grid()).last();
        selectRecord(list.get(), changed.toLongLong());
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("戊")));
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(acted(), changed);

        // 增加 or 修改 left with 退出: the row current before stays current
        selectRecord(list.get(), added.toLongLong());
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("己")));
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(acted(), added);

        // 删除: the row that took the deleted one's place, the last row
        // when the deleted one was last
        const QStringList before = gridIds(list->grid());
        selectRecord(list.get(), before.at(1).toLongLong());
        ui->clear();
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{question});
        QCOMPARE(stored(d, before.at(1).toLongLong()), QStringList{QStringLiteral("<gone>")});
        QCOMPARE(gridIds(list->grid()), QStringList({before.at(0), before.at(2), before.at(3)}));
        QCOMPARE(acted(), before.at(2));
        selectRecord(list.get(), before.at(3).toLongLong());
        ui->clear();
        button(list.get(), "cmdDel")->click();
        QCOMPARE(gridIds(list->grid()), QStringList({before.at(0), before.at(2)}));
        QCOMPARE(acted(), before.at(2));
    }

    // a record is saved once: two presses of Enter and one of Space on 保存
    // that reach the program together store one record and one log row, when
    // adding and when changing; on 删除 they ask once and delete once, with
    // no error; Escape in a box closes nothing and keeps what was typed
    void savedOnce_data() { addRegisterRows(); }
    void savedOnce()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("甲")));
            Controls::pressTwice(button(w, "cmdSave"));
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(logRows().size(), 1);
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("乙")));
            Controls::pressTwice(button(w, "cmdSave"));
        });
        button(list.get(), "cmdSave")->click();
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(logRows().size(), 2);
        QCOMPARE(logRows().last().at(1), QStringLiteral("修改"));
        QCOMPARE(ui->texts(), QStringList());

        Controls::pressTwice(button(list.get(), "cmdDel"));
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个") + d.thing});
        QCOMPARE(rowCount(d), 0);
        QCOMPARE(logRows().size(), 3);
        QCOMPARE(logRows().last().at(1), QStringLiteral("删除"));
        ui->clear();

        bool stayed = false;
        QStringList kept;
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, samples(d, QStringLiteral("丙")));
            QWidget* first = static_cast<RegisterEditWindow*>(w)->control(0);
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Escape);
            stayed = w->isVisible();
            kept = shown(w, d);
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QVERIFY(stayed);
        QCOMPARE(kept, samples(d, QStringLiteral("丙")));
    }

    // an empty register lists one row: blank, or its 合计 with 0 and 0.00 in
    // the added columns; the grouping list holds 全部 alone; 修改, 删除 and a
    // double-click on that row do nothing and say nothing
    void emptyRegister_data() { addRegisterRows(); }
    void emptyRegister()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        const GridModel& g = list->grid();
        QCOMPARE(g.recordCount(), 0);
        QCOMPARE(g.rowCount(), 1);
        QStringList cells, expected;
        for (int col = 1; col < g.columnCount(); ++col) {
            cells << g.text(0, col);
            QString total;
            for (const Register::Column& column : d.columns)
                for (const Register::Description::Total& t : d.totals)
                    if (g.isTotalsRow(0) && column.caption == g.headerText(col) &&
                        t.column.compare(column.column, Qt::CaseInsensitive) == 0)
                        total = t.kind == GridTotals::Money ? QStringLiteral("0.00") : QStringLiteral("0");
            expected << total;
        }
        QCOMPARE(g.isTotalsRow(0), !d.totals.isEmpty());
        QVERIFY(g.isTotalsRow(0) || g.isBlankRow(0));
        QCOMPARE(g.text(0, 0), d.totals.isEmpty() ? QString() : QStringLiteral("合计"));
        QCOMPARE(cells, expected);
        if (d.form == Register::ListForm::KeyList || (d.form == Register::ListForm::Grouped && !d.groupings.isEmpty()))
            QCOMPARE(groups(list.get()), QStringList{QStringLiteral("全部")});
        QVERIFY(!button(list.get(), "cmdDel")->isEnabled());
        QVERIFY(!button(list.get(), "cmdSave")->isEnabled());
        auto* M = child<QTableView>(list.get(), QStringLiteral("M"));
        M->setCurrentIndex(g.index(0, 1));
        emit M->doubleClicked(g.index(0, 1));
        button(list.get(), "cmdDel")->click();
        button(list.get(), "cmdSave")->click();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(logRows(), QList<QStringList>());
    }

    // a user with the read right alone sees the list and the records and
    // changes nothing, even through buttons that are not shown
    void levelOne_data() { addRegisterRows(); }
    void levelOne()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const QStringList texts = samples(d, QStringLiteral("丙"));
        const Rows::Columns columns = rowColumns(d, QStringLiteral("丙"));
        const qint64 id = row(d, columns);
        loginWithNoRights();
        if (d.readRights.isEmpty() && d.writeRights.isEmpty()) {
            // no right guards it: every user works at level 2, whatever
            // level another opener left
            QCOMPARE(Register::AccessLevel(d), 2);
            auto list = openList(c, 0);
            QCOMPARE(list->level(), 2);
            for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"})
                QVERIFY2(!button(list.get(), name)->isHidden(), name);
            return;
        }
        setRights(d.readRights, MakeRightString({d.readCode}));
        QCOMPARE(Register::AccessLevel(d), 1);
        setRights(d.writeRights, MakeRightString({d.writeCode}));
        QCOMPARE(Register::AccessLevel(d), 2);
        setRights(d.writeRights, QString());
        setRights(d.readRights, QString());
        QCOMPARE(Register::AccessLevel(d), 0);
        setRights(d.readRights, MakeRightString({d.readCode}));
        QCOMPARE(Register::AccessLevel(d), 1);

        auto list = openList(c, Register::AccessLevel(d));
        PopedomLevel = 2;   // another window opened meanwhile changes nothing here
        QCOMPARE(list->level(), 1);
        for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"})
            QVERIFY2(button(list.get(), name)->isHidden(), name);
        QVERIFY(!button(list.get(), "cmdCancel")->isHidden());
        if (d.form == Register::ListForm::Grouped)
            QVERIFY(!button(list.get(), "cmdRefresh")->isHidden());
        QCOMPARE(gridIds(list->grid()), QStringList{QString::number(id)});

        // grouping and querying work as for a writer: each group of the
        // first kind takes its rows, a text search finds the record alone
        const qint64 other = row(d, rowColumns(d, QStringLiteral("戊")));
        if (d.form == Register::ListForm::Grouped && !d.groupings.isEmpty()) {
            chooseKind(list.get(), d.groupings.first().kind);
            QStringList found;
            for (const QString& g : groups(list.get()).mid(1)) {
                chooseGroup(list.get(), g);
                found << gridIds(list->grid());
            }
            found.sort();
            QStringList both{QString::number(id), QString::number(other)};
            both.sort();
            QCOMPARE(found, both);
            chooseGroup(list.get(), QStringLiteral("全部"));
        }
        const auto text = std::find_if(d.queryFields.cbegin(), d.queryFields.cend(), [&](const Register::QueryField& q) {
            return q.kind == Kind::Text && q.offer == Register::Values::None && q.offered.isEmpty() &&
                   columns.value(q.column).typeId() == QMetaType::QString;
        });
        if (text != d.queryFields.cend()) {
            queryFor(list.get(), text->caption, columns.value(text->column).toString());
            QCOMPARE(gridIds(list->grid()), QStringList{QString::number(id)});
        }

        selectRecord(list.get(), id);
        QStringList seen;
        QString opened;
        onNextModal([&](QWidget* w) {
            opened = w->objectName();
            seen = shown(w, d);
            QVERIFY(button(w, "cmdSave")->isHidden());
            typeRecord(w, d, samples(d, QStringLiteral("丁")));
            // no key saves it
            for (const EditField& f : d.fields)
                if (auto* box = w->findChild<QLineEdit*>(f.control)) {
                    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                        QTest::keyClick(box, key);
                    break;
                }
            button(w, "cmdSave")->click();
            QCOMPARE(ui->lastText(), NoRightMsg);
            button(w, "cmdCancel")->click();
        });
        child<QTableView>(list.get(), QStringLiteral("M"))->doubleClicked({});
        QCOMPARE(opened, QLatin1String(c.editWindow));
        QCOMPARE(seen, texts);

        ui->clear();
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{NoRightMsg});
        QCOMPARE(stored(d, id), texts);
        QCOMPARE(logRows(), QList<QStringList>());
    }

    // each required field left blank (blanks only) is refused with its own
    // message before anything is written; leading blanks are kept
    void requiredFields_data() { addRegisterRows(); }
    void requiredFields()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const StrictWrites strict;   // every write of the windows runs in a transaction
        auto list = openList(c);
        for (int i = 0; i < d.fields.size(); ++i) {
            if (d.fields[i].requiredMessage.isEmpty())
                continue;
            QStringList texts = samples(d, QStringLiteral("戊"));
            texts[i] = QStringLiteral("   ");
            ui->clear();
            QString focused;
            onNextModal([&](QWidget* w) {
                typeRecord(w, d, texts);
                button(w, "cmdSave")->click();
                focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                QVERIFY(w->isVisible());
                button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
            QCOMPARE(ui->texts(), QStringList{d.fields[i].requiredMessage});
            QCOMPARE(ui->messages.first().icon, Ui::Icon::Exclamation);
            QCOMPARE(focused, d.fields[i].control);
            QCOMPARE(rowCount(d), 0);
        }
        QStringList texts = samples(d, QStringLiteral("己"));
        for (int i = 0; i < d.fields.size(); ++i)
            if (d.fields[i].kind == Kind::Text && !d.fields[i].requiredMessage.isEmpty())
                texts[i] = QStringLiteral("  ") + texts[i].left(d.fields[i].maxLength() > 0 ? d.fields[i].maxLength() - 2 : 40);
        QCOMPARE(Register::CheckInput(d, texts).has_value(), false);
        onNextModal([&](QWidget* w) {
            typeRecord(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(stored(d, Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong()), texts);
    }

    // a text that is no date, number or amount is refused in such a field
    // before the transaction; in a text field it is stored as typed
    void badValues_data() { addRegisterRows(); }
    void badValues()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const StrictWrites strict;   // every write of the windows runs in a transaction
        auto list = openList(c);
        const QString junk = QStringLiteral("2024-02-30");
        for (int i = 0; i < d.fields.size(); ++i) {
            if (isPicker(d.fields[i]) || d.fields[i].isComputed() || !holdCaption(d.fields[i]).isEmpty() ||
                choiceOnly(d.fields[i]))
                continue;   // a picker, a computed box or a choice-only combo takes no such text
            QStringList texts = samples(d, QStringLiteral("庚"));
            texts[i] = junk;
            ui->clear();
            const qint64 before = rowCount(d);
            addTyped(list.get(), d, texts);
            if (isDateOrFigure(d.fields[i]) && c.badNumberMessage && d.fields[i].kind != Kind::Date &&
                d.fields[i].kind != Kind::DateTime) {
                QCOMPARE(ui->texts(), QStringList{QString::fromUtf8(c.badNumberMessage)});
                QCOMPARE(rowCount(d), before);
            } else if (isDateOrFigure(d.fields[i])) {
                QCOMPARE(ui->texts(), QStringList{numberRefusal(c, d.fields[i], junk)});
                QCOMPARE(rowCount(d), before);
            } else {
                QCOMPARE(ui->texts(), QStringList());
                QCOMPARE(rowCount(d), before + 1);
                const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
                QCOMPARE(stored(d, id).at(i), junk);
            }
        }
        for (const EditField& f : d.fields)
            if (isDateOrFigure(f))
                QVERIFY(!Register::StoredValue(f.kind, QStringLiteral("x")).has_value());
    }

    // a number or amount typed into a field is read whole: thousands
    // separators are no end of it; a value that is not finite or that the
    // column cannot hold is refused with the field's own message, before
    // anything is written. Typed over the selected text of a box (Tab selects
    // it), ".5" over "3.50" is 0.5 whatever the box's keys. The query bar
    // reads a number as the fields do: "1,000" finds 1000 and never 1.
    void typedNumbers_data()
    {
        addRegisterRowsWith({fieldFeature("a number typed", isTypedFigure),
                             queryFeature("a number searched", [](const Register::QueryField& q) {
                                 return (q.kind == Kind::Number || q.kind == Kind::Money) && !q.textForm;
                             })});
    }
    void typedNumbers()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        struct Case {
            const char* typed;
            std::optional<double> stored;   // nullopt: refused
            bool fraction = false;          // only where the column holds fractions
            bool beyondAnAmount = false;    // refused where the field is an amount
            // the most an amount holds, or more: a factor's product with the
            // other samples would be beyond it
            bool large = beyondAnAmount;
        };
        const Case cases[] = {
            {"1,000", 1000.0},
            {"12,345.67", 12345.67, true},
            {"1e309", std::nullopt},
            {"1e19", std::nullopt},   // beyond the 64-bit range and any amount
            {"99999999999999999999", std::nullopt},
            // an amount is written up to 9,999,999,999,999.99, to the cent
            {"9,999,999,999,999.99", 9999999999999.99, true, false, true},
            {"1e13", 1e13, false, true},
            {"-9999999999999.995", -9999999999999.995, true, true},
        };
        {
            const StrictWrites strict;
            auto list = openList(c);
            for (int i = 0; i < d.fields.size(); ++i) {
                const EditField& f = d.fields[i];
                if (!isTypedFigure(f))
                    continue;
                for (const Case& t : cases) {
                    const QString typed = QString::fromLatin1(t.typed);
                    if ((t.fraction && !holdsFractions(d, f)) ||
                        (f.maxLength() > 0 && typed.size() > f.maxLength()) || (t.large && isFactor(d, f)))
                        continue;   // no such number, more than the box takes, or a product beyond an amount
                    QStringList texts = samples(d, QStringLiteral("庚"));
                    texts[i] = typed;
                    ui->clear();
                    const qint64 before = rowCount(d);
                    addTyped(list.get(), d, texts);
                    const QString where = f.column + QLatin1Char(' ') + typed + QStringLiteral(": ") + ui->texts().join('|');
                    if (!t.stored || (t.beyondAnAmount && f.kind == Kind::Money)) {
                        QVERIFY2(ui->texts() == QStringList{numberRefusal(c, f, typed)}, qPrintable(where));
                        QCOMPARE(rowCount(d), before);
                        continue;
                    }
                    QVERIFY2(ui->texts().isEmpty(), qPrintable(where));
                    QCOMPARE(rowCount(d), before + 1);
                    if (f.kind == Kind::Money)
                        QCOMPARE(MoneyText(Money::fromVariant(newestValue(d, f.column))), MoneyText(Money::fromDouble(*t.stored)));
                    else
                        QCOMPARE(newestValue(d, f.column).toDouble(), *t.stored);
                }
                if (f.form() != EditField::Form::Number || !holdsFractions(d, f))
                    continue;
                ui->clear();
                onNextModal([&](QWidget* w) {
                    typeRecord(w, d, samples(d, QStringLiteral("辛")));
                    auto* box = child<QLineEdit>(w, f.control);
                    box->setText(QStringLiteral("3.50"));
                    box->selectAll();
                    QTest::keyClicks(box, QStringLiteral(".5"));
                    button(w, "cmdSave")->click();
                    if (w->isVisible())
                        button(w, "cmdCancel")->click();
                });
                button(list.get(), "cmdAdd")->click();
                const QString where = f.column + QStringLiteral(" .5: ") + ui->texts().join('|');
                QVERIFY2(ui->texts().isEmpty(), qPrintable(where));
                QVERIFY2(newestValue(d, f.column).toDouble() == 0.5, qPrintable(where + newestValue(d, f.column).toString()));
            }
        }
        for (const Register::QueryField& q : d.queryFields) {
            if ((q.kind != Kind::Number && q.kind != Kind::Money) || q.textForm)
                continue;
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
            const auto withValue = [&](qint64 v) {
                Rows::Columns cols = rowColumns(d, QStringLiteral("v"));
                cols.insert(q.column, v);
                return row(d, cols);
            };
            withValue(1);
            const qint64 thousand = withValue(1000);
            for (const char* typed : {"1,000", " 1,000.00 "}) {
                QVERIFY2(Register::QueryCondition(q, QString::fromLatin1(typed)), typed);
                QCOMPARE(searched(d, q, QString::fromLatin1(typed)), QList<qint64>{thousand});
            }
            for (const char* typed : {"1e309", "99999999999999999999", "1,00"})
                QVERIFY2(!Register::QueryCondition(q, QString::fromLatin1(typed)), typed);
        }
    }

    // the grouping list: 全部 restricts nothing; a value with ' % _ [ takes
    // exactly its rows; the group of empty values takes the empty and the
    // Null rows; a number or date column groups by value. A text search
    // matches ' and [ literally.
    void groupingAndSearch_data()
    {
        addRegisterRowsWith({{"a grouping", [](const Register::Description& d) { return !d.groupings.isEmpty(); }},
                             queryFeature("a text search", [](const Register::QueryField& q) { return q.kind == Kind::Text; })});
    }
    void groupingAndSearch()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (const Register::Grouping& g : d.groupings) {
            const auto withValue = [&](const QVariant& v, const QString& salt) {
                Rows::Columns cols = rowColumns(d, salt);
                cols.insert(g.column, v);
                return QString::number(row(d, cols));
            };
            const auto sorted = [](QStringList l) {
                l.sort();
                return l;
            };
            if (g.columnKind != Kind::Text) {
                // numbers and dates: one group per value in its text form,
                // ordered by value, the group without one first
                const bool number = g.columnKind == Kind::Number;
                const QVariant values[] = {number ? QVariant(12) : QVariant(QDate(2024, 3, 5)),
                                           number ? QVariant(7) : QVariant(QDate(2023, 12, 31)),
                                           number ? QVariant(100) : QVariant(QDate(2024, 11, 2)), QVariant()};
                const QStringList texts = number ? QStringList{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("100"), QString()}
                                                 : QStringList{QStringLiteral("2024-03-05"), QStringLiteral("2023-12-31"),
                                                               QStringLiteral("2024-11-02"), QString()};
                QStringList ids;
                for (int i = 0; i < 4; ++i)
                    ids << withValue(values[i], QString::number(i));
                const QString twice = withValue(values[0], QStringLiteral("again"));
                auto list = openList(c);
                chooseKind(list.get(), g.kind);
                QCOMPARE(groups(list.get()), (QStringList{QStringLiteral("全部"), QString(), texts[1], texts[0], texts[2]}));
                chooseGroup(list.get(), QStringLiteral("全部"));
                QCOMPARE(sorted(gridIds(list->grid())), sorted(ids + QStringList{twice}));
                chooseGroup(list.get(), texts[0]);
                QCOMPARE(sorted(gridIds(list->grid())), sorted({ids[0], twice}));
                for (int i = 1; i < 4; ++i) {
                    chooseGroup(list.get(), texts[i]);
                    QCOMPARE(gridIds(list->grid()), QStringList{ids[i]});
                }
                Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
                continue;
            }
            const QString odd = QStringLiteral("O'Neil %_[");
            const QString a = withValue(odd, QStringLiteral("1"));
            const QString b = withValue(QStringLiteral("O'Neil x_[a"), QStringLiteral("2"));
            const QString e = withValue(QStringLiteral(""), QStringLiteral("3"));
            const QString n = withValue(QVariant(), QStringLiteral("4"));
            const QString z = withValue(QStringLiteral("%"), QStringLiteral("5"));

            auto list = openList(c);
            chooseKind(list.get(), g.kind);
            auto* L = child<QTreeWidget>(list.get(), QStringLiteral("L"));
            QCOMPARE(L->topLevelItemCount(), 5);   // 全部 and four groups
            QCOMPARE(L->headerItem()->text(1), g.caption);
            const auto idsOf = [&](const QString& group) {
                chooseGroup(list.get(), group);
                QStringList ids = gridIds(list->grid());
                ids.sort();
                return ids;
            };
            QCOMPARE(idsOf(QStringLiteral("全部")), sorted({a, b, e, n, z}));
            QCOMPARE(idsOf(odd), QStringList{a});
            QCOMPARE(idsOf(QStringLiteral("%")), QStringList{z});
            QCOMPARE(idsOf(QString()), sorted({e, n}));
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
        // a text search: ' and [ are plain text, a typed % or _ keeps its
        // wildcard meaning
        for (const Register::QueryField& q : d.queryFields) {
            if (q.kind != Kind::Text)
                continue;
            const auto withText = [&](const QString& text) {
                Rows::Columns cols = rowColumns(d, QStringLiteral("v"));
                cols.insert(q.column, text);
                return row(d, cols);
            };
            const qint64 quote = withText(QStringLiteral("x'[y"));
            const qint64 wild = withText(QStringLiteral("x'ab[y"));
            const qint64 plain = withText(QStringLiteral("xab[y"));
            const auto found = [&](const QString& typed) { return searched(d, q, typed); };
            QCOMPARE(found(QStringLiteral("'[")), QList<qint64>{quote});
            if (q.literal) {
                // a field that matches % _ and the escape character as typed
                const qint64 signs = withText(QStringLiteral("x%_\\y"));
                QCOMPARE(found(QStringLiteral("'%[")), QList<qint64>());
                QCOMPARE(found(QStringLiteral("x_b[")), QList<qint64>());
                QCOMPARE(found(QStringLiteral("%")), QList<qint64>{signs});
                QCOMPARE(found(QStringLiteral("%_\\")), QList<qint64>{signs});
                QCOMPARE(found(QStringLiteral("_\\y")), QList<qint64>{signs});
                QCOMPARE(found(QString()), (QList<qint64>{quote, wild, plain, signs}));
                Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
                continue;
            }
            QCOMPARE(found(QStringLiteral("'%[")), (QList<qint64>{quote, wild}));
            QCOMPARE(found(QStringLiteral("x_b[")), (QList<qint64>{plain}));
            QCOMPARE(found(QString()), (QList<qint64>{quote, wild, plain}));
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // a click on a group lists it without the query's condition, also a click
    // on the group already chosen: 全部 as the list opens, or a group clicked
    // before the query. That is how a clerk clears a query.
    void aClickListsTheGroupAgain_data()
    {
        addRegisterRowsWith({{"a grouping list and a text search", [](const Register::Description& d) {
                                  return d.form != Register::ListForm::Short &&
                                         std::any_of(d.queryFields.cbegin(), d.queryFields.cend(),
                                                     [](const Register::QueryField& q) { return q.kind == Kind::Text; });
                              }}});
    }
    void aClickListsTheGroupAgain()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const Register::QueryField& q =
            *std::find_if(d.queryFields.cbegin(), d.queryFields.cend(), [](const Register::QueryField& f) { return f.kind == Kind::Text; });
        // the groups of the grouping list's first text kind hold both
        // records, unless that is the column searched
        const Register::Grouping* g = nullptr;
        for (const Register::Grouping& each : d.groupings)
            if (!g && each.columnKind == Kind::Text && each.column.compare(q.column, Qt::CaseInsensitive) != 0)
                g = &each;
        const QString group = QStringLiteral("年度会议组");
        QStringList ids;
        for (const QString& text : {QStringLiteral("年会纪要"), QStringLiteral("季度总结")}) {
            Rows::Columns cols = rowColumns(d, text);
            cols.insert(q.column, text);
            if (g)
                cols.insert(g->column, group);
            ids << QString::number(row(d, cols));
        }
        const QString meeting = ids.first();
        ids.sort();
        auto list = openList(c);
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const auto listed = [&] {
            QStringList shown = gridIds(list->grid());
            shown.sort();
            return shown;
        };
        QStringList chosen{QStringLiteral("全部")};
        if (g) {
            chooseKind(list.get(), g->kind);
            clickGroup(list.get(), group);
            chosen << group;
        }
        for (const QString& each : chosen) {
            if (each != chosen.first())
                clickGroup(list.get(), each);
            QCOMPARE(listed(), ids);
            queryFor(list.get(), q.caption, QStringLiteral("年会"));
            QCOMPARE(listed(), QStringList{meeting});
            clickGroup(list.get(), each);
            QCOMPARE(listed(), ids);
        }
        QCOMPARE(ui->texts(), QStringList());
    }

    // a date or date-time that a record does not hold shows empty and stays
    // Null when the record is saved unchanged; a new record's starts today,
    // its time at the clock's minute
    void emptyDates_data() { addRegisterRowsWith({fieldFeature("a date or time", isPicker)}); }
    void emptyDates()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        ui->clock = QDateTime(QDate(2024, 6, 7), QTime(8, 30, 15));
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (!isPicker(f))
                continue;
            Rows::Columns cols = rowColumns(d, QStringLiteral("丑"));
            cols.insert(f.column, QVariant());
            const qint64 id = row(d, cols);
            QStringList expected = stored(d, id);
            QCOMPARE(expected.at(i), QString());
            keyRowFor(d, expected);
            auto list = openList(c);
            const StrictWrites strict;
            const qint64 logs = logRows().size();
            selectRecord(list.get(), id);
            QStringList seen;
            onNextModal([&](QWidget* w) {
                seen = shown(w, d);
                button(w, "cmdSave")->click();
            });
            button(list.get(), "cmdSave")->click();
            QCOMPARE(seen, expected);
            QCOMPARE(stored(d, id), expected);
            QVERIFY(Db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(f.column, d.table, d.key), {id}).isNull());
            if (d.yearMonthFrom == f.column)
                QVERIFY(Db::scalar(QStringLiteral("SELECT YearMonth FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id}).isNull());
            QCOMPARE(logRows().size(), logs + 1);

            // 增加 offers the present day (and time)
            onNextModal([&](QWidget* w) {
                seen = shown(w, d);
                button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
            QCOMPARE(seen.at(i), f.kind == Kind::Date   ? QStringLiteral("2024-06-07")
                                 : f.kind == Kind::Time ? QStringLiteral("08:30:00")
                                                        : QStringLiteral("2024-06-07 08:30:00"));
        }
    }

    // a record that another clerk deleted: its edit window reports it and
    // offers no 保存; a save or delete that finds no row says so and logs
    // nothing
    void deletedMeanwhile_data() { addRegisterRows(); }
    void deletedMeanwhile()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        const qint64 id = row(d, rowColumns(d, QStringLiteral("辛")));
        const QString gone = QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(d.table, d.key).arg(id);
        auto list = openList(c);

        // deleted before the edit window loads
        Db::exec(gone);
        selectRecord(list.get(), id);
        bool offered = true;
        onNextModal([&](QWidget* w) {
            offered = !button(w, "cmdSave")->isHidden();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QVERIFY(!offered);
        QCOMPARE(ui->texts(), QStringList{failure(d, "Form_Load", Register::kRecordGone)});

        // deleted while the edit window is open
        const qint64 id2 = row(d, rowColumns(d, QStringLiteral("壬")));
        list->M_Show(d.groupings.isEmpty() ? 0 : d.groupings.first().kind, std::nullopt);
        selectRecord(list.get(), id2);
        ui->clear();
        bool stillOpen = false;
        onNextModal([&](QWidget* w) {
            Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id2});
            typeRecord(w, d, samples(d, QStringLiteral("癸")));
            button(w, "cmdSave")->click();
            stillOpen = w->isVisible();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdSave")->click();
        QVERIFY(stillOpen);
        QCOMPARE(ui->texts(), QStringList{failure(d, "cmdSave_Click", Register::kRecordGone)});
        QCOMPARE(rowCount(d), 0);

        // deleted while the delete question waits
        const qint64 id3 = row(d, rowColumns(d, QStringLiteral("子")));
        list->M_Show(d.groupings.isEmpty() ? 0 : d.groupings.first().kind, std::nullopt);
        selectRecord(list.get(), id3);
        ui->clear();
        ui->whileAsking = [&] { Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.table, d.key), {id3}); };
        button(list.get(), "cmdDel")->click();
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("是否删除这个") + d.thing,
                                           failure(d, "cmdDel_Click", Register::kRecordGone)}));
        QCOMPARE(logRows(), QList<QStringList>());
    }

    // a hook that fails inside the save's or the delete's transaction leaves
    // the table, the log and the edit window's own hook's counter unchanged:
    // the edit window stays open with its input and the clerk is told, a
    // later 保存 stores it and raises the counter once; a failed delete
    // deletes nothing. The delete's hook takes the cost rows of the plate.
    void failingHook()
    {
        const Register::Description& d = FailingCarRegister();
        const StrictWrites strict;
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> opened(failingCarList());
        RegisterListWindow& list = *opened;
        list.show();
        const QStringList texts = samples(d, QStringLiteral("甲"));
        const QString refused = QStringLiteral("cmdSave_Click的错误为:") + Register::kHookRefused;
        const auto counter = [] { return Db::scalar(QStringLiteral("SELECT Files FROM LastID")).toInt(); };
        hookFails = true;
        QStringList kept;
        onNextModal([&](QWidget* w) {
            type(w, d, texts);
            button(w, "cmdSave")->click();
            QVERIFY(w->isVisible());
            kept = shown(w, d);
            QCOMPARE(ui->texts(), QStringList{refused});
            QCOMPARE(rowCount(d), 0);
            QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM CarFee")).toInt(), 0);
            QCOMPARE(logRows(), QList<QStringList>());
            QCOMPARE(counter(), 0);
            hookFails = false;
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(kept, texts);
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(logRows().size(), 1);
        QCOMPARE(counter(), 1);

        const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM Car")).toLongLong();
        {
            Db::Transaction tx;
            Rows::insert(QStringLiteral("CarFee"), {{QStringLiteral("Number"), texts[0]}});
            Rows::insert(QStringLiteral("CarFee"), {{QStringLiteral("Number"), QStringLiteral("别的车")}});
            tx.commit();
        }
        const auto fees = [] {
            QStringList out;
            for (const QSqlRecord& r : Db::rows(QStringLiteral("SELECT Number FROM CarFee ORDER BY ID")))
                out << r.value(0).toString();
            return out;
        };
        QCOMPARE(fees(), (QStringList{texts[0], QStringLiteral("别的车")}));
        // a hook after the row's delete fails: the row comes back
        list.M_Show(0, std::nullopt);
        selectRecord(&list, id);
        ui->clear();
        // a register's own delete command, with its question, handler and hooks
        QVERIFY(!list.DeleteCurrent(QStringLiteral("是否删除全部"), QStringLiteral("cmdDel1_Click"),
                                    {{}, [](const Register::DeletedRow&) -> bool {
                                         throw DbError(QStringLiteral("车辆记录删除失败"));
                                     }}));
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("是否删除全部"),
                                           QStringLiteral("cmdDel1_Click的错误为:车辆记录删除失败")}));
        QCOMPARE(rowCount(d), 1);
        hookFails = true;
        ui->clear();
        selectRecord(&list, id);
        button(&list, "cmdDel")->click();
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("是否删除这个") + d.thing,
                                           QStringLiteral("cmdDel_Click的错误为:") + Register::kHookRefused}));
        QCOMPARE(rowCount(d), 1);
        QCOMPARE(fees(), (QStringList{texts[0], QStringLiteral("别的车")}));
        QCOMPARE(logRows().size(), 1);
        hookFails = false;
        button(&list, "cmdDel")->click();
        QCOMPARE(rowCount(d), 0);
        QCOMPARE(fees(), QStringList{QStringLiteral("别的车")});
        QCOMPARE(logRows().size(), 2);
    }

    // the picture buttons act on the tab shown: 上传图片 takes a file of any
    // size without a warning, reports a file that is no picture and takes
    // none; 保存 stores the file's bytes, after a failed 保存 too; 图片另存
    // writes the shown picture as a bitmap, says "保存成功" and makes it
    // pending
    void pictures()
    {
        const Register::Description& d = FailingCarRegister();
        const StrictWrites strict;
        QTemporaryDir dir;
        const auto bitmap = [&dir](const QString& name, int side) {
            QImage image(side, side, QImage::Format_RGB32);
            image.fill(QColor(side, 40, 90));
            const QString path = dir.filePath(name);
            image.save(path, "BMP");
            return path;
        };
        const QString large = bitmap(QStringLiteral("large.bmp"), 100);   // above the limit
        const QString small = bitmap(QStringLiteral("small.bmp"), 10);
        QVERIFY(QFileInfo(large).size() > kPictureWarnAbove && QFileInfo(small).size() < kPictureWarnAbove);
        const QString junk = dir.filePath(QStringLiteral("junk.jpg"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        f.close();
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto storedPicture = [](qint64 id, int i) {
            return Db::scalar(QStringLiteral("SELECT Pic%1 FROM Car WHERE ID = ?").arg(i), {id});
        };

        const auto onTab = [](QWidget* w, int tab, const char* name) {
            child<QTabWidget>(w, QStringLiteral("SSTab2"))->setCurrentIndex(tab);
            button(w, name)->click();
        };

        PopedomLevel = 2;
        RegisterListWindow list(d);
        list.show();
        onNextModal([&](QWidget* w) {
            type(w, d, samples(d, QStringLiteral("甲")));
            ui->openFiles.enqueue(junk);
            onTab(w, 0, "cmdSelectPic");
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("cmdSelectPic_Click的错误为:无法读取图片 ") + junk});
            ui->clear();
            ui->openFiles.enqueue(large);
            onTab(w, 0, "cmdSelectPic");
            QCOMPARE(ui->texts(), QStringList());
            ui->openFiles.enqueue(small);
            onTab(w, 1, "cmdSelectPic");
            ui->clear();
            hookFails = true;
            button(w, "cmdSave")->click();
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("cmdSave_Click的错误为:") + Register::kHookRefused});
            QCOMPARE(rowCount(d), 0);
            hookFails = false;
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(rowCount(d), 1);
        const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM Car")).toLongLong();
        QCOMPARE(storedPicture(id, 0).toByteArray(), bytes(large));
        QCOMPARE(storedPicture(id, 1).toByteArray(), bytes(small));
        QVERIFY(storedPicture(id, 2).isNull());

        // 修改: the stored pictures show; 图片另存 of one makes its bitmap
        // the stored picture, of an empty one writes nothing
        const QString written = dir.filePath(QStringLiteral("written.bmp"));
        const QString nothing = dir.filePath(QStringLiteral("nothing.bmp"));
        ui->clear();
        list.M_Show(0, std::nullopt);
        selectRecord(&list, id);
        onNextModal([&](QWidget* w) {
            auto* window = static_cast<RegisterEditWindow*>(w);
            QVERIFY(!window->picture(1)->shown().isNull());
            QVERIFY(window->picture(2)->shown().isNull());
            ui->saveFiles.enqueue(nothing);
            onTab(w, 2, "cmdSavePic");
            QCOMPARE(window->picture(2)->pending(), QString());
            ui->saveFiles.enqueue(written);
            onTab(w, 1, "cmdSavePic");
            QCOMPARE(window->picture(1)->pending(), written);
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdSave")->click();
        QCOMPARE(ui->texts(), (QStringList{QStringLiteral("cmdSavePic_Click的错误为:没有可以保存的图片"),
                                           QStringLiteral("保存成功")}));
        QVERIFY(!QFileInfo::exists(nothing));
        QCOMPARE(storedPicture(id, 1).toByteArray(), bytes(written));
        QCOMPARE(storedPicture(id, 0).toByteArray(), bytes(large));
        QVERIFY(storedPicture(id, 2).isNull());
    }

    // the picture page: 扫描图片 where the camera was, opening the scanner
    // window modally; nothing comes back from it (the picture stays as it
    // was, nothing is pending), and a page scanned and saved there reaches
    // the record through 上传图片
    void scanPicture_data() { addPictureRows(); }
    void scanPicture()
    {
        QFETCH(int, index);
        const PictureCase& c = pictureCases()[index];
        QTemporaryDir dir;
        const QString scanned = dir.filePath(QStringLiteral("scan.bmp"));
        addWithPicture(c, scanned, [&](RegisterEditWindow* w) {
            for (const QPushButton* b : w->findChildren<QPushButton*>())
                QVERIFY2(b->text() != QStringLiteral("摄像头拍照"), qPrintable(b->objectName()));
            showPicture(w, c);
            QPushButton* scan = button(w, c.scan);
            QCOMPARE(scan->text(), QStringLiteral("扫描图片"));
            QString opened;
            onNextModal([&](QWidget* m) {
                opened = m->objectName() + QLatin1Char(' ') + m->windowTitle();
                auto* scanner = qobject_cast<frmScan*>(m);
                QVERIFY(scanner);
                scanner->cmdscan->click();
                ui->saveFiles.enqueue(scanned);
                scanner->cmdAction[frmScan::Save]->click();
                m->close();
            });
            scan->click();
            QCOMPARE(opened, QStringLiteral("frmScan 扫描图片"));
            QVERIFY(QFileInfo(scanned).size() > 0);
            QVERIFY(w->picture(c.picture)->shown().isNull());
            QCOMPARE(w->picture(c.picture)->pending(), QString());
        });
    }

    // where the picture lies, as the window lays it out (its own tab, or the
    // row below the fields with its buttons beside it), and 上传图片 takes a
    // picture of any size without a word
    void pictureArea_data() { addPictureRows(); }
    void pictureArea()
    {
        QFETCH(int, index);
        const PictureCase& c = pictureCases()[index];
        const Register::Description& d = c.description();
        QTemporaryDir dir;
        const QString large = dir.filePath(QStringLiteral("large.bmp"));
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(QColor(10, 40, 90));
        QVERIFY(image.save(large, "BMP"));
        QVERIFY(QFileInfo(large).size() > kPictureWarnAbove);
        addWithPicture(c, large, [&](RegisterEditWindow* w) {
            auto* tabs = child<QTabWidget>(w, QStringLiteral("SSTab1"));
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
            QCOMPARE(captions, c.tabs);
            QWidget* page = tabs->widget(c.page);
            for (const Register::PictureField& p : d.pictures)
                QVERIFY2(page->findChild<QLabel*>(p.box), qPrintable(p.box));
            for (const Register::PictureButton& b : d.pictureButtons)
                QVERIFY2(page->findChild<QPushButton*>(b.name), qPrintable(b.name));
            if (c.page == 0) {
                const QList<QLabel*> labels = page->findChildren<QLabel*>();
                QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                                    [](const QLabel* l) { return l->text() == QStringLiteral("图片信息"); }));
            }
        });
    }

    // a register opens by its name: its list window carries the name and
    // the description's caption, and 增加 opens its edit window by the edit
    // window's name
    void opensByItsName_data() { addRegisterRows(); }
    void opensByItsName()
    {
        const RegisterCase& c = current();
        auto list = openList(c);
        QCOMPARE(list->objectName(), QLatin1String(c.window));
        QCOMPARE(list->windowTitle(), c.description().caption);
        QString opened = QStringLiteral("<none>");
        onNextModal([&](QWidget* w) {
            opened = w->objectName();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QCOMPARE(opened, QLatin1String(c.editWindow));
    }

    // a new register is a description, one registration and one row here
    void everyRegisterHasAContractRow()
    {
        QVERIFY(RegisteredWindows().size() >= 26);
        for (const RegisterWindows& r : RegisteredWindows()) {
            const bool held = std::any_of(registers().cbegin(), registers().cend(), [&](const RegisterCase& c) {
                return QLatin1String(c.window) == QLatin1String(r.list) &&
                       QLatin1String(c.editWindow) == QLatin1String(r.edit);
            });
            QVERIFY2(held, r.list);
        }
    }

    // the opener of every register's window grants the rights that its
    // description names; a register that names none has no opener that
    // checks a right
    void openerRights_data() { addRegisterRows(); }
    void openerRights()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        const std::optional<frmMain::WindowRights> o = frmMain::OpenerRights(list->objectName());
        if (d.readRights.isEmpty() && d.writeRights.isEmpty()) {
            QVERIFY2(!o, qPrintable(list->objectName()));
            return;
        }
        QVERIFY2(o, qPrintable(list->objectName()));
        QCOMPARE(o->readRights, d.readRights);
        QCOMPARE(o->readCode, d.readCode);
        QCOMPARE(o->writeRights, d.writeRights);
        QCOMPARE(o->writeCode, d.writeCode);
    }

    // the short form: no grouping list, kinds or 刷新列表; after every close
    // of the edit window, saved or not, and after a delete the grid shows the
    // whole table again
    void shortForm()
    {
        const Register::Description& d = CarRegister();
        QCOMPARE(d.form, Register::ListForm::Short);
        const auto add = [&d](const char* salt) { return QString::number(row(d, rowColumns(d, QString::fromUtf8(salt)))); };
        const QString a = add("甲");
        const QString b = add("乙");
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> opened = openRegister(QStringLiteral("frmCar"));
        RegisterListWindow& list = *opened;
        list.show();
        for (const char* name : {"L", "cmbType", "cmdRefresh"})
            QVERIFY2(!list.findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(gridIds(list.grid()), (QStringList{b, a}));
        list.M_Show(SqlCondition::equals(QStringLiteral("ID"), b.toLongLong()));
        QCOMPARE(gridIds(list.grid()), QStringList{b});

        // 查询 on 车牌 "甲"
        const auto queryName = [&list] {
            combo(&list, "cmbField")->setCurrentIndex(0);
            combo(&list, "cmbContent")->setEditText(QStringLiteral("甲"));
            button(&list, "cmdQuery")->click();
        };
        queryName();
        QCOMPARE(gridIds(list.grid()), QStringList{a});

        // 增加 closed unsaved while another clerk adds a row: refilled all the same
        QString c;
        onNextModal([&](QWidget* w) {
            c = add("甲丙");
            button(w, "cmdCancel")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(gridIds(list.grid()), (QStringList{c, b, a}));

        // 修改 saved, then closed
        queryName();
        selectRecord(&list, a.toLongLong());
        onNextModal([&](QWidget* w) { button(w, "cmdSave")->click(); });
        button(&list, "cmdSave")->click();
        QCOMPARE(gridIds(list.grid()), (QStringList{c, b, a}));

        // 删除
        queryName();
        selectRecord(&list, a.toLongLong());
        button(&list, "cmdDel")->click();
        QCOMPARE(gridIds(list.grid()), (QStringList{c, b}));
    }

    // the grouping list: the position 400 twips wide and the value 1500, in
    // any font, with no sideways scroll bar at opening; a group clicked in a
    // list long enough to scroll is brought into view up and down only, its
    // position left whole
    void groupingListColumns()
    {
        for (int i = 0; i < 3; ++i)
            Rows::supplier({.type = QStringLiteral("类型%1").arg(i)});
        const QFont font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 9));
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> opened = openRegister(QStringLiteral("frmPurvey"));
        RegisterListWindow& list = *opened;
        list.show();
        QApplication::setFont(font);
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto* L = child<QTreeWidget>(&list, QStringLiteral("L"));
        QCOMPARE(L->columnWidth(0), TwipsToPixels(400));
        QCOMPARE(L->columnWidth(1), TwipsToPixels(1500));
        QVERIFY(!L->horizontalScrollBar()->isVisible());

        for (int i = 3; i < 40; ++i)
            Rows::supplier({.type = QStringLiteral("类型%1").arg(i)});
        button(&list, "cmdRefresh")->click();
        QTreeWidgetItem* item = L->topLevelItem(30);
        L->scrollToItem(item);
        QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, L->visualItemRect(item).center());
        QTRY_COMPARE(L->currentItem(), item);
        // as the list brings the clicked row into view once a double-click's
        // time has passed
        L->scrollTo(L->currentIndex());
        QCOMPARE(L->horizontalScrollBar()->value(), 0);
        QCOMPARE(list.grid().recordCount(), 1);
    }

    // the key-list form: L holds 全部 and the plates of Car; a plate takes its
    // rows, narrows the search and is preset on 增加 (全部 presets nothing);
    // every close of the edit window refills the plate without the query
    void keyListForm()
    {
        const Register::Description& d = CarFeeRegister();
        QCOMPARE(d.form, Register::ListForm::KeyList);
        for (const QVariant& plate : {QVariant(QStringLiteral("京A1")), QVariant(QStringLiteral("京B2")),
                                      QVariant(QStringLiteral("京A1")), QVariant()})
            Rows::insert(QStringLiteral("Car"), {{QStringLiteral("Number"), plate}});
        const auto fee = [&d](const QString& plate, const QString& type) {
            Rows::Columns cols = rowColumns(d, QStringLiteral("费"));
            cols.insert(QStringLiteral("Number"), plate);
            cols.insert(QStringLiteral("Type"), type);
            return QString::number(row(d, cols));
        };
        const QString f1 = fee(QStringLiteral("京A1"), QStringLiteral("油费"));
        const QString f2 = fee(QStringLiteral("京B2"), QStringLiteral("油费"));
        const QString f3 = fee(QStringLiteral("沪C3"), QStringLiteral("油费"));   // no vehicle of Car
        const QString f4 = fee(QStringLiteral("京A1"), QStringLiteral("路费"));
        PopedomLevel = 2;
        const std::unique_ptr<RegisterListWindow> opened = openRegister(QStringLiteral("frmCar2"));
        RegisterListWindow& list = *opened;
        list.show();
        for (const char* name : {"cmbType", "cmdRefresh"})
            QVERIFY2(!list.findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(child<QTreeWidget>(&list, QStringLiteral("L"))->headerItem()->text(1), QStringLiteral("车牌"));
        QStringList plates = groups(&list);
        QCOMPARE(plates.takeFirst(), QStringLiteral("全部"));
        plates.sort();
        QCOMPARE(plates, (QStringList{QString(), QStringLiteral("京A1"), QStringLiteral("京B2")}));
        QCOMPARE(gridIds(list.grid()), (QStringList{f4, f3, f2, f1}));

        chooseGroup(&list, QStringLiteral("京A1"));
        QCOMPARE(gridIds(list.grid()), (QStringList{f4, f1}));
        // a search within the plate
        combo(&list, "cmbField")->setCurrentIndex(1);
        combo(&list, "cmbContent")->setEditText(QStringLiteral("油"));
        button(&list, "cmdQuery")->click();
        QCOMPARE(gridIds(list.grid()), QStringList{f1});

        // 增加 presets the plate; the combo offers the plates of Car; 退出
        // refills the plate without the query
        QStringList seen;
        QStringList offered;
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            auto* box = combo(w, "cmbNumber");
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            button(w, "cmdCancel")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(seen.at(0), QStringLiteral("京A1"));
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("京A1"), QStringLiteral("京B2")}));
        QCOMPARE(gridIds(list.grid()), (QStringList{f4, f1}));

        // a saved record with the preset plate shows under it
        onNextModal([&](QWidget* w) {
            QStringList texts = samples(d, QStringLiteral("甲"));
            texts[0] = shown(w, d).at(0);
            type(w, d, texts);
            button(w, "cmdSave")->click();
        });
        button(&list, "cmdAdd")->click();
        const QString f5 = Db::scalar(QStringLiteral("SELECT MAX(ID) FROM CarFee")).toString();
        QCOMPARE(gridIds(list.grid()), (QStringList{f5, f4, f1}));

        // a delete refills the plate
        selectRecord(&list, f4.toLongLong());
        button(&list, "cmdDel")->click();
        QCOMPARE(gridIds(list.grid()), (QStringList{f5, f1}));

        // the empty plate takes the rows without one; 全部 presets nothing
        chooseGroup(&list, QString());
        QCOMPARE(gridIds(list.grid()), QStringList());
        chooseGroup(&list, QStringLiteral("全部"));
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            button(w, "cmdCancel")->click();
        });
        button(&list, "cmdAdd")->click();
        QCOMPARE(seen.at(0), QString());
        QCOMPARE(gridIds(list.grid()), (QStringList{f5, f3, f2, f1}));
    }

    // a register's own 生成报表 replaces the grid report; its commands stand
    // after 生成报表, hidden at level 1
    void ownCommands_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("level 2") << 2;
        QTest::newRow("level 1") << 1;
    }
    void ownCommands()
    {
        QFETCH(int, level);
        const Register::Description& d = CarRegister();
        const qint64 id = row(d, rowColumns(d, QStringLiteral("甲")));
        PopedomLevel = level;
        OwnCommands own;
        const std::unique_ptr<RegisterListWindow> opened(own.open());
        RegisterListWindow& list = *opened;
        list.show();
        QCOMPARE(buttonRow(&list), (QStringList{QStringLiteral("cmdAdd"), QStringLiteral("cmdDel"), QStringLiteral("cmdSave"),
                                                QStringLiteral("cmdExcel"), QStringLiteral("cmdDel1"), QStringLiteral("cmdCancel")}));
        QCOMPARE(button(&list, "cmdDel1")->isHidden(), level < 2);
        if (level < 2)
            return;
        button(&list, "cmdDel1")->click();
        QCOMPARE(own.commands, QStringList{QStringLiteral("cmdDel1")});
        selectRecord(&list, id);
        button(&list, "cmdExcel")->click();
        // the 合计 row names no record
        auto* M = child<QTableView>(&list, QStringLiteral("M"));
        M->setCurrentIndex(M->model()->index(M->model()->rowCount() - 1, 1));
        button(&list, "cmdExcel")->click();
        QCOMPARE(own.sheets, (QList<std::optional<qint64>>{id, std::nullopt}));
        QCOMPARE(ui->texts(), QStringList());
    }

    // 生成报表 of a long list whose rows are read as they are shown: the
    // progress dialog shows before the first row is read and runs on through
    // the reading into the copy, on one bar; 取消 while reading stops it there,
    // and a reading that fails is reported once the dialog has gone: neither
    // shows a report, and the grid reads its pages as before
    void reportReadsTheRowsUnderItsProgress_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read through") << "through";
        QTest::newRow("cancelled while reading") << "cancelled";
        QTest::newRow("reading fails") << "failed";
    }
    void reportReadsTheRowsUnderItsProgress()
    {
        QFETCH(QString, how);
        PopedomLevel = 2;
        PagedList list;
        list.show();
        const int n = 12000;
        const int halfway = n / 2;
        std::vector<qint64> keys;
        for (int i = 1; i <= n; ++i)
            keys.push_back(i);
        const auto cellsOf = [](qint64 k) {
            return QStringList{QStringLiteral("姓名%1").arg(k), QStringLiteral("火车票"), QString(), QStringLiteral("2024-01-01"),
                               QString::number(k % 9), QStringLiteral("1.00"), QStringLiteral("%1.00").arg(k % 9),
                               QString(), QString(), QString(), QString()};
        };
        GridModel::RowSource source;
        source.keys = keys;
        source.read = [&](const std::vector<qint64>& page) {
            QHash<qint64, QStringList> out;
            for (const qint64 k : page)
                out.insert(k, cellsOf(k));
            return out;
        };
        QString shownAtFirstRow;
        int rowsRead = 0, valueHalfway = -1, maximumHalfway = -1;
        source.readAll = [&](const std::function<bool()>& rowRead) {
            QHash<qint64, QStringList> out;
            for (const qint64 k : keys) {
                QProgressDialog* d = progressShown();
                if (rowsRead == 0 && d)
                    shownAtFirstRow = d->labelText();
                if (rowsRead == halfway) {
                    if (how == QLatin1String("failed"))
                        throw DbError(QStringLiteral("读取失败"));
                    if (d) {
                        valueHalfway = d->value();
                        maximumHalfway = d->maximum();
                        if (how == QLatin1String("cancelled"))
                            d->findChild<QPushButton*>()->click();
                    }
                }
                out.insert(k, cellsOf(k));
                ++rowsRead;
                if (!rowRead())
                    break;
            }
            return out;
        };
        list.loadRows(source);
        int lastRow = 0;
        OnReport onReport([&](frmReport2* w) {
            lastRow = w->F1Book1->sheet().lastRow();
            w->close();
        });
        button(&list, "cmdExcel")->click();
        QCOMPARE(shownAtFirstRow, QStringLiteral("正在生成报表..."));
        QVERIFY(!progressShown());
        if (how == QLatin1String("through")) {
            // after what waited to be freed, the reading is the bar's next
            // n steps, the copy's two steps a row the rest
            const int freeing = maximumHalfway - 3 * n;
            QVERIFY2(freeing >= 0, qPrintable(QString::number(maximumHalfway)));
            QVERIFY2(valueHalfway > 0 && valueHalfway <= freeing + halfway, qPrintable(QString::number(valueHalfway)));
            QVERIFY(onReport.shown);
            QCOMPARE(lastRow, 3 + n);
            QCOMPARE(rowsRead, n);
            QVERIFY(!list.grid().hasUnreadRows());
            QCOMPARE(ui->texts(), QStringList());
            return;
        }
        QTest::qWait(30);
        QVERIFY(!onReport.shown);
        QVERIFY(list.grid().hasUnreadRows());
        QCOMPARE(list.grid().text(n - 1, 1), cellsOf(n).at(0));   // its page read as it is shown
        if (how == QLatin1String("cancelled")) {
            QVERIFY2(rowsRead > halfway && rowsRead <= halfway + 256, qPrintable(QString::number(rowsRead)));
            QCOMPARE(ui->texts(), QStringList());
        } else {
            QCOMPARE(ui->messages.size(), 1);
            QVERIFY2(ui->lastText().contains(QStringLiteral("读取失败")), qPrintable(ui->lastText()));
        }
    }

    // an attachment: 浏览 puts the chosen path into the box (a cancelled
    // dialog leaves it), 打开文件 opens an existing file with its program and
    // says "没有关联程序" when none did; 打开目录 opens the path's folder
    // part and nothing when the path has none; a file or folder that is not
    // there is named in a message and nothing is opened
    void attachments_data()
    {
        addRegisterRowsWith({fieldFeature("an attachment", [](const EditField& f) {
            return f.as<EditField::Attachment>() != nullptr;
        })});
    }
    void attachments()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("会议 纪要.txt"));
        QFile(file).open(QIODevice::WriteOnly);
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            const auto* attachment = f.as<EditField::Attachment>();
            if (!attachment)
                continue;
            auto list = openList(c);
            onNextModal([&](QWidget* w) {
                auto* path = child<QLineEdit>(w, f.control);
                auto* browse = child<QToolButton>(w, attachment->browse);
                path->setText(QStringLiteral("旧"));
                ui->openFiles.enqueue(QStringLiteral("  "));
                browse->click();
                QCOMPARE(path->text(), QStringLiteral("旧"));
                QCOMPARE(ui->fileDialogs.last().title, QStringLiteral("选择文件"));
                ui->openFiles.enqueue(file);
                browse->click();
                QCOMPARE(path->text(), file);
                QCOMPARE(ui->opened, QStringList());

                button(w, "cmdFile")->click();
                ui->openSucceeds = false;
                button(w, "cmdFile")->click();
                QCOMPARE(ui->opened, (QStringList{file, file}));
                QCOMPARE(ui->texts(), QStringList{QStringLiteral("没有关联程序")});
                QCOMPARE(ui->messages.last().icon, Ui::Icon::Critical);
                const QString gone = dir.filePath(QStringLiteral("没有.txt"));
                for (const QString& typed : {gone, dir.path(), QString()}) {
                    path->setText(typed);
                    button(w, "cmdFile")->click();
                }
                QCOMPARE(ui->opened.size(), 2);
                QCOMPARE(ui->texts(), (QStringList{QStringLiteral("没有关联程序"), QStringLiteral("文件不存在:") + gone,
                                                   QStringLiteral("文件不存在:") + dir.path()}));
                QCOMPARE(ui->messages.last().icon, Ui::Icon::Exclamation);
                QCOMPARE(ui->messages.last().title, QStringLiteral("提示"));

                // the folder: up to the last "/", whether the file exists or not
                ui->opened.clear();
                for (const QString& typed : {QStringLiteral("  ") + file + QStringLiteral(" "), QStringLiteral("/a/b//c.doc"),
                                             QStringLiteral("c.doc"), QStringLiteral("/c.doc"), QStringLiteral("  ")}) {
                    path->setText(typed);
                    button(w, "cmdDir")->click();
                }
                QCOMPARE(ui->opened, QStringList{dir.path() + QLatin1Char('/')});
                QCOMPARE(ui->texts().size(), 4);
                QCOMPARE(ui->lastText(), QStringLiteral("目录不存在:/a/b/"));
                button(w, "cmdCancel")->click();
            });
            button(list.get(), "cmdAdd")->click();
            ui->openSucceeds = true;
            ui->clear();
        }
    }

    // a combo that must hold one of its items refuses another text with its
    // caption's message and the focus on it, before anything is written; an
    // item with blanks around it passes and is stored as typed
    void choiceOnlyCombos_data()
    {
        addRegisterRowsWith({fieldFeature("a combo that must hold an item", [](const EditField& f) {
            return !holdCaption(f).isEmpty();
        })});
    }
    void choiceOnlyCombos()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (holdCaption(f).isEmpty())
                continue;
            QStringList texts = samples(d, QStringLiteral("寅"));
            // a full-width blank is no blank: the item followed by one is
            // none of the items
            for (const QString& after : {QStringLiteral("x"), QStringLiteral("\u3000")}) {
                texts[i] = f.items().first() + after;
                ui->clear();
                QString focused;
                onNextModal([&](QWidget* w) {
                    type(w, d, texts);
                    button(w, "cmdSave")->click();
                    focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                    QCOMPARE(shown(w, d).at(i), texts[i]);
                    button(w, "cmdCancel")->click();
                });
                button(list.get(), "cmdAdd")->click();
                QCOMPARE(ui->texts(), QStringList{holdCaption(f) + QStringLiteral("不存在,请重新选择输入")});
                QCOMPARE(ui->messages.first().icon, Ui::Icon::Exclamation);
                QCOMPARE(focused, f.control);
                QCOMPARE(rowCount(d), 0);
            }

            texts[i] = QStringLiteral(" ") + f.items().last() + QStringLiteral(" ");
            onNextModal([&](QWidget* w) {
                type(w, d, texts);
                button(w, "cmdSave")->click();
            });
            button(list.get(), "cmdAdd")->click();
            QCOMPARE(ui->texts().size(), 1);
            QCOMPARE(stored(d, Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong()).at(i),
                     texts[i]);
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // a computed box shows its factors' leading numbers multiplied as they
    // change, starts at "0.00", is never stored and enters the log only
    // where the register logs it
    void computedBoxes_data()
    {
        addRegisterRowsWith({fieldFeature("a computed box", [](const EditField& f) { return f.isComputed(); })});
    }
    void computedBoxes()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (!f.isComputed())
                continue;
            const Register::Product& product = f.as<EditField::Amount>()->of;
            const int a = Register::FieldIndex(d, product.factor);
            const int b = Register::FieldIndex(d, product.by);
            QStringList texts = samples(d, QStringLiteral("卯"));
            QStringList seen;
            onNextModal([&](QWidget* w) {
                const auto amount = [&](const QString& x, const QString& y) {
                    texts[a] = x;
                    texts[b] = y;
                    type(w, d, texts);
                    return shown(w, d).at(i);
                };
                // a drop-down list of quantities holds no empty text
                seen << shown(w, d).at(i) << amount(QStringLiteral("2"), QStringLiteral("35.5"))
                     << amount(QStringLiteral("3"), QStringLiteral("12."))
                     << (choiceOnly(d.fields[a]) ? amount(QStringLiteral("7"), QString()) : amount(QString(), QStringLiteral("7")))
                     << amount(QStringLiteral("3"), QStringLiteral("0.10"));
                button(w, "cmdSave")->click();
            });
            button(list.get(), "cmdAdd")->click();
            QCOMPARE(seen, (QStringList{QStringLiteral("0.00"), QStringLiteral("71.00"), QStringLiteral("36.00"),
                                        QStringLiteral("0.00"), QStringLiteral("0.30")}));
            const qint64 id = Db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.key, d.table)).toLongLong();
            QCOMPARE(stored(d, id).at(i), QStringLiteral("0.30"));
            QCOMPARE(logRows().last().at(2).contains(RemoveSpaces(f.label) + QStringLiteral(":0.30")),
                     f.as<EditField::Amount>()->logged);
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // a query field with fixed offers lists them in cmbContent, none chosen
    void queryOffers_data()
    {
        addRegisterRowsWith({queryFeature("fixed offers", [](const Register::QueryField& q) { return !q.offered.isEmpty(); })});
    }
    void queryOffers()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        auto* cmbField = child<QComboBox>(list.get(), QStringLiteral("cmbField"));
        auto* cmbContent = child<QComboBox>(list.get(), QStringLiteral("cmbContent"));
        for (int i = 0; i < d.queryFields.size(); ++i) {
            if (d.queryFields[i].offered.isEmpty())
                continue;
            cmbContent->setEditText(QStringLiteral("旧"));
            cmbField->setCurrentIndex(i);
            emit cmbField->activated(i);
            QStringList items;
            for (int k = 0; k < cmbContent->count(); ++k)
                items << cmbContent->itemText(k);
            QCOMPARE(items, d.queryFields[i].offered);
            QCOMPARE(cmbContent->currentText(), QString());
        }
    }

    // a drop-down list allows a choice only and opens on its first item; a
    // stored value none of its items holds joins them and is saved again
    // unchanged; a box with a first text shows it on 增加
    void choiceOnlyListsAndFirstTexts_data()
    {
        addRegisterRowsWith({fieldFeature("a drop-down list", choiceOnly),
                             fieldFeature("a first text", [](const EditField& f) { return !f.initial.isEmpty(); })});
    }
    void choiceOnlyListsAndFirstTexts()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        QStringList seen;
        bool editable = false;
        onNextModal([&](QWidget* w) {
            seen = shown(w, d);
            for (const EditField& f : d.fields)
                if (choiceOnly(f))
                    editable = editable || combo(w, f.control.toUtf8().constData())->isEditable();
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QVERIFY(!editable);
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (!f.initial.isEmpty())
                QCOMPARE(seen.at(i), f.initial());
            else if (choiceOnly(f))
                QCOMPARE(seen.at(i), f.items().first());
        }
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (!choiceOnly(f))
                continue;
            const QString outside = f.kind == Kind::Number ? QStringLiteral("150") : QStringLiteral("外");
            Rows::Columns cols = rowColumns(d, QStringLiteral("子"));
            cols.insert(f.column, *Register::StoredValue(f.kind, outside));
            const qint64 id = row(d, cols);
            list->M_Show(d.groupings.isEmpty() ? 0 : d.groupings.first().kind, std::nullopt);
            selectRecord(list.get(), id);
            QStringList items;
            onNextModal([&](QWidget* w) {
                seen = shown(w, d);
                QComboBox* box = combo(w, f.control.toUtf8().constData());
                for (int k = 0; k < box->count(); ++k)
                    items << box->itemText(k);
                button(w, "cmdSave")->click();
            });
            button(list.get(), "cmdSave")->click();
            QCOMPARE(seen.at(i), outside);
            QCOMPARE(items, f.items() + QStringList{outside});
            QCOMPARE(stored(d, id).at(i), outside);
            QCOMPARE(ui->texts(), QStringList());
        }
    }

    // a whole number refuses a fraction before the transaction and stores
    // a blank as Null; a number searched in its text form finds every
    // number that holds the typed digits
    void wholeNumbersAndTextForms_data()
    {
        addRegisterRowsWith({fieldFeature("a whole number",
                                          [](const EditField& f) {
                                              const auto* n = f.as<EditField::Number>();
                                              return n && n->whole;
                                          }),
                             queryFeature("a number searched as text", [](const Register::QueryField& q) { return q.textForm; })});
    }
    void wholeNumbersAndTextForms()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (int i = 0; i < d.fields.size(); ++i) {
            const EditField& f = d.fields[i];
            if (const auto* n = f.as<EditField::Number>(); !n || !n->whole)
                continue;
            auto list = openList(c);
            std::optional<StrictWrites> strict(std::in_place);
            for (const QString& typed : {QStringLiteral("2.5"), QStringLiteral("abc"), QString()}) {
                QStringList texts = samples(d, QStringLiteral("午"));
                texts[i] = typed;
                ui->clear();
                addTyped(list.get(), d, texts);
                if (!typed.isEmpty()) {
                    QCOMPARE(ui->texts(), QStringList{failure(d, "cmdSave_Click", RemoveSpaces(f.label) + QLatin1Char(':') + typed)});
                    QCOMPARE(rowCount(d), 0);
                }
            }
            QCOMPARE(ui->texts(), QStringList());
            QCOMPARE(rowCount(d), 1);
            QVERIFY(Db::scalar(QStringLiteral("SELECT %1 FROM %2").arg(f.column, d.table)).isNull());
            strict.reset();
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
        for (const Register::QueryField& q : d.queryFields) {
            if (!q.textForm)
                continue;
            QList<qint64> ids;
            for (int n : {1, 10, 21, 5, 100})
                ids << row(d, [&] {
                    Rows::Columns cols = rowColumns(d, QStringLiteral("未"));
                    cols.insert(q.column, n);
                    return cols;
                }());
            QCOMPARE(searched(d, q, QStringLiteral("1")), (QList<qint64>{ids[0], ids[1], ids[2], ids[4]}));
            QCOMPARE(searched(d, q, QStringLiteral("x'")), QList<qint64>());
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // a number box of a signed number takes its keys by the one rule of
    // number keys; any other number box takes every key and its check reads
    // the text on 保存
    void numberBoxKeys_data()
    {
        addRegisterRowsWith({fieldFeature("a number box", [](const EditField& f) { return f.form() == EditField::Form::Number; })});
    }
    void numberBoxKeys()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        auto list = openList(c);
        QStringList seen, expected;
        onNextModal([&](QWidget* w) {
            for (const EditField& f : d.fields) {
                const auto* n = f.as<EditField::Number>();
                if (!n)
                    continue;
                const std::optional<NumberKeys> keys = NumberKeysOf(child<QLineEdit>(w, f.control));
                seen << f.control + (keys == NumberKeys::Signed ? QStringLiteral(" signed") : keys ? QStringLiteral(" other") : QString());
                expected << f.control + (n->keys ? QStringLiteral(" signed") : QString());
            }
            button(w, "cmdCancel")->click();
        });
        button(list.get(), "cmdAdd")->click();
        QVERIFY(!expected.isEmpty());
        QCOMPARE(seen, expected);
    }

    // a query field offering the stored values sorted lists each once, in
    // order, none chosen
    void sortedOffers_data()
    {
        addRegisterRowsWith({queryFeature("sorted offers", [](const Register::QueryField& q) {
            return q.offer == Register::Values::Sorted;
        })});
    }
    void sortedOffers()
    {
        const RegisterCase& c = current();
        const Register::Description& d = c.description();
        for (int i = 0; i < d.queryFields.size(); ++i) {
            if (d.queryFields[i].offer != Register::Values::Sorted)
                continue;
            QCOMPARE(offeredAfterStoring(c, i), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
            Db::exec(QStringLiteral("DELETE FROM %1").arg(d.table));
        }
    }

    // the query fields whose stored values the windows offer sorted (a
    // grouped statement has no order on PostgreSQL)
    void sortedQueryFields_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::newRow("行政发文 类型") << "administrative dispatches" << "类型";
        QTest::newRow("会议文件 类型") << "meeting files" << "类型";
        QTest::newRow("公司文件 类型") << "company files" << "类型";
        QTest::newRow("公司文件 档案柜") << "company files" << "档案柜";
        QTest::newRow("报销费用 类型") << "frmMoney" << "类型";
    }
    void sortedQueryFields()
    {
        QFETCH(QString, list);
        QFETCH(QString, field);
        const auto c = std::find_if(registers().cbegin(), registers().cend(),
                                    [&](const RegisterCase& r) { return QString::fromUtf8(r.name) == list; });
        QVERIFY(c != registers().cend());
        const Register::Description& d = c->description();
        const auto q = std::find_if(d.queryFields.cbegin(), d.queryFields.cend(),
                                    [&](const Register::QueryField& f) { return f.caption == field; });
        QVERIFY(q != d.queryFields.cend());
        QCOMPARE(q->offer, Register::Values::Sorted);
        QCOMPARE(offeredAfterStoring(*c, int(q - d.queryFields.cbegin())),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    }
};

LARKSPAN_DB_TEST_MAIN(TestRegisters)
#include "test_registers.moc"
