/*
 * Shows a live preview in a modal window and writes one photo to the path the caller gave.
 * TakeCameraPicture checks for a camera, runs the dialog and turns what it left behind into a
 * CameraResult. Inside the dialog the camera's signals and the cancel button end in accept or
 * reject, and m_saved and m_failure carry the outcome past exec().
 */
#include "widgets/Controls.h"
#include "frmCamera.h"

#include "common/UiSeam.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

bool HasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

frmCamera::frmCamera(const QString& path, QWidget* parent) : QDialog(parent), m_path(path)
{
    setObjectName(QStringLiteral("frmCamera"));
    setWindowTitle(QStringLiteral("摄像头拍照"));
    auto* preview = new QVideoWidget(this);
    preview->setMinimumSize(480, 360);
    cmdOk = CommandButton(QStringLiteral("拍照"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(preview);
    l->addLayout(ButtonRow({cmdOk, cmdCancel}));

    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_session = new QMediaCaptureSession(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoOutput(preview);
    // Capture works only once the camera is ready, so the button starts disabled and follows
    // readyForCaptureChanged; it is connected before start() so that the first change is not
    // missed.
    cmdOk->setEnabled(false);
    connect(m_capture, &QImageCapture::readyForCaptureChanged, cmdOk, &QPushButton::setEnabled);
    // Saving is asynchronous: the click only starts it, and the window stays open until imageSaved
    // or an error arrives.
    connect(cmdOk, &QPushButton::clicked, this, [this] { m_capture->captureToFile(m_path); });
    connect(m_capture, &QImageCapture::imageSaved, this, [this](int, const QString&) {
        m_saved = true;
        accept();
    });
    // a failing camera closes the window; the caller tells the user
    connect(m_capture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& text) {
                m_failure = text.isEmpty() ? QStringLiteral("拍照失败") : text;
                reject();
            });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
        m_failure = text.isEmpty() ? QStringLiteral("摄像头不能使用") : text;
        reject();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_camera->start();
}

frmCamera::~frmCamera()
{
    if (m_camera)
        m_camera->stop();
}

CameraResult TakeCameraPicture(QWidget* parent, const QString& path)
{
    if (!HasCamera()) {
        Ui::msg(QStringLiteral("没有发现摄像头,请连接摄像头后再拍照"), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                QStringLiteral("提示"), parent);
        return CameraResult::NoCamera;
    }
    frmCamera dlg(path, parent);
    dlg.exec();
    // A written photo wins over a failure text; with neither, the user left the window, which
    // counts as Cancelled and shows no message.
    if (dlg.saved())
        return CameraResult::Written;
    if (!dlg.failure().isEmpty()) {
        Ui::errorMsg(QStringLiteral("VidiconPhoto"), dlg.failure(), parent);
        return CameraResult::Failed;
    }
    return CameraResult::Cancelled;
}

CameraCapture& CameraComponent()
{
    // Built on the first call and handed out by reference, so a function assigned to it serves
    // later calls.
    static CameraCapture camera = TakeCameraPicture;
    return camera;
}
