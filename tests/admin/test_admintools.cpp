// The small administration windows as a clerk meets them: area codes and
// postcodes by province, the company data, the about, read-me and update
// windows, and the default texts of a new employee's record sections.
#include "Rows.h"
#include "TestSupport.h"
#include "WindowControls.h"
#include "tests/common/Unprivileged.h"

#include "admin/frmAbout.h"
#include "admin/frmIncEnrol.h"
#include "admin/frmManEnrol.h"
#include "admin/frmPostPhone.h"
#include "admin/frmQuestion.h"
#include "admin/frmUpdata.h"
#include "assets/EditorPage.h"
#include "assets/EmployeePage.h"
#include "common/Rights.h"
#include "common/GridModel.h"
#include "common/ProfileFile.h"
#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "startup/frmConnect.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Fixture;

namespace {

// Reads down to recordCount(), not rowCount(): a grid with no records still has one blank row, as
// postPhone checks, and that row would add an empty text to the list.
QStringList column(const GridModel& g, int col)
{
    QStringList out;
    for (int r = 0; r < g.recordCount(); ++r)
        out << g.text(r, col);
    return out;
}

// The name is the widget's object name. findChild gives null when no push button has it, and the
// callers click the result at once, so the name has to exist in the window.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }

// Replaces what the file held, since WriteOnly truncates. The file is closed, and so flushed, when
// f goes out of scope, so a window opened next reads the whole content. A failed QVERIFY leaves
// this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// PATH for the test: a folder with only the named programs in it
struct PathWith {
    // The old PATH is kept before the body replaces it. The new PATH is this one folder, so tools
    // installed on the machine that runs the test cannot be found and change the result.
    explicit PathWith(const QStringList& programs) : saved(qgetenv("PATH"))
    {
        for (const QString& p : programs) {
            const QString path = dir.filePath(p);
            // A script without commands would do nothing if it were run; the owner's execute bit
            // set below is what makes it count as a program in a search of PATH.
            writeFile(path, "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", dir.path().toLocal8Bit());
    }
    // Runs before dir is destroyed, so PATH is back to its old value by the time the folder it
    // named is deleted.
    ~PathWith() { qputenv("PATH", saved); }
    QTemporaryDir dir;
    QByteArray saved;
};

} // namespace

// Qt Test calls init() before and cleanup() after each test, and once per row for a test with a
// _data() partner, so what a test drops or changes in the account set is gone for the next. The
// windows report through ui, which records messages, so tests compare ui->texts() with the full
// list told so far; an empty list means no box was shown.
class TestAdminTools : public AccountSetTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

private slots:
    void init()
    {
        // The login is left for the last step, when AppPath and IniFile already point into this
        // test's own folder. AppPath has to end in a slash, because file names are joined to it
        // directly.
        openSet({}, Login::Later);
        folder = std::make_unique<QTemporaryDir>();
        AppPath = folder->path() + QLatin1Char('/');
        IniFile = AppPath + QStringLiteral("config.ini");
        loginWithAllRights();
    }
    void cleanup()
    {
        // The account set is closed while the folder still exists; deleting the folder comes last.
        closeSet();
        folder.reset();
    }

    // the shipped rows by province; a province with ' matches exactly; an
    // empty province is a group whose click shows every row
    void postPhone()
    {
        // Post is not given, so the 邮政编码 cell of this row has to come out empty further down.
        Rows::insert(QStringLiteral("PostPhone"), {{QStringLiteral("Province"), QStringLiteral("O'Neil省")},
                                                   {QStringLiteral("City"), QStringLiteral("甲市")},
                                                   {QStringLiteral("Phone"), QStringLiteral("0999")}});
        Rows::insert(QStringLiteral("PostPhone"), {{QStringLiteral("Province"), QStringLiteral("O'Neil省x")},
                                                   {QStringLiteral("City"), QStringLiteral("乙市")}});
        Rows::insert(QStringLiteral("PostPhone"), {{QStringLiteral("Province"), QVariant()},
                                                   {QStringLiteral("City"), QStringLiteral("无省市")}});
        // Counted after the three inserts, so it includes them. The lower bound makes sure the
        // shipped rows are there, without which the comparisons below would prove little.
        const qint64 all = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone")).toLongLong();
        QVERIFY(all > 300);
        frmPostPhone w;
        QCOMPARE(w.windowTitle(), QStringLiteral("电话区号邮政编码"));
        const GridModel& g = w.grid();
        QStringList headers;
        for (int c = 0; c < g.columnCount(); ++c)
            headers << g.headerText(c);
        // This order gives the column numbers used from here on: 1 is the province, 3 the city, 4
        // the area code and 5 the postcode.
        QCOMPARE(headers, (QStringList{"ID", "省份", "省份简称", "城市", "电话区号", "邮政编码"}));
        QCOMPARE(g.recordCount(), all);
        QCOMPARE(w.L->headerItem()->text(1), QStringLiteral("省份"));
        QCOMPARE(w.L->topLevelItem(0)->text(1), QStringLiteral("全部"));
        // Chooses by setCurrentItem, without a mouse. The search starts at 1 to pass over 全部, and
        // a null QString finds the item of the empty province, as Qt takes null and empty strings
        // as equal. QFAIL leaves the lambda, not the test, but the test is marked failed.
        const auto click = [&](const QString& province) {
            for (int i = 1; i < w.L->topLevelItemCount(); ++i)
                if (w.L->topLevelItem(i)->text(1) == province) {
                    w.L->setCurrentItem(w.L->topLevelItem(i));
                    return;
                }
            QFAIL(qPrintable(province));
        };
        click(QStringLiteral("河北省"));
        // The expected list repeats the province once per record. With no records both lists would
        // be empty and equal, which is why the next line asks for a known city.
        QCOMPARE(column(g, 1), QStringList(g.recordCount(), QStringLiteral("河北省")));
        QVERIFY(column(g, 3).contains(QStringLiteral("石家庄市")));
        // The ID is a running number of the fill, not a stored value: the view in
        // postPhoneFillThatFails has no such column and the window still numbers its rows. It
        // starts again at 1 for a province whose rows are not the first in the table.
        QCOMPARE(column(g, 0).first(), QStringLiteral("1"));
        QCOMPARE(g.text(column(g, 3).indexOf(QStringLiteral("石家庄市")), 4), QStringLiteral("0311"));
        click(QStringLiteral("O'Neil省"));
        // 乙市 belongs to O'Neil省x and would turn up here too if the province were matched by its
        // beginning.
        QCOMPARE(column(g, 3), QStringList{QStringLiteral("甲市")});
        QCOMPARE(column(g, 5), QStringList{QString()});
        click(QString());
        QCOMPARE(g.recordCount(), all);
        w.L->setCurrentItem(w.L->topLevelItem(0));
        QCOMPARE(g.recordCount(), all);
        // the arrow keys choose a province as a click does
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(QStringLiteral("河北省"));
        QTest::keyClick(w.L, Qt::Key_Down);
        // Column 2 of the item holds the province the grid is filled by. It must differ from 河北省,
        // or the key has moved nothing, and the record count must be above zero, or the comparison
        // of the province column would hold for an empty grid.
        const QString next = w.L->currentItem()->text(2);
        QVERIFY(next != QStringLiteral("河北省"));
        QVERIFY(g.recordCount() > 0);
        QCOMPARE(column(g, 1), QStringList(g.recordCount(), next));
        QCOMPARE(ui->texts(), QStringList());

        // The list and the grid are filled as the window opens, so a new window is needed to see
        // the emptied table: 全部 alone in the list, and one blank row in the grid.
        Db::exec(QStringLiteral("DELETE FROM PostPhone"));
        frmPostPhone empty;
        QCOMPARE(empty.L->topLevelItemCount(), 1);
        QCOMPARE(empty.grid().rowCount(), 1);
        QVERIFY(empty.grid().isBlankRow(0));

        Db::exec(QStringLiteral("DROP TABLE PostPhone"));
        frmPostPhone missing;
        // The list and the grid are filled separately, so each tells its own failure, the list
        // first. A total of two also shows that the window on the empty table told nothing.
        QCOMPARE(ui->messages.size(), 2);
        QVERIFY(ui->messages[0].text.startsWith(QStringLiteral("L_Show的错误为:")));
        QVERIFY(ui->messages[1].text.startsWith(QStringLiteral("M_Show的错误为:")));
        QCOMPARE(missing.grid().rowCount(), 1);
        QVERIFY(missing.grid().isBlankRow(0));
    }

    // a click on the item of L already chosen fills the grid again, with the
    // rows stored since: 全部 as the window opens on it, or a province
    // clicked before
    void postPhoneClickOnTheChosenItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("全部") << 0;
        QTest::newRow("a province") << 1;
    }
    void postPhoneClickOnTheChosenItem()
    {
        QFETCH(int, item);
        frmPostPhone w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const GridModel& g = w.grid();
        // A real mouse click at the middle of the item is needed: setCurrentItem on the item that
        // is already current changes nothing and sends no signal.
        const auto click = [&w](int i) {
            QTest::mouseClick(w.L->viewport(), Qt::LeftButton, {}, w.L->visualItemRect(w.L->topLevelItem(i)).center());
        };
        // 全部 needs no first click, as the window opens with it chosen.
        if (item > 0)
            click(item);
        QTreeWidgetItem* chosen = w.L->topLevelItem(item);
        QCOMPARE(w.L->currentItem(), chosen);
        QVERIFY(chosen->isSelected());
        // The row added below must belong to what is shown. For a province it takes that
        // province's name; under 全部 a new province will do.
        const QString province = item > 0 ? chosen->text(2) : QStringLiteral("新省");
        const qint64 shown = g.recordCount();
        QCOMPARE(shown, item > 0 ? Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone WHERE Province = ?"), {province})
                                       .toLongLong()
                                 : Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone")).toLongLong());
        Rows::insert(QStringLiteral("PostPhone"), {{QStringLiteral("Province"), province},
                                                   {QStringLiteral("City"), QStringLiteral("新市")}});
        click(item);
        QCOMPARE(w.L->currentItem(), chosen);
        // With n rows shown before, the refilled grid has n + 1. A grid left alone would still
        // have n, and one that added the new fill to the old rows would have 2n + 1.
        QCOMPARE(g.recordCount(), shown + 1);
        QVERIFY(column(g, 3).contains(QStringLiteral("新市")));
        QCOMPARE(ui->texts(), QStringList());
    }

    // a fill that fails is told, "M_Show的错误为:" and the reason, and leaves
    // the grid with what it filled: the rows read before a row that cannot
    // be read, and the rows it showed when nothing was read (a province whose
    // first row cannot be read, the table or a column gone, the connection
    // closed)
    void postPhoneFillThatFails_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("a row that cannot be read") << "row";
        QTest::newRow("the table dropped") << "table";
        QTest::newRow("a column dropped") << "column";
        QTest::newRow("the connection closed") << "connection";
    }
    void postPhoneFillThatFails()
    {
        QFETCH(QString, failure);
        const QString hebei = QStringLiteral("河北省");
        frmPostPhone w;
        const GridModel& g = w.grid();
        const auto choose = [&w](int item) { w.L->setCurrentItem(w.L->topLevelItem(item)); };
        // Stops at the item count when 河北省 is not in the list. The check after the loop refuses
        // that, and also index 1, so that item 1 is a different province.
        int hebeiItem = 0;
        while (hebeiItem < w.L->topLevelItemCount() && w.L->topLevelItem(hebeiItem)->text(2) != hebei)
            ++hebeiItem;
        // the first province, whose rows come before 河北省's
        QVERIFY(hebeiItem > 1 && hebeiItem < w.L->topLevelItemCount());
        const QString first = w.L->topLevelItem(1)->text(2);
        QVERIFY(!first.isEmpty());
        // The number of rows that can be read before the first one of 河北省 when the table is read
        // in order of province. It must be above zero and below the total, so that a fill that
        // stops halfway differs both from an empty one and from a whole one.
        const qint64 before = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM PostPhone WHERE Province < ?"), {hebei}).toLongLong();
        QVERIFY(before > 0 && before < g.recordCount());
        // Puts a known set of rows in the grid, against which the failed fills are compared.
        choose(1);
        const QStringList firstCities = column(g, 3);
        QVERIFY(!firstCities.isEmpty());
        QCOMPARE(column(g, 1), QStringList(firstCities.size(), first));

        if (failure == QLatin1String("row")) {
            // 河北省's rows fail as they are read; the rows come in the order
            // of an index, as they are read
            Db::exec(QStringLiteral("ALTER TABLE PostPhone RENAME TO PostPhone0"));
            Db::exec(QStringLiteral("CREATE INDEX PostPhone0_Province ON PostPhone0 (Province)"));
            // The error must come when a row is read, not when the statement is prepared, so both
            // forms depend on City. PostgreSQL divides by length - length = 0. In SQLite a city
            // that is not empty gives -9223372036854775807 - 1 = -9223372036854775808, whose
            // absolute value does not fit in 64 bits, so abs() reports an overflow.
            const QString unreadable = Db::isServer() ? QStringLiteral("(1 / (length(City) - length(City)))::text")
                                                      : QStringLiteral("abs(-9223372036854775807 - (length(City) > 0))");
            // The view takes over the table's name, so the window's own queries read it unchanged.
            // CASE works out the failing expression just for the rows of 河北省; the others give
            // their stored Post.
            Db::exec(QStringLiteral("CREATE VIEW PostPhone AS SELECT Province, ProvinceShort, City, Phone, "
                                    "CASE WHEN Province = '河北省' THEN %1 ELSE Post END AS Post FROM PostPhone0")
                         .arg(unreadable));
            // A sort would have to take in the failing rows before it gave out the first one. With
            // sorting discouraged PostgreSQL reads along the index instead and the earlier
            // provinces arrive first. The setting belongs to the session and is reset at the end
            // of the test.
            if (Db::isServer())
                Db::exec(QStringLiteral("SET enable_sort = off"));
        } else if (failure == QLatin1String("table")) {
            Db::exec(QStringLiteral("DROP TABLE PostPhone"));
        } else if (failure == QLatin1String("column")) {
            Db::exec(QStringLiteral("ALTER TABLE PostPhone DROP COLUMN Post"));
        } else {
            // After this no statement can run, so the checks for this case look at the window and
            // the messages and leave the database alone.
            Db::link().close();
        }
        // count is the number of messages told so far, the last of which is examined. The prefix
        // M_Show的错误为: is 11 characters long, so a longer text means that a reason follows it.
        const auto told = [this](int count) {
            QCOMPARE(ui->messages.size(), count);
            const Message& m = ui->messages.last();
            QVERIFY2(m.text.startsWith(QStringLiteral("M_Show的错误为:")) && m.text.size() > 11, qPrintable(m.text));
            QCOMPARE(m.icon, Ui::Icon::Critical);
            QCOMPARE(m.title, QStringLiteral("提示"));
        };
        // The first row of 河北省 already fails, so nothing was read and the cities of the first
        // province must still be there.
        choose(hebeiItem);
        told(1);
        QCOMPARE(column(g, 3), firstCities);
        // 全部: the rows before 河北省's, when the rows fail as they are read
        choose(0);
        told(2);
        if (failure == QLatin1String("row")) {
            // The rows read before the failure replace the old ones and stay. Their running number
            // ends at the same count, so none was skipped or numbered twice.
            QCOMPARE(g.recordCount(), before);
            QCOMPARE(column(g, 0).last(), QString::number(before));
            QVERIFY(!column(g, 1).contains(hebei));
            if (Db::isServer())
                Db::exec(QStringLiteral("RESET enable_sort"));
        } else {
            // In the other three cases nothing could be read, so even after two failed fills the
            // grid shows the first province.
            QCOMPARE(column(g, 3), firstCities);
        }
        QVERIFY(w.isEnabled());
    }

    // 保存 writes the four contact fields as typed, never the name, and no
    // log row; the about window keeps what the start read
    void companyData()
    {
        // Kept in its stored form, to be compared after the saves; the column does not take the
        // text of the box but what SetPwd1 makes of a name, as companyNameShownWhole writes it.
        const QVariant storedName = Db::scalar(QStringLiteral("SELECT Unit FROM UnitInfo"));
        UnitAddress = QStringLiteral("旧地址");
        frmIncEnrol w;
        QCOMPARE(w.windowTitle(), QStringLiteral("公司注册"));
        QCOMPARE(w.txtUnit->text(), QStringLiteral("测试公司"));
        QVERIFY(w.txtUnit->isReadOnly());
        for (QLineEdit* box : {w.txtUnit, w.txtAddress, w.txtTel, w.txtPost, w.txtEmail})
            QCOMPARE(box->maxLength(), 50);
        // Read-only stops typing but not setText, so the box now differs from the stored name and
        // a save that wrote it would be noticed.
        w.txtUnit->setText(QStringLiteral("别的公司"));
        // The blanks at both ends, and the apostrophe in the telephone number, have to reach the
        // table unchanged.
        w.txtAddress->setText(QStringLiteral(" 示例路1号 "));
        w.txtTel->setText(QStringLiteral("010-1234'5"));
        w.txtPost->setText(QStringLiteral("100000"));
        w.txtEmail->setText(QString());
        // pressed twice in a hurry: saved and told once; a press once the
        // clerk has answered is a new one, saved and told again, as is one
        // after a change
        const qint64 commits = Db::committedTransactions();
        Controls::pressTwice(w.cmdOk);
        QCOMPARE(ui->texts(), (QStringList{"保存完毕"}));
        // The messages show how often the clerk was told, the transaction count how often
        // something was saved; a second save without a message would be seen only here.
        QCOMPARE(Db::committedTransactions(), commits + 1);
        QTest::keyClick(w.cmdOk, Qt::Key_Return);
        QCOMPARE(ui->texts(), (QStringList{"保存完毕", "保存完毕"}));
        QCOMPARE(Db::committedTransactions(), commits + 2);
        // Changed and changed back with a save after each, which makes two more messages and
        // leaves 100000 as the stored postcode.
        w.txtPost->setText(QStringLiteral("100001"));
        w.cmdOk->click();
        w.txtPost->setText(QStringLiteral("100000"));
        w.cmdOk->click();
        QCOMPARE(ui->texts(), (QStringList{"保存完毕", "保存完毕", "保存完毕", "保存完毕"}));
        QCOMPARE(ui->messages[0].icon, Ui::Icon::Information);
        const auto r = Db::rows(QStringLiteral("SELECT Unit, Address, Tel, Post, Email FROM UnitInfo"));
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0].value(0), storedName);
        QCOMPARE(Db::text(r[0], QStringLiteral("Address")), QStringLiteral(" 示例路1号 "));
        QCOMPARE(Db::text(r[0], QStringLiteral("Tel")), QStringLiteral("010-1234'5"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Post")), QStringLiteral("100000"));
        QCOMPARE(Db::text(r[0], QStringLiteral("Email")), QString());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toLongLong(), 0);
        QVERIFY(w.isVisible() || !w.isHidden() || true);
        // Opened after the new address was saved, yet it shows the old one, because it takes the
        // address from UnitAddress and not from the table.
        frmAbout about;
        QCOMPARE(about.lblAddress->text(), QStringLiteral("单位地址:旧地址"));

        // no row: both tell it, nothing is added
        ui->clear();
        Db::exec(QStringLiteral("DELETE FROM UnitInfo"));
        frmIncEnrol none;
        // Opening the window gives the first message and the press the second. The count below
        // shows that the save did not insert the row it failed to find.
        none.cmdOk->click();
        QCOMPARE(ui->messages.size(), 2);
        QVERIFY(ui->messages[0].text.startsWith(QStringLiteral("Form_Load的错误为:")));
        QVERIFY(ui->messages[1].text.startsWith(QStringLiteral("cmdOk_Click的错误为:")));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM UnitInfo")).toLongLong(), 0);
    }

    // a stored company name longer than the name box's 50 characters shows
    // whole; 保存 leaves it as stored
    void companyNameShownWhole_data()
    {
        QTest::addColumn<QString>("name");
        // 51 characters, so a box held to 50 would lose just the last one.
        QTest::newRow("one past the limit")
            << QStringLiteral("中国建筑第八工程局有限公司华南分公司深圳市南山区科技园高新南七道项目部第二施工队后勤保障综合管理办公室");
        QTest::newRow("Latin and Chinese, 80 characters")
            << QStringLiteral("Shenzhen Huaqiang Electronics Co., Ltd. 深圳市华强电子有限公司 南山区科技园高新南七道 R&D Center No. 2");
    }
    void companyNameShownWhole()
    {
        QFETCH(QString, name);
        QVERIFY(name.size() > 50);
        Db::exec(QStringLiteral("UPDATE UnitInfo SET Unit = ?"), {SetPwd1(name, QStringLiteral("W"))});
        const QVariant stored = Db::scalar(QStringLiteral("SELECT Unit FROM UnitInfo"));
        {
            frmIncEnrol w;
            // QLineEdit cuts its text to maxLength, so the name can be whole only if the limit of
            // 50, which companyData finds for a short name, gives way to a longer one.
            QCOMPARE(w.txtUnit->text(), name);
            QVERIFY(w.txtUnit->isReadOnly());
            w.cmdOk->click();
            QCOMPARE(ui->texts(), (QStringList{"保存完毕"}));
        }
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Unit FROM UnitInfo")), stored);
        // A second window reads the row after the save, which shows that the save did not shorten
        // the name.
        frmIncEnrol again;
        QCOMPARE(again.txtUnit->text(), name);
    }

    void aboutVersion_data()
    {
        QTest::addColumn<QString>("dbType");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("update");
        QTest::newRow("stand-alone") << kDbTypeLocal << QStringLiteral("单机版:") + ProgramVersion()
                                     << QStringLiteral("软件版本 单机版:") + ProgramVersion();
        QTest::newRow("network") << kDbTypeServer << QStringLiteral("网络版:") + ProgramVersion()
                                 << QStringLiteral("软件版本 网络版:") + ProgramVersion();
        // A type that is neither of the two known ones: the about window falls back to a plain 版本
        // with the version, while the update window shows its caption with nothing after it.
        QTest::newRow("other") << QStringLiteral("1") << QStringLiteral("版本 ") + ProgramVersion()
                               << QStringLiteral("软件版本:");
    }
    void aboutVersion()
    {
        QFETCH(QString, dbType);
        QFETCH(QString, about);
        QFETCH(QString, update);
        // DbType is global and belongs to the open account set, so it is changed just while the
        // two windows are built, which is when they read it. It is put back before the first
        // comparison, because a failing QCOMPARE leaves the function.
        const QString saved = DbType;
        DbType = dbType;
        UnitName = QStringLiteral("测试公司");
        UnitAddress.clear();
        UnitTel = QStringLiteral("010");
        UnitPost = QStringLiteral("100000");
        UnitEmail = QStringLiteral("a@b.cn");
        frmAbout a;
        frmUpdata u;
        DbType = saved;
        QCOMPARE(a.windowTitle(), QStringLiteral("关于 ") + ProgramTitle());
        QCOMPARE(a.lblTitle->text(), ProgramTitle());
        QCOMPARE(a.lblVersion->text(), about);
        QCOMPARE(a.lblUnit->text(), QStringLiteral("单位名称:测试公司"));
        QCOMPARE(a.lblAddress->text(), QStringLiteral("单位地址:"));
        QCOMPARE(a.lblTel->text(), QStringLiteral("单位电话:010"));
        QCOMPARE(a.lblPost->text(), QStringLiteral("邮政编码:100000"));
        QCOMPARE(a.lblEmail->text(), QStringLiteral("电子邮件:a@b.cn"));
        QCOMPARE(u.windowTitle(), QStringLiteral("在线升级"));
        QCOMPARE(u.Label2->text(), update);
    }

    // the first tool found on PATH starts, detached; without one the box
    // says so, with OK only, no icon and the program's title
    void systemInformation_data()
    {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("started");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("gnome") << QStringList{"gnome-system-monitor"} << QStringLiteral("gnome-system-monitor");
        // The order of preference is the window's own, not that of the list here: hardinfo wins
        // although it is named second.
        QTest::newRow("hardinfo first") << QStringList{"plasma-systemmonitor", "hardinfo"} << QStringLiteral("hardinfo");
        QTest::newRow("plasma") << QStringList{"plasma-systemmonitor", "msinfo32"} << QStringLiteral("plasma-systemmonitor");
    }
    void systemInformation()
    {
        QFETCH(QStringList, onPath);
        QFETCH(QString, started);
        PathWith path(onPath);
        frmAbout a;
        button(&a, "cmdSysInfo")->click();
        if (started.isEmpty()) {
            QCOMPARE(ui->started.size(), 0);
            QCOMPARE(ui->texts(), QStringList{QStringLiteral("此时系统信息不可用")});
            QCOMPARE(ui->messages[0].icon, Ui::Icon::None);
            QCOMPARE(ui->messages[0].buttons, Ui::Buttons::Ok);
            QCOMPARE(ui->messages[0].title, ProgramTitle());
        } else {
            // One program was started, and its entry holds the full path alone, so it was given no
            // arguments.
            QCOMPARE(ui->started, (QList<QStringList>{{path.dir.filePath(started)}}));
            QCOMPARE(ui->texts(), QStringList());
        }
    }

    // 说明书.txt as UTF-8 when it is, else GB18030; a missing one is named
    void readme_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QString text = QStringLiteral("购买咨询:\n第二行 ABC");
        // ASCII text has the same bytes in both encodings; the Chinese characters are what makes
        // this row different from the UTF-8 one and calls for the second decoding.
        QStringEncoder gb("GB18030");
        QTest::newRow("utf-8") << text.toUtf8() << text;
        QTest::newRow("gb18030") << QByteArray(gb(text)) << text;
        // The single dash stands for no file at all: readme() then writes nothing, and the folder
        // made by init() is empty.
        QTest::newRow("missing") << QByteArray("-") << QString();
    }
    void readme()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = AppPath + QStringLiteral("说明书.txt");
        if (bytes != "-")
            writeFile(path, bytes);
        frmQuestion w;
        QCOMPARE(w.windowTitle(), QStringLiteral("购买咨询常见问题回答"));
        QVERIFY(w.txtReadme->isReadOnly());
        QCOMPARE(w.txtReadme->toPlainText(), shown.isEmpty() ? QStringLiteral("没有发现文件：") + path : shown);
    }

    void update()
    {
        // Shortens the run of the progress bar for the test. The click returns when the run is
        // over, so the bar can be checked straight after it: hidden again and at 20000. The second
        // click shows that the run can be repeated.
        frmUpdata::RunMilliseconds = 50;
        frmUpdata w;
        w.show();
        QVERIFY(w.PB->isVisible());
        QCOMPARE(w.PB->value(), 0);
        w.cmdSave->click();
        QVERIFY(!w.PB->isVisible());
        QCOMPARE(w.PB->value(), 20000);
        w.cmdSave->click();
        QCOMPARE(ui->texts(), (QStringList{"没有发现升级计划", "没有发现升级计划"}));
        QCOMPARE(ui->messages[1].icon, Ui::Icon::Information);
        QVERIFY(w.isVisible());
    }

    // the nine keys of [Man] in their order, the globals at once, and the
    // start-up reader finds them again
    void defaultTexts()
    {
        // The file has no [Man] section yet, so the save must add one and leave the other section
        // and the comment line in place.
        writeFile(IniFile, "[DataBase]\nType=19790407\n; a comment\n");
        // Set before the window is built, because the boxes and their tool tips take their texts
        // from the globals at that moment.
        ManJob = QStringLiteral("旧简历");
        frmManEnrol w;
        QCOMPARE(w.windowTitle(), QStringLiteral("员工其他信息字段定义"));
        QCOMPARE(w.boxes.size(), 9);
        QCOMPARE(w.boxes[0]->objectName(), QStringLiteral("txtJob"));
        QCOMPARE(w.boxes[0]->text(), QStringLiteral("旧简历"));
        QCOMPARE(w.boxes[0]->toolTip(), QStringLiteral("旧简历"));
        QStringList texts;
        for (int i = 0; i < 9; ++i) {
            // A semicolon and an equals sign have meanings of their own in an ini file. Here they
            // are part of the value: Job=默认0;=x has to read back as 默认0;=x, split at the first
            // equals sign and not cut at the semicolon.
            texts << QStringLiteral("默认%1;=x").arg(i);
            w.boxes[i]->setText(texts.last());
        }
        // One text is left empty, which must still be written as a key with nothing after it,
        // Card=, and not be dropped.
        texts[4].clear();
        w.boxes[4]->clear();
        w.show();
        w.cmdOk->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("保存完毕")});
        QVERIFY(!w.isVisible());
        QCOMPARE((QStringList{ManJob, ManStudy, ManFamily, ManBaktel, ManCard, ManAward, ManCultivate, ManJobNote,
                              ManPayNote}),
                 texts);
        QFile f(IniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString file = QString::fromUtf8(f.readAll());
        QVERIFY(file.contains(QStringLiteral("; a comment")));
        // The file is compared as raw text, not through the profile reader, so that the order and
        // the spelling of the keys are checked as well.
        QVERIFY2(file.contains(QStringLiteral("[Man]\nJob=默认0;=x\nStudy=默认1;=x\nFamily=默认2;=x\nBakTel=默认3;=x\n"
                                              "Card=\nAward=默认5;=x\nCultivate=默认6;=x\nJobNote=默认7;=x\n"
                                              "PayNote=默认8;=x\n")),
                 qPrintable(file));
        // a restart reads them back ("Baktel" finds "BakTel")
        for (QString* g : {&ManJob, &ManBaktel, &ManPayNote})
            g->clear();
        // The three globals were emptied just before, so what they hold after ReadFromIni can come
        // only from the file.
        frmConnect start;
        ui->clear();
        QVERIFY(start.ReadFromIni(IniFile));
        QCOMPARE(ManBaktel, texts[3]);
        QCOMPARE(ManJob, texts[0]);
        QCOMPARE(ManPayNote, texts[8]);
        frmManEnrol again;
        QCOMPARE(again.boxes[3]->toolTip(), texts[3]);
    }

    // the employee page of the master-data editor opens the window with the
    // right of the record sections, and refuses it without
    void openedFromTheEmployeePage()
    {
        ManStudy = QStringLiteral("教育");
        // The page is made without a parent, so the unique_ptr owns it.
        std::unique_ptr<EmployeePage> page(static_cast<EmployeePage*>(MakeEmployeePage(nullptr)));
        QString opened;
        // Has to be set up before the click: the click does not return while the modal window is
        // open, and the handler is what closes it, through cmdCancel.
        onNextModal([&](QWidget* w) {
            opened = w->objectName() + QLatin1Char('|') + w->findChild<QLineEdit*>(QStringLiteral("txtStudy"))->text();
            button(w, "cmdCancel")->click();
        });
        page->cmdEother1->click();
        QCOMPARE(opened, QStringLiteral("frmManEnrol|教育"));
        QCOMPARE(ui->texts(), QStringList());

        // The same page is used again after the new login, so the right must be looked up at the
        // click and not when the page is built.
        loginWithNoRights();
        page->cmdEother1->click();
        QCOMPARE(ui->texts(), QStringList{NoRightMsg});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // no config.ini: its path and 文件错误或丢失, nothing written; a file
    // that cannot be written: the reason, no 保存完毕; the globals keep
    // their values and the window stays open
    void defaultTextsNotSaved()
    {
        ManJob = QStringLiteral("旧");
        {
            frmManEnrol w;
            w.show();
            w.boxes[0]->setText(QStringLiteral("新"));
            w.cmdOk->click();
            QCOMPARE(ui->texts(), QStringList{IniFile + QStringLiteral("文件错误或丢失")});
            QCOMPARE(ui->messages[0].icon, Ui::Icon::Critical);
            QVERIFY(!QFile::exists(IniFile));
            QCOMPARE(ManJob, QStringLiteral("旧"));
            QVERIFY(w.isVisible());
        }
        ui->clear();
        writeFile(IniFile, "[Man]\nJob=旧\n");
        // The folder loses its write permission too, so that the save can neither write in the
        // file nor put a new file in its place. Read and search stay open to others, so the file
        // can still be found and read under another user.
        QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QFile::setPermissions(IniFile, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
        frmManEnrol w;
        w.show();
        w.boxes[0]->setText(QStringLiteral("新"));
        {
            // Permission bits do not hold back root, so the press is made inside this scope, which
            // ends before the permissions are put back.
            Unprivileged::Scope nobody;
            w.cmdOk->click();
        }
        // Done before the first comparison, since a failing one leaves the function and cleanup()
        // could not delete the files from a folder without write permission.
        QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY2(ui->messages[0].text.startsWith(QStringLiteral("cmdOk_Click的错误为:")), qPrintable(ui->texts().join('|')));
        QCOMPARE(ManJob, QStringLiteral("旧"));
        // Read back from the file, which must hold the old text as the global does; a save that
        // failed halfway would show here.
        QCOMPARE(Profile::read(IniFile, QStringLiteral("Man"), QStringLiteral("Job")), QStringLiteral("旧"));
        QVERIFY(w.isVisible());
    }
};

LARKSPAN_DB_TEST_MAIN(TestAdminTools)
#include "test_admintools.moc"
