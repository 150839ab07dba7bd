// 图片另存 of a shown picture: the save dialog "保存图形文件" for a .bmp
// file, the picture written there as a bitmap and "保存成功" once it is
// written. No picture, or a file that cannot be written, is reported under
// the handler's name and writes nothing.
//
// 上传图片 of a picture (a photo, a certificate): the open dialog
// "打开图形文件" for .bmp and .jpg files; a file larger than the limit draws
// the size warning and is taken all the same; a file that is no picture is
// reported under the handler's name and taken not.
#pragma once
#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

// the path written; "" when the dialog was cancelled or nothing was written
QString SavePictureAs(const QPixmap& shown, const QString& handler, QWidget* parent);

// a file larger than this draws the size warning
inline constexpr qint64 kPictureWarnAbove = 17000;
inline const QString kPictureTooLarge = QStringLiteral("选择文件大小不能大于16K,否则容易造成数据库崩溃");

struct ChosenPicture {
    QString path;
    QPixmap picture;
};
// nullopt when the dialog was cancelled or the file is no picture
// (a picture that warns of no size: warnSize false)
std::optional<ChosenPicture> ChoosePicture(const QString& handler, QWidget* parent, bool warnSize = true);
