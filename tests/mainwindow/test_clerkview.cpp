// The windows as a clerk meets them: where the focus is when a window opens
// and where Tab takes it, the size a window opens at inside the main window,
// boxes wide enough for their values, and the program's icon on every window.
#include "EditorRun.h"
#include "GridCells.h"
#include "RegisterRun.h"
#include "WindowControls.h"

#include "admin/frmBachup.h"
#include "admin/frmIncEnrol.h"
#include "admin/frmManEnrol.h"
#include "admin/frmMoneySwitch.h"
#include "admin/frmQuestion.h"
#include "assets/EmployeePage.h"
#include "assets/frmAssetsBorrow.h"
#include "assets/frmAssetsBorrow1.h"
#include "assets/frmAssetsBorrow2.h"
#include "common/Twips.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "custody/CanteenRegisters.h"
#include "custody/HouseRegisters.h"
#include "custody/KeyRegisters.h"
#include "custody/PlanRegisters.h"
#include "custody/SealRegisters.h"
#include "dialogs/QueryReportWindow.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/ReportSheetView.h"
#include "mainwindow/RegisterWindows.h"
#include "office/FeeRegisters.h"
#include "office/OfficeRegisters.h"
#include "personnel/frmEmployee1.h"
#include "startup/frmPassword.h"
#include "vehicles/VehicleRegisters.h"
#include "widgets/ProgramIcon.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

using namespace Fixture;
using Controls::button;
using Controls::child;
using Controls::focusName;
using Controls::tabWalk;

namespace {

// Shows the widget's top-level window, makes it the active one and waits until that has really
// happened. A child widget may be passed, because each step after show() goes through w->window().
// The tests call this before they look at the focus: QApplication has no focus widget while none
// of its windows is active, so a false result here means that any later focus check would say
// nothing about the program.
bool activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    // The wait ends when the platform reports the window active or when Qt's default time runs
    // out. The second half then asks the application itself, so that another window of the test
    // that took the activation in the meantime gives false.
    return QTest::qWaitForWindowActive(w->window()) && QApplication::activeWindow() == w->window();
}

// no box of the window holds a tab character
bool noTabCharacters(const QWidget* window)
{
    // A multi-line box is where a Tab key can end up as text, since QPlainTextEdit types a tab
    // character unless it is told to let Tab change the focus. tabChains calls this after its
    // walk, when Tab has already been struck in the boxes it passed.
    for (const auto* e : window->findChildren<QPlainTextEdit*>())
        if (e->toPlainText().contains(QLatin1Char('\t')))
            return false;
    // findChildren goes down through all levels, so the line edits inside editable combo boxes and
    // date boxes are looked at here as well as the plain ones.
    for (const auto* e : window->findChildren<QLineEdit*>())
        if (e->text().contains(QLatin1Char('\t')))
            return false;
    return true;
}

// the box shows its whole text: the text's width fits inside the box
bool showsWhole(const QLineEdit* box, const QString& text)
{
    // the frame and the margins of the text on either side
    return box->fontMetrics().horizontalAdvance(text) + 6 <= box->width();
}

// the register edit windows whose Tab order is their own
const Register::Description& registerNamed(const QString& name)
{
    // The table is built once, at the first call, and holds function pointers, so a description is
    // fetched only for the name that is asked for. The names are those of edit windows, with the 1
    // at the end, while the table in registerScreenshots uses the names of the lists. A new row of
    // pickerFocus needs its window listed here.
    static const QList<std::pair<QString, const Register::Description& (*)()>> all = {
        {QStringLiteral("frmPass1"), &PassRegister},          {QStringLiteral("frmEmail1"), &EmailRegister},
        {QStringLiteral("frmTel1"), &OfficeTelRegister},      {QStringLiteral("frmThing1"), &ThingRegister},
        {QStringLiteral("frmRefectory1"), &RefectoryRegister}, {QStringLiteral("frmSeal1"), &SealRegister},
        {QStringLiteral("frmSafety1"), &SafetyRegister},      {QStringLiteral("frmCar5"), &CarUseRegister},
        {QStringLiteral("frmTicket1"), &OfficeTicketRegister}};
    // A plain search from the front: the first entry with the exact name wins, and d() hands out a
    // reference to the register's description, which is not copied.
    for (const auto& [window, d] : all)
        if (window == name)
            return d();
    // An unknown name is a mistake in the test itself, so the whole program stops here instead of
    // one row failing. qFatal does not return, which is why no return statement follows for a
    // function that must give a reference.
    qFatal("no register %s", qPrintable(name));
}

// a row of the register with long values in every field: names of many
// characters, phone numbers, 18-digit numbers, dates and amounts
qint64 fillRegister(const Register::Description& d, int copy)
{
    // The row is built from the description's own edit fields, so a field added to a register gets
    // a value here without a change to this function. The copy number, counted from 0, makes the
    // rows of one register differ in their plain texts, amounts and dates.
    Rows::Columns row;
    // For copy 0 the text ends in 第1号 and is 22 characters long. That is below the 50 used for
    // fields without a limit, so such a field gets the whole text, while registerEditBoxes relies
    // on its being longer than 20.
    const QString longText = QStringLiteral("深圳市华强北电子科技有限公司行政管理部第%1号").arg(copy + 1);
    for (const Register::EditField& f : d.fields) {
        // A computed field is left out of the row, so this function stores nothing for it and what
        // the window shows there is its own result.
        if (f.isComputed())
            continue;
        QVariant value;
        switch (f.kind) {
        // A number field that offers a list must hold one of its items, so the last one is taken
        // and turned into a number. A free one gets 12 for copy 0 and 13 for copy 1.
        case Register::Kind::Number: value = f.items().isEmpty() ? 12 + copy : f.items().last().toInt(); break;
        // Copy 0 stores 123456.78 and copy 1 stores 123457.78: six digits before the point, to put
        // the width of the money columns to the test.
        case Register::Kind::Money: value = 123456.78 + copy; break;
        // The day counts down from the 31st, so copy 1 gives 30 December 2024. The copy number has
        // to stay between 0 and 30, since QDate makes an invalid date of day 0.
        case Register::Kind::Date: value = QDate(2024, 12, 31 - copy); break;
        // Both kinds share one full stamp, the same for each copy. All of its parts have two
        // digits, which gives the longest text such a field can show in a numeric format.
        case Register::Kind::DateTime:
        case Register::Kind::Time: value = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)); break;
        // The order of these cases matters. A list of choices comes first, so that a field with a
        // list never receives a free text even if its column name contains Tel. Then come the
        // phone columns, known by their names, the boxes with a picker, the calendar texts and the
        // memos, and last the long company name, cut to the field's own limit where it has one.
        case Register::Kind::Text:
            if (!f.items().isEmpty())
                value = f.items().last();
            else if (f.column.contains(QLatin1String("Tel")) || f.column == QLatin1String("Handset") ||
                     f.column == QLatin1String("Fax"))
                value = QStringLiteral("0755-83456789-8001 13456789012");
            else if (f.as<Register::EditField::Line>() && !f.as<Register::EditField::Line>()->picker.isEmpty())
                value = QStringLiteral("欧阳诸葛明月,司马长风,上官婉儿,慕容复");
            else if (f.form() == Register::EditField::Form::Calendar)
                value = QStringLiteral("2024-12-31");
            else if (f.form() == Register::EditField::Form::Memo)
                value = QStringLiteral("身份证号44030619900101123X，") + longText + QStringLiteral("，请于月底前办理完毕。");
            else
                value = longText.left(f.maxLength() > 0 ? f.maxLength() : 50);
            break;
        }
        row.insert(f.column, value);
    }
    // The month is stored as one text in a column of its own, so it is added by hand after the
    // loop and only for a register whose description names a source for it.
    if (!d.yearMonthFrom.isEmpty())
        row.insert(QStringLiteral("YearMonth"), QStringLiteral("2024年12月"));
    // The key is needed at once, because the fee row below points at the house by it. The house
    // therefore has to be stored before its fee.
    const qint64 id = Rows::insertReturningKey(d.table, row);
    // A dormitory also has a page of fees, kept in a table of its own and tied to the house
    // through HID. Without this row that page would have nothing to show in the pictures
    // registerScreenshots takes.
    if (d.table == QLatin1String("House"))
        Rows::insertReturningKey(QStringLiteral("HouseFee"),
                                 {{QStringLiteral("HID"), id}, {QStringLiteral("Name"), QStringLiteral("二零二四年十二月电费及水费")},
                                  {QStringLiteral("Type"), QStringLiteral("水电费")},
                                  {QStringLiteral("FeeDate"), QDate(2024, 12, 31)},
                                  {QStringLiteral("Money"), 123456.78},
                                  {QStringLiteral("Unit"), QStringLiteral("深圳市供电局福田供电分局营业厅")},
                                  {QStringLiteral("Memo"), QStringLiteral("十二月份")}});
    // The key is the register row's, not the fee's. registerEditBoxes passes it to the edit window
    // as the record to open.
    return id;
}

// A window shown in the main window's area sits directly inside its QMdiSubWindow, which carries
// the frame and the title bar. The cast gives null for a widget whose parent is something else or
// that has none; w itself must not be null.
QMdiSubWindow* subOf(const QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

// gives the control the focus as Tab does and strikes the key on it; false
// when it did not take the focus
bool strike(QWidget* control, int key, int modifiers)
{
    // The reason is part of the imitation: widgets may treat focus that comes by Tab differently
    // from focus set by a click or by code.
    control->setFocus(Qt::TabFocusReason);
    // A control that is disabled, hidden or in a window that is not active does not become the
    // focus widget. Sending it the key all the same would press a button no clerk could reach from
    // the keyboard, so the function gives up before the key is sent.
    if (QApplication::focusWidget() != control)
        return false;
    // The call returns only when the key's handlers have finished. If the key opens a modal
    // window, that window has been opened and closed again by the time strike returns, so a caller
    // must set up onNextModal first. A true result says that the key was sent, not that it had an
    // effect.
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    return true;
}

// a list window opened by the main window in the full suite, as its opener
// does for a clerk with the right to write
QWidget* openList(EditorRun& e, const QString& window)
{
    // Both variables belong to the whole program and keep their values after the call. They have
    // to be set before OpenWindow, so that the window is opened under them and not under what an
    // earlier test left.
    Edition = 0;
    PopedomLevel = 2;
    // Null stands for each way this can fail: the main window did not open the window, it is not
    // among the loaded ones, or it could not be made active. The callers check for null before
    // they touch the list.
    if (!e.m->OpenWindow(window))
        return nullptr;
    QWidget* list = e.m->LoadedWindow(window);
    // The list is tested before activate, which uses the pointer straight away. On success the
    // window is already active, so strike can give its buttons the focus.
    return list && activate(list) ? list : nullptr;
}

// the keys of the table's rows, oldest first
QStringList keysOf(const Register::Description& d)
{
    QStringList keys;
    // The rows are sorted by the key itself, so the oldest comes first as long as keys grow with
    // each insert. The description supplies both the key's and the table's name, which lets the
    // same query serve any register.
    for (const QSqlRecord& r : Db::rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(d.key, d.table)))
        keys << r.value(0).toString();
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data at its end supplies rows
// for the one before it, which then runs once per row. The tests make their own run object, with
// the rows they need, and open windows through it. Edition, PopedomLevel and AccessPath are
// globals that outlive a test, so a new test that needs a certain value should set it before it
// opens a window.
class TestClerkView : public QObject {
    Q_OBJECT
private slots:
    // every window with a designed first control or Tab order: it opens
    // with the focus on the walk's first control, and Tab walks the rest in
    // its designed Tab order (where it has none, its rows left to right, then
    // down), read-only boxes left out unless the order names
    // them, out of multi-line boxes without typing a tab character. A window
    // is a command of the tree's pop-up menu on a node, a register's edit
    // window adding a record, a window the main window opens by its name, or
    // one of the dialogs below made as their openers make them
    void tabChains_data()
    {
        // The window column is either one of eight words that tabChains knows, such as lend or
        // quick, or a name or command it passes to openActive.
        QTest::addColumn<QString>("window");
        // For the editor's commands this is the node of the tree. For quick it is a digit that
        // becomes the dialog's Borrow value, and in the other rows it stays empty.
        QTest::addColumn<QString>("key");
        // The first name is the control that must have the focus on opening, before any Tab. The
        // length of the list sets how far the walk goes. A list that ends with its first name also
        // proves that Tab comes round to the start; one that stops earlier proves nothing about
        // what follows its last name.
        QTest::addColumn<QStringList>("walk");
        // the master-data editor's pages open on their first field
        QTest::newRow("资产大类增加") << "AssetsModify_AssetsAdd" << "X"
                                << QStringList{"txtAssets", "cmdOk", "cmdCancel", "S", "txtAssets"};
        QTest::newRow("资产大类修改") << "AssetsModify_AssetsMod" << "1A"
                                << QStringList{"txtAssets", "M", "cmdOk", "cmdCancel", "S", "txtAssets"};
        QTest::newRow("资产小类增加") << "AssetsModify_TypeAdd" << "1A"
                                << QStringList{"txtType", "txtAutoID", "cmdOk", "cmdCancel", "S", "txtType"};
        QTest::newRow("资产小类修改") << "AssetsModify_TypeMod" << "1A2B"
                                << QStringList{"txtType", "txtAutoID", "M1", "cmdOk", "cmdCancel", "S", "txtType"};
        QTest::newRow("资产增加")
            << "AssetsModify_AssetsNameAdd" << "1A2B"
            << QStringList{"txtAid",       "cmdGetID",   "txtAname",    "cmbAtype",     "cmbPurpose",
                           "txtSerialNumber", "cmbPurvey", "cmbRoom",    "cmbUnit",      "dtpBuyDate",
                           "txtBuyNumber", "txtBuyPrice", "txtMan",     "txtAconfig",   "txtMemo"};
        // a stored item's number is locked, but the page opens there and Tab
        // stops on it; its locked quantity stays out
        QTest::newRow("资产修改")
            << "AssetsModify_AssetsNameMod" << "1A2B1C"
            << QStringList{"txtAid",     "txtAname",   "cmbPurpose", "txtSerialNumber", "cmbPurvey", "cmbRoom",
                           "cmbUnit",    "dtpBuyDate", "txtBuyPrice", "txtMan",         "txtAconfig", "txtMemo"};
        QTest::newRow("部门增加") << "AssetsModify_BranchAdd" << "Y"
                              << QStringList{"txtBranch", "cmdOk", "cmdCancel", "S", "txtBranch"};
        QTest::newRow("部门修改") << "AssetsModify_BranchMod" << "2E"
                              << QStringList{"txtBranch", "M2", "cmdOk", "cmdCancel", "S", "txtBranch"};
        // The 身份证 box txtRnumber is the third stop, so the walk leaves it early. tabChains puts a
        // number in it beforehand, because a message raised on leaving would fail the check at the
        // end that none came up.
        QTest::newRow("员工增加")
            << "AssetsModify_EmployeeAdd" << "2E"
            << QStringList{"txtName",       "txtGid",           "txtRnumber",      "cmdTest",
                           "txtBirthday",   "cmbSex",           "cmbMarriage",     "cmbFolk",
                           "txtNative",     "txtTel",           "txtEmail",        "txtHandset",
                           "txtBname",      "cmdQuery",         "txtSchool",       "txtSpeciality",
                           "cmbKultur",     "cmbDuty",          "txtExcellence",   "txtExcellence1",
                           "txtFund",       "txtFund1",         "cmbBank1",        "txtBank",
                           "cmbDuty1",      "cmbWorktype",      "txtPactStartDate", "txtPactEndDate",
                           "txtJobtime",    "txtWorkyear",      "cmdWorkyearTest", "txtTempWorktime",
                           "txtTempPay",    "txtWorktime",      "txtPay",          "txtAddress"};
        // (leaving the employee's empty 身份证 box would say so)
        QTest::newRow("员工修改") << "AssetsModify_EmployeeMod" << "1F" << QStringList{"txtName", "txtGid"};
        QTest::newRow("circulation, lending")
            << "lend" << QString()
            << QStringList{"dtpBorrowDate", "dtpReturnDate", "cmbBorrowNumber", "cmbBorrowUse", "txtMemo",
                           "cmdBorrow",     "cmdCancel",     "SSTab1",          "cmdQuery",     "cmdQuery1",
                           "dtpBorrowDate"};
        // the quick lane: the asset number, the borrower, the date, the
        // quantity, the use, the return date, the approver, the checker, the
        // proxy, the remark, then its buttons; the locked boxes among them
        // too, the dialog opening on the asset number; the pickers last
        QTest::newRow("quick lane, lending")
            << "quick" << "0"
            << QStringList{"txtAid",   "txtBorrowMan",     "dtpBorrowDate",    "cmbBorrowNumber", "cmbBorrowUse",
                           "dtpReturnDate", "txtAuthorizeMan1", "txtAuthorizeMan2", "txtBorrowMan1", "txtMemo",
                           "cmdBorrow", "cmdCancel",       "cmdQuery2",        "cmdQuery",        "cmdQuery1",
                           "SSTab1",   "txtAid"};
        // The key changes the Tab order and not just the captions. With 1 the borrow date, the
        // quantity, the use and cmdQuery2 drop out of the lending walk and cmdPrint comes in; with
        // 2 it is the return date and txtAuthorizeMan2 that are missing.
        QTest::newRow("quick lane, return")
            << "quick" << "1"
            << QStringList{"txtAid",        "txtBorrowMan", "dtpReturnDate", "txtAuthorizeMan1", "txtAuthorizeMan2",
                           "txtBorrowMan1", "txtMemo",      "cmdBorrow",     "cmdPrint",         "cmdCancel",
                           "cmdQuery",      "cmdQuery1",    "SSTab1",        "txtAid"};
        QTest::newRow("quick lane, issue")
            << "quick" << "2"
            << QStringList{"txtAid",    "txtBorrowMan", "dtpBorrowDate", "cmbBorrowNumber", "cmbBorrowUse",
                           "txtAuthorizeMan1", "txtBorrowMan1", "txtMemo", "cmdBorrow",     "cmdCancel",
                           "cmdQuery2", "cmdQuery",     "cmdQuery1",     "SSTab1",          "txtAid"};
        // the user's name is locked but the window opens there and Tab
        // stops on it
        QTest::newRow("修改密码")
            << "password" << QString()
            << QStringList{"txtUser", "txtOldPass", "txtNewPass", "txtNewPass1", "cmdOk", "cmdCancel"};
        // This window is shown inside the main window, unlike the dialogs around it, and its walk
        // stops at cmdCancel. Where Tab goes from there is not laid down here.
        QTest::newRow("return from the tree")
            << "return" << QString() << QStringList{"dtpReturnDate", "txtMemo", "cmdBorrow", "cmdPrint", "cmdCancel"};
        // so is the company's name
        QTest::newRow("公司注册")
            << "company" << QString()
            << QStringList{"txtUnit", "txtAddress", "txtTel", "txtPost", "txtEmail", "cmdOk", "cmdCancel", "SSTab1",
                           "txtUnit"};
        // the nine boxes of the record sections' texts, then 保存 and 退出
        QTest::newRow("员工其他信息字段定义")
            << "man defaults" << QString()
            << QStringList{"txtJob",       "txtStudy",   "txtFamily",  "txtBakTel", "txtCard",   "txtAward",
                           "txtCultivate", "txtJobNote", "txtPayNote", "cmdOk",     "cmdCancel", "SSTab1",
                           "txtJob"};
        QTest::newRow("金额大写转换")
            << "money switch" << QString() << QStringList{"Text1", "Text2", "cmdOk", "cmdCancel", "SSTab1", "Text1"};
        // The name is none of the words tabChains treats by itself, so this row and the others
        // named after a form take the last branch and are opened through openActive in the full
        // suite.
        QTest::newRow("资产标签打印")
            << "frmPrintTag" << QString() << QStringList{"T", "cmdShowReport", "cmdExit", "SSTab1", "T"};
        QTest::newRow("员工档案图例") << "frmReport3" << QString() << QStringList{"Opt_0", "Opt1_0", "Opt_0"};
        QTest::newRow("record sections")
            << "sections" << QString() << QStringList{"txtStudy", "cmdOk", "cmdCancel", "SSTab1", "txtStudy"};
        QTest::newRow("供应商")
            << "frmPurvey1" << QString()
            << QStringList{"txtInc",   "cmbType",    "txtName", "cmbSex",    "cmbDuty",   "txtTel",
                           "txtFax",   "txtHandset", "txtEmail", "txtQQ",    "txtMSN",    "txtPost",
                           "txtAddress", "txtMemo",  "cmdSave", "cmdCancel", "SSTab1",    "txtInc"};
        // register edit windows, some with a Tab order not their rows': a
        // left column before the right one, picker buttons after 保存 and 退出
        QTest::newRow("车辆费用") << "frmCar3" << QString()
                              << QStringList{"cmbNumber", "cmbType", "DTP1", "txtMoney", "txtMemo", "cmdSave",
                                             "cmdCancel", "SSTab1", "cmbNumber"};
        QTest::newRow("出车记录") << "frmCar5" << QString()
                              << QStringList{"cmbNumber", "cmbType",  "txtDriver", "cmbBranch", "txtUsers",
                                             "txtMission", "DTP1",      "DTP2",
                                             "txtKilometer", "txtMoney", "txtMemo", "cmdSave",   "cmdCancel",
                                             "cmdQuery",  "cmdQuery1", "SSTab1",   "cmbNumber"};
        QTest::newRow("投保记录") << "frmCar7" << QString()
                              << QStringList{"cmbNumber", "cmbType", "cmbInc", "txtBill", "DTP1", "txtMoney",
                                             "txtMoney1", "DTP2", "txtMemo", "cmdSave", "cmdCancel", "SSTab1",
                                             "cmbNumber"};
        QTest::newRow("维修记录") << "frmCar9" << QString()
                              << QStringList{"cmbNumber", "cmbType", "DTP1", "txtRecord", "cmbInc", "txtMoney",
                                             "txtMemo", "cmdSave", "cmdCancel", "SSTab1", "cmbNumber"};
        QTest::newRow("行政发文") << "frmFile1" << QString()
                              << QStringList{"txtName",    "cmbType",    "txtFno",     "cmdGetID",   "cmbSecret",
                                             "DTP1",       "cmbBranch",  "txtSender3", "cmdQuery_3", "txtSender4",
                                             "cmdQuery_4", "txtSender1", "cmdQuery_1", "txtSender2", "cmdQuery_2",
                                             "txtLink",    "cmdQuery1",  "cmdFile",    "cmdDir",     "txtMemo",
                                             "cmdSave",    "cmdCancel",  "SSTab1",     "txtName"};
        QTest::newRow("会议文件") << "frmMeeting1" << QString()
                              << QStringList{"txtName",    "cmbType",       "txtFNo",     "cmdGetID",    "DTP1",
                                             "DTP2",       "DTP3",          "txtAddress", "txtWriter",   "cmdQuery_1",
                                             "txtProlocutor", "cmdQuery_0", "txtAbsentee", "cmdQuery_3", "txtAttendee",
                                             "cmdQuery_2", "txtLink",       "cmdQuery1",  "cmdFile",     "cmdDir",
                                             "txtMemo",    "cmdSave",       "cmdCancel",  "SSTab1",      "txtName"};
        QTest::newRow("公司文件") << "frmDocument1" << QString()
                              << QStringList{"txtName",  "cmbType",  "txtFno",    "cmdGetID", "txtWriter", "cmbItem",
                                             "DTP1",     "cmbBox",   "txtPcName", "txtLink",  "cmdQuery",  "cmdFile",
                                             "cmdDir",   "txtMemo",  "cmdSeepic", "cmdselect", "cmdSave1", "cmdScan",
                                             "cmdSave",  "cmdCancel", "SSTab1",   "txtName"};
        QTest::newRow("来访登记") << "frmVisit1" << QString()
                              << QStringList{"txtName", "DTP1",    "txtVisitor", "txtInterviewee", "cmdQuery", "txtInc",
                                             "txtTel",  "txtMemo", "cmdSave",    "cmdCancel",      "SSTab1",   "txtName"};
        QTest::newRow("放行条") << "frmPass1" << QString()
                             << QStringList{"txtName", "DTP1", "txtPasser", "txtInc", "txtTel",
                                            "txtPasser1", "cmdQuery", "txtThing", "txtConfig", "cmbUnit",
                                            "txtNumber", "txtMemo", "cmdSave", "cmdCancel", "SSTab1", "txtName"};
        // the total amount is read-only and named: Tab stops on it
        QTest::newRow("票务管理") << "frmTicket1" << QString()
                              << QStringList{"txtName",   "cmbType",    "txtTname",        "DTP1",
                                             "txtMoney",  "txtMission", "cmbNumber",       "txtStartAddress",
                                             "txtMcount", "txtLastAddress", "txtMemo",     "cmdSave",
                                             "cmdCancel", "cmdQuery",   "SSTab1",          "txtName"};
        QTest::newRow("电话费用") << "frmTel1" << QString()
                              << QStringList{"txtName", "cmbType", "cmbBranch", "txtUsers", "cmbUseYear",
                                             "cmbUseMonth", "txtMoney", "txtMemo", "cmdSave", "cmdCancel",
                                             "cmdQuery", "SSTab1", "txtName"};
        QTest::newRow("来往信函") << "frmEmail1" << QString()
                              << QStringList{"txtName", "cmbeType", "cmbPurvey", "cmbType", "DTP1", "cmbNumber",
                                             "txtMoney", "txtMcount", "txtSender", "txtAccepter", "txtMemo",
                                             "cmdSave", "cmdCancel", "cmdQuery", "cmdQuery1", "SSTab1", "txtName"};
        QTest::newRow("报销费用") << "frmMoney1" << QString()
                              << QStringList{"txtName",     "cmbType",  "DTP1",        "txtMoney",  "txtUnit",
                                             "cmbBranch",   "txtExecuter", "cmdQuery", "txtAssessor", "cmdQuery1",
                                             "txtMemo",     "cmdSave",  "cmdCancel",   "SSTab1",    "txtName"};
        QTest::newRow("通讯录") << "frmLinkman1" << QString()
                             << QStringList{"txtName", "cmbType", "txtInc",  "cmbSex",     "txtTel",  "txtHandset",
                                            "txtEmail", "txtFax", "txtQQ",   "txtMSN",     "txtPost", "cmbDuty",
                                            "txtAddress", "txtMemo", "cmdSave", "cmdCancel", "SSTab1", "txtName"};
        QTest::newRow("钥匙管理") << "frmKey1" << QString()
                              << QStringList{"txtName", "cmbReturn", "DTP1",    "txtBorrowMan", "cmdQuery1",
                                             "txtReturnDate", "DTP2", "txtMemo", "cmdSave",     "cmdCancel",
                                             "SSTab1",  "txtName"};
        QTest::newRow("宿舍管理") << "frmHouse1" << QString()
                              << QStringList{"txtName", "cmbType", "txtTel",  "txtAdmin", "cmdQuery1", "txtPeople",
                                             "cmdQuery", "txtThing", "txtMemo", "cmdSave", "cmdCancel", "SSTab1",
                                             "txtName"};
        QTest::newRow("工作计划") << "frmThing1" << QString()
                              << QStringList{"txtName", "cmbStatus", "DTP1", "txtAddress", "txtExecutor", "txtMemo",
                                             "cmdSave", "cmdCancel", "cmdQuery", "SSTab1", "txtName"};
        QTest::newRow("印章管理") << "frmSeal1" << QString()
                              << QStringList{"txtName",  "cmbReturn", "DTP1",      "txtBorrowMan",
                                             "txtReturnDate", "DTP2", "txtMan1",   "txtGoWay",  "txtMan2",
                                             "txtMemo",  "cmdSave",   "cmdCancel", "cmdQuery1", "cmdQuery2",
                                             "cmdQuery3", "SSTab1",   "txtName"};
        QTest::newRow("检查记录") << "frmSafety1" << QString()
                              << QStringList{"txtName",    "DTP1",         "txtCheckResult",
                                             "txtTransactResult", "txtMemo", "cmdSave",   "cmdCancel",
                                             "cmdQuery_1", "cmdQuery_2", "txtBurdenMan", "txtInspectMan",
                                             "SSTab1",     "txtName"};
        QTest::newRow("食堂管理") << "frmRefectory1" << QString()
                              << QStringList{"txtName", "cmbType", "txtNumber", "txtPrice", "txtMoney", "cmbUnit",
                                             "DTP1", "cmbPurveyUnit", "cmbBuyMan", "cmbCheckMan",
                                             "txtMemo", "cmdSave", "cmdCancel", "SSTab1", "txtName"};
        QTest::newRow("常用网址") << "frmWeb1" << QString()
                              << QStringList{"txtName", "cmbType", "txtMemo", "cmdURL", "cmdSave", "cmdCancel",
                                             "SSTab1", "txtName"};
        // report windows: their conditions in their designed order, an
        // operator before its value
        QTest::newRow("车辆查询") << "frmReport17" << QString()
                              << QStringList{"cmbNumber", "cmbBrand", "txtPattern", "cmbType",     "txtMotor",
                                             "txtEasel",  "cmbColor", "txtWeight",  "txtSeat",     "cmbBs1",
                                             "txtBuyPrice", "cmbBs2", "DTP1",       "cmbBs3",      "DTP2",
                                             "Opt_0",     "SSTab1",   "cmdShowReport", "cmdExit",  "cmdClearQuery",
                                             "cmbNumber"};
        QTest::newRow("车辆费用查询") << "frmReport18" << QString()
                                << QStringList{"cmbNumber", "cmbType", "cmbBs1", "DTP1", "cmbBs2", "txtMoney",
                                               "Opt_0", "SSTab1", "cmdShowReport", "cmdExit", "cmdClearQuery",
                                               "cmbNumber"};
        QTest::newRow("维修记录查询") << "frmReport21" << QString()
                                << QStringList{"cmbNumber", "cmbType", "cmbBs1", "DTP1", "txtRecord", "cmbInc",
                                               "cmbBs2", "txtMoney", "Opt_0", "SSTab1", "cmdShowReport", "cmdExit",
                                               "cmdClearQuery", "cmbNumber"};
        QTest::newRow("报销费用查询") << "frmReport11" << QString()
                                << QStringList{"txtName", "cmbType", "cmbBs0", "DTP1", "cmbBs1", "txtMoney",
                                               "txtUnit", "cmbBranch", "txtExecuter", "cmdQuery", "Opt_0", "SSTab1",
                                               "cmdShowReport", "cmdExit", "cmdClearQuery", "txtName"};
    }
    void tabChains()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QStringList, walk);
        // The function given to EditorRun puts in the sample company, whose nodes, assets, loans
        // and employees the rows of tabChains_data refer to by number. A change to those sample
        // rows can therefore break a walk that has nothing to do with Tab.
        EditorRun e([] { Rows::sampleCompany(); });
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        // Holds the windows made here as long as the test needs them. It is declared after the run
        // object and so is destroyed before it, which means that a dialog is gone before the main
        // window it was given as parent.
        std::unique_ptr<QWidget> own;
        QWidget* w = nullptr;
        if (window == QLatin1String("lend")) {
            // The fields say what is to be lent and must be filled before Form_Load, which is
            // called by hand here in place of the opener.
            auto* d = new frmAssetsBorrow(e.m);
            d->AID = QStringLiteral("A002");
            d->Number = QStringLiteral("1");
            d->Form_Load();
            own.reset(w = d);
        } else if (window == QLatin1String("quick")) {
            // The digits 0, 1 and 2 of the key column become lending, return and issue. Borrow and
            // the asset number are set before Form_Load for the same reason as in the branch
            // above.
            auto* d = new frmAssetsBorrow2(e.m);
            d->Borrow = key.toInt();
            // the open loan of A001 to 张三
            d->AID = QStringLiteral("A001");
            d->Form_Load();
            own.reset(w = d);
        } else if (window == QLatin1String("return")) {
            // The loan is set and read before the window is shown. The window then goes to the
            // main window through showChild, so it is left out of the owning pointer, which would
            // otherwise delete it a second time.
            auto* d = new frmAssetsBorrow1;
            d->setLoan(1, QString());
            d->DataRefresh();
            e.m->showChild(d);
            w = d;
        } else if (window == QLatin1String("password")) {
            own.reset(w = new frmPassword(e.m));
        } else if (window == QLatin1String("company")) {
            own.reset(w = new frmIncEnrol(e.m));
        } else if (window == QLatin1String("man defaults")) {
            own.reset(w = new frmManEnrol(e.m));
        } else if (window == QLatin1String("money switch")) {
            own.reset(w = new frmMoneySwitch(e.m));
        } else if (window == QLatin1String("sections")) {
            auto* d = new frmEmployee1(e.m);
            d->showEmployee(1, 1, 3);
            own.reset(w = d);
        } else {
            // The names that end up here include windows of the office modules, which belong to
            // the full suite. openActive receives the owning pointer too, so a window that has no
            // other owner can be handed over in it.
            Edition = 0;
            w = e.openActive(window, key, own);
            if (window == QLatin1String("AssetsModify_EmployeeAdd"))
                // a valid number: leaving the box fills the birthday, sex and native place
                static_cast<EmployeePage*>(e.editor()->employeePage)
                    ->txtRnumber->setText(QStringLiteral("11010519491231002X"));
        }
        // Null here means that openActive did not bring up the window; the other branches have
        // always set w by now.
        QVERIFY(w);
        QVERIFY(activate(w));
        // tabWalk begins with the control that has the focus now, so nothing may move the focus
        // between opening the window and this line. Comparing whole lists makes a failure point to
        // the first stop that differs.
        QCOMPARE(tabWalk(int(walk.size())), walk);
        // This can only be judged after the walk, since a box that swallowed a Tab has the
        // character in its text from then on.
        QVERIFY(noTabCharacters(w));
        // Opening the window and leaving each box on the way must not have brought up a message. A
        // box that checks its content when it loses the focus would show itself here.
        QVERIFY(e.ui().messages.isEmpty());
    }

    // after the employee picker the focus is in the picker's box, also when
    // it was closed without a name; the inspection window leaves the focus
    // on the picker's button when no name came back
    void pickerFocus_data()
    {
        // The focus column names the control expected once the picker has closed. The two 工作计划
        // rows expect the same box either way, whereas 检查记录 expects its button after a cancel and
        // the box that belongs to that button after a choice: txtInspectMan for cmdQuery_1 and
        // txtBurdenMan for cmdQuery_2.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("focus");
        QTest::newRow("工作计划, cancelled") << "frmThing1" << "cmdQuery" << false << "txtExecutor";
        QTest::newRow("工作计划, chosen") << "frmThing1" << "cmdQuery" << true << "txtExecutor";
        QTest::newRow("检查记录, cancelled") << "frmSafety1" << "cmdQuery_1" << false << "cmdQuery_1";
        QTest::newRow("检查记录 检查人, chosen") << "frmSafety1" << "cmdQuery_1" << true << "txtInspectMan";
        QTest::newRow("检查记录 责任人, chosen") << "frmSafety1" << "cmdQuery_2" << true << "txtBurdenMan";
    }
    void pickerFocus()
    {
        QFETCH(QString, window);
        QFETCH(QString, picker);
        QFETCH(bool, choose);
        QFETCH(QString, focus);
        // An employee with a long name is added to the sample company, so the picker has a name
        // that is wider than usual to offer.
        EditorRun e([] {
            Rows::sampleCompany();
            Rows::employee({.id = 5, .name = QStringLiteral("欧阳诸葛明月"), .branch = 3});
        });
        // The edit window is made directly from its description instead of through a list. It
        // stands on the stack and is destroyed before the main window that is its parent.
        RegisterEditWindow w(registerNamed(window), e.m);
        // The mode and the right to write are set before Form_Load, which prepares the window for
        // a new record from them.
        w.bAddMode = true;
        w.Level = 2;
        QVERIFY(w.Form_Load());
        QVERIFY(activate(&w));
        // The starting point is checked first. Without it a picker that left the focus untouched
        // could not be told from one that moved it.
        QCOMPARE(focusName(), QStringLiteral("txtName"));
        // The handler has to be in place before the picker's button is clicked, because that click
        // does not return until the picker has closed. choose is captured by value, so the handler
        // does not depend on the local variable.
        onNextModal([choose](QWidget* p) {
            if (choose) {
                auto* L = Controls::child<QListWidget>(p, QStringLiteral("L"));
                // Any name will do, as the test looks at the focus and not at the text. The list
                // must hold at least one entry for item(0) to exist, which the employees put in
                // above provide.
                L->item(0)->setSelected(true);
                Controls::button(p, "cmdOK")->click();
            } else {
                Controls::button(p, "cmdCancel")->click();
            }
        });
        Controls::child<QToolButton>(&w, picker)->click();
        // The picker was the active window until it closed. The edit window is made active again
        // before the focus is read, so the result does not hang on how quickly the platform hands
        // the activation back.
        QVERIFY(activate(&w));
        QCOMPARE(focusName(), focus);
    }

    // the editor at 1600×1000 shows its asset and employee pages whole; the
    // reminder of the login opens at its own size and comes back whole
    void childWindowSizes()
    {
        EditorRun e([] { Rows::sampleCompany(); });
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        // The names stay plain C strings because QVERIFY2 takes one as its message; a failure then
        // says which of the two commands it was.
        for (const auto& [command, node] : {std::pair{"AssetsModify_AssetsNameMod", "1A2B1C"},
                                            std::pair{"AssetsModify_EmployeeMod", "1F"}}) {
            e.command(QString::fromLatin1(command), QString::fromLatin1(node));
            frmAssetsUpdata* editor = e.editor();
            QVERIFY(editor);
            QApplication::processEvents();
            // Each page of the editor's tab control is itself a scroll area, so the current widget
            // is the very thing whose scroll bars tell whether the page fits.
            auto* scroll = qobject_cast<QScrollArea*>(editor->S->currentWidget());
            QVERIFY(scroll);
            // A scroll bar that is not visible means that the page is no larger than its viewport
            // in that direction. Both are needed, since a page too tall by a little also loses
            // width to the upright bar and may then want the other one.
            QVERIFY2(!scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible(),
                     command);
            QVERIFY(editor->width() >= editor->sizeHint().width());
            // Not each page has all three buttons, so one that is missing or hidden is passed
            // over. Those that are shown must lie wholly inside the editor; their corner is mapped
            // to the editor's coordinates first, as a button's own position counts from its direct
            // parent.
            for (const char* name : {"cmdPaste", "cmdOk", "cmdEother_10"})
                if (auto* b = editor->findChild<QPushButton*>(QLatin1String(name)); b && b->isVisibleTo(editor))
                    QVERIFY2(editor->rect().contains(QRect(b->mapTo(editor, QPoint()), b->size())), name);
            // Closing the windows makes the next command open a new editor. Otherwise the second
            // page would be measured in a window whose size was settled for the first.
            e.m->See_WinCloseAll_Click();
        }
    }

    void reminderAfterLogin()
    {
        // The reminder belongs to the way in through the login, so this test starts the main
        // window through MainWindowRun, with the rights given before it opens.
        MainWindowRun run;
        loginWithAllRights();
        frmMain& m = run.open(1, true);
        // Nothing has asked for the reminder yet, so it must have been opened by the main window
        // itself for LoadedWindow to find it.
        QWidget* remind = m.LoadedWindow(QStringLiteral("frmRemind"));
        QVERIFY(remind);
        QMdiSubWindow* sub = subOf(remind);
        const QSize room = m.mdiArea()->viewport()->size();
        // The window must reach its preferred size or, where the area is smaller, nearly fill the
        // area. In an area 1000 wide a preferred width of 700 asks for 700, while one of 1200 asks
        // for only 980. The 20 and 40 pixels leave room for the frame and the title bar.
        QVERIFY2(remind->width() >= std::min(remind->sizeHint().width(), room.width() - 20) &&
                     remind->height() >= std::min(remind->sizeHint().height(), room.height() - 40),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(remind->width()).arg(remind->height())
                                .arg(room.width()).arg(room.height())));
        // The size is the subwindow's, frame included, so it can be compared directly with what
        // the same subwindow measures after the menu command.
        const QSize whole = sub->size();
        // A floor for the remembered size: if the window had opened tiny, coming back to that size
        // would pass the comparison below and prove nothing.
        QVERIFY(whole.width() > 400 && whole.height() > 300);
        // shrunk to a title bar, 提醒预警 brings it up whole again
        sub->resize(100, 30);
        // trigger() runs the command before it returns, so the size can be compared on the next
        // line without waiting.
        m.menuItem(QStringLiteral("Query_Remind"))->trigger();
        QCOMPARE(sub->size(), whole);
    }

    // the record-section dialog shows its eleven tabs without scroll arrows;
    // the read-me window opens large enough for its text
    void dialogSizes()
    {
        EditorRun e([] { Rows::sampleCompany(); });
        frmEmployee1 sections(e.m);
        sections.showEmployee(1, 0, 3);
        sections.show();
        QApplication::processEvents();
        QTabBar* bar = sections.SSTab1->tabBar();
        // The count is fixed first because the next line asks for tab 10 by number, which is the
        // last one only if there are exactly eleven.
        QCOMPARE(bar->count(), 11);
        // When the tabs do not fit, QTabBar shows arrows and the last tab ends beyond the bar's
        // edge. With tabs laid from left to right it is enough to look at the right edge of the
        // last one.
        QVERIFY(bar->tabRect(10).right() < bar->width());

        // The text is written to the program's folder before the window is made, so that the
        // window finds it when it opens. WriteOnly empties a file of that name that is already
        // there, so the twelve lines below are its whole content.
        QFile readme(AppPath + QStringLiteral("说明书.txt"));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        const QString line = QStringLiteral("问：购买后如何注册？答：在帮助菜单中选择公司注册，填写单位名称后保存即可。");
        for (int i = 0; i < 12; ++i)
            readme.write((line + QLatin1Char('\n')).toUtf8());
        // Closing puts the buffered lines on the disk. A window that read the file before this
        // could find it empty or cut short, and would then need no scrolling for the wrong reason.
        readme.close();
        e.m->resize(1600, 1000);
        QApplication::processEvents();
        auto* question = new frmQuestion;
        e.m->showChild(question);
        QApplication::processEvents();
        // A scroll bar whose maximum is 0 has nowhere to go, which means that the text fits in
        // that direction. This holds whether or not the bar is drawn.
        QVERIFY(!question->txtReadme->horizontalScrollBar()->maximum());
        QVERIFY(!question->txtReadme->verticalScrollBar()->maximum());
    }

    // boxes wide enough for the values they are made for
    void wholeValues()
    {
        EditorRun e([] { Rows::sampleCompany(); });
        // The smaller of the two screen sizes is used, because that is where the boxes are
        // squeezed the most.
        e.m->resize(1024, 700);
        QApplication::processEvents();
        e.command(QStringLiteral("AssetsModify_EmployeeMod"), QStringLiteral("1F"));
        auto* page = static_cast<EmployeePage*>(e.editor()->employeePage);
        const QString id = QStringLiteral("440306199001011234");
        // An identity number has 18 characters, the full length for which this box is made. The
        // text is set from code, so the steps that run when a clerk leaves the box are not part of
        // this test.
        page->txtRnumber->setText(id);
        const QString bank = QStringLiteral("中国工商银行深圳分行");
        page->cmbBank1->setEditText(bank);
        e.editor()->show();
        QApplication::processEvents();
        QVERIFY(showsWhole(page->txtRnumber, id));
        QVERIFY(showsWhole(page->cmbBank1->lineEdit(), bank));

        // The window is made from its registration alone and is not loaded with a record, as only
        // the width of the box matters. The pointer from FindRegisterWindows is used without a
        // check, so the name must be a registered one.
        std::unique_ptr<RegisterEditWindow> supplier(MakeRegisterEdit(*FindRegisterWindows(QStringLiteral("frmPurvey1"))));
        supplier->show();
        QApplication::processEvents();
        auto* inc = supplier->findChild<QLineEdit*>(QStringLiteral("txtInc"));
        QVERIFY(inc);
        QVERIFY(inc && showsWhole(inc, QStringLiteral("深圳市华强电子有限公司")));

        // The path must be set before the backup window is built, which takes its database from
        // it. It is long and mixes Chinese folder names with Latin ones, so both boxes get a value
        // that needs a good deal of room.
        AccessPath = QStringLiteral("/home/clerk/账套/深圳市华强电子有限公司/固定资产与人事档案管理/larkspan-2024.db");
        frmBachup backup;
        backup.show();
        QApplication::processEvents();
        QVERIFY(showsWhole(backup.txtaDatabase, backup.txtaDatabase->text()));
        QVERIFY(showsWhole(backup.txtaBackupDatabase, backup.txtaBackupDatabase->text()));
    }

    // the widest asset name of a list's first screen shows whole: in the
    // quick lane, the reminder and a class's list of items
    void longNamesShowWhole()
    {
        // The name joins wide Chinese characters with long digit groups, so it tests a column's
        // width better than a name of either sort alone.
        const QString name = QStringLiteral("笔记本电脑 0755-83456789-8001 13456789012");
        EditorRun e([&name] {
            Rows::sampleCompany();
            // The item is put under class 1A1B, the node opened at the end of this test, and is
            // marked as lent to match the loan that follows.
            Rows::item({.id2 = QStringLiteral("1A1B"), .id3 = QStringLiteral("1A1B3C"), .id = QStringLiteral("A004"),
                        .name = name, .borrow = 1});
            // The return date, 31 January 2024, lies in the past, so the loan is overdue. Together
            // with the item's lent state this is meant to bring the name into the quick lane and
            // the reminder, where the checks below insist on finding it.
            Rows::loan({.id = 9, .asset = QStringLiteral("A004"), .employee = 1, .returnDate = QDate(2024, 1, 31)});
        });
        e.m->resize(1600, 1000);
        // A failed check inside this function leaves only the function and not the test, so the
        // windows after it are still tried while the failure stays on record. The second argument
        // names the window in the message.
        const auto showsWholeNames = [&name](QWidget* window, const char* what) {
            QVERIFY2(window, what);
            QApplication::processEvents();
            bool shown = false;
            for (const QTableView* grid : window->findChildren<QTableView*>()) {
                // Each table of the window must be free of cut cells, not only the one with the
                // long name. The message lists the cells that were cut.
                const QStringList cut = CutCells(grid);
                QVERIFY2(cut.isEmpty(), qPrintable(QLatin1String(what) + QStringLiteral(": ") + cut.join(QStringLiteral(" | "))));
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    for (int c = 0; c < grid->model()->columnCount(); ++c)
                        shown = shown || (!grid->isColumnHidden(c) && grid->model()->index(r, c).data().toString() == name);
            }
            // An empty table has no cut cells and would pass the check above. The name must
            // therefore also turn up in a column that is not hidden, in at least one of the
            // tables.
            QVERIFY2(shown, what);
        };
        e.m->QuickLane(0);
        showsWholeNames(e.m->LoadedWindow(QStringLiteral("frmAssetsQuick")), "quick lane");
        e.m->See_WinCloseAll_Click();
        QVERIFY(e.m->OpenWindow(QStringLiteral("frmRemind")));
        showsWholeNames(e.m->LoadedWindow(QStringLiteral("frmRemind")), "reminder");
        e.m->See_WinCloseAll_Click();
        e.command(QStringLiteral("AssetsModify_TypeMod"), QStringLiteral("1A1B"));
        // If no editor came up, null is passed on, and the function reports it under this window's
        // name instead of the test crashing on a null pointer.
        showsWholeNames(e.editor() ? e.editor()->minorPage : nullptr, "class list");
    }

    // pictures of the windows with a small company's data at the two screen
    // sizes, written under the test's build folder (screenshots/) to look at;
    // they assert nothing, so they are taken only with LARKSPAN_SCREENSHOTS=1
    void screenshots_data()
    {
        QTest::addColumn<QSize>("screen");
        // registerScreenshots_data calls this function too, so a size added here also applies to
        // the register pictures, together with the size limits that test checks.
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("1024x700") << QSize(1024, 700);
    }
    void screenshots()
    {
        QFETCH(QSize, screen);
        // The check stands before the run object is made, so that a skipped row costs no database
        // and no main window.
        if (!qEnvironmentVariableIsSet("LARKSPAN_SCREENSHOTS"))
            QSKIP("pictures to look at: set LARKSPAN_SCREENSHOTS=1");
        EditorRun e([] {
            Rows::sampleCompany();
            Rows::longNamedRecords();
            // The loan refers to asset A004 and employee 5, so it comes after the two calls that
            // fill in the company and the records with long names.
            Rows::loan({.id = 9, .asset = QStringLiteral("A004"), .employee = 5, .returnDate = QDate(2024, 12, 31)});
        });
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/");
        QVERIFY(QDir().mkpath(dir));
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        e.m->resize(screen);
        QApplication::processEvents();
        // The whole main window is grabbed, so a picture shows the child window in its
        // surroundings. The file name joins the window and the size, as in
        // editor-asset-1600x1000.png, which keeps the pictures of the two rows apart.
        auto shot = [&](const QString& name) {
            QApplication::processEvents();
            QVERIFY(e.m->grab().save(dir + name + QLatin1Char('-') + size + QStringLiteral(".png")));
        };
        e.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A1B3C"));
        shot(QStringLiteral("editor-asset"));
        e.command(QStringLiteral("AssetsModify_EmployeeMod"), QStringLiteral("5F"));
        shot(QStringLiteral("editor-employee"));
        e.m->See_WinCloseAll_Click();
        e.m->QuickLane(0);
        shot(QStringLiteral("quicklane"));
        e.m->See_WinCloseAll_Click();
        QVERIFY(e.m->OpenWindow(QStringLiteral("frmRemind")));
        shot(QStringLiteral("reminder"));
        // the registers and reports of the office modules (the full suite)
        Edition = 0;
        for (const char* name :
             {"frmCar", "frmCar2", "frmCar4", "frmCar6", "frmCar8", "frmFile", "frmMeeting", "frmDocument", "frmPact",
              "frmVisit", "frmPass", "frmTicket", "frmTel", "frmEmail", "frmMoney", "frmLinkman", "frmKey", "frmHouse",
              "frmThing", "frmRefectory", "frmSeal", "frmSafety", "frmReport7", "frmReport8", "frmReport9",
              "frmReport10", "frmReport11", "frmReport14", "frmReport17", "frmReport18", "frmReport19", "frmReport20",
              "frmReport21"}) {
            e.m->See_WinCloseAll_Click();
            const QString window = QString::fromLatin1(name);
            // A window without a registration or a function to create it cannot be opened by name.
            // One that is not modeless is passed over as well, since a modal window would hold the
            // loop until somebody closed it.
            const WindowEntry* entry = FindWindow(window);
            if (!entry || !entry->create || entry->show != WindowShow::Modeless)
                continue;
            QVERIFY2(e.m->OpenWindow(window), name);
            shot(window);
        }
    }

    // Enter and the keypad's Enter on a focused button press it in the
    // program's register windows: 增加 opens the edit window, 保存 saves the
    // record and closes the window, and 删除 struck next deletes the record
    // just typed, not the row clicked before 增加
    void enterPressesButtons_data()
    {
        // This is the list's name. The edit window's name is not given in the row but read from
        // the registration.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("typed");   // control=text of the new record
        // The keys and the modifier are kept as int because the test's columns are of that type;
        // strike turns them back into Qt's own types.
        const int ret = Qt::Key_Return;
        const int enter = Qt::Key_Enter;
        // Qt reports the Enter of the number pad as Key_Enter with this modifier, whereas the main
        // key is Key_Return with none. A button that answers only one of them fails in some rows
        // and not in others.
        const int keypad = Qt::KeypadModifier;
        const QStringList cost{"cmbNumber=京A1", "cmbType=油费", "txtMoney=120.00"};
        QTest::newRow("车辆费用, Return") << "frmCar2" << ret << 0 << cost;
        QTest::newRow("车辆费用, keypad Enter") << "frmCar2" << enter << keypad << cost;
        QTest::newRow("钥匙管理, keypad Enter") << "frmKey" << enter << keypad << QStringList{"txtName=K-101"};
        QTest::newRow("请假记录, Return") << "frmAttendance" << ret << 0 << QStringList{"txtName=张三", "cmbType=事假"};
    }
    void enterPressesButtons()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, typed);
        // The car 京A1 is stored first because the 车辆费用 rows choose it in cmbNumber when they add a
        // record.
        EditorRun e([] { Rows::insert(QStringLiteral("Car"), {{QStringLiteral("Number"), QStringLiteral("京A1")}}); });
        const Register::Description& d = FindRegisterWindows(window)->description();
        const QString first = d.columns.first().column;
        // Two rows are stored with the same value in their first column, so they can only be told
        // apart by their keys. They are kept as text to be compared with what keysOf gives.
        const QString older = QString::number(RegisterRun::row(d, {{first, QStringLiteral("京A1")}}));
        const QString newer = QString::number(RegisterRun::row(d, {{first, QStringLiteral("京A1")}}));
        QWidget* list = openList(e, window);
        QVERIFY(list);
        // The older row is selected on purpose. It is the row that would go if 删除 still acted on
        // the selection from before 增加.
        RegisterRun::selectRecord(list, older.toLongLong());

        QString struck;
        // The handler works on the edit window while the strike on cmdAdd below is still waiting
        // for it. The variables it refers to are therefore still alive when it runs, and its
        // result in struck can be read as soon as that strike returns.
        onNextModal([&](QWidget* w) {
            if (!activate(w))
                return;
            for (const QString& t : typed) {
                // The part before the first equals sign is the control and all the rest is its
                // text, so txtMoney=120.00 puts 120.00 into txtMoney. The text may contain further
                // equals signs.
                QWidget* c = child<QWidget>(w, t.section(QLatin1Char('='), 0, 0));
                const QString text = t.section(QLatin1Char('='), 1);
                // A combo box takes typed text through its edit line, even if the text is not in
                // its list. Any other control named in the rows has to be a QLineEdit, as the
                // result of the second cast is used straight away.
                if (auto* combo = qobject_cast<QComboBox*>(c))
                    combo->setEditText(text);
                else
                    qobject_cast<QLineEdit*>(c)->setText(text);
            }
            // The name is noted only if the button took the focus and was sent the key. An empty
            // struck in the comparison below thus means that the edit window never came or its 保存
            // could not be reached.
            if (strike(button(w, "cmdSave"), key, modifiers))
                struck = w->objectName();
        });
        // Messages from opening the list are dropped here, so the comparison after saving counts
        // only what 增加 and 保存 brought up.
        e.ui().clear();
        QVERIFY(strike(button(list, "cmdAdd"), key, modifiers));
        QCOMPARE(struck, QString::fromLatin1(FindRegisterWindows(window)->edit));
        // The edit window must have closed by itself on saving. If it were still open, the keys
        // meant for the list would not reach it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(e.ui().texts(), QStringList());
        // Two rows were stored at the start, so a third key proves that exactly one record was
        // saved, and not none or the same one twice.
        QCOMPARE(keysOf(d).size(), 3);

        // The list was in the background while the edit window was open and has to be active
        // again, or its button would refuse the focus in strike.
        QVERIFY(activate(list));
        QVERIFY(strike(button(list, "cmdDel"), key, modifiers));
        // One question is expected and nothing else, ending in the register's own word for its
        // records. More than one text here would mean that the key had pressed the button twice.
        QCOMPARE(e.ui().texts(), QStringList{QStringLiteral("是否删除这个") + d.thing});
        // Both rows from the start remain and in their old order, so the key that went is that of
        // the record just typed. Had the selected row been deleted, the list would hold the newer
        // row and the third one instead.
        QCOMPARE(keysOf(d), (QStringList{older, newer}));
    }

    // Tab leaves a list's grid for the window's next control, so that it
    // reaches the buttons; the arrows move between the grid's rows
    void tabLeavesTheGrid_data()
    {
        // The grid column is needed because the log window calls its table dbItem, while the three
        // register windows use M. The reached column lists buttons that Tab must come to, in
        // whatever order.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("reached");
        const QStringList commands{"cmdAdd", "cmdDel", "cmdSave", "cmdExcel"};
        QTest::newRow("供应商管理") << "frmPurvey" << "M" << commands;
        QTest::newRow("车辆登记") << "frmCar" << "M" << commands;
        QTest::newRow("车辆费用") << "frmCar2" << "M" << commands;
        QTest::newRow("日志查询") << "frmLog" << "dbItem" << QStringList{"cmdQuery", "cmdDel", "cmdExit"};
    }
    void tabLeavesTheGrid()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QStringList, reached);
        EditorRun e;
        // frmLog is not a register, so this gives null for it. The null decides twice below how
        // the window gets its rows: through the register's table or through WriteLog, and whether
        // a query has to be run.
        const RegisterWindows* r = FindRegisterWindows(window);
        // Two rows are the least that lets the Down key move from one to the next.
        for (const char* text : {"甲", "乙"}) {
            if (r)
                RegisterRun::row(r->description(), {{r->description().columns.first().column, QString::fromUtf8(text)}});
            else
                WriteLog(QStringLiteral("测试"), QString::fromUtf8(text));
        }
        QWidget* w = openList(e, window);
        QVERIFY(w);
        if (!r)
            button(w, "cmdQuery")->click();   // the log lists what a query finds
        auto* M = child<QTableView>(w, grid);
        QVERIFY(M->model()->rowCount() >= 2);
        M->setFocus(Qt::TabFocusReason);
        // The cursor is put on the first row so that a single Down must land on row 1. The column
        // is 1 and not 0, and it plays no part in what is compared.
        M->setCurrentIndex(M->model()->index(0, 1));
        QTest::keyClick(M, Qt::Key_Down);
        QCOMPARE(M->currentIndex().row(), 1);
        // The arrow moved within the table and the table kept the focus. Tab, which is struck
        // next, has to do the opposite.
        QCOMPARE(focusName(), grid);
        // Thirty steps are meant to be more than the window has stops, so the walk can go all the
        // way round and come to the buttons wherever they lie in the order.
        const QStringList walk = tabWalk(30);
        QCOMPARE(walk.first(), grid);
        // If Tab went from cell to cell, the focus would stay in the table and its name would come
        // twice in a row. The second stop alone settles this.
        QVERIFY2(walk.at(1) != grid, qPrintable(walk.join(QLatin1Char(' '))));
        for (const QString& b : reached)
            QVERIFY2(walk.contains(b), qPrintable(b + QStringLiteral(": ") + walk.join(QLatin1Char(' '))));
    }

    // a register edit window opens as wide as the frame, its two columns of
    // boxes alike however long a stored value is, and a long text shows its
    // beginning
    void registerEditBoxes()
    {
        // Declared before the run object because the function passed to it writes the new record's
        // key here, to be read when the edit window is given its ID.
        qint64 id = 0;
        EditorRun e([&id] {
            Rows::sampleCompany();
            id = fillRegister(PassRegister(), 0);
        });
        RegisterEditWindow w(PassRegister(), e.m);
        // With the ID set and bAddMode left alone the window opens a stored record, the opposite
        // of pickerFocus, which sets bAddMode and no ID.
        w.ID = id;
        w.Level = 2;
        QVERIFY(w.Form_Load());
        w.show();
        QApplication::processEvents();
        // The limits are given in twips, of which 1440 make an inch, and go through the program's
        // own conversion, so they follow the same scale as the windows do.
        QVERIFY(w.width() >= TwipsToPixels(10815));
        QLineEdit* left = Controls::box(&w, "txtInc");
        QComboBox* right = Controls::combo(&w, "cmbUnit");
        QVERIFY(left->width() >= TwipsToPixels(3000));
        // Two pixels of difference are allowed between a plain box and a drop-down box. A long
        // stored value in one of them must not push its column wider than the other.
        QVERIFY2(std::abs(left->width() - right->width()) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(left->width()).arg(right->width())));
        // Makes sure that the long text really arrived. In an empty box the cursor would stand at
        // 0 in any case and the next line would prove nothing.
        QVERIFY(left->text().size() > 20);
        // Setting a text leaves the cursor of a QLineEdit at its end and scrolls a long text
        // there. A cursor at 0 shows that the window moved it back, so that the beginning is in
        // sight.
        QCOMPARE(left->cursorPosition(), 0);
        QCOMPARE(right->lineEdit()->cursorPosition(), 0);
    }

    // the insurer's drop-down box shows a company's full name whole, stored
    // with a policy or typed into a new one
    void insurerShowsWhole_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("a stored policy") << true;
        QTest::newRow("a new policy") << false;
    }
    void insurerShowsWhole()
    {
        QFETCH(bool, stored);
        // The name is 20 Chinese characters long, about the length of a real company's full name
        // with its branch.
        const QString insurer = QStringLiteral("中国人民财产保险股份有限公司深圳市分公司");
        qint64 id = 0;
        EditorRun e([&] {
            Rows::sampleCompany();
            id = Rows::vehicleRecord({.table = QStringLiteral("CarInsurance"), .type = QStringLiteral("交强险"),
                                      .money = 950, .more = {{QStringLiteral("Inc"), insurer}}});
        });
        e.m->resize(1024, 700);
        RegisterEditWindow w(CarInsuranceRegister(), e.m);
        // One window serves both rows: a new policy is add mode with ID 0, a stored one is the key
        // that vehicleRecord gave. All of it is set before Form_Load.
        w.bAddMode = !stored;
        w.ID = stored ? id : 0;
        w.Level = 2;
        QVERIFY(w.Form_Load());
        QComboBox* inc = Controls::combo(&w, "cmbInc");
        // The name is put in before the window is shown, so the layout is worked out with the text
        // already there, as it is for a stored policy.
        if (!stored)
            inc->setEditText(insurer);
        w.show();
        QApplication::processEvents();
        // The text is compared first. If another value stood in the box, measuring the insurer's
        // name against its width would say nothing.
        QCOMPARE(inc->currentText(), insurer);
        QVERIFY2(showsWhole(inc->lineEdit(), insurer),
                 qPrintable(QStringLiteral("%1 in %2").arg(inc->fontMetrics().horizontalAdvance(insurer))
                                .arg(inc->lineEdit()->width())));
    }

    // the command buttons of every register list show their captions whole
    // in their font (删除车辆所有信息 of the vehicle list the longest)
    void buttonCaptionsWhole()
    {
        EditorRun e([] { Rows::sampleCompany(); });
        e.m->resize(1024, 700);
        QApplication::processEvents();
        // The full suite and the right to write are set before the first list opens, so that the
        // windows of all modules can be opened and their command buttons are there to be measured.
        Edition = 0;
        PopedomLevel = 2;
        // The loop runs over the program's own registrations, so a register added there is checked
        // without a change to this test.
        for (const RegisterWindows& r : RegisteredWindows()) {
            e.m->See_WinCloseAll_Click();
            const QString name = QString::fromLatin1(r.list);
            QVERIFY2(e.m->OpenWindow(name), r.list);
            QWidget* list = e.m->LoadedWindow(name);
            QVERIFY2(list, r.list);
            for (QPushButton* b : list->findChildren<QPushButton*>()) {
                // A button that is hidden in the list, or has no caption to cut, sets no demand on
                // its width.
                if (!b->isVisibleTo(list) || b->text().isEmpty())
                    continue;
                // the caption and the style's margins around it
                QStyleOptionButton option;
                // The style is asked how wide a push button must be for this caption instead of
                // adding a fixed margin, because that margin differs from one style to another.
                // initFrom gives the option the button's own state and font measures.
                option.initFrom(b);
                option.text = b->text();
                const QSize caption(b->fontMetrics().horizontalAdvance(b->text()), b->fontMetrics().height());
                const int needs = b->style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, b).width();
                // The message reads like a sum: the window, the caption, the width the button has
                // and the width it needs.
                QVERIFY2(b->width() >= needs, qPrintable(QStringLiteral("%1 %2: %3 < %4")
                                                             .arg(name, b->text())
                                                             .arg(b->width())
                                                             .arg(needs)));
            }
        }
    }

    // a query report opens to the whole room of the main window's area; at
    // 1600×1000 the insurance report's sheet shows all its columns without
    // scrolling sideways
    void reportFillsRoom_data()
    {
        // The expectation goes with the size, since the sheet's width does not shrink with the
        // window: false asks for a sheet that has to be scrolled.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("sheetFits");
        QTest::newRow("1024x700") << QSize(1024, 700) << false;
        QTest::newRow("1600x1000") << QSize(1600, 1000) << true;
    }
    void reportFillsRoom()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, sheetFits);
        EditorRun e([] {
            Rows::sampleCompany();
            // One policy gives the insurance report a row to print.
            Rows::vehicleRecord({.table = QStringLiteral("CarInsurance"), .type = QStringLiteral("交强险"),
                                 .money = 950});
        });
        e.m->resize(screen);
        QApplication::processEvents();
        QVERIFY(e.m->OpenWindow(QStringLiteral("frmReport20")));
        auto* report = qobject_cast<QueryReportWindow*>(e.m->LoadedWindow(QStringLiteral("frmReport20")));
        QVERIFY(report);
        // The subwindow must start at the corner of the area and be exactly as large as its
        // viewport. This is read before the report is run, so it is the size at opening.
        QCOMPARE(subOf(report)->geometry(), QRect(QPoint(), e.m->mdiArea()->viewport()->size()));
        report->cmdShowReport_Click();
        QApplication::processEvents();
        // Showing the report must also turn to the second page, where the sheet is. The scroll bar
        // below is measured on that page.
        QCOMPARE(report->SSTab1->currentIndex(), 1);
        // The comparison works both ways. At 1600×1000 a sheet that needs scrolling fails, and at
        // 1024×700 one that fits fails too, so a change in the column widths has to be matched in
        // the rows above.
        QCOMPARE(report->F1Book1->horizontalScrollBar()->maximum() == 0, sheetFits);
    }

    // the conditions of a report line up in two columns: the labels of a
    // column at one x, the boxes beside them at another
    void conditionColumns_data()
    {
        // The controls are listed by hand, because a row of conditions often starts with an
        // operator such as cmbBs1 and only that first box has to line up with the others.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("left");    // the first control of each row's left field
        QTest::addColumn<QStringList>("right");
        QTest::newRow("车辆查询") << "frmReport17"
                              << QStringList{"cmbNumber", "txtPattern", "txtMotor", "cmbColor", "txtSeat", "cmbBs2"}
                              << QStringList{"cmbBrand", "cmbType", "txtEasel", "txtWeight", "cmbBs1", "cmbBs3"};
        // the longer label 下次投保时间 stands left of its column (cmbBs4 after it)
        QTest::newRow("投保记录查询") << "frmReport20" << QStringList{"cmbNumber", "cmbInc", "cmbBs1", "cmbBs3"}
                                << QStringList{"cmbType", "txtBill", "cmbBs2"};
        QTest::newRow("员工档案查询") << "frmReport4"
                                << QStringList{"txtName", "cmbSex", "txtRnumber", "cmbFolk", "txtTel", "txtEmail",
                                               "txtExcellence", "txtFund", "cmbBank1", "cmbBs4", "txtAddress"}
                                << QStringList{"txtGid", "cmbBs0", "cmbMarriage", "txtNative", "txtHandset", "txtBname",
                                               "txtExcellence1", "txtFund1", "txtBank", "cmbBs5", "cmbStatus"};
    }
    void conditionColumns()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        EditorRun e([] { Rows::sampleCompany(); });
        e.m->resize(1024, 700);
        QApplication::processEvents();
        QVERIFY(e.m->OpenWindow(window));
        QWidget* w = e.m->LoadedWindow(window);
        QApplication::processEvents();
        // All positions are worked out inside this frame. The controls may lie in different
        // containers, whose own coordinates could not be compared.
        auto* frame = Controls::child<QWidget>(w, QStringLiteral("Frame2"));
        // the label left of a control in its row
        const auto labelBefore = [frame](const QWidget* c) -> QLabel* {
            // The label is found by where it stands, not by its name or a buddy link. It must end
            // left of the control and cross the height of the control's middle; of several, the
            // one farthest right is taken. For a box at 300 with labels at 20 and 220 in its row
            // that is the one at 220, so a right-hand box does not get the label of the left
            // column.
            const QRect at(c->mapTo(frame, QPoint()), c->size());
            QLabel* found = nullptr;
            for (QLabel* l : frame->findChildren<QLabel*>()) {
                const QRect g(l->mapTo(frame, QPoint()), l->size());
                if (l->isVisibleTo(frame) && g.right() < at.left() && g.top() < at.center().y() &&
                    g.bottom() > at.center().y() && (!found || g.x() > found->x()))
                    found = l;
            }
            // Null when no visible label stands in the control's row. The caller reports this with
            // the control's name.
            return found;
        };
        for (const QStringList& column : {left, right}) {
            QList<int> boxes, labels;
            for (const QString& name : column) {
                auto* c = Controls::child<QWidget>(w, name);
                // Only the left edges are collected, as the boxes of a column may well differ in
                // width.
                boxes << c->mapTo(frame, QPoint()).x();
                QLabel* l = labelBefore(c);
                QVERIFY2(l, qPrintable(name));
                labels << l->mapTo(frame, QPoint()).x();
            }
            // Each edge must equal the first one exactly, with no pixel of tolerance, and the same
            // goes for the labels below. The lists in the rows are never empty, so first() has
            // something to give.
            QVERIFY2(std::all_of(boxes.begin(), boxes.end(), [&](int x) { return x == boxes.first(); }),
                     qPrintable(column.join(QLatin1Char(' '))));
            QVERIFY2(std::all_of(labels.begin(), labels.end(), [&](int x) { return x == labels.first(); }),
                     qPrintable(column.join(QLatin1Char(' '))));
        }
    }

    // the editor opens each page at its top left, though the clerk scrolled
    // it down and to the right before, the tab captions in sight
    void editorPageAtTop_data()
    {
        // The first page is opened by a command of the tree's menu, the next one by a plain click
        // on the other node. The last column is the index of the page that click must bring up: 3
        // for the department, 4 for the employee.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstNode");
        QTest::addColumn<QString>("node");   // clicked next
        QTest::addColumn<int>("page");
        QTest::newRow("a department after an employee") << "AssetsModify_EmployeeMod" << "1F" << "2E" << 3;
        QTest::newRow("an employee after an asset") << "AssetsModify_AssetsNameMod" << "1A2B1C" << "3F" << 4;
    }
    void editorPageAtTop()
    {
        QFETCH(QString, first);
        QFETCH(QString, firstNode);
        QFETCH(QString, node);
        QFETCH(int, page);
        EditorRun e([] { Rows::sampleCompany(); });
        // The smaller size is chosen because the pages have to be larger than their viewport here,
        // or there would be nothing to scroll back.
        e.m->resize(1024, 700);
        QApplication::processEvents();
        e.command(first, firstNode);
        QApplication::processEvents();
        // each page scrolls in the tab control
        const auto scroll = [&e] { return qobject_cast<QScrollArea*>(e.editor()->S->currentWidget()); };
        const auto scrollToTheEnd = [&] {
            for (QScrollBar* bar : {scroll()->verticalScrollBar(), scroll()->horizontalScrollBar()})
                bar->setValue(bar->maximum());
        };
        scrollToTheEnd();
        // Proves that the first page could be scrolled down at all; without that, the zeros
        // checked further on would be there from the start.
        QVERIFY(scroll()->verticalScrollBar()->value() > 0);
        // the page clicked, then the page before once more
        for (const QString& key : {node, firstNode}) {
            // The page about to be left is scrolled to its end each time. On the second round the
            // click goes back to the first page, which was itself left scrolled in the first round
            // and must now be at its top again.
            scrollToTheEnd();
            e.click(key);
            QApplication::processEvents();
            // The page number is known only for the second node, so only the first round compares
            // it.
            if (key == node)
                QCOMPARE(e.editor()->S->currentIndex(), page);
            QCOMPARE(scroll()->verticalScrollBar()->value(), 0);
            QCOMPARE(scroll()->horizontalScrollBar()->value(), 0);
            QVERIFY(e.editor()->S->tabBar()->isVisible());
        }
    }

    // pictures of the office and custody registers filled with long names,
    // phone numbers, dates and amounts: each list window, and its edit window
    // adding and changing a record (the dormitory's fee page too)
    void registerScreenshots_data() { screenshots_data(); }
    // Unlike screenshots(), this test also checks sizes and column widths, so it is not tied to
    // the environment variable and writes its pictures on each run.
    void registerScreenshots()
    {
        QFETCH(QSize, screen);
        // Each list window is paired with its description, which fills its table beforehand and
        // later tells which of its columns hold numbers.
        const QList<std::pair<QString, const Register::Description& (*)()>> registers = {
            {QStringLiteral("frmVisit"), &VisitRegister},         {QStringLiteral("frmPass"), &PassRegister},
            {QStringLiteral("frmTicket"), &OfficeTicketRegister}, {QStringLiteral("frmTel"), &OfficeTelRegister},
            {QStringLiteral("frmEmail"), &EmailRegister},         {QStringLiteral("frmMoney"), &OfficeCashRegister},
            {QStringLiteral("frmLinkman"), &LinkmanRegister},     {QStringLiteral("frmKey"), &KeyRegister},
            {QStringLiteral("frmHouse"), &HouseRegister},         {QStringLiteral("frmThing"), &ThingRegister},
            {QStringLiteral("frmRefectory"), &RefectoryRegister}, {QStringLiteral("frmSeal"), &SealRegister},
            {QStringLiteral("frmSafety"), &SafetyRegister}};
        // Two copies for each of the registers give every list more than one row, with the values
        // of copy 0 and copy 1 next to each other.
        EditorRun e([&registers] {
            Rows::sampleCompany();
            for (const auto& [window, d] : registers)
                for (int copy = 0; copy < 2; ++copy)
                    fillRegister(d(), copy);
        });
        Edition = 0;
        loginWithAllRights();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/");
        QVERIFY(QDir().mkpath(dir));
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        e.m->resize(screen);
        QApplication::processEvents();
        // Takes any widget, because the lists are pictured with the main window around them and
        // the edit windows by themselves.
        const auto save = [&](QWidget* w, const QString& name) {
            QApplication::processEvents();
            QVERIFY(w->grab().save(dir + name + QLatin1Char('-') + size + QStringLiteral(".png")));
        };
        for (const auto& [window, d] : registers) {
            e.m->See_WinCloseAll_Click();
            // as the tree opens it for a user with the write right
            PopedomLevel = 2;
            QVERIFY2(e.m->OpenWindow(window), qPrintable(window));
            QWidget* list = e.m->LoadedWindow(window);
            QVERIFY(list);
            save(e.m, window);
            // the edit window as 增加 and as 修改 open it, at the size it opens
            // with, and never larger than the smaller screen
            for (const char* command : {"cmdAdd", "cmdSave"}) {
                // The window frmPass gives frmPass1-add and frmPass1-modify, to which save adds
                // the screen size.
                const QString shot = window + QStringLiteral("1-") + QLatin1String(command == QLatin1String("cmdAdd") ? "add" : "modify");
                // A QSize made without values is not valid. It stays so unless the handler runs,
                // which is how the check after the click notices that no edit window came up.
                QSize opened;
                onNextModal([&](QWidget* w) {
                    opened = w->size();
                    save(w, shot);
                    // The second page is pictured only if the window has one and it is enabled, as
                    // a page can be locked in one of the two modes.
                    if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1")); tabs && tabs->count() > 1 &&
                                                                                          tabs->isTabEnabled(1)) {
                        tabs->setCurrentIndex(1);
                        save(w, shot + QStringLiteral("-page2"));
                    }
                    // The window has to be closed here, since the click on the list's button is
                    // waiting for it. Cancelling leaves the register as it was for the next
                    // command.
                    Controls::child<QPushButton>(w, QStringLiteral("cmdCancel"))->click();
                });
                // 修改 works on the list's current row, so one is chosen first. 增加 needs none.
                if (QLatin1String(command) == QLatin1String("cmdSave")) {
                    auto* grid = Controls::child<QTableView>(list, QStringLiteral("M"));
                    grid->setCurrentIndex(grid->model()->index(0, 1));
                }
                Controls::child<QPushButton>(list, QLatin1String(command))->click();
                QVERIFY2(opened.isValid(), qPrintable(shot));
                // The limit is the smaller screen in both rows of the test, so an edit window that
                // grew with a larger main window would fail at 1600×1000.
                QVERIFY2(opened.width() <= 1024 && opened.height() <= 700, qPrintable(shot));
            }
            // the list opens wide enough for its grid's columns where the
            // main window has room for them, and never wider than the room
            auto* grid = Controls::child<QTableView>(list, QStringLiteral("M"));
            const int room = e.m->mdiArea()->viewport()->width();
            // The parent is the subwindow, so the frame is counted in as well.
            QVERIFY2(list->parentWidget()->width() <= room, qPrintable(window));
            // The list must show all its columns without scrolling only if the room exceeds their
            // total width by more than 4000 twips, the allowance made for what stands beside the
            // grid. In a narrower area a scroll bar is accepted.
            if (grid->horizontalHeader()->length() + TwipsToPixels(4000) < room)
                QVERIFY2(!grid->horizontalScrollBar()->maximum(), qPrintable(window));
            // numbers and amounts, the 合计 row's too, are never cut short
            const QAbstractItemModel* m = grid->model();
            // The grid's columns are matched to the description by their captions, since their
            // positions need not agree. The rows are taken from the model to the last one, which
            // is how a row of totals is measured along with the records.
            for (int c = 0; c < m->columnCount(); ++c)
                for (const Register::Column& col : d().columns)
                    if (col.caption == m->headerData(c, Qt::Horizontal).toString() &&
                        (col.kind == Register::Kind::Money || col.kind == Register::Kind::Number))
                        for (int r = 0; r < m->rowCount(); ++r)
                            QVERIFY2(grid->fontMetrics().horizontalAdvance(m->index(r, c).data().toString()) <
                                         grid->columnWidth(c),
                                     qPrintable(window + QLatin1Char(' ') + col.caption));
        }
    }

    // the main window, its child windows and its dialogs show the program's icon
    void programIcon()
    {
        EditorRun e([] { Rows::sampleCompany(); });
        QVERIFY(!QApplication::windowIcon().isNull());
        // Two QIcon objects have the same cacheKey when they are copies of one icon. The
        // comparison thus asks for the same icon and not merely for one that looks alike.
        QCOMPARE(QApplication::windowIcon().cacheKey(), e.m->windowIcon().cacheKey());
        e.command(QStringLiteral("AssetsModify_AssetsNameMod"), QStringLiteral("1A2B1C"));
        QMdiSubWindow* sub = subOf(e.editor());
        QVERIFY(sub);
        // An embedded window shows its icon in the frame around it, so it is the subwindow that is
        // asked and not the editor inside it.
        QCOMPARE(sub->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        frmIncEnrol dialog(e.m);
        // The dialog is never shown; a window's icon can be read as soon as it has been made.
        QCOMPARE(dialog.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // the icon is drawn, not empty, at the sizes a title bar asks for
        for (int size : {16, 32, 48})
            QVERIFY(!ProgramIcon().pixmap(size).toImage().isNull());
    }
};

// Supplies the program's main function for this class. The include after it brings in the code
// that Qt's moc makes for a Q_OBJECT class declared in a .cpp file, and it has to come after the
// class it refers to.
LARKSPAN_DB_TEST_MAIN(TestClerkView)
#include "test_clerkview.moc"
