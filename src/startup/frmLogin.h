#pragma once
#include <QDialog>
#include <QPixmap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

// the login window
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QComboBox* cmbUser;
    QLineEdit* txtPassword;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QLabel* Label3;

    // the main window opened by a successful login (owned by the application)
    QWidget* openedMain() const { return m_main; }

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void reject() override { close(); }

private:
    QWidget* m_main = nullptr;
    bool m_loggedIn = false;   // a name and its password were checked
    QPixmap m_picture;   // the edition's picture from the program folder
};
