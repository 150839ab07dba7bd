/*
 * Takes the program from start-up to the login window. InitRunSettings sets the program folder,
 * ini path and help file as globals and must run before a frmConnect is built, because the
 * constructor reads IniFile at once. The constructor fills the page that matches DbType and
 * disables the other one. Connecting takes its values from the boxes, not the globals, so what the
 * user typed counts; the settings are written back and frmLogin is shown only once a connection is
 * open.
 */
#include "frmConnect.h"

#include "frmConnectting.h"
#include "frmLogin.h"

#include "widgets/Controls.h"
#include "common/ProfileFile.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlSetPwd.h"
#include "common/mdlVariable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

void InitRunSettings(const QString& programFolder)
{
    Edition = BuildEdition();
    AppPath = QDir::fromNativeSeparators(programFolder);
    // Other code appends bare file names to AppPath, so it must end in a slash: on Windows C:\App
    // becomes C:/App/ and IniFile C:/App/config.ini, while a folder given with its slash gets no
    // second one.
    if (!AppPath.endsWith(QLatin1Char('/')))
        AppPath += QLatin1Char('/');
    ComputerName = ReadComputerName().trimmed();
    IniFile = AppPath + QStringLiteral("config.ini");
    switch (Edition) {
    case 0: HelpFile = AppPath + QStringLiteral("Help1.chm"); break;
    case 1:
    case 2: HelpFile = AppPath + QStringLiteral("Help.chm"); break;
    case 3: HelpFile = AppPath + QStringLiteral("Help2.chm"); break;
    default: HelpFile.clear(); break;
    }
}

// Widgets and connections are built before the load, so an early return still leaves a complete
// window, with loadedOk() false for the caller to test.
frmConnect::frmConnect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QStringLiteral("套帐连接"));

    S = new QTabWidget(this);
    S->setObjectName(QStringLiteral("S"));

    auto* page0 = new QWidget;
    txtaDatabase = new QLineEdit(page0);
    txtaDatabase->setObjectName(QStringLiteral("txtaDatabase"));
    cmdQuery = CommandButton(QStringLiteral("选择其他套帐"), QStringLiteral("cmdQuery"), page0);
    auto* g0 = new QGridLayout(page0);
    g0->addWidget(new QLabel(QStringLiteral("套  帐")), 0, 0);
    g0->addWidget(txtaDatabase, 0, 1);
    g0->addWidget(cmdQuery, 1, 1, Qt::AlignRight);
    g0->addWidget(new QLabel(QStringLiteral("温馨提示：本软件只支持含1024*768以上分辨率")), 2, 0, 1, 2);
    S->addTab(page0, QStringLiteral("单机"));

    auto* page1 = new QWidget;
    txtsServer = new QLineEdit(page1);
    txtsServer->setObjectName(QStringLiteral("txtsServer"));
    txtsDatabase = new QLineEdit(page1);
    txtsDatabase->setObjectName(QStringLiteral("txtsDatabase"));
    txtsLoginName = new QLineEdit(page1);
    txtsLoginName->setObjectName(QStringLiteral("txtsLoginName"));
    txtsLoginPassword = new QLineEdit(page1);
    txtsLoginPassword->setObjectName(QStringLiteral("txtsLoginPassword"));
    txtsLoginPassword->setEchoMode(QLineEdit::Password);
    auto* g1 = new QGridLayout(page1);
    g1->addWidget(new QLabel(QStringLiteral("服务器")), 0, 0);
    g1->addWidget(txtsServer, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("数据库")), 1, 0);
    g1->addWidget(txtsDatabase, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("SQL用户")), 2, 0);
    g1->addWidget(txtsLoginName, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("SQL密码")), 3, 0);
    g1->addWidget(txtsLoginPassword, 3, 1);
    S->addTab(page1, QStringLiteral("网络"));
    S->addTab(new QWidget, QStringLiteral("Oracle"));
    // Tab numbers follow the addTab order: 0 local, 1 server, 2 this empty page, which no DbType
    // selects. A page inserted earlier would shift the fixed numbers used in the load.
    S->setTabEnabled(2, false);

    cmdConnect = CommandButton(QStringLiteral("连接"), QStringLiteral("cmdConnect"), this);
    cmdExit = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdExit"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(S);
    l->addLayout(ButtonRow({cmdConnect, cmdExit}));
    resize(480, 260);

    connect(cmdConnect, &QPushButton::clicked, this, &frmConnect::cmdConnect_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmConnect::cmdQuery_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmConnect::cmdExit_Click);
    connect(txtaDatabase, &QLineEdit::returnPressed, this, &frmConnect::cmdConnect_Click);

    // load
    if (!ReadFromIni(IniFile))
        return;
    if (DbType == kDbTypeLocal) {
        S->setCurrentIndex(0);
        // Locking the other page ties the window to the type in the ini: cmdConnect_Click goes by
        // DbType, not by the page in front, so values typed on the wrong page would be ignored.
        S->setTabEnabled(1, false);
        txtaDatabase->setText(AccessPath);
        txtaDatabase->setFocus();
    } else if (DbType == kDbTypeServer) {
        S->setCurrentIndex(1);
        S->setTabEnabled(0, false);
        txtsServer->setText(SqlServer);
        txtsDatabase->setText(SqlDatabase);
        txtsLoginName->setText(SqlLoginName);
        txtsLoginPassword->setText(SqlLoginPassword);
        txtsServer->setFocus();
    } else {
        // ReadFromIni returns true for an unknown type, so it is caught here and m_loadedOk stays
        // false.
        Ui::msg(QStringLiteral("软件配置参数错误,请联系软件供应商"), Ui::Icon::Critical);
        return;
    }
    m_loadedOk = true;
}

// Fills the globals and returns false only when the file is missing or unreadable. Type is read
// first because it picks the connection section; the globals of the other type keep their former
// values.
bool frmConnect::ReadFromIni(const QString& path)
{
    // a file that exists but cannot be read (another user's) is no settings error
    if (!FileExists(path) || !Profile::readable(path)) {
        Ui::msg(path + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical);
        return false;
    }
    auto get = [&](const char* section, const char* key) {
        return Profile::read(path, QString::fromLatin1(section), QString::fromLatin1(key));
    };
    DbType = get("DataBase", "Type");
    UserName = get("DataBase", "User");
    // a width beyond what the panel can take is no width either
    const double width = Val(get("DataBase", "Width"));
    // The range is tested before the conversion, since a double beyond the integer's range has no
    // usable integer value. 1e12 exceeds 2147483647, gives 0 and ends as 3555; 0.4 rounds to 0 and
    // ends there too; 4000 stays.
    TreeWidth = std::isfinite(width) && std::abs(width) <= std::numeric_limits<qint32>::max() ? RoundHalfEven(width) : 0;
    if (TreeWidth == 0)
        TreeWidth = 3555;
    if (DbType == kDbTypeLocal) {
        AccessPath = get("Access", "aDatabase");
    } else if (DbType == kDbTypeServer) {
        SqlServer = get("Sql", "sServer");
        SqlDatabase = get("Sql", "sDatabase");
        // WriteToIni stores the login name and password in the form SetPwd gives with W, so they
        // pass through SetPwd with R before the boxes show them.
        SqlLoginName = SetPwd(get("Sql", "sLoginName"), QStringLiteral("R"));
        SqlLoginPassword = SetPwd(get("Sql", "sLoginPassword"), QStringLiteral("R"));
    }
    ManJob = get("Man", "Job");
    ManStudy = get("Man", "Study");
    ManFamily = get("Man", "Family");
    ManBaktel = get("Man", "Baktel");
    ManCard = get("Man", "Card");
    ManAward = get("Man", "Award");
    ManCultivate = get("Man", "Cultivate");
    ManJobNote = get("Man", "JobNote");
    ManPayNote = get("Man", "PayNote");
    return true;
}

bool frmConnect::WriteToIni(const QString& path)
{
    // The ini is not created here: a missing file is refused before anything is written.
    if (!FileExists(path)) {
        Ui::msg(path + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical);
        return false;
    }
    bool ok = true;
    if (DbType == kDbTypeLocal) {
        ok = Profile::write(path, QStringLiteral("Access"), QStringLiteral("aDatabase"), txtaDatabase->text());
        AccessPath = txtaDatabase->text();
    } else if (DbType == kDbTypeServer) {
        const QString login = SetPwd(txtsLoginName->text(), QStringLiteral("W"));
        const QString password = SetPwd(txtsLoginPassword->text(), QStringLiteral("W"));
        // The chain stops at the first write that fails, so the keys before it already have their
        // new values and those after it keep the old.
        ok = Profile::write(path, QStringLiteral("Sql"), QStringLiteral("sServer"), txtsServer->text()) &&
             Profile::write(path, QStringLiteral("Sql"), QStringLiteral("sDatabase"), txtsDatabase->text()) &&
             Profile::write(path, QStringLiteral("Sql"), QStringLiteral("sLoginName"), login) &&
             Profile::write(path, QStringLiteral("Sql"), QStringLiteral("sLoginPassword"), password);
        SqlServer = txtsServer->text();
        SqlDatabase = txtsDatabase->text();
        SqlLoginName = login;
        SqlLoginPassword = password;
    }
    if (!ok)
        Ui::msg(path + QStringLiteral("文件错误或丢失"), Ui::Icon::Critical);
    return true;
}

// Puts the splash in place of this window while the connection is tried, then either comes back
// with the boxes as typed or hands over to frmLogin. A DbType of neither kind counts as a failed
// connection.
void frmConnect::cmdConnect_Click()
{
    hide();
    frmConnectting splash;
    splash.show();
    // The connection call below holds up the event loop, so the splash is painted now; otherwise
    // it could stay blank until the attempt ends.
    splash.repaint();
    QApplication::processEvents();
    bool connected = false;
    if (DbType == kDbTypeLocal)
        connected = aDBConnect(txtaDatabase->text());
    else if (DbType == kDbTypeServer)
        connected = sDBConnect(txtsServer->text(), txtsLoginName->text(), txtsLoginPassword->text(),
                               txtsDatabase->text());
    if (!connected) {
        splash.close();
        show();
        return;
    }
    // the account set connected is stored while the splash still shows
    WriteToIni(IniFile);
    splash.close();
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    login->activateWindow();
    // close() runs the overridden closeEvent, which sets no result, so Accepted is set by hand.
    // The login window, which has no parent, is already showing and outlives this one.
    setResult(QDialog::Accepted);
    close();
}

void frmConnect::cmdQuery_Click()
{
    Ui::FileDialogSpec spec;
    spec.title = QStringLiteral("打开套帐文件");
    spec.filter = QStringLiteral("套帐文件  (*.db)");
    spec.mustExist = true;
    spec.directory = AppPath;
    const QString chosen = Ui::backend().openFileName(this, spec).trimmed();
    // An empty name leaves the box as it was. A chosen file only fills the box; cmdConnect_Click
    // opens and stores it.
    if (!chosen.isEmpty())
        txtaDatabase->setText(QDir::toNativeSeparators(chosen));
}

void frmConnect::closeEvent(QCloseEvent* e) { e->accept(); }

void frmConnect::cmdExit_Click() { Ui::backend().quit(0); }
