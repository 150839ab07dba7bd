/*
 * Shows a borderless window on top that names the kind of account set being connected.
 */
#include "frmConnectting.h"

#include "common/mdlVariable.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

frmConnectting::frmConnectting(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmConnectting"));
    auto* frame = new QGroupBox(this);
    Label1 = new QLabel(frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    // DbType must be set before the splash is built, as the text is chosen once here; any other
    // type leaves the label empty.
    if (DbType == kDbTypeLocal)
        Label1->setText(QStringLiteral("Access套帐连接中......"));
    else if (DbType == kDbTypeServer)
        Label1->setText(QStringLiteral("SQLServer套帐连接中......"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(Label1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    resize(320, 90);
}
