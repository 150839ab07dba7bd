/*
 * Shows one picture and remembers at most one file, m_pending, whose bytes the next save is to
 * store. Choosing, capturing and saving a picture each empty m_pending first and set it as their
 * last step, so leaving one early stores nothing new. bytesToStore reads the file only when asked,
 * so the file must still be there at that time. The box holds the whole picture, which the viewer
 * and the save dialog receive.
 */
#include "PendingPicture.h"

#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "PictureFile.h"
#include "frmCamera.h"
#include "frmSeePic.h"
#include "widgets/Controls.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>

// sizeWarning is left out of both sets and keeps its default, true. The camera files differ, so a
// capture for one set does not overwrite that of the other.
const PendingPicture::Names PendingPicture::kEmployee = {
    QStringLiteral("Pic"),     QStringLiteral("cmdSelectPic"), QStringLiteral("cmdScanPic"),
    QStringLiteral("cmdSeepic"), QStringLiteral("cmdSave"),    QStringLiteral("123.jpg")};
const PendingPicture::Names PendingPicture::kAsset = {
    QStringLiteral("Pic1"),     QStringLiteral("cmdSelectPic1"), QStringLiteral("cmdScanPic1"),
    QStringLiteral("cmdSeepic1"), QStringLiteral("cmdSave1"),    QStringLiteral("1234.jpg")};

PendingPicture::PendingPicture(const Names& names, QWidget* parent, Buttons buttons)
    : QWidget(parent), m_names(names)
{
    box = new PictureBox(this);
    box->setObjectName(names.box);
    box->setMinimumSize(120, 140);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(box, 0, 0, 1, 2);
    if (buttons == Buttons::Elsewhere)
        return;

    cmdSelect = CommandButton(QStringLiteral("上传图片"), names.select, this);
    cmdCamera = CommandButton(QStringLiteral("摄像头拍照"), names.camera, this);
    cmdSee = CommandButton(QStringLiteral("原始显示"), names.see, this);
    cmdSave = CommandButton(QStringLiteral("图片另存"), names.save, this);
    grid->addWidget(cmdSelect, 1, 0);
    grid->addWidget(cmdCamera, 1, 1);
    grid->addWidget(cmdSee, 2, 0);
    grid->addWidget(cmdSave, 2, 1);

    connect(cmdSelect, &QPushButton::clicked, this, &PendingPicture::selectPicture);
    connect(cmdCamera, &QPushButton::clicked, this, &PendingPicture::cameraPicture);
    connect(cmdSee, &QPushButton::clicked, this, &PendingPicture::seePicture);
    connect(cmdSave, &QPushButton::clicked, this, &PendingPicture::savePicture);
}

// Hides QWidget::show by name; the widget itself is shown through setVisible or together with its
// parent.
void PendingPicture::show(const QPixmap& picture) { box->setPicture(picture); }

const QPixmap& PendingPicture::shown() const { return box->picture(); }

void PendingPicture::setStretched(bool stretched) { box->setStretched(stretched); }

void PendingPicture::reset(const QByteArray& stored)
{
    m_pending.clear();
    // Bytes that cannot be decoded leave the pixmap null, which empties the box just as missing
    // bytes do.
    QPixmap p;
    if (!stored.isEmpty())
        p.loadFromData(stored);
    show(p);
}

std::optional<QByteArray> PendingPicture::bytesToStore() const
{
    if (m_pending.isEmpty())
        return std::nullopt;
    return ReadFileForField(m_pending);
}

QString PendingPicture::cameraPath(const QString& fileName) { return AppPath + fileName; }

void PendingPicture::selectPicture()
{
    m_pending.clear();
    const std::optional<ChosenPicture> chosen = ChoosePicture(m_names.select + QStringLiteral("_Click"), this,
                                                                m_names.sizeWarning);
    if (!chosen)
        return;
    show(chosen->picture);
    // Set after the picture loaded, so an unreadable file cannot become pending.
    m_pending = chosen->path;
}

void PendingPicture::cameraPicture()
{
    m_pending.clear();
    const CameraCapture& camera = CameraComponent();
    // With no camera component installed the tool ends here, the shown picture unchanged.
    if (!camera)
        return;
    const QString path = cameraPath(m_names.cameraFile);
    // an older capture must not pass for the new one
    QFile::remove(path);
    if (camera(this, path) != CameraResult::Written || !QFileInfo::exists(path))
        return;
    QPixmap p;
    // A capture that is no picture leaves the earlier one in the box and nothing pending.
    if (!p.load(path))
        return;
    show(p);
    m_pending = path;
}

void PendingPicture::seePicture()
{
    frmSeePic viewer(this);
    viewer.SetPicture(shown());
    viewer.exec();
}

void PendingPicture::savePicture()
{
    // Emptied ahead of the dialog as well, so that nothing stays pending if SavePictureAs throws.
    m_pending.clear();
    m_pending = SavePictureAs(shown(), m_names.save + QStringLiteral("_Click"), this);
}
