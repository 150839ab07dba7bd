/*
 * Builds the five query windows over the vehicle tables, one constructor each. A constructor
 * creates its conditions with the small helpers, puts them into rows, then hands the chart
 * measures and the sheet's columns to the base class, which runs the query. Four of the windows go
 * through DrawnVehicleReport, whose drawnAt fixes widths and places in twips and ends in
 * Form_Load, so it is their last call. The vehicle query derives from TableQueryReport itself and
 * calls Form_Load directly. What only the shown window can tell, the offset of the conditions'
 * frame, is corrected in showEvent.
 */
#include "VehicleReports.h"

#include "common/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>

namespace {

using Kind = TableReportColumn::Kind;
// every typed text is found with % and _ as wildcards
constexpr auto kContains = TextCondition::Match::Contains;

// the plates of the vehicle register, a plate once per vehicle that carries it
const QString kPlates = QStringLiteral("Select Number From Car Order By ID");

// the plate, the first condition of every report: its text has no leading
// blank; the box offers the plates, or none where they are typed
TextCondition* plateBox(QWidget* w, bool listed)
{
    // The label is padded with blanks to the width of a four-character one, the text of the
    // condition line is not. The column name serves twice: as the field compared in the report's
    // table and as the field read from kPlates.
    const QString label = QStringLiteral("车    牌"), text = QStringLiteral("车牌:"), column = QStringLiteral("Number");
    if (listed)
        return ListedText(w, "cmbNumber", label, text, column, kContains, kPlates, column);
    return OfferedText(w, "cmbNumber", label, text, column, kContains, {});
}

// a chart of counts or of sums per group
ChartMeasure counted(const QString& caption, const QString& title, const QString& group, const QString& unit)
{
    // Count(Number) passes over rows whose plate is NULL, as SQL counts do, so such rows add
    // nothing to their group.
    return {caption, title, group, {{QStringLiteral("Count(Number)"), unit}}, QStringLiteral(" "), {}, true};
}
// The sum is fixed to the column Money, so this fits the fee, trip, insurance and repair tables
// but not Car, whose amount is BuyPrice.
ChartMeasure summed(const QString& caption, const QString& title, const QString& group)
{
    return {caption, title, group, {{QStringLiteral("Sum(Money)"), QStringLiteral("元 ")}}, QStringLiteral(" "), {}, true};
}

// the charts of a register of amounts by type: the count per type (unit),
// the amount per type and the amount per plate; typeCaption names the
// options, typeTitle the charts
QList<ChartMeasure> byTypeAndPlate(const QString& typeCaption, const QString& typeTitle, const QString& amount,
                                   const QString& unit)
{
    // With 费用项目, 费用类型 and 支出金额 the three options read 费用项目, 支出金额 — 费用项目 and 支出金额 — 车牌, and the
    // first chart is titled 费用类型图例. The table reported on needs the columns Type, Number and
    // Money.
    const QString type = QStringLiteral("Type"), per = amount + QStringLiteral(" — ");
    return {counted(typeCaption, typeTitle + QStringLiteral("图例"), type, unit),
            summed(per + typeCaption, per + typeTitle, type),
            summed(per + QStringLiteral("车牌"), per + QStringLiteral("车牌图例"), QStringLiteral("Number"))};
}

const int kText = 3000, kMoney = 3500, kMemo = 10000;

// "序号" in 宋体 12 like the running numbers, the report's time in the
// sheet's default font, the totals row wrapped
constexpr QueryReportStyle kVehicleSheet{.numberHeaderInSong = true, .timeInSong = false, .totalsWrapped = true};

// a box at its drawn width (twips)
void drawnWidth(QWidget* box, int twips) { box->setFixedWidth(TwipsToPixels(twips)); }

} // namespace

// Runs over the conditions already added, so it has to follow the addConditionRow calls. The
// places come by value because the loop adds to them the offset of each date or amount box that
// follows an operator list. An optionsTop of 0 and an invalid optionsFrame mean that the report
// gives no place for its options.
void DrawnVehicleReport::drawnAt(QSize conditionsFrame, QSize optionsFrame, int optionsTop, ConditionPlaces places)
{
    // one width for each kind of box: a list 2415, a text box 2400, a name
    // box with its picker 2100, an operator list 735 and its date 1695 or
    // amount 1680, which stands 720 on from the list's left edge
    for (QueryCondition* c : conditions()) {
        // A condition of none of the four kinds tested here keeps the width it was created with.
        if (auto* date = qobject_cast<DateCompare*>(c)) {
            drawnWidth(date->op, 735);
            drawnWidth(date->date, 1695);
            // The pair fills the same width as a single box: 720 + 1695 = 2415, the width of a
            // list. The date starts 15 twips before the 735 wide operator list ends, so the
            // borders overlap, by one pixel at 96 dpi.
            places.nextAt.insert(date->op, 720);
        } else if (auto* number = qobject_cast<NumberCondition*>(c)) {
            drawnWidth(number->op, 735);
            drawnWidth(number->box, 1680);
            // Here 720 + 1680 = 2400, so an amount ends flush with a plain text box.
            places.nextAt.insert(number->op, 720);
        } else if (auto* names = qobject_cast<NameCondition*>(c)) {
            drawnWidth(names->box, 2100);
        } else if (auto* text = qobject_cast<TextCondition*>(c)) {
            // Only a condition that offers values has a combo; a typed one leaves it null and is
            // sized by its line edit.
            if (text->combo)
                drawnWidth(text->combo, 2415);
            else
                drawnWidth(text->box, 2400);
        }
    }
    setGapBeforeClearQuery();
    // The gap between the frames is derived, not passed: for the fees 2400 - 840 - 1455 = 105, and
    // the trips and repairs come to 105 as well. Without the test below, the insurance report's
    // optionsTop of 0 would give a negative gap.
    setFrameSizes(conditionsFrame, optionsFrame);
    // the conditions' frame stands at 840 in the tab control (showEvent)
    if (optionsTop > 0)
        setGapBelowConditions(optionsTop - 840 - conditionsFrame.height());
    setConditionPlaces(places);
    // A default QSize is -1 by -1 and so not valid; the insurance report passes one and keeps the
    // base class's places for its options.
    if (optionsFrame.isValid())
        setOptionPlaces(360, 480);
    // Comes last so that conditions, charts, columns and places are all set when it runs.
    Form_Load();
}

// Moves the conditions' frame to 360, 840 twips within the tab control on the first show. The
// position is measured here and not in the constructor because child widgets have their real
// places only once the window is laid out.
void DrawnVehicleReport::showEvent(QShowEvent* event)
{
    TableQueryReport::showEvent(event);
    if (m_framesPlaced)
        return;
    // Qt sends a show event each time the window is shown again; the flag keeps the margins found
    // the first time.
    m_framesPlaced = true;
    QLayout* page = SSTab1_0->layout();
    // The difference between the wanted and the actual place goes into the page's left and top
    // margins. At 15 twips a pixel the target is 24, 56; a frame found at 9, 30 gives 15, 26, and
    // a frame too far right or down gives a negative shift. mapTo requires SSTab1 to be an
    // ancestor of Frame2.
    const QPoint by = QPoint(TwipsToPixels(360), TwipsToPixels(840)) - Frame2->mapTo(SSTab1, QPoint());
    const QMargins m = page->contentsMargins();
    page->setContentsMargins(m.left() + by.x(), m.top() + by.y(), m.right(), m.bottom());
    // Changed margins only mark the layout for a later pass; activating it moves the frame at
    // once, before the window is painted.
    page->activate();
}

// Has no drawn geometry: no box widths or frame sizes are set, and the two closing calls that
// drawnAt makes for the other reports stand at the end of this constructor.
frmReport17::frmReport17(QWidget* parent)
    : TableQueryReport(QStringLiteral("frmReport17"), QStringLiteral("车辆查询"), true, parent)
{
    const QString car = QStringLiteral("Car");
    number = plateBox(this, true);
    brand = StoredText(this, "cmbBrand", "品    牌", " 品牌:", "Brand", kContains, car);
    pattern = TypedText(this, "txtPattern", "型    号", " 型号:", "Pattern", kContains, 50);
    type = StoredText(this, "cmbType", "车辆类型", " 车辆类型:", "Type", kContains, car);
    motor = TypedText(this, "txtMotor", "发 动 机", " 发动机:", "Motor", kContains, 50);
    easel = TypedText(this, "txtEasel", "底    盘", " 底盘:", "Easel", kContains, 50);
    color = StoredText(this, "cmbColor", "颜    色", " 颜色:", "Color", kContains, car);
    // Load and seats are matched as text, not compared as numbers: a typed 5 finds 15 and 50 too.
    weight = TypedText(this, "txtWeight", "载    重", " 载重:", "Weight", kContains, 50);
    seat = TypedText(this, "txtSeat", "座    位", " 座位:", "Seat", kContains, 50);
    // The label says 购买价格, while the condition line uses 购买金额, the heading BuyPrice has in the
    // sheet.
    buyPrice = PlainAmount(this, "cmbBs1", "txtBuyPrice", "购买价格", " 购买金额", "BuyPrice", 50);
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
    // The load order is independent of the rows: the colour stands two rows below the vehicle type
    // but comes before it here.
    setLoadOrder({number, brand, color, type});

    // Vehicles are only counted, since summed() reads a Money column that Car does not have.
    setChartMeasures({counted(QStringLiteral("品牌"), QStringLiteral("品牌图例"), QStringLiteral("Brand"),
                              QStringLiteral("辆 ")),
                      counted(QStringLiteral("车辆类型"), QStringLiteral("车辆类型图例"), QStringLiteral("Type"),
                              QStringLiteral("辆 "))});
    // The number after the column list equals the position, counted from 1, of the amount:
    // BuyPrice is the twelfth column here, and Money is found the same way in the other four
    // reports. Keep the two in step when a column is added before the amount.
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
              {QStringLiteral("BuyPrice"), QStringLiteral("购买金额"), kMoney, Kind::Amount},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             12, TableRows::PositiveIds, kVehicleSheet);
    setGapBeforeClearQuery();
    Form_Load();
}

frmReport18::frmReport18(QWidget* parent)
    : DrawnVehicleReport(QStringLiteral("frmReport18"), QStringLiteral("车辆费用查询"), true, parent)
{
    number = plateBox(this, true);
    type = StoredText(this, "cmbType", "费用类型", " 费用类型:", "Type", kContains, QStringLiteral("CarFee"));
    feeDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("支出时间"), QStringLiteral(" 支出时间"),
                              QStringLiteral("FeeDate"));
    money = PlainAmount(this, "cmbBs2", "txtMoney", "支出金额", " 支出金额", "Money", 50);
    addConditionRow({number, type});
    addConditionRow({feeDate, money});

    // the titles speak of 费用类型 where the captions say 费用项目
    setChartMeasures(byTypeAndPlate(QStringLiteral("费用项目"), QStringLiteral("费用类型"), QStringLiteral("支出金额"),
                                    QStringLiteral("次 ")));
    setTable(QStringLiteral("CarFee"),
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("费用类型"), kText},
              {QStringLiteral("FeeDate"), QStringLiteral("支出时间"), kText, Kind::Date},
              {QStringLiteral("Money"), QStringLiteral("支出金额"), kMoney, Kind::Amount},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             4, TableRows::PositiveIds, kVehicleSheet);
    // The heights follow the rows: two rows take 1455 and each further row 360 more, as the 1815,
    // 2175 and 2535 of the other reports show. Where there is an options frame, its top moves down
    // by the same 360, which keeps the gap at 105. The right-hand boxes start at 5040 and end at
    // 5040 + 2415 = 7455, 360 short of the frame's edge.
    drawnAt(QSize(7815, 1455), QSize(7815, 2055), 2400, {480, 360, {360, 4080}, {1320, 5040}});
}

frmReport19::frmReport19(QWidget* parent)
    : DrawnVehicleReport(QStringLiteral("frmReport19"), QStringLiteral("出车记录查询"), true, parent)
{
    // the plates are typed: the box offers none
    number = plateBox(this, false);
    type = StoredText(this, "cmbType", "出车类型", " 出车类型:", "Type", kContains, QStringLiteral("CarUse"));
    driver = PickedNames(this, {"txtDriver", "cmdQuery"}, "驾 驶 员", " 驾驶员:", "Driver", kContains, 50);
    // Branch is two things here: the column of CarUse that is compared and the table whose Name
    // values fill the list.
    branch = ListedText(this, "cmbBranch", "用车部门", " 用车部门:", "Branch", kContains,
                        "Select Name From Branch Order By ID", "Name");
    users = PickedNames(this, {"txtUsers", "cmdQuery1"}, "用 车 人", " 用车人:", "Users", kContains, 50);
    mission = TypedText(this, "txtMission", "目 的 地", " 目的地:", "Mission", kContains, 50);
    outDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("出车时间"), QStringLiteral(" 出车时间"),
                              QStringLiteral("OutDate"));
    inDate = new DateCompare(this, "cmbBs2", "DTP2", QStringLiteral("返回时间"), QStringLiteral(" 返回时间"),
                             QStringLiteral("InDate"));
    // the distance is matched as text, digits too
    kilometer = TypedText(this, "txtKilometer", "公 里 数", " 公里数:", "Kilometer", kContains, 50);
    money = PlainAmount(this, "cmbBs3", "txtMoney", "支出金额", " 支出金额", "Money", 50);
    addConditionRow({number, type});
    addConditionRow({driver, branch});
    addConditionRow({users, mission});
    addConditionRow({outDate, inDate});
    addConditionRow({kilometer, money});
    // the operator lists, then the departments, then the stored types
    setLoadOrder({outDate, inDate, money, branch, type});

    // Spelled out instead of using byTypeAndPlate because trips are also counted per plate and per
    // department.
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
              {QStringLiteral("Money"), QStringLiteral("支出金额"), kMoney, Kind::Amount},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             10, TableRows::PositiveIds, kVehicleSheet);
    // Five options need an options frame of 3015 where three need 2055, that is 480 for each one
    // more, the step drawnAt gives to setOptionPlaces.
    drawnAt(QSize(7815, 2535), QSize(7815, 3015), 3480, {480, 360, {360, 4080}, {1320, 5040}});
}

frmReport20::frmReport20(QWidget* parent)
    : DrawnVehicleReport(QStringLiteral("frmReport20"), QStringLiteral("投保记录查询"), true, parent)
{
    const QString table = QStringLiteral("CarInsurance");
    number = plateBox(this, true);
    // the condition line names the type and the insurer otherwise than their labels
    type = StoredText(this, "cmbType", "保险类型", " 保险项目:", "Type", kContains, table);
    inc = StoredText(this, "cmbInc", "保险公司", " 投保公司:", "Inc", kContains, table);
    bill = TypedText(this, "txtBill", "保 单 号", " 保单号:", "Bill", kContains, 50);
    insuranceDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("投保时间"), QStringLiteral(" 投保时间"),
                                    QStringLiteral("InsuranceDate"));
    money = PlainAmount(this, "cmbBs2", "txtMoney", "投保金额", " 投保金额", "Money", 50);
    money1 = PlainAmount(this, "cmbBs3", "txtMoney1", "投保额度", " 投保额度", "Money1", 50);
    // This label is also the key under which drawnAt receives the label's own left edge below;
    // change both together, or the label falls back to the common 4320.
    nextDate = new DateCompare(this, "cmbBs4", "DTP2", QStringLiteral("下次投保时间"), QStringLiteral(" 下次投保时间"),
                               QStringLiteral("NextDate"));
    addConditionRow({number, type});
    addConditionRow({inc, bill});
    addConditionRow({insuranceDate, money});
    addConditionRow({money1, nextDate});

    // both sums are of the premiums
    setChartMeasures(byTypeAndPlate(QStringLiteral("保险类型"), QStringLiteral("保险类型"), QStringLiteral("投保金额"),
                                    QStringLiteral("笔 ")));
    // Two columns are amounts, and the 6 after the list matches Money, the premium, not Money1 in
    // seventh place.
    setTable(table,
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("保险类型"), kText},
              {QStringLiteral("Inc"), QStringLiteral("保险公司"), 7000},
              {QStringLiteral("Bill"), QStringLiteral("保单号"), 5500},
              {QStringLiteral("InsuranceDate"), QStringLiteral("投保时间"), kText, Kind::Date},
              {QStringLiteral("Money"), QStringLiteral("投保金额"), kMoney, Kind::Amount},
              {QStringLiteral("Money1"), QStringLiteral("投保额度"), kMoney, Kind::Amount},
              {QStringLiteral("NextDate"), QStringLiteral("下次投保时间"), kMoney, Kind::Date},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             6, TableRows::PositiveIds, kVehicleSheet);
    // the longer label of the next insurance stands further left
    drawnAt(QSize(8055, 2175), QSize(), 0, {480, 360, {480, 4320}, {1440, 5280}, {{QStringLiteral("下次投保时间"), 3960}}});
}

frmReport21::frmReport21(QWidget* parent)
    : DrawnVehicleReport(QStringLiteral("frmReport21"), QStringLiteral("维修记录查询"), true, parent)
{
    const QString table = QStringLiteral("CarMaintain");
    number = plateBox(this, true);
    type = StoredText(this, "cmbType", "维修类型", " 维修类型:", "Type", kContains, table);
    maintainDate = new DateCompare(this, "cmbBs1", "DTP1", QStringLiteral("维修时间"), QStringLiteral(" 维修时间"),
                                   QStringLiteral("MaintainDate"));
    // The limit of 255 is the one the repair register gives its own field for Record; the other
    // typed texts of these reports pass 50.
    record = TypedText(this, "txtRecord", "维修记录", " 维修记录:", "Record", kContains, 255);
    inc = StoredText(this, "cmbInc", "维 修 厂", " 维修厂:", "Inc", kContains, table);
    money = PlainAmount(this, "cmbBs2", "txtMoney", "维修金额", " 维修金额", "Money", 50);
    addConditionRow({number, type});
    addConditionRow({maintainDate, record});
    addConditionRow({inc, money});
    // This report alone replaces the bad-number message and the text for a failed build; both are
    // set before drawnAt runs Form_Load.
    setBadNumberMessage(QStringLiteral("金额请输入数字"));
    setBuildErrorText(QStringLiteral("cmdShowReport_Click()的错误,错误为:"));

    setChartMeasures(byTypeAndPlate(QStringLiteral("维修类型"), QStringLiteral("维修类型"), QStringLiteral("维修金额"),
                                    QStringLiteral("次 ")));
    setTable(table,
             {{QStringLiteral("Number"), QStringLiteral("车牌"), kText},
              {QStringLiteral("Type"), QStringLiteral("维修类型"), kText},
              {QStringLiteral("MaintainDate"), QStringLiteral("维修时间"), kText, Kind::Date},
              {QStringLiteral("Record"), QStringLiteral("维修记录"), 7000},
              {QStringLiteral("Inc"), QStringLiteral("维修厂"), 7000},
              {QStringLiteral("Money"), QStringLiteral("维修金额"), kMoney, Kind::Amount},
              {QStringLiteral("Memo"), QStringLiteral("备注"), kMemo}},
             6, TableRows::PositiveIds, kVehicleSheet);
    // With the boxes starting at 1440 and 5280, 120 and 240 further right than for the fees, the
    // frames are 240 wider, so the right-hand margin stays 8055 - 5280 - 2415 = 360.
    drawnAt(QSize(8055, 1815), QSize(8055, 2055), 2760, {480, 360, {480, 4320}, {1440, 5280}});
}
