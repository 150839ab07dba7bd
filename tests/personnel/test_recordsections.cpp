// The record sections window: opened from the editor's section buttons on
// its tab and at the editor's level, the ten sections saved with one log
// row, a departed employee's window that saves nothing, and the certificate
// tab: add, rename, new picture, delete, the refusals, and the list changed
// only by a write that went through.
#include "LogRows.h"
#include "MainWindowRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "assets/EmployeePage.h"
#include "personnel/RecordSections.h"
#include "personnel/frmEmployee1.h"

#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Fixture;

namespace {

// The format is given as "BMP", so the content is a bitmap whatever the name's extension. A bitmap
// loses no colour, which lets the tests compare a pixel exactly with the colour passed in.
QString pictureFile(const QTemporaryDir& dir, const QString& name, Qt::GlobalColor color)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir.filePath(name);
    img.save(path, "BMP");
    return path;
}

// Used to hold the pic column against the file byte for byte: a picture encoded anew on its way to
// the table would fail even if it looked the same.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reads the widget, not the table. Tests pair it with certificates() to see that the list and the
// stored rows agree after a write or a refusal.
QStringList listed(const frmEmployee1& w)
{
    QStringList out;
    for (int i = 0; i < w.listCertificate->count(); ++i)
        out << w.listCertificate->item(i)->text();
    return out;
}

qint64 certificates(qint64 eid)
{
    return Db::scalar(QStringLiteral("Select Count(*) From Certificate Where EID=?"), {eid}).toLongLong();
}

} // namespace

class TestRecordSections : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowRun> run;
    // Kept as a member so that the window outlives open() and the reference it returns. A second
    // open() in one test destroys the earlier window and leaves its reference dangling.
    std::unique_ptr<frmEmployee1> w;
    // One folder serves every test of the object, so files stay from test to test; a test that
    // reuses a name overwrites the file.
    QTemporaryDir dir;

    // Valid only between init() and cleanup(), as each test gets a new run.
    RecordingUi& ui() { return run->ui; }
    // Takes the level before the tab, while showEmployee takes the tab before the level: open(1,
    // 2, 5) is employee 1 at level 2 on tab 5. Shown without a modal loop, so the test goes on
    // with the window on screen.
    frmEmployee1& open(qint64 eid, int level = 2, int tab = 0)
    {
        w = std::make_unique<frmEmployee1>();
        w->showEmployee(eid, tab, level);
        w->show();
        return *w;
    }

private slots:
    // After this the tests count on employees 1, 2 and 4 being there, 4 as the departed one, and
    // on 99 being absent.
    void init()
    {
        run = std::make_unique<MainWindowRun>();
        loginWithAllRights();
        Rows::sampleCompany();
        run->open(1);
    }
    void cleanup()
    {
        // The window goes first, while the run it was opened under still exists.
        w.reset();
        run.reset();
    }

    // the editor's buttons open the window on their own tab, for the shown
    // employee, at the level the editor was opened with
    void openedFromTheEditor_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("level");
        QTest::newRow("证件扫描") << 5 << 2;
        QTest::newRow("工作简历 read-only") << 0 << 1;
    }
    void openedFromTheEditor()
    {
        QFETCH(int, index);
        QFETCH(int, level);
        // Stored before the window opens. Both data rows check this text, so the sections must
        // load whichever tab is opened.
        Db::exec(QStringLiteral("Update Employee Set Job=? Where ID=2"), {QStringLiteral("一九九九年起")});
        std::unique_ptr<EmployeePage> page(static_cast<EmployeePage*>(MakeEmployeePage(nullptr)));
        EditorMembers m;
        m.Key = QStringLiteral("F");
        // ID1 is the number expected as the window's EID; ID2 differs, so taking the wrong one
        // fails the check.
        m.ID1 = QStringLiteral("2");
        m.ID2 = QStringLiteral("3");
        m.sName = QStringLiteral("李四");
        page->prepare(m, level);
        // A failed check inside the handler leaves only the handler, and a handler that never ran
        // checks nothing. The flag, set once the window's type is confirmed, makes the test fail
        // in both cases.
        bool seen = false;
        // Has to be in place before the click that opens the window, and closes the window itself
        // through cmdCancel.
        onNextModal([&](QWidget* modal) {
            auto* sections = qobject_cast<frmEmployee1*>(modal);
            QVERIFY(sections);
            seen = true;
            QCOMPARE(sections->EID, 2);
            // centred on the screen, not over the editor
            const QPoint centre = modal->screen()->availableGeometry().center();
            // The distances across and down are added: 2 and 2 pixels off pass, 3 and 2 do not.
            QVERIFY2((modal->frameGeometry().center() - centre).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("centred at %1,%2")
                                    .arg(modal->frameGeometry().center().x())
                                    .arg(modal->frameGeometry().center().y())));
            QCOMPARE(sections->SSTab1->currentIndex(), index);
            QCOMPARE(sections->SSTab1->tabText(index), index == 5 ? QStringLiteral("证件扫描") : QStringLiteral("工作简历"));
            QCOMPARE(sections->txtJob->toPlainText(), QStringLiteral("一九九九年起"));
            // isHidden() asks whether the button itself was hidden. isVisible() would also be
            // false for a button on a tab that is not current, and so could not tell the two
            // levels apart.
            QCOMPARE(sections->cmdOk->isHidden(), level == 1);
            QCOMPARE(sections->cmdOpt[0]->isHidden(), level == 1);
            QVERIFY(!sections->cmdselect->isHidden());
            sections->cmdCancel->click();
        });
        page->cmdEother[index]->click();
        QVERIFY(seen);
        QVERIFY(ui().messages.isEmpty());
    }

    void savingTheSections()
    {
        frmEmployee1& f = open(1);
        const auto& sections = RecordSections::Sections();
        QCOMPARE(f.sections.size(), 10);
        for (size_t i = 0; i < sections.size(); ++i) {
            QCOMPARE(f.sections[int(i)]->objectName(), sections[i].control);
            QCOMPARE(f.SSTab1->tabText(sections[i].tab), sections[i].caption);
            // Each box gets its own text, 文0 to 文9, so two sections stored in each other's columns
            // would show.
            f.sections[int(i)]->setPlainText(QStringLiteral("文%1").arg(i));
        }
        // The last section loses its 文9 again; the loop over the stored columns therefore stops at
        // index 8 and Memo is checked apart.
        f.txtMemo->clear();
        f.cmdOk->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(ui().messages.isEmpty());
        const auto row = Db::rows(QStringLiteral("Select * From Employee Where ID=1")).front();
        for (size_t i = 0; i + 1 < sections.size(); ++i)
            QCOMPARE(Db::text(row, sections[i].column), QStringLiteral("文%1").arg(i));
        // an empty box stores an empty text, not Null
        QCOMPARE(Db::field(row, QStringLiteral("Memo")).isNull(), false);
        // In SQL a Null is not equal to '', so the count is 1 only when an empty text was stored.
        QCOMPARE(Db::scalar(QStringLiteral("Select Count(*) From Employee Where ID=1 And Memo=''")).toLongLong(), 1);
        QCOMPARE(LogRows::last(),
                 QStringLiteral("人员登记|修改|【修改】 工作简历:文0 教育简历:文1 家庭成员:文2 备用联系:文3 卡证信息:文4 "
                                "奖罚记录:文5 培训记录:文6 任职记录:文7 调薪记录:文8 其他备注:"));
    }

    // 赵六 has departed: nothing of his can be saved, a certificate chosen
    // in the list included
    void departedEmployee()
    {
        Rows::certificate({.employee = 4, .name = QStringLiteral("驾照")});
        const qint64 logs = LogRows::count();
        frmEmployee1& f = open(4);
        QVERIFY(!f.cmdOk->isEnabled());
        QVERIFY(!f.cmdOpt[0]->isEnabled());
        f.listCertificate->setCurrentRow(0);
        // As these tests see it, mode() is 3 with a listed certificate chosen, 1 while adding, 2
        // once an add is saved or cancelled, and 0 after a delete.
        QCOMPARE(f.mode(), 3);
        QCOMPARE(f.txtCertificate->text(), QStringLiteral("驾照"));
        QVERIFY(!f.cmdOpt[1]->isEnabled());
        QVERIFY(!f.cmdOpt[2]->isEnabled());
        // click() does nothing on a disabled button, so the handlers are called directly: they
        // must refuse by themselves, not rely on the buttons' state.
        f.cmdOk_Click();
        f.cmdOpt_Click(2);
        QCOMPARE(certificates(4), 1);
        QCOMPARE(LogRows::count(), logs);
    }

    void unknownEmployee()
    {
        frmEmployee1& f = open(99);
        QCOMPARE(ui().lastText(), QStringLiteral("Form_Load的错误为:该员工已经不存在"));
        QVERIFY(!f.cmdOk->isEnabled());
        QVERIFY(!f.cmdOpt[0]->isEnabled());
    }

    void blankNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void blankNamesAreRefused()
    {
        QFETCH(QString, name);
        frmEmployee1& f = open(1, 2, 5);
        // cmdOpt[0] starts an add and, pressed again, cancels it; cmdOpt[1] saves and cmdOpt[2]
        // deletes.
        f.cmdOpt[0]->click();
        QCOMPARE(f.mode(), 1);
        QCOMPARE(f.cmdOpt[0]->text(), QStringLiteral("取消增加"));
        f.txtCertificate->setText(name);
        f.cmdOpt[1]->click();
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("证件名称不能为空")});
        QCOMPARE(ui().messages.first().icon, Ui::Icon::Critical);
        QCOMPARE(certificates(1), 0);
        // 取消增加 leaves the list as it was
        f.cmdOpt[0]->click();
        QCOMPARE(f.mode(), 2);
        QCOMPARE(f.cmdOpt[0]->text(), QStringLiteral("增加"));
        QVERIFY(listed(f).isEmpty());
    }

    // add without a picture, choose it, rename it with a new picture, refuse
    // a delete under another name, delete it
    void certificateLife()
    {
        const qint64 logs = LogRows::count();
        frmEmployee1& f = open(1, 2, 5);
        f.cmdOpt[0]->click();
        // The leading blank is deliberate: it must come back in the list, the table and the box,
        // so a name is not trimmed when stored.
        f.txtCertificate->setText(QStringLiteral(" 驾照"));
        f.cmdOpt[1]->click();
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("保存成功")});
        QCOMPARE(f.mode(), 2);
        QCOMPARE(listed(f), QStringList{QStringLiteral(" 驾照")});
        auto rows = Db::rows(QStringLiteral("Select Name, pic From Certificate Where EID=1"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(Db::text(rows.front(), QStringLiteral("Name")), QStringLiteral(" 驾照"));
        QVERIFY(rows.front().value(QStringLiteral("pic")).isNull());

        f.listCertificate->setCurrentRow(0);
        QCOMPARE(f.mode(), 3);
        QCOMPARE(f.txtCertificate->text(), QStringLiteral(" 驾照"));
        QVERIFY(f.cmdOpt[2]->isEnabled());
        const QString picture = pictureFile(dir, QStringLiteral("card.bmp"), Qt::blue);
        // The queue answers the next open dialog, so the path must be in it before the button is
        // clicked.
        ui().openFiles.enqueue(picture);
        f.cmdselect->click();
        QCOMPARE(ui().fileDialogs.last().title, QStringLiteral("打开图形文件"));
        QCOMPARE(f.pendingPicture(), picture);
        f.txtCertificate->setText(QStringLiteral("驾驶证"));
        ui().clear();
        f.cmdOpt[1]->click();
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("保存成功")});
        QCOMPARE(listed(f), QStringList{QStringLiteral("驾驶证")});
        rows = Db::rows(QStringLiteral("Select Name, pic From Certificate Where EID=1"));
        QCOMPARE(Db::text(rows.front(), QStringLiteral("Name")), QStringLiteral("驾驶证"));
        QCOMPARE(rows.front().value(QStringLiteral("pic")).toByteArray(), bytesOf(picture));

        // chosen again, the stored picture shows
        f.listCertificate->setCurrentRow(-1);
        // Setting a row that is already current emits no signal; going through -1 makes this a
        // real change, which loads the picture from the table.
        f.listCertificate->setCurrentRow(0);
        QCOMPARE(f.shownPicture().toImage().pixelColor(0, 0), QColor(Qt::blue));

        // A delete needs the name in the box to match the chosen certificate. The single message
        // below shows that the question is not even asked.
        f.txtCertificate->setText(QStringLiteral("护照"));
        ui().clear();
        f.cmdOpt[2]->click();
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("证件名称不符")});
        QCOMPARE(certificates(1), 1);

        f.txtCertificate->setText(QStringLiteral("驾驶证"));
        ui().clear();
        // This answer serves one question only. The second click finds the queue empty and its
        // delete goes through.
        ui().answers.enqueue(Ui::Answer::Cancel);
        f.cmdOpt[2]->click();
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("是否删除证件")});
        QCOMPARE(certificates(1), 1);
        f.cmdOpt[2]->click();
        QCOMPARE(certificates(1), 0);
        QVERIFY(listed(f).isEmpty());
        QCOMPARE(f.mode(), 0);
        QVERIFY(f.shownPicture().isNull());
        // certificates are written without log rows
        QCOMPARE(LogRows::count(), logs);
    }

    // a certificate added while another clerk deletes the employee waits for
    // the employee's lock and is refused: no certificate of a deleted employee
    void certificateOfAnEmployeeDeletedMeanwhile()
    {
        frmEmployee1& f = open(1, 2, 5);
        f.cmdOpt[0]->click();
        f.txtCertificate->setText(QStringLiteral("驾驶证"));
        ui().clear();
        // The first function is the other clerk's delete on a connection of its own, the second
        // this window's save. The window was opened before, so it still shows the employee as
        // present.
        const Race race = raceSecondClerkFirst(
            run->set, [](QSqlDatabase db) { Clerk::remove(db, QStringLiteral("Employee"), QStringLiteral("ID=?"), 1); },
            [&] { f.cmdOpt[1]->click(); });
        // If the other clerk's delete had failed, the refusal below would prove nothing.
        QCOMPARE(race.secondError, QString());
        if (run->set.kind() == DbKind::PostgreSQL)
            QVERIFY(race.firstWaited);
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("cmdOpt_Click的错误为:该员工已经不存在")});
        QCOMPARE(certificates(1), 0);
        QVERIFY(listed(f).isEmpty());
    }

    // 上传图片 of a certificate: a file of any size is taken whole without a
    // warning (unlike the editor's photo); a file that is no picture is
    // reported and not taken
    void choosingAPicture_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("above the size limit") << true;
        QTest::newRow("no picture") << false;
    }
    void choosingAPicture()
    {
        QFETCH(bool, picture);
        // The name ends in .jpg while the picture row writes a bitmap into it, so the content and
        // not the extension must decide what is accepted.
        const QString path = dir.filePath(QStringLiteral("big.jpg"));
        if (picture) {
            QImage img(100, 100, QImage::Format_RGB32);
            img.fill(Qt::yellow);
            img.save(path, "BMP");
        } else {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("no picture here");
        }
        // At three bytes a pixel, 100 x 100 pixels make 30,000 bytes before any header, well above
        // 17000.
        QVERIFY(!picture || QFileInfo(path).size() > 17000);
        frmEmployee1& f = open(1, 2, 5);
        f.cmdOpt[0]->click();
        f.txtCertificate->setText(QStringLiteral("学位证"));
        ui().clear();
        ui().openFiles.enqueue(path);
        f.cmdselect->click();
        if (!picture) {
            QCOMPARE(ui().texts(), QStringList{QStringLiteral("cmdselect_Click的错误为:无法读取图片 ") + path});
            QVERIFY(f.pendingPicture().isEmpty());
            return;
        }
        QCOMPARE(ui().texts(), QStringList());
        QCOMPARE(f.pendingPicture(), path);
        f.cmdOpt[1]->click();
        QCOMPARE(Db::scalar(QStringLiteral("Select pic From Certificate Where EID=1")).toByteArray(), bytesOf(path));
    }

    // a picture file gone before 保存: the add is reported and the list
    // shows nothing that was not stored
    void failedAddLeavesTheList()
    {
        frmEmployee1& f = open(1, 2, 5);
        f.cmdOpt[0]->click();
        const QString picture = pictureFile(dir, QStringLiteral("gone.bmp"), Qt::red);
        ui().openFiles.enqueue(picture);
        f.cmdselect->click();
        // Choosing keeps only the path; the file is read on saving, so removing it here makes the
        // save itself fail.
        QFile::remove(picture);
        f.txtCertificate->setText(QStringLiteral("学位证"));
        f.cmdOpt[1]->click();
        QVERIFY(ui().lastText().startsWith(QStringLiteral("cmdOpt_Click的错误为:")));
        QVERIFY(listed(f).isEmpty());
        QCOMPARE(certificates(1), 0);
    }

    void savedPictureFile()
    {
        const QString source = pictureFile(dir, QStringLiteral("src.bmp"), Qt::green);
        Rows::certificate({.employee = 1, .name = QStringLiteral("身份证"), .pic = bytesOf(source)});
        // Level 1: a user who may not change certificates can still save a stored picture to a
        // file.
        frmEmployee1& f = open(1, 1, 5);
        QVERIFY(f.cmdOpt[1]->isHidden());
        f.listCertificate->setCurrentRow(0);
        const QString target = dir.filePath(QStringLiteral("copy.bmp"));
        ui().saveFiles.enqueue(target);
        f.cmdSave->click();
        QCOMPARE(ui().fileDialogs.last().title, QStringLiteral("保存图形文件"));
        QCOMPARE(ui().lastText(), QStringLiteral("保存成功"));
        QCOMPARE(QImage(target).pixelColor(0, 0), QColor(Qt::green));
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its generated .moc must be included
// below, or the meta-object code would be missing at link time.
LARKSPAN_DB_TEST_MAIN(TestRecordSections)
#include "test_recordsections.moc"
