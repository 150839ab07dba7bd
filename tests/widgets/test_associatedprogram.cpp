// Opening a file with its associated program through the desktop's opener
// (xdg-open, here a stand-in on PATH): the call returns at once and the
// opener's end is told whenever it comes; one that stays, running the
// program, has found one. 导出Excel holds the clerk for none of it and says
// "没有关联程序" over its window whenever the opener ends having found none.
#include "TestSupport.h"

#include "common/UiSeam.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmReport2.h"
#include "widgets/UiWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using Fixture::FakeOpener;

namespace {

// openers that wait for the program they started until the test lets it end
const QString kRunsOn = QStringLiteral("while [ ! -e \"$D/release\" ]; do sleep 0.05; done; touch \"$D/ended\"");
// an opener that tries a program that fails after two seconds and more
const QString kFailsLate = QStringLiteral("sleep 2.4; exit 3");

// the recorder, but files are opened by the program's own opener
struct RealOpening : Fixture::RecordingUi {
    Ui::Backend* standard = nullptr;
    QElapsedTimer clock;
    QList<qint64> dialogsAt;   // when each save dialog was asked, from the clock's start
    int exporting = 0;         // exports running now, one inside another when above 1
    int nested = 0;            // save dialogs asked while another export ran
    void openWithAssociatedProgram(const QString& target, std::function<void(bool)> ended) override
    {
        opened << target;
        standard->openWithAssociatedProgram(target, std::move(ended));
    }
    QString saveFileName(QWidget* parent, const Ui::FileDialogSpec& spec) override
    {
        dialogsAt << clock.elapsed();
        if (exporting > 1)
            ++nested;
        return RecordingUi::saveFileName(parent, spec);
    }
};

} // namespace

class TestAssociatedProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Ui::installWidgetBackend(); }

    void openerEnd_data()
    {
        QTest::addColumn<QString>("opener");   // the stand-in's script; "" = no opener on PATH
        QTest::addColumn<int>("ends");   // how it ends: 1 opened, 0 not; -1 it runs on
        QTest::newRow("program found") << "exit 0" << 1;
        QTest::newRow("no program") << "exit 3" << 0;
        QTest::newRow("opening failed") << "exit 4" << 0;
        QTest::newRow("no program, after two seconds") << kFailsLate << 0;
        QTest::newRow("opener crashed") << "kill -SEGV $$" << 0;
        QTest::newRow("program runs on") << kRunsOn << -1;
        QTest::newRow("no opener") << "" << 0;
    }
    void openerEnd()
    {
        QFETCH(QString, opener);
        QFETCH(int, ends);
        const FakeOpener fake(opener);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("报表 1.xlsx"));
        QFile(target).open(QIODevice::WriteOnly);
        std::optional<bool> ended;
        QElapsedTimer clock;
        clock.start();
        Ui::backend().openWithAssociatedProgram(target, [&](bool opened) {
            QVERIFY(!ended);
            ended = opened;
        });
        // nothing waits for the opener
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        if (!opener.isEmpty())
            QTRY_COMPARE(fake.argument(), target);
        if (ends >= 0) {
            QTRY_VERIFY_WITH_TIMEOUT(ended.has_value(), 15000);
            QCOMPARE(*ended, ends == 1);
            return;
        }
        // running the program: not ended until the program ends
        QCoreApplication::processEvents();
        QVERIFY(!ended);
        QFile(fake.file(QStringLiteral("release"))).open(QIODevice::WriteOnly);
        QTRY_VERIFY(QFile::exists(fake.file(QStringLiteral("ended"))));
        QTRY_VERIFY(ended.has_value());
        QCOMPARE(*ended, true);
    }

    // 导出Excel of a report window with the opener still at work: the clerk
    // goes on at once (a second 导出Excel 0.75 s later opens its dialog then,
    // not inside the first one), and the opener's late failure shows
    // "没有关联程序" over the window that exported, or over no window of
    // its own once that one is gone
    void exportHoldsNothing_data()
    {
        QTest::addColumn<bool>("windowStays");
        QTest::newRow("window open") << true;
        QTest::newRow("window closed meanwhile") << false;
    }
    void exportHoldsNothing()
    {
        QFETCH(bool, windowStays);
        RealOpening ui;
        Ui::setBackend(nullptr);
        ui.standard = &Ui::backend();
        Ui::setBackend(&ui);
        const FakeOpener fake(kFailsLate);
        QTemporaryDir dir;
        ui.saveFiles << dir.filePath(QStringLiteral("一.xlsx")) << dir.filePath(QStringLiteral("二.xlsx"));
        auto* w = new frmReport2;
        const QPointer<frmReport2> alive = w;
        w->F1Book1->sheet().setText(1, 1, QStringLiteral("报表"));
        const auto press = [&] {
            ++ui.exporting;
            QTest::mouseClick(w->cmdExcel, Qt::LeftButton);
            --ui.exporting;
        };
        ui.clock.start();
        QTimer::singleShot(750, w, press);
        press();
        const qint64 first = ui.clock.elapsed();
        QVERIFY2(first < 500, qPrintable(QString::number(first)));
        QTRY_COMPARE(ui.dialogsAt.size(), 2);
        QCOMPARE(ui.nested, 0);
        QVERIFY2(ui.dialogsAt[1] < 1250, qPrintable(QString::number(ui.dialogsAt[1])));
        QCOMPARE(ui.opened, QStringList({dir.filePath(QStringLiteral("一.xlsx")), dir.filePath(QStringLiteral("二.xlsx"))}));
        QVERIFY(ui.messages.isEmpty());
        if (!windowStays)
            delete w;
        // both openers fail after two seconds and more
        QTRY_COMPARE_WITH_TIMEOUT(ui.messages.size(), 2, 15000);
        for (const Fixture::Message& m : ui.messages) {
            QCOMPARE(m.text, QStringLiteral("没有关联程序"));
            QCOMPARE(m.icon, Ui::Icon::Critical);
            QCOMPARE(m.title, QStringLiteral("提示"));
            QCOMPARE(m.parent.data(), windowStays ? static_cast<QWidget*>(w) : QApplication::activeWindow());
        }
        delete alive.data();
    }
};

QTEST_MAIN(TestAssociatedProgram)
#include "test_associatedprogram.moc"
