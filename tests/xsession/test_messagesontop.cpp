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
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "startup/frmConnect.h"
#include "startup/frmLogin.h"
#include "widgets/UiWidgets.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// what the box was like while it waited for the clerk
struct Seen {
    bool shown = false;
    bool exposed = false;
    QString text;
    QString over;          // the window it shows over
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

// once the next message box shows, is managed by the window manager and
// `until` holds: where it stands, then Return as the clerk presses it
void onNextBox(Seen& seen, std::function<bool()> until = [] { return true; })
{
    Fixture::onNextModal([&seen, until](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        seen.shown = true;
        seen.text = box->text();
        seen.over = box->parentWidget() ? nameOf(box->parentWidget()) : QString();
        // as the box comes, without a click that would raise it
        seen.exposed = QTest::qWaitForWindowExposed(box, 5000) &&
                       QTest::qWaitFor([box] { return RealInput::managed(box); }, 5000);
        // standing until `until` holds, with the keyboard for the clerk's key
        if (!QTest::qWaitFor([&] { return until() && box->isActiveWindow(); }, 10000))
            qWarning("the box never had the keyboard");
        RealInput::settle();
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != box && other->isVisible())
                seen.shownBeside << nameOf(other);
        const WId top = RealInput::topmostOver(box);
        seen.coveredBy = top == box->winId() ? QString() : nameOf(top);
        const QPointer<QMessageBox> alive = box;
        RealInput::key(QStringLiteral("Return"));
        seen.closedByKey = QTest::qWaitFor([&alive] { return !alive || !alive->isVisible(); }, 2000);
        if (alive && alive->isVisible())
            alive->done(QMessageBox::Ok);
    }, 20000);
}

// the program's own boxes and opener, and save dialogs answered from a list
// ("" = cancelled), each asked at a time kept
struct ScriptedSaves : Ui::Backend {
    Ui::Backend& standard;
    QStringList saves;
    QElapsedTimer clock;
    QList<qint64> asked;
    ScriptedSaves() : standard((Ui::setBackend(nullptr), Ui::backend())) { Ui::setBackend(this); }
    ~ScriptedSaves() override { Ui::setBackend(nullptr); }
    Ui::Answer message(QWidget* parent, const QString& text, Ui::Icon icon, Ui::Buttons buttons,
                       const QString& title) override
    {
        return standard.message(parent, text, icon, buttons, title);
    }
    QString openFileName(QWidget*, const Ui::FileDialogSpec&) override { return {}; }
    QString saveFileName(QWidget*, const Ui::FileDialogSpec&) override
    {
        asked << clock.elapsed();
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    void openWithAssociatedProgram(const QString& target, std::function<void(bool)> ended) override
    {
        standard.openWithAssociatedProgram(target, std::move(ended));
    }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void quit(int) override {}
};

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

    // 导出Excel with an opener that finds no program after two seconds and
    // more: the clerk's next click, 0.75 s after the first, is answered at
    // once (a second 导出Excel asks for its file then), and the late
    // "没有关联程序" stands over the window that exported, its own
    void lateOpenerFailure()
    {
        const Fixture::FakeOpener opener(QStringLiteral("sleep 2.4; exit 3"));
        QTemporaryDir saved;
        ScriptedSaves ui;
        ui.saves << saved.filePath(QStringLiteral("报表.xlsx")) << QString();
        frmReport2 w;
        w.setObjectName(QStringLiteral("frmReport2"));
        w.F1Book1->sheet().setText(1, 1, QStringLiteral("报表"));
        RealInput::showAndActivate(&w);
        Seen seen;
        onNextBox(seen);
        // the clerk's two clicks, from the X server whatever the program does
        RealInput::pointAt(w.cmdExcel, w.cmdExcel->rect().center());
        QProcess clicks;
        ui.clock.start();
        clicks.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool click 1; sleep 0.75; xdotool click 1")});
        QVERIFY(QTest::qWaitFor([&] { return ui.asked.size() == 2; }, 10000));
        QVERIFY2(ui.asked[1] - ui.asked[0] < 1200, qPrintable(QStringLiteral("%1 ms, %2 ms").arg(ui.asked[0]).arg(ui.asked[1])));
        QVERIFY(QTest::qWaitFor([&] { return seen.shown; }, 10000));
        QVERIFY(clicks.state() == QProcess::NotRunning || clicks.waitForFinished());
        QCOMPARE(clicks.exitCode(), 0);
        QCOMPARE(seen.text, QStringLiteral("没有关联程序"));
        QCOMPARE(seen.over, QStringLiteral("frmReport2"));
        QVERIFY(seen.exposed);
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
        const auto shownProgress = []() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                    return w;
            return nullptr;
        };
        {
            Report::ProgressDialog progress(&window, QStringLiteral("正在生成报表..."));
            QElapsedTimer since;
            since.start();
            if (shownFirst) {
                progress.showNow();
                QVERIFY(QTest::qWaitFor([&] { return shownProgress() && RealInput::managed(shownProgress()); }, 5000));
                RealInput::settle();
            }
            QVERIFY(progress.progress()(1, 10));
            // with the dialog due meanwhile, the box stands past its time
            onNextBox(seen, [&] { return shownFirst || since.elapsed() > Report::ProgressDialog::kShowAfterMs + 100; });
            Ui::msg(QStringLiteral("没有关联程序"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), &window);
            // the work goes on under its dialog
            QVERIFY(progress.progress()(2, 10));
            QVERIFY(shownProgress());
        }
        QVERIFY(seen.shown);
        QVERIFY(seen.exposed);
        QCOMPARE(seen.shownBeside.contains(QStringLiteral("QProgressDialog")), shownFirst);
        QVERIFY2(seen.coveredBy.isEmpty(), qPrintable(QStringLiteral("the box lies under ") + seen.coveredBy));
        QVERIFY(seen.closedByKey);
    }
};

LARKSPAN_X_TEST_MAIN(TestMessagesOnTop)
#include "test_messagesontop.moc"
