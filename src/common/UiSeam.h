// Every interaction that would block a test or leave the process goes through
// here: message boxes, file dialogs, the print dialog, opening files and web
// addresses with their associated program, starting programs, the clock and
// ending the program. Tests install a backend of their own.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QWidget;
class QPrinter;

namespace Ui {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogSpec {
    QString title;
    QString directory;
    QString fileName;      // proposed name
    QString filter;        // Qt form: "套帐文件 (*.db)"
    bool mustExist = true;         // open dialogs
    bool confirmOverwrite = true;  // save dialogs
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) = 0;
    virtual QString openFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // lets the user choose a printer; false when cancelled
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // opens a file, folder or web address with its associated program and
    // returns at once: the opener goes on by itself and nothing waits for it.
    // `ended` runs on the program's thread once the opener has ended, however
    // late: opened false when it found no program, could not open the target,
    // crashed or could not start. An opener that runs on (waiting for the
    // program it started) has opened the target and has not ended.
    virtual void openWithAssociatedProgram(const QString& target,
                                           std::function<void(bool opened)> ended = {}) = 0;
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    virtual QDateTime now() = 0;
    virtual void quit(int code) = 0;
};

// without a window system (the account-set tool, a program before its windows
// are set up): messages go to standard error and questions take their safe
// answer, Cancel or No; no dialog is shown. The widget backend builds on it.
class ConsoleBackend : public Backend {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString openFileName(QWidget* parent, const FileDialogSpec& spec) override;
    QString saveFileName(QWidget* parent, const FileDialogSpec& spec) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void openWithAssociatedProgram(const QString& target, std::function<void(bool opened)> ended) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    QDateTime now() override;
    void quit(int code) override;
};

// the backend in use: a test's own, else the standard one that the program
// installed at start-up (message boxes and dialogs, widgets/UiWidgets.h), else
// one that writes messages to standard error
Backend& backend();
void setBackend(Backend* b);   // nullptr restores the standard one
void setStandardBackend(Backend* b);

Answer msg(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
           const QString& title = QStringLiteral("提示"), QWidget* parent = nullptr);
// the convention for a trapped error: procedure name + "的错误为:" + description
void errorMsg(const QString& procedure, const QString& description, QWidget* parent = nullptr);
// the same for a caught failure: a database error with its own text, any
// other with its description
void errorMsg(const QString& procedure, const std::exception& e, QWidget* parent = nullptr);
// the description of a caught failure as errorMsg shows it
QString errorDescription(const std::exception& e);

} // namespace Ui

// the one clock of the program
QDateTime Now();
QDate Today();
