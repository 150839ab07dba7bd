#pragma once
#include <QDialog>
#include <functional>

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
    // the camera's description of its failure; empty while it works
    QString failure() const { return m_failure; }

    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    QString m_path;
    QCamera* m_camera = nullptr;
    QImageCapture* m_capture = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    bool m_saved = false;
    QString m_failure;
};

enum class CameraResult { Written, Cancelled, NoCamera, Failed };

// takes a picture and writes it to path; says whether a photo was written.
// Without a camera, or when the camera fails, the user is told so.
CameraResult TakeCameraPicture(QWidget* parent, const QString& path);
// true when the machine has a camera
bool HasCamera();

// the camera component: takes a picture and writes it to the file at path and
// says whether it did; without a camera the user is told so. Tests put a
// stand-in here.
using CameraCapture = std::function<CameraResult(QWidget* parent, const QString& path)>;
CameraCapture& CameraComponent();
