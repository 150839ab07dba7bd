/*
 * Keeps two things for a record's picture: what the box shows, and the path of a file waiting to
 * be saved. The tools drop the waiting path first and set it again only on success, while the box
 * keeps its picture until a new one has loaded.
 */
#include "EditorPicture.h"

#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "dialogs/frmCamera.h"
#include "dialogs/frmSeePic.h"
#include "mainwindow/WindowTable.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>

QString UserDataFile(const QString& fileName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

EditorPicture::EditorPicture(QLabel* box, const QString& cameraFile, QObject* parent)
    : QObject(parent), m_box(box), m_cameraFile(cameraFile)
{
}

QWidget* EditorPicture::window() const { return m_box->window(); }

void EditorPicture::show(const QPixmap& p)
{
    // The picture is fitted inside the box with its proportions kept: 400 x 200 in a box of 100 x
    // 100 becomes 100 x 50.
    m_box->setPixmap(p.scaled(m_box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The box holds only the scaled copy, so the full picture is kept in this property, where see
    // and saveAs read it.
    m_box->setProperty("picture", p);
}

void EditorPicture::load(const QByteArray& stored)
{
    m_pending.clear();
    QPixmap p;
    // Bytes that are empty or no picture clear both box and property, so see and saveAs cannot
    // pick up the previous record's picture.
    if (!stored.isEmpty() && p.loadFromData(stored)) {
        show(p);
    } else {
        m_box->clear();
        m_box->setProperty("picture", QPixmap());
    }
}

std::optional<QByteArray> EditorPicture::pendingBytes() const
{
    if (m_pending.isEmpty())
        return std::nullopt;
    // The file is read at this moment, not when it was chosen, so it must still exist then.
    return ReadFileForField(m_pending);
}

QString EditorPicture::askFile(bool save)
{
    // every tool starts by dropping the pending picture
    m_pending.clear();
    Ui::FileDialogSpec spec;
    spec.title = save ? QStringLiteral("保存图形文件") : QStringLiteral("打开图形文件");
    spec.filter = save ? QStringLiteral("位图 (*.bmp)") : QStringLiteral("位图 (*.bmp *.jpg)");
    const QString path = save ? Ui::backend().saveFileName(window(), spec) : Ui::backend().openFileName(window(), spec);
    return path.trimmed().isEmpty() ? QString() : path;
}

void EditorPicture::select()
{
    const QString path = askFile(false);
    if (path.isEmpty())
        return;
    // This only warns: at 17000 bytes nothing is said, at 17001 the message appears, and the file
    // is loaded either way.
    if (QFileInfo(path).size() > kSizeWarning)
        Ui::msg(QStringLiteral("选择文件大小不能大于16K,否则容易造成数据库崩溃"), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                QStringLiteral("提示"), window());
    // only a file that loads as a picture is taken
    QPixmap p;
    if (!p.load(path))
        return;
    show(p);
    m_pending = path;
}

void EditorPicture::camera()
{
    m_pending.clear();
    const QString path = UserDataFile(m_cameraFile);
    const CameraCapture& take = CameraComponent();
    // The result is tested as well as the file, since a file of an earlier capture may still lie
    // under the same name.
    if (!take || take(window(), path) != CameraResult::Written || !FileExists(path))
        return;
    QPixmap p;
    if (!p.load(path))
        return;
    show(p);
    m_pending = path;
}

void EditorPicture::see()
{
    frmSeePic viewer(window());
    viewer.SetPicture(m_box->property("picture").value<QPixmap>());
    viewer.exec();
}

void EditorPicture::saveAs()
{
    const QString path = askFile(true);
    if (path.isEmpty())
        return;
    const QPixmap p = m_box->property("picture").value<QPixmap>();
    // a picture that could not be written is not pending
    if (p.isNull() || !p.save(path, "BMP"))
        return;
    m_pending = path;
    Ui::msg(QStringLiteral("保存成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), window());
}
