// The camera window: without a camera nothing is shown and nothing written.
#include "TestSupport.h"

#include "dialogs/frmCamera.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCamera : public QObject {
    Q_OBJECT
private slots:
    void noCameraShowsNothing()
    {
        if (HasCamera())
            QSKIP("this machine has a camera");
        Fixture::RecordingUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("12345.jpg"));
        bool modalSeen = false;
        Fixture::onNextModal([&](QWidget* w) { modalSeen = true; w->close(); }, 300);
        TakeCameraPicture(nullptr, path);
        QTest::qWait(400);
        QVERIFY(!modalSeen);
        QVERIFY(!QFile::exists(path));
        QVERIFY(ui.messages.isEmpty());
    }
};

QTEST_MAIN(TestCamera)
#include "test_camera.moc"
