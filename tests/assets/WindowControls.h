// Controls of a window under test, found by their object names.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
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
inline QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
inline QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, QString::fromLatin1(name)); }

// the texts of a combo's list
inline QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace Controls
