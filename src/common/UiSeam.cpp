#include "UiSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace Ui {
namespace {

class RealBackend final : public Backend {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) override
    {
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
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }

    bool openWithAssociatedProgram(const QString& target) override
    {
        QUrl url = QUrl::fromUserInput(target);
        if (QFileInfo::exists(target))
            url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
        return QDesktopServices::openUrl(url);
    }

    bool startProgram(const QString& program, const QStringList& args) override
    {
        return QProcess::startDetached(program, args);
    }

    QDateTime now() override { return QDateTime::currentDateTime(); }

    void quit(int code) override
    {
        // ends the program at once: no further window events run. The
        // connection has been closed by then, so nothing is left unwritten.
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

RealBackend& realBackend()
{
    static RealBackend b;
    return b;
}
Backend* current = nullptr;

} // namespace

Backend& backend() { return current ? *current : realBackend(); }
void setBackend(Backend* b) { current = b; }

Answer msg(const QString& text, Icon icon, Buttons buttons, const QString& title, QWidget* parent)
{
    return backend().message(parent, text, icon, buttons, title);
}

void errorMsg(const QString& procedure, const QString& description, QWidget* parent)
{
    msg(procedure + QStringLiteral("的错误为:") + description, Icon::Critical, Buttons::Ok,
        QStringLiteral("提示"), parent);
}

} // namespace Ui

QDateTime Now()
{
    QDateTime t = Ui::backend().now();
    return t.addMSecs(-t.time().msec());
}

QDate Today() { return Now().date(); }
