#include "PictureFile.h"

#include "common/UiSeam.h"

#include <QPixmap>

QString SavePictureAs(const QPixmap& shown, const QString& handler, QWidget* parent)
{
    Ui::FileDialogSpec spec;
    spec.title = QStringLiteral("保存图形文件");
    spec.filter = QStringLiteral("位图 (*.bmp)");
    spec.mustExist = false;
    const QString path = Ui::backend().saveFileName(parent, spec);
    if (path.trimmed().isEmpty())
        return {};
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
