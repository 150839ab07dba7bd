// 来访登记查询: the visits by visitor, receiver and date; no totals, no chart
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport7 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport7(QWidget* parent = nullptr);
    TextCondition* visitor;
    NameCondition* interviewee;
    DateCompare* visitDate;
};
