#pragma once
#include <QDialog>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QPushButton;

// the camera window: a live picture from the first camera, 拍照 writes it to
// the file the caller named
class frmCamera : public QDialog {
    Q_OBJECT
public:
    frmCamera(const QString& path, QWidget* parent = nullptr);
    ~frmCamera() override;
    bool saved() const { return m_saved; }

    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    QString m_path;
    QCamera* m_camera = nullptr;
    QImageCapture* m_capture = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    bool m_saved = false;
};

// takes a picture and writes it to path. Without a camera, or when the camera
// fails, nothing is shown and nothing is written.
void TakeCameraPicture(QWidget* parent, const QString& path);
// true when the machine has a camera
bool HasCamera();
