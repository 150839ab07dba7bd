#include "Application.h"

#include "common/UiSeam.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    QString where = receiver ? receiver->objectName() : QString();
    if (where.isEmpty() && receiver)
        where = QString::fromLatin1(receiver->metaObject()->className());
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Ui::errorMsg(where, e);
    } catch (...) {
        Ui::errorMsg(where, QStringLiteral("未知错误"));
    }
    return false;
}
