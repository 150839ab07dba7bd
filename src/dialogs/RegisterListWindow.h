// The list window of the register family: the grouping list L with its kinds
// (cmbType), the query bar when the register has one, the grid M, and
// 刷新列表, 增加, 删除, 修改, 生成报表 and 退出, laid out from the register's
// description. It copies PopedomLevel when it loads and hands its copy to
// every edit window it opens; at level 1 增加, 删除, 修改 and 生成报表 are
// hidden.
#pragma once
#include "common/Register.h"
#include "common/SqlCondition.h"

#include <QWidget>
#include <functional>
#include <optional>

class GridModel;
class QComboBox;
class QPushButton;
class QTableView;
class QTreeWidget;
class RegisterEditWindow;
class RegisterListWindow;

// a register's own command on its list window: a button on the button row
// after 生成报表 (hidden at level 1), or, named as a button of the row
// ("cmdExcel"), that button's action in place of its own
struct RegisterCommand {
    QString caption;
    QString name;
    std::function<void(RegisterListWindow& list)> run;
};

class RegisterListWindow : public QWidget {
    Q_OBJECT
public:
    RegisterListWindow(const Register::Description& description, QWidget* parent = nullptr);
    // a list window opened by name ("frmKey") whose edit windows are named
    // apart ("frmKey1")
    RegisterListWindow(const Register::Description& description, const QString& name, const QString& editName,
                       QWidget* parent = nullptr);
    int level() const { return m_level; }
    const GridModel& grid() const { return *m_model; }
    // wide enough for every column of the grid where the screen has room
    QSize sizeHint() const override;

    // what a registration gives a list window of its own: the edit windows
    // that 增加 and 修改 open, made over the list (empty: the description's
    // own), and the register's own commands
    using EditWindowFactory = std::function<RegisterEditWindow*(QWidget* parent)>;
    void setEditWindowFactory(EditWindowFactory make) { m_makeEdit = std::move(make); }
    void addOwnCommand(const RegisterCommand& command);

    // the delete of the current record as 删除 runs it, with a register's
    // own question, handler name (in its messages) and hooks in the
    // delete's transaction: a command that deletes a record with the rows
    // that name it. True when it committed (the grid is refilled then).
    bool DeleteCurrent(const QString& question, const QString& handler, const Register::DeleteHooks& hooks);
    // the record of the grid's current row; none on the 合计 row or in an
    // empty grid
    std::optional<qint64> currentRecord() const;

    // ---- filling the grid, by the list window's form; after every fill the
    // first data row is the current one until a row is clicked (after an
    // edit or a delete the refill puts the record acted on in its place)
    // a grouped window: the rows of a group of the kind (no value: every
    // row), narrowed by a query-bar condition
    void M_Show(int kind, const std::optional<QString>& value, const SqlCondition& cond = {});
    // a short window: the rows the condition takes (empty: every row)
    void M_Show(const SqlCondition& cond);
    // a key-list window: the rows of a key ("全部": every row), narrowed by
    // the condition
    void M_Show(const QString& key, const SqlCondition& cond);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // the places of the controls from the window's outer size
    void Form_Resize();

    // the register's edit window, made for one 增加 or 修改
    RegisterEditWindow* makeEditWindow();
    // opens the edit window on a record (adding when id is empty); true when
    // it saved
    bool runEditWindow(bool adding, qint64 id);

    // ---- the grouping list, the grid and the query bar
    void L_Show(int kind, const QString& caption);
    // a key-list window's L: "全部" and the key values, "全部" chosen
    void L_ShowKeys();
    void M_Load();
    // the grid again as the form shows it after an edit or a delete, with
    // the record's row current, else the row at `row` (the last when the
    // grid has fewer), scrolled into view
    void refill(std::optional<qint64> record, int row);
    // the query bar's fields, the first one chosen
    void FieldList();
    // the kind chosen in cmbType and the group chosen in L (none: 全部)
    int currentKind() const;
    std::optional<QString> currentGroup() const;
    // the key chosen in a key-list window's L ("全部" when none)
    QString currentKey() const;

    // ---- the handlers
    void cmbType_Click();
    void L_Click();
    void cmdRefresh_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdExcel_Click();
    void cmbField_Click();
    void cmdQuery_Click();

    // ---- deletes and a register's own commands
    // the delete log text of a grid row
    QString LogText(int row) const;
    // a register's own command on the button row, after 生成报表; hidden
    // at level 1
    QPushButton* addCommand(const QString& caption, const QString& name);

    const Register::Description& m_d;
    QTreeWidget* L;
    QComboBox* cmbType;
    QTableView* M;
    GridModel* m_model;
    QComboBox* cmbField = nullptr;
    QComboBox* cmbContent = nullptr;
    QPushButton* cmdQuery = nullptr;
    QPushButton* cmdRefresh;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdSave;
    QPushButton* cmdExcel;
    QPushButton* cmdCancel;
    QWidget* P2 = nullptr;
    QWidget* Picture1;

private:
    // a number or an amount column as wide as its widest first values
    void fitAmountColumns();

    // the strip's buttons from the left, 退出 apart at the right
    QList<QPushButton*> m_strip;

    // the object name of the edit windows that 增加 and 修改 make
    // ("frmKey1", "frmVisit1"); empty: none
    QString m_editName;
    EditWindowFactory m_makeEdit;
    int m_level = 0;
};
