/*
 * Sends messages, dialogs, the clock and program exit to one exchangeable backend, and supplies a
 * console one that waits for no user. The free functions reach it through backend(), which reads
 * the pointers at each call, so a swap counts from the next call on. Neither pointer owns its
 * object: whoever installs a backend keeps it alive until it is replaced.
 */
#include "UiSeam.h"

#include "mdlDbConn.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace Ui {

Answer ConsoleBackend::message(QWidget*, const QString& text, Icon, Buttons buttons, const QString& title)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::No;
    }
    return Answer::Cancel;
}

QString ConsoleBackend::openFileName(QWidget*, const FileDialogSpec&) { return {}; }
QString ConsoleBackend::saveFileName(QWidget*, const FileDialogSpec&) { return {}; }
bool ConsoleBackend::choosePrinter(QWidget*, QPrinter&) { return false; }

void ConsoleBackend::openWithAssociatedProgram(const QString& target, std::function<void(bool opened)> ended)
{
    QUrl url = QUrl::fromUserInput(target);
    // An existing path wins over the guess from the text, so a file whose name looks like a web
    // address still opens as a file.
    if (QFileInfo::exists(target))
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    const bool opened = QDesktopServices::openUrl(url);
    // Runs before this method returns, so a caller must be ready for it during the call.
    if (ended)
        ended(opened);
}

bool ConsoleBackend::startProgram(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

QDateTime ConsoleBackend::now() { return QDateTime::currentDateTime(); }

void ConsoleBackend::quit(int code)
{
    // ends the program at once: no further window events run. The
    // connection has been closed by then, so nothing is left unwritten.
    std::fflush(nullptr);
    // _Exit runs no destructors or exit handlers and need not flush stdio, hence the fflush before
    // it.
    std::_Exit(code);
}

namespace {

Backend* current = nullptr;
Backend* standard = nullptr;

} // namespace

Backend& backend()
{
    // Built on first use, so messages work before anything is installed.
    static ConsoleBackend console;
    if (current)
        return *current;
    return standard ? *standard : console;
}
void setBackend(Backend* b) { current = b; }
void setStandardBackend(Backend* b) { standard = b; }

Answer msg(const QString& text, Icon icon, Buttons buttons, const QString& title, QWidget* parent)
{
    return backend().message(parent, text, icon, buttons, title);
}

void errorMsg(const QString& procedure, const QString& description, QWidget* parent)
{
    msg(procedure + QStringLiteral("的错误为:") + description, Icon::Critical, Buttons::Ok,
        QStringLiteral("提示"), parent);
}

void errorMsg(const QString& procedure, const std::exception& e, QWidget* parent)
{
    errorMsg(procedure, errorDescription(e), parent);
}

QString errorDescription(const std::exception& e)
{
    // The cast gives null for other exceptions, whose what() is read as UTF-8.
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db ? db->text : QString::fromUtf8(e.what());
}

} // namespace Ui

QDateTime Now()
{
    QDateTime t = Ui::backend().now();
    // Cuts to the whole second: 10:15:30.750 becomes 10:15:30.000.
    return t.addMSecs(-t.time().msec());
}

QDate Today() { return Now().date(); }
