// The edit window of the register family: adds one record to a register or
// changes one, laid out from the register's description. The list window sets
// ID, bAddMode and the level it copied at its load, calls Form_Load, shows it
// modally and reads blnChange after it closed.
#pragma once
#include "common/Register.h"

#include "widgets/EntryDialog.h"
#include <QList>
#include <QStringList>
#include <optional>

class EditFieldForm;
class PendingPicture;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

class RegisterEditWindow : public EntryDialog {
    Q_OBJECT
public:
    RegisterEditWindow(const Register::Description& description, QWidget* parent = nullptr);

    // ---- what the list window hands over and reads back
    qint64 ID = 0;            // the record changed; 0 when adding, the new record's once saved
    bool bAddMode = false;    // true: add a record
    bool blnChange = false;   // true once a save has been committed
    int Level = 1;            // the list's access level: 1 read-only, 2 full

    // fills the lists and, when changing, the record. A record that fails to
    // load is reported ("Form_Load的错误为:"), and the window offers no 保存,
    // so blanks never overwrite the stored fields; false then.
    virtual bool Form_Load();

    // ---- the fields: their texts in the description's order, their boxes,
    // and the pictures (SSTab2 holds one tab each on the pictures' page;
    // nullptr when the register has none or shows its picture on the
    // fields' page)
    // the index of the field of this name (its column; a name the
    // description lacks asserts)
    int field(const QString& name) const;
    QStringList values() const;
    QString text(int field) const;
    void setText(int field, const QString& text);
    QWidget* control(int field) const;
    PendingPicture* picture(int index) const { return m_pictures.value(index); }

protected:
    // ---- the save
    // the input check before the transaction: shows the first gap or bad
    // value, puts the focus there and returns false
    bool DataValid();
    // true when the save committed (the window then closes)
    bool cmdSave_Click();
    // what 保存 binds and runs beside the fields, read before the
    // transaction: the pending pictures' bytes in their columns (a picture
    // with none pending keeps its stored value). A register adds its own
    // columns or its hook here (a counter it proposed). nullopt: refused,
    // the reason already shown.
    virtual std::optional<Register::SaveExtras> SaveExtras();
    // after the commit: the pending pictures are stored, so none is pending
    void Saved();

    const Register::Description& m_d;
    QTabWidget* SSTab1;
    QTabWidget* SSTab2 = nullptr;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QHBoxLayout* buttonRow;   // 保存 and 退出; a register may add its own before them

private:
    // the pictures on a page of their own or in rows below the fields
    void addPictures(QGridLayout* grid, int row, QWidget* page);
    // the picture that the picture buttons act on: the tab of SSTab2 in
    // front, else the one on the fields' page
    PendingPicture* currentPicture() const;
    // the picture buttons of the description, in its order, connected
    QList<QPushButton*> pictureButtons(QWidget* parent);

    // the values of the key list that the key field offers (a key-list
    // register's combo of Values::Keys), as its load read them
    QStringList offeredKeys() const;

    // the page of the fields, or its frame Frame1 that holds them
    QWidget* m_fieldsPage;
    EditFieldForm* m_form;
    QList<PendingPicture*> m_pictures;
    bool m_loaded = false;
    // what offeredKeys gave when the window loaded, handed to the save's hooks
    QStringList m_offeredKeys;
};
