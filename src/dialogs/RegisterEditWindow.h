// The edit window of the register family: adds one record to a register or
// changes one, laid out from the register's description. The list window sets
// ID, bAddMode and the level it copied at its load, calls Form_Load, shows it
// modally and reads blnChange after it closed.
#pragma once
#include "common/Register.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

class PendingPicture;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

class RegisterEditWindow : public QDialog {
    Q_OBJECT
public:
    RegisterEditWindow(const Register::Description& description, QWidget* parent = nullptr);

    qint64 ID = 0;            // the record changed; 0 when adding
    bool bAddMode = false;    // true: add a record
    bool blnChange = false;   // true once a save has been committed
    int Level = 1;            // the list's access level: 1 read-only, 2 full

    // fills the lists and, when changing, the record. A record that fails to
    // load is reported ("Form_Load的错误为:"), and the window offers no 保存,
    // so blanks never overwrite the stored fields; false then.
    virtual bool Form_Load();

    // the texts of the edit fields, in the description's order
    QStringList values() const;
    QString text(int field) const;
    void setText(int field, const QString& text);
    QWidget* control(int field) const { return m_controls.value(field); }

protected:
    // the input check before the transaction: shows the first gap or bad
    // value, puts the focus there and returns false
    virtual bool DataValid();
    virtual void cmdSave_Click();
    // the employee picker of a name box: the chosen names replace its text
    void pickEmployees(int field);

    const Register::Description& m_d;
    QTabWidget* SSTab1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QHBoxLayout* buttonRow;   // 保存 and 退出; a register may add its own before them

    // ---- writes beyond one row ------------------------------------------
    // what 保存 binds and runs beside the fields, read before the
    // transaction: the pending pictures' bytes in their columns (a picture
    // with none pending keeps its stored value). A register adds its own
    // columns or its hook here (a counter it proposed). nullopt: refused,
    // the reason already shown.
    virtual std::optional<Register::SaveExtras> SaveExtras();
    // after the commit: the pending pictures are stored, so none is pending
    virtual void Saved();
public:
    // the picture fields, in the description's order; SSTab2 holds one tab
    // each on the pictures' page (nullptr when the register has none or
    // shows its picture on the fields' page)
    PendingPicture* picture(int index) const { return m_pictures.value(index); }
protected:
    QTabWidget* SSTab2 = nullptr;
    // the picture that the picture buttons act on: the tab of SSTab2 in
    // front, else the one on the fields' page
    PendingPicture* currentPicture() const;
    // the picture buttons of the description, in its order, connected
    QList<QPushButton*> pictureButtons(QWidget* parent);
    // attachment, choice-only combo, computed box
    // the attachment's browse button (the open-file dialog), 打开文件 (the
    // file with its program; "没有关联程序" when none opened an existing file)
    // and 打开目录 (the folder part of the path)
    void addAttachmentButtons(int field, QHBoxLayout* line);
    void browseAttachment(int field);
    void openAttachment(int field);
    void openAttachmentFolder(int field);
    // a computed box follows its factors as they change
    void connectAmounts();
    void refreshAmounts();

    // preset and calendar button
    // the calendar button beside a text box, writing its day into the box
    void addCalendar(int field, QHBoxLayout* line);

private:
    QList<PendingPicture*> m_pictures;
    QList<QDateEdit*> m_calendars;   // the calendar button of a field; nullptr otherwise
    QList<QWidget*> m_controls;
    QList<QWidget*> m_times;   // the time picker of a date-time field; nullptr otherwise
    QList<QWidget*> m_checks;  // the check of a date, date-time or time field (checked: holds one)
    bool m_loaded = false;
};
