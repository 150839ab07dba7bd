/*
 * Shows the program version and plays a timed progress bar. The constructor lays out the labels
 * and the bar; cmdSave_Click then moves the bar by the clock alone for RunMilliseconds, hides it
 * and shows a fixed message.
 */
#include "frmUpdata.h"

#include "AdminForms.h"

#include "common/UiSeam.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

namespace {
constexpr int kSteps = 20000;
}

frmUpdata::frmUpdata(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdata"));
    setWindowTitle(QStringLiteral("在线升级"));
    cmdSave = CommandButton(QStringLiteral("升级"), QStringLiteral("cmdSave"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    TabForm form = MakeTabForm(this, QStringLiteral("在线升级"), {cmdSave, cmdCancel});
    QWidget* page = form.SSTab1->widget(0);
    // Stays without a number when DbType is neither of the two below.
    QString version = QStringLiteral("软件版本:");
    if (DbType == kDbTypeLocal)
        version = QStringLiteral("软件版本 单机版:") + ProgramVersion();
    else if (DbType == kDbTypeServer)
        version = QStringLiteral("软件版本 网络版:") + ProgramVersion();
    Label2 = new QLabel(version, page);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(QStringLiteral("模块说明:软件自动连接软件服务中心寻找最新版本软件升级计划。"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QLabel* l : {Label2, Label1})
        l->setStyleSheet(QStringLiteral("color: red"));
    PB = new QProgressBar(page);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setValue(0);
    form.grid->addWidget(Label2, 0, 0);
    form.grid->addWidget(Label1, 1, 0);
    form.grid->addWidget(PB, 2, 0);
    setMinimumWidth(480);
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdata::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmUpdata::cmdSave_Click()
{
    // An earlier run hid the bar at its end, so it is shown again here.
    PB->setVisible(true);
    PB->setMaximum(kSteps);
    // the bar runs through its steps in about a second; the window keeps
    // painting meanwhile, and takes no input until the run is over
    QElapsedTimer clock;
    clock.start();
    for (qint64 spent = 0; spent < RunMilliseconds; spent = clock.elapsed()) {
        // Halfway through 1000 ms this gives 1 + 500 * 19999 / 1000 = 10000 of 20000. spent is
        // 64-bit, so the product has room, and max keeps the divisor above zero.
        PB->setValue(int(1 + spent * (kSteps - 1) / std::max(1, RunMilliseconds)));
        // Clicks and keys held back here stay queued until normal event handling resumes, so a
        // second click cannot start a run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    PB->setValue(kSteps);
    PB->setVisible(false);
    Ui::msg(QStringLiteral("没有发现升级计划"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}
