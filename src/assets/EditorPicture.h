// The picture of a record on a page of the master-data editor: the image box
// shows the stored picture; 上传图片, 摄像头拍照 and 图片另存 make a file the
// pending picture, which the page's 保存 stores; 原始显示 shows the picture at
// its own size. The asset page and the employee page each have one.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

// the per-user data folder of the program (made when missing), with a file name
QString UserDataFile(const QString& fileName);

class EditorPicture : public QObject {
    Q_OBJECT
public:
    // the box that shows the picture; the camera writes cameraFile in the
    // per-user data folder ("1234.jpg" on the asset page)
    EditorPicture(QLabel* box, const QString& cameraFile, QObject* parent = nullptr);

    // a page load: nothing pending, the stored picture (none when empty)
    void load(const QByteArray& stored);
    // the file that 保存 stores; "" when none is pending
    QString pending() const { return m_pending; }
    // the pending file's bytes for the store, nullopt when none is pending
    // (or the file is empty, which is shown); throws std::runtime_error
    // when it cannot be read
    std::optional<QByteArray> pendingBytes() const;

    // the four tools; they show nothing on failure except what the platform says
    void select();     // 上传图片
    void camera();     // 摄像头拍照
    void see();        // 原始显示
    void saveAs();     // 图片另存

    static constexpr qint64 kSizeWarning = 17000;

private:
    QWidget* window() const;
    // the file chosen in the open or save dialog; "" when cancelled
    QString askFile(bool save);
    void show(const QPixmap& p);

    QLabel* m_box;
    QString m_cameraFile;
    QString m_pending;
};
