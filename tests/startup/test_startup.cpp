// The start window, config.ini, the login and the change-password window.
#include "TestSupport.h"

#include "common/PasswordHash.h"
#include "common/ProfileFile.h"
#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "mainwindow/frmMain.h"
#include "startup/frmConnect.h"
#include "startup/frmConnectting.h"
#include "startup/frmLogin.h"
#include "startup/frmPassword.h"
#include "tests/common/Unprivileged.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
// A null or non-numeric result converts to 0 here, so pass it COUNT queries, which return one
// number even for an empty table.
qint64 count(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toLongLong(); }

// the main window a login opened, closed at the end of the scope
struct MainClosed {
    // May be null, as when a login is refused. The guard can therefore be built straight from the
    // cast of openedMain(), before the test has checked whether a window was opened at all.
    frmMain* main;
    explicit MainClosed(frmMain* opened) : main(opened) {}
    // Two guards on one window would delete it twice, so copying is ruled out.
    MainClosed(const MainClosed&) = delete;
    MainClosed& operator=(const MainClosed&) = delete;
    ~MainClosed()
    {
        if (main) {
            // The window is hidden and deleted here instead of closed: hide() sends no close
            // event, so nothing the window does on closing runs. In the tests the guard is
            // declared after the account set and the login, so the main window is destroyed before
            // either of them.
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            main->hide();
            delete main;
        }
    }
};

// Hidden windows are skipped because close() would send them a close event as well. The list is a
// copy taken before the loop, so windows may disappear while it runs, and processEvents() then
// handles what the closing has queued before the next test begins.
void closeTopLevels()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QApplication::processEvents();
}
}

// Drives the start-up windows as a clerk would, by typing and clicking. The windows hand their
// state on through globals such as UserName, IniFile and OfficePopedom, through config.ini on disk
// and through the open Db connection. A test sets these before it builds a window and reads the
// same places afterwards. The RecordingUi on the stack collects messages and supplies file names
// in place of real dialogs, and the TestAccountSet supplies an account set that is already open.
class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Replaces the whole content, so a test may call it again to start over. The target is
    // whatever IniFile names at that moment, so InitRunSettings() has to come first.
    void writeIni(const QByteArray& content)
    {
        QFile f(IniFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }
    // The extra bytes land inside [DataBase], between User and [Access], so they must be keys of
    // that section, for example "Width=2.5\n". The text ends within [Access]; a caller that
    // appends more has to open a new section first. Everything is UTF-8.
    QByteArray iniFor(const QString& dbType, const QString& path, const QByteArray& extra = {})
    {
        return "[DataBase]\nType=" + dbType.toUtf8() + "\nUser=管理员\n" + extra + "\n[Access]\naDatabase=" +
               path.toUtf8() + "\n";
    }

private slots:
    // QtTest calls this before each test function and again before each data row. The globals
    // outlive the windows, so a name or path left by one row would otherwise prefill the windows
    // of the next.
    void init()
    {
        // Repeated for every test because two of them point AppPath and IniFile at a temporary
        // folder of their own, which is gone when they end.
        InitRunSettings(dir.path());
        UserName.clear();
        DbType.clear();
        AccessPath.clear();
        SqlServer.clear();
        // The folder is shared by the whole run. missingOrBadConfig relies on finding no file at
        // its start.
        QFile::remove(IniFile);
    }
    // Runs after a failed check too. A failing QVERIFY or QCOMPARE returns from the test at once
    // and can leave windows made with new on the screen.
    void cleanup() { closeTopLevels(); }

    void runSettings()
    {
        // File names are appended to AppPath without a separator, here and for the login pictures,
        // so the slash at the end is part of its contract.
        QVERIFY(AppPath.endsWith(QLatin1Char('/')));
        QCOMPARE(IniFile, AppPath + QStringLiteral("config.ini"));
        QCOMPARE(ComputerName, ComputerName.trimmed());
        QCOMPARE(Edition, BuildEdition());
    }

    // Two different failures are told apart: no file at all gives the file error, while a file
    // whose Type is unknown or empty gives the settings error. Comparing the whole list of texts
    // also proves that one message appears and no second one follows.
    void missingOrBadConfig()
    {
        RecordingUi ui;
        {
            // The constructor reads config.ini and reports problems itself; loadedOk() just tells
            // the outcome. That is why the ini is written before a window is built, here and in
            // the other tests.
            frmConnect start;
            QVERIFY(!start.loadedOk());
            QCOMPARE(ui.texts(), QStringList{IniFile + QStringLiteral("文件错误或丢失")});
            QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
        }
        for (const QByteArray& type : {QByteArray("12345"), QByteArray("")}) {
            ui.clear();
            writeIni("[DataBase]\nType=" + type + "\n");
            frmConnect start;
            QVERIFY(!start.loadedOk());
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("软件配置参数错误,请联系软件供应商")});
        }
    }

    // An absent, empty, zero, non-numeric or out-of-range width falls back to 3555. A usable
    // number is taken from the start of the text and rounded to a whole one.
    void readFromIni_data()
    {
        QTest::addColumn<QByteArray>("width");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("missing") << QByteArray() << qint64(3555);
        QTest::newRow("empty") << QByteArray("Width=\n") << qint64(3555);
        QTest::newRow("zero") << QByteArray("Width=0\n") << qint64(3555);
        QTest::newRow("text") << QByteArray("Width=wide\n") << qint64(3555);
        QTest::newRow("number") << QByteArray("Width=4555\n") << qint64(4555);
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
        // give 3 and 4, and cutting off would give 2 and 3, so it takes both rows to pin the rule
        // down.
        QTest::newRow("half down") << QByteArray("Width=2.5\n") << qint64(2);
        QTest::newRow("half up") << QByteArray("Width=3.5\n") << qint64(4);
        QTest::newRow("leading number") << QByteArray("Width=4000px\n") << qint64(4000);
        // A double ends near 1.8e308, so 1e400 cannot be held as a finite number. The negative row
        // covers the other end of the range.
        QTest::newRow("beyond a double") << QByteArray("Width=1e400\n") << qint64(3555);
        QTest::newRow("beyond a double, negative") << QByteArray("Width=-1e400\n") << qint64(3555);
        // Fits the 64-bit result with ease but is above 2147483647, so the range that counts is
        // that of a 32-bit integer. The next row, 1e30, is a valid double that would not fit 64
        // bits either.
        QTest::newRow("beyond 32 bits") << QByteArray("Width=3000000000\n") << qint64(3555);
        QTest::newRow("beyond 64 bits") << QByteArray("Width=1e30\n") << qint64(3555);
    }
    void readFromIni()
    {
        QFETCH(QByteArray, width);
        QFETCH(qint64, expected);
        RecordingUi ui;
        // The appended sections add keys that a file account set should ignore ([Sql]) and keys it
        // should read ([Man]). The blanks around "card", the equals sign and its value test that
        // the reader trims them.
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db"), width) +
                 "[Sql]\nsServer=srv\n[Man]\ncard = 卡 \nBakTel=备用\n");
        frmConnect start;
        QVERIFY(start.loadedOk());
        QCOMPARE(TreeWidth, expected);
        QCOMPARE(start.txtaDatabase->text(), QStringLiteral("/x/a.db"));
        // Page 0 belongs to the file account set and page 1 to the database server. The page that
        // does not match Type is disabled, so the clerk cannot fill in the wrong one.
        QCOMPARE(start.S->currentIndex(), 0);
        QVERIFY(!start.S->isTabEnabled(1));
        QVERIFY(!start.S->isTabEnabled(2));
        QCOMPARE(SqlServer, QString());   // the Sql keys are not read for a file account set
        QCOMPARE(ManCard, QStringLiteral("卡"));
        QCOMPARE(ManBaktel, QStringLiteral("备用"));
        QCOMPARE(UserName, QStringLiteral("管理员"));
        // A bad Width is replaced silently: the fallback rows must not produce a message either.
        QVERIFY(ui.messages.isEmpty());
    }

    void serverPageShowsThePlainLogin()
    {
        RecordingUi ui;
        // The login name and password stand in the file in the form SetPwd gives them, while the
        // window must show them as typed. The Access path is there on purpose, to show that it is
        // ignored for this type.
        writeIni("[DataBase]\nType=19830812\n[Access]\naDatabase=/x.db\n[Sql]\nsServer=db1:5433\nsDatabase=acc\nsLoginName=" +
                 SetPwd(QStringLiteral("clerk"), QStringLiteral("W")).toUtf8() + "\nsLoginPassword=" +
                 SetPwd(QStringLiteral("秘密"), QStringLiteral("W")).toUtf8() + "\n");
        frmConnect start;
        QVERIFY(start.loadedOk());
        QCOMPARE(start.S->currentIndex(), 1);
        QVERIFY(!start.S->isTabEnabled(0));
        // Stays empty although [Access] names /x.db: the file path is not read for a server
        // account set, the mirror image of the Sql keys in readFromIni.
        QCOMPARE(start.txtaDatabase->text(), QString());
        QCOMPARE(start.txtsServer->text(), QStringLiteral("db1:5433"));
        QCOMPARE(start.txtsLoginName->text(), QStringLiteral("clerk"));
        QCOMPARE(start.txtsLoginPassword->text(), QStringLiteral("秘密"));
        // The box holds the plain password as its text, so it is the echo mode that keeps it off
        // the screen.
        QCOMPARE(start.txtsLoginPassword->echoMode(), QLineEdit::Password);
    }

    // what the connection stores is what the next start shows, whatever
    // character the scrambled form ends in ("~" of a four-letter text ends as
    // U+0085, white space to Qt but no blank)
    void serverLoginComesBackPlain_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "clerk" << "秘密";
        QTest::newRow("a tilde last") << "clerk" << "abc~";
        QTest::newRow("a tilde first") << "~sa1" << "pw";
        // the stored forms have no blanks, so typed ones come back
        QTest::newRow("blanks typed around") << " sa " << " pw ";
    }
    // A full round trip: one window scrambles and writes the login, a second one reads the file
    // and restores it. Checking the boxes of the first window alone would not notice a character
    // lost on the way through the file.
    void serverLoginComesBackPlain()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        RecordingUi ui;
        // The file has to exist with a valid Type before the first window is built. It has no
        // login keys, so what the second window shows can only come from WriteToIni.
        writeIni("[DataBase]\nType=19830812\n[Sql]\nsServer=db1\n");
        {
            // The inner scope destroys the first window before the second is built, as between two
            // runs of the program.
            frmConnect first;
            first.txtsLoginName->setText(login);
            first.txtsLoginPassword->setText(password);
            QVERIFY(first.WriteToIni(IniFile));
        }
        frmConnect next;
        QVERIFY(next.loadedOk());
        QCOMPARE(next.txtsLoginName->text(), login);
        QCOMPARE(next.txtsLoginPassword->text(), password);
        QVERIFY(ui.messages.isEmpty());
    }

    void closeBoxLeavesTheStartWindow()
    {
        RecordingUi ui;
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db")));
        // The first pass closes the window as its close box does, the second presses Escape. Each
        // pass gets a window of its own, since the one before has already been closed.
        for (bool byEscape : {false, true}) {
            frmConnect start;
            QVERIFY(start.loadedOk());
            start.show();
            QVERIFY(QTest::qWaitForWindowExposed(&start));
            if (byEscape)
                QTest::keyClick(&start, Qt::Key_Escape);
            else
                QVERIFY(start.close());
            QVERIFY(!start.isVisible());
        }
        QVERIFY(ui.messages.isEmpty());
        // Leaving the start window must not connect on the way out, even though a path is filled
        // in.
        QVERIFY(!Db::isOpen());
    }

    void chooseAnotherAccountSet()
    {
        RecordingUi ui;
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db")));
        frmConnect start;
        // The answers are handed out in order, one for each file dialog. The null string stands
        // for a cancelled dialog; the blanks around the second path must be gone once it reaches
        // the text box.
        ui.openFiles << QString() << QStringLiteral("  /data/other.db ");
        start.cmdQuery->click();   // cancelled: nothing changes
        QCOMPARE(start.txtaDatabase->text(), QStringLiteral("/x/a.db"));
        start.cmdQuery->click();
        QCOMPARE(start.txtaDatabase->text(), QStringLiteral("/data/other.db"));
        QCOMPARE(ui.fileDialogs.last().title, QStringLiteral("打开套帐文件"));
        QVERIFY(ui.fileDialogs.last().filter.contains(QStringLiteral("*.db")));
        QVERIFY(ui.fileDialogs.last().mustExist);
        QCOMPARE(ui.fileDialogs.last().directory, AppPath);
        // choosing does not connect
        QVERIFY(!Db::isOpen());
        start.cmdExit->click();
        // The exit request is recorded with its code instead of ending the process, which is how
        // the test can go on and see that it was made once, with 0.
        QCOMPARE(ui.quits, QList<int>{0});
    }

    // the connection's messages come while the splash still shows: its
    // failure, and a config.ini gone by the time it is written
    void connectMessagesOverTheSplash()
    {
        // The splash is gone again when the click returns, so its state has to be noted at the
        // moment a message is asked for. This Ui records that and then passes the call on, which
        // keeps the usual list of texts intact.
        struct SplashWatch : RecordingUi {
            QList<bool> splashShown;   // per message
            Ui::Answer message(QWidget* parent, const QString& text, Ui::Icon icon, Ui::Buttons buttons,
                               const QString& title) override
            {
                bool shown = false;
                // The test holds no pointer to the splash, so it is looked up by type among the
                // top-level windows. A hidden one does not count as showing.
                for (QWidget* w : QApplication::topLevelWidgets())
                    shown = shown || (qobject_cast<frmConnectting*>(w) && w->isVisible());
                splashShown << shown;
                return RecordingUi::message(parent, text, icon, buttons, title);
            }
        } ui;
        QString path;
        {
            TestAccountSet set;
            if (set.kind() != Fixture::DbKind::SQLite)
                QSKIP("the stand-alone account set shows it");
            path = set.path();
            // The account set starts out open. Closing it here leaves the connecting to the
            // window, which is what is under test.
            Db::close();
            // Names a file that does not exist, so that the first click on connect fails.
            writeIni(iniFor(kDbTypeLocal, dir.filePath(QStringLiteral("missing.db"))));
            auto* start = new frmConnect;
            // The window lives on the heap and deletes itself when closed. Once the second click
            // has connected, start may be gone and is not touched again.
            start->setAttribute(Qt::WA_DeleteOnClose);
            start->show();
            start->cmdConnect->click();
            QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));
            QVERIFY(start->isVisible());
            start->txtaDatabase->setText(path);
            // Removed after the window has read it and before the click that writes it back. The
            // connection itself then succeeds and only the storing of the settings fails.
            QFile::remove(IniFile);
            start->cmdConnect->click();
            QApplication::processEvents();
            QCOMPARE(ui.lastText(), IniFile + QStringLiteral("文件错误或丢失"));
            // One entry for each of the two messages, the failed connection and the missing file,
            // both true.
            QCOMPARE(ui.splashShown, (QList<bool>{true, true}));
            // nothing written, and the login opens all the same
            QVERIFY(!QFile::exists(IniFile));
            // The login was opened from inside the start window, so it has to be found among the
            // top-level windows. A null pointer means that the connection led nowhere.
            frmLogin* login = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<frmLogin*>(w); l && l->isVisible())
                    login = l;
            QVERIFY(login);
            // Deleted rather than closed, because closing the login stores the user name and would
            // report the missing config.ini once more.
            delete login;
            // The window opened this connection, so it is closed before the account set goes out
            // of scope.
            Db::close();
        }
    }

    // Follows one start from beginning to end: connect, refuse two bad logins, accept a good one,
    // then check what it left in the globals, config.ini, the log and the title of the main
    // window. It runs against either kind of database, and dbType, path and database carry the
    // differences.
    void connectAndLogIn()
    {
        RecordingUi ui;
        QString path, dbType, database;
        {
            TestAccountSet set(QStringLiteral("某某公司"));
            path = set.path();
            database = set.database();
            dbType = set.dbType();
            Db::close();
            if (set.kind() == Fixture::DbKind::SQLite) {
                // The file account set starts with a wrong path, so that a failed connection can
                // be tested before the good one. The server variant below goes straight to a
                // working login.
                writeIni(iniFor(kDbTypeLocal, dir.filePath(QStringLiteral("missing.db"))));
            } else {
                writeIni("[DataBase]\nType=19830812\nUser=管理员\n[Sql]\nsServer=" + Fixture::pgServer().toUtf8() + "\nsDatabase=" +
                         database.toUtf8() + "\nsLoginName=" +
                         SetPwd(Fixture::pgUser(), QStringLiteral("W")).toUtf8() + "\nsLoginPassword=\n");
            }
            auto* start = new frmConnect;
            start->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(start->loadedOk());
            start->show();
            if (set.kind() == Fixture::DbKind::SQLite) {
                // a failed connection shows the reason, writes nothing and returns to the start window
                const QByteArray before = [&] { QFile f(IniFile); f.open(QIODevice::ReadOnly); return f.readAll(); }();
                // Return in the path box has to act like the connect button.
                QTest::keyClick(start->txtaDatabase, Qt::Key_Return);
                QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));
                QVERIFY(start->isVisible());
                QFile f(IniFile);
                f.open(QIODevice::ReadOnly);
                // Compared byte for byte with the content before the attempt: settings that failed
                // to connect must not replace the stored ones.
                QCOMPARE(f.readAll(), before);
                start->txtaDatabase->setText(path);
            }
            // Drops the message of the failed attempt, so that the check for no messages speaks of
            // the next click alone.
            ui.clear();
            start->cmdConnect->click();
            QApplication::processEvents();
            QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.lastText()));
            QVERIFY(Db::isOpen());
            if (set.kind() == Fixture::DbKind::SQLite) {
                QCOMPARE(Profile::read(IniFile, QStringLiteral("Access"), QStringLiteral("aDatabase")), path);
            } else {
                // Both the file and the global SqlLoginName hold the scrambled name, not the plain
                // one. Code that needs the real login has to turn it back first.
                QCOMPARE(Profile::read(IniFile, QStringLiteral("Sql"), QStringLiteral("sLoginName")),
                         SetPwd(Fixture::pgUser(), QStringLiteral("W")));
                QCOMPARE(SqlLoginName, SetPwd(Fixture::pgUser(), QStringLiteral("W")));
            }
            // The file can hold a database login, so after the window has written it neither the
            // group nor others may read it. The mask keeps those two bits and both must be zero.
            QCOMPARE(QFile::permissions(IniFile) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

            frmLogin* login = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<frmLogin*>(w); l && l->isVisible())
                    login = l;
            QVERIFY(login);
            QCOMPARE(login->windowTitle(), QStringLiteral("软件登录"));
            QCOMPARE(login->cmbUser->currentText(), QStringLiteral("管理员"));
            QCOMPARE(login->cmbUser->count(), 1);
            // A window that is not active has no focus widget, so the focus can be checked only
            // after this wait.
            QVERIFY(QTest::qWaitForWindowActive(login));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->txtPassword));

            // wrong password
            Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = 1"), {HashPassword(QStringLiteral("pw"))});
            // Differs from the stored password "pw" in letter case alone, so this also shows that
            // case counts.
            login->txtPassword->setText(QStringLiteral("PW"));
            QTest::keyClick(login->txtPassword, Qt::Key_Return);
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户密码错误")});
            QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
            // After a wrong password the box is emptied and gets the focus, while the name stays,
            // so the clerk can type the password again at once.
            QCOMPARE(login->txtPassword->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->txtPassword));
            QCOMPARE(login->cmbUser->currentText(), QStringLiteral("管理员"));
            // A refused login leaves no log row. The single row expected further down therefore
            // comes from the successful one.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);

            // a name that is not listed
            ui.clear();
            login->cmbUser->setEditText(QStringLiteral("nobody"));
            login->cmdOk->click();
            QCOMPARE(ui.lastText(), QStringLiteral("用户名称不存在,请重新选择输入"));

            // the right password logs in and opens the main window; blanks
            // typed around the name do not count
            ui.clear();
            // Emptied so that the value checked below must have been set by this login and not by
            // the start window.
            UserName.clear();
            login->cmbUser->setEditText(QStringLiteral(" 管理员 "));
            login->txtPassword->setText(QStringLiteral("pw"));
            login->cmdOk->click();
            QApplication::processEvents();
            QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
            QCOMPARE(UserName, QStringLiteral("管理员"));
            // The name is stored as the account set has it, without the blanks that were typed
            // around it.
            QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("管理员"));
            QCOMPARE(NoRightMsg, QStringLiteral("用户管理员,该模块您没有权限"));
            QCOMPARE(TreeRefreshTicks, 1000);
            QVERIFY(HasRightsLoaded());
            frmMain* main = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<frmMain*>(w); m && m->isVisible())
                    main = m;
            QVERIFY(main);
            const QString kind = dbType == kDbTypeLocal ? QStringLiteral(" 单机版:") : QStringLiteral(" 网络版:");
            // The title joins the program's name, a label for the kind of account set, the version
            // and, in brackets, the company name that was given to the TestAccountSet above.
            QCOMPARE(main->windowTitle(),
                     ProgramTitle() + kind + ProgramVersion() + QStringLiteral("  [某某公司]"));
            const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
            QCOMPARE(log.size(), size_t(1));
            QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), QStringLiteral("系统登录"));
            QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), QStringLiteral("【登录】 用户名称:管理员"));
            QCOMPARE(Db::text(log[0], QStringLiteral("Type")), QStringLiteral("登录"));
            // The main window has to go before the account set behind it does; the end of this
            // block destroys the set.
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            main->hide();
            delete main;
        }
    }

    // Covers two rules at once. A password still stored in the SetPwd form is accepted and
    // replaced by a proper hash at login, and of two users with the same name the one with the
    // lower ID is the one checked.
    void legacyPasswordIsRehashedAndDuplicatesTakeLowestId()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = 1"),
                 {SetPwd(QStringLiteral("old"), QStringLiteral("W"))});
        // The second user of the same name has an empty password and fewer rights, so either
        // difference would give away a login that picked the wrong row.
        Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord, OtherPopedom) VALUES ('管理员', '', '11,')"));
        frmLogin login;
        QCOMPARE(login.cmbUser->count(), 2);
        login.cmbUser->setEditText(QStringLiteral("管理员"));
        login.txtPassword->setText(QString());     // the second row's empty password does not count
        login.cmdOk->click();
        QCOMPARE(ui.lastText(), QStringLiteral("用户密码错误"));
        ui.clear();
        login.txtPassword->setText(QStringLiteral("old"));
        login.cmdOk->click();
        QApplication::processEvents();
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.lastText()));
        const QString stored = Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString();
        // The row was replaced during the login itself. The next line shows that the password
        // typed by the user still fits the new hash.
        QVERIFY(IsPasswordHash(stored));
        QCOMPARE(VerifyPassword(stored, QStringLiteral("old")), PasswordCheck::Match);
        // These are the rights of the row with ID 1. The duplicate would have brought "11," alone.
        QCOMPARE(OtherPopedom, QStringLiteral("11,12,13,"));
        const MainClosed closeMain(qobject_cast<frmMain*>(login.openedMain()));
    }

    // the last user is shown chosen in the list of users: Down takes the
    // next user, Up the one before
    void lastUserIsChosen()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord) VALUES ('张三', ''), ('李四', '')"));
        UserName = QStringLiteral("张三");   // as the start window read it from config.ini
        frmLogin login;
        login.show();
        QCOMPARE(login.cmbUser->currentText(), QStringLiteral("张三"));
        login.cmbUser->setFocus();
        // The arrow keys count from the current index of the list, not from the text in the box.
        // If the last user were merely written into the box, Down would start from another row and
        // miss the user expected here.
        QTest::keyClick(login.cmbUser, Qt::Key_Down);
        QCOMPARE(login.cmbUser->currentText(), QStringLiteral("李四"));
        // Up twice goes from the third user over the second to the first, the administrator.
        QTest::keyClick(login.cmbUser, Qt::Key_Up);
        QTest::keyClick(login.cmbUser, Qt::Key_Up);
        QCOMPARE(login.cmbUser->currentText(), QStringLiteral("管理员"));
        login.cmdCancel->click();
    }

    // " 张三" and "张三" are two users: each logs in as himself, with his own
    // rights, password, status bar, log row and config.ini entry; a name typed
    // with blanks that no user has is the user without them
    void theUserChosenIsTheUserLoggedIn_data()
    {
        QTest::addColumn<bool>("plainUser");        // "张三" is a user too
        QTest::addColumn<bool>("sharedPassword");   // both have "pw"; else " 张三" "pw1", "张三" "pw2"
        QTest::addColumn<bool>("chosen");           // chosen in the list, else typed
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("loggedIn");      // "" refused: 用户密码错误
        QTest::newRow("blank first, chosen") << true << true << true << " 张三" << "pw" << " 张三";
        QTest::newRow("plain, chosen") << true << true << true << "张三" << "pw" << "张三";
        QTest::newRow("blank after, typed") << true << true << false << "张三 " << "pw" << "张三";
        QTest::newRow("blank first, his password") << true << false << true << " 张三" << "pw1" << " 张三";
        // The password is right for the other user. Trimming the name before looking it up would
        // let this row in as that user.
        QTest::newRow("blank first, the other's password") << true << false << true << " 张三" << "pw2" << "";
        QTest::newRow("plain, his password") << true << false << true << "张三" << "pw2" << "张三";
        QTest::newRow("blank after, typed, his password") << true << false << false << "张三 " << "pw2" << "张三";
        // With no user of the trimmed name to fall back on, a lookup that trims first would find
        // nobody here.
        QTest::newRow("blank first, the only one") << false << false << true << " 张三" << "pw1" << " 张三";
    }
    void theUserChosenIsTheUserLoggedIn()
    {
        QFETCH(bool, plainUser);
        QFETCH(bool, sharedPassword);
        QFETCH(bool, chosen);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, loggedIn);
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        // " 张三" has every right of the administrator, "张三" none
        QStringList columns;
        // The names of the rights columns come from the program's own table of rights, so a column
        // added there is copied here without a change to the test.
        for (const auto& [column, global] : RightStringGlobals())
            columns << column;
        // Both %1 receive the same column list, so the SELECT copies the administrator's rights
        // column by column, while the two ? supply the new name and password.
        Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord, %1) SELECT ?, ?, %1 FROM Users WHERE ID = 1")
                     .arg(columns.join(QStringLiteral(", "))),
                 {QStringLiteral(" 张三"), HashPassword(sharedPassword ? QStringLiteral("pw") : QStringLiteral("pw1"))});
        if (plainUser)
            Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord) VALUES (?, ?)"),
                     {QStringLiteral("张三"), HashPassword(sharedPassword ? QStringLiteral("pw") : QStringLiteral("pw2"))});
        const QString allOffice = Db::scalar(QStringLiteral("SELECT OfficePopedom FROM Users WHERE ID = 1")).toString();
        // Makes sure there is something to tell the users apart by: if the administrator had no
        // such rights, comparing OfficePopedom below would prove nothing.
        QVERIFY(allOffice.contains(QStringLiteral("14,")));   // 食堂管理
        // Emptied because a refused login must leave these globals untouched, and values left by
        // an earlier row would look like a success.
        OfficePopedom.clear();
        UserName.clear();
        NoRightMsg.clear();

        frmLogin login;
        if (chosen) {
            // findText compares exactly by default, so a leading blank counts and the two similar
            // names are found at different places.
            const int at = login.cmbUser->findText(name);
            QVERIFY(at >= 0);
            login.cmbUser->setCurrentIndex(at);
        } else {
            login.cmbUser->setEditText(name);
        }
        login.txtPassword->setText(password);
        login.cmdOk->click();
        QApplication::processEvents();
        auto* main = qobject_cast<frmMain*>(login.openedMain());
        // Built before the branch below, so the main window is cleaned up on the early return and
        // after a failed check as well.
        const MainClosed closeMain(main);
        if (loggedIn.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户密码错误")});
            QVERIFY(!main);
            QCOMPARE(OfficePopedom, QString());
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
            return;
        }
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        QVERIFY(main);
        QCOMPARE(UserName, loggedIn);
        {
            // The raw lines are compared because a reader that trims values would hide a lost
            // leading blank.
            QFile ini(IniFile);
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n'));
            QVERIFY2(lines.contains(QStringLiteral("User=") + loggedIn), qPrintable(lines.join(QLatin1Char('|'))));
        }
        QCOMPARE(NoRightMsg, QStringLiteral("用户") + loggedIn + QStringLiteral(",该模块您没有权限"));
        // The rights show which row was really loaded: one user has the administrator's, the other
        // was inserted with none.
        QCOMPARE(OfficePopedom, loggedIn == QStringLiteral(" 张三") ? allOffice : QString());
        QCOMPARE(main->sbrPanel2->text(), QStringLiteral("用户名称:") + loggedIn);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Memo FROM Log")).toString(),
                 QStringLiteral("【登录】 用户名称:") + loggedIn);
    }

    // the name box keeps what the clerk types: no completion while typing,
    // and no user of another letter case in its place when the password box
    // takes the focus; a name that is no user's as typed is refused
    void aTypedNameStaysAsTyped_data()
    {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loggedIn");   // "" refused: 用户名称不存在
        QTest::newRow("another letter case") << QStringList{"Zhang"} << "ZHANG" << "";
        QTest::newRow("the start of a name") << QStringList{"Zhang"} << "Zh" << "";
        // Both spellings exist, and the typed one is second in the list. A lookup that ignores
        // case would stop at the first.
        QTest::newRow("the second of two cases") << QStringList{"Zhang", "zhang"} << "zhang" << "zhang";
        QTest::newRow("the first of two cases") << QStringList{"zhang", "Zhang"} << "Zhang" << "Zhang";
    }
    void aTypedNameStaysAsTyped()
    {
        QFETCH(QStringList, users);
        QFETCH(QString, typed);
        QFETCH(QString, loggedIn);
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        for (const QString& user : users)
            Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord) VALUES (?, ?)"),
                     {user, HashPassword(QStringLiteral("pw"))});
        UserName.clear();

        frmLogin login;
        login.show();
        // Typing and tabbing depend on keyboard focus, which needs an active window.
        QApplication::setActiveWindow(&login);
        QVERIFY(QTest::qWaitForWindowActive(&login));
        login.cmbUser->setFocus(Qt::MouseFocusReason);
        // Sends one key at a time, giving a completer the chance to interfere after every letter.
        // Setting the text in one go would miss that.
        QTest::keyClicks(login.cmbUser->lineEdit(), typed);
        QCOMPARE(login.cmbUser->currentText(), typed);
        // Leaving the box ends the editing, the point at which an editable combo box may put a
        // list entry in place of the text. The name is therefore checked again after the Tab.
        QTest::keyClick(login.cmbUser->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), login.txtPassword);
        QCOMPARE(login.cmbUser->currentText(), typed);
        QTest::keyClicks(login.txtPassword, QStringLiteral("pw"));
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        QApplication::processEvents();
        auto* main = qobject_cast<frmMain*>(login.openedMain());
        const MainClosed closeMain(main);
        if (loggedIn.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户名称不存在,请重新选择输入")});
            QVERIFY(!main);
            QCOMPARE(login.cmbUser->currentText(), typed);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
            return;
        }
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        QVERIFY(main);
        QCOMPARE(UserName, loggedIn);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Memo FROM Log")).toString(),
                 QStringLiteral("【登录】 用户名称:") + loggedIn);
    }

    // Closing the login stores the name in the box even though nobody has logged in, while the
    // cancel button must not store it. In between, closing with config.ini gone has to report the
    // missing file.
    void closingTheLoginStoresTheName()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        {
            frmLogin login;
            login.show();
            login.cmbUser->setEditText(QStringLiteral("someone"));
            login.close();
        }
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("someone"));
        QCOMPARE(UserName, QStringLiteral("someone"));
        QFile::remove(IniFile);
        {
            frmLogin login;
            login.show();
            login.close();
        }
        QCOMPARE(ui.lastText(), IniFile + QStringLiteral("文件错误或丢失"));
        // 退出 ends the program without writing
        writeIni(iniFor(set.dbType(), set.path()));
        frmLogin login;
        login.cmbUser->setEditText(QStringLiteral("x"));
        login.cmdCancel->click();
        QCOMPARE(ui.quits, QList<int>{0});
        // The file still holds the name it was written with, not the "x" in the box.
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("管理员"));
    }

    // config.ini names another user as the last one and is gone by the time
    // of 登录: the message shows, and the user whose name and password were
    // checked is the user of the name, the rights, the log rows and 修改密码
    void theUserCheckedIsTheUserWithoutConfig()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        const QString clerk = QStringLiteral("李会计");
        const QString admin = QStringLiteral("管理员");
        Db::exec(QStringLiteral("INSERT INTO Users (Name, PassWord) VALUES (?, ?)"),
                 {clerk, HashPassword(QStringLiteral("pw"))});
        // The stored text is kept so that the end of the test can show that the clerk's row was
        // not touched.
        const QString clerkPassword =
            Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE Name = ?"), {clerk}).toString();
        const QString allOffice = Db::scalar(QStringLiteral("SELECT OfficePopedom FROM Users WHERE ID = 1")).toString();
        QVERIFY(!allOffice.isEmpty());
        UserName = clerk;   // as the start window read it from config.ini
        OfficePopedom.clear();

        frmLogin login;
        QCOMPARE(login.cmbUser->currentText(), clerk);
        login.cmbUser->setCurrentIndex(login.cmbUser->findText(admin));
        // Deleted after the login window has been built and before the click, so storing the
        // chosen name fails while the login itself goes on. The global UserName must then come
        // from the user checked, not from the earlier value.
        QVERIFY(QFile::remove(IniFile));
        // The password box stays empty, which fits the administrator of a new account set: his
        // stored password is empty.
        login.cmdOk->click();
        QApplication::processEvents();
        auto* main = qobject_cast<frmMain*>(login.openedMain());
        const MainClosed closeMain(main);
        QVERIFY(main);
        // The missing file is reported once and does not stop the login: the main window was found
        // open just above.
        QCOMPARE(ui.texts(), QStringList{IniFile + QStringLiteral("文件错误或丢失")});
        QCOMPARE(UserName, admin);
        QCOMPARE(OfficePopedom, allOffice);
        QCOMPARE(NoRightMsg, QStringLiteral("用户") + admin + QStringLiteral(",该模块您没有权限"));
        QCOMPARE(main->sbrPanel2->text(), QStringLiteral("用户名称:") + admin);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Users FROM Log")).toString(), admin);

        // 修改密码 changes the administrator's password, not the clerk's
        ui.clear();
        frmPassword dlg;
        // The window takes its user from the global UserName. A stale name left there by the login
        // would change the wrong person's password.
        QCOMPARE(dlg.txtUser->text(), admin);
        dlg.txtNewPass->setText(QStringLiteral("新"));
        dlg.txtNewPass1->setText(QStringLiteral("新"));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("修改完毕")});
        QCOMPARE(VerifyPassword(Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString(),
                                QStringLiteral("新")),
                 PasswordCheck::Match);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE Name = ?"), {clerk}).toString(),
                 clerkPassword);
        // Sorted by ID so that row 0 is the login and row 1 the change of password.
        const auto log = Db::rows(QStringLiteral("SELECT Users, Memo FROM Log ORDER BY ID"));
        QCOMPARE(log.size(), size_t(2));
        QCOMPARE(Db::text(log[1], QStringLiteral("Users")), admin);
        QCOMPARE(Db::text(log[1], QStringLiteral("Memo")), QStringLiteral("【修改】 用户名称:") + admin);
    }

    // Each edition has its own file name. The missing and broken rows show that the login window
    // opens without a picture and without a message.
    void loginPicture_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("file");   // empty: no picture file in the folder
        QTest::addColumn<bool>("broken");
        QTest::newRow("edition 0") << 0 << "Zenfold.jpg" << false;
        QTest::newRow("edition 1") << 1 << "Larkspan.jpg" << false;
        QTest::newRow("edition 2") << 2 << "Pellory.jpg" << false;
        QTest::newRow("edition 3") << 3 << "Harnwick.jpg" << false;
        QTest::newRow("missing") << 1 << "" << false;
        QTest::newRow("broken") << 1 << "Larkspan.jpg" << true;
    }
    void loginPicture()
    {
        QFETCH(int, edition);
        QFETCH(QString, file);
        QFETCH(bool, broken);
        RecordingUi ui;
        TestAccountSet set;
        const int before = Edition;
        // Edition is a global that other tests read. The guard puts it back even when a check
        // fails and the function returns early.
        const auto restore = qScopeGuard([before] { Edition = before; });
        Edition = edition;
        // every edition's picture beside the program but the chosen one
        // red, each 40 by 20 pixels
        for (const char* name : {"Zenfold.jpg", "Larkspan.jpg", "Pellory.jpg", "Harnwick.jpg"}) {
            // The folder is shared between the rows, so pictures of the row before have to go
            // first. The missing row then ends up with no picture at all.
            QFile::remove(AppPath + QLatin1String(name));
            if (file.isEmpty())
                continue;
            if (broken && file == QLatin1String(name)) {
                // The right name with content that is no image: the file is found but cannot be
                // loaded.
                QFile f(AppPath + file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("no picture");
                continue;
            }
            QImage picture(40, 20, QImage::Format_RGB32);
            // Red marks the picture that should be chosen and blue the others, so a wrong choice
            // shows up as a wrong colour and not just as a missing picture.
            picture.fill(file == QLatin1String(name) ? Qt::red : Qt::blue);
            QVERIFY(picture.save(AppPath + QLatin1String(name), "JPG", 100));
        }
        frmLogin login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        const QImage shown = login.grab().toImage();
        // JPEG does not keep colours exactly, so a pixel counts as red within limits instead of by
        // equality.
        const auto red = [&](int x, int y) {
            const QColor c = shown.pixelColor(x, y);
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        // at its own size in the top left corner, neither stretched nor repeated
        const bool pictured = !file.isEmpty() && !broken;
        QCOMPARE(red(0, 0), pictured);
        // With a picture 40 by 20 pixels in size, (39, 19) is its last pixel. The points after it,
        // (45, 10) to the right and (10, 25) below, lie just outside and would turn red if it were
        // stretched or tiled.
        QCOMPARE(red(39, 19), pictured);
        QVERIFY(!red(45, 10));
        QVERIFY(!red(10, 25));
        QVERIFY(!red(shown.width() / 2, 60));
        QVERIFY(ui.messages.isEmpty());
    }

    void passwordsShowStars()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni("[DataBase]\nType=19830812\n[Sql]\nsServer=db1\n");
        frmConnect start;
        frmLogin login;
        frmPassword change;
        for (QLineEdit* box : {start.txtsLoginPassword, login.txtPassword, change.txtOldPass, change.txtNewPass,
                               change.txtNewPass1}) {
            // Two Latin letters and two Chinese characters make four stars: one for a character,
            // not one for a byte.
            box->setText(QStringLiteral("pw密码"));
            QCOMPARE(box->displayText(), QStringLiteral("****"));
        }
    }

    // Goes through the refusals first and the success last, in one dialog. After each kind of
    // refusal the log and the stored password can be checked as still empty, so the one log row at
    // the end belongs to the successful change.
    void changePassword()
    {
        RecordingUi ui;
        TestAccountSet set;
        UserName = QStringLiteral("管理员");
        if (set.kind() == Fixture::DbKind::PostgreSQL) {
            // each log row notes the transaction that wrote it (the insert
            // itself runs in a savepoint, whose own id its xmin would show)
            Db::exec(QStringLiteral("ALTER TABLE Log ADD COLUMN tx bigint DEFAULT txid_current()"));
        }
        // opened over the main window, in a corner of the screen
        QWidget main;
        main.setGeometry(0, 0, 300, 200);
        main.show();
        frmPassword dlg(&main);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("修改密码"));
        // centred on the screen (give or take the frame, unknown until shown)
        const QPoint centre = dlg.screen()->availableGeometry().center();
        // The two offsets are added together, so at most 4 pixels are allowed in total across both
        // directions.
        QVERIFY2((dlg.frameGeometry().center() - centre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("centred at %1,%2").arg(dlg.frameGeometry().center().x()).arg(dlg.frameGeometry().center().y())));
        QCOMPARE(dlg.txtUser->text(), QStringLiteral("管理员"));
        // locked, on the button face
        QVERIFY(dlg.txtUser->isReadOnly());
        // The window's own button colour is used for comparison, so the check holds under whatever
        // style the tests run with.
        QCOMPARE(dlg.txtUser->palette().color(QPalette::Base), dlg.palette().color(QPalette::Button));
        for (QLineEdit* box : {dlg.txtOldPass, dlg.txtNewPass, dlg.txtNewPass1}) {
            QCOMPARE(box->maxLength(), 50);
            // what is typed shows as "*"
            box->setText(QStringLiteral("pw"));
            QCOMPARE(box->displayText(), QStringLiteral("**"));
            box->clear();
        }

        // The account set starts with an empty password for this user, so any text in this box is
        // wrong, and the empty box used later is right.
        dlg.txtOldPass->setText(QStringLiteral("wrong"));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("旧密码错误")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.txtOldPass));

        ui.clear();
        dlg.txtOldPass->clear();
        dlg.txtNewPass->setText(QStringLiteral("新密码1"));
        // Differs from the new password by one blank at the end. Passwords are compared as typed,
        // so this must be refused and not trimmed into a match.
        dlg.txtNewPass1->setText(QStringLiteral("新密码1 "));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("新密码和验证密码不符")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.txtNewPass));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString(), QString());

        // a hash that fails (no memory for it) is reported and nothing changes
        ui.clear();
        dlg.txtNewPass1->setText(QStringLiteral("新密码1"));
        SetPasswordHashHook([] { throw std::runtime_error("out of memory while hashing the password"); });
        dlg.cmdOk->click();
        // Taken out before the checks, since a failing check returns from the test and would leave
        // the throwing hook in place for later ones.
        SetPasswordHashHook({});
        // The text names the handler in which the exception was caught, followed by the
        // exception's own words.
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("cmdOk_Click的错误为:out of memory while hashing the password")});
        QVERIFY(dlg.isVisible());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString(), QString());

        // the password is hashed before the account set is locked
        ui.clear();
        // Starts as true so that the check below also fails if the hook is not run at all.
        bool hashedInTransaction = true;
        SetPasswordHashHook([&] { hashedInTransaction = Db::inTransaction(); });
        dlg.cmdOk->click();
        SetPasswordHashHook({});
        QVERIFY(!hashedInTransaction);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("修改完毕")});
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Information);
        const QString stored = Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString();
        // The stored text must contain neither the plain password nor equal the older SetPwd form;
        // the check after these proves that it still verifies.
        QVERIFY(!stored.contains(QStringLiteral("新密码1")));
        QVERIFY(stored != SetPwd(QStringLiteral("新密码1"), QStringLiteral("W")));
        QCOMPARE(VerifyPassword(stored, QStringLiteral("新密码1")), PasswordCheck::Match);
        const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
        // One row in total, although the button was pressed four times: the three refused attempts
        // wrote nothing.
        QCOMPARE(log.size(), size_t(1));
        QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), QStringLiteral("修改密码"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), QStringLiteral("【修改】 用户名称:管理员"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Type")), QStringLiteral("修改"));
        if (set.kind() == Fixture::DbKind::PostgreSQL) {
            // the change and its log row are written by one transaction
            QCOMPARE(Db::scalar(QStringLiteral("SELECT CAST(tx AS text) FROM Log")).toString(),
                     Db::scalar(QStringLiteral("SELECT CAST(xmin AS text) FROM Users WHERE ID = 1")).toString());
        }

        // the user renamed since the login
        ui.clear();
        // Built while the name still exists and used after the rename, so the user is missing only
        // at the moment of the click. That must be reported instead of changing no row in silence.
        frmPassword again;
        Db::exec(QStringLiteral("UPDATE Users SET Name = 'x' WHERE ID = 1"));
        again.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户不存在")});
    }

    // an installed program's folder that the user may not write, config.ini
    // itself the user's: the connection and the login still store their values
    void configInAFolderTheUserMayNotWrite()
    {
        RecordingUi ui;
        TestAccountSet set;
        QTemporaryDir program;
        InitRunSettings(program.path());
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/old.db")));
        QVERIFY(QFile::setPermissions(IniFile, QFile::ReadOwner | QFile::WriteOwner));
        Unprivileged::own(IniFile);
        Unprivileged::own(program.path());
        // Declared after the folder object and so run before it: the folder must be writable again
        // for its content to be removed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Without write permission on the folder no file can be created or renamed in it, while an
        // existing one can still be written. Saving by way of a temporary file beside config.ini
        // would fail here.
        QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
        frmLogin login;   // reads the account set before the scope below
        {
            Unprivileged::Scope user;
            if (!user.active())
                QSKIP("root could not give up its file permissions");
            frmConnect start;
            QVERIFY(start.loadedOk());
            start.txtaDatabase->setText(QStringLiteral("/new.db"));
            // The first of two writes under the restricted rights. Closing the login a few lines
            // below is the second, so both windows' ways of saving are covered.
            QVERIFY(start.WriteToIni(IniFile));
            login.show();
            login.cmbUser->setEditText(QStringLiteral("someone"));
            login.close();
        }
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(Profile::read(IniFile, QStringLiteral("Access"), QStringLiteral("aDatabase")), QStringLiteral("/new.db"));
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("someone"));
        QCOMPARE(UserName, QStringLiteral("someone"));
        // Saving must not widen the access: the file was readable and writable by its owner alone
        // and still is.
        QCOMPARE(QFile::permissions(IniFile) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // another user's owner-only config.ini is a file error, not a settings error
    void configTheUserMayNotRead()
    {
        RecordingUi ui;
        QTemporaryDir program;
        // Others may enter and read the folder, so what stops the read is config.ini itself and
        // not the way to it.
        QVERIFY(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        InitRunSettings(program.path());
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db")));
        QVERIFY(QFile::setPermissions(IniFile, QFile::Permissions()));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(IniFile, QFile::ReadOwner | QFile::WriteOwner); });
        // Declared after the restoring guard, so the scope ends first and the permissions are put
        // back with the original rights.
        Unprivileged::Scope user;
        if (!user.active())
            QSKIP("root could not give up its file permissions");
        frmConnect start;
        QVERIFY(!start.loadedOk());
        QCOMPARE(ui.texts(), QStringList{IniFile + QStringLiteral("文件错误或丢失")});
    }

    // an account set the user may not write is refused at the connection,
    // with its path, instead of failing at the login's first write
    void readOnlyAccountSet()
    {
        RecordingUi ui;
        TestAccountSet set;
        Db::close();
        if (set.kind() == Fixture::DbKind::PostgreSQL) {
            // The setting is changed from a connection to the "postgres" database and takes effect
            // for sessions opened afterwards, so it has to be in place before sDBConnect is
            // called. The name and value are put into the text because ALTER DATABASE takes no
            // bound parameters.
            const auto alter = [&](const char* value) {
                Db::withPostgres(Fixture::pgServer(), Fixture::pgUser(), QString(), QStringLiteral("postgres"),
                                 [&](QSqlDatabase& db) {
                                     Db::exec(QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = %2")
                                                  .arg(set.database(), QLatin1String(value)),
                                              {}, db);
                                 });
            };
            alter("on");
            QVERIFY(!sDBConnect(Fixture::pgServer(), Fixture::pgUser(), QString(), set.database()));
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("sDBConnect的错误为:套帐数据库不能写入: ") + set.database()});
            QVERIFY(!Db::isOpen());
            alter("off");
            // The same call succeeds once the setting is off, which proves that it was the cause
            // of the refusal.
            QVERIFY(sDBConnect(Fixture::pgServer(), Fixture::pgUser(), QString(), set.database()));
            return;
        }
        // a copy in a folder of its own: first the file is read-only, then the folder
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("copy.db"));
        // The copy is made with the connection closed, and the permissions are changed on the copy
        // alone, so the account set's own file stays usable.
        QVERIFY(QFile::copy(set.path(), path));
        Unprivileged::own(path);
        Unprivileged::own(folder.path());
        const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
        const QFile::Permissions folderRw = rw | QFile::ExeOwner;
        const auto restore = qScopeGuard([&] { QFile::setPermissions(folder.path(), folderRw); });
        // In the order of the attempts: the file is refused first, then the folder. The folder's
        // path is shown with the platform's separators.
        const QStringList expected{
            QStringLiteral("aDBConnect的错误为:套帐文件不能写入: ") + path,
            QStringLiteral("aDBConnect的错误为:套帐文件所在的文件夹不能写入: ") + QDir::toNativeSeparators(folder.path())};
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        {
            Unprivileged::Scope user;
            if (!user.active())
                QSKIP("root could not give up its file permissions");
            QVERIFY(!aDBConnect(path));
            QVERIFY(!Db::isOpen());
            QVERIFY(QFile::setPermissions(path, rw));
            // The file is writable again but its folder is not. SQLite creates its journal beside
            // the database, so a writable file alone is not enough for writing.
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY(!aDBConnect(path));
            QVERIFY(!Db::isOpen());
            QVERIFY(QFile::setPermissions(folder.path(), folderRw));
            // With both permissions back the same path connects, so the two refusals came from the
            // permissions and not from the copy.
            QVERIFY(aDBConnect(path));
            Db::close();
        }
        QCOMPARE(ui.texts(), expected);
        // Neither the refused attempts nor the successful one may leave a file behind, such as a
        // journal or a trial file. Hidden files are listed too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copy.db")});
    }

    // the config.ini sample of the README reads cleanly and connects
    void readmeConfigSample()
    {
        RecordingUi ui;
        TestAccountSet set;
        if (set.kind() != Fixture::DbKind::SQLite)
            QSKIP("the sample names a file account set");
        Db::close();
        QFile readme(QStringLiteral(LARKSPAN_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
        // The sample is found by the sentence that introduces it. Rewording that sentence in the
        // README makes the check below fail with a message that says so.
        qsizetype at = 0;
        while (at < lines.size() && !lines[at].contains(QStringLiteral("account set named in `config.ini`")))
            ++at;
        QVERIFY2(at < lines.size(), "the README no longer introduces its config.ini sample");
        // Steps past the introducing line, then over the blank lines up to the sample.
        for (++at; at < lines.size() && lines[at].trimmed().isEmpty(); ++at) {
        }
        QByteArray sample;
        // The sample is the block indented by four blanks and ends at the first line that is not.
        // Those four are cut off, so "    [DataBase]" becomes "[DataBase]".
        for (; at < lines.size() && lines[at].startsWith(QStringLiteral("    ")); ++at)
            sample += lines[at].mid(4).toUtf8() + '\n';
        QVERIFY(sample.contains("[DataBase]"));
        writeIni(sample);
        // The sample's own path cannot exist here, so that single key is replaced by the test's
        // account set. The rest is used as printed.
        QVERIFY(Profile::write(IniFile, QStringLiteral("Access"), QStringLiteral("aDatabase"), set.path()));

        auto* start = new frmConnect;
        start->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY2(start->loadedOk(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(DbType, kDbTypeLocal);
        QCOMPARE(UserName, QStringLiteral("管理员"));
        QCOMPARE(TreeWidth, qint64(3555));
        QCOMPARE(start->txtaDatabase->text(), set.path());
        start->show();
        start->cmdConnect->click();
        QApplication::processEvents();
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
        QVERIFY(Db::isOpen());
    }

private:
    // Looks at two of the rights globals as a sample of what a login fills. The comma belongs to
    // the code searched for, so "51," does not match the start of a longer number such as "510,".
    // Kept out of the slots section, so QtTest does not take it for a test.
    static bool HasRightsLoaded() { return !AssetsPopedom.isEmpty() && ReportPopedom.contains(QStringLiteral("51,")); }
};

LARKSPAN_DB_TEST_MAIN(TestStartup)
#include "test_startup.moc"
