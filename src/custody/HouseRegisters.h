// The dormitory register (table House, 宿舍管理): each dormitory's number,
// kind, telephone, head, residents, things and remark; its fees (HouseFee)
// on the second page of its edit window. Deleting a dormitory deletes its
// fees in the same transaction.
#pragma once
#include "CustodyRegisters.h"
#include "HouseFees.h"

#include "dialogs/RegisterEditWindow.h"

#include <optional>

class EditFieldForm;
class GridModel;
class QTableView;

const Register::Description& HouseRegister();

// the dormitory's edit window: page 0 宿舍信息, page 1 费用列表 with the fees
// of a stored dormitory, saved and deleted on their own (no log rows)
class frmHouse1 : public RegisterEditWindow {
    Q_OBJECT
public:
    explicit frmHouse1(QWidget* parent = nullptr);

    // the fee page is available only for a dormitory read from its row
    bool Form_Load() override;

    bool bFeeAddMode = false;   // a new fee is being entered
    qint64 house() const { return HID; }
    const GridModel& fees() const { return *m_fees; }

    // the fee page's procedures. M_Show fills the grid with the fee's row
    // current, else the row at `row` (the last when there are fewer); the
    // fields show the current fee.
    void M_Show(std::optional<qint64> fee = std::nullopt, int row = 0);
    void cmdFeeAdd_Click();
    void cmdFeeDel_Click();
    // true when the fee was saved
    bool cmdFeeSave_Click();

private:
    void M_Load();
    // the fee as its fields hold it
    HouseFees::Fee typedFee() const;
    bool DataValid1();
    void SSTab1_Click(int page);
    void setFeeFields(bool enabled);
    void clearFeeFields();

    qint64 HID = 0;   // the dormitory as read from its row; 0 when adding

    GridModel* m_fees;
    QTableView* M;
    EditFieldForm* m_fee;   // the fields of the current fee
    QPushButton* cmdFeeAdd;
    QPushButton* cmdFeeDel;
    QPushButton* cmdFeeSave;
};
