// The asset picker: browses the asset catalogue by major and minor class and
// returns the chosen item's asset number in PickStr. strType limits the
// items to one asset type ("0" fixed assets, "1" consumables, empty every
// item).
#pragma once
#include "ListPicker.h"

class frmQuery1 : public ListPicker {
    Q_OBJECT
public:
    explicit frmQuery1(const QString& type = {}, QWidget* parent = nullptr);

    QString strType;
    QLineEdit* txtName;

    void Form_Load();
    void rDataRefrsh(int kind, const QString& key) override;

    // the condition on Type for strType (" And Type=?" with its value), empty
    // for every type
    static QString TypeCondition(const QString& strType, QVariantList& values);

private:
    void buildTypeCondition();
    QString m_typeCondition;
    QVariantList m_typeValues;
};
