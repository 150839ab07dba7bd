// Controls of a window under test, found by their object names.
#pragma once
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace Controls {

// the child of that name; a missing control ends the test program
template <typename T>
T* child(QWidget* w, const QString& name)
{
    auto* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

inline QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }

} // namespace Controls
