// 用户权限 in the main window's area under a window manager, as a clerk opens
// it at 1024 × 700, at 1600 × 1000 and with the main window maximised: its
// buttons show whole in the room the area gives it, and real clicks on 增加
// and on 退出 do what they say.
#include "MainWindowRun.h"
#include "RealInput.h"
#include "Rows.h"
#include "TestSupport.h"

#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestUserRightsX : public QObject {
    Q_OBJECT

private slots:
    void buttonsWholeAndClicked_data()
    {
        QTest::addColumn<QSize>("main");   // empty: maximised
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("maximised") << QSize();
    }
    void buttonsWholeAndClicked()
    {
        QFETCH(QSize, main);
        Fixture::MainWindowRun run;
        Fixture::loginWithAllRights();
        frmMain& m = run.open();
        RealInput::showAndActivate(&m);
        if (main.isValid()) {
            m.resize(main);
            QTRY_COMPARE(m.size(), main);
        } else {
            m.showMaximized();
            QTRY_VERIFY(m.isMaximized());
            // the frame the window manager drops once maximised may still be counted for a moment
            QTRY_VERIFY_WITH_TIMEOUT(m.width() >= m.screen()->availableGeometry().width() - 2, 10000);
        }
        RealInput::settle();
        m.menuItem(QStringLiteral("Setup_User"))->trigger();
        const QPointer<QWidget> w = m.LoadedWindow(QStringLiteral("frmUser"));
        QVERIFY(w);
        RealInput::showAndActivate(&m);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        const QWidget* room = m.mdiArea()->viewport();
        QVERIFY(QRect(QPoint(), room->size()).contains(sub->geometry()));
        for (const char* name : {"cmdAdd", "cmdDel", "cmdSave", "cmdCancel"}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(b);
            // whole inside the window, and the window whole inside its frame
            const QRect inWindow(b->mapTo(w, QPoint()), b->size());
            QVERIFY2(w->rect().contains(inWindow), name);
            QVERIFY2(sub->contentsRect().contains(QRect(b->mapTo(sub, QPoint()), b->size())), name);
            // what stands at the button's lower corners is the button
            for (QPoint corner : {b->rect().bottomLeft() + QPoint(2, -2), b->rect().bottomRight() - QPoint(2, 2)})
                QCOMPARE(QApplication::widgetAt(b->mapToGlobal(corner)), static_cast<QWidget*>(b));
        }

        // a click on the lower edge of 增加 reaches it
        auto* add = w->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
        RealInput::click(add, QPoint(add->width() / 2, add->height() - 3));
        QTRY_COMPARE(add->text(), QStringLiteral("取消增加"));
        RealInput::click(add, QPoint(add->width() / 2, add->height() - 3));
        QTRY_COMPARE(add->text(), QStringLiteral("增加"));
        // and one on 退出 closes the window
        auto* quit = w->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        RealInput::click(quit, QPoint(quit->width() / 2, quit->height() - 3));
        QTRY_VERIFY(!w);
        QVERIFY(!m.LoadedWindow(QStringLiteral("frmUser")));
        QVERIFY(run.ui.messages.isEmpty());
    }
};

LARKSPAN_X_TEST_MAIN(TestUserRightsX)
#include "test_userrights_x.moc"
