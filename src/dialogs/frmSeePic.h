// The picture viewer: one picture at its natural size in a resizable window
// with scroll bars that move it 500 twips a step.
//
// Use: construct, SetPicture with the picture the caller shows small, exec();
// the user closes it from its title bar.
#pragma once
#include <QDialog>

class QLabel;
class QPixmap;
class QScrollBar;

// the layout for an inner window size and a picture size, all in twips
struct SeePicGeometry {
    int viewWidth = 0;
    int viewHeight = 0;
    int hMax = 0;
    int vMax = 0;
    bool hVisible = false;
    bool vVisible = false;
};
SeePicGeometry SeePicLayout(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight);

class frmSeePic : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStepTwips = 500;

    explicit frmSeePic(QWidget* parent = nullptr);

    QWidget* Picture1;     // the viewport
    QLabel* Picture2;      // carries the picture, sized to it
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;

    // Picture2 takes the picture and its size
    void SetPicture(const QPixmap& picture);
    // lays the window out
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
