// The employee picker: one employee from the whole company, from one
// department or from those who have left; returns the employee's number in
// PickStr.
#pragma once
#include "ListPicker.h"

class frmQuery4 : public ListPicker {
    Q_OBJECT
public:
    explicit frmQuery4(QWidget* parent = nullptr);

    QLineEdit* txtGid;
    QLineEdit* txtName;

    void Form_Load();
    void rDataRefrsh(int kind, const QString& key) override;

protected:
    QString clickKey(QTreeView* list, int row) const override;
};
