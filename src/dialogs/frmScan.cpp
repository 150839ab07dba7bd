/*
 * Runs a window that gets a picture from a scanner or a .bmp file, turns and zooms it, and saves
 * it. The picture lives in ImgEdit1, which both sources fill and the action buttons work on. The
 * scanner name is the other shared state: the chooser dialog sets it, and a scan reads it, taking
 * the first device found while it is empty. Failures arrive as exceptions and each handler reports
 * them in a message box, so the window stays open.
 */
#include "frmScan.h"

#include "ImageEdit.h"
#include "SaneScanner.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"
#include "common/Twips.h"
#include "common/UiSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
// both file buttons: .bmp files; the open dialog wants an existing file,
// the save dialog asks before replacing one
Ui::FileDialogSpec pictureDialog(const QString& title)
{
    Ui::FileDialogSpec spec;
    spec.title = title;
    spec.filter = QStringLiteral("图片格式文件 (*.bmp)");
    spec.mustExist = true;
    spec.confirmOverwrite = true;
    return spec;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
}

frmScan::frmScan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScan"));
    setWindowTitle(QStringLiteral("扫描图片"));
    FixedDialog(this, QSize(TwipsToPixels(7935), TwipsToPixels(6585)));

    ImgEdit1 = new ImageEdit(this);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    ImgEdit1->setGeometry(twipsRect(15, 0, 7920, 5400));

    struct Place {
        const char* caption;
        int left, top;
    };
    // The position in this table is the action number passed to cmdAction_Click, so the order must
    // match the enum Action: the sixth entry, 保存图片, has index 5, which is Save. The places lie on
    // a grid 1440 twips apart, leaving 40 between buttons 1400 wide.
    const Place places[7] = {{"左转", 360, 5595},  {"右转", 1800, 5595},     {"放大", 3240, 5595},
                             {"缩小", 4680, 5595}, {"清除图片", 1800, 6075}, {"保存图片", 3240, 6075},
                             {"原始大小", 6120, 5595}};
    auto button = [this](const QString& name, const QString& caption, int left, int top) {
        auto* b = CommandButton(caption, name, this);
        b->setGeometry(twipsRect(left, top, 1400, 360));
        return b;
    };
    for (int i = 0; i < 7; ++i) {
        cmdAction[i] = button(QStringLiteral("cmdAction_%1").arg(i), QString::fromUtf8(places[i].caption),
                              places[i].left, places[i].top);
        // The index is captured by value because the connection outlives the loop variable.
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    cmdLoadfile = button(QStringLiteral("cmdLoadfile"), QStringLiteral("载入图片"), 360, 6075);
    cmdselectscan = button(QStringLiteral("cmdselectscan"), QStringLiteral("选择扫描仪"), 4680, 6075);
    cmdscan = button(QStringLiteral("cmdscan"), QStringLiteral("扫描图片"), 6120, 6075);
    connect(cmdLoadfile, &QPushButton::clicked, this, &frmScan::cmdLoadfile_Click);
    connect(cmdselectscan, &QPushButton::clicked, this, &frmScan::cmdselectscan_Click);
    connect(cmdscan, &QPushButton::clicked, this, &frmScan::cmdScan_Click);
    connect(ImgEdit1, &ImageEdit::clicked, this, &frmScan::ImgEdit1_Click);
    CentreOnScreen(this);
}

void frmScan::cmdAction_Click(int index)
{
    switch (index) {
    case RotateLeft: ImgEdit1->RotateLeft(); break;
    case RotateRight: ImgEdit1->RotateRight(); break;
    case ZoomIn:
        // Each step doubles or halves the zoom, so one in and one out bring 100 to 200 and back to
        // 100.
        ImgEdit1->SetZoom(ImgEdit1->Zoom() * 2);
        ImgEdit1->Refresh();
        break;
    case ZoomOut:
        ImgEdit1->SetZoom(ImgEdit1->Zoom() / 2);
        ImgEdit1->Refresh();
        break;
    case NaturalSize:
        ImgEdit1->SetZoom(100);
        ImgEdit1->Refresh();
        break;
    case Clear: ImgEdit1->ClearDisplay(); break;
    case Save: {
        const QString name = Ui::backend().saveFileName(this, pictureDialog(QStringLiteral("图片保存"))).trimmed();
        // The name was trimmed, so one made of spaces alone also counts as none and ends the
        // action.
        if (name.isEmpty())
            return;
        if (!ImgEdit1->ImageDisplayed())
            return;   // nothing shown: nothing is written, and nothing said
        try {
            ImgEdit1->SaveAs(name);
            // Reached only when SaveAs has not thrown, so a failed save leaves the earlier name in
            // place.
            SavedFile = ImgEdit1->Image();
        } catch (const std::exception& e) {
            Ui::errorMsg(QStringLiteral("cmdAction_Click"), QString::fromStdString(e.what()), this);
        }
        break;
    }
    default: break;
    }
}

// Goes through the button actions, so a click on the picture zooms exactly as 放大 and 缩小 do; other
// mouse buttons do nothing.
void frmScan::ImgEdit1_Click(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        cmdAction_Click(ZoomIn);
    else if (button == Qt::RightButton)
        cmdAction_Click(ZoomOut);
}

void frmScan::cmdLoadfile_Click()
{
    const QString name = Ui::backend().openFileName(this, pictureDialog(QStringLiteral("打开图片"))).trimmed();
    if (name.isEmpty())
        return;
    try {
        // The zoom belongs to the control and not to the picture, so it is set back to 100 or the
        // new picture would take over the last one's zoom.
        ImgEdit1->SetZoom(100);
        ImgEdit1->SetImage(name);
        ImgEdit1->Display();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdLoadfile_Click"), QString::fromStdString(e.what()), this);
    }
}

void frmScan::cmdselectscan_Click()
{
    QList<SaneDevice> devices;
    try {
        // Override cursors are stacked, so this one needs its own restore on both the normal and
        // the failing path. The failing path restores it before the message box opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        devices = SaneScanner::Devices();
        QApplication::restoreOverrideCursor();
    } catch (const SaneError& e) {
        QApplication::restoreOverrideCursor();
        Ui::errorMsg(QStringLiteral("cmdselectscan_Click"), e.text, this);
        return;
    }
    if (devices.isEmpty()) {
        Ui::msg(QStringLiteral("没有找到扫描仪"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        return;
    }
    QStringList labels;
    // Stays at the first row when the scanner chosen before is no longer among the devices, or
    // none was chosen.
    int current = 0;
    for (int i = 0; i < devices.size(); ++i) {
        labels << devices[i].label();
        if (devices[i].name == ScannerName)
            current = i;
    }
    frmSelectScanner chooser(labels, current, this);
    // The labels were added in the order of devices, so the list row is also the index into
    // devices. A row of -1 means that nothing is selected, and the old choice then stays.
    if (chooser.exec() == QDialog::Accepted && chooser.lstScanner->currentRow() >= 0)
        ScannerName = devices[chooser.lstScanner->currentRow()].name;
}

void frmScan::cmdScan_Click()
{
    try {
        // the scanner chosen before, else SANE's first; none: nothing happens
        QString device = ScannerName;
        if (device.isEmpty()) {
            // The device found here is not stored in ScannerName, so the next scan looks for the
            // first one again.
            const QList<SaneDevice> devices = SaneScanner::Devices();
            if (devices.isEmpty())
                return;
            device = devices.first().name;
        }
        QProgressDialog progress(this);
        progress.setWindowTitle(windowTitle());
        progress.setLabelText(QString());
        progress.setCancelButtonText(QStringLiteral("取消"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        // An empty range shows a busy bar, which stays until the callback learns the total.
        progress.setRange(0, 0);
        const QImage image = SaneScanner::Scan(device, {}, [&progress](qint64 done, qint64 total) {
            if (total > 0) {
                progress.setMaximum(1000);
                // The share is counted in thousandths, multiplied before dividing so that it does
                // not round down to 0: 3 of 8 gives 375. It is held at 999 because a
                // QProgressDialog resets and hides itself on reaching its maximum.
                progress.setValue(int(std::min<qint64>(999, done * 1000 / total)));
            } else {
                // Without a total there is no setValue call to process events for the modal
                // dialog, so it is done here; otherwise a press of 取消 would go unnoticed.
                QApplication::processEvents();
            }
            return !progress.wasCanceled();
        });
        progress.reset();
        ImgEdit1->DisplayImage(image);
        // a new scan starts at its top left corner
        ImgEdit1->ScrollTo(0, 0);
        ImgEdit1->Refresh();
    } catch (const SaneError& e) {
        // The progress dialog was local to the try block, so it has gone before this message
        // appears.
        Ui::errorMsg(QStringLiteral("cmdScan_Click"), e.text, this);
    }
}

// Shows the labels with one row preselected and only reports accept or reject; the caller reads
// the chosen row from lstScanner after exec().
frmSelectScanner::frmSelectScanner(const QStringList& labels, int current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectScanner"));
    setWindowTitle(QStringLiteral("选择扫描仪"));
    lstScanner = new QListWidget(this);
    lstScanner->setObjectName(QStringLiteral("lstScanner"));
    lstScanner->addItems(labels);
    lstScanner->setCurrentRow(current);
    cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* bar = ButtonRow({cmdOK, cmdCancel});
    auto* v = new QVBoxLayout(this);
    v->addWidget(lstScanner);
    v->addLayout(bar);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click selects the row and accepts at once, the same as choosing it and pressing 确定.
    connect(lstScanner, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(TwipsToPixels(5400), TwipsToPixels(3000));
}
