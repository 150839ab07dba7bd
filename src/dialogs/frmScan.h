// The scanner window: scan a page from a SANE scanner or load a .bmp file,
// turn and zoom it, and save it as a .bmp file. It returns nothing; the saved
// file is used like any other picture file.
#pragma once
#include <QDialog>
#include <QImage>

class ImageEdit;
class QPushButton;

class frmScan : public QDialog {
    Q_OBJECT
public:
    explicit frmScan(QWidget* parent = nullptr);

    enum Action { RotateLeft = 0, RotateRight = 1, ZoomIn = 2, ZoomOut = 3, Clear = 4, Save = 5, NaturalSize = 6 };

    ImageEdit* ImgEdit1;
    QPushButton* cmdAction[7];
    QPushButton* cmdLoadfile;
    QPushButton* cmdselectscan;
    QPushButton* cmdscan;

    // the scanner chosen with 选择扫描仪; empty for SANE's first scanner
    QString ScannerName;
    // the file last saved (nothing reads it)
    QString SavedFile;

public slots:
    void cmdAction_Click(int index);
    void cmdLoadfile_Click();
    void cmdselectscan_Click();
    void cmdScan_Click();

private:
    void ImgEdit1_Click(Qt::MouseButton button);
};

// the list of SANE's scanners to choose one from
class frmSelectScanner : public QDialog {
    Q_OBJECT
public:
    frmSelectScanner(const QStringList& labels, int current, QWidget* parent = nullptr);
    class QListWidget* lstScanner;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
