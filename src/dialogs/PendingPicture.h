// The picture of a page of the master-data editor (an asset item's or an
// employee's photo): the image box with 上传图片, 摄像头拍照, 原始显示 and
// 图片另存, and the pending picture, the file whose bytes the page's 保存
// writes into the record's Pic column. The register edit window holds one
// per picture of its description, named by it, and binds the bytes into its
// save; the picture stays pending until that save committed.
//
// A file becomes pending only once it loaded as a picture (上传图片, a camera
// capture) or the shown picture was written to it (图片另存). Every tool
// first drops what was pending, so a cancelled dialog leaves the stored
// picture in place; every page load (reset) drops it too.
//
// The buttons sit under the box, or elsewhere: a register's edit window has
// one set for its pictures, which calls the slots of the picture shown.
//
//     auto* picture = new PendingPicture(PendingPicture::kEmployee, this);
//     picture->reset(storedBytes);                 // page load
//     ...
//     std::optional<QByteArray> bytes = picture->bytesToStore();   // before the save
#pragma once
#include "PictureFile.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;

class PendingPicture : public QWidget {
    Q_OBJECT
public:
    // the object names of one page's box and buttons, and its camera file
    // (with the buttons elsewhere, select and save still name the handlers
    // that its messages give)
    struct Names {
        QString box, select, camera, see, save;
        QString cameraFile;
        bool sizeWarning = true;   // a file above the size limit is warned of
    };
    static const Names kEmployee;   // Pic, cmdSelectPic, cmdScanPic, cmdSeepic, cmdSave; 123.jpg
    static const Names kAsset;      // Pic1, cmdSelectPic1, …; 1234.jpg

    enum class Buttons { Own, Elsewhere };
    PendingPicture(const Names& names, QWidget* parent = nullptr, Buttons buttons = Buttons::Own);

    PictureBox* box;
    // nullptr when the buttons are elsewhere
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCamera = nullptr;
    QPushButton* cmdSee = nullptr;
    QPushButton* cmdSave = nullptr;

    // the page load: nothing pending, the stored picture shown (none when
    // the bytes are empty or no picture)
    void reset(const QByteArray& stored = {});
    // the file of the pending picture, "" when none
    QString pending() const { return m_pending; }
    // the picture the box shows (stored, chosen or captured), whole
    const QPixmap& shown() const;
    // the bytes 保存 writes: nullopt when nothing is pending or the file is
    // empty (its path and "无内容或不存在!" are shown); throws
    // std::runtime_error when the file can no longer be read
    std::optional<QByteArray> bytesToStore() const;
    // the save that stored the pending picture committed: nothing is pending
    // any more, the picture stays shown (a failed save keeps it pending)
    void committed() { m_pending.clear(); }

    // the box stretches its picture to its own size instead of keeping the
    // picture's proportions (a company file's picture)
    void setStretched(bool stretched);

    // the camera file in the program folder (AppPath)
    static QString cameraPath(const QString& fileName);

public slots:
    void selectPicture();   // 上传图片
    void cameraPicture();   // 摄像头拍照
    void seePicture();      // 原始显示
    void savePicture();     // 图片另存

private:
    void show(const QPixmap& picture);

    Names m_names;
    QString m_pending;
};
