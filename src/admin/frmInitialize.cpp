/*
 * Asks for confirmation, runs AccountSetInit with a progress bar, and ends the program when that
 * succeeds. The work runs inside the click handler, so the callback has to let the window repaint
 * between steps. A failure shows the error and leaves both dialog and program open.
 */
#include "frmInitialize.h"

#include "AccountSetInit.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmInitialize::frmInitialize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInitialize"));
    setWindowTitle(QStringLiteral("套帐初始化"));
    auto* tab = new QTabWidget(this);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    auto* notes = new QVBoxLayout(frame);
    for (const QString& text :
         {QStringLiteral("模块说明:清空套帐中所有数据,到达初始化状态,删除后的数据不可恢复,请注意！"),
          QStringLiteral("备注:套帐初始化之前,请作好数据备份.")}) {
        auto* l = new QLabel(text, frame);
        l->setWordWrap(true);
        notes->addWidget(l);
    }
    pageLayout->addWidget(frame);
    PB = new QProgressBar(page);
    PB->setObjectName(QStringLiteral("PB"));
    // Asked for before the bar is hidden, so that its room counts in the fixed height worked out
    // below.
    KeepRoomWhenHidden(PB);
    PB->setVisible(false);
    pageLayout->addWidget(PB);
    tab->addTab(page, QStringLiteral("套帐初始化"));

    cmdSave = CommandButton(QStringLiteral("初始化"), QStringLiteral("cmdSave"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab);
    l->addLayout(ButtonRow({cmdSave, cmdCancel}));
    // a fixed dialog: 480 wide, as high as its notes need there
    FixedDialog(this, QSize(480, heightForWidth(480)));

    connect(cmdSave, &QPushButton::clicked, this, &frmInitialize::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmInitialize::cmdSave_Click()
{
    if (Ui::msg(QStringLiteral("是否套帐初始化"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"),
                this) != Ui::Answer::Ok)
        return;
    try {
        PB->setValue(0);
        PB->setVisible(true);
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // range.
        AccountSetInit::Run(Edition, [this](int step, int steps) {
            PB->setMaximum(steps);
            PB->setValue(step);
            // Repaints the bar while the work holds the event loop. Clicks and key presses are
            // held back until later, so the button cannot start a second run inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        PB->setVisible(false);
    } catch (const std::exception& e) {
        PB->setVisible(false);
        Ui::errorMsg(QStringLiteral("cmdSave_Click"), e, this);
        // Returning here keeps a failed run away from the completion message and from ExitSystem,
        // which are reached only after success.
        return;
    }
    Ui::msg(QStringLiteral("套帐初始化完毕,重启动软件"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"),
            this);
    // the program ends here; the clerk starts it again
    ExitSystem();
}
