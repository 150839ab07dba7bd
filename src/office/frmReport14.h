// 通讯录查询: the contacts by twelve texts, oldest first, every cell centred;
// no totals, no chart
#pragma once
#include "dialogs/TableQueryReport.h"

class frmReport14 : public TableQueryReport {
    Q_OBJECT
public:
    explicit frmReport14(QWidget* parent = nullptr);
    TextCondition* name;
    TextCondition* type;
    TextCondition* inc;
    TextCondition* sex;
    TextCondition* tel;
    TextCondition* handset;
    TextCondition* email;
    TextCondition* fax;
    TextCondition* qq;
    TextCondition* msn;
    TextCondition* post;
    TextCondition* duty;
};
