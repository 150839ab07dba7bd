#include "UiWidgets.h"

#include "CloseChildWindow.h"

#include "common/UiSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProcess>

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

class WidgetBackend final : public ConsoleBackend {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) override
    {
        const KeptWhileAsking kept(parent);
        QMessageBox box(parent);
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
        const KeptWhileAsking kept(parent);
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
        const KeptWhileAsking kept(parent);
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
        const KeptWhileAsking kept(parent);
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
