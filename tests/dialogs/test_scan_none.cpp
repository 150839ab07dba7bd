// The scanner window on a machine without scanners (SANE_CONFIG_DIR names a
// folder whose dll.conf lists no backend). SANE reads the folder once per
// process, so this is a test program of its own.
#include "TestSupport.h"

#include "dialogs/ImageEdit.h"
#include "dialogs/SaneScanner.h"
#include "dialogs/frmScan.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using Fixture::RecordingUi;

class TestScanNone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString dir = QFINDTESTDATA("sane-none");
        QVERIFY(!dir.isEmpty());
        qputenv("SANE_CONFIG_DIR", dir.toLocal8Bit());
    }

    void noScanner()
    {
        RecordingUi ui;
        QVERIFY(SaneScanner::Devices().isEmpty());
        frmScan w;
        // nothing to scan from: 扫描图片 does nothing and says nothing
        w.cmdscan->click();
        QVERIFY(!w.ImgEdit1->ImageDisplayed());
        QVERIFY(ui.messages.isEmpty());
        // 选择扫描仪 says there is none
        w.cmdselectscan->click();
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("没有找到扫描仪")});
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Exclamation);
        QVERIFY(w.ScannerName.isEmpty());
    }

    void chosenScannerGone()
    {
        // a scanner chosen before that has gone away is a failure of the scan
        RecordingUi ui;
        frmScan w;
        w.ScannerName = QStringLiteral("nosuch:0");
        w.cmdscan->click();
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("cmdScan_Click的错误为:")));
        QVERIFY(ui.messages[0].text.size() > QStringLiteral("cmdScan_Click的错误为:").size());
        QCOMPARE(ui.messages[0].icon, Ui::Icon::Critical);
        QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
        QVERIFY(!w.ImgEdit1->ImageDisplayed());
    }
};

QTEST_MAIN(TestScanNone)
#include "test_scan_none.moc"
