// Every box that shows a record's picture, with real clicks under a window
// manager: the window opened on a stored record, the tabs of the picture's
// page clicked as a clerk clicks them, and the stored picture drawn as the
// same file chosen with 上传图片 is drawn in that box.
#include "PictureBoxes.h"
#include "RealInput.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Fixture;

class TestPictureBoxesX : public QObject {
    Q_OBJECT

private slots:
    void storedShowsAsChosen_data() { PictureBoxes::addRows(); }
    void storedShowsAsChosen()
    {
        QFETCH(QString, window);
        PictureBoxes::Opened o = PictureBoxes::open(window);
        QVERIFY(o.window);
        QLabel* box = o.box;
        RealInput::showAndActivate(o.window->window());
        for (const auto& [tabs, index] : PictureBoxes::tabsTo(box)) {
            QTabBar* bar = tabs->tabBar();
            RealInput::click(bar, bar->tabRect(index).center());
            QVERIFY(QTest::qWaitFor([&] { return tabs->currentIndex() == index; }));
        }
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }));
        RealInput::settle();
        const PictureBoxes::Drawing stored = PictureBoxes::drawing(box);

        o.run->ui().openFiles.enqueue(o.file);
        RealInput::click(o.select, o.select->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return o.run->ui().openFiles.isEmpty(); }));
        RealInput::settle();
        // drawn as the stored picture was
        const QString differs = PictureBoxes::drawnAs(box, stored);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY2(stored.fills.isEmpty(), qPrintable(stored.fills));
    }
};

LARKSPAN_X_TEST_MAIN(TestPictureBoxesX)
#include "test_pictureboxes_x.moc"
