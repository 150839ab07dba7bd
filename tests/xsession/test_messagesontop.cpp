// Message boxes under a window manager: a box that comes while a window that
// stays on top shows (the connecting splash), or while work runs under its
// progress dialog, stands above every other window, readable, and takes the
// clerk's Return.
#include "RealInput.h"
#include "TestSupport.h"

#include "common/mdlDbConn.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetProgress.h"
#include "startup/frmConnect.h"
#include "startup/frmLogin.h"
#include "widgets/UiWidgets.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// what the box was like while it waited for the clerk
struct Seen {
    bool shown = false;
    bool exposed = false;
    QString text;
    QString coveredBy;     // the window standing over the box's middle, "" when none
    QStringList shownBeside;   // the other windows shown meanwhile
    bool closedByKey = false;
};

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString nameOf(WId id)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() == id)
            return nameOf(w);
    return QStringLiteral("window 0x%1").arg(id, 0, 16);
}

// once the next message box shows and has stood `waitMs`: where it stands,
// then Return as the clerk presses it
void onNextBox(Seen& seen, int waitMs = 300)
{
    Fixture::onNextModal([&seen, waitMs](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        seen.shown = true;
        seen.text = box->text();
        // as the box comes, without a click that would raise it
        seen.exposed = QTest::qWaitForWindowExposed(box, 5000);
        RealInput::settle(waitMs);
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != box && other->isVisible())
                seen.shownBeside << nameOf(other);
        const WId top = RealInput::topmostOver(box);
        seen.coveredBy = top == box->winId() ? QString() : nameOf(top);
        const QPointer<QMessageBox> alive = box;
        RealInput::key(QStringLiteral("Return"));
        for (int i = 0; i < 20 && alive && alive->isVisible(); ++i)
            RealInput::settle(50);
        seen.closedByKey = !alive || !alive->isVisible();
        if (alive && alive->isVisible())
            alive->done(QMessageBox::Ok);
    }, 20000);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

class TestMessagesOnTop : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        if (!RealInput::available())
            QSKIP("needs an X session with a window manager (run-under-wm.sh)");
        Ui::installWidgetBackend();
        InitRunSettings(dir.path());
    }

    // the messages of 连接 come while the splash stands on top of every
    // window: its failure, and a config.ini gone by the time it is written
    void messageOverTheSplash_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("aDBConnect") << QStringLiteral("aDBConnect") << QStringLiteral("aDBConnect的错误为:");
        QTest::newRow("sDBConnect") << QStringLiteral("sDBConnect") << QStringLiteral("sDBConnect的错误为:");
        QTest::newRow("config.ini") << QStringLiteral("config.ini") << QStringLiteral("文件错误或丢失");
    }
    void messageOverTheSplash()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Db::close();
        std::unique_ptr<Fixture::TestAccountSet> set;
        if (kind == QLatin1String("aDBConnect")) {
            writeFile(IniFile, "[DataBase]\nType=19790407\nUser=管理员\n[Access]\naDatabase=" +
                                   dir.filePath(QStringLiteral("missing.db")).toUtf8() + "\n");
        } else if (kind == QLatin1String("sDBConnect")) {
            // a server nobody answers on
            writeFile(IniFile, "[DataBase]\nType=19830812\nUser=管理员\n[Sql]\nsServer=127.0.0.1:1\nsDatabase=none\n"
                               "sLoginName=" + SetPwd(QStringLiteral("clerk"), QStringLiteral("W")).toUtf8() +
                                   "\nsLoginPassword=\n");
        } else {
            // an account set of this pass that connects
            set = std::make_unique<Fixture::TestAccountSet>();
            Db::close();
            if (set->kind() == Fixture::DbKind::SQLite)
                writeFile(IniFile, "[DataBase]\nType=19790407\nUser=管理员\n[Access]\naDatabase=" +
                                       set->path().toUtf8() + "\n");
            else
                writeFile(IniFile, "[DataBase]\nType=19830812\nUser=管理员\n[Sql]\nsServer=" +
                                       Fixture::pgServer().toUtf8() + "\nsDatabase=" + set->database().toUtf8() +
                                       "\nsLoginName=" +
                                       SetPwd(Fixture::pgUser(), QStringLiteral("W")).toUtf8() + "\nsLoginPassword=\n");
        }
        auto* start = new frmConnect;
        start->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<frmConnect> alive = start;
        const auto closeAll = qScopeGuard([&] {
            QList<QPointer<QWidget>> logins;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<frmLogin*>(w))
                    logins << w;
            qDeleteAll(logins);
            if (alive)
                alive->close();
            Db::close();
        });
        QVERIFY(start->loadedOk());
        RealInput::showAndActivate(start);
        if (kind == QLatin1String("config.ini"))
            QFile::remove(IniFile);

        Seen seen;
        onNextBox(seen);
        start->cmdConnect->click();
        QVERIFY(seen.shown);
        QVERIFY(seen.exposed);
        QVERIFY(seen.shownBeside.contains(QStringLiteral("frmConnectting")));
        QVERIFY2(seen.text.contains(message), qPrintable(seen.text));
        QVERIFY2(seen.coveredBy.isEmpty(), qPrintable(QStringLiteral("the box lies under ") + seen.coveredBy));
        QVERIFY(seen.closedByKey);
    }

    // work under its progress dialog says something: with the dialog shown,
    // or before it, when the work runs past the dialog's time while the box
    // waits (the dialog shows once the box is answered)
    void messageOverTheProgress_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("progress shown") << true;
        QTest::newRow("progress due meanwhile") << false;
    }
    void messageOverTheProgress()
    {
        QFETCH(bool, shownFirst);
        QDialog window;
        window.setObjectName(QStringLiteral("frmWork"));
        window.resize(640, 480);
        RealInput::showAndActivate(&window);
        Seen seen;
        const auto progressShown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                    return true;
            return false;
        };
        {
            Report::ProgressDialog progress(&window, QStringLiteral("正在生成报表..."));
            if (shownFirst) {
                progress.showNow();
                RealInput::settle(300);
            }
            QVERIFY(progress.progress()(1, 10));
            onNextBox(seen, shownFirst ? 300 : Report::ProgressDialog::kShowAfterMs + 500);
            Ui::msg(QStringLiteral("没有关联程序"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), &window);
            // the work goes on under its dialog
            QVERIFY(progress.progress()(2, 10));
            QVERIFY(progressShown());
        }
        QVERIFY(seen.shown);
        QVERIFY(seen.exposed);
        QCOMPARE(seen.shownBeside.contains(QStringLiteral("QProgressDialog")), shownFirst);
        QVERIFY2(seen.coveredBy.isEmpty(), qPrintable(QStringLiteral("the box lies under ") + seen.coveredBy));
        QVERIFY(seen.closedByKey);
    }
};

LARKSPAN_DB_TEST_MAIN(TestMessagesOnTop)
#include "test_messagesontop.moc"
