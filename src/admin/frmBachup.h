#pragma once
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

// backs up the account set the program is connected to (a SQLite file into
// the Backup folder, a PostgreSQL database into a file the user chooses) and
// restores a PostgreSQL account set from such a file
class frmBachup : public QDialog {
    Q_OBJECT
public:
    explicit frmBachup(QWidget* parent = nullptr);

    QTabWidget* S;
    QLineEdit* txtaDatabase;
    QLineEdit* txtaBackupDatabase;
    QProgressBar* PB;
    QLineEdit* txtsServer;
    QLineEdit* txtsDatabase;
    QRadioButton* optBackup;
    QRadioButton* optResume;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdBackup;
    QPushButton* cmdResume;

    // the backup file of a SQLite account set: folder Backup of the program
    // folder, named by the moment given (yyyyMMddhhmmss.db)
    static QString BackupFileName(const QDateTime& at);

public slots:
    void cmdOk_Click();
    void cmdBackup_Click();
    void cmdResume_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void serverOperation(int action);
    void showProgress(qint64 done, qint64 total);
    void setBusy(bool busy);

    // the server login as the run keeps it (stored form), never shown
    QString m_loginName;
    QString m_loginPassword;
    bool m_busy = false;
};
