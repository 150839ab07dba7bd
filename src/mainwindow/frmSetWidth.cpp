/*
 * Lets the user set the width of the navigation panel by typing a number or picking one of two
 * presets. The presets merely fill the text box, so typed and preset values pass the same checks
 * on saving. Saving validates the text, writes it to the ini file and then updates the shared
 * TreeWidth, in that order. Cancelling changes neither.
 */
#include "frmSetWidth.h"

#include "widgets/Controls.h"
#include "common/ProfileFile.h"
#include "common/UiSeam.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace {
const QString kStandard = QStringLiteral("3555");
const QString kWide = QStringLiteral("4555");
}

frmSetWidth::frmSetWidth(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmSetWidth"));
    setWindowTitle(QStringLiteral("模块显示区宽度设置"));
    Label9 = new QLabel(QStringLiteral("宽    度"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    txtWidth = new QLineEdit(QString::number(TreeWidth), this);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    Option1_0 = new QRadioButton(QStringLiteral("标准屏"), this);
    Option1_0->setObjectName(QStringLiteral("Option1_0"));
    Option1_1 = new QRadioButton(QStringLiteral("宽屏"), this);
    Option1_1->setObjectName(QStringLiteral("Option1_1"));
    cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(txtWidth, 0, 1, 1, 2);
    grid->addWidget(Option1_0, 1, 1);
    grid->addWidget(Option1_1, 1, 2);
    grid->addLayout(ButtonRow({cmdSave, cmdCancel}), 2, 0, 1, 3);

    // clicked fires even when the button is already checked, so a second click restores the preset
    // after the text was edited.
    connect(Option1_0, &QRadioButton::clicked, this, [this] { Option1_Click(0); });
    connect(Option1_1, &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    connect(cmdSave, &QPushButton::clicked, this, &frmSetWidth::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSetWidth::Option1_Click(int index) { txtWidth->setText(index == 0 ? kStandard : kWide); }

void frmSetWidth::cmdSave_Click()
{
    const QString text = txtWidth->text();
    // a plain decimal number, with or without a fraction; the next start
    // reads the stored text back with the same rule
    const bool number = IsNumeric(text) && !text.contains(QLatin1Char(','));
    const double value = number ? Val(text) : 0;
    // The upper bound is tested before rounding, so the conversion below stays in range:
    // 2147483647 passes, 2147483648 is refused.
    if (!number || value > double(std::numeric_limits<qint32>::max())) {
        Ui::msg(QStringLiteral("请输入数字"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtWidth->setFocus();
        return;
    }
    // Halves go to the even neighbour: 3555.5 gives 3556, but 0.5 gives 0. That is why the rounded
    // width is tested as well as the value.
    const qint64 width = RoundHalfEven(value);
    if (value <= 0 || width <= 0) {
        Ui::msg(QStringLiteral("不能小于或等于0"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtWidth->setFocus();
        return;
    }
    // Stores the text as typed, so the file may hold 3555.5 while TreeWidth becomes 3556. Writing
    // comes first: if it fails, TreeWidth keeps its old value and the dialog stays open.
    if (!Profile::write(IniFile, QStringLiteral("DataBase"), QStringLiteral("Width"), text)) {
        Ui::msg(IniFile + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"),
                this);
        return;
    }
    TreeWidth = width;
    accept();
}
