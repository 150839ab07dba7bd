/*
 * Shows program and company values that the run already holds, in a dialog whose text is put
 * together once in the constructor. A later change to those values shows only in a newly built
 * dialog. Apart from closing, its one action is to start a system-information tool, for which
 * StartSysInfo tries the names from SysInfoPrograms in turn.
 */
#include "frmAbout.h"

#include "common/UiSeam.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

// The order is the order of preference, since StartSysInfo stops at the first tool that starts.
const QStringList& SysInfoPrograms()
{
    static const QStringList t = {QStringLiteral("hardinfo"), QStringLiteral("gnome-system-monitor"),
                                  QStringLiteral("plasma-systemmonitor")};
    return t;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 ") + ProgramTitle());
    const auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    picIcon = label(QStringLiteral("picIcon"), QString());
    // With no icon set for the window or the application, the style's computer icon takes its
    // place.
    const QIcon icon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    lblTitle = label(QStringLiteral("lblTitle"), ProgramTitle());
    // This plain wording stays only when DbType is neither of the two kinds tested below; those
    // replace it with the stand-alone or the network label.
    QString version = QStringLiteral("版本 ") + ProgramVersion();
    if (DbType == kDbTypeLocal)
        version = QStringLiteral("单机版:") + ProgramVersion();
    else if (DbType == kDbTypeServer)
        version = QStringLiteral("网络版:") + ProgramVersion();
    lblVersion = label(QStringLiteral("lblVersion"), version);
    lblUnit = label(QStringLiteral("lblUnit"), QStringLiteral("单位名称:") + UnitName);
    lblAddress = label(QStringLiteral("lblAddress"), QStringLiteral("单位地址:") + UnitAddress);
    lblTel = label(QStringLiteral("lblTel"), QStringLiteral("单位电话:") + UnitTel);
    lblPost = label(QStringLiteral("lblPost"), QStringLiteral("邮政编码:") + UnitPost);
    lblEmail = label(QStringLiteral("lblEmail"), QStringLiteral("电子邮件:") + UnitEmail);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* notice = label(QStringLiteral("lblDisclaimer"),
                         QStringLiteral("警告: 本软件受著作权法保护。未经授权擅自复制或传播本软件的全部或部分,将承担法律责任。"));
    notice->setWordWrap(true);

    cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    // As the default button it also answers Enter.
    cmdOK->setDefault(true);
    cmdSysInfo = CommandButton(QStringLiteral("系统信息(&S)..."), QStringLiteral("cmdSysInfo"), this);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(picIcon);
    auto* titles = new QVBoxLayout;
    titles->addWidget(lblTitle);
    titles->addWidget(lblVersion);
    head->addLayout(titles, 1);
    layout->addLayout(head);
    for (QLabel* l : {lblUnit, lblAddress, lblTel, lblPost, lblEmail})
        layout->addWidget(l);
    layout->addWidget(line);
    layout->addWidget(notice);
    layout->addLayout(ButtonRow({cmdOK, cmdSysInfo}));
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::StartSysInfo()
{
    for (const QString& program : SysInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(program);
        // A tool that is found but does not start does not end the search. The loop goes on to the
        // next name, so the message below appears only after each one was missing or failed to
        // start.
        if (!path.isEmpty() && Ui::backend().startProgram(path, {}))
            return;
    }
    Ui::msg(QStringLiteral("此时系统信息不可用"), Ui::Icon::None, Ui::Buttons::Ok, ProgramTitle(), this);
}
