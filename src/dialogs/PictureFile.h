// 图片另存 of a shown picture: the save dialog "保存图形文件" for a .bmp
// file, the picture written there as a bitmap and "保存成功" once it is
// written. No picture, or a file that cannot be written, is reported under
// the handler's name and writes nothing.
#pragma once
#include <QString>

class QPixmap;
class QWidget;

// the path written; "" when the dialog was cancelled or nothing was written
QString SavePictureAs(const QPixmap& shown, const QString& handler, QWidget* parent);
