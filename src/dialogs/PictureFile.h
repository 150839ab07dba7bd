// 图片另存 of a shown picture: the save dialog "保存图形文件" for a .bmp
// file, the picture written there as a bitmap and "保存成功" once it is
// written. No picture, or a file that cannot be written, is reported under
// the handler's name and writes nothing.
//
// 上传图片 of a picture (a photo, a certificate): the open dialog
// "打开图形文件" for .bmp and .jpg files; a file larger than the limit draws
// the size warning and is taken all the same; a file that is no picture is
// reported under the handler's name and taken not.
//
// PictureBox: the bordered box in which a record's window shows its picture
// small (a photo, an asset's or a vehicle's picture, a certificate, a company
// file's scan). It keeps the whole picture and draws it fitted to the room it
// has at the time: on every change of its size the fitted copy is made anew
// from the whole picture, so a picture given while its page is still hidden
// shows, once the page is shown, as one given then. A stored picture and a
// chosen file go the same way. 原始显示 and 图片另存 take the whole picture.
#pragma once
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;

class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // the whole picture to show; a null picture empties the box
    void setPicture(const QPixmap& whole);
    const QPixmap& picture() const { return m_whole; }
    // the picture stretched to the box's room instead of its proportions
    // kept, centred in the box
    void setStretched(bool stretched);

    // the box's size is its layout's affair, whatever picture it shows
    QSize sizeHint() const override { return QFrame::sizeHint(); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QPixmap m_whole;
    bool m_stretched = false;
};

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
