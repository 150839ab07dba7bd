#include "frmMain.h"

#include "common/mdlDbConn.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

QString frmMain::MainCaption()
{
    QString kind;
    if (DbType == kDbTypeLocal)
        kind = QStringLiteral(" 单机版:");
    else if (DbType == kDbTypeServer)
        kind = QStringLiteral(" 网络版:");
    else
        return QString();
    return ProgramTitle() + kind + ProgramVersion() + QStringLiteral("  [") + UnitName + QStringLiteral("]");
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    auto* userPanel = new QLabel(this);
    userPanel->setObjectName(QStringLiteral("sbrStatusUser"));
    statusBar()->addPermanentWidget(userPanel);

    ReadUnitInfo();
    WriteLog(QStringLiteral("系统登录"), QStringLiteral("【登录】 用户名称:") + UserName);
    const QString caption = MainCaption();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    userPanel->setText(QStringLiteral("用户名称:") + UserName);
    resize(1024, 700);
}

void frmMain::closeEvent(QCloseEvent* e)
{
    e->accept();
    ExitSystem();
}
