// The page 资产 of the master-data editor: one asset item with its purchase
// data, the quantities and state of its circulation, the asset-number
// proposal of a new item, the copy buffer, the picture, and the buttons of
// lending, issuing, returning and the movement registrations.
#pragma once
#include "CatalogueStore.h"
#include "EditorLogText.h"
#include "EditorPage.h"

#include <optional>

class PendingPicture;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class AssetPage : public EditorPage {
    Q_OBJECT
public:
    explicit AssetPage(QWidget* parent = nullptr);
    void prepare(const EditorMembers& m, int level) override;
    bool DataValid(const EditorMembers& m) override;
    std::function<void()> store(const EditorMembers& m) override;
    QWidget* firstField() const override;
    void setFrameCaption(const QString& caption) override;

    // the type rules: the circulation buttons, the quantity label and the
    // state of a new item, from the type and the quantities shown
    void cmbAtype_Click();

    QGroupBox* Frame1;
    QLabel *Label100, *Label101, *Label102, *Label103, *Label104, *Label105, *Label106, *Label107, *Label108,
        *Label109, *Label110, *Label111, *Label112, *Label113, *Label114, *Label115, *Label116, *Label117, *Label118;
    QLineEdit *txtAid, *txtAname, *txtSerialNumber, *txtBuyNumber, *txtBuyPrice, *txtBuyMoney, *txtNumber, *txtBorrow,
        *txtBad, *txtMan;
    QPlainTextEdit *txtAconfig, *txtMemo;
    QComboBox *cmbAtype, *cmbPurpose, *cmbPurvey, *cmbRoom, *cmbUnit, *cmbBorrow;
    QDateEdit* dtpBuyDate;
    PendingPicture* picture;   // Pic1 with its four buttons
    QPushButton *cmdGetID, *cmdCopy, *cmdPaste, *cmdProcure, *cmdBad, *cmdMaintain, *cmdError;
    QPushButton* cmdUse[3];

signals:
    // a movement window came back: the editor prepares the page again
    void reloadRequested();

private:
    void cmdGetID_Click();
    void cmdUse_Click(int index);
    void movement(const QString& window, bool nodeImage);
    void cmdCopy_Click();
    void cmdPaste_Click();
    void amount();
    void RefreshNodeImage();
    void prepareNew();
    void prepareExisting(const QString& id3);
    void fillLists();
    void setLocked(bool existing);
    Catalogue::Item fields() const;
    // 购买数量, 购买单价 and 购买金额 as the boxes show them
    QStringList figureBoxTexts() const;
    // the logged fields, the three figures as given
    LogPairs logPairs(const QStringList& figures, const QStringList& quantities) const;
    // whether the purchase date goes into the row: the item has one, or the
    // clerk changed the date shown in place of an empty one
    bool buyDateSaved() const;

    EditorMembers m_members;
    int m_level = 0;   // the editor's access level, handed to the movement windows
    bool m_new = false;
    // the proposal last made, and the proposals made since the page was prepared
    std::optional<Catalogue::Proposal> m_proposal;
    qint64 m_getCount = 0;
    std::optional<QByteArray> m_pictureBytes;
    // what the item held of the figures and the holders when it was loaded
    // (shown whole in their boxes), to see what the clerk edited
    Catalogue::Figures m_loadedFigures;
    Catalogue::Holding m_loadedHolding;
    QDate m_loadedDate;
    bool m_dateStored = true;  // a new item or one with a purchase date
};
