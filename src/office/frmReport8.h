// 票务信息查询: the tickets by buyer, type, number, date, price and route, with
// the quantity and amount totals and a chart per ticket type
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport8 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport8(QWidget* parent = nullptr);
    NameCondition* name;
    TextCondition* type;
    TextCondition* tname;
    DateCompare* buyDate;
    NumberCondition* price;
    TextCondition* startAddress;
    TextCondition* lastAddress;
};
