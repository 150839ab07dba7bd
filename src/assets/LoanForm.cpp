/*
 * Builds the bare controls of a loan window and leaves their contents and signals to the window.
 * Shell creates the tab, frame and buttons first; the free functions then make named fields and
 * put them into a grid row by row.
 */
#include "LoanForm.h"

#include "widgets/Controls.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace LoanForm {

// The controls belong to their Qt parents, not to Shell. A class inheriting both must construct
// its widget base first.
Shell::Shell(QWidget* window, const QString& tabCaption, const QString& saveCaption, Placing placing)
{
    SSTab1 = new QTabWidget(window);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Created without a parent because addTab hands it to the tab control.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1_0"));
    SSTab1->addTab(page, tabCaption);
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmdBorrow = CommandButton(saveCaption, QStringLiteral("cmdBorrow"), window);
    cmdPrint = CommandButton(QStringLiteral("打印"), QStringLiteral("cmdPrint"), window);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), window);
    if (placing == Placing::ByHand)
        return;
    (new QVBoxLayout(page))->addWidget(Frame1);
    // Becomes the window's own layout, so the window must not have one yet.
    auto* main = new QVBoxLayout(window);
    main->addWidget(SSTab1);
    main->addLayout(ButtonRow({cmdBorrow, cmdPrint, cmdCancel}));
}

QLabel* label(const QString& caption, const QString& name, QWidget* parent)
{
    return NamedLabel(caption, name, parent);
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

void lock(QLineEdit* box) { LockBox(box); }

QString frameCaption(const QString& assetNumber, const QString& name, const QString* stock)
{
    QString caption = QStringLiteral("资产编号:") + assetNumber + QStringLiteral(" 资产名称:") + name;
    // A null pointer omits the stock part; an empty string still prints its caption.
    if (stock)
        caption += QStringLiteral(" 库存数量:") + *stock;
    return caption;
}

void addRow(QGridLayout* grid, QLabel* label, QWidget* field, QWidget* extra)
{
    // A fresh QGridLayout already counts one row, so the first call fills row 1.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

} // namespace LoanForm
