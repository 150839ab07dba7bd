// 报销费用查询: the reimbursements by name, kind, date, amount, payee,
// department and claimant, with the amount total and a chart per kind
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport11 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport11(QWidget* parent = nullptr);
    TextCondition* name;
    TextCondition* type;
    DateCompare* cashDate;
    NumberCondition* money;
    TextCondition* unit;
    TextCondition* branch;
    NameCondition* executer;
};
