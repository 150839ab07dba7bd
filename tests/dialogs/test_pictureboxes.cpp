// Every box that shows a record's picture shows a stored picture as it shows
// the same file chosen with 上传图片: loaded while its page was hidden, the
// picture is drawn for the room the box has once its page is shown, and
// drawn anew when the box changes its size.
#include "PictureBoxes.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace Fixture;

class TestPictureBoxes : public QObject {
    Q_OBJECT

private slots:
    void storedShowsAsChosen_data() { PictureBoxes::addRows(); }
    void storedShowsAsChosen()
    {
        QFETCH(QString, window);
        PictureBoxes::Opened o = PictureBoxes::open(window);
        QVERIFY(o.window);
        QLabel* box = o.box;
        // the tabs clicked that show the picture's page
        for (const auto& [tabs, index] : PictureBoxes::tabsTo(box))
            tabs->setCurrentIndex(index);
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }));
        QCoreApplication::processEvents();
        const PictureBoxes::Drawing stored = PictureBoxes::drawing(box);

        o.run->ui().openFiles.enqueue(o.file);
        o.select->click();
        QCoreApplication::processEvents();
        // drawn as the stored picture was
        const QString differs = PictureBoxes::drawnAs(box, stored);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY2(stored.fills.isEmpty(), qPrintable(stored.fills));

        // a larger box: the picture is drawn for its new room
        box->resize(box->size() + QSize(120, 90));
        QVERIFY2(PictureBoxes::fillsRoom(box).isEmpty(), qPrintable(PictureBoxes::fillsRoom(box)));
    }
};

LARKSPAN_DB_TEST_MAIN(TestPictureBoxes)
#include "test_pictureboxes.moc"
