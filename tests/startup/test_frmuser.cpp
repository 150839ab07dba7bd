// The users and rights editor, driven through its controls on both backends.
#include "MainWindowRun.h"
#include "ReadBack.h"
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"

#include "common/PasswordHash.h"
#include "common/Rights.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "startup/UserRights.h"
#include "mainwindow/frmMain.h"
#include "startup/frmUser.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <stdexcept>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;
using ReadBack::logRows;
using RightTexts = QMap<QString, QString>;   // column -> stored text

namespace {

// Finds a control by object name and type, searching all levels below w. A missing name, or the
// right name on another type of widget, ends the whole test program through qFatal, which is why
// callers use the result without a null check.
template <typename T>
T* child(QWidget& w, const QString& name)
{
    auto* c = w.findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QLineEdit* txtUser(QWidget& w) { return child<QLineEdit>(w, QStringLiteral("txtUser")); }
QLineEdit* txtPassWord(QWidget& w) { return child<QLineEdit>(w, QStringLiteral("txtPassWord")); }
QPushButton* cmd(QWidget& w, const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
QTableView* grid(QWidget& w) { return child<QTableView>(w, QStringLiteral("M")); }
// TestFrmUser has a test of the same name, so inside that class this helper is reached as
// ::classList.
QListWidget* classList(QWidget& w) { return child<QListWidget>(w, QStringLiteral("L")); }
QTabWidget* pages(QWidget& w) { return child<QTabWidget>(w, QStringLiteral("SSTab1")); }
// Builds the box's object name from the right's control prefix and its code: "C1" and 11 give
// "C1_11".
QCheckBox* box(QWidget& w, const QString& control, int code)
{
    return child<QCheckBox>(w, QStringLiteral("%1_%2").arg(control).arg(code));
}
// Searches below the tab widget at all depths, so boxes that are hidden or lie on a page taken
// away are counted too. Totals such as 93 depend on that.
QList<QCheckBox*> allBoxes(QWidget& w) { return pages(w)->findChildren<QCheckBox*>(); }

// "C1_11" style names of the ticked boxes
QStringList tickedBoxes(QWidget& w)
{
    QStringList out;
    for (QCheckBox* b : allBoxes(w))
        if (b->isChecked())
            out << b->objectName();
    // findChildren gives the boxes in the order of the widget tree, so they are sorted by plain
    // character order. Expected lists have to be written that way: "C41_11" comes before "C4_12",
    // as '1' sorts before '_'.
    out.sort();
    return out;
}

// Gives the keys kept under Qt::UserRole, not the captions. They stay in list order, unsorted, so
// a comparison also checks the order of the list.
QStringList tickedClasses(QWidget& w)
{
    QStringList out;
    for (int i = 0; i < classList(w)->count(); ++i)
        if (classList(w)->item(i)->checkState() == Qt::Checked)
            out << classList(w)->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Picks a user through the grid's current index, as moving to the row would. It stops at the first
// row with that name in column 2, so a second user of the same name must be chosen by row number
// instead.
void selectUser(QWidget& w, const QString& name)
{
    QTableView* m = grid(w);
    for (int r = 0; r < m->model()->rowCount(); ++r)
        if (m->model()->index(r, 2).data().toString() == name) {
            m->setCurrentIndex(m->model()->index(r, 2));
            return;
        }
    qFatal("no user %s in the grid", qPrintable(name));
}

// Puts a user straight into the table, past the window, so no Log row is written and the log
// counts in the tests cover only what the window did. Call it before the window is built if the
// grid is to show the user.
qint64 addUserRow(const QString& name, const RightTexts& rights = {}, const QString& password = {})
{
    QStringList cols{QStringLiteral("Name"), QStringLiteral("PassWord")};
    QVariantList values{name, Db::notNull(HashPassword(password))};
    // Column names go into the SQL text and values are bound, so both lists must grow together.
    // One right, ManPopedom, gives "INSERT INTO Users (Name,PassWord,ManPopedom) VALUES (?,?,?)"
    // with three values.
    for (auto it = rights.cbegin(); it != rights.cend(); ++it) {
        cols << it.key();
        values << it.value();
    }
    return Db::insertReturningId(QStringLiteral("INSERT INTO Users (%1) VALUES (%2)")
                                     .arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                 values);
}

// The column name is pasted into the SQL because a name cannot be a bound parameter. NULL comes
// back as an empty text here, so a test that must tell the two apart has to look at the scalar
// itself.
QString stored(const QString& column, const QString& name)
{
    return Db::scalar(QStringLiteral("SELECT %1 FROM Users WHERE Name = ?").arg(column), {name}).toString();
}

qint64 count(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toLongLong(); }
qint64 userCount() { return count(QStringLiteral("SELECT COUNT(*) FROM Users")); }
qint64 logCount() { return count(QStringLiteral("SELECT COUNT(*) FROM Log")); }

// The shape in which logRows() gives a Log row: the window's name, the kind of action, then the
// memo. Only the last two differ between the tests.
QStringList logRow(const QString& type, const QString& memo) { return {QStringLiteral("用户权限"), type, memo}; }

// Fills the class list with three entries. The list keeps each key with an "A" in front, so ID1
// "3A" is met as "A3A" in the item data and in AssetsPopedom1. Call it before the window is built,
// as the list is loaded then.
void addMajorClasses()
{
    const QStringList classes[] = {{QStringLiteral("1A"), QStringLiteral("办公设备")},
                                   {QStringLiteral("2A"), QStringLiteral("电子设备")},
                                   {QStringLiteral("3A"), QStringLiteral("车辆")}};
    for (const auto& c : classes)
        Db::exec(QStringLiteral("INSERT INTO Dictionary (ID1, Grade, Name) VALUES (?, 1, ?)"), {c[0], c[1]});
    // a minor class is no entry of the list
    Db::exec(QStringLiteral("INSERT INTO Dictionary (ID1, ID2, Grade, Name) VALUES ('1A', '1A1B', 2, '电脑')"));
}

} // namespace

// Drives the users and rights window through its named controls and checks the result in three
// places: the controls, the Users and Log tables, and the messages the RecordingUi collected. A
// fresh account set holds one user, 管理员 with ID 1, so user counts start from 1. Tests that build
// frmUser themselves declare the account set, the recorder and then the window; destruction runs
// in reverse, so the window goes while the other two still exist.
class TestFrmUser : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and each data row. Edition and UserName are globals that
    // outlive a test, so a row that sets another edition would otherwise change the tests after
    // it.
    void init()
    {
        Edition = 1;
        UserName = QStringLiteral("管理员");
    }

    void opensOnFirstUser()
    {
        TestAccountSet set;
        RecordingUi ui;
        // Gives the administrator a real hash before the window loads, so the search of the grid
        // for a stored password has something it could find.
        Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = 1"), {HashPassword(QStringLiteral("secret"))});
        addUserRow(QStringLiteral("张三"), {{QStringLiteral("ManPopedom"), QStringLiteral("14,")}},
                   QStringLiteral("pw"));
        frmUser w;
        QCOMPARE(w.windowTitle(), QStringLiteral("用户权限"));
        QTableView* m = grid(w);
        // Checks the model's structure and signals for as long as it lives and reports a breach as
        // a failure of this test.
        QAbstractItemModelTester tester(m->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->model()->rowCount(), 2);
        QCOMPARE(m->model()->columnCount(), 14);
        const QStringList headings{QStringLiteral("ID"), QStringLiteral("编号"), QStringLiteral("用户名称")};
        for (int c = 0; c < 3; ++c)
            QCOMPARE(m->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        QCOMPARE(m->columnWidth(0), 33);
        QCOMPARE(m->columnWidth(2), 133);
        QCOMPARE(m->horizontalHeader()->height(), 33);
        // Only columns 0 and 2, the ID and the name, are shown; 1 and 3 to 13 are in the model but
        // hidden.
        for (int c = 0; c < 14; ++c)
            QCOMPARE(m->isColumnHidden(c), c == 1 || c >= 3);
        QCOMPARE(m->model()->index(1, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(m->model()->index(1, 2).data().toString(), QStringLiteral("张三"));
        // Hidden column 5 still carries the user's ManPopedom text.
        QCOMPARE(m->model()->index(1, 5).data().toString(), QStringLiteral("14,"));
        // no stored password anywhere in the grid
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 14; ++c)
                QVERIFY(!m->model()->index(r, c).data().toString().startsWith(QStringLiteral("$argon2")));

        // the administrator with every right, the password box empty
        QCOMPARE(m->currentIndex().row(), 0);
        QCOMPARE(txtUser(w)->text(), QStringLiteral("管理员"));
        QCOMPARE(txtPassWord(w)->text(), QString());
        QCOMPARE(txtPassWord(w)->echoMode(), QLineEdit::Password);
        // Two characters typed show as two stars, which checks the masking itself besides the echo
        // mode.
        txtPassWord(w)->setText(QStringLiteral("pw"));
        QCOMPARE(txtPassWord(w)->displayText(), QStringLiteral("**"));
        txtPassWord(w)->clear();
        QCOMPARE(txtUser(w)->maxLength(), 50);
        QCOMPARE(txtPassWord(w)->maxLength(), 50);
        // The edition set in init() takes pages away, yet their boxes exist and are ticked like
        // the others, so both counts are the full 93.
        QCOMPARE(allBoxes(w).size(), 93);
        QCOMPARE(tickedBoxes(w).size(), 93);
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("增加"));
        QVERIFY(cmd(w, "cmdSave")->isEnabled());
        QVERIFY(cmd(w, "cmdDel")->isEnabled());

        // a click on the second row shows that user
        selectUser(w, QStringLiteral("张三"));
        QCOMPARE(txtUser(w)->text(), QStringLiteral("张三"));
        // Code 14 in ManPopedom is box 14 of control C2.
        QCOMPARE(tickedBoxes(w), QStringList{QStringLiteral("C2_14")});
        QVERIFY(ui.messages.isEmpty());
    }

    // a click on the user already chosen shows that user again: the name,
    // the password box and the ticks changed meanwhile show what is stored
    void clickOnTheChosenUser()
    {
        // Three unsaved changes are made to the chosen user (name, password, ticks), then its row
        // is clicked again and all three must be back to the stored state.
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"), {{QStringLiteral("ManPopedom"), QStringLiteral("14,")}});
        frmUser w;
        w.show();
        // The click below is aimed at a place in the grid, so the window has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        selectUser(w, QStringLiteral("张三"));
        txtUser(w)->setText(QStringLiteral("李四"));
        txtPassWord(w)->setText(QStringLiteral("pw"));
        child<QRadioButton>(w, QStringLiteral("Option1_1"))->click();   // 全部选择
        QCOMPARE(tickedBoxes(w).size(), 93);
        QTableView* m = grid(w);
        // Setting the current index to the row it already has would signal no change, so this
        // needs a real mouse click. It goes to the viewport, which receives an item view's mouse
        // events and whose coordinates visualRect() uses.
        QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, m->visualRect(m->currentIndex()).center());
        QCOMPARE(m->currentIndex().row(), 1);
        QCOMPARE(txtUser(w)->text(), QStringLiteral("张三"));
        QCOMPARE(txtPassWord(w)->text(), QString());
        QCOMPARE(tickedBoxes(w), QStringList{QStringLiteral("C2_14")});
        QVERIFY(ui.messages.isEmpty());
    }

    // Each row gives the boxes to tick and the texts expected in Users. A column absent from the
    // expected map must be stored empty.
    void addUser_data()
    {
        QTest::addColumn<QStringList>("tick");       // box names, in the order ticked
        QTest::addColumn<RightTexts>("expected");    // the non-empty columns
        QTest::addColumn<QString>("name");
        // Ticked as 19, 11, 16 but stored as "11,16,19,": the order is that of the codes, not of
        // the clicks, and the last code has its comma too.
        QTest::newRow("asset codes ascending") << QStringList{"C1_19", "C1_11", "C1_16"}
                                               << RightTexts{{"AssetsPopedom", "11,16,19,"}} << "张三";
        QTest::newRow("nothing ticked") << QStringList{} << RightTexts{} << "张三";
        // One page can feed two columns: the C4 boxes go to OfficePopedom and the C41 boxes to
        // OfficePopedomRead, so 12 lands in the first and 11 and 25 in the second.
        QTest::newRow("two levels of one page")
            << QStringList{"C41_25", "C4_12", "C41_11"}
            << RightTexts{{"OfficePopedom", "12,"}, {"OfficePopedomRead", "11,25,"}} << "张三";
        QTest::newRow("report codes and others")
            << QStringList{"C6_51", "C6_31", "C6_11", "C5_11", "C2_16", "C3_15", "C31_11", "C7_13", "C71_14"}
            << RightTexts{{"ReportPopedom", "11,31,51,"}, {"OtherPopedom", "11,"},  {"ManPopedom", "16,"},
                          {"FilePopedom", "15,"},         {"FilePopedomRead", "11,"}, {"CarPopedom", "13,"},
                          {"CarPopedomRead", "14,"}}
            << "张三";
        // full-width blanks are no blanks: a name, stored as typed
        QTest::newRow("a name of full-width blanks")
            << QStringList{"C1_11"} << RightTexts{{"AssetsPopedom", "11,"}} << "\u3000\u3000";
    }
    // Adds a user from start to end: 增加 switches to adding, 保存 writes the user and one log row,
    // and the window goes back to browsing on the new row.
    void addUser()
    {
        QFETCH(QStringList, tick);
        QFETCH(RightTexts, expected);
        QFETCH(QString, name);
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        cmd(w, "cmdAdd")->click();
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("取消增加"));
        QVERIFY(tickedBoxes(w).isEmpty());
        QVERIFY(!grid(w)->isEnabled());
        QVERIFY(!cmd(w, "cmdDel")->isEnabled());
        txtUser(w)->setText(name);
        // Inside this loop the name is that of a box and hides the user name fetched above.
        for (const QString& name : tick)
            child<QCheckBox>(w, name)->setChecked(true);
        // pressed twice in a hurry: one user, one log row
        Controls::pressTwice(cmd(w, "cmdSave"));

        QCOMPARE(ui.texts(), QStringList{QStringLiteral("保存完毕,重启生效")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Information);
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(userCount(), 2);
        // Walks all right columns, not just the expected ones. QMap::value gives an empty text for
        // a missing key, so a right stored in a wrong column fails here.
        for (const QString& column : UserRightColumns())
            QCOMPARE(stored(column, name), expected.value(column));
        // an empty password is stored as the empty text
        QCOMPARE(stored(QStringLiteral("PassWord"), name), QString());
        // stored() reads NULL as an empty text too, so the check that the password is not NULL
        // goes to the scalar.
        QVERIFY(!Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE Name = ?"), {name}).isNull());
        QCOMPARE(logRows(), QList<QStringList>{logRow(QStringLiteral("增加"), QStringLiteral("【增加】 用户名称:") + name)});

        // back to browsing, on the new user
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("增加"));
        QVERIFY(grid(w)->isEnabled());
        QVERIFY(cmd(w, "cmdDel")->isEnabled());
        QCOMPARE(grid(w)->model()->rowCount(), 2);
        QCOMPARE(txtUser(w)->text(), name);
        // The boxes now show what was loaded for the new user, so an equal count means that each
        // ticked box came back.
        QCOMPARE(tickedBoxes(w).size(), qsizetype(tick.size()));
        // a press once the clerk has answered is a new one: the user saved
        // again and the clerk told again
        QTest::keyClick(cmd(w, "cmdSave"), Qt::Key_Return);
        QCOMPARE(ui.texts(), QStringList(2, QStringLiteral("保存完毕,重启生效")));
        QCOMPARE(userCount(), 2);
        QCOMPARE(logRows().size(), 2);
    }

    // A missing name gives an exclamation and a name in use a critical message. Plain spaces alone
    // count as missing, unlike the full-width blanks that addUser stores.
    void addRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Ui::Icon>("icon");
        QTest::newRow("empty") << "" << "用户名称不能为空" << Ui::Icon::Exclamation;
        QTest::newRow("blanks") << "   " << "用户名称不能为空" << Ui::Icon::Exclamation;
        QTest::newRow("existing") << "管理员" << "该用户已经存在" << Ui::Icon::Critical;
        QTest::newRow("existing, other user") << "李四" << "该用户已经存在" << Ui::Icon::Critical;
    }
    void addRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(Ui::Icon, icon);
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("李四"));
        frmUser w;
        w.show();
        // hasFocus() is true only in an active window, so the test waits for that before it moves
        // the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(name);
        box(w, QStringLiteral("C1"), 11)->setChecked(true);
        // The focus is put elsewhere on purpose. click() does not move it, so finding it in the
        // name box afterwards shows that the refusal put it there.
        txtPassWord(w)->setFocus();
        cmd(w, "cmdSave")->click();

        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.messages[0].icon, icon);
        QVERIFY(txtUser(w)->hasFocus());
        // The administrator and 李四, both there from the start.
        QCOMPARE(userCount(), 2);
        QCOMPARE(logCount(), 0);
        // still adding, with what was typed and ticked
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("取消增加"));
        QVERIFY(!grid(w)->isEnabled());
        QCOMPARE(txtUser(w)->text(), name);
        QCOMPARE(tickedBoxes(w), QStringList{QStringLiteral("C1_11")});
    }

    // One leading space makes the name different from the existing 管理员, so it is accepted as a new
    // user. The space must survive in the table and in the log memo.
    void namesAreStoredAsTyped()
    {
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(QStringLiteral(" 管理员"));
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("保存完毕,重启生效")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Name = ?"), {QStringLiteral(" 管理员")}), 1);
        QCOMPARE(logRows(), QList<QStringList>{logRow(QStringLiteral("增加"), QStringLiteral("【增加】 用户名称: 管理员"))});
    }

    // The same button starts and cancels adding. The second press drops the typed name and shows
    // again the user that was current before.
    void cancelAdding()
    {
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        cmd(w, "cmdAdd")->click();
        QCOMPARE(txtUser(w)->text(), QString());
        QVERIFY(tickedBoxes(w).isEmpty());
        txtUser(w)->setText(QStringLiteral("王五"));
        cmd(w, "cmdAdd")->click();
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("增加"));
        QVERIFY(grid(w)->isEnabled());
        QVERIFY(cmd(w, "cmdDel")->isEnabled());
        QCOMPARE(txtUser(w)->text(), QStringLiteral("管理员"));
        QCOMPARE(tickedBoxes(w).size(), 93);
        QCOMPARE(userCount(), 1);
        QVERIFY(ui.messages.isEmpty());
    }

    // Takes one user through the life of a password: set while adding, kept by a save with an
    // empty box, replaced by a typed one, and left alone when hashing fails. The window stays on
    // 张三 after each save, so later steps change that same user.
    void passwords()
    {
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(QStringLiteral("张三"));
        txtPassWord(w)->setText(QStringLiteral("abc"));
        cmd(w, "cmdSave")->click();
        // Kept so that the next save can be compared with the very text stored now.
        const QString first = stored(QStringLiteral("PassWord"), QStringLiteral("张三"));
        QVERIFY(IsPasswordHash(first));
        QCOMPARE(VerifyPassword(first, QStringLiteral("abc")), PasswordCheck::Match);
        QCOMPARE(txtPassWord(w)->text(), QString());   // never shown back

        // changing ticks with the box left empty keeps the stored password
        box(w, QStringLiteral("C5"), 12)->setChecked(true);
        cmd(w, "cmdSave")->click();
        QCOMPARE(stored(QStringLiteral("PassWord"), QStringLiteral("张三")), first);
        QCOMPARE(stored(QStringLiteral("OtherPopedom"), QStringLiteral("张三")), QStringLiteral("12,"));

        // typing one replaces it
        txtPassWord(w)->setText(QStringLiteral("xyz"));
        cmd(w, "cmdSave")->click();
        const QString second = stored(QStringLiteral("PassWord"), QStringLiteral("张三"));
        QCOMPARE(VerifyPassword(second, QStringLiteral("xyz")), PasswordCheck::Match);
        QCOMPARE(VerifyPassword(second, QStringLiteral("abc")), PasswordCheck::Mismatch);
        // One row for the addition and one for each of the two changes.
        QCOMPARE(logRows().size(), 3);
        QCOMPARE(logRows().last(), logRow(QStringLiteral("修改"), QStringLiteral("【修改】 用户名称:张三")));

        // a hash that fails (no memory for it) is reported, not fatal, and
        // nothing is stored; adding and changing alike
        bool hashedInTransaction = false;
        // The hook stands in for a failing hash by throwing. It holds a reference to the local
        // flag, so it must not stay installed after this test returns.
        SetPasswordHashHook([&] {
            hashedInTransaction = hashedInTransaction || Db::inTransaction();
            throw std::runtime_error("out of memory while hashing the password");
        });
        ui.clear();
        txtPassWord(w)->setText(QStringLiteral("new"));
        box(w, QStringLiteral("C5"), 13)->setChecked(true);
        cmd(w, "cmdSave")->click();
        // Leaves the failed change of 张三 unsaved and starts adding, so the next save fails on the
        // other path.
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(QStringLiteral("李四"));
        txtPassWord(w)->setText(QStringLiteral("pw"));
        cmd(w, "cmdSave")->click();
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the hook with a reference to a flag that is gone.
        SetPasswordHashHook({});
        const QString failed = QStringLiteral("cmdSave_Click的错误为:out of memory while hashing the password");
        QCOMPARE(ui.texts(), (QStringList{failed, failed}));
        // The hash has to be ready before a transaction begins, so a failure there leaves nothing
        // to roll back.
        QVERIFY(!hashedInTransaction);
        QCOMPARE(stored(QStringLiteral("PassWord"), QStringLiteral("张三")), second);
        // The tick on box 13 was part of the failed save, so the stored text is still "12,".
        QCOMPARE(stored(QStringLiteral("OtherPopedom"), QStringLiteral("张三")), QStringLiteral("12,"));
        QCOMPARE(userCount(), 2);
        QCOMPARE(logRows().size(), 3);
        // The typed name is still in the box after the failed addition.
        QCOMPARE(txtUser(w)->text(), QStringLiteral("李四"));
    }

    void rename()
    {
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"));
        // The ID is kept to show later that the renamed user is still the same row.
        const qint64 li = addUserRow(QStringLiteral("李四"), {{QStringLiteral("ManPopedom"), QStringLiteral("11,")}});
        frmUser w;
        selectUser(w, QStringLiteral("李四"));

        // to another user's name: refused, nothing written
        txtUser(w)->setText(QStringLiteral("张三"));
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("该用户已经存在")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        // Still one 张三: the row of 李四 did not become a second one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Name = ?"), {QStringLiteral("张三")}), 1);
        QCOMPARE(logCount(), 0);

        // to a new name: the row keeps its key, the log names the new name
        ui.clear();
        txtUser(w)->setText(QStringLiteral("赵六"));
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("保存完毕,重启生效")});
        // Asks for name and ID together, so a rename done as a delete and a new insert would not
        // pass.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Name = ? AND ID = ?"),
                       {QStringLiteral("赵六"), li}), 1);
        // The rights stay with the row when its name changes.
        QCOMPARE(stored(QStringLiteral("ManPopedom"), QStringLiteral("赵六")), QStringLiteral("11,"));
        QCOMPARE(logRows(), QList<QStringList>{logRow(QStringLiteral("修改"), QStringLiteral("【修改】 用户名称:赵六"))});
        QCOMPARE(txtUser(w)->text(), QStringLiteral("赵六"));
    }

    void unchangedNameOfOldDuplicatesSaves()
    {
        // two rows of one name from an older account set: their rights stay editable
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"));
        const qint64 second = addUserRow(QStringLiteral("张三"));
        frmUser w;
        // Row 2 is the second 张三, after the administrator and the first one. selectUser would stop
        // at row 1.
        grid(w)->setCurrentIndex(grid(w)->model()->index(2, 2));
        box(w, QStringLiteral("C2"), 14)->setChecked(true);
        // The name is in use by another row, which rename() shows to be refused for a new name.
        // Here the name was not changed, so the save must go through.
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("保存完毕,重启生效")});
        // Read by ID, as the name alone would not say which of the two rows was written.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ManPopedom FROM Users WHERE ID = ?"), {second}).toString(),
                 QStringLiteral("14,"));
    }

    // Four deletions in turn: the administrator (refused), one cancelled, one from the middle of
    // the grid and one from its end. The last two check which row becomes current.
    void deleteUser()
    {
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"));
        addUserRow(QStringLiteral("李四"), {{QStringLiteral("OtherPopedom"), QStringLiteral("12,")}});
        frmUser w;

        // the administrator
        cmd(w, "cmdDel")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("不能删除管理员")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Exclamation);
        QCOMPARE(userCount(), 3);

        // cancelled at the confirmation
        ui.clear();
        selectUser(w, QStringLiteral("张三"));
        // An unsaved name in the box, which must not find its way into the log of the deletion
        // further down.
        txtUser(w)->setText(QStringLiteral("typed but not saved"));
        // Answers the next question only. The later deletions queue nothing and go ahead on the
        // recorder's default answer.
        ui.answers.enqueue(Ui::Answer::Cancel);
        cmd(w, "cmdDel")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("是否删除这个用户")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Question);
        QCOMPARE(ui.messages[0].buttons, Ui::Buttons::OkCancel);
        QCOMPARE(userCount(), 3);
        QCOMPARE(logCount(), 0);

        // confirmed: the log names the user deleted, and the user that took
        // the deleted one's row is shown
        ui.clear();
        cmd(w, "cmdDel")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("是否删除这个用户")});
        QCOMPARE(userCount(), 2);
        QCOMPARE(logRows(), QList<QStringList>{logRow(QStringLiteral("删除"), QStringLiteral("【删除】 用户名称:张三"))});
        QCOMPARE(grid(w)->model()->rowCount(), 2);
        // The rows were 管理员, 张三, 李四. With row 1 gone, 李四 moves up into row 1 and stays the current
        // choice's row number.
        QCOMPARE(grid(w)->currentIndex().row(), 1);
        QCOMPARE(txtUser(w)->text(), QStringLiteral("李四"));
        QCOMPARE(tickedBoxes(w), QStringList{QStringLiteral("C5_12")});

        // the last row deleted: the one above it
        ui.clear();
        cmd(w, "cmdDel")->click();
        QCOMPARE(userCount(), 1);
        // 李四 was the last row, so no row moves up into its place and row 0 becomes current.
        QCOMPARE(grid(w)->currentIndex().row(), 0);
        QCOMPARE(txtUser(w)->text(), QStringLiteral("管理员"));
    }

    // The row vanishes while the window still holds its ID. Saving and deleting must each report
    // that, since an UPDATE or DELETE that matches no row is no error to the database.
    void userDeletedMeanwhile()
    {
        TestAccountSet set;
        RecordingUi ui;
        const qint64 id = addUserRow(QStringLiteral("张三"));
        frmUser w;
        selectUser(w, QStringLiteral("张三"));
        box(w, QStringLiteral("C5"), 13)->setChecked(true);
        // Done behind the window's back, after the user was chosen and a box ticked.
        Db::exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {id});

        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("cmdSave_Click的错误为:该用户已经不存在")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(userCount(), 1);
        QCOMPARE(logCount(), 0);
        // the boxes keep what was ticked
        QCOMPARE(tickedBoxes(w), QStringList{QStringLiteral("C5_13")});

        ui.clear();
        cmd(w, "cmdDel")->click();
        // The question comes first, so the missing row shows only after it is answered: two
        // messages.
        QCOMPARE(ui.texts(), (QStringList{QStringLiteral("是否删除这个用户"),
                                          QStringLiteral("cmdDel_Click的错误为:该用户已经不存在")}));
        QCOMPARE(logCount(), 0);
        // After the failed deletion the grid no longer lists the vanished user.
        QCOMPARE(grid(w)->model()->rowCount(), 1);
    }

    // Makes the database refuse a write, first while adding and then while deleting, and checks
    // that neither leaves a changed user or a log row behind.
    void writeFailureRollsBack()
    {
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"));
        frmUser w;
        // the account set changed under the window: the writes fail whole
        Db::exec(QStringLiteral("ALTER TABLE Users RENAME COLUMN ReportPopedom TO ReportPopedomX"));
        // The column was renamed after the window had loaded, so opening succeeded and it is the
        // save that fails.
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(QStringLiteral("王五"));
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.messages.size(), 1);
        // Only the start of the message is compared, because the rest is the database's own text.
        QVERIFY(ui.lastText().startsWith(QStringLiteral("cmdSave_Click的错误为:")));
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(userCount(), 2);
        QCOMPARE(logCount(), 0);
        QCOMPARE(cmd(w, "cmdAdd")->text(), QStringLiteral("取消增加"));
        QCOMPARE(txtUser(w)->text(), QStringLiteral("王五"));

        // The column gets its name back before the window is used further, so that the deletion
        // below fails for its own reason.
        Db::exec(QStringLiteral("ALTER TABLE Users RENAME COLUMN ReportPopedomX TO ReportPopedom"));
        ui.clear();
        // The failed save left the window adding, with the grid disabled, so this press cancels
        // that before a user is chosen.
        cmd(w, "cmdAdd")->click();
        selectUser(w, QStringLiteral("张三"));
        Db::exec(QStringLiteral("ALTER TABLE Users RENAME TO UsersX"));
        cmd(w, "cmdDel")->click();
        QCOMPARE(ui.messages.size(), 2);
        QCOMPARE(ui.messages[0].text, QStringLiteral("是否删除这个用户"));
        QVERIFY(ui.lastText().startsWith(QStringLiteral("cmdDel_Click的错误为:")));
        // Counted under the table's new name, as userCount() asks for Users, which no longer
        // exists.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM UsersX")), 2);
        QCOMPARE(logCount(), 0);
    }

    // Stored text, the boxes it ticks and the text that a plain save writes back. A piece counts
    // only if a comma ends it and a box has its code; the others are dropped and the rest written
    // in ascending order.
    void storedTextsTick_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("saved");
        // "11,61,51," ticks 11 and 51. There is no box 61, so the save gives "11,51,".
        QTest::newRow("code without a box") << "ReportPopedom" << "11,61,51," << QStringList{"C6_11", "C6_51"}
                                            << "11,51,";
        QTest::newRow("last code lacks its comma") << "AssetsPopedom" << "11,16" << QStringList{"C1_11"} << "11,";
        QTest::newRow("no number between codes") << "AssetsPopedom" << "11,xx,19," << QStringList{"C1_11", "C1_19"}
                                                 << "11,19,";
        QTest::newRow("unordered") << "OfficePopedomRead" << "25,11," << QStringList{"C41_11", "C41_25"}
                                   << "11,25,";
        QTest::newRow("empty") << "ManPopedom" << "" << QStringList{} << "";
        // Empty pieces, a letter, and a final 1 without its comma: nothing is ticked and the
        // column is saved empty.
        QTest::newRow("junk only") << "OtherPopedom" << ",,a,1" << QStringList{} << "";
    }
    void storedTextsTick()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, ticked);
        QFETCH(QString, saved);
        TestAccountSet set;
        RecordingUi ui;
        addUserRow(QStringLiteral("张三"), {{column, text}});
        frmUser w;
        selectUser(w, QStringLiteral("张三"));
        QCOMPARE(tickedBoxes(w), ticked);
        // Saved with no box touched, so the column is rebuilt from the ticks alone.
        cmd(w, "cmdSave")->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("保存完毕,重启生效")});
        QCOMPARE(stored(column, QStringLiteral("张三")), saved);
    }

    void classList()
    {
        TestAccountSet set;
        RecordingUi ui;
        addMajorClasses();
        // a class deleted since (9A) and a last piece without its comma are skipped
        addUserRow(QStringLiteral("张三"), {{QStringLiteral("AssetsPopedom1"), QStringLiteral("A3A,A9A,A1A,A2A")}});
        frmUser w;
        // The :: is needed because this test's own name hides the helper.
        QListWidget* l = ::classList(w);
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->item(0)->text(), QStringLiteral("办公设备"));
        QCOMPARE(l->item(2)->data(Qt::UserRole).toString(), QStringLiteral("A3A"));
        // the administrator has no class ticked
        QVERIFY(tickedClasses(w).isEmpty());

        selectUser(w, QStringLiteral("张三"));
        // Of "A3A,A9A,A1A,A2A", A9A is no entry of the list and A2A has no comma, which leaves A1A
        // and A3A, given in list order.
        QCOMPARE(tickedClasses(w), (QStringList{QStringLiteral("A1A"), QStringLiteral("A3A")}));
        l->item(1)->setCheckState(Qt::Checked);
        cmd(w, "cmdSave")->click();
        // in list order
        QCOMPARE(stored(QStringLiteral("AssetsPopedom1"), QStringLiteral("张三")), QStringLiteral("A1A,A2A,A3A,"));

        // a class whose key changed loses its tick
        Db::exec(QStringLiteral("UPDATE Dictionary SET ID1 = '7A' WHERE ID1 = '3A'"));
        // A new window, as the first one filled its list before the key changed.
        frmUser again;
        selectUser(again, QStringLiteral("张三"));
        // The third entry now has the key A7A, which the stored text does not name.
        QCOMPARE(tickedClasses(again), (QStringList{QStringLiteral("A1A"), QStringLiteral("A2A")}));
    }

    // Pages are numbered by their tab position, 0 for 资产权限 to 6 for 报表权限; the box numbers are
    // codes of control C6.
    void editions_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QList<int>>("pagesTakenAway");
        QTest::addColumn<QList<int>>("reportBoxesHidden");
        const QList<int> vehicleAndOffice{31, 32, 33, 34, 35, 41, 42, 43, 44, 45, 46, 47};
        QTest::newRow("0") << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{2, 3, 4} << vehicleAndOffice;
        QTest::newRow("3") << 3 << QList<int>{0, 2, 3, 4} << (QList<int>{11, 12, 13, 14, 15, 16} + vehicleAndOffice);
    }
    // Checks what each edition hides, and that rights on hidden pages and boxes still load, save,
    // and follow 全部选择 and 全部取消.
    void editions()
    {
        QFETCH(int, edition);
        QFETCH(QList<int>, pagesTakenAway);
        QFETCH(QList<int>, reportBoxesHidden);
        // Set before the window is built, because the window arranges its pages when it opens.
        Edition = edition;
        TestAccountSet set;
        RecordingUi ui;
        addMajorClasses();
        // Chosen to lie partly on what the editions take away: CarPopedom is on page 3, report
        // code 31 is hidden in editions 1 and 3, and edition 3 also drops page 0 and report code
        // 12.
        const RightTexts kept{{QStringLiteral("AssetsPopedom"), QStringLiteral("16,")},
                              {QStringLiteral("AssetsPopedom1"), QStringLiteral("A2A,")},
                              {QStringLiteral("CarPopedom"), QStringLiteral("11,")},
                              {QStringLiteral("ReportPopedom"), QStringLiteral("12,31,")}};
        addUserRow(QStringLiteral("张三"), kept);
        frmUser w;
        QTabWidget* tabs = pages(w);
        // All seven tabs stay in place and are only made invisible, so page numbers mean the same
        // in each edition.
        QCOMPARE(tabs->count(), 7);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) {
            captions << tabs->tabText(i);
            QCOMPARE(tabs->isTabVisible(i), !pagesTakenAway.contains(i));
            QCOMPARE(tabs->isTabEnabled(i), !pagesTakenAway.contains(i));
        }
        QCOMPARE(captions, (QStringList{"资产权限", "员工权限", "文件权限", "车辆权限", "办公权限", "其他权限", "报表权限"}));
        // The window opens on the first page offered, which is page 1 when page 0 is taken away.
        QCOMPARE(tabs->currentIndex(), pagesTakenAway.contains(0) ? 1 : 0);
        // isHidden() reads the box's own flag. The window is not shown in this test, so
        // isVisible() would be false for all boxes alike.
        for (const RightCode& rc : FindRightColumn(QStringLiteral("ReportPopedom"))->codes)
            QCOMPARE(box(w, QStringLiteral("C6"), rc.code)->isHidden(), reportBoxesHidden.contains(rc.code));
        // Outside the report page no box is hidden one by one; the whole page goes instead.
        for (QCheckBox* b : allBoxes(w))
            if (!b->objectName().startsWith(QLatin1String("C6_")))
                QVERIFY(!b->isHidden());

        // what the edition takes away is still loaded and saved back
        selectUser(w, QStringLiteral("张三"));
        QCOMPARE(tickedBoxes(w), (QStringList{"C1_16", "C6_12", "C6_31", "C7_11"}));
        QCOMPARE(tickedClasses(w), QStringList{QStringLiteral("A2A")});
        // One change on page 1, which all three editions offer, so the save has something new to
        // write beside the rights it must keep.
        box(w, QStringLiteral("C2"), 11)->setChecked(true);
        cmd(w, "cmdSave")->click();
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QCOMPARE(stored(it.key(), QStringLiteral("张三")), it.value());
        QCOMPARE(stored(QStringLiteral("ManPopedom"), QStringLiteral("张三")), QStringLiteral("11,"));

        // 全部选择 ticks every box and class, taken-away and hidden ones included
        child<QRadioButton>(w, QStringLiteral("Option1_1"))->click();
        QCOMPARE(tickedBoxes(w).size(), 93);
        QCOMPARE(tickedClasses(w), (QStringList{"A1A", "A2A", "A3A"}));
        cmd(w, "cmdSave")->click();
        for (const RightColumn& rc : RightColumns())
            QCOMPARE(stored(rc.column, QStringLiteral("张三")), AllRights(rc.column));
        // Compared apart from the fixed codes, as these keys come from the Dictionary rows.
        QCOMPARE(stored(QStringLiteral("AssetsPopedom1"), QStringLiteral("张三")), QStringLiteral("A1A,A2A,A3A,"));

        // 全部取消 clears the same set
        child<QRadioButton>(w, QStringLiteral("Option1_0"))->click();
        QVERIFY(tickedBoxes(w).isEmpty());
        QVERIFY(tickedClasses(w).isEmpty());
        cmd(w, "cmdSave")->click();
        for (const QString& column : UserRightColumns())
            QCOMPARE(stored(column, QStringLiteral("张三")), QString());
        // One log row for each of the three saves.
        QCOMPARE(logCount(), 3);
    }

    // The globals hold the rights the clerk logged in with. Saving the clerk's own row changes the
    // table but must leave them as they are.
    void ownRightsWaitForNextLogin()
    {
        TestAccountSet set;
        RecordingUi ui;
        // Set to something other than what the save will store, so that a change of the global
        // would show.
        AssetsPopedom = QStringLiteral("11,");
        frmUser w;
        child<QRadioButton>(w, QStringLiteral("Option1_0"))->click();
        cmd(w, "cmdSave")->click();
        QCOMPARE(stored(QStringLiteral("AssetsPopedom"), QStringLiteral("管理员")), QString());
        QCOMPARE(AssetsPopedom, QStringLiteral("11,"));
    }

    // With no row there is nothing to save or delete, so both buttons are off, while 增加 stays on
    // as the way to get a first user.
    void noUsers()
    {
        TestAccountSet set;
        RecordingUi ui;
        Db::exec(QStringLiteral("DELETE FROM Users"));
        frmUser w;
        QCOMPARE(grid(w)->model()->rowCount(), 0);
        QVERIFY(cmd(w, "cmdAdd")->isEnabled());
        QVERIFY(!cmd(w, "cmdSave")->isEnabled());
        QVERIFY(!cmd(w, "cmdDel")->isEnabled());
        QVERIFY(ui.messages.isEmpty());
    }

    void refreshFailure()
    {
        TestAccountSet set;
        RecordingUi ui;
        // The class list is read from this table, so the load fails while the window is being
        // built. The window must still come up, with one message.
        Db::exec(QStringLiteral("DROP TABLE Dictionary"));
        frmUser w;
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("M_DateRefresh的错误为:")));
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
    }

    // the tab behind, the frame and the rights pages follow the window's
    // inner size W x H; 退出 stands 1920 twips left of the right edge
    void layoutOnResize_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QSize>("size");   // empty: as it opens
        // A default QSize is not valid, which the test takes as leaving the window at its opening
        // size.
        QTest::newRow("as it opens") << 1 << QSize();
        // Edition 0 offers all seven pages, so the check that boxes show whole covers each of
        // them.
        QTest::newRow("full suite, as it opens") << 0 << QSize();
        QTest::newRow("full suite, larger") << 0 << QSize(1100, 820);
    }
    void layoutOnResize()
    {
        QFETCH(int, edition);
        QFETCH(QSize, size);
        Edition = edition;
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (size.isValid())
            w.resize(size);
        const int W = w.width();
        const int H = w.height();
        // Turns twips into pixels at 15 to the pixel: 720 gives 48 and 1920 gives 128, so in a
        // window 1100 wide 退出 starts at 972.
        const auto tw = [](int twips) { return twips / 15; };
        // The controls sit in different parents, so their own positions cannot be compared; this
        // gives them all in the window's coordinates. A QRect's right and bottom lie one pixel
        // inside the far edge, which is why the bar's rectangle is widened by 1 before it is
        // compared with W and H.
        const auto at = [&](QWidget* c) { return QRect(c->mapTo(&w, QPoint()), c->size()); };
        QCOMPARE(child<QTabWidget>(w, QStringLiteral("SSTab2"))->size(), QSize(W - tw(240), H - tw(720)));
        QCOMPARE(child<QWidget>(w, QStringLiteral("Frame1"))->size(), QSize(W - tw(720), H - tw(1680)));
        QCOMPARE(pages(w)->size(), QSize(W - tw(1200), H - tw(4560)));
        // the bar along the bottom edge, full width
        QCOMPARE(at(child<QWidget>(w, QStringLiteral("Picture1"))).adjusted(0, 0, 1, 1).bottomRight(), QPoint(W, H));
        QCOMPARE(child<QWidget>(w, QStringLiteral("Picture1"))->width(), W);
        QCOMPARE(cmd(w, "cmdCancel")->x(), W - tw(1920));
        // the grid at the top left, the boxes to its right, the pages below both
        const QRect grid = at(::grid(w));
        QVERIFY(at(txtUser(w)).left() > grid.right());
        QVERIFY(at(pages(w)).top() > grid.bottom());
        QVERIFY(at(pages(w)).left() <= grid.left());
        // every box of every page offered shows whole
        for (int p = 0; p < pages(w)->count(); ++p) {
            if (!pages(w)->isTabVisible(p))
                continue;
            // A tab page that is not current may not have been laid out yet, so each is brought to
            // the front before its boxes are measured.
            pages(w)->setCurrentIndex(p);
            QWidget* page = pages(w)->widget(p);
            for (QCheckBox* b : page->findChildren<QCheckBox*>())
                QVERIFY2(!b->isVisibleTo(page) ||page->rect().contains(QRect(b->mapTo(page, QPoint()), b->size())), qPrintable(b->objectName()));
        }
    }

    // opened with 用户权限(&O) into the main window's area, at 1024 × 700,
    // 1600 × 1000 and maximised: the window lies in the room the area gives
    // it, its controls follow the size it has there and its buttons show whole
    void fitsTheRoomItIsGiven_data()
    {
        QTest::addColumn<QSize>("main");   // empty: maximised
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("maximised") << QSize();
    }
    // The size is dictated by the main window's area here, not by resize(), so the same layout
    // rules are checked against whatever size the window was given.
    void fitsTheRoomItIsGiven()
    {
        QFETCH(QSize, main);
        Fixture::MainWindowRun run;
        Fixture::loginWithAllRights();
        frmMain& m = run.open();
        if (main.isValid()) {
            m.resize(main);
        } else {
            m.showMaximized();
            // Maximising is done by the window system after the call returns, and the state can
            // change before the size does, so both are awaited.
            QTRY_VERIFY(m.isMaximized() && m.frameGeometry().size() == m.screen()->availableGeometry().size());
        }
        // Lets the main window finish its layout, so the area has its final size when the window
        // is opened into it.
        QApplication::processEvents();
        m.menuItem(QStringLiteral("Setup_User"))->trigger();
        QWidget* w = m.LoadedWindow(QStringLiteral("frmUser"));
        QVERIFY(w);
        QApplication::processEvents();
        // QMdiArea wraps the window in a QMdiSubWindow, and it is that frame's place in the area
        // that is checked.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        // The frame's geometry is in the viewport's coordinates, hence a rectangle starting at the
        // origin. The next check is inside the frame, in the frame's own coordinates.
        QVERIFY(QRect(QPoint(), m.mdiArea()->viewport()->size()).contains(sub->geometry()));
        QVERIFY(sub->contentsRect().contains(w->geometry()));
        const int W = w->width();
        const int H = w->height();
        const auto tw = [](int twips) { return twips / 15; };
        QCOMPARE(child<QTabWidget>(*w, QStringLiteral("SSTab2"))->size(), QSize(W - tw(240), H - tw(720)));
        QCOMPARE(child<QWidget>(*w, QStringLiteral("Frame1"))->size(), QSize(W - tw(720), H - tw(1680)));
        QCOMPARE(pages(*w)->size(), QSize(W - tw(1200), H - tw(4560)));
        QCOMPARE(cmd(*w, "cmdCancel")->x(), W - tw(1920));
        for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdCancel"}) {
            QPushButton* b = cmd(*w, name);
            // Mapped to the window first, as the buttons lie in nested parents. A button cut off
            // at any edge fails and is named.
            QVERIFY2(w->rect().contains(QRect(b->mapTo(w, QPoint()), b->size())), name);
        }
        QVERIFY(run.ui.messages.isEmpty());
    }

    // 退出 pressed in the middle of adding closes the window, and the typed name is not saved.
    void closeDiscards()
    {
        TestAccountSet set;
        RecordingUi ui;
        frmUser w;
        w.show();
        cmd(w, "cmdAdd")->click();
        txtUser(w)->setText(QStringLiteral("张三"));
        cmd(w, "cmdCancel")->click();
        // The window is a local variable, so closing may only hide it; it is still read here.
        QVERIFY(!w.isVisible());
        QCOMPARE(userCount(), 1);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output has to be included after it
// for the program to link.
LARKSPAN_DB_TEST_MAIN(TestFrmUser)
#include "test_frmuser.moc"
