#include "UiWidgets.h"

#include "CloseChildWindow.h"

#include "common/UiSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace Ui {
namespace {

// Under a window manager a window that stays on top (the connecting splash)
// stands over every other one. A message that comes while one shows stays on
// top as well, so that it stands above it, readable, while it waits for the
// clerk. (No file or print dialog opens while such a window shows.)
void keepAboveWindowsOnTop(QWidget* dialog)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

// the window a message speaks for: the frame of a child window of the work
// area, or the window that holds the widget
QWidget* speakingWindow(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

// the program's main window while it shows
QWidget* shownMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// the window a message stands over: the one it speaks for once that shows;
// before, the main window; the active window for a message of no window
QWidget* messageOver(QWidget* parent)
{
    QWidget* over = speakingWindow(parent ? parent : QApplication::activeWindow());
    if (over && over->isVisible())
        return over;
    return shownMainWindow();
}

// A message box that stands centred over its window on the screen (that
// window's frame, a child window's frame in the work area), or in the middle
// of the screen without one. Qt would centre it over the top window of its
// parent, at the screen's corner where that window has not yet shown.
class PlacedBox : public QMessageBox {
public:
    explicit PlacedBox(QWidget* over) : QMessageBox(over), m_over(over) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // at its size once the box has laid itself out
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            centre();
    }

private:
    void centre()
    {
        QScreen* screen = m_over ? m_over->screen() : this->screen();
        if (!screen)
            return;
        QRect around = screen->availableGeometry();
        if (m_over && m_over->isVisible())
            around = m_over->isWindow() ? m_over->frameGeometry()
                                        : QRect(m_over->mapToGlobal(QPoint(0, 0)), m_over->size());
        // the box's frame: until the window manager has framed it, as the
        // frame of the window it stands over
        const QPoint known = geometry().topLeft() - pos();
        QSize outer = frameGeometry().size();
        QPoint inside = known;
        if (outer == size() && m_over) {
            const QWidget* top = m_over->window();
            outer += top->frameGeometry().size() - top->geometry().size();
            inside = top->geometry().topLeft() - top->frameGeometry().topLeft();
        }
        QPoint at = around.center() - QPoint(outer.width() / 2, outer.height() / 2);
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
        // a move puts the box's inside at the place less the frame known so
        // far: none before the box is mapped
        move(at + inside - known);
    }

    QPointer<QWidget> m_over;
};

class WidgetBackend final : public ConsoleBackend {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) override
    {
        const KeptWhileBusy kept(parent);
        PlacedBox box(messageOver(parent));
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons sb;
        switch (buttons) {
        case Buttons::Ok: sb = QMessageBox::Ok; break;
        case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        }
        box.setStandardButtons(sb);
        keepAboveWindowsOnTop(&box);
        const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
            {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
        for (const auto& [b, text] : captions)
            if (QAbstractButton* button = box.button(b))
                button->setText(QString::fromUtf8(text));
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
        }
    }

    QString openFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        const KeptWhileBusy kept(parent);
        QFileDialog dlg(parent, spec.title, spec.directory, spec.filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!spec.fileName.isEmpty())
            dlg.selectFile(spec.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }

    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override
    {
        const KeptWhileBusy kept(parent);
        QFileDialog dlg(parent, spec.title, spec.directory, spec.filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!spec.confirmOverwrite)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!spec.fileName.isEmpty())
            dlg.selectFile(spec.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().first();
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        const KeptWhileBusy kept(parent);
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }

    // xdg-open finds the program: it exits 0 when the program opened the
    // target, 3 when it found none and 4 when opening failed; it may also
    // wait for the program it started. Nothing waits for it: its end is
    // told from the event loop whenever it comes.
    void openWithAssociatedProgram(const QString& target, std::function<void(bool opened)> ended) override
    {
        const QFileInfo file(target);
        // no parent, on purpose: a QProcess that is destroyed kills its
        // process, and a parent would destroy it when Larkspan ends, ending
        // with it an opener that still waits for the program it started;
        // the opener deletes itself once it has ended
        auto* opener = new QProcess;
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        opener->setStandardInputFile(QProcess::nullDevice());
        const auto end = [opener, ended](bool opened) {
            opener->disconnect();
            opener->deleteLater();
            if (ended)
                ended(opened);
        };
        QObject::connect(opener, &QProcess::finished, opener, [end](int code, QProcess::ExitStatus status) {
            end(status == QProcess::NormalExit && code == 0);
        });
        // a crash is told by finished as well; a program that never started is not
        QObject::connect(opener, &QProcess::errorOccurred, opener, [end](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                end(false);
        });
        opener->start(QStringLiteral("xdg-open"), {file.exists() ? file.absoluteFilePath() : target});
    }
};

} // namespace

void installWidgetBackend()
{
    static WidgetBackend b;
    setStandardBackend(&b);
}

void openOrSayNoProgram(const QString& target, QWidget* window)
{
    backend().openWithAssociatedProgram(target, [over = QPointer<QWidget>(window)](bool opened) {
        if (!opened)
            msg(QStringLiteral("没有关联程序"), Icon::Critical, Buttons::Ok, QStringLiteral("提示"),
                over ? over.data() : QApplication::activeWindow());
    });
}

} // namespace Ui
