#include "VehicleReports.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Kind = TableReportColumn::Kind;

// the plates of the vehicle register, a plate once per vehicle that carries it
const QString kPlates = QStringLiteral("Select Number From Car Order By ID");

// a typed text: the column contains it
TextCondition* textBox(QWidget* w, const char* name, const QString& label, const QString& text, const QString& column,
                       int maxLength = 50)
{
    auto* c = new TextCondition(w, name, label, text, column, TextCondition::Match::Contains);
    c->box->setMaxLength(maxLength);
    return c;
}

// a text typed or picked from the values of sql (one column, field)
TextCondition* listBox(QWidget* w, const char* name, const QString& label, const QString& text, const QString& column,
                       const QString& sql, const QString& field)
{
    return new TextCondition(w, name, label, text, column, TextCondition::Match::Contains, {{}, sql, field});
}

// the stored values of a column of the table, each once
TextCondition* storedBox(QWidget* w, const char* name, const QString& label, const QString& text,
                         const QString& table, const QString& column)
{
    return listBox(w, name, label, text, column,
                   QStringLiteral("Select %1 From %2 Group By %1").arg(column, table), column);
}

// the plate, the first condition of every report: its text has no leading blank
TextCondition* plateBox(QWidget* w, bool listed)
{
    const QString label = QStringLiteral("车    牌"), text = QStringLiteral("车牌:"), column = QStringLiteral("Number");
    if (listed)
        return listBox(w, "cmbNumber", label, text, column, kPlates, column);
    return new TextCondition(w, "cmbNumber", label, text, column, TextCondition::Match::Contains, {});
}

// an amount compared by its operator: a plain box that 显示报表 refuses
// while it holds no number
NumberCondition* moneyBox(QWidget* w, const char* op, const char* box, const QString& label, const QString& text,
                          const QString& column)
{
    auto* c = new NumberCondition(w, op, box, label, text, column, true);
    c->box->setMaxLength(50);
    c->checkedByBuildOnly();
    return c;
}

// a chart of counts or of sums per group
ChartMeasure counted(const QString& caption, const QString& title, const QString& group, const QString& unit)
{
    return {caption, title, group, {{QStringLiteral("Count(Number)"), unit}}, QStringLiteral(" "), {}, true};
}
ChartMeasure summed(const QString& caption, const QString& title, const QString& group)
{
    return {caption, title, group, {{QStringLiteral("Sum(Money)"), QStringLiteral("元 ")}}, QStringLiteral(" "), {}, true};
}

const int kText = 3000, kMoney = 3500, kMemo = 10000;

} // namespace

frmReport17::frmReport17(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport17"), QStringLiteral("车辆查询"), true, parent)
{
    const QString car = QStringLiteral("Car");
    number = plateBox(this, true);
    brand = storedBox(this, "cmbBrand", QStringLiteral("品    牌"), QStringLiteral(" 品牌:"), car, QStringLiteral("Brand"));
    pattern = textBox(this, "txtPattern", QStringLiteral("型    号"), QStringLiteral(" 型号:"), QStringLiteral("Pattern"));
    type = storedBox(this, "cmbType", QStringLiteral("车辆类型"), QStringLiteral(" 车辆类型:"), car, QStringLiteral("Type"));
    motor = textBox(this, "txtMotor", QStringLiteral("发 动 机"), QStringLiteral(" 发动机:"), QStringLiteral("Motor"));
    easel = textBox(this, "txtEasel", QStringLiteral("底    盘"), QStringLiteral(" 底盘:"), QStringLiteral("Easel"));
    color = storedBox(this, "cmbColor", QStringLiteral("颜    色"), QStringLiteral(" 颜色:"), car, QStringLiteral("Color"));
    weight = textBox(this, "txtWeight", QStringLiteral("载    重"), QStringLiteral(" 载重:"), QStringLiteral("Weight"));
    seat = textBox(this, "txtSeat", QStringLiteral("座    位"), QStringLiteral(" 座位:"), QStringLiteral("Seat"));
    buyPrice = moneyBox(this, "cmbBs1", "txtBuyPrice", QStringLiteral("购买价格"), QStringLiteral(" 购买金额"),
                        QStringLiteral("BuyPrice"));
    makeDate = new DateCompare(this, "cmbBs2", "DTP1", QStringLiteral("生产时间"), QStringLiteral(" 生产时间"),
                               QStringLiteral("MakeDate"));
    buyDate = new DateCompare(this, "cmbBs3", "DTP2", QStringLiteral("购买时间"), QStringLiteral(" 购买时间"),
                              QStringLiteral("BuyDate"));
    addConditionRow({number, brand});
    addConditionRow({pattern, type});
    addConditionRow({motor, easel});
    addConditionRow({color, weight});
    addConditionRow({seat, buyPrice});
    addConditionRow({makeDate, buyDate});

    setChartMeasures({counted(QStringLiteral("品牌"), QStringLiteral("品牌图例"), QStringLiteral("Brand"),
                              QStringLiteral("辆 ")),
                      counted(QStringLiteral("车辆类型"), QStringLiteral("车辆类型图例"), QStringLiteral("Type"),
                              QStringLiteral("辆 "))});
    setTable(car,
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Brand"), QStringLiteral("品牌"), kText},
              {QStringLiteral("Pattern"), QStringLiteral("型号"), kText},
              {QStringLiteral("Type"), QStringLiteral("车辆类型"), kText},
              {QStringLiteral("Motor"), QStringLiteral("发动机"), kText},
              {QStringLiteral("Easel"), QStringLiteral("底盘"), kText},
              {QStringLiteral("Color"), QStringLiteral("颜色"), kText},
              {QStringLiteral("Weight"), QStringLiteral("载重"), kText},
              {QStringLiteral("Seat"), QStringLiteral("座位"), kText},
              {QStringLiteral("MakeDate"), QStringLiteral("生产时间"), kText, Kind::Date},
              {QStringLiteral("BuyDate"), QStringLiteral("购买时间"), kText, Kind::Date},
              {QStringLiteral("BuyPrice"), QStringLiteral("购买金额"), kMoney, Kind::Money},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             12);
    Form_Load();
}

frmReport18::frmReport18(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport18"), QStringLiteral("车辆费用查询"), true, parent)
{
    number = plateBox(this, true);
    type = storedBox(this, "cmbType", QStringLiteral("费用类型"), QStringLiteral(" 费用类型:"), QStringLiteral("CarFee"),
                     QStringLiteral("Type"));
    feeDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("支出时间"), QStringLiteral(" 支出时间"),
                              QStringLiteral("FeeDate"));
    money = moneyBox(this, "cmbBs2", "txtMoney", QStringLiteral("支出金额"), QStringLiteral(" 支出金额"),
                     QStringLiteral("Money"));
    addConditionRow({number, type});
    addConditionRow({feeDate, money});

    // the titles speak of 费用类型 where the captions say 费用项目
    setChartMeasures({counted(QStringLiteral("费用项目"), QStringLiteral("费用类型图例"), QStringLiteral("Type"),
                              QStringLiteral("次 ")),
                      summed(QStringLiteral("支出金额 — 费用项目"), QStringLiteral("支出金额 — 费用类型"),
                             QStringLiteral("Type")),
                      summed(QStringLiteral("支出金额 — 车牌"), QStringLiteral("支出金额 — 车牌图例"),
                             QStringLiteral("Number"))});
    setTable(QStringLiteral("CarFee"),
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("费用类型"), kText},
              {QStringLiteral("FeeDate"), QStringLiteral("支出时间"), kText, Kind::Date},
              {QStringLiteral("Money"), QStringLiteral("支出金额"), kMoney, Kind::Money},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             4);
    Form_Load();
}

frmReport19::frmReport19(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport19"), QStringLiteral("出车记录查询"), true, parent)
{
    // the plates are typed: the box offers none
    number = plateBox(this, false);
    type = storedBox(this, "cmbType", QStringLiteral("出车类型"), QStringLiteral(" 出车类型:"), QStringLiteral("CarUse"),
                     QStringLiteral("Type"));
    driver = new NameCondition(this, {"txtDriver", "cmdQuery"}, QStringLiteral("驾 驶 员"), QStringLiteral(" 驾驶员:"),
                               QStringLiteral("Driver"), NameCondition::Picker::Names);
    branch = listBox(this, "cmbBranch", QStringLiteral("用车部门"), QStringLiteral(" 用车部门:"), QStringLiteral("Branch"),
                     QStringLiteral("Select Name From Branch Order By ID"), QStringLiteral("Name"));
    users = new NameCondition(this, {"txtUsers", "cmdQuery1"}, QStringLiteral("用 车 人"), QStringLiteral(" 用车人:"),
                              QStringLiteral("Users"), NameCondition::Picker::Names);
    mission = textBox(this, "txtMission", QStringLiteral("目 的 地"), QStringLiteral(" 目的地:"), QStringLiteral("Mission"));
    outDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("出车时间"), QStringLiteral(" 出车时间"),
                              QStringLiteral("OutDate"));
    inDate = new DateCompare(this, "cmbBs2", "DTP2", QStringLiteral("返回时间"), QStringLiteral(" 返回时间"),
                             QStringLiteral("InDate"));
    // the distance is matched as text, digits too
    kilometer = textBox(this, "txtKilometer", QStringLiteral("公 里 数"), QStringLiteral(" 公里数:"),
                        QStringLiteral("Kilometer"));
    money = moneyBox(this, "cmbBs3", "txtMoney", QStringLiteral("支出金额"), QStringLiteral(" 支出金额"),
                     QStringLiteral("Money"));
    for (NameCondition* names : {driver, users})
        names->box->setMaxLength(50);
    addConditionRow({number, type});
    addConditionRow({driver, branch});
    addConditionRow({users, mission});
    addConditionRow({outDate, inDate});
    addConditionRow({kilometer, money});

    const QString unit = QStringLiteral("次 ");
    setChartMeasures({counted(QStringLiteral("出车类型"), QStringLiteral("出车类型图例"), QStringLiteral("Type"), unit),
                      counted(QStringLiteral("车牌"), QStringLiteral("车牌图例"), QStringLiteral("Number"), unit),
                      counted(QStringLiteral("用车部门"), QStringLiteral("用车部门图例"), QStringLiteral("Branch"), unit),
                      summed(QStringLiteral("支出金额 — 出车类型"), QStringLiteral("支出金额 — 出车类型图例"),
                             QStringLiteral("Type")),
                      summed(QStringLiteral("支出金额 — 车牌"), QStringLiteral("支出金额 — 车牌图例"),
                             QStringLiteral("Number"))});
    setTable(QStringLiteral("CarUse"),
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("出车类型"), kText},
              {QStringLiteral("Driver"), QStringLiteral("驾驶员"), kText},
              {QStringLiteral("Branch"), QStringLiteral("用车部门"), kText},
              {QStringLiteral("Users"), QStringLiteral("用车人"), kText},
              {QStringLiteral("Mission"), QStringLiteral("目的地"), kText},
              {QStringLiteral("OutDate"), QStringLiteral("出车时间"), kText, Kind::Date},
              {QStringLiteral("InDate"), QStringLiteral("返回时间"), kText, Kind::Date},
              {QStringLiteral("Kilometer"), QStringLiteral("公里数"), kText},
              {QStringLiteral("Money"), QStringLiteral("支出金额"), kMoney, Kind::Money},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             10);
    Form_Load();
}

frmReport20::frmReport20(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport20"), QStringLiteral("投保记录查询"), true, parent)
{
    const QString table = QStringLiteral("CarInsurance");
    number = plateBox(this, true);
    // the condition line names the type and the insurer otherwise than their labels
    type = storedBox(this, "cmbType", QStringLiteral("保险类型"), QStringLiteral(" 保险项目:"), table,
                     QStringLiteral("Type"));
    inc = storedBox(this, "cmbInc", QStringLiteral("保险公司"), QStringLiteral(" 投保公司:"), table, QStringLiteral("Inc"));
    bill = textBox(this, "txtBill", QStringLiteral("保 单 号"), QStringLiteral(" 保单号:"), QStringLiteral("Bill"));
    insuranceDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("投保时间"), QStringLiteral(" 投保时间"),
                                    QStringLiteral("InsuranceDate"));
    money = moneyBox(this, "cmbBs2", "txtMoney", QStringLiteral("投保金额"), QStringLiteral(" 投保金额"),
                     QStringLiteral("Money"));
    money1 = moneyBox(this, "cmbBs3", "txtMoney1", QStringLiteral("投保额度"), QStringLiteral(" 投保额度"),
                      QStringLiteral("Money1"));
    nextDate = new DateCompare(this, "cmbBs4", "DTP2", QStringLiteral("下次投保时间"), QStringLiteral(" 下次投保时间"),
                               QStringLiteral("NextDate"));
    addConditionRow({number, type});
    addConditionRow({inc, bill});
    addConditionRow({insuranceDate, money});
    addConditionRow({money1, nextDate});

    // both sums are of the premiums
    setChartMeasures({counted(QStringLiteral("保险类型"), QStringLiteral("保险类型图例"), QStringLiteral("Type"),
                              QStringLiteral("笔 ")),
                      summed(QStringLiteral("投保金额 — 保险类型"), QStringLiteral("投保金额 — 保险类型"),
                             QStringLiteral("Type")),
                      summed(QStringLiteral("投保金额 — 车牌"), QStringLiteral("投保金额 — 车牌图例"),
                             QStringLiteral("Number"))});
    setTable(table,
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("保险类型"), kText},
              {QStringLiteral("Inc"), QStringLiteral("保险公司"), 7000},
              {QStringLiteral("Bill"), QStringLiteral("保单号"), 5500},
              {QStringLiteral("InsuranceDate"), QStringLiteral("投保时间"), kText, Kind::Date},
              {QStringLiteral("Money"), QStringLiteral("投保金额"), kMoney, Kind::Money},
              {QStringLiteral("Money1"), QStringLiteral("投保额度"), kMoney, Kind::Money},
              {QStringLiteral("NextDate"), QStringLiteral("下次投保时间"), kMoney, Kind::Date},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             6);
    Form_Load();
}

frmReport21::frmReport21(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport21"), QStringLiteral("维修记录查询"), true, parent)
{
    const QString table = QStringLiteral("CarMaintain");
    number = plateBox(this, true);
    type = storedBox(this, "cmbType", QStringLiteral("维修类型"), QStringLiteral(" 维修类型:"), table,
                     QStringLiteral("Type"));
    maintainDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("维修时间"), QStringLiteral(" 维修时间"),
                                   QStringLiteral("MaintainDate"));
    record = textBox(this, "txtRecord", QStringLiteral("维修记录"), QStringLiteral(" 维修记录:"), QStringLiteral("Record"),
                     255);
    inc = storedBox(this, "cmbInc", QStringLiteral("维 修 厂"), QStringLiteral(" 维修厂:"), table, QStringLiteral("Inc"));
    money = moneyBox(this, "cmbBs2", "txtMoney", QStringLiteral("维修金额"), QStringLiteral(" 维修金额"),
                     QStringLiteral("Money"));
    addConditionRow({number, type});
    addConditionRow({maintainDate, record});
    addConditionRow({inc, money});
    setBadNumberMessage(QStringLiteral("金额请输入数字"));
    setBuildErrorText(QStringLiteral("cmdShowReport_Click()的错误,错误为:"));

    setChartMeasures({counted(QStringLiteral("维修类型"), QStringLiteral("维修类型图例"), QStringLiteral("Type"),
                              QStringLiteral("次 ")),
                      summed(QStringLiteral("维修金额 — 维修类型"), QStringLiteral("维修金额 — 维修类型"),
                             QStringLiteral("Type")),
                      summed(QStringLiteral("维修金额 — 车牌"), QStringLiteral("维修金额 — 车牌图例"),
                             QStringLiteral("Number"))});
    setTable(table,
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("维修类型"), kText},
              {QStringLiteral("MaintainDate"), QStringLiteral("维修时间"), kText, Kind::Date},
              {QStringLiteral("Record"), QStringLiteral("维修记录"), 7000},
              {QStringLiteral("Inc"), QStringLiteral("维修厂"), 7000},
              {QStringLiteral("Money"), QStringLiteral("维修金额"), kMoney, Kind::Money},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             6);
    Form_Load();
}
