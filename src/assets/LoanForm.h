// The controls that the circulation window and the return window share: the
// frame of the nine loan fields with their labels at the left, read-only
// boxes in the button-face colour, and the date boxes.
#pragma once
#include <QString>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

class QPushButton;
class QTabWidget;

namespace LoanForm {

// the window's tab control SSTab1 with one page of this caption holding the
// frame Frame1, and below it the buttons 归还 or 借出 (cmdBorrow), 打印
// (cmdPrint) and 退出 (cmdCancel); the windows inherit these controls. A
// window that places them itself (byHand) gets them without layouts.
struct Shell {
    enum class Placing { Layouts, ByHand };
    Shell(QWidget* window, const QString& tabCaption, const QString& saveCaption, Placing placing = Placing::Layouts);
    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QPushButton *cmdBorrow, *cmdPrint, *cmdCancel;
};

// a named child of the frame
QLabel* label(const QString& caption, const QString& name, QWidget* parent);
QLineEdit* lineBox(const QString& name, QWidget* parent);
QDateEdit* dateBox(const QString& name, QWidget* parent);
// locked, drawn in the button-face colour
void lock(QLineEdit* box);
// "资产编号:" number " 资产名称:" name, and " 库存数量:" stock when given
QString frameCaption(const QString& assetNumber, const QString& name, const QString* stock = nullptr);
// one row of the frame's grid: the label, then the field (and an extra
// widget beside it, a picker button)
void addRow(QGridLayout* grid, QLabel* label, QWidget* field, QWidget* extra = nullptr);

} // namespace LoanForm
