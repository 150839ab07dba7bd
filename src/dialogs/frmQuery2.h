// The employee multi-select picker: names of employees, chosen from the whole
// company, one department or those who have left; 确定 returns the chosen
// names joined by "," in SelectName. Use a new window for every choice.
#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

class frmQuery2 : public QDialog {
    Q_OBJECT
public:
    explicit frmQuery2(QWidget* parent = nullptr);
    // shows the picker modally: the chosen names, "" when none were chosen
    static QString PickNames(QWidget* parent);

    QString SelectName;

    QListWidget* M;   // the groups: 全公司, the departments, 离职员工
    QListWidget* L;   // the names of the group shown; several can be marked
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Form_Load();
    // shows the names of the group with this text
    void M_Click(const QString& group);

public slots:
    void cmdOK_Click();

private:
    bool m_loading = false;
};
