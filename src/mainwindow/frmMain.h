#pragma once
#include <QMainWindow>

class QMdiArea;

// the main window that holds every module window
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // the caption: program title, kind of account set, version and company
    static QString MainCaption();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QMdiArea* m_mdi;
};
