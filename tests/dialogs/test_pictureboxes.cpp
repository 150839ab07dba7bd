// Every box that shows a record's picture shows a stored picture as it shows
// the same file chosen with 上传图片: loaded while its page was hidden, the
// picture is drawn for the room the box has once its page is shown, and
// drawn anew when the box changes its size.
#include "PictureBoxes.h"

#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Fixture;

class TestPictureBoxes : public QObject {
    Q_OBJECT

private slots:
    void storedShowsAsChosen_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& w : PictureBoxes::windows())
            QTest::newRow(qPrintable(w)) << w;
    }
    void storedShowsAsChosen()
    {
        QFETCH(QString, window);
        QTemporaryDir dir;
        const QString file = PictureBoxes::pictureFile(dir.path());
        PictureBoxes::Opened o = PictureBoxes::open(window, file);
        QVERIFY(o.window);
        QLabel* box = o.box;
        // the tabs clicked that show the picture's page
        for (const auto& [tabs, index] : PictureBoxes::tabsTo(box))
            tabs->setCurrentIndex(index);
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }));
        QCoreApplication::processEvents();
        const QImage stored = PictureBoxes::drawn(box);
        const QString storedShown = PictureBoxes::fillsRoom(box);

        o.run->ui().openFiles.enqueue(file);
        o.select->click();
        QCoreApplication::processEvents();
        QVERIFY2(PictureBoxes::drawn(box) == stored, qPrintable(QStringLiteral("stored: %1; chosen: %2")
                                                                    .arg(storedShown, PictureBoxes::fillsRoom(box))));
        QVERIFY2(storedShown.isEmpty(), qPrintable(storedShown));

        // a larger box: the picture is drawn for its new room
        box->resize(box->size() + QSize(120, 90));
        QVERIFY2(PictureBoxes::fillsRoom(box).isEmpty(), qPrintable(PictureBoxes::fillsRoom(box)));
    }
};

LARKSPAN_DB_TEST_MAIN(TestPictureBoxes)
#include "test_pictureboxes.moc"
