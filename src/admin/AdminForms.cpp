#include "AdminForms.h"

#include "widgets/Controls.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TabForm MakeTabForm(QDialog* dialog, const QString& caption, std::initializer_list<QWidget*> buttons)
{
    TabForm f;
    f.SSTab1 = new QTabWidget(dialog);
    f.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    f.SSTab1->addTab(page, caption);
    f.grid = new QGridLayout(page);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(f.SSTab1, 1);
    layout->addLayout(ButtonRow(buttons));
    return f;
}

QLineEdit* AddLineRow(TabForm& form, const QString& label, const QString& name, int maxLength)
{
    QWidget* page = form.SSTab1->widget(0);
    const int row = form.grid->rowCount();
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    form.grid->addWidget(new QLabel(label, page), row, 0);
    form.grid->addWidget(box, row, 1);
    return box;
}
