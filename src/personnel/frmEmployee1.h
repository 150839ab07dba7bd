// The record sections window of one employee: ten free-text sections, saved
// together with one log row, and the certificate tab 证件扫描, where each
// certificate (a name and a scanned picture) is added, changed or deleted on
// its own. Opened modally by the master-data editor's employee page.
#pragma once
#include "dialogs/PictureFile.h"
#include "mainwindow/MasterDataEditor.h"

#include "widgets/EntryDialog.h"
#include <QList>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmEmployee1 : public EntryDialog, public RecordSectionsWindow {
    Q_OBJECT
public:
    explicit frmEmployee1(QWidget* parent = nullptr);

    // the employee (Employee.ID)
    qint64 EID = 0;

    QTabWidget* SSTab1;
    QList<QPlainTextEdit*> sections;   // by RecordSections::Sections()
    QPlainTextEdit *txtJob, *txtStudy, *txtFamily, *txtBaktel, *txtCard, *txtAward, *txtCultivate, *txtJobNote,
        *txtPayNote, *txtMemo;
    QListWidget* listCertificate;
    QPushButton *cmdSeepic, *cmdselect, *cmdSave, *cmdScan;
    QPushButton* cmdOpt[3];   // 增加 (取消增加), 保存, 删除
    PictureBox* Pic;
    QLabel* Label1;
    QLineEdit* txtCertificate;
    QPushButton *cmdOk, *cmdCancel;

    void showEmployee(qint64 eid, int tab, int level) override;
    // reads the sections and the certificate names of EID at the level
    void Form_Load(int level);
    int mode() const { return m_mode; }
    QString pendingPicture() const { return m_pending; }
    const QPixmap& shownPicture() const;

public slots:
    bool cmdOk_Click();
    void cmdOpt_Click(int index);
    void listCertificate_Click();
    void cmdselect_Click();
    void cmdSave_Click();
    void cmdScan_Click();
    void cmdSeepic_Click();

private:
    void SetAddMode(int mode);
    void ShowPic(const QString& name);
    void showPicture(const QPixmap& p);
    QString selectedName() const;
    void saveCertificate();
    void deleteCertificate();

    int m_level = 0;
    bool m_writable = false;   // loaded, level 2 and the employee not departed
    int m_mode = 0;
    QString m_pending;
};
