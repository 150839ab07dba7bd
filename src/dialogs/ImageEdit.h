// The picture area of the scanner window: shows one picture at a zoom, turns
// it, clears it and writes it as a .bmp file. A click zooms: the window
// decides how, through the clicked signal.
#pragma once
#include <QImage>
#include <QScrollArea>

class ImageEdit : public QScrollArea {
    Q_OBJECT
public:
    explicit ImageEdit(QWidget* parent = nullptr);

    static constexpr double kMinZoom = 2;
    static constexpr double kMaxZoom = 6400;

    // the display scale in percent; 100 is natural size
    double Zoom() const { return m_zoom; }
    void SetZoom(double percent);

    // the path of the picture file to display; after a save, the saved file
    QString Image() const { return m_path; }
    void SetImage(const QString& path) { m_path = path; }
    // loads and shows the picture named by Image(); throws std::runtime_error
    void Display();
    // shows a picture that comes from elsewhere (a scan)
    void DisplayImage(const QImage& image);
    bool ImageDisplayed() const { return !m_image.isNull(); }
    const QImage& Picture() const { return m_image; }

    // redraws the picture at the current zoom
    void Refresh();
    void RotateLeft();
    void RotateRight();
    void ClearDisplay();
    // writes the shown picture, at its natural size, as a .bmp file; nothing
    // when no picture is shown. Throws std::runtime_error with the reason.
    void SaveAs(const QString& path);
    // scrolls the picture so that its point x, y (in picture pixels) is at the top left
    void ScrollTo(int x, int y);

signals:
    // a press anywhere in the picture area, on the picture or beside it
    void clicked(Qt::MouseButton button);

protected:
    // a press beside the picture (the area not covered by it)
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Canvas;
    Canvas* m_canvas;
    QImage m_image;
    QString m_path;
    double m_zoom = 100;
};
