// The five reports of the vehicle registers, each over one table: the
// vehicles (车辆查询), their costs (车辆费用查询), trips (出车记录查询),
// insurance policies (投保记录查询) and repairs (维修记录查询). Every one
// lists its rows with the amounts totalled and charts them by one column.
// The money boxes take any key and are checked by 显示报表 alone: each must
// hold a number before it builds, whatever its operator.
#pragma once
#include "dialogs/TableQueryReport.h"

// a report drawn to measure: its frames at their designed sizes, the
// conditions at their designed places and at one width per kind of box,
// the chart options (in a frame of designed size, its top where designed)
// 480 twips apart
class DrawnVehicleReport : public TableQueryReport {
    Q_OBJECT
protected:
    using TableQueryReport::TableQueryReport;
    // sets it all out, then loads the window (Form_Load); optionsTop: the
    // options frame's top in the tab control (twips), 0 where not designed
    void drawnAt(QSize conditionsFrame, QSize optionsFrame, int optionsTop, ConditionPlaces places);
    // the frames' corner at (360, 840) twips from the tab control's, once
    // the style has placed the tab bar
    void showEvent(QShowEvent* event) override;

private:
    bool m_framesPlaced = false;
};

class frmReport17 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport17(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* brand;
    TextCondition* pattern;
    TextCondition* type;
    TextCondition* motor;
    TextCondition* easel;
    TextCondition* color;
    TextCondition* weight;
    TextCondition* seat;
    NumberCondition* buyPrice;
    DateCompare* makeDate;
    DateCompare* buyDate;
};

class frmReport18 : public DrawnVehicleReport {
    Q_OBJECT
public:
    explicit frmReport18(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* type;
    DateCompare* feeDate;
    NumberCondition* money;
};

class frmReport19 : public DrawnVehicleReport {
    Q_OBJECT
public:
    explicit frmReport19(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* type;
    NameCondition* driver;
    TextCondition* branch;
    NameCondition* users;
    TextCondition* mission;
    DateCompare* outDate;
    DateCompare* inDate;
    TextCondition* kilometer;
    NumberCondition* money;
};

class frmReport20 : public DrawnVehicleReport {
    Q_OBJECT
public:
    explicit frmReport20(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* type;
    TextCondition* inc;
    TextCondition* bill;
    DateCompare* insuranceDate;
    NumberCondition* money;
    NumberCondition* money1;
    DateCompare* nextDate;
};

class frmReport21 : public DrawnVehicleReport {
    Q_OBJECT
public:
    explicit frmReport21(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* type;
    DateCompare* maintainDate;
    TextCondition* record;
    TextCondition* inc;
    NumberCondition* money;
};
