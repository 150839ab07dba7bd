// The 员工 page of the master-data editor: a new employee of a department
// ("E", add) or a stored employee ("F"), with the identity-card check, the
// department picker, the seniority tools, the photo, the record-section
// buttons and the archive sheet.
#pragma once
#include "EditorPage.h"
#include "EmployeeRecord.h"

#include <QHash>
#include <QList>
#include <optional>

class PendingPicture;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class EmployeePage : public EditorPage {
    Q_OBJECT
public:
    explicit EmployeePage(QWidget* parent = nullptr);

    QGroupBox* Frame1;   // Frame1_5
    QLineEdit *txtName, *txtGid, *txtRnumber, *txtBirthday, *txtNative, *txtTel, *txtEmail, *txtHandset;
    QLineEdit *txtBid, *txtBname, *txtSchool, *txtSpeciality, *txtExcellence, *txtExcellence1, *txtFund, *txtFund1;
    QLineEdit *txtBank, *txtPactStartDate, *txtPactEndDate, *txtJobtime, *txtWorkyear, *txtTempWorktime, *txtTempPay;
    QLineEdit *txtWorktime, *txtPay, *txtAddress;
    QComboBox *cmbSex, *cmbMarriage, *cmbFolk, *cmbKultur, *cmbDuty, *cmbBank1, *cmbDuty1, *cmbWorktype;
    QPushButton *cmdTest, *cmdQuery, *cmdWorkyearTest, *cmdEother1, *cmdOut;
    QList<QPushButton*> cmdEother;   // 0 to 10
    PendingPicture* picture;
    QLabel *lblDimissionDate, *lblDimissionType, *lblDimissionWhys;
    QDateEdit* DTP5;
    QComboBox* cmbDimissionType;
    QLineEdit* txtDimissionWhys;

    void prepare(const EditorMembers& m, int level) override;
    bool DataValid(const EditorMembers& m) override;
    std::function<void()> store(const EditorMembers& m) override;
    QWidget* firstField() const override;
    void setFrameCaption(const QString& caption) override;
    bool canSave() const override { return !m_departed; }

    // the boxes' texts by column (Branch: the key in txtBid)
    EmployeeTexts texts() const;
    // the label of a column
    QLabel* label(const QString& column) const { return m_labels.value(column); }
    QWidget* control(const QString& column) const { return m_controls.value(column); }

public slots:
    void cmdTest_Click();
    void txtRnumber_LostFocus();
    void cmdQuery_Click();
    void txtBid_Validate();
    void cmdWorkyearTest_Click();
    void txtTempWorktime_Change();
    void cmdEother_Click(int index);
    void cmdEother1_Click();
    void cmdOut_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setText(const QString& column, const QString& text);
    void loadLists();
    void showDeparture(bool departed);
    bool sectionRight();

    QHash<QString, QLabel*> m_labels;
    QHash<QString, QWidget*> m_controls;
    EditorMembers m_members;
    bool m_departed = false;
    int m_level = 0;
    std::optional<QByteArray> m_pictureBytes;   // read by DataValid, stored by store
};
