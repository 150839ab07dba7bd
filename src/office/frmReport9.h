// 电话费用查询: the telephone fees by number, kind, department, user, year,
// month and amount, with the amount total and a chart of the amounts per
// number, kind, year or month
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport9 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport9(QWidget* parent = nullptr);
    TextCondition* number;
    TextCondition* type;
    TextCondition* branch;
    NameCondition* users;
    NumberListCondition* useYear;
    NumberListCondition* useMonth;
    NumberCondition* money;
};
