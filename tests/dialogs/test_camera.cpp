// The camera window: without a camera the user is told so and nothing is written.
#include "TestSupport.h"

#include "dialogs/frmCamera.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCamera : public QObject {
    Q_OBJECT
private slots:
    void noCameraSaysSo()
    {
        if (HasCamera())
            QSKIP("this machine has a camera");
        Fixture::RecordingUi ui;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("12345.jpg"));
        // returns at once: no camera window is opened
        QCOMPARE(TakeCameraPicture(nullptr, path), CameraResult::NoCamera);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(ui.texts(), QStringList({QStringLiteral("没有发现摄像头,请连接摄像头后再拍照")}));
    }
};

QTEST_MAIN(TestCamera)
#include "test_camera.moc"
