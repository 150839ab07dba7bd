// The picture viewer: its layout, its bars and scrolling 500 twips a step.
#include "TestSupport.h"

#include "common/Twips.h"
#include "dialogs/frmSeePic.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

class TestSeePic : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QSize>("inner");     // twips
        QTest::addColumn<QSize>("picture");   // twips
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        QTest::addColumn<bool>("hVisible");
        QTest::addColumn<bool>("vVisible");
        // the viewport of an 8805 x 6525 window is 8505 x 6225
        QTest::newRow("smaller") << QSize(8805, 6525) << QSize(3000, 2000) << -11 << -8 << false << false;
        QTest::newRow("same size") << QSize(8805, 6525) << QSize(8505, 6225) << 0 << 0 << false << false;
        QTest::newRow("wider only") << QSize(8805, 6525) << QSize(12000, 6000) << 7 << 0 << true << false;
        QTest::newRow("higher only") << QSize(8805, 6525) << QSize(8000, 9000) << -1 << 6 << false << true;
        // 250 twips over: half a step, rounded to the even number
        QTest::newRow("half step down") << QSize(8805, 6525) << QSize(8755, 6225 + 750) << 0 << 2 << true << true;
        QTest::newRow("big") << QSize(8805, 6525) << QSize(1508505, 6225) << 3000 << 0 << true << false;
        QTest::newRow("tiny window") << QSize(100, 100) << QSize(100, 100) << 1 << 1 << true << true;
    }
    void layout()
    {
        QFETCH(QSize, inner);
        QFETCH(QSize, picture);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        QFETCH(bool, hVisible);
        QFETCH(bool, vVisible);
        const SeePicGeometry g = SeePicLayout(inner.width(), inner.height(), picture.width(), picture.height());
        QCOMPARE(g.viewWidth, inner.width() - 300);
        QCOMPARE(g.viewHeight, inner.height() - 300);
        QCOMPARE(g.hMax, hMax);
        QCOMPARE(g.vMax, vMax);
        QCOMPARE(g.hVisible, hVisible);
        QCOMPARE(g.vVisible, vVisible);
    }

    void smallPicture()
    {
        frmSeePic w;
        QCOMPARE(w.windowTitle(), QStringLiteral("图片浏览"));
        QPixmap pic(100, 80);
        pic.fill(Qt::red);
        w.SetPicture(pic);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Picture2->size(), QSize(100, 80));
        QCOMPARE(w.Picture2->pos(), QPoint(0, 0));
        QVERIFY(!w.HScroll1->isVisible());
        QVERIFY(!w.VScroll1->isVisible());
        QCOMPARE(w.Picture1->geometry(), QRect(0, 0, w.width() - 20, w.height() - 20));
    }

    void scrolling()
    {
        frmSeePic w;
        w.resize(587, 435);
        QPixmap pic(2000, 300);   // wider, not higher than the viewport
        pic.fill(Qt::blue);
        w.SetPicture(pic);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.HScroll1->isVisible());
        QVERIFY(!w.VScroll1->isVisible());
        // (2000 - 567) pixels = 21495 twips = 42.99 steps
        QCOMPARE(w.HScroll1->maximum(), 43);
        QCOMPARE(w.HScroll1->geometry(), QRect(0, w.Picture1->height(), w.Picture1->width(), 20));
        w.HScroll1->setValue(3);
        QCOMPARE(w.Picture2->x(), TwipsToPixels(-1500));
        w.HScroll1->setValue(43);
        QCOMPARE(w.Picture2->x(), TwipsToPixels(-21500));
        // dragging the thumb moves the picture as it goes
        w.HScroll1->setSliderDown(true);
        w.HScroll1->setSliderPosition(10);
        QCOMPARE(w.Picture2->x(), TwipsToPixels(-5000));
        w.HScroll1->setSliderDown(false);

        // resizing puts the picture back at its top left; the bar keeps its place
        w.resize(500, 400);
        QTRY_COMPARE(w.Picture1->width(), 480);
        QCOMPARE(w.Picture2->pos(), QPoint(0, 0));
        QCOMPARE(w.HScroll1->value(), 10);
        // a larger window needs no bar
        w.resize(2100, 500);
        QTRY_VERIFY(!w.HScroll1->isVisible());
    }

    void hugePicture()
    {
        // every value of the range gives its place, however large the picture
        frmSeePic w;
        w.resize(587, 435);
        QPixmap pic(60000, 10);
        pic.fill(Qt::white);
        w.SetPicture(pic);
        const int max = w.HScroll1->maximum();
        QVERIFY(max > 1700);
        w.HScroll1->setValue(max);
        QCOMPARE(w.Picture2->x(), TwipsToPixels(-500 * max));
        QVERIFY(w.Picture2->x() + w.Picture2->width() > 0);
        QVERIFY(qAbs(w.Picture2->x() + w.Picture2->width() - w.Picture1->width()) <= 17);
    }
};

QTEST_MAIN(TestSeePic)
#include "test_seepic.moc"
