/*
 * A scroll area holds one child canvas, which paints the owner's m_image scaled by m_zoom.
 * Loading, turning and clearing replace m_image and then call Refresh, which sizes the canvas to
 * the scaled picture and repaints it. SetZoom only stores its value, so Refresh has to follow it,
 * and ScrollTo comes after that, when the canvas has its new size.
 */
#include "ImageEdit.h"

#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <stdexcept>

class ImageEdit::Canvas : public QWidget {
public:
    explicit Canvas(ImageEdit* owner) : QWidget(owner), m_owner(owner) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QImage& img = m_owner->m_image;
        if (img.isNull())
            return;
        QPainter p(this);
        p.setClipRect(event->rect());
        // smooth when shrinking; enlarged pixels stay sharp
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_owner->m_zoom < 100);
        const double s = m_owner->m_zoom / 100.0;
        // Scaling the painter rather than the image means no enlarged copy is held, even at the
        // highest zoom.
        p.scale(s, s);
        p.drawImage(QPointF(0, 0), img);
    }
    // The press is not passed on to the parent, so one click gives one signal.
    void mousePressEvent(QMouseEvent* event) override { emit m_owner->clicked(event->button()); }

private:
    ImageEdit* m_owner;
};

ImageEdit::ImageEdit(QWidget* parent) : QScrollArea(parent), m_canvas(new Canvas(this))
{
    // The canvas must keep the size Refresh gives it, not stretch to the viewport.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    // the picture only shows: Tab passes it by, and a click zooms without
    // taking the focus from the button that has it
    setFocusPolicy(Qt::NoFocus);
    setWidget(m_canvas);
    m_canvas->resize(0, 0);
}

void ImageEdit::mousePressEvent(QMouseEvent* event) { emit clicked(event->button()); }

void ImageEdit::SetZoom(double percent) { m_zoom = std::clamp(percent, kMinZoom, kMaxZoom); }

void ImageEdit::Refresh()
{
    if (m_image.isNull()) {
        m_canvas->resize(0, 0);
    } else {
        const double s = m_zoom / 100.0;
        // At least one pixel remains: 20 pixels at 2 percent give 0.4, rounded to 0, raised to 1.
        m_canvas->resize(std::max(1, int(std::lround(m_image.width() * s))),
                         std::max(1, int(std::lround(m_image.height() * s))));
    }
    m_canvas->update();
}

void ImageEdit::Display()
{
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    // Throwing here leaves the picture shown before in place.
    if (img.isNull())
        throw std::runtime_error((m_path + QStringLiteral(": ") + reader.errorString()).toStdString());
    DisplayImage(img);
}

void ImageEdit::DisplayImage(const QImage& image)
{
    m_image = image;
    Refresh();
}

void ImageEdit::RotateLeft()
{
    if (m_image.isNull())
        return;
    // The turned pixels replace m_image, so SaveAs writes them; a negative angle turns
    // counterclockwise.
    m_image = m_image.transformed(QTransform().rotate(-90));
    Refresh();
}

void ImageEdit::RotateRight()
{
    if (m_image.isNull())
        return;
    m_image = m_image.transformed(QTransform().rotate(90));
    Refresh();
}

void ImageEdit::ClearDisplay()
{
    // m_path stays, so Display can load the file again.
    m_image = QImage();
    Refresh();
}

void ImageEdit::SaveAs(const QString& path)
{
    if (m_image.isNull())
        return;
    // the file is replaced only once the whole picture is written
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    QImageWriter writer(&file, "bmp");
    // Pictures below 24 bits without alpha, such as 8-bit grey, are written as 32-bit.
    const QImage out = m_image.hasAlphaChannel() || m_image.depth() >= 24 ? m_image
                                                                          : m_image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(out)) {
        file.cancelWriting();
        throw std::runtime_error(writer.errorString().toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    // Set only after the commit, so a failed save keeps the old path.
    m_path = path;
}

void ImageEdit::ScrollTo(int x, int y)
{
    const double s = m_zoom / 100.0;
    // At 50 percent, x = 300 scrolls to 150; the bar limits values to its range.
    horizontalScrollBar()->setValue(int(std::lround(x * s)));
    verticalScrollBar()->setValue(int(std::lround(y * s)));
}
