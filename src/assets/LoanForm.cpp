#include "LoanForm.h"

#include "widgets/Controls.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace LoanForm {

Shell shell(QWidget* window, const QString& tabCaption, const QString& saveCaption)
{
    Shell s;
    s.tab = new QTabWidget(window);
    s.tab->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1_0"));
    s.tab->addTab(page, tabCaption);
    s.frame = new QGroupBox(page);
    s.frame->setObjectName(QStringLiteral("Frame1"));
    (new QVBoxLayout(page))->addWidget(s.frame);
    s.save = CommandButton(saveCaption, QStringLiteral("cmdBorrow"), window);
    s.print = CommandButton(QStringLiteral("打印"), QStringLiteral("cmdPrint"), window);
    s.cancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), window);
    auto* main = new QVBoxLayout(window);
    main->addWidget(s.tab);
    main->addLayout(ButtonRow({s.save, s.print, s.cancel}));
    return s;
}

QLabel* label(const QString& caption, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* lineBox(const QString& name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

QDateEdit* dateBox(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

void lock(QLineEdit* box)
{
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

QString frameCaption(const QString& assetNumber, const QString& name, const QString* stock)
{
    QString caption = QStringLiteral("资产编号:") + assetNumber + QStringLiteral(" 资产名称:") + name;
    if (stock)
        caption += QStringLiteral(" 库存数量:") + *stock;
    return caption;
}

void addRow(QGridLayout* grid, QLabel* label, QWidget* field, QWidget* extra)
{
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

} // namespace LoanForm
