// 员工档案查询: current or departed employees by any of the personnel file's
// fields, one sheet row per employee with all 38 columns (the three of the
// departure only filled, and only wide, for departed employees).
#pragma once
#include "dialogs/QueryReportWindow.h"

#include <QHash>

class frmReport4 : public QueryReportWindow {
    Q_OBJECT
public:
    explicit frmReport4(QWidget* parent = nullptr);

    NameCondition* name;           // with the employee picker
    TextCondition* gid;
    TextCondition* sex;
    DateCompare* birthday;
    TextCondition* number;
    TextCondition* marriage;
    TextCondition* folk;
    TextCondition* native;
    TextCondition* tel;
    TextCondition* handset;
    TextCondition* email;
    CodedChoice* department;
    TextCondition* school;
    TextCondition* speciality;
    TextCondition* kultur;
    TextCondition* duty;
    TextCondition* excellence;
    TextCondition* excellence1;
    TextCondition* fund;
    TextCondition* fund1;
    TextCondition* bank1;
    TextCondition* bank;
    TextCondition* duty1;
    TextCondition* worktype;
    DateCompare* pactStart;
    DateCompare* pactEnd;
    DateCompare* jobtime;
    TextCondition* workyear;
    DateCompare* tempWorktime;
    TextCondition* tempPay;
    DateCompare* worktime;
    TextCondition* pay;
    TextCondition* address;
    FixedList* status;             // cmbStatus: 离职 (0), 在职 (1)
    DateRange* departure;
    TextCondition* dimissionType;
    TextCondition* dimissionWhys;
    ConditionRow* departureRow;    // rows shown only while 离职 is chosen
    ConditionRow* departureReasonRow;

    bool departed() const;
    // the 37 sheet columns after 序号 (widths of the last three for departed
    // employees only), and the statement of current or departed employees
    static QueryReportLayout Layout(bool departed);
    static QueryReportStatement Statement(bool departed);
    // the names of the departments, read whole once per build
    static QString BranchSql();

public slots:
    void cmbStatus_Click();

protected:
    void beforeRecords(const QueryGather& g) override;
    QStringList record(const QSqlQuery& row, ReportTotals& totals) override;

private:
    QHash<qint64, QString> m_branches;
    bool m_departed = false;
};
