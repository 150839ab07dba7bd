// The web-address register beyond the register contract: open to every user
// whatever their rights, its edit window's 访问网址 that opens the trimmed
// address through the program's seam and never a program file, and the
// exact log texts of an add and a delete.
#include "ReadBack.h"
#include "RegisterRun.h"
#include "Rows.h"
#include "TestSupport.h"

#include "admin/WebRegister.h"
#include "admin/frmWeb1.h"
#include "dialogs/RegisterListWindow.h"
#include "common/GridModel.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace Fixture;
using ReadBack::logRows;
using Fixture::RegisterRun::openRegister;

namespace {

// Ends the whole run with the control's name when it is not found, so callers can use the result
// without a null check.
template <typename T>
T* child(QWidget* w, const char* name)
{
    auto* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}
QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }

// Fills the fields directly, without key events. The address passes through the line edit's length
// limit of 50, so a longer one would arrive cut off.
void type(QWidget* e, const QString& address, const QString& kind, const QString& memo)
{
    child<QLineEdit>(e, "txtName")->setText(address);
    child<QComboBox>(e, "cmbType")->setEditText(kind);
    child<QPlainTextEdit>(e, "txtMemo")->setPlainText(memo);
}

} // namespace

class TestWeb : public AccountSetTest {
    Q_OBJECT
private slots:
    void init()
    {
        // Logs in without any right, so everything the tests manage to do shows that the register
        // asks for none. The level is a global and is set to 0 so that no earlier value can help.
        openSet({}, Login::NoRights);
        PopedomLevel = 0;
    }
    void cleanup()
    {
        closeSet();
    }

    // no right guards it: a user with none adds, changes and deletes
    void everyUserWorks()
    {
        const auto list = openRegister(QStringLiteral("frmWeb"));
        RegisterListWindow& w = *list;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("常用网址"));
        for (const char* name : {"cmdRefresh", "cmdAdd", "cmdDel", "cmdSave", "cmdExcel", "cmdCancel"})
            QVERIFY2(!button(&w, name)->isHidden(), name);
        QStringList buttons;
        int maxLength = 0;
        // Has to be registered before the click on cmdAdd, because that click does not return
        // until the modal window closes. What the callback gathers is compared after the click.
        onNextModal([&](QWidget* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("常用网址"));
            maxLength = child<QLineEdit>(e, "txtName")->maxLength();
            // Reads the order of the buttons from the layout, the second item in the layout around
            // cmdSave. If that item is no horizontal row the cast gives null, the loop is skipped
            // and the comparison of the names fails.
            auto* row = qobject_cast<QHBoxLayout*>(button(e, "cmdSave")->parentWidget()->layout()->itemAt(1)->layout());
            for (int i = 0; row && i < row->count(); ++i)
                if (QWidget* b = row->itemAt(i)->widget())
                    buttons << b->objectName();
            type(e, QStringLiteral("  www.example.cn  "), QStringLiteral("工具"), QStringLiteral("说明文字"));
            button(e, "cmdSave")->click();
        });
        button(&w, "cmdAdd")->click();
        QCOMPARE(maxLength, 50);
        QCOMPARE(buttons, (QStringList{"cmdURL", "cmdSave", "cmdCancel"}));
        QCOMPARE(ui->texts(), QStringList());
        // stored as typed, logged as typed
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Name FROM Web")).toString(), QStringLiteral("  www.example.cn  "));
        // The typed address keeps its two blanks on either side. The three blanks before 类型 are
        // therefore two from the address and one separator.
        QCOMPARE(logRows(), (QList<QStringList>{{"常用网址", "增加", "【增加】 网址:  www.example.cn   类型:工具 说明:说明文字"}}));
        QCOMPARE(w.grid().text(0, 1), QStringLiteral("  www.example.cn  "));
        QCOMPARE(w.grid().headerText(3), QStringLiteral("说明"));
        QCOMPARE(w.grid().columnWidthTwips(3), 4000);

        auto* M = child<QTableView>(&w, "M");
        // Deleting works on the current row, so one has to be chosen first. No answer is queued
        // for the question, and the deletion goes ahead.
        M->setCurrentIndex(M->model()->index(0, 1));
        button(&w, "cmdDel")->click();
        QCOMPARE(ui->texts(), QStringList{QStringLiteral("是否删除这个常用网址信息")});
        QCOMPARE(logRows().last(), (QStringList{"常用网址", "删除", "【删除】 网址:  www.example.cn   类型:工具 说明:说明文字"}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web")).toLongLong(), 0);
    }

    // 访问网址 opens the trimmed address, stores nothing; blanks are refused
    // and a program file on this computer is never started
    void visitAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("bare host") << QStringLiteral("  www.example.cn/a  ") << QStringLiteral("http://www.example.cn/a") << QString();
        QTest::newRow("full address") << QStringLiteral("https://example.cn/查询?q=a b") << QStringLiteral("https://example.cn/%E6%9F%A5%E8%AF%A2?q=a%20b") << QString();
        // The one case with a message: the text is empty after trimming. The later rows that open
        // nothing do so silently.
        QTest::newRow("blanks") << QStringLiteral("   ") << QString() << QStringLiteral("网址不能为空");
        // full-width blanks are text: handed on, nothing to open
        QTest::newRow("full-width blanks") << QStringLiteral("\u3000\u3000") << QString() << QString();
        QTest::newRow("shell text") << QStringLiteral("x; rm -rf /") << QString() << QString();
        // The names beginning with @ are markers. The real paths lie in a temporary directory that
        // exists only once the test runs, so the body swaps them in.
        QTest::newRow("program file") << QStringLiteral("@exe") << QString() << QString();
        QTest::newRow("document file") << QStringLiteral("@doc") << QStringLiteral("@doc") << QString();
    }
    void visitAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("run.sh"));
        const QString doc = dir.filePath(QStringLiteral("说明.txt"));
        for (const QString& p : {exe, doc}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("echo\n");
        }
        // The owner's execute permission is set on the script and not on the text file. That is
        // the difference by which one is refused and the other opened.
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (typed == QLatin1String("@exe"))
            typed = exe;
        if (typed == QLatin1String("@doc")) {
            typed = doc;
            // The file name has Chinese characters, so the expected address is the percent-encoded
            // file URL, not the plain path.
            opened = QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded);
        }
        const auto list = openRegister(QStringLiteral("frmWeb"));
        RegisterListWindow& w = *list;
        onNextModal([&](QWidget* e) {
            type(e, typed, QStringLiteral("工具"), QString());
            // Visiting comes first, then cancelling, so the empty table and log at the end show
            // that a visit by itself saves nothing.
            button(e, "cmdURL")->click();
            button(e, "cmdCancel")->click();
        });
        button(&w, "cmdAdd")->click();
        // The ui records addresses instead of starting a browser, so the comparison shows both
        // what was opened and that it was opened once.
        QCOMPARE(ui->opened, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Web")).toLongLong(), 0);
        QCOMPARE(logRows(), QList<QStringList>());
    }
};

LARKSPAN_DB_TEST_MAIN(TestWeb)
#include "test_web.moc"
