#pragma once
#include <QHash>
#include <QMap>
#include <QWidget>

class GridModel;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
struct RightColumn;

// The users and rights editor: lists the users, adds, changes and deletes
// them and sets each user's rights on the seven rights pages. What is saved
// here takes effect at that user's next login. A child window of the main
// window, opened modeless.
class frmUser : public QWidget {
    Q_OBJECT
public:
    explicit frmUser(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
    void buildPages();
    QWidget* buildPage(int page, QGridLayout*& grid);
    int addBoxes(QGridLayout* grid, int firstColumn, const RightColumn& column);

    void SetEditionPages();
    void M_DateRefresh(qint64 keepId = 0);
    void showCurrentUser();
    qint64 currentId() const;
    QString currentName() const;

    QString GetPopedom(const QString& column) const;
    void SetPopedom(const QString& column, const QString& text);
    void Option1_Click(int index);

    bool DataValid();
    QString LogText(bool saving) const;
    void setAdding(bool adding);

    void cmdAdd_Click();
    bool cmdSave_Click();
    void cmdDel_Click();

    QTabWidget* SSTab2;
    QGroupBox* Frame1;
    QWidget* m_top;   // the users and, beside them, the name, password and short cuts
    QWidget* Picture1;
    QTableView* M;
    GridModel* m_model;
    QLineEdit* txtUser;
    QLineEdit* txtPassWord;
    QTabWidget* SSTab1;
    QListWidget* L;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    // the check boxes of each right column, by code
    QHash<QString, QMap<int, QCheckBox*>> m_boxes;

    bool blnAdding = false;
    qint64 ClassCount = 0;
};
