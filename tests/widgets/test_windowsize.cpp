// The size a window opens at inside the main window, as a clerk meets it
// with the main window maximised on a small and on a large screen.
#include "EditorRun.h"
#include "RegisterRun.h"
#include "WindowControls.h"

#include "admin/frmBachup.h"
#include "admin/frmInitialize.h"
#include "admin/frmManEnrol.h"
#include "admin/frmMoneySwitch.h"
#include "common/Twips.h"
#include "common/mdlVariable.h"
#include "dialogs/RegisterEditWindow.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmQuery1.h"
#include "dialogs/frmQuery2.h"
#include "dialogs/frmQuery4.h"
#include "dialogs/frmReport2.h"
#include "dialogs/frmScan.h"
#include "dialogs/frmSeePic.h"
#include "office/OfficeRegisters.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

namespace Rows = Fixture::Rows;

namespace {

// the sample company with an employee and an asset of long names and numbers
void longNames()
{
    Rows::sampleCompany();
    Rows::longNamedRecords();
}

// three visits with long names
void visits()
{
    Rows::sampleCompany();
    for (int copy = 0; copy < 3; ++copy)
        Fixture::RegisterRun::row(VisitRegister(),
                                  {{QStringLiteral("Name"), QStringLiteral("欧阳诸葛明月")},
                                   {QStringLiteral("Inc"), QStringLiteral("深圳市华强北电子科技有限公司")},
                                   {QStringLiteral("VisitDate"), QDate(2024, 12, 31)}});
}

// 来访登记's list, opened from the main window at the size of the screen as
// the tree opens it for a clerk with the write right
QWidget* openVisits(EditorRun& e, QSize screen)
{
    Edition = 0;
    PopedomLevel = 2;
    e.m->resize(screen);
    QApplication::processEvents();
    if (!e.m->OpenWindow(QStringLiteral("frmVisit")))
        return nullptr;
    return e.m->LoadedWindow(QStringLiteral("frmVisit"));
}

QString where(const QWidget* w, const QWidget* in)
{
    const QRect g(w->mapTo(in, QPoint()), w->size());
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// a dialog by its name, made over the main window as its opener makes it
// (a register's edit window adding a record)
std::unique_ptr<QDialog> dialogNamed(const QString& window, QWidget* owner)
{
    const QString branches = QStringLiteral("Select ID As 编号,Name As 部门,Name As 名称 From Branch Order By ID");
    if (window == QLatin1String("frmQuery"))
        return std::make_unique<frmQuery>(branches, QVariantList{}, owner);
    if (window == QLatin1String("frmQuery3"))
        return std::make_unique<frmQuery3>(branches, QVariantList{}, owner);
    if (window == QLatin1String("frmQuery1"))
        return std::make_unique<frmQuery1>(QString(), owner);
    if (window == QLatin1String("frmQuery4"))
        return std::make_unique<frmQuery4>(owner);
    if (window == QLatin1String("frmQuery2"))
        return std::make_unique<frmQuery2>(owner);
    if (window == QLatin1String("frmScan"))
        return std::make_unique<frmScan>(owner);
    if (window == QLatin1String("frmMoneySwitch"))
        return std::make_unique<frmMoneySwitch>(owner);
    if (window == QLatin1String("frmSeePic"))
        return std::make_unique<frmSeePic>(owner);
    if (window == QLatin1String("frmInitialize"))
        return std::make_unique<frmInitialize>(owner);
    if (window == QLatin1String("frmBachup"))
        return std::make_unique<frmBachup>(owner);
    if (window == QLatin1String("frmManEnrol"))
        return std::make_unique<frmManEnrol>(owner);
    return Fixture::RegisterRun::editRegister(window, true, 0, 2, owner);
}

} // namespace

class TestWindowSize : public QObject {
    Q_OBJECT
    void screens()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }

private slots:
    // a register's list opens to the whole room of the main window's area
    void registerListFillsRoom_data() { screens(); }
    void registerListFillsRoom()
    {
        QFETCH(QSize, screen);
        EditorRun e(visits);
        QWidget* list = openVisits(e, screen);
        QVERIFY(list);
        QCOMPARE(list->parentWidget()->geometry(), QRect(QPoint(), e.m->mdiArea()->viewport()->size()));
    }

    // 电话区号邮政编码 opens maximised inside the main window
    // the area codes and the web addresses open maximised inside the main
    // window, whatever its size
    void toolsOpenMaximised_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("screen");
        for (const char* window : {"frmPostPhone", "frmWeb"}) {
            for (QSize screen : {QSize(1024, 700), QSize(1600, 1000)})
                QTest::addRow("%s %dx%d", window, screen.width(), screen.height()) << QString::fromLatin1(window)
                                                                                 << screen;
        }
    }
    void toolsOpenMaximised()
    {
        QFETCH(QString, window);
        QFETCH(QSize, screen);
        EditorRun e(Rows::sampleCompany);
        e.m->resize(screen);
        QApplication::processEvents();
        QVERIFY(e.m->OpenWindow(window));
        QWidget* w = e.m->LoadedWindow(window);
        QVERIFY(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->geometry(), QRect(QPoint(), e.m->mdiArea()->viewport()->size()));
        QVERIFY(e.ui().messages.isEmpty());
    }

    // the 生成报表 sheet opens at its designed inner size, 11070 × 7185 twips,
    // centred on the screen and fixed, whatever the main window's size
    void reportSheetOpensAtItsSize_data() { screens(); }
    void reportSheetOpensAtItsSize()
    {
        QFETCH(QSize, screen);
        EditorRun e(visits);
        QWidget* list = openVisits(e, screen);
        QVERIFY(list);
        QSize size;
        QPoint offCentre;
        QSize frame;
        bool fixed = false;
        Fixture::onNextModal([&](QWidget* w) {
            auto* report = qobject_cast<frmReport2*>(w);
            QVERIFY(report);
            QVERIFY(QTest::qWaitForWindowExposed(report));
            size = report->size();
            offCentre = report->frameGeometry().center() - report->screen()->availableGeometry().center();
            frame = report->frameGeometry().size() - report->size();
            fixed = report->minimumSize() == report->maximumSize();
            report->close();
        });
        Controls::button(list, "cmdExcel")->click();
        QCOMPARE(size, QSize(738, 479));
        // (up to the width of its frame)
        QVERIFY2(std::abs(offCentre.x()) <= frame.width() && std::abs(offCentre.y()) <= frame.height(),
                 qPrintable(QStringLiteral("off the screen's centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(fixed);   // it keeps that size: a fixed border
    }

    // the pickers, the picture windows and 金额大写转换 open centred on the
    // screen, not over the main window they open from
    void dialogsOpenCentredOnTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"frmQuery", "frmQuery3", "frmQuery1", "frmQuery4", "frmQuery2", "frmScan", "frmSeePic",
                              "frmMoneySwitch", "frmWeb1", "frmSeal1", "frmSafety1"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void dialogsOpenCentredOnTheScreen()
    {
        QFETCH(QString, window);
        EditorRun e(Rows::sampleCompany);
        // a main window in the screen's corner, smaller than the screen
        e.m->setGeometry(0, 0, 700, 560);
        QApplication::processEvents();
        const std::unique_ptr<QDialog> w = dialogNamed(window, e.m);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // (up to the width of its frame)
        const QPoint off = w->frameGeometry().center() - w->screen()->availableGeometry().center();
        const QSize frame = w->frameGeometry().size() - w->size();
        QVERIFY2(std::abs(off.x()) <= frame.width() && std::abs(off.y()) <= frame.height(),
                 qPrintable(QStringLiteral("%1 off the screen's centre by %2, %3").arg(window).arg(off.x()).arg(off.y())));
        QVERIFY(e.ui().messages.isEmpty());
    }

    // 套帐初始化 and 数据备份 are fixed dialogs; the progress bar that shows
    // while they work takes room kept for it, so nothing else moves
    void busyBarKeepsTheLook_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("frmInitialize") << QStringLiteral("frmInitialize");
        QTest::newRow("frmBachup") << QStringLiteral("frmBachup");
    }
    void busyBarKeepsTheLook()
    {
        QFETCH(QString, window);
        EditorRun e(Rows::sampleCompany);
        const std::unique_ptr<QDialog> w = dialogNamed(window, e.m);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        auto* bar = w->findChild<QWidget*>(QStringLiteral("PB"));
        QVERIFY(bar && !bar->isVisible());
        QMap<QWidget*, QRect> places;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c != bar && c->isVisible())
                places[c] = QRect(c->mapTo(w.get(), QPoint()), c->size());
        bar->setVisible(true);
        QApplication::processEvents();
        QVERIFY(bar->height() > 0);
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            QVERIFY2(QRect(it.key()->mapTo(w.get(), QPoint()), it.key()->size()) == it.value(),
                     qPrintable(it.key()->objectName() + QLatin1Char(' ') + QString::fromLatin1(it.key()->metaObject()->className())));
        w->hide();
    }

    // dialogs with a fixed border: the clerk cannot change their size, and
    // they have no minimise or maximise box
    void fixedBorders_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"frmQuery2", "frmScan", "frmMoneySwitch", "frmSeal1", "frmSafety1", "frmWeb1", "frmInitialize",
                              "frmBachup", "frmManEnrol"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void fixedBorders()
    {
        QFETCH(QString, window);
        EditorRun e(Rows::sampleCompany);
        const std::unique_ptr<QDialog> w = dialogNamed(window, e.m);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // the sizes that the layout rules give in twips, from the window's outer
    // size (the frame around it in the main window's area, its border and
    // title bar included) or from the control named: the query reports' tab
    // control, sheet and chart; the editor's tab control across (its height
    // gives way to the row of 保存 and 退出: a height less of -1), each page's
    // frame and the class and department lists.
    void sizesFromTheRules_data()
    {
        QTest::addColumn<QString>("window");   // by name, or an editor command and its node
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("of");       // empty: the window's outer size
        QTest::addColumn<QSize>("less");
        const QSize small(1024, 700);
        const QSize large(1600, 1000);
        const auto report = [&](const char* row, const char* window, bool chart) {
            const QString w = QString::fromLatin1(window);
            QTest::addRow("%s SSTab1", row) << w << small << "SSTab1" << "" << QSize(600, 720);
            QTest::addRow("%s F1Book1", row) << w << small << "F1Book1" << "SSTab1" << QSize(480, 1120);
            if (chart)
                QTest::addRow("%s MMM", row) << w << small << "MMM" << "SSTab1" << QSize(480, 2120);
        };
        report("资产资料查询", "frmReport5", true);
        report("资产借用查询", "frmReport6", false);
        report("资产采购查询", "frmReport13", false);
        report("员工档案查询", "frmReport4", false);
        report("车辆查询", "frmReport17", true);
        report("票务信息查询", "frmReport8", true);
        report("来访登记查询", "frmReport7", false);
        const QString major = QStringLiteral("AssetsModify_AssetsMod 1A");
        const QString minor = QStringLiteral("AssetsModify_TypeMod 1A1B");
        const QString department = QStringLiteral("AssetsModify_BranchMod 2E");
        QTest::newRow("数据模块 S") << major << large << "S" << "" << QSize(240, -1);
        QTest::newRow("资产大类 Frame1_0") << major << small << "Frame1_0" << "S" << QSize(510, 960);
        QTest::newRow("资产大类 M") << major << small << "M" << "Frame1_0" << QSize(480, 1200);
        QTest::newRow("资产小类 Frame1_1") << minor << small << "Frame1_1" << "S" << QSize(510, 960);
        QTest::newRow("资产小类 M1") << minor << small << "M1" << "Frame1_1" << QSize(480, 1440);
        QTest::newRow("部门 Frame1_4") << department << small << "Frame1_4" << "S" << QSize(510, 960);
        QTest::newRow("部门 M2") << department << small << "M2" << "Frame1_4" << QSize(480, 1200);
        // pages that need more room than a small screen leaves them
        QTest::newRow("资产 Frame1_2") << "AssetsModify_AssetsNameMod 1A1B3C" << large << "Frame1_2" << "S"
                                     << QSize(510, 960);
        QTest::newRow("员工 Frame1_5") << "AssetsModify_EmployeeMod 5F" << large << "Frame1_5" << "S" << QSize(510, 960);
    }
    void sizesFromTheRules()
    {
        QFETCH(QString, window);
        QFETCH(QSize, screen);
        QFETCH(QString, control);
        QFETCH(QString, of);
        QFETCH(QSize, less);
        EditorRun e(longNames);
        Edition = 0;
        e.m->resize(screen);
        QApplication::processEvents();
        QWidget* w = nullptr;
        if (window.startsWith(QLatin1String("AssetsModify_"))) {
            e.command(window.section(QLatin1Char(' '), 0, 0), window.section(QLatin1Char(' '), 1));
            w = e.editor();
        } else if (e.m->OpenWindow(window)) {
            w = e.m->LoadedWindow(window);
        }
        QVERIFY(w);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(frame);
        auto* c = Controls::child<QWidget>(w, control);
        // a control on a page of a tab control is measured with its page shown
        for (QWidget* p = c; p != w; p = p->parentWidget()) {
            auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
            if (tabs && tabs->indexOf(p) >= 0) {
                tabs->setTabEnabled(tabs->indexOf(p), true);
                tabs->setCurrentWidget(p);
            }
        }
        QApplication::processEvents();
        const QSize from = of.isEmpty() ? frame->size() : Controls::child<QWidget>(w, of)->size();
        QCOMPARE(c->width(), TwipsToPixels(PixelsToTwips(from.width()) - less.width()));
        if (less.height() >= 0)
            QCOMPARE(c->height(), TwipsToPixels(PixelsToTwips(from.height()) - less.height()));
        QVERIFY(e.ui().messages.isEmpty());
    }

    // at 1024×700 the editor's employee and asset pages show whole across
    // the room: no scrolling sideways, every button of the page in sight
    void editorPagesFitAcross_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("node");
        QTest::newRow("资产") << "AssetsModify_AssetsNameMod" << "1A1B3C";
        QTest::newRow("员工") << "AssetsModify_EmployeeMod" << "5F";
    }
    void editorPagesFitAcross()
    {
        QFETCH(QString, command);
        QFETCH(QString, node);
        EditorRun e(longNames);
        e.m->resize(1024, 700);
        QApplication::processEvents();
        e.command(command, node);
        QApplication::processEvents();
        frmAssetsUpdata* editor = e.editor();
        QVERIFY(editor);
        auto* scroll = qobject_cast<QScrollArea*>(editor->S->currentWidget());
        QVERIFY(scroll);
        QWidget* view = scroll->viewport();
        QWidget* page = scroll->widget();
        QString cut;
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->isVisibleTo(page) && b->mapTo(view, QPoint(b->width(), 0)).x() > view->width())
                cut += where(b, view) + QLatin1Char(';');
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("view %1: %2").arg(view->width()).arg(cut)));
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }
};

LARKSPAN_DB_TEST_MAIN(TestWindowSize)
#include "test_windowsize.moc"
