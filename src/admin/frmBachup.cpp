/*
 * Follows one of two paths chosen by DbType in the constructor, which disables the other path's
 * tab and hides its buttons. The SQLite path copies the account set to a file name fixed at
 * opening; the server path asks for a file and then backs up to it or restores from it in
 * serverOperation. Both lock the window with setBusy during the long work and pass showProgress as
 * the callback that moves the bar. In both, an empty result string means success, and the log
 * entry is written only once the outcome is known.
 */
#include "frmBachup.h"

#include "AccountSetBackup.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* readOnlyBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMinimumWidth(360);
    return e;
}

// a frame of labelled read-only boxes
QGroupBox* frame(const QString& title, std::initializer_list<std::pair<QString, QLineEdit*>> rows, QWidget* parent)
{
    // The boxes arrive with the tab page as parent; adding them to this grid makes the group box
    // their parent.
    auto* g = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(g);
    int r = 0;
    for (const auto& [label, box] : rows) {
        grid->addWidget(new QLabel(label, g), r, 0);
        // The row number goes up only here, after the label has taken column 0 of the same row.
        grid->addWidget(box, r++, 1);
    }
    return g;
}

const QString kCaption = QStringLiteral("数据备份");

} // namespace

QString frmBachup::BackupFileName(const QDateTime& at)
{
    // AppPath is joined without a separator, so it must end in one. In the format MM is the month,
    // mm the minute and hh the 24-hour clock: 5 March 2024, 14:07:09 gives
    // Backup/20240305140709.db, and names sort by time.
    return AppPath + QStringLiteral("Backup/") + at.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".db");
}

frmBachup::frmBachup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBachup"));
    setWindowTitle(kCaption);

    S = new QTabWidget(this);
    S->setObjectName(QStringLiteral("S"));

    auto* local = new QWidget;
    local->setObjectName(QStringLiteral("S_0"));
    txtaDatabase = readOnlyBox("txtaDatabase", local);
    txtaBackupDatabase = readOnlyBox("txtaBackupDatabase", local);
    auto* l0 = new QVBoxLayout(local);
    l0->addWidget(frame(QStringLiteral("当前套帐"), {{QStringLiteral("套帐路径"), txtaDatabase}}, local));
    l0->addWidget(frame(QStringLiteral("备份套帐 [文件名规则:年月日时分秒.db]"),
                        {{QStringLiteral("套帐路径"), txtaBackupDatabase}}, local));
    l0->addStretch();
    S->addTab(local, QStringLiteral("Access备份"));

    auto* server = new QWidget;
    server->setObjectName(QStringLiteral("S_1"));
    txtsServer = readOnlyBox("txtsServer", server);
    txtsDatabase = readOnlyBox("txtsDatabase", server);
    optBackup = new QRadioButton(QStringLiteral("备份SQLServer数据库"), server);
    optBackup->setObjectName(QStringLiteral("optBackup"));
    optResume = new QRadioButton(QStringLiteral("恢复SQLServer数据库"), server);
    optResume->setObjectName(QStringLiteral("optResume"));
    auto* note = new QLabel(QStringLiteral("注意：SQLServer备份,必须在安装了SQLServer数据库的电脑上进行。"), server);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* l1 = new QVBoxLayout(server);
    l1->addWidget(frame(QStringLiteral("当前数据库"),
                        {{QStringLiteral("服务器"), txtsServer}, {QStringLiteral("数据库"), txtsDatabase}}, server));
    auto* opts = new QHBoxLayout;
    opts->addWidget(optBackup);
    opts->addWidget(optResume);
    l1->addLayout(opts);
    l1->addWidget(note);
    l1->addStretch();
    S->addTab(server, QStringLiteral("SQLServer备份"));

    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    KeepRoomWhenHidden(PB);
    PB->setVisible(false);

    cmdOk = CommandButton(QStringLiteral("备份"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("取消"), QStringLiteral("cmdCancel"), this);
    cmdBackup = CommandButton(QStringLiteral("备份"), QStringLiteral("cmdBackup"), this);
    cmdResume = CommandButton(QStringLiteral("恢复"), QStringLiteral("cmdResume"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(S);
    l->addWidget(PB);
    l->addLayout(ButtonRow({cmdOk, cmdCancel, cmdBackup, cmdResume}));

    // The two radio buttons share a parent and so exclude each other. Choosing optResume unchecks
    // optBackup, which fires this signal with false; one connection therefore serves both
    // directions.
    connect(optBackup, &QRadioButton::toggled, this, [this](bool on) {
        cmdBackup->setEnabled(on);
        cmdResume->setEnabled(!on);
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmBachup::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBachup::reject);
    connect(cmdBackup, &QPushButton::clicked, this, &frmBachup::cmdBackup_Click);
    connect(cmdResume, &QPushButton::clicked, this, &frmBachup::cmdResume_Click);

    optBackup->setChecked(true);
    cmdBackup->setEnabled(true);
    cmdResume->setEnabled(false);
    // The page is selected before the other tab is disabled, so the tab control does not have to
    // leave a disabled current page by itself.
    if (DbType == kDbTypeServer) {
        S->setCurrentIndex(1);
        S->setTabEnabled(0, false);
        cmdOk->setVisible(false);
        cmdCancel->setVisible(false);
        txtsServer->setText(SqlServer);
        txtsDatabase->setText(SqlDatabase);
        // Kept in the stored form; serverOperation converts both with SetPwd only when it
        // connects.
        m_loginName = SqlLoginName;
        m_loginPassword = SqlLoginPassword;
    } else {
        S->setCurrentIndex(0);
        S->setTabEnabled(1, false);
        cmdBackup->setVisible(false);
        cmdResume->setVisible(false);
        txtaDatabase->setText(QDir::toNativeSeparators(AccessPath));
        // fixed while the window is open: a second backup asks to overwrite
        txtaBackupDatabase->setText(QDir::toNativeSeparators(BackupFileName(Now())));
    }
    // every path and name shows whole
    for (QLineEdit* box : {txtaDatabase, txtaBackupDatabase, txtsServer, txtsDatabase})
        WidenFor(box, box->text());
    // The size is taken last, after the boxes were widened for their texts and the unused buttons
    // hidden, because it is fixed from here on.
    FixedDialog(this, sizeHint());
}

void frmBachup::showProgress(qint64 done, qint64 total)
{
    // A range of 0 to 0 makes the bar show activity without a share done, and it keeps the
    // division below from meeting a zero total.
    if (total <= 0) {
        PB->setRange(0, 0);   // running, how far unknown
    } else {
        // the bar counts in thousandths, whatever the size of the copy
        PB->setRange(0, 1000);
        // Multiplied in 64 bits before dividing, since dividing first would give 0 until the end.
        // With 3 of 8 done the bar stands at 3000 / 8 = 375.
        PB->setValue(int(done * 1000 / total));
    }
}

// Going busy notes each button's enabled state in its wasEnabled property before disabling it;
// coming back restores that note. Simply enabling all four would lose the choice between backup
// and restore that the radio buttons made. m_busy is what closeEvent and reject look at.
void frmBachup::setBusy(bool busy)
{
    m_busy = busy;
    PB->setVisible(busy);
    for (QPushButton* b : {cmdOk, cmdCancel, cmdBackup, cmdResume})
        b->setProperty("wasEnabled", busy ? b->isEnabled() : b->property("wasEnabled"));
    for (QPushButton* b : {cmdOk, cmdCancel, cmdBackup, cmdResume})
        b->setEnabled(busy ? false : b->property("wasEnabled").toBool());
    optBackup->setEnabled(!busy);
    optResume->setEnabled(!busy);
}

void frmBachup::closeEvent(QCloseEvent* e)
{
    // a copy that runs is never left half done
    if (m_busy)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Escape and the cancel button arrive here without passing through closeEvent, so the busy test is
// needed in both places.
void frmBachup::reject()
{
    if (!m_busy)
        QDialog::reject();
}

// The checks run in order: the source exists, the folder exists or may be created, and an existing
// target may be replaced. Declining either question ends the method without a message and before
// the window is locked.
void frmBachup::cmdOk_Click()
{
    const QString source = txtaDatabase->text();
    const QString target = txtaBackupDatabase->text();
    // Tells the handler below whether an exception came before or after the copy was complete.
    bool copied = false;
    try {
        if (!FileExists(source)) {
            Ui::msg(source + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical, Ui::Buttons::Ok,
                    QStringLiteral("提示"), this);
            return;
        }
        const QString folder = AppPath + QStringLiteral("Backup");
        if (!QFileInfo(folder).isDir()) {
            if (Ui::msg(AppPath + QStringLiteral("Backup目录不存在,是否建立"), Ui::Icon::Question,
                        Ui::Buttons::OkCancel, QStringLiteral("提示"), this) != Ui::Answer::Ok)
                return;
            if (!QDir().mkpath(folder))
                throw std::runtime_error(QStringLiteral("不能建立目录: %1").arg(folder).toStdString());
        }
        // an older backup of this name is replaced only once the new copy checked out
        if (QFileInfo::exists(target) &&
            Ui::msg(target + QStringLiteral(" 文件存在,是否覆盖"), Ui::Icon::Question, Ui::Buttons::OkCancel,
                    QStringLiteral("提示"), this) != Ui::Answer::Ok)
            return;
        setBusy(true);
        // Sets the range anew because showProgress may have left the bar in its 0 to 0 state in an
        // earlier run.
        PB->setRange(0, 1000);
        PB->setValue(0);
        const QString error =
            Backup::CopyOfSQLite()->backup(target, [this](qint64 done, qint64 total) { showProgress(done, total); });
        setBusy(false);
        copied = error.isEmpty();
        if (copied) {
            Db::Transaction tx;
            WriteLog(kCaption, QStringLiteral("【备份】Access套帐备份文件: ") + source + QStringLiteral(" 备份至 ") + target);
            tx.commit();
        }
    } catch (const std::exception& e) {
        setBusy(false);
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        // With the copy complete, only the log entry can have failed. That error has been shown,
        // and the method still goes on to report the backup as successful.
        if (!copied)
            return;
    }
    if (copied)
        Ui::msg(QStringLiteral("文件备份成功"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    else
        Ui::msg(QStringLiteral("文件备份失败"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}

void frmBachup::cmdBackup_Click() { serverOperation(10); }

void frmBachup::cmdResume_Click() { serverOperation(0); }

// The action 10 means backup and any other value restore; the number is also handed on to
// SQLBackupRestore. One method serves both so that the file choice, locking, reporting and logging
// stay the same.
void frmBachup::serverOperation(int action)
{
    const bool backup = action == 10;
    const QString procedure = backup ? QStringLiteral("cmdBackup_Click") : QStringLiteral("cmdResume_Click");
    Ui::FileDialogSpec spec;
    spec.title = backup ? QStringLiteral("保存备份文件") : QStringLiteral("打开备份文件");
    spec.filter = QStringLiteral("数据备份文件 (*)");
    spec.directory = AppPath;
    spec.mustExist = true;
    // the backup replaces a file of that name without asking
    spec.confirmOverwrite = false;
    const QString file = backup ? Ui::backend().saveFileName(this, spec) : Ui::backend().openFileName(this, spec);
    // A blank path ends the operation without a message.
    if (file.trimmed().isEmpty())
        return;
    // The whole path is tested, folders included, and only for a backup; a restore accepts a path
    // with spaces.
    if (backup && file.contains(QLatin1Char(' '))) {
        Ui::msg(QStringLiteral("备份文件和保存路径不能有空格 "), Ui::Icon::Critical, Ui::Buttons::Ok,
                QStringLiteral("提示"), this);
        return;
    }
    // Filled by the callback through its reference capture. It is also empty before anything has
    // run, so it may be read as success only after withPostgres returned normally.
    QString result;
    try {
        setBusy(true);
        Db::withPostgres(SqlServer, SetPwd(m_loginName, QStringLiteral("R")),
                         SetPwd(m_loginPassword, QStringLiteral("R")), SqlDatabase, [&](QSqlDatabase& server) {
                             result = Backup::SQLBackupRestore(
                                 server, action, SqlDatabase, file,
                                 [this](qint64 done, qint64 total) { showProgress(done, total); }, this);
                         });
        setBusy(false);
    } catch (const std::exception& e) {
        setBusy(false);
        Ui::errorMsg(procedure, e, this);
        // Leaving here matters: result may still be empty, and the code below would report that as
        // success.
        return;
    }
    if (result.isEmpty())
        Ui::msg(backup ? QStringLiteral("备份成功") : QStringLiteral("恢复成功"), Ui::Icon::Information,
                Ui::Buttons::Ok, QStringLiteral("提示"), this);
    else
        Ui::msg(backup ? QStringLiteral("备份失败") : QStringLiteral("恢复失败"), Ui::Icon::Critical,
                Ui::Buttons::Ok, QStringLiteral("提示"), this);
    // a backup or restore that ran and failed is not recorded as done; one
    // refused before it began is recorded as the attempt it was
    if (!result.isEmpty() && !Backup::IsRefusal(result))
        return;
    // In a block of its own, after the outcome was shown, so a log entry that fails is reported
    // separately and does not change that outcome.
    try {
        Db::Transaction tx;
        WriteLog(kCaption, (backup ? QStringLiteral("【备份】") : QStringLiteral("【恢复】")) +
                               QStringLiteral("SQLServer套帐备份 服务器:") + txtsServer->text() +
                               QStringLiteral(" 套帐:") + txtsDatabase->text());
        tx.commit();
    } catch (const std::exception& e) {
        Ui::errorMsg(procedure, e, this);
    }
}
