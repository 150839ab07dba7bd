/*
 * Lets the logged-in user replace their password. The constructor shows UserName in a locked box;
 * cmdOk_Click then reads the stored row, checks the old password and the two new entries, hashes
 * the new one, and updates Users and writes the log in one transaction. A refusal leaves the
 * window open for another try; only a stored change accepts it.
 */
#include "frmPassword.h"

#include "common/LogMemo.h"
#include "widgets/TabOrder.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"
#include "common/PasswordHash.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmPassword::frmPassword(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto* tab = new QTabWidget(this);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto box = [&](const char* name, const QString& label, int row, bool masked) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(50);
        if (masked)
            e->setEchoMode(QLineEdit::Password);
        auto* l = new QLabel(label, page);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    txtUser = box("txtUser", QStringLiteral("用户名称"), 0, false);
    // the user's name cannot be changed, but Tab stops on it first and the
    // window opens there
    LockBox(txtUser);
    txtOldPass = box("txtOldPass", QStringLiteral("旧 密 码"), 1, true);
    txtNewPass = box("txtNewPass", QStringLiteral("新 密 码"), 2, true);
    txtNewPass1 = box("txtNewPass1", QStringLiteral("验证密码"), 3, true);
    tab->addTab(page, QStringLiteral("修改密码信息"));

    cmdOk = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab);
    l->addLayout(ButtonRow({cmdOk, cmdCancel}));
    SetTabChain({txtUser, txtOldPass, txtNewPass, txtNewPass1, cmdOk, cmdCancel});

    connect(cmdOk, &QPushButton::clicked, this, &frmPassword::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Serves the display and the log memo: cmdOk_Click looks the user up by UserName, not by this
    // box.
    txtUser->setText(UserName);
    txtUser->setFocus();
    adjustSize();
    CentreOnScreen(this);
}

// The memo names the user only; neither the old nor the new password goes into the log.
QString frmPassword::LogText() const
{
    return LogMemo(kLogChange, {{QStringLiteral("用户名称"), txtUser->text()}});
}

bool frmPassword::cmdOk_Click()
{
    // Returns false so that a check can refuse and leave cmdOk_Click in one statement; focus is
    // null where no box can put the matter right.
    auto refuse = [&](QLineEdit* focus, const QString& text) {
        if (focus)
            focus->setFocus();
        Ui::msg(text, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        return false;
    };
    try {
        // the checks run before the write so that no transaction waits on a box
        const auto found = Db::rows(QStringLiteral("SELECT ID, PassWord FROM Users WHERE Name = ? ORDER BY ID"),
                                    {UserName});
        if (found.empty())
            return refuse(nullptr, QStringLiteral("用户不存在"));
        // Should several rows share the name, ORDER BY ID makes this the lowest id, and the update
        // below touches that row alone.
        const qint64 id = Db::integer(found.front(), QStringLiteral("ID"));
        const QString stored = Db::text(found.front(), QStringLiteral("PassWord"));
        if (VerifyPassword(stored, txtOldPass->text()) == PasswordCheck::Mismatch)
            return refuse(txtOldPass, QStringLiteral("旧密码错误"));
        if (txtNewPass->text() != txtNewPass1->text())
            return refuse(txtNewPass, QStringLiteral("新密码和验证密码不符"));

        // hashing takes a moment: done before the account set is locked
        const QString hash = HashPassword(txtNewPass->text());
        // In SQL a comparison with NULL is never true, so COALESCE turns a NULL password into ''
        // for the WHERE; without it such a row would not be found.
        Db::Transaction tx;
        // the row must still hold the password that was checked
        const qint64 changed =
            Db::execCount(QStringLiteral("UPDATE Users SET PassWord = ? WHERE ID = ? AND Name = ? AND "
                                         "COALESCE(PassWord, '') = ?"),
                          {hash, id, UserName, Db::notNull(stored)});
        // Zero rows means the user was deleted or renamed, or the password changed, after the
        // check. The rollback comes before the message so that no transaction stays open behind
        // the box.
        if (changed != 1) {
            tx.rollback();
            return refuse(nullptr, QStringLiteral("用户不存在"));
        }
        // the log row is stored with the change, or neither is
        WriteLog(QStringLiteral("修改密码"), LogText());
        tx.commit();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    Ui::msg(QStringLiteral("修改完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    accept();
    return true;
}
