// The employee page: a new employee and a change, the tree after the commit,
// dates and figures as the columns take them, the departed display, the log
// memo, the identity-card tools, the seniority tools, the section buttons
// and the photo with its pending picture.
#include "MainWindowRun.h"
#include "PageRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/EmployeePage.h"
#include "dialogs/PendingPicture.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "dialogs/frmCamera.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/WindowTable.h"

#include <QApplication>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QFileInfo>
#include <QTabWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Fixture;
using PageRun::Saved;

namespace {
EditorMembers addTo(qint64 department)
{
    EditorMembers m;
    m.Key = QStringLiteral("E");
    m.ID1 = QString::number(department);
    m.bAddMode = 1;
    return m;
}
EditorMembers change(qint64 id, qint64 department, const QString& nodeText)
{
    EditorMembers m;
    m.Key = QStringLiteral("F");
    m.ID1 = QString::number(id);
    m.ID2 = department ? QString::number(department) : QString();
    m.sName = nodeText;
    return m;
}
QString parentOf(const QString& key)
{
    NavNode* n = MainTree()->GetNodeIndex(key);
    return n && n->parent() ? NavTree::nodeKey(n->parent()) : QString();
}
// a picture file of exactly `size` bytes (a bitmap padded at its end)
QString pictureFile(const QDir& dir, const QString& name, qint64 size)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath(name);
    img.save(path, "BMP");
    QFile f(path);
    f.open(QIODevice::Append);
    f.write(QByteArray(size - f.size(), '\0'));
    f.close();
    return path;
}
QVariant stored(const QString& column, qint64 id)
{
    return Db::scalar(QStringLiteral("Select %1 From Employee Where ID=?").arg(column), {id});
}
} // namespace

class TestEmployees : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowRun> run;
    std::unique_ptr<EmployeePage> page;
    QTemporaryDir dir;

    RecordingUi& ui() { return run->ui; }

private slots:
    void init()
    {
        run = std::make_unique<MainWindowRun>();
        loginWithAllRights();
        Rows::sampleCompany();
        run->open(0);
        ManJob = QStringLiteral("工作:");
        ManStudy = QStringLiteral("学习:");
        ManFamily = QStringLiteral("家庭:");
        ManBaktel = QStringLiteral("备用:");
        ManCard = QStringLiteral("卡证:");
        ManAward = QStringLiteral("奖罚:");
        ManCultivate = QStringLiteral("培训:");
        ManJobNote = QStringLiteral("任职:");
        ManPayNote = QStringLiteral("调薪:");
        page.reset(static_cast<EmployeePage*>(MakeEmployeePage(nullptr)));
        ui().clock = QDateTime(QDate(2009, 6, 1), QTime(9, 0));
    }
    void cleanup()
    {
        page.reset();
        run.reset();
        CameraComponent() = TakeCameraPicture;
    }

    void newEmployee_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("image");
        QTest::newRow("男") << QStringLiteral("男") << 1;
        QTest::newRow("女") << QStringLiteral("女") << 49;
    }
    void newEmployee()
    {
        QFETCH(QString, sex);
        QFETCH(int, image);
        const EditorMembers m = addTo(2);
        page->prepare(m, 2);
        QCOMPARE(page->Frame1->title(), QStringLiteral("增加状态"));
        QCOMPARE(page->txtBid->text(), QStringLiteral("2"));
        QCOMPARE(page->txtBname->text(), QStringLiteral("销售部"));
        QCOMPARE(page->cmbSex->currentText(), QStringLiteral("男"));
        QVERIFY(!page->cmdEother[0]->isEnabled());
        QVERIFY(!page->cmdOut->isEnabled());
        QVERIFY(page->canSave());
        page->txtName->setText(QStringLiteral(" 孙七 "));
        page->cmbSex->setCurrentText(sex);
        page->txtTempWorktime->setText(QStringLiteral("2008-12-10"));
        QCOMPARE(page->txtWorkyear->text(), QStringLiteral("1"));
        page->txtPay->setText(QStringLiteral("2500"));
        QCOMPARE(PageRun::save(*page, m), Saved::Done);

        const qint64 id = 5;
        QCOMPARE(PageRun::count(QStringLiteral("Select Employee From LastID")), id);
        QCOMPARE(stored(QStringLiteral("Name"), id).toString(), QStringLiteral(" 孙七 "));
        QCOMPARE(stored(QStringLiteral("Status"), id).toLongLong(), 1);
        QCOMPARE(stored(QStringLiteral("Branch"), id).toLongLong(), 2);
        QCOMPARE(stored(QStringLiteral("Sex"), id).toString(), sex);
        QCOMPARE(Db::toDate(stored(QStringLiteral("TempWorktime"), id)), QDate(2008, 12, 10));
        QCOMPARE(stored(QStringLiteral("Workyear"), id).toLongLong(), 1);
        QCOMPARE(stored(QStringLiteral("Pay"), id).toDouble(), 2500.0);
        QVERIFY(stored(QStringLiteral("Birthday"), id).isNull());
        QVERIFY(stored(QStringLiteral("TempPay"), id).isNull());
        QVERIFY(stored(QStringLiteral("Memo"), id).isNull());
        QVERIFY(stored(QStringLiteral("Pic"), id).isNull());
        const char* const sections[][2] = {{"Job", "工作:"}, {"Study", "学习:"}, {"Family", "家庭:"}, {"Baktel", "备用:"},
                                           {"Card", "卡证:"}, {"Award", "奖罚:"}, {"Cultivate", "培训:"},
                                           {"JobNote", "任职:"}, {"PayNote", "调薪:"}};
        for (const auto& s : sections)
            QCOMPARE(stored(QLatin1String(s[0]), id).toString(), QString::fromUtf8(s[1]));

        NavNode* node = MainTree()->GetNodeIndex(QStringLiteral("5F"));
        QVERIFY(node);
        QCOMPARE(parentOf(QStringLiteral("5F")), QStringLiteral("2E"));
        QCOMPARE(node->text(0), QStringLiteral(" 孙七 "));
        QCOMPARE(NavTree::nodeImage(node), image);

        const QString log = PageRun::lastLog();
        QVERIFY(log.startsWith(QStringLiteral("员工管理|增加|【增加】 姓名: 孙七  工号: 性别:") + sex + QStringLiteral(" 生日: ")));
        QVERIFY(log.contains(QStringLiteral(" 部门:销售部 ")));
        QVERIFY(log.contains(QStringLiteral(" 本公司工龄:1 试用时间:2008-12-10 试用工资: 转正时间: 转正工资:2500 联系地址:")));
        QVERIFY(log.endsWith(QStringLiteral(" 联系地址:")));
        QCOMPARE(log.section(QLatin1Char('|'), 2).count(QLatin1Char(':')), 33);
        QVERIFY(ui().messages.isEmpty());
    }

    void emptyNameRefused()
    {
        const EditorMembers m = addTo(2);
        page->prepare(m, 2);
        page->txtName->setText(QStringLiteral("  "));
        QCOMPARE(PageRun::save(*page, m), Saved::Refused);
        QCOMPARE(ui().lastText(), QStringLiteral("姓名不能为空"));
        QCOMPARE(ui().messages.last().icon, Ui::Icon::Exclamation);
        QCOMPARE(PageRun::count(QStringLiteral("Select Count(*) From Employee")), 4);
        QCOMPARE(PageRun::count(QStringLiteral("Select Employee From LastID")), 4);
    }

    // every date and figure box: what the column takes, and what refuses the
    // save before its transaction
    void datesAndFigures_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");   // "" = stored
        QTest::addColumn<QVariant>("value");    // as read back; invalid = Null
        QTest::newRow("date") << QStringLiteral("PactEndDate") << QStringLiteral("2010-3-5") << QStringLiteral("") << QVariant(QDate(2010, 3, 5));
        QTest::newRow("date slashes") << QStringLiteral("Jobtime") << QStringLiteral("2001/7/1") << QStringLiteral("") << QVariant(QDate(2001, 7, 1));
        QTest::newRow("date empty") << QStringLiteral("Birthday") << QStringLiteral(" ") << QStringLiteral("") << QVariant();
        QTest::newRow("date junk") << QStringLiteral("Birthday") << QStringLiteral("去年") << QStringLiteral("生日:去年") << QVariant();
        QTest::newRow("date impossible") << QStringLiteral("TempWorktime") << QStringLiteral("2008-02-30") << QStringLiteral("试用时间:2008-02-30") << QVariant();
        QTest::newRow("money") << QStringLiteral("Excellence1") << QStringLiteral("1234.5") << QStringLiteral("") << QVariant(1234.5);
        QTest::newRow("money empty") << QStringLiteral("Fund1") << QStringLiteral("") << QStringLiteral("") << QVariant();
        QTest::newRow("money junk") << QStringLiteral("TempPay") << QStringLiteral("两千") << QStringLiteral("试用工资:两千") << QVariant();
        QTest::newRow("money thousands") << QStringLiteral("Excellence1") << QStringLiteral("1,234.5") << QStringLiteral("") << QVariant(1234.5);
        // the most an amount written may hold, to the cent on both backends
        QTest::newRow("money at the most") << QStringLiteral("Pay") << QStringLiteral("9999999999999.99") << QStringLiteral("") << QVariant(9999999999999.99);
        QTest::newRow("money beyond the most") << QStringLiteral("Pay") << QStringLiteral("-10000000000000") << QStringLiteral("转正工资超出范围") << QVariant();
        QTest::newRow("money beyond") << QStringLiteral("TempPay") << QStringLiteral("1e309") << QStringLiteral("试用工资超出范围") << QVariant();
        QTest::newRow("years") << QStringLiteral("Workyear") << QStringLiteral("12") << QStringLiteral("") << QVariant(12);
        QTest::newRow("years junk") << QStringLiteral("Workyear") << QStringLiteral("1.5") << QStringLiteral("本公司工龄:1.5") << QVariant();
        QTest::newRow("years beyond") << QStringLiteral("Workyear") << QStringLiteral("99999999999999999999") << QStringLiteral("本公司工龄:99999999999999999999") << QVariant();
    }
    void datesAndFigures()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QVariant, value);
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        auto* box = qobject_cast<QLineEdit*>(page->control(column));
        QVERIFY(box);
        box->setText(text);
        if (!refusal.isEmpty()) {
            QCOMPARE(PageRun::save(*page, m), Saved::Refused);
            QCOMPARE(ui().lastText(), QStringLiteral("cmdOk_Click的错误为:") + refusal);
            QCOMPARE(ui().messages.last().icon, Ui::Icon::Critical);
            QCOMPARE(PageRun::peopleLogs(), 0);
            return;
        }
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        const QVariant v = stored(column, 1);
        if (!value.isValid())
            QVERIFY(v.isNull());
        else if (value.metaType().id() == QMetaType::QDate)
            QCOMPARE(Db::toDate(v), value.toDate());
        else
            QCOMPARE(v.toDouble(), value.toDouble());
    }

    void changeLoadsAndRenames()
    {
        Db::exec(QStringLiteral("Update Employee Set GID=?, Birthday=?, Pay=?, Duty=? Where ID=1"),
                 {QStringLiteral("E01"), Db::dateValue(QDate(1980, 2, 3)), QStringLiteral("2500"), QStringLiteral("经理")});
        Db::exec(QStringLiteral("Update Employee Set Duty=? Where ID=2"), {QStringLiteral("会计")});
        const EditorMembers m = change(1, 2, QStringLiteral("节点上的张三"));
        page->prepare(m, 2);
        QCOMPARE(page->Frame1->title(), QStringLiteral("修改状态"));
        QCOMPARE(page->txtName->text(), QStringLiteral("节点上的张三"));
        QCOMPARE(page->txtGid->text(), QStringLiteral("E01"));
        QCOMPARE(page->txtBirthday->text(), QStringLiteral("1980-02-03"));
        QCOMPARE(page->txtPay->text(), QStringLiteral("2500.00"));
        QCOMPARE(page->txtBname->text(), QStringLiteral("销售部"));
        QCOMPARE(page->cmbDuty->currentText(), QStringLiteral("经理"));
        QCOMPARE(page->cmbDuty->count(), 2);
        QVERIFY(page->cmdEother[10]->isEnabled());
        QVERIFY(page->cmdOut->isEnabled());
        QVERIFY(page->DTP5->isHidden());
        page->txtName->setText(QStringLiteral("张三丰"));
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(stored(QStringLiteral("Name"), 1).toString(), QStringLiteral("张三丰"));
        QCOMPARE(stored(QStringLiteral("Job"), 1).toString(), QString());   // sections left alone
        QCOMPARE(MainTree()->GetNodeIndex(QStringLiteral("1F"))->text(0), QStringLiteral("张三丰"));
        QCOMPARE(parentOf(QStringLiteral("1F")), QStringLiteral("2E"));
        QVERIFY(PageRun::lastLog().startsWith(QStringLiteral("员工管理|修改|【修改】 姓名:张三丰 工号:E01 性别:男 生日:1980-02-03 ")));
    }

    void changeOfDepartmentMovesNode()
    {
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        page->txtBid->setText(QStringLiteral("1"));
        page->txtBid_Validate();
        QCOMPARE(page->txtBname->text(), QStringLiteral("总经办"));
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(stored(QStringLiteral("Branch"), 1).toLongLong(), 1);
        QCOMPARE(parentOf(QStringLiteral("1F")), QStringLiteral("1E"));
        QCOMPARE(NavTree::nodeImage(MainTree()->GetNodeIndex(QStringLiteral("1F"))), 1);
        QVERIFY(PageRun::lastLog().contains(QStringLiteral(" 部门:总经办 ")));
    }

    // a text box takes at most 50 characters; a list takes what is typed
    void typingLimits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("kept");
        QTest::newRow("工号") << QStringLiteral("txtGid") << 50;
        QTest::newRow("联系地址") << QStringLiteral("txtAddress") << 50;
        QTest::newRow("部门 name") << QStringLiteral("txtBname") << 50;
        QTest::newRow("离职原因") << QStringLiteral("txtDimissionWhys") << 50;
        QTest::newRow("职务") << QStringLiteral("cmbDuty") << 60;
        QTest::newRow("民族") << QStringLiteral("cmbFolk") << 60;
        QTest::newRow("婚否") << QStringLiteral("cmbMarriage") << 60;
        QTest::newRow("离职种类") << QStringLiteral("cmbDimissionType") << 60;
    }
    void typingLimits()
    {
        QFETCH(QString, control);
        QFETCH(int, kept);
        page->prepare(change(1, 2, QStringLiteral("张三")), 2);
        QWidget* w = page->findChild<QWidget*>(control);
        QVERIFY(w);
        auto* box = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            box = combo->lineEdit();
        QVERIFY(box);
        box->clear();
        QTest::keyClicks(box, QString(60, QLatin1Char('x')));
        QCOMPARE(box->text().size(), kept);
    }

    // 张三 (男, node image 1) saved as 女: in the same department the node
    // takes the new name only; moved, it is added anew with the image by sex
    void nodeAfterChange_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("image");
        QTest::newRow("same department") << QStringLiteral("2") << QStringLiteral("2E") << 1;
        QTest::newRow("another department") << QStringLiteral("1") << QStringLiteral("1E") << 49;
    }
    void nodeAfterChange()
    {
        QFETCH(QString, department);
        QFETCH(QString, parent);
        QFETCH(int, image);
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        page->txtName->setText(QStringLiteral("张三娘"));
        page->cmbSex->setCurrentIndex(1);
        page->txtBid->setText(department);
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(stored(QStringLiteral("Sex"), 1).toString(), QStringLiteral("女"));
        NavNode* node = MainTree()->GetNodeIndex(QStringLiteral("1F"));
        QVERIFY(node);
        QCOMPARE(node->text(0), QStringLiteral("张三娘"));
        QCOMPARE(parentOf(QStringLiteral("1F")), parent);
        QCOMPARE(NavTree::nodeImage(node), image);
    }

    void changeOfDeletedEmployeeFails()
    {
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        Db::exec(QStringLiteral("Delete From Employee Where ID=1"));
        QString error;
        QCOMPARE(PageRun::save(*page, m, &error), Saved::Failed);
        QCOMPARE(error, QStringLiteral("该员工已经不存在"));
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    // two clerks at once: the department's delete holds its lock while an
    // employee is added to it or moved into it; the save waits for it and
    // then finds the department gone
    void departmentDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("move") << false;
    }
    void departmentDeletedMeanwhile()
    {
        QFETCH(bool, adding);
        const qint64 empty = Rows::department({.name = QStringLiteral("空部门")});
        const EditorMembers m = adding ? addTo(empty) : change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        if (adding)
            page->txtName->setText(QStringLiteral("孙七"));
        else
            page->txtBid->setText(QString::number(empty));
        QString error;
        Saved saved = Saved::Done;
        const Race race = raceSecondClerkFirst(
            run->set,
            [&](QSqlDatabase db) { Clerk::remove(db, QStringLiteral("Branch"), QStringLiteral("ID=?"), empty); },
            [&] { saved = PageRun::save(*page, m, &error); });
        QCOMPARE(race.secondError, QString());
        if (run->set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(saved, Saved::Failed);
        QCOMPARE(error, QStringLiteral("该部门已经不存在"));
        QCOMPARE(PageRun::count(QStringLiteral("Select Count(*) From Employee Where Branch=?"), {empty}), 0);
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    void departedShowsDepartureWithoutSave()
    {
        Db::exec(QStringLiteral("Update Employee Set DimissionDate=?, DimissionType=?, DimissionWhys=? Where ID=4"),
                 {Db::dateValue(QDate(2009, 1, 15)), QStringLiteral("主动离职"), QStringLiteral("回老家")});
        const EditorMembers m = change(4, 0, QStringLiteral("赵六"));
        page->prepare(m, 2);
        QVERIFY(!page->canSave());
        QVERIFY(!page->DTP5->isHidden());
        QCOMPARE(page->DTP5->date(), QDate(2009, 1, 15));
        QCOMPARE(page->cmbDimissionType->currentText(), QStringLiteral("主动离职"));
        QCOMPARE(page->txtDimissionWhys->text(), QStringLiteral("回老家"));
        QVERIFY(page->cmdEother[0]->isEnabled());
        QVERIFY(page->cmdOut->isEnabled());
        QCOMPARE(PageRun::save(*page, m), Saved::Refused);
        // the next employee in service shows none of it and may be saved
        page->prepare(change(1, 2, QStringLiteral("张三")), 2);
        QVERIFY(page->canSave());
        QVERIFY(page->DTP5->isHidden());
    }

    void missingEmployeeOffersNoSave()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, page->prepare(change(99, 2, QStringLiteral("无")), 2));
        QVERIFY(!page->canSave());
    }

    void identityAutofill_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("valid") << QStringLiteral("11010519491231002X") << QStringLiteral("1949-12-31") << QStringLiteral("女") << QStringLiteral("北京") << QStringLiteral("") << 0;
        QTest::newRow("15 ending X") << QStringLiteral("11010549123100X") << QStringLiteral("1949-12-31") << QStringLiteral("女") << QStringLiteral("北京") << QStringLiteral("") << 0;
        QTest::newRow("unknown region") << QStringLiteral("99010519800101001X") << QStringLiteral("1980-01-01") << QStringLiteral("男") << QStringLiteral("未知") << QStringLiteral("") << 0;
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("原") << QStringLiteral("男") << QStringLiteral("原") << QStringLiteral("身份证号码不能为空") << int(Ui::Icon::Exclamation);
        QTest::newRow("length") << QStringLiteral("123") << QStringLiteral("原") << QStringLiteral("男") << QStringLiteral("原") << QStringLiteral("身份证号码必须为15位或18位") << int(Ui::Icon::Critical);
        QTest::newRow("fake") << QStringLiteral("110105194912310021") << QStringLiteral("原") << QStringLiteral("男") << QStringLiteral("原") << QStringLiteral("虚假身份证号码") << int(Ui::Icon::Critical);
        QTest::newRow("minor") << QStringLiteral("310101200606010045") << QStringLiteral("2006-06-01") << QStringLiteral("女") << QStringLiteral("上海") << QStringLiteral("未成年人身份证号码")
                               << int(Ui::Icon::Exclamation);
    }
    void identityAutofill()
    {
        QFETCH(QString, number);
        QFETCH(QString, birthday);
        QFETCH(QString, sex);
        QFETCH(QString, native);
        QFETCH(QString, message);
        QFETCH(int, icon);
        page->prepare(addTo(2), 2);
        page->txtBirthday->setText(QStringLiteral("原"));
        page->txtNative->setText(QStringLiteral("原"));
        page->txtRnumber->setText(number);
        page->txtRnumber_LostFocus();
        QCOMPARE(page->txtBirthday->text(), birthday);
        QCOMPARE(page->cmbSex->currentText(), sex);
        QCOMPARE(page->txtNative->text(), native);
        if (message.isEmpty()) {
            QVERIFY(ui().messages.isEmpty());
        } else {
            QCOMPARE(ui().messages.size(), 1);
            QVERIFY(ui().lastText().startsWith(message));
            QCOMPARE(int(ui().messages.last().icon), icon);
        }
    }

    void checkButtonIcons_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("icon");
        QTest::newRow("real") << QStringLiteral("11010519491231002X") << int(Ui::Icon::Information);
        QTest::newRow("minor") << QStringLiteral("310101200606010045") << int(Ui::Icon::Exclamation);
        QTest::newRow("empty") << QStringLiteral(" ") << int(Ui::Icon::Exclamation);
        QTest::newRow("length") << QStringLiteral("1") << int(Ui::Icon::Critical);
        QTest::newRow("fake") << QStringLiteral("110105194912310021") << int(Ui::Icon::Critical);
    }
    void checkButtonIcons()
    {
        QFETCH(QString, number);
        QFETCH(int, icon);
        page->prepare(addTo(2), 2);
        page->txtBirthday->setText(QStringLiteral("原"));
        page->txtRnumber->setText(number);
        page->cmdTest_Click();
        QCOMPARE(ui().messages.size(), 1);
        QCOMPARE(int(ui().messages.last().icon), icon);
        QCOMPARE(page->txtBirthday->text(), QStringLiteral("原"));   // the button fills nothing
    }

    // the empty 身份证 box is left when the focus goes to another control;
    // a message box, a menu or another program in front of the window is no
    // leaving
    void leavingTheNumberBox_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("messages");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << 1;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << 1;
        QTest::newRow("click") << int(Qt::MouseFocusReason) << 1;
        QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << 0;
        QTest::newRow("pop-up menu") << int(Qt::PopupFocusReason) << 0;
    }
    void leavingTheNumberBox()
    {
        QFETCH(int, reason);
        QFETCH(int, messages);
        page->prepare(addTo(2), 2);
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(page->txtRnumber, &out);
        QCOMPARE(ui().messages.size(), messages);
    }

    // a click on 验证 with the cursor in the 身份证 box: the box's leave
    // handler first, then the button's message. The leave message is a modal
    // box that takes the mouse's release; the button's click still follows.
    void checkClickAfterLeave_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        // with no message the release reaches the button
        const QString empty = QStringLiteral("身份证号码不能为空");
        QTest::newRow("refused") << QString() << QStringList{empty, empty};
        QTest::newRow("valid") << QStringLiteral("11010519491231002X")
                               << QStringList{QStringLiteral("真实身份证号码 \r\n祖籍:北京\r\n性别:女 \r\n生日:1949-12-31 \r\n年龄:59.42")};
    }
    void checkClickAfterLeave()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, messages);
        // the message box of the leave handler, which the release reaches
        struct ModalBoxUi : RecordingUi {
            QWidget box;
            Ui::Answer message(QWidget* p, const QString& text, Ui::Icon icon, Ui::Buttons buttons,
                               const QString& title) override
            {
                box.show();
                QTest::mouseRelease(&box, Qt::LeftButton);
                box.hide();
                return RecordingUi::message(p, text, icon, buttons, title);
            }
        };
        {
            ModalBoxUi modal;
            modal.clock = ui().clock;
            page->prepare(addTo(2), 2);
            page->txtRnumber->setText(number);
            page->show();
            QVERIFY(QTest::qWaitForWindowActive(page.get()));
            page->txtRnumber->setFocus();
            QVERIFY(page->txtRnumber->hasFocus());
            QTest::mousePress(page->cmdTest, Qt::LeftButton);
            if (modal.messages.isEmpty())
                QTest::mouseRelease(page->cmdTest, Qt::LeftButton);
            QTRY_COMPARE(modal.texts(), messages);
            QVERIFY(!page->cmdTest->isDown());
        }
        Ui::setBackend(&ui());
    }

    void seniorityUpdate()
    {
        Db::exec(QStringLiteral("Update Employee Set TempWorktime=?, Workyear=0 Where ID=1"), {Db::dateValue(QDate(2008, 12, 10))});
        Db::exec(QStringLiteral("Update Employee Set TempWorktime=?, Workyear=0 Where ID=4"), {Db::dateValue(QDate(2001, 1, 1))});
        Db::exec(QStringLiteral("Update Employee Set Workyear=7 Where ID=2"));
        page->prepare(change(3, 1, QStringLiteral("王五")), 2);
        QVERIFY(!page->cmdWorkyearTest->isHidden());
        page->txtTempWorktime->setText(QStringLiteral("2005-5-5"));
        QCOMPARE(page->txtWorkyear->text(), QStringLiteral("4"));
        page->txtTempWorktime->setText(QStringLiteral("不是日期"));
        QCOMPARE(page->txtWorkyear->text(), QStringLiteral("4"));
        page->txtTempWorktime->setText(QStringLiteral("2007-01-01"));
        page->cmdWorkyearTest_Click();
        QCOMPARE(ui().lastText(), QStringLiteral("工龄更新完毕"));
        QCOMPARE(ui().messages.last().icon, Ui::Icon::Information);
        QCOMPARE(stored(QStringLiteral("Workyear"), 1).toLongLong(), 1);
        QCOMPARE(stored(QStringLiteral("Workyear"), 4).toLongLong(), 8);   // departed too
        QCOMPARE(stored(QStringLiteral("Workyear"), 2).toLongLong(), 7);   // no start date
        QCOMPARE(page->txtWorkyear->text(), QStringLiteral("2"));
        QCOMPARE(PageRun::peopleLogs(), 0);
    }

    void seniorityHiddenReadOnly()
    {
        Db::exec(QStringLiteral("Update Employee Set TempWorktime=?, Workyear=0 Where ID=1"), {Db::dateValue(QDate(2008, 12, 10))});
        page->prepare(change(1, 2, QStringLiteral("张三")), 1);
        QVERIFY(page->cmdWorkyearTest->isHidden());
        page->cmdWorkyearTest_Click();
        QCOMPARE(stored(QStringLiteral("Workyear"), 1).toLongLong(), 0);
    }

    void sectionButtons_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("refused");
        QTest::newRow("write") << QStringLiteral("11,") << false;
        QTest::newRow("read") << QStringLiteral("14,") << false;
        QTest::newRow("none") << QStringLiteral("") << true;
    }
    void sectionButtons()
    {
        QFETCH(QString, rights);
        QFETCH(bool, refused);
        page->prepare(change(1, 2, QStringLiteral("张三")), 2);
        ManPopedom = rights;
        for (int i = 0; i <= 10; ++i) {
            auto* b = page->findChild<QPushButton*>(QStringLiteral("cmdEother_%1").arg(i));
            QVERIFY(b);
            ui().clear();
            // with the right, the record sections window opens on the button's tab
            QString opened;
            if (!refused)
                onNextModal([&](QWidget* modal) {
                    auto* tabs = modal->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
                    opened = QStringLiteral("%1 %2").arg(modal->objectName()).arg(tabs ? tabs->currentIndex() : -1);
                    modal->close();
                });
            b->click();
            QCOMPARE(opened, refused ? QString() : QStringLiteral("frmEmployee1 %1").arg(i));
            QCOMPARE(ui().messages.size(), refused ? 1 : 0);
            if (refused)
                QCOMPARE(ui().lastText(), NoRightMsg);
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void pictures_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("warned");
        QTest::newRow("17000") << qint64(17000) << false;
        QTest::newRow("17001") << qint64(17001) << true;
    }
    void pictures()
    {
        QFETCH(qint64, size);
        QFETCH(bool, warned);
        const QString path = pictureFile(QDir(dir.path()), QStringLiteral("p.bmp"), size);
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        ui().openFiles.enqueue(path);
        page->picture->cmdSelect->click();
        QCOMPARE(ui().fileDialogs.last().title, QStringLiteral("打开图形文件"));
        QCOMPARE(ui().messages.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(ui().lastText(), QStringLiteral("选择文件大小不能大于16K,否则容易造成数据库崩溃"));
            QCOMPARE(ui().messages.last().icon, Ui::Icon::Exclamation);
        }
        QCOMPARE(page->picture->pending(), path);
        QVERIFY(!page->picture->shown().isNull());
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(stored(QStringLiteral("Pic"), 1).toByteArray().size(), size);
    }

    void cancelledDialogKeepsStoredPicture()
    {
        const QByteArray old = [&] {
            QFile f(pictureFile(QDir(dir.path()), QStringLiteral("old.bmp"), 3000));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        Db::exec(QStringLiteral("Update Employee Set Pic=? Where ID=1"), {old});
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        QVERIFY(!page->picture->shown().isNull());
        ui().openFiles.enqueue(pictureFile(QDir(dir.path()), QStringLiteral("new.bmp"), 4000));
        page->picture->selectPicture();
        QVERIFY(!page->picture->pending().isEmpty());
        ui().openFiles.enqueue(QString());   // the clerk cancels the second choice
        page->picture->selectPicture();
        QVERIFY(page->picture->pending().isEmpty());
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(stored(QStringLiteral("Pic"), 1).toByteArray(), old);
    }

    void notAPictureIsNotPending()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("text.jpg"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("no picture here");
        f.close();
        page->prepare(change(1, 2, QStringLiteral("张三")), 2);
        ui().openFiles.enqueue(path);
        page->picture->selectPicture();
        QVERIFY(page->picture->pending().isEmpty());
        QCOMPARE(ui().lastText(), QStringLiteral("cmdSelectPic_Click的错误为:无法读取图片 ") + path);
    }

    void camera_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<bool>("pending");
        QTest::newRow("photo") << int(CameraResult::Written) << true << true;
        QTest::newRow("cancelled") << int(CameraResult::Cancelled) << false << false;
        QTest::newRow("says written, no file") << int(CameraResult::Written) << false << false;
        QTest::newRow("no camera") << int(CameraResult::NoCamera) << false << false;
    }
    void camera()
    {
        QFETCH(int, result);
        QFETCH(bool, writes);
        QFETCH(bool, pending);
        QString target;
        CameraComponent() = [&](QWidget*, const QString& path) {
            target = path;
            if (writes) {
                QImage img(8, 8, QImage::Format_RGB32);
                img.fill(Qt::blue);
                img.save(path, "JPG");
            }
            return CameraResult(result);
        };
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        // a capture left from an earlier run must not pass for a new one
        pictureFile(QDir(AppPath), QStringLiteral("123.jpg"), 100);
        page->picture->cmdCamera->click();
        // the camera writes 123.jpg in the program folder
        QCOMPARE(target, AppPath + QStringLiteral("123.jpg"));
        QCOMPARE(!page->picture->pending().isEmpty(), pending);
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QCOMPARE(!stored(QStringLiteral("Pic"), 1).toByteArray().isEmpty(), pending);
        QVERIFY(ui().messages.isEmpty());
    }

    void saveAsWritesBitmapThatSaveStores()
    {
        const EditorMembers m = change(1, 2, QStringLiteral("张三"));
        page->prepare(m, 2);
        ui().openFiles.enqueue(pictureFile(QDir(dir.path()), QStringLiteral("a.bmp"), 2000));
        page->picture->selectPicture();
        const QString out = QDir(dir.path()).filePath(QStringLiteral("out.bmp"));
        ui().saveFiles.enqueue(out);
        page->picture->cmdSave->click();
        QCOMPARE(ui().lastText(), QStringLiteral("保存成功"));
        QCOMPARE(page->picture->pending(), out);
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(stored(QStringLiteral("Pic"), 1).toByteArray(), f.readAll());
    }

    // another record's load drops the pending picture
    void loadDropsPending()
    {
        page->prepare(change(1, 2, QStringLiteral("张三")), 2);
        ui().openFiles.enqueue(pictureFile(QDir(dir.path()), QStringLiteral("b.bmp"), 2000));
        page->picture->selectPicture();
        const EditorMembers m = change(3, 1, QStringLiteral("王五"));
        page->prepare(m, 2);
        QVERIFY(page->picture->pending().isEmpty());
        QCOMPARE(PageRun::save(*page, m), Saved::Done);
        QVERIFY(stored(QStringLiteral("Pic"), 3).toByteArray().isEmpty());
    }
};

LARKSPAN_DB_TEST_MAIN(TestEmployees)
#include "test_employees.moc"
