// The width setting of the tree panel: what 保存 accepts, what it writes to
// config.ini and to TreeWidth, and what 退出 leaves alone.
#include "TestSupport.h"

#include "mainwindow/frmSetWidth.h"

#include "common/ProfileFile.h"
#include "common/mdlVariable.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using Fixture::RecordingUi;

// Drives the dialog through its own buttons and checks each outcome in three places: the global
// TreeWidth, the Width key of the ini file and the messages caught by RecordingUi. Before each
// test init() points IniFile at a file in the temporary folder and sets TreeWidth to 3555, so an
// unchanged 3555 together with an empty stored() means that nothing was saved. RecordingUi is
// created before the dialog so that it is in place for whatever the dialog says.
class TestSetWidth : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString stored() const { return Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("Width")); }

private slots:
    void init()
    {
        IniFile = m_dir.filePath(QStringLiteral("config.ini"));
        QFile::remove(IniFile);
        // A second key in the same section gives options() something to find again after the save;
        // a save that rewrote the whole file would lose it.
        Profile::write(IniFile, QStringLiteral("DataBase"), QStringLiteral("Type"), QStringLiteral("19790407"));
        TreeWidth = 3555;
    }

    void options()
    {
        RecordingUi ui;
        frmSetWidth d;
        QCOMPARE(d.windowTitle(), QStringLiteral("模块显示区宽度设置"));
        QCOMPARE(d.txtWidth->text(), QStringLiteral("3555"));
        // Neither option is checked on opening, although the text already equals the 3555 that
        // Option1_0 fills in.
        QVERIFY(!d.Option1_0->isChecked() && !d.Option1_1->isChecked());
        d.Option1_1->click();
        QCOMPARE(d.txtWidth->text(), QStringLiteral("4555"));
        QVERIFY(stored().isEmpty());   // nothing is saved yet
        d.Option1_0->click();
        QCOMPARE(d.txtWidth->text(), QStringLiteral("3555"));
        d.Option1_1->click();
        d.cmdSave->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(stored(), QStringLiteral("4555"));
        QCOMPARE(TreeWidth, qint64(4555));
        QVERIFY(ui.messages.isEmpty());
        // the other keys of the file survive
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("Type")), QStringLiteral("19790407"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("width");
        QTest::newRow("empty") << "" << "请输入数字" << qint64(3555);
        QTest::newRow("letters") << "abc" << "请输入数字" << qint64(3555);
        QTest::newRow("digits then letters") << "12px" << "请输入数字" << qint64(3555);
        QTest::newRow("thousands separator") << "4,555" << "请输入数字" << qint64(3555);
        QTest::newRow("beyond the range") << "99999999999" << "请输入数字" << qint64(3555);
        QTest::newRow("zero") << "0" << "不能小于或等于0" << qint64(3555);
        QTest::newRow("negative") << "-5" << "不能小于或等于0" << qint64(3555);
        QTest::newRow("rounds to zero") << "0.4" << "不能小于或等于0" << qint64(3555);
        QTest::newRow("plain") << "5000" << "" << qint64(5000);
        QTest::newRow("blanks around") << " 4000 " << "" << qint64(4000);
        // A tie goes to the even neighbour: 3555.5 lies between 3555 and 3556 and gives 3556,
        // while 4554.5 gives 4554. Rounding ties upwards would pass the first row and fail the
        // second with 4555.
        QTest::newRow("half up to even") << "3555.5" << "" << qint64(3556);
        QTest::newRow("half down to even") << "4554.5" << "" << qint64(4554);
    }
    void save()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(qint64, width);
        RecordingUi ui;
        frmSetWidth d;
        d.show();
        d.txtWidth->setText(typed);
        d.cmdSave->click();
        QCOMPARE(TreeWidth, width);
        if (message.isEmpty()) {
            QVERIFY(ui.messages.isEmpty());
            // The file keeps the trimmed text and not the rounded number: for "3555.5" TreeWidth
            // becomes 3556 but the key reads 3555.5.
            QCOMPARE(stored(), typed.trimmed());   // the text as typed
            QVERIFY(!d.isVisible());
        } else {
            QCOMPARE(ui.texts(), QStringList({message}));
            QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
            QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
            QVERIFY(stored().isEmpty());
            // A refused entry leaves the dialog open for correction. This check, and its opposite
            // above, mean something only because the dialog was shown first.
            QVERIFY(d.isVisible());
        }
    }

    void cancelChangesNothing()
    {
        RecordingUi ui;
        frmSetWidth d;
        d.show();
        d.txtWidth->setText(QStringLiteral("9000"));
        d.cmdCancel->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(TreeWidth, qint64(3555));
        QVERIFY(stored().isEmpty());
        QVERIFY(ui.messages.isEmpty());
    }
};

QTEST_MAIN(TestSetWidth)
#include "test_setwidth.moc"
