// The start window, config.ini, the login and the change-password window.
#include "TestSupport.h"

#include "common/PasswordHash.h"
#include "common/ProfileFile.h"
#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "mainwindow/frmMain.h"
#include "startup/frmConnect.h"
#include "startup/frmLogin.h"
#include "startup/frmPassword.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using Fixture::RecordingUi;
using Fixture::TestAccountSet;

namespace {
qint64 count(const QString& sql, const QVariantList& params = {}) { return Db::scalar(sql, params).toLongLong(); }

void closeTopLevels()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QApplication::processEvents();
}
}

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    void writeIni(const QByteArray& content)
    {
        QFile f(IniFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }
    QByteArray iniFor(const QString& dbType, const QString& path, const QByteArray& extra = {})
    {
        return "[DataBase]\nType=" + dbType.toUtf8() + "\nUser=管理员\n" + extra + "\n[Access]\naDatabase=" +
               path.toUtf8() + "\n";
    }

private slots:
    void init()
    {
        InitRunSettings(dir.path());
        UserName.clear();
        DbType.clear();
        AccessPath.clear();
        SqlServer.clear();
        QFile::remove(IniFile);
    }
    void cleanup() { closeTopLevels(); }

    void runSettings()
    {
        QVERIFY(AppPath.endsWith(QLatin1Char('/')));
        QCOMPARE(IniFile, AppPath + QStringLiteral("config.ini"));
        QCOMPARE(ComputerName, ComputerName.trimmed());
        QCOMPARE(Edition, BuildEdition());
    }

    void missingOrBadConfig()
    {
        RecordingUi ui;
        {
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

    void readFromIni_data()
    {
        QTest::addColumn<QByteArray>("width");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("missing") << QByteArray() << qint64(3555);
        QTest::newRow("empty") << QByteArray("Width=\n") << qint64(3555);
        QTest::newRow("zero") << QByteArray("Width=0\n") << qint64(3555);
        QTest::newRow("text") << QByteArray("Width=wide\n") << qint64(3555);
        QTest::newRow("number") << QByteArray("Width=4555\n") << qint64(4555);
        QTest::newRow("half down") << QByteArray("Width=2.5\n") << qint64(2);
        QTest::newRow("half up") << QByteArray("Width=3.5\n") << qint64(4);
        QTest::newRow("leading number") << QByteArray("Width=4000px\n") << qint64(4000);
    }
    void readFromIni()
    {
        QFETCH(QByteArray, width);
        QFETCH(qint64, expected);
        RecordingUi ui;
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db"), width) +
                 "[Sql]\nsServer=srv\n[Man]\ncard = 卡 \nBakTel=备用\n");
        frmConnect start;
        QVERIFY(start.loadedOk());
        QCOMPARE(TreeWidth, expected);
        QCOMPARE(start.txtaDatabase->text(), QStringLiteral("/x/a.db"));
        QCOMPARE(start.S->currentIndex(), 0);
        QVERIFY(!start.S->isTabEnabled(1));
        QVERIFY(!start.S->isTabEnabled(2));
        QCOMPARE(SqlServer, QString());   // the Sql keys are not read for a file account set
        QCOMPARE(ManCard, QStringLiteral("卡"));
        QCOMPARE(ManBaktel, QStringLiteral("备用"));
        QCOMPARE(UserName, QStringLiteral("管理员"));
        QVERIFY(ui.messages.isEmpty());
    }

    void serverPageShowsThePlainLogin()
    {
        RecordingUi ui;
        writeIni("[DataBase]\nType=19830812\n[Access]\naDatabase=/x.db\n[Sql]\nsServer=db1:5433\nsDatabase=acc\nsLoginName=" +
                 SetPwd(QStringLiteral("clerk"), QStringLiteral("W")).toUtf8() + "\nsLoginPassword=" +
                 SetPwd(QStringLiteral("秘密"), QStringLiteral("W")).toUtf8() + "\n");
        frmConnect start;
        QVERIFY(start.loadedOk());
        QCOMPARE(start.S->currentIndex(), 1);
        QVERIFY(!start.S->isTabEnabled(0));
        QCOMPARE(start.txtaDatabase->text(), QString());
        QCOMPARE(start.txtsServer->text(), QStringLiteral("db1:5433"));
        QCOMPARE(start.txtsLoginName->text(), QStringLiteral("clerk"));
        QCOMPARE(start.txtsLoginPassword->text(), QStringLiteral("秘密"));
        QCOMPARE(start.txtsLoginPassword->echoMode(), QLineEdit::Password);
    }

    void closeBoxLeavesTheStartWindow()
    {
        RecordingUi ui;
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db")));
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
        QVERIFY(!Db::isOpen());
    }

    void chooseAnotherAccountSet()
    {
        RecordingUi ui;
        writeIni(iniFor(kDbTypeLocal, QStringLiteral("/x/a.db")));
        frmConnect start;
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
        QCOMPARE(ui.quits, QList<int>{0});
    }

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
                QTest::keyClick(start->txtaDatabase, Qt::Key_Return);
                QVERIFY(ui.lastText().startsWith(QStringLiteral("aDBConnect的错误为:")));
                QVERIFY(start->isVisible());
                QFile f(IniFile);
                f.open(QIODevice::ReadOnly);
                QCOMPARE(f.readAll(), before);
                start->txtaDatabase->setText(path);
            }
            ui.clear();
            start->cmdConnect->click();
            QApplication::processEvents();
            QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.lastText()));
            QVERIFY(Db::isOpen());
            if (set.kind() == Fixture::DbKind::SQLite) {
                QCOMPARE(Profile::read(IniFile, QStringLiteral("Access"), QStringLiteral("aDatabase")), path);
            } else {
                QCOMPARE(Profile::read(IniFile, QStringLiteral("Sql"), QStringLiteral("sLoginName")),
                         SetPwd(Fixture::pgUser(), QStringLiteral("W")));
                QCOMPARE(SqlLoginName, SetPwd(Fixture::pgUser(), QStringLiteral("W")));
            }
            QCOMPARE(QFile::permissions(IniFile) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

            frmLogin* login = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<frmLogin*>(w); l && l->isVisible())
                    login = l;
            QVERIFY(login);
            QCOMPARE(login->windowTitle(), QStringLiteral("软件登录"));
            QCOMPARE(login->cmbUser->currentText(), QStringLiteral("管理员"));
            QCOMPARE(login->cmbUser->count(), 1);
            QVERIFY(QTest::qWaitForWindowActive(login));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->txtPassword));

            // wrong password
            Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = 1"), {HashPassword(QStringLiteral("pw"))});
            login->txtPassword->setText(QStringLiteral("PW"));
            QTest::keyClick(login->txtPassword, Qt::Key_Return);
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户密码错误")});
            QCOMPARE(ui.messages.last().icon, Ui::Icon::Critical);
            QCOMPARE(login->txtPassword->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->txtPassword));
            QCOMPARE(login->cmbUser->currentText(), QStringLiteral("管理员"));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);

            // a name that is not listed, and a listed name with a trailing blank
            ui.clear();
            login->cmbUser->setEditText(QStringLiteral("nobody"));
            login->cmdOk->click();
            QCOMPARE(ui.lastText(), QStringLiteral("用户名称不存在,请重新选择输入"));
            login->cmbUser->setEditText(QStringLiteral("管理员 "));
            login->cmdOk->click();
            QVERIFY(ui.lastText().startsWith(QStringLiteral("cmdOk_Click的错误为:")));

            // the right password logs in and opens the main window
            ui.clear();
            UserName.clear();
            login->cmbUser->setEditText(QStringLiteral("管理员"));
            login->txtPassword->setText(QStringLiteral("pw"));
            login->cmdOk->click();
            QApplication::processEvents();
            QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join(QLatin1Char('|'))));
            QCOMPARE(UserName, QStringLiteral("管理员"));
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
            QCOMPARE(main->windowTitle(),
                     ProgramTitle() + kind + ProgramVersion() + QStringLiteral("  [某某公司]"));
            const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
            QCOMPARE(log.size(), size_t(1));
            QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), QStringLiteral("系统登录"));
            QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), QStringLiteral("【登录】 用户名称:管理员"));
            QCOMPARE(Db::text(log[0], QStringLiteral("Type")), QStringLiteral("登录"));
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            main->hide();
            delete main;
        }
    }

    void legacyPasswordIsRehashedAndDuplicatesTakeLowestId()
    {
        RecordingUi ui;
        TestAccountSet set;
        writeIni(iniFor(set.dbType(), set.path()));
        Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = 1"),
                 {SetPwd(QStringLiteral("old"), QStringLiteral("W"))});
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
        QVERIFY(IsPasswordHash(stored));
        QCOMPARE(VerifyPassword(stored, QStringLiteral("old")), PasswordCheck::Match);
        QCOMPARE(OtherPopedom, QStringLiteral("11,12,13,"));
        if (auto* m = qobject_cast<frmMain*>(login.openedMain())) {
            m->setAttribute(Qt::WA_DeleteOnClose, false);
            m->hide();
            delete m;
        }
    }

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
        QCOMPARE(Profile::read(IniFile, QStringLiteral("DataBase"), QStringLiteral("User")), QStringLiteral("管理员"));
    }

    void changePassword()
    {
        RecordingUi ui;
        TestAccountSet set;
        UserName = QStringLiteral("管理员");
        frmPassword dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("修改密码"));
        QCOMPARE(dlg.txtUser->text(), QStringLiteral("管理员"));
        QVERIFY(dlg.txtUser->isReadOnly());
        QCOMPARE(dlg.txtNewPass->maxLength(), 50);

        dlg.txtOldPass->setText(QStringLiteral("wrong"));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("旧密码错误")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.txtOldPass));

        ui.clear();
        dlg.txtOldPass->clear();
        dlg.txtNewPass->setText(QStringLiteral("新密码1"));
        dlg.txtNewPass1->setText(QStringLiteral("新密码1 "));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("新密码和验证密码不符")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.txtNewPass));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString(), QString());

        ui.clear();
        dlg.txtNewPass1->setText(QStringLiteral("新密码1"));
        dlg.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("修改完毕")});
        QCOMPARE(ui.messages.last().icon, Ui::Icon::Information);
        const QString stored = Db::scalar(QStringLiteral("SELECT PassWord FROM Users WHERE ID = 1")).toString();
        QVERIFY(!stored.contains(QStringLiteral("新密码1")));
        QVERIFY(stored != SetPwd(QStringLiteral("新密码1"), QStringLiteral("W")));
        QCOMPARE(VerifyPassword(stored, QStringLiteral("新密码1")), PasswordCheck::Match);
        const auto log = Db::rows(QStringLiteral("SELECT * FROM Log"));
        QCOMPARE(log.size(), size_t(1));
        QCOMPARE(Db::text(log[0], QStringLiteral("ModuleName")), QStringLiteral("修改密码"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Memo")), QStringLiteral("【修改】 用户名称:管理员"));
        QCOMPARE(Db::text(log[0], QStringLiteral("Type")), QStringLiteral("修改"));

        // the user renamed since the login
        ui.clear();
        frmPassword again;
        Db::exec(QStringLiteral("UPDATE Users SET Name = 'x' WHERE ID = 1"));
        again.cmdOk->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("用户不存在")});
    }

private:
    static bool HasRightsLoaded() { return !AssetsPopedom.isEmpty() && ReportPopedom.contains(QStringLiteral("51,")); }
};

LARKSPAN_DB_TEST_MAIN(TestStartup)
#include "test_startup.moc"
