/*
 * Draws a picture scaled to its box and runs the dialogs that open and save picture files.
 * PictureBox calls fit on each change of picture, mode or size, and fit scales from m_whole rather
 * than from the copy shown, so repeated resizing costs no sharpness. SavePictureAs and
 * ChoosePicture report their own failures and return an empty result.
 */
#include "PictureFile.h"

#include "common/UiSeam.h"

#include <QFileInfo>
#include <QPixmap>

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
}

void PictureBox::setPicture(const QPixmap& whole)
{
    m_whole = whole;
    fit();
}

void PictureBox::setStretched(bool stretched)
{
    m_stretched = stretched;
    fit();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void PictureBox::fit()
{
    const QSize room = contentsRect().size();
    // A box without area cannot hold a scaled copy; the resize that gives it room calls fit again.
    if (m_whole.isNull() || room.isEmpty()) {
        clear();
        return;
    }
    // A picture of 400 by 200 in a room of 100 by 100 becomes 100 by 50, or 100 by 100 when
    // stretched.
    setPixmap(m_whole.scaled(room, m_stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                             Qt::SmoothTransformation));
}

QString SavePictureAs(const QPixmap& shown, const QString& handler, QWidget* parent)
{
    Ui::FileDialogSpec spec;
    spec.title = QStringLiteral("保存图形文件");
    spec.filter = QStringLiteral("位图 (*.bmp)");
    spec.mustExist = false;
    const QString path = Ui::backend().saveFileName(parent, spec);
    if (path.trimmed().isEmpty())
        return {};
    // Tested after the dialog, so cancelling with an empty box brings no message.
    if (shown.isNull()) {
        Ui::errorMsg(handler, QStringLiteral("没有可以保存的图片"), parent);
        return {};
    }
    if (!shown.save(path, "BMP")) {
        Ui::errorMsg(handler, QStringLiteral("无法写入文件 ") + path, parent);
        return {};
    }
    Ui::msg(QStringLiteral("保存成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
    return path;
}

std::optional<ChosenPicture> ChoosePicture(const QString& handler, QWidget* parent, bool warnSize)
{
    Ui::FileDialogSpec spec;
    spec.title = QStringLiteral("打开图形文件");
    spec.filter = QStringLiteral("位图 (*.bmp *.jpg)");
    const QString path = Ui::backend().openFileName(parent, spec);
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    // A file of exactly 17000 bytes draws no warning, one of 17001 does.
    if (warnSize && info.exists() && info.size() > kPictureWarnAbove)
        Ui::msg(kPictureTooLarge, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), parent);
    QPixmap p;
    if (!p.load(path)) {
        Ui::errorMsg(handler, QStringLiteral("无法读取图片 ") + path, parent);
        return std::nullopt;
    }
    return ChosenPicture{path, p};
}
