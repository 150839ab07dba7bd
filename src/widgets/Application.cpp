#include "Application.h"

#include "common/UiSeam.h"

#include <QLocale>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt's own words of a control (a date box's calendar) in Chinese whatever
    // the machine's locale; our numbers and dates have fixed forms of their own
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // taken before the event (a handler may delete its receiver) without
    // allocating: every event of the program passes here
    const QString name = receiver ? receiver->objectName() : QString();
    const char* className = receiver ? receiver->metaObject()->className() : "";
    const auto where = [&] { return name.isEmpty() ? QString::fromLatin1(className) : name; };
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Ui::errorMsg(where(), e);
    } catch (...) {
        Ui::errorMsg(where(), QStringLiteral("未知错误"));
    }
    return false;
}
