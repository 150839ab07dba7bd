// 来往信函查询: the letters and parcels by type, direction, title, sender,
// receiver, date, quantity and unit price, with the quantity and amount
// totals and a chart of either per mail type or direction
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport10 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport10(QWidget* parent = nullptr);
    TextCondition* title;
    TextCondition* eType;
    TextCondition* type;
    DateCompare* emailDate;
    NumberListCondition* number;
    NumberCondition* price;
    NameCondition* sender;
    NameCondition* accepter;
};
