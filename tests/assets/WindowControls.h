// Controls of a window under test, found by their object names.
#pragma once
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QString>
#include <QTabWidget>
#include <QTest>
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

// the control a clerk sees focused: a combo or a date box for the line box
// inside it, the tab control for its tab bar
inline QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    QWidget* owner = w->parentWidget();
    if (owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) ||
                  qobject_cast<QTabWidget*>(owner)))
        return owner->objectName();
    return w->objectName();
}

// the controls Tab visits from the focused one on, the focused one first
inline QStringList tabWalk(int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        names << focusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return names;
}

} // namespace Controls
