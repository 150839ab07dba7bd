#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

// the start window: chooses the account set named in config.ini and connects
class frmConnect : public QDialog {
    Q_OBJECT
public:
    explicit frmConnect(QWidget* parent = nullptr);

    // false when the load refused to go on (its message has been shown)
    bool loadedOk() const { return m_loadedOk; }

    bool ReadFromIni(const QString& path);
    bool WriteToIni(const QString& path);

    QTabWidget* S;
    QLineEdit* txtaDatabase;
    QPushButton* cmdQuery;
    QLineEdit* txtsServer;
    QLineEdit* txtsDatabase;
    QLineEdit* txtsLoginName;
    QLineEdit* txtsLoginPassword;
    QPushButton* cmdConnect;
    QPushButton* cmdExit;

public slots:
    void cmdConnect_Click();
    void cmdQuery_Click();
    void cmdExit_Click();

protected:
    void reject() override { close(); }
    // the close box and Escape end the window (QDialog's own handler would
    // call reject() again and refuse the close)
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_loadedOk = false;
};

// the settings the start window works out before reading config.ini
void InitRunSettings(const QString& programFolder);
