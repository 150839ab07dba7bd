// The quick lane's circulation dialog: lends a fixed asset, issues a
// consumable, or takes back an asset's open loan. The clerk picks the asset
// (its stock is worked out when it is picked); in return mode the caller
// hands over the asset number in AID and the dialog opens on the asset's
// first open loan. The save asks first, leaves the tree to the list and sets
// blnOK after its commit.
#pragma once
#include "frmAssetsBorrow.h"

class frmAssetsBorrow2 : public frmAssetsBorrow {
    Q_OBJECT
public:
    explicit frmAssetsBorrow2(QWidget* parent = nullptr);

    bool blnOK = false;

    QLineEdit *txtAid, *txtAname, *txtNumber;
    QPushButton* cmdQuery2;

    void Form_Load() override;
    void txtAid_Validate();
    void cmdQuery2_Click();
    bool cmdBorrow_Click() override;

protected:
    QWidget* assetBox() const override;
    QString lookupTitle() const override;
};
