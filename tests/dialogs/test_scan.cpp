// The scanner window: SANE's test backend (tests/dialogs/sane names it in
// SANE_CONFIG_DIR), the picture editor, loading and saving .bmp files.
#include "TestSupport.h"

#include "dialogs/ImageEdit.h"
#include "dialogs/SaneScanner.h"
#include "dialogs/frmScan.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using Fixture::RecordingUi;

// QTest::addColumn and QFETCH pass a QList<SaneFrame> through Qt's metatype system, so the element
// type has to be declared here. The macro specialises a Qt template and must stay at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(SaneFrame)

namespace {
// a small picture with four different corners
QImage corners()
{
    // Four by two rather than square, so that a quarter turn shows in the size as well as in the
    // corner colours.
    QImage img(4, 2, QImage::Format_RGB888);
    img.fill(Qt::white);
    img.setPixelColor(0, 0, Qt::red);
    img.setPixelColor(3, 0, Qt::green);
    img.setPixelColor(0, 1, Qt::blue);
    img.setPixelColor(3, 1, Qt::black);
    return img;
}

// Returns the full path of the file written into dir; the file lives only as long as dir does. A
// failed write ends the whole run with qFatal, because QVERIFY expands to a plain return and
// cannot be used in a function that returns a value.
QString writeBmp(const QTemporaryDir& dir, const QString& name, const QImage& img)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, "BMP"))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Builds a frame without checking that the numbers fit together; badFrames_data relies on that to
// make contradictory ones. bpl counts the bytes of one line including padding, so it may be larger
// than the pixels need.
SaneFrame frame(SaneFrame::Format format, int depth, int ppl, int bpl, int lines, const QByteArray& data)
{
    SaneFrame f;
    f.format = format;
    f.depth = depth;
    f.pixelsPerLine = ppl;
    f.bytesPerLine = bpl;
    f.lines = lines;
    f.data = data;
    return f;
}

// On a little-endian machine 0x1234 becomes the bytes 34 12, on a big-endian one 12 34, so the
// 16-bit rows hold on both.
QByteArray words16(std::initializer_list<quint16> values)
{
    QByteArray out;
    for (quint16 v : values) {
        char b[2];
        qToUnaligned(v, b);   // SANE sends 16-bit samples in the machine's order
        out.append(b, 2);
    }
    return out;
}
} // namespace

// QtTest runs the private slots in the order they are declared, and a slot with a matching _data
// slot once per row. The order matters at both ends: initTestCase has to set the environment
// before SANE is first used, and cancelledScan has to stay last. In between, the tests go from
// hand-made frames through ImageFromSaneFrames, to real scans through SaneScanner, to frmScan
// driven by button clicks with the dialogs answered from queues in RecordingUi.
class TestScan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // only the test backend, whatever the machine has configured; SANE
        // reads the folder once per process, at the first sane_init
        const QString dir = QFINDTESTDATA("sane");
        // QFINDTESTDATA gives an empty string when the folder is not found. Failing here makes
        // QtTest skip the other tests, which would otherwise run against whatever scanners the
        // machine has.
        QVERIFY(!dir.isEmpty());
        qputenv("SANE_CONFIG_DIR", dir.toLocal8Bit());
    }

    // ---- frames into pictures ----

    void framesToImage_data()
    {
        QTest::addColumn<QList<SaneFrame>>("frames");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRgb>>("pixels");   // row by row
        // Two pixels in a line of three bytes: the third byte, 0x7f, is padding and must not turn
        // up as a pixel or push the next line out of place.
        QTest::newRow("gray 8") << QList<SaneFrame>{frame(SaneFrame::Gray, 8, 2, 3, 1, QByteArray("\x00\xff\x7f", 3))}
                                << QSize(2, 1) << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        // in line art a set bit is black; lines padded to whole bytes
        QTest::newRow("gray 1") << QList<SaneFrame>{frame(SaneFrame::Gray, 1, 3, 1, 2, QByteArray("\xa0\x40", 2))}
                                << QSize(3, 2)
                                << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255),
                                               qRgb(0, 0, 0), qRgb(255, 255, 255)};
        // Only the high byte of a 16-bit sample survives: 0x1234 becomes 0x12.
        QTest::newRow("gray 16") << QList<SaneFrame>{frame(SaneFrame::Gray, 16, 2, 4, 1, words16({0xffff, 0x1234}))}
                                 << QSize(2, 1) << QList<QRgb>{qRgb(255, 255, 255), qRgb(0x12, 0x12, 0x12)};
        QTest::newRow("rgb 8") << QList<SaneFrame>{frame(SaneFrame::Rgb, 8, 2, 6, 1,
                                                         QByteArray("\x10\x20\x30\x40\x50\x60", 6))}
                               << QSize(2, 1) << QList<QRgb>{qRgb(0x10, 0x20, 0x30), qRgb(0x40, 0x50, 0x60)};
        // The three samples of the one pixel are reduced like gray 16: 0xff00, 0x8000 and 0x0100
        // give 0xff, 0x80 and 0x01.
        QTest::newRow("rgb 16") << QList<SaneFrame>{frame(SaneFrame::Rgb, 16, 1, 6, 1, words16({0xff00, 0x8000, 0x0100}))}
                                << QSize(1, 1) << QList<QRgb>{qRgb(0xff, 0x80, 0x01)};
        // in colour a set bit is full intensity: 101 = magenta, 010 = green
        QTest::newRow("rgb 1") << QList<SaneFrame>{frame(SaneFrame::Rgb, 1, 2, 1, 1, QByteArray("\xa8", 1))}
                               << QSize(2, 1) << QList<QRgb>{qRgb(255, 0, 255), qRgb(0, 255, 0)};
        // The passes arrive as blue, red, green, so each must be placed by its format and not by
        // its position. The first bytes 03, 01 and 02 make the pixel (1, 2, 3), the second bytes
        // make (4, 5, 6).
        QTest::newRow("three passes in any order")
            << QList<SaneFrame>{frame(SaneFrame::Blue, 8, 2, 2, 1, QByteArray("\x03\x06", 2)),
                                frame(SaneFrame::Red, 8, 2, 2, 1, QByteArray("\x01\x04", 2)),
                                frame(SaneFrame::Green, 8, 2, 2, 1, QByteArray("\x02\x05", 2))}
            << QSize(2, 1) << QList<QRgb>{qRgb(1, 2, 3), qRgb(4, 5, 6)};
        // With lines at -1 the height has to come from the data: three bytes at one byte per line
        // are three lines.
        QTest::newRow("height unknown") << QList<SaneFrame>{frame(SaneFrame::Gray, 8, 1, 1, -1, QByteArray("\x01\x02\x03", 3))}
                                        << QSize(1, 3) << QList<QRgb>{qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3)};
        // Five lines are announced but two bytes arrive. The picture shrinks to the two lines
        // received instead of being padded or rejected.
        QTest::newRow("cut short") << QList<SaneFrame>{frame(SaneFrame::Gray, 8, 1, 1, 5, QByteArray("\x09\x08", 2))}
                                   << QSize(1, 2) << QList<QRgb>{qRgb(9, 9, 9), qRgb(8, 8, 8)};
    }
    void framesToImage()
    {
        QFETCH(QList<SaneFrame>, frames);
        QFETCH(QSize, size);
        QFETCH(QList<QRgb>, pixels);
        const QImage img = ImageFromSaneFrames(frames);
        QCOMPARE(img.size(), size);
        // The list is row by row, so index i lies at column i % width and row i / width. In the
        // "gray 1" row, three pixels wide, index 4 is column 1 of row 1, the one set bit of 0x40.
        for (int i = 0; i < pixels.size(); ++i)
            QCOMPARE(img.pixel(i % size.width(), i / size.width()), pixels[i]);
    }

    void badFrames_data()
    {
        QTest::addColumn<QList<SaneFrame>>("frames");
        QTest::newRow("none") << QList<SaneFrame>{};
        // Three lines are announced with no bytes at all. Unlike "cut short" above, nothing is
        // left to make a picture from, so this is an error.
        QTest::newRow("no data") << QList<SaneFrame>{frame(SaneFrame::Gray, 8, 2, 2, 3, {})};
        // Two pixels of four bits do fit the one byte given, so the depth is the only thing wrong
        // here.
        QTest::newRow("depth 4") << QList<SaneFrame>{frame(SaneFrame::Gray, 4, 2, 1, 1, QByteArray(1, 0))};
        // Two pixels of three bytes need six bytes per line, and the frame claims five. Accepting
        // it would mean reading past the end of the line.
        QTest::newRow("line too short") << QList<SaneFrame>{frame(SaneFrame::Rgb, 8, 2, 5, 1, QByteArray(5, 0))};
        // Red and green without blue: separate passes make a picture only when the three colours
        // are all there.
        QTest::newRow("a colour missing")
            << QList<SaneFrame>{frame(SaneFrame::Red, 8, 1, 1, 1, QByteArray(1, 0)),
                                frame(SaneFrame::Green, 8, 1, 1, 1, QByteArray(1, 0))};
    }
    void badFrames()
    {
        QFETCH(QList<SaneFrame>, frames);
        // The test passes only if a SaneError comes out; a null picture returned quietly would
        // fail it.
        QVERIFY_THROWS_EXCEPTION(SaneError, ImageFromSaneFrames(frames));
    }

    // ---- the real SANE path, on the test backend ----

    void devices()
    {
        // The list must hold exactly these two devices in this order, which depends on the
        // configuration folder set in initTestCase. The scans below address them by these names.
        const QList<SaneDevice> list = SaneScanner::Devices();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].name, QStringLiteral("test:0"));
        QCOMPARE(list[1].name, QStringLiteral("test:1"));
        QVERIFY(list[0].label().endsWith(QStringLiteral("(test:0)")));
    }

    void scanFormats_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QRgb>("pixel");
        // The keys are SANE option names and go to SaneScanner::Scan as they stand. A misspelt one
        // makes the scan throw, as scanProgressAndFailures checks with "no-such-option".
        auto opts = [](const char* mode, int depth, const char* picture) {
            return QVariantMap{{QStringLiteral("mode"), QString::fromLatin1(mode)},
                               {QStringLiteral("depth"), depth},
                               {QStringLiteral("test-picture"), QString::fromLatin1(picture)}};
        };
        const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
        QTest::newRow("gray 8 white") << opts("Gray", 8, "Solid white") << QImage::Format_Grayscale8 << white;
        QTest::newRow("gray 8 black") << opts("Gray", 8, "Solid black") << QImage::Format_Grayscale8 << black;
        // Line art is expected as Format_Grayscale8 too, not as a one-bit format. The white and
        // black rows together would catch swapped bit meaning, which is the opposite of that in
        // colour.
        QTest::newRow("line art white") << opts("Gray", 1, "Solid white") << QImage::Format_Grayscale8 << white;
        QTest::newRow("line art black") << opts("Gray", 1, "Solid black") << QImage::Format_Grayscale8 << black;
        QTest::newRow("gray 16 white") << opts("Gray", 16, "Solid white") << QImage::Format_Grayscale8 << white;
        QTest::newRow("colour 8 white") << opts("Color", 8, "Solid white") << QImage::Format_RGB888 << white;
        QTest::newRow("colour 16 white") << opts("Color", 16, "Solid white") << QImage::Format_RGB888 << white;
        QTest::newRow("colour 1 white") << opts("Color", 1, "Solid white") << QImage::Format_RGB888 << white;
        QTest::newRow("colour 1 black") << opts("Color", 1, "Solid black") << QImage::Format_RGB888 << black;
        // A copy of the options of "colour 8 white" with one added, so the result must match that
        // row although the data comes in separate frames.
        QVariantMap threePass = opts("Color", 8, "Solid white");
        threePass.insert(QStringLiteral("three-pass"), true);
        QTest::newRow("three passes") << threePass << QImage::Format_RGB888 << white;
    }
    void scanFormats()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QImage::Format, format);
        QFETCH(QRgb, pixel);
        const QImage img = SaneScanner::Scan(QStringLiteral("test:0"), options);
        QCOMPARE(img.format(), format);
        // 80 x 100 mm at 50 dpi
        QVERIFY2(qAbs(img.width() - 157) <= 1, qPrintable(QString::number(img.width())));
        // 100 mm / 25.4 * 50 is 196.85 and 80 mm / 25.4 * 50 is 157.48. One pixel either way is
        // allowed for rounding, so heights from 196 to 198 pass.
        QVERIFY2(qAbs(img.height() - 197) <= 1, qPrintable(QString::number(img.height())));
        // The first and the last pixel are both checked: a lost or badly filled end of the data
        // would show only in the last one.
        QCOMPARE(img.pixel(0, 0), pixel);
        QCOMPARE(img.pixel(img.width() - 1, img.height() - 1), pixel);
    }

    void scanPatterns()
    {
        // the colour pattern comes out the same in one pass and in three
        const QImage one = SaneScanner::Scan(QStringLiteral("test:1"));
        const QImage three = SaneScanner::Scan(QStringLiteral("test:1"), {{QStringLiteral("three-pass"), true}});
        QCOMPARE(one.format(), QImage::Format_RGB888);
        QCOMPARE(three, one);
        // Two blank pictures would also be equal, so this makes sure the pattern really varies,
        // either towards the centre or along the top line.
        QVERIFY(one.pixel(0, 0) != one.pixel(one.width() / 2, one.height() / 2) ||
                one.pixel(0, 0) != one.pixel(one.width() - 1, 0));
        // a hand scanner does not know the height before the end
        const QImage hand = SaneScanner::Scan(QStringLiteral("test:0"), {{QStringLiteral("hand-scanner"), true}});
        // Only a non-empty size is asked for, since the height is known only from the data that
        // came in.
        QVERIFY(hand.width() > 0 && hand.height() > 0);
    }

    void scanProgressAndFailures()
    {
        // last starts at 0, so the first report must already be above zero. expected starts at -1,
        // a value that last cannot match by accident if no report comes.
        qint64 last = 0, expected = -1;
        int calls = 0;
        bool growing = true;
        // Returning true lets the scan go on; cancelledScan returns false to stop it.
        SaneScanner::Scan(QStringLiteral("test:0"), {}, [&](qint64 done, qint64 total) {
            ++calls;
            // Once false, growing stays false, so a single report that repeats or falls back is
            // remembered until the check after the scan. QVERIFY cannot be used in here, as the
            // lambda returns a bool.
            growing = growing && done > last;
            last = done;
            expected = total;
            return true;
        });
        QVERIFY(calls > 0);
        QVERIFY(growing);
        // The last report must reach the announced total exactly, or a progress display would stop
        // short of the end.
        QCOMPARE(last, expected);
        // An unknown device and an unknown option must both throw. Each failure also has to give
        // up its hold on the scanner, which the plain scan that follows depends on.
        QVERIFY_THROWS_EXCEPTION(SaneError, SaneScanner::Scan(QStringLiteral("nosuch:9")));
        QVERIFY_THROWS_EXCEPTION(SaneError,
                                 SaneScanner::Scan(QStringLiteral("test:0"), {{QStringLiteral("no-such-option"), 1}}));
        // the scanner still works after the failures
        QVERIFY(!SaneScanner::Scan(QStringLiteral("test:0")).isNull());
    }

    // ---- the window ----

    void layout()
    {
        frmScan w;
        QCOMPARE(w.windowTitle(), QStringLiteral("扫描图片"));
        const QStringList captions{QStringLiteral("左转"), QStringLiteral("右转"), QStringLiteral("放大"),
                                   QStringLiteral("缩小"), QStringLiteral("清除图片"), QStringLiteral("保存图片"),
                                   QStringLiteral("原始大小")};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(w.cmdAction[i]->text(), captions[i]);
            // The object name must lead to the very same button as the array entry, so cmdAction_0
            // to cmdAction_6 follow the array index.
            QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("cmdAction_%1").arg(i)), w.cmdAction[i]);
        }
        QCOMPARE(w.cmdLoadfile->text(), QStringLiteral("载入图片"));
        QCOMPARE(w.cmdselectscan->text(), QStringLiteral("选择扫描仪"));
        QCOMPARE(w.cmdscan->text(), QStringLiteral("扫描图片"));
        QCOMPARE(w.size(), QSize(529, 439));
        QCOMPARE(w.cmdscan->geometry(), QRect(408, 405, 93, 24));
    }

    void chooseAndScan()
    {
        RecordingUi ui;
        frmScan w;
        // 选择扫描仪 lists SANE's scanners; the second is chosen
        QStringList listed;
        // The handler has to be set before the click, because the click returns only after the
        // modal dialog has closed. It fills listed by reference, and the checks on it therefore
        // come after the click.
        Fixture::onNextModal([&listed](QWidget* m) {
            auto* list = m->findChild<QListWidget*>(QStringLiteral("lstScanner"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            list->setCurrentRow(1);
            m->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        w.cmdselectscan->click();
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed[1].contains(QStringLiteral("test:1")));
        // The list shows a longer label, but what is kept is the bare device name that
        // SaneScanner::Scan takes.
        QCOMPARE(w.ScannerName, QStringLiteral("test:1"));
        // 退出 keeps the choice
        Fixture::onNextModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
        w.cmdselectscan->click();
        QCOMPARE(w.ScannerName, QStringLiteral("test:1"));
        // 扫描图片 scans into the editor
        w.ImgEdit1->SetZoom(400);
        w.cmdscan->click();
        QVERIFY(w.ImgEdit1->ImageDisplayed());
        // No options are chosen in the window, so this is the device's default colour mode, as in
        // scanPatterns. The width near 157 shows that Picture() is the scan at natural size,
        // untouched by the 400 % set before.
        QCOMPARE(w.ImgEdit1->Picture().format(), QImage::Format_RGB888);
        QVERIFY(qAbs(w.ImgEdit1->Picture().width() - 157) <= 1);
        QVERIFY(ui.messages.isEmpty());
    }

    void editPicture()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        // The file name is deliberately not ASCII, so the path must survive loading without loss.
        const QString source = writeBmp(dir, QStringLiteral("源.bmp"), corners());
        frmScan w;
        // 载入图片 starts at natural size whatever the zoom before
        w.ImgEdit1->SetZoom(800);
        // The answer carries blanks at both ends, and Image() is compared with the bare path
        // below, so the window has to trim it.
        ui.openFiles.enqueue(QStringLiteral("  ") + source + QStringLiteral(" "));
        w.cmdLoadfile->click();
        QCOMPARE(ui.fileDialogs.size(), 1);
        QCOMPARE(ui.fileDialogs[0].title, QStringLiteral("打开图片"));
        QCOMPARE(ui.fileDialogs[0].filter, QStringLiteral("图片格式文件 (*.bmp)"));
        QVERIFY(ui.fileDialogs[0].mustExist);
        QCOMPARE(w.ImgEdit1->Zoom(), 100.0);
        QCOMPARE(w.ImgEdit1->Image(), source);
        QCOMPARE(w.ImgEdit1->Picture().size(), QSize(4, 2));

        // zoom: three times 放大 is 800 %, 原始大小 100 %, 缩小 halves
        for (int i = 0; i < 3; ++i)
            w.cmdAction[frmScan::ZoomIn]->click();
        // Each step doubles: 100, 200, 400, 800. The widget then measures eight times the 4 x 2
        // picture, 32 x 16.
        QCOMPARE(w.ImgEdit1->Zoom(), 800.0);
        QCOMPARE(w.ImgEdit1->widget()->size(), QSize(32, 16));
        w.cmdAction[frmScan::NaturalSize]->click();
        QCOMPARE(w.ImgEdit1->Zoom(), 100.0);
        w.cmdAction[frmScan::ZoomOut]->click();
        QCOMPARE(w.ImgEdit1->Zoom(), 50.0);
        // a click on the picture: left zooms in, right zooms out
        w.show();
        // Mouse events need a window that is really on the screen; without this wait the clicks
        // below could come too early.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.ImgEdit1->widget(), Qt::LeftButton, {}, QPoint(0, 0));
        QCOMPARE(w.ImgEdit1->Zoom(), 100.0);
        QTest::mouseClick(w.ImgEdit1->widget(), Qt::RightButton, {}, QPoint(0, 0));
        QCOMPARE(w.ImgEdit1->Zoom(), 50.0);
        // Other buttons must leave the zoom alone, so it stays at the 50 % the right click left.
        QTest::mouseClick(w.ImgEdit1->widget(), Qt::MiddleButton, {}, QPoint(0, 0));
        QCOMPARE(w.ImgEdit1->Zoom(), 50.0);
        // the whole picture area takes the click, also beside a small picture
        QTest::mouseClick(w.ImgEdit1->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(w.ImgEdit1->Zoom(), 100.0);
        QTest::mouseClick(w.ImgEdit1->viewport(), Qt::RightButton, {}, QPoint(300, 200));
        QCOMPARE(w.ImgEdit1->Zoom(), 50.0);
        // Brings the zoom from 50 back to 100 % before the turning starts.
        w.cmdAction[frmScan::ZoomIn]->click();

        // turning: right puts the bottom left corner (blue) at the top left
        w.cmdAction[frmScan::RotateRight]->click();
        QCOMPARE(w.ImgEdit1->Picture().size(), QSize(2, 4));
        QCOMPARE(w.ImgEdit1->Picture().pixelColor(0, 0), QColor(Qt::blue));
        // The first turn left undoes the turn right, the second makes a quarter turn left from the
        // loaded picture. The size is thus 2 x 4 again when it is saved.
        w.cmdAction[frmScan::RotateLeft]->click();
        w.cmdAction[frmScan::RotateLeft]->click();
        // left: the top right corner (green) comes to the top left
        QCOMPARE(w.ImgEdit1->Picture().pixelColor(0, 0), QColor(Qt::green));

        // saved at natural size, zoomed or not, as a .bmp file
        w.cmdAction[frmScan::ZoomIn]->click();
        const QString target = dir.filePath(QStringLiteral("结果.bmp"));
        ui.fileDialogs.clear();
        // The trailing blank must be trimmed here as well, or the file would not be found under
        // target.
        ui.saveFiles.enqueue(target + QStringLiteral(" "));
        w.cmdAction[frmScan::Save]->click();
        QCOMPARE(ui.fileDialogs.size(), 1);
        QCOMPARE(ui.fileDialogs[0].title, QStringLiteral("图片保存"));
        QCOMPARE(ui.fileDialogs[0].filter, QStringLiteral("图片格式文件 (*.bmp)"));
        QVERIFY(ui.fileDialogs[0].confirmOverwrite);
        QImage saved;
        QVERIFY(saved.load(target, "BMP"));
        // The picture was zoomed in just before saving, yet the file has the plain 2 x 4 pixels.
        QCOMPARE(saved.size(), QSize(2, 4));
        // QImage compares formats as well as pixels, and the loader may pick another format than
        // the editor holds, so both sides are brought to the same one first.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB888), w.ImgEdit1->Picture().convertToFormat(QImage::Format_RGB888));
        QCOMPARE(w.SavedFile, target);
        // After a save the editor goes by the new file, no longer by the one that was loaded.
        QCOMPARE(w.ImgEdit1->Image(), target);
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.read(2), QByteArray("BM"));
        }
        // cancelling the dialog saves nothing
        ui.fileDialogs.clear();
        // Nothing was put into saveFiles this time, and an empty queue stands for a cancelled
        // dialog.
        w.cmdAction[frmScan::Save]->click();
        QCOMPARE(ui.fileDialogs.size(), 1);

        // 清除图片; then 保存图片 still asks for the file, but saves nothing
        // and says nothing
        w.cmdAction[frmScan::Clear]->click();
        QVERIFY(!w.ImgEdit1->ImageDisplayed());
        ui.fileDialogs.clear();
        ui.saveFiles.enqueue(dir.filePath(QStringLiteral("空.bmp")));
        w.cmdAction[frmScan::Save]->click();
        QCOMPARE(ui.fileDialogs.size(), 1);
        QCOMPARE(ui.fileDialogs[0].title, QStringLiteral("图片保存"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("空.bmp"))));
        // SavedFile still names the last file really written; the save without a picture must not
        // replace it with the name just entered.
        QCOMPARE(w.SavedFile, target);
        // turning and zooming without a picture do nothing visible
        w.cmdAction[frmScan::RotateLeft]->click();
        w.cmdAction[frmScan::ZoomIn]->click();
        QVERIFY(!w.ImgEdit1->ImageDisplayed());
        QVERIFY(ui.messages.isEmpty());
    }

    void grayScanSavesAsBmp()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        frmScan w;
        // The scan goes straight into the editor because it needs a mode and a test picture that a
        // click on the scan button does not supply.
        w.ImgEdit1->DisplayImage(SaneScanner::Scan(QStringLiteral("test:0"),
                                                   {{QStringLiteral("mode"), QStringLiteral("Gray")},
                                                    {QStringLiteral("test-picture"), QStringLiteral("Grid")}}));
        const QString target = dir.filePath(QStringLiteral("grid.bmp"));
        ui.saveFiles.enqueue(target);
        w.cmdAction[frmScan::Save]->click();
        QImage saved(target, "BMP");
        QCOMPARE(saved.size(), w.ImgEdit1->Picture().size());
        // Gray pixels have equal red, green and blue, so converting the loaded file back to gray
        // loses nothing. The right side is not converted, which means the editor must still hold
        // Format_Grayscale8.
        QCOMPARE(saved.convertToFormat(QImage::Format_Grayscale8), w.ImgEdit1->Picture());
        QVERIFY(ui.messages.isEmpty());
    }

    void failures()
    {
        RecordingUi ui;
        QTemporaryDir dir;
        frmScan w;
        // a file that is no picture
        const QString text = dir.filePath(QStringLiteral("note.bmp"));
        {
            // The inner block closes the file before the window opens it; until then the text
            // might still sit in the write buffer.
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        ui.openFiles.enqueue(text);
        w.cmdLoadfile->click();
        QCOMPARE(ui.messages.size(), 1);
        // Only the fixed beginning is compared, as the rest is the text of the error itself.
        QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("cmdLoadfile_Click的错误为:")));
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
        QVERIFY(!w.ImgEdit1->ImageDisplayed());
        // cancelling the open dialog does nothing
        ui.clear();
        // The one queued name was used up by the first click, so this dialog counts as cancelled.
        w.cmdLoadfile->click();
        QVERIFY(ui.messages.isEmpty());

        // a write that fails is reported, and no file appears
        w.ImgEdit1->DisplayImage(corners());
        // The folder does not exist, so the file cannot be created, whatever rights the user
        // running the test has.
        const QString unwritable = dir.filePath(QStringLiteral("no-such-folder/x.bmp"));
        ui.saveFiles.enqueue(unwritable);
        w.cmdAction[frmScan::Save]->click();
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("cmdAction_Click的错误为:")));
        // The message must go on after the fixed beginning, so that the user learns a reason.
        QVERIFY(ui.messages[0].text.size() > QStringLiteral("cmdAction_Click的错误为:").size());
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QVERIFY(!QFile::exists(unwritable));
        // SavedFile is set only once a write has succeeded; this window has had none.
        QVERIFY(w.SavedFile.isEmpty());
    }

    // a cancelled scan is a failure with SANE's own text. It comes last: the
    // test backend cancels its reader thread asynchronously, and a thread
    // cancelled inside malloc leaves an allocator lock held, so that a later
    // scan in the same process can hang
    void cancelledScan()
    {
        try {
            // The first progress report already answers false. Scan must then throw rather than
            // hand back the part received so far.
            SaneScanner::Scan(QStringLiteral("test:0"), {}, [](qint64, qint64) { return false; });
            QFAIL("the cancelled scan returned a picture");
        } catch (const SaneError& e) {
            // The text comes from the exception, so an empty one would leave the user with a
            // message that gives no reason.
            QVERIFY(!e.text.isEmpty());
        }
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestScan)
#include "test_scan.moc"
