#include "VehicleRegisters.h"

#include "common/RegisterBuilders.h"
#include "common/mdlDbConn.h"

using namespace Register::Build;
using Register::EditField;
using Register::Kind;
using Register::PictureButton;
using Register::QueryField;
using Register::Values;

namespace {

constexpr Values kStored = Values::Stored;
// the vehicle lists' running-number column is wider than the other registers'
constexpr int kRunningNumberWidth = 600;

// the vehicles' dates are pickers: each always holds a day (today for a new
// record); a date stored empty shows empty and stays so unless a day is picked

// the plate is the first field of every record register
constexpr int kPlateField = 0;

// a record's save: the rows of Car with its plate, which 删除车辆所有信息
// locks before it deletes the records of the plate, are locked before the
// record is written, so that the delete either waits for the record and
// takes it too or has gone before. A plate is stored as typed, a vehicle or
// none; only a plate whose vehicle the edit window offered and that has no
// vehicle now, its vehicle gone since, is refused
bool lockVehicleOfPlate(const Register::SavedRow& row)
{
    const QString plate = row.values.value(kPlateField);
    if (Db::LockRows(QStringLiteral("Car"), QStringLiteral("Number = ?"), {plate}, row.db) == 0 &&
        row.offeredKeys.contains(plate))
        throw DbError(QStringLiteral("该车辆已经不存在"));
    return true;
}

// what the four record registers share: the plate list of Car on the left,
// the vehicle rights of their code, a delete log of the grid's cells (the
// order of their rows is their own), a save that a vehicle going meanwhile
// never leaves behind, the fields in a frame
Register::Description record(const char* table, const char* caption, int code)
{
    Register::Description r = newestFirst(table, caption, "CarPopedomRead", "CarPopedom", code);
    r.framed = true;
    r.form = Register::ListForm::KeyList;
    r.runningNumberWidth = kRunningNumberWidth;
    r.keyList = {QStringLiteral("车牌"), QStringLiteral("Car"), QStringLiteral("Number"), QStringLiteral("Number")};
    r.beforeSave = lockVehicleOfPlate;
    return r;
}

// the plates of Car offered for the plate column
QueryField plates() { return offers("Number", Values::Keys); }

EditField plate() { return required(combo("Number", "车    牌", "cmbNumber", Values::Keys), "车牌不能为空"); }

EditField money(const char* column, const char* label, const char* control)
{
    return numeric(Kind::Money, line(column, label, control));
}

} // namespace

bool DeleteRecordsOfPlate(const Register::DeletedRow& row)
{
    // the vehicle row is locked first so that its plate stays what was read
    // and a record saved under the plate meanwhile (its save locks the row
    // too) is among those deleted
    if (Db::LockRows(QStringLiteral("Car"), QStringLiteral("ID = ?"), {row.id}, row.db) == 0)
        return true;   // gone meanwhile: the delete reports it
    const QVariant plate = Db::scalar(QStringLiteral("SELECT Number FROM Car WHERE ID = ?"), {row.id}, row.db);
    for (const char* table : {"CarFee", "CarInsurance", "CarMaintain", "CarUse"})
        Db::exec(QStringLiteral("DELETE FROM %1 WHERE Number = ?").arg(QLatin1String(table)), {plate}, row.db);
    return true;
}

const Register::Description& CarRegister()
{
    static const Register::Description d = [] {
        Register::Description r = newestFirst("Car", "车辆登记", "CarPopedomRead", "CarPopedom", 11);
        r.framed = true;
        r.editCaption = QStringLiteral("车辆信息");
        r.thing = r.editCaption;
        r.editTab = r.editCaption;
        r.form = Register::ListForm::Short;
        r.runningNumberWidth = kRunningNumberWidth;
        r.columns = {
            column("Number", "车牌", 1500),
            column("Brand", "品牌", 1500),
            column("Pattern", "型号", 1500),
            column("Type", "车辆类型", 1500),
            column("Motor", "发动机", 1500),
            column("Easel", "底盘", 1500),
            column("Color", "颜色", 1000),
            column("Weight", "载重", 1000),
            column("Seat", "座位", 1000),
            column("MakeDate", "生产时间", 1200, Kind::Date),
            column("BuyDate", "购买时间", 1200, Kind::Date),
            column("BuyPrice", "购买金额", 1000, Kind::Money),
            column("Memo", "备注", 3000),
        };
        r.orderBy = {QStringLiteral("ID DESC")};
        r.totals = {sum("BuyPrice")};
        r.queryFields = columnQueries(r.columns, {offers("Brand", kStored), offers("Type", kStored), offers("Color", kStored)});
        r.fields = {
            required(line("Number", "车    牌", "txtNumber"), "车牌不能为空"),
            combo("Brand", "品    牌", "cmbBrand", Values::Stored),
            line("Pattern", "型    号", "txtPattern"),
            combo("Type", "车辆类型", "cmbType", Values::Stored),
            line("Motor", "发 动 机", "txtMotor"),
            line("Easel", "底    盘", "txtEasel"),
            combo("Color", "颜    色", "cmbColor", Values::Stored),
            line("Weight", "载    重", "txtWeight"),
            line("Seat", "座    位", "txtSeat"),
            money("BuyPrice", "购买金额", "txtBuyPrice"),
            date("MakeDate", "生产时间", "DTP1"),
            date("BuyDate", "购买时间", "DTP2"),
            memo(),
        };
        r.labels = names({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
                          "Label10", "Label11", "Label12", "Label13"});
        r.stars = names({"Label22"});
        r.pictures = {picture("Pic0", "图片1", "Pic_0"), picture("Pic1", "图片2", "Pic_1"),
                      picture("Pic2", "图片3", "Pic_2")};
        r.picturesTab = QStringLiteral("图片信息");
        r.pictureButtons = {{PictureButton::Select, QStringLiteral("cmdSelectPic")},
                            {PictureButton::Save, QStringLiteral("cmdSavePic")},
                            {PictureButton::See, QStringLiteral("cmdSeepic")},
                            {PictureButton::Scan, QStringLiteral("cmdScanPic")}};
        return r;
    }();
    return d;
}

const Register::Description& CarFeeRegister()
{
    static const Register::Description d = [] {
        Register::Description r = record("CarFee", "车辆费用", 13);
        r.columns = {
            column("Number", "车牌", 1500),
            column("Type", "费用类型", 1500),
            column("FeeDate", "支出时间", 1200, Kind::Date),
            column("Money", "支出金额", 1000, Kind::Money),
            column("Memo", "备注", 3000),
        };
        r.orderBy = {QStringLiteral("ID DESC")};
        r.totals = {sum("Money")};
        r.queryFields = columnQueries(r.columns, {plates(), offers("Type", kStored)});
        r.fields = {
            plate(),
            required(combo("Type", "费用类型", "cmbType", Values::Stored), "费用类型不能为空"),
            date("FeeDate", "支出时间", "DTP1"),
            money("Money", "支出金额", "txtMoney"),
            memo(),
        };
        r.yearMonthFrom = QStringLiteral("FeeDate");
        return r;
    }();
    return d;
}

const Register::Description& CarUseRegister()
{
    static const Register::Description d = [] {
        Register::Description r = record("CarUse", "出车记录", 12);
        r.columns = {
            column("Number", "车牌", 1500),
            column("Type", "出车类型", 1500),
            column("Driver", "驾驶员", 1500),
            column("Branch", "用车部门", 1500),
            column("Users", "用车人", 1500),
            column("Mission", "目的地", 1500),
            column("OutDate", "出车时间", 1200, Kind::Date),
            column("InDate", "返回时间", 1200, Kind::Date),
            column("Kilometer", "公里数", 1000),
            column("Money", "支出金额", 1000, Kind::Money),
            column("Memo", "备注", 3000),
        };
        // the trips ask for no order: the oldest first on both backends
        r.orderBy = {QStringLiteral("ID")};
        r.totals = {sum("Kilometer", GridTotals::Leading), sum("Money")};
        r.queryFields = columnQueries(r.columns, {plates(), offers("Type", kStored), offers("Branch", Values::Departments)});
        r.fields = {
            plate(),
            required(combo("Type", "出车类型", "cmbType", Values::Stored), "出车类型不能为空"),
            named(line("Driver", "驾 驶 员", "txtDriver"), "cmdQuery"),
            combo("Branch", "用车部门", "cmbBranch", Values::Departments),
            named(line("Users", "用 车 人", "txtUsers"), "cmdQuery1"),
            line("Mission", "目 的 地", "txtMission"),
            date("OutDate", "出车时间", "DTP1"),
            date("InDate", "返回时间", "DTP2"),
            line("Kilometer", "公 里 数", "txtKilometer"),
            money("Money", "支出金额", "txtMoney"),
            memo(),
        };
        // the rows left before right, the two picker buttons last
        r.tabOrder = names({"cmbNumber", "cmbType", "txtDriver", "cmbBranch", "txtUsers", "txtMission", "DTP1", "DTP2",
                            "txtKilometer", "txtMoney", "txtMemo", "cmdSave", "cmdCancel", "cmdQuery", "cmdQuery1"});
        return r;
    }();
    return d;
}

const Register::Description& CarInsuranceRegister()
{
    static const Register::Description d = [] {
        Register::Description r = record("CarInsurance", "投保记录", 14);
        r.columns = {
            column("Number", "车牌", 1500),
            column("Type", "保险类型", 1500),
            column("Inc", "保险公司", 2000),
            column("Bill", "保单号", 2000),
            column("InsuranceDate", "投保时间", 1200, Kind::Date),
            column("Money", "投保金额", 1000, Kind::Money),
            column("Money1", "投保额度", 1000, Kind::Money),
            column("NextDate", "下次投保时间", 1200, Kind::Date),
            column("Memo", "备注", 3000),
        };
        // the policies ask for no order: the oldest first on both backends
        r.orderBy = {QStringLiteral("ID")};
        r.totals = {sum("Money"), sum("Money1")};
        // the next insurance day offers no date
        r.queryFields = columnQueries(r.columns, {plates(), offers("Type", kStored), offers("Inc", kStored), offers("NextDate")});
        r.fields = {
            plate(),
            required(combo("Type", "保险类型", "cmbType", Values::Stored), "保险类型不能为空"),
            combo("Inc", "保险公司", "cmbInc", Values::Stored),
            line("Bill", "保 单 号", "txtBill"),
            date("InsuranceDate", "投保时间", "DTP1"),
            money("Money", "投保金额", "txtMoney"),
            money("Money1", "投保额度", "txtMoney1"),
            date("NextDate", "下次投保时间", "DTP2"),
            memo(),
        };
        r.yearMonthFrom = QStringLiteral("InsuranceDate");
        return r;
    }();
    return d;
}

const Register::Description& CarMaintainRegister()
{
    static const Register::Description d = [] {
        Register::Description r = record("CarMaintain", "维修记录", 15);
        r.errorJoin = QStringLiteral("()错误为:");
        r.columns = {
            column("Number", "车牌", 1500),
            column("Type", "维修类型", 1500),
            column("MaintainDate", "维修时间", 1200, Kind::Date),
            column("Record", "维修记录", 3000),
            column("Inc", "维修厂", 3000),
            column("Money", "维修金额", 1000, Kind::Money),
            column("Memo", "备注", 3000),
        };
        r.orderBy = {QStringLiteral("ID DESC")};
        r.totals = {sum("Money")};
        r.queryFields = columnQueries(r.columns, {plates(), offers("Type", kStored), offers("Inc", kStored)});
        r.fields = {
            plate(),
            required(combo("Type", "维修类型", "cmbType", Values::Stored), "维修类型不能为空"),
            date("MaintainDate", "维修时间", "DTP1"),
            line("Record", "维修记录", "txtRecord", 255),
            combo("Inc", "维 修 厂", "cmbInc", Values::Stored),
            money("Money", "维修金额", "txtMoney"),
            memo(),
        };
        r.stars = names({"Label22_0", "Label22_1"});
        r.yearMonthFrom = QStringLiteral("MaintainDate");
        // each field 3000 twips wide
        r.boxWidths = true;
        return r;
    }();
    return d;
}

RegisterCommand DeleteVehicleCommand()
{
    return {QStringLiteral("删除车辆所有信息"), QStringLiteral("cmdDel1"), [](RegisterListWindow& list) {
                list.DeleteCurrent(QStringLiteral("是否删除这个车辆信息(包含出车记录、车辆费用、投保记录、维修记录)"),
                                   QStringLiteral("cmdDel1_Click"), Register::DeleteHooks{DeleteRecordsOfPlate, {}});
            }};
}
