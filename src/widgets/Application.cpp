#include "Application.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    QString reason;
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        reason = e.text;
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("未知错误");
    }
    QString where = receiver ? receiver->objectName() : QString();
    if (where.isEmpty() && receiver)
        where = QString::fromLatin1(receiver->metaObject()->className());
    Ui::errorMsg(where, reason);
    return false;
}
