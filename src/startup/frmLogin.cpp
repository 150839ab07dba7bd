#include "frmLogin.h"

#include "UserRights.h"

#include "widgets/Controls.h"
#include "common/PasswordHash.h"
#include "common/ProfileFile.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "mainwindow/frmMain.h"
#include "widgets/WidgetHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {
QString editionPicture()
{
    switch (Edition) {
    case 0: return QStringLiteral("Zenfold.jpg");
    case 1: return QStringLiteral("Larkspan.jpg");
    case 2: return QStringLiteral("Pellory.jpg");
    case 3: return QStringLiteral("Harnwick.jpg");
    default: return QString();
    }
}
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("软件登录"));

    cmbUser = new QComboBox(this);
    cmbUser->setObjectName(QStringLiteral("cmbUser"));
    SetComboEditable(cmbUser);
    cmbUser->setInsertPolicy(QComboBox::NoInsert);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOk = CommandButton(QStringLiteral("登录"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* label1 = new QLabel(QStringLiteral("用户名称"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("用户密码"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("用户名称管理员,用户密码为空"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(cmbUser, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* l = new QVBoxLayout(this);
    l->addStretch();
    l->addLayout(grid);
    l->addLayout(buttons);
    resize(460, 280);

    connect(cmdOk, &QPushButton::clicked, this, &frmLogin::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmLogin::cmdOk_Click);

    // load
    LoadComboBox(QStringLiteral("SELECT Name FROM Users ORDER BY ID"), {}, cmbUser, QStringLiteral("Name"));
    // the last user, chosen in the list when still a user: Down takes the next
    ShowComboText(cmbUser, UserName);
    // a missing or broken file leaves the window without a picture
    m_picture = QPixmap(AppPath + editionPicture());
    txtPassword->setFocus();
}

void frmLogin::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // the window's picture at its own size from the top left corner, neither
    // stretched nor repeated
    if (!m_picture.isNull())
        QPainter(this).drawPixmap(0, 0, m_picture);
}

void frmLogin::cmdOk_Click()
{
    if (!CheckComboText(cmbUser, QStringLiteral("用户名称")))
        return;
    QSqlRecord row;
    PasswordCheck check = PasswordCheck::Mismatch;
    try {
        const auto found = FindLoginUser(cmbUser->currentText());
        if (!found)
            throw DbError(QStringLiteral("没有找到用户") + cmbUser->currentText().trimmed());
        row = *found;
        check = VerifyPassword(Db::text(row, QStringLiteral("PassWord")), txtPassword->text());
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return;
    }
    if (check == PasswordCheck::Mismatch) {
        txtPassword->clear();
        txtPassword->setFocus();
        Ui::msg(QStringLiteral("用户密码错误"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        return;
    }
    if (check == PasswordCheck::MatchNeedsRehash) {
        // an old scrambled password is replaced by its hash at this login
        // (hashed before the transaction, so the account set is not held meanwhile)
        try {
            const QString hash = HashPassword(txtPassword->text());
            Db::Transaction tx;
            Db::exec(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = ?"),
                     {hash, Db::integer(row, QStringLiteral("ID"))});
            tx.commit();
        } catch (const std::exception& e) {
            Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        }
    }
    // from here on the program is the user found, by the name as it is stored
    const QString name = Db::text(row, QStringLiteral("Name"));
    for (const auto& [column, global] : RightStringGlobals())
        *global = Db::text(row, column);
    TreeRefreshTicks = 1000;
    NoRightMsg = QStringLiteral("用户") + name + QStringLiteral(",该模块您没有权限");
    ShowComboText(cmbUser, name);   // the name stored and taken at the close
    m_loggedIn = true;
    close();
    try {
        auto* main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        m_main = main;
        main->show();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
    }
}

void frmLogin::cmdCancel_Click() { Ui::backend().quit(0); }

void frmLogin::closeEvent(QCloseEvent* e)
{
    // the name shown becomes the user's: after a login the user whose name
    // and password were checked, whether or not config.ini can take the
    // name (the status bar, every log row and 修改密码 are his); closed
    // without one, only where config.ini takes it
    const bool exists = FileExists(IniFile);
    if (exists || m_loggedIn)
        UserName = cmbUser->currentText();
    if (!exists ||
        !Profile::write(IniFile, QStringLiteral("DataBase"), QStringLiteral("User"), cmbUser->currentText()))
        Ui::msg(IniFile + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical, Ui::Buttons::Ok,
                QStringLiteral("提示"), this);
    e->accept();
}
