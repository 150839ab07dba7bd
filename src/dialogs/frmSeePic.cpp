/*
 * Shows a picture at its own size in a viewport and moves it with two scroll bars. SeePicLayout
 * does the arithmetic in twips without touching a widget, and Form_Resize converts its result to
 * pixels and applies it. The layout is redone when the picture is set, the window is resized or it
 * is shown.
 */
#include "frmSeePic.h"

#include "common/Twips.h"
#include "common/mdlFunction.h"
#include "widgets/WindowSize.h"

#include <QLabel>
#include <QScrollBar>
#include <algorithm>

namespace {
constexpr int kBarTwips = 300;
}

// Takes the bars' thickness off both sides, whether or not a bar will show. An inner size of 8805
// by 6525 leaves a view of 8505 by 6225; a picture of 12000 by 5000 then gives hMax 3495 / 500 =
// 6.99, rounded to 7, with the bar visible, and vMax -1225 / 500 = -2.45, rounded to -2, with the
// bar hidden. The caller has to raise negative maxima to 0.
SeePicGeometry SeePicLayout(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight)
{
    SeePicGeometry g;
    g.viewWidth = innerWidth - kBarTwips;
    g.viewHeight = innerHeight - kBarTwips;
    g.hMax = int(RoundHalfEven(double(pictureWidth - g.viewWidth) / frmSeePic::kStepTwips));
    g.vMax = int(RoundHalfEven(double(pictureHeight - g.viewHeight) / frmSeePic::kStepTwips));
    g.hVisible = pictureWidth > g.viewWidth;
    g.vVisible = pictureHeight > g.viewHeight;
    return g;
}

frmSeePic::frmSeePic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeePic"));
    setWindowTitle(QStringLiteral("图片浏览"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    NotMinimised(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Being a child of Picture1, the label is clipped to the viewport however large the picture
    // is.
    Picture2 = new QLabel(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::NoFrame);
    Picture2->setContentsMargins(0, 0, 0, 0);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(4);
    }
    HScroll1->setFixedHeight(TwipsToPixels(kBarTwips));
    VScroll1->setFixedWidth(TwipsToPixels(kBarTwips));
    // the value moves the picture; dragging the thumb changes the value too
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Picture2->move(TwipsToPixels(-kStepTwips * v), Picture2->y()); });
    // A value of 3 puts the picture's top 1500 twips above the viewport's, while x stays as the
    // other bar left it.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Picture2->move(Picture2->x(), TwipsToPixels(-kStepTwips * v)); });
    resize(TwipsToPixels(8805), TwipsToPixels(6525));
    CentreOnScreen(this);
}

void frmSeePic::SetPicture(const QPixmap& picture)
{
    Picture2->setPixmap(picture);
    // The logical size is used, as a pixmap with a device pixel ratio of 2 covers half its pixel
    // count each way. It must be set before Form_Resize, which reads the label's size.
    Picture2->resize(picture.deviceIndependentSize().toSize());
    Form_Resize();
}

void frmSeePic::Form_Resize()
{
    const SeePicGeometry g = SeePicLayout(PixelsToTwips(width()), PixelsToTwips(height()),
                                          PixelsToTwips(Picture2->width()), PixelsToTwips(Picture2->height()));
    // a window made very small gives negative sizes: those become nothing
    const int viewWidth = std::max(0, TwipsToPixels(g.viewWidth));
    const int viewHeight = std::max(0, TwipsToPixels(g.viewHeight));
    Picture1->setGeometry(0, 0, viewWidth, viewHeight);
    Picture2->move(0, 0);
    VScroll1->setGeometry(viewWidth, 0, VScroll1->width(), viewHeight);
    HScroll1->setGeometry(0, viewHeight, viewWidth, HScroll1->height());
    // A negative maximum would pull the bar's minimum down with it, so a picture smaller than the
    // view gets 0.
    HScroll1->setMaximum(std::max(0, g.hMax));
    HScroll1->setVisible(g.hVisible);
    VScroll1->setMaximum(std::max(0, g.vMax));
    VScroll1->setVisible(g.vVisible);
}

void frmSeePic::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmSeePic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Resize();
}
