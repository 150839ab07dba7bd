/*
 * Shows and edits one employee's free-text record sections and scanned certificates. showEmployee
 * stores the ID and has Form_Load read the texts, the certificate names and the right to write;
 * cmdOk_Click later hands all the texts to Save together and closes the window. Certificates take
 * a separate path through cmdOpt_Click and are stored at once, whether or not the sections are
 * saved. That tab is held together by m_mode, which decides the enabled buttons and whether a save
 * adds or changes, and by m_pending, the file the next save reads its picture from.
 */
#include "frmEmployee1.h"

#include "RecordSections.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "dialogs/PictureFile.h"
#include "dialogs/frmScan.h"
#include "dialogs/frmSeePic.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"
#include "widgets/WidgetHelpers.h"
#include "widgets/WindowSize.h"
#include "widgets/WindowTitle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RecordSections;

namespace {

const QString kTitle = QStringLiteral("提示");

void information(const QString& text, QWidget* parent)
{
    Ui::msg(text, Ui::Icon::Information, Ui::Buttons::Ok, kTitle, parent);
}

void critical(const QString& text, QWidget* parent)
{
    Ui::msg(text, Ui::Icon::Critical, Ui::Buttons::Ok, kTitle, parent);
}

} // namespace

frmEmployee1::frmEmployee1(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmEmployee1"));
    NoCaption(this);
    setModal(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Ten section pages and the certificate page; all exist before any is filled, so a section can
    // find its page by tab number.
    QWidget* pages[11];
    for (int i = 0; i < 11; ++i) {
        pages[i] = new QWidget(SSTab1);
        pages[i]->setObjectName(QStringLiteral("SSTab1_%1").arg(i));
    }
    // Position in sections and tab number part after the certificate tab: sections[5] sits on tab
    // 6.
    for (const Section& s : Sections()) {
        auto* box = new QPlainTextEdit(pages[s.tab]);
        box->setObjectName(s.control);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        (new QVBoxLayout(pages[s.tab]))->addWidget(box);
        sections << box;
    }
    // These are second names for the same boxes, so their order must follow Sections().
    txtJob = sections[0];
    txtStudy = sections[1];
    txtFamily = sections[2];
    txtBaktel = sections[3];
    txtCard = sections[4];
    txtAward = sections[5];
    txtCultivate = sections[6];
    txtJobNote = sections[7];
    txtPayNote = sections[8];
    txtMemo = sections[9];

    // the certificate tab
    QWidget* c = pages[kCertificateTab];
    listCertificate = new QListWidget(c);
    listCertificate->setObjectName(QStringLiteral("listCertificate"));
    cmdSeepic = CommandButton(QStringLiteral("原始显示"), QStringLiteral("cmdSeepic"), c);
    cmdselect = CommandButton(QStringLiteral("上传图片"), QStringLiteral("cmdselect"), c);
    cmdSave = CommandButton(QStringLiteral("图片另存"), QStringLiteral("cmdSave"), c);
    cmdScan = CommandButton(QStringLiteral("扫描图片"), QStringLiteral("cmdScan"), c);
    const QString optCaptions[] = {QStringLiteral("增加"), QStringLiteral("保存"), QStringLiteral("删除")};
    for (int i = 0; i < 3; ++i) {
        cmdOpt[i] = CommandButton(optCaptions[i], QStringLiteral("cmdOpt_%1").arg(i), c);
        // i is captured by value, so each button passes its own index to the switch in
        // cmdOpt_Click.
        connect(cmdOpt[i], &QPushButton::clicked, this, [this, i] { cmdOpt_Click(i); });
    }
    Pic = new PictureBox(c);
    Pic->setObjectName(QStringLiteral("Pic"));
    Pic->setStretched(true);
    // Twips at 15 to the pixel: 3000 × 2400 gives 200 × 160 pixels.
    Pic->setMinimumSize(3000 / 15, 2400 / 15);
    Label1 = new QLabel(QStringLiteral("证件名称"), c);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtCertificate = new QLineEdit(c);
    txtCertificate->setObjectName(QStringLiteral("txtCertificate"));
    txtCertificate->setMaxLength(50);
    MarkRequired(Label1);
    auto* star = RequiredStar(c, QStringLiteral("Label2"));

    auto* tools = new QVBoxLayout;
    for (QPushButton* b : {cmdSeepic, cmdselect, cmdSave, cmdScan})
        tools->addWidget(b);
    tools->addStretch(1);
    for (QPushButton* b : cmdOpt)
        tools->addWidget(b);
    auto* name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(txtCertificate, 1);
    name->addWidget(star);
    auto* certificates = new QGridLayout(c);
    certificates->addWidget(listCertificate, 0, 0);
    certificates->addLayout(tools, 0, 1);
    certificates->addWidget(Pic, 0, 2);
    certificates->addLayout(name, 1, 0, 1, 3);
    certificates->setColumnStretch(2, 1);

    // Indexed by page number, certificate tab included; adding the pages in this order keeps the
    // tab index equal to Section::tab and to the tab that showEmployee receives.
    const QString captions[] = {QStringLiteral("工作简历"), QStringLiteral("教育简历"), QStringLiteral("家庭成员"),
                                QStringLiteral("备用联系"), QStringLiteral("卡证信息"), QStringLiteral("证件扫描"),
                                QStringLiteral("奖罚记录"), QStringLiteral("培训记录"), QStringLiteral("任职记录"),
                                QStringLiteral("调薪记录"), QStringLiteral("其他备注")};
    for (int i = 0; i < 11; ++i)
        SSTab1->addTab(pages[i], captions[i]);

    cmdOk = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdOk"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(SSTab1, 1);
    v->addLayout(ButtonRow({cmdOk, cmdCancel}));
    // every section's tab shows, none behind scroll arrows
    SSTab1->setUsesScrollButtons(false);
    // At least 600 × 440 pixels, more where the contents need it: a hint 680 wide gives 680 × 440.
    // The hint is right only once the tabs and layouts are in place.
    resize(QSize(9000 / 15, 6600 / 15).expandedTo(sizeHint()));
    // it opens in the middle of the screen, not over the editor
    CentreOnScreen(this);
    ArrangeTabOrder(this);

    connect(cmdOk, &QPushButton::clicked, this, &frmEmployee1::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // a name chosen by mouse or arrow keys, or clicked again after an add
    connect(listCertificate, &QListWidget::currentRowChanged, this, &frmEmployee1::listCertificate_Click);
    // A mouse click on another row fires both signals, so the handler runs twice and must stay
    // repeatable.
    connect(listCertificate, &QListWidget::itemClicked, this, &frmEmployee1::listCertificate_Click);
    connect(cmdselect, &QPushButton::clicked, this, &frmEmployee1::cmdselect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEmployee1::cmdSave_Click);
    connect(cmdScan, &QPushButton::clicked, this, &frmEmployee1::cmdScan_Click);
    connect(cmdSeepic, &QPushButton::clicked, this, &frmEmployee1::cmdSeepic_Click);
}

void frmEmployee1::showEmployee(qint64 eid, int tab, int level)
{
    // Form_Load reads by EID, so it has to be set first.
    EID = eid;
    Form_Load(level);
    SSTab1->setCurrentIndex(tab);
    FocusFirstBox(this);
}

void frmEmployee1::Form_Load(int level)
{
    m_level = level;
    // Stays false when Load throws, so a failed read leaves nothing that could be saved over the
    // stored texts.
    m_writable = false;
    cmdOk->setVisible(level >= 2);
    for (QPushButton* b : cmdOpt)
        b->setVisible(level >= 2);
    try {
        const Loaded l = Load(EID);
        for (int i = 0; i < sections.size(); ++i)
            sections[i]->setPlainText(l.texts.value(i));
        // a departed employee's sections can be read, not saved, and the
        // certificates neither added, changed nor deleted
        m_writable = level >= 2 && !l.departed;
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("Form_Load"), e, this);
    }
    cmdOk->setEnabled(m_writable);
    cmdOpt[0]->setEnabled(m_writable);
    // Has to follow the setting of m_writable, which it reads to enable the save and delete
    // buttons.
    SetAddMode(0);
    // Keeps refilling the list from running listCertificate_Click, which would enter mode 3 and
    // read a picture before the user chose a name.
    const QSignalBlocker quiet(listCertificate);
    LoadListBox(QStringLiteral("Select Name From Certificate Where EID=? Order By ID"), {EID}, listCertificate,
                QStringLiteral("Name"));
    listCertificate->setCurrentRow(-1);
}

bool frmEmployee1::cmdOk_Click()
{
    if (!m_writable)
        return false;
    // Collected in the order of Sections(), which is how Save matches texts to columns.
    QStringList texts;
    for (QPlainTextEdit* box : sections)
        texts << box->toPlainText();
    try {
        Save(EID, texts);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        // The window stays open with the typed texts, so the user can try again.
        return false;
    }
    accept();
    return true;
}

// Modes: 0 nothing chosen, 1 adding, 2 an add finished or cancelled, 3 a listed certificate
// chosen. Saving is possible in 1 and 3, deleting only in 3. Every change of mode empties the name
// box and forgets the pending file.
void frmEmployee1::SetAddMode(int mode)
{
    // A file picked for one certificate must not be stored with the next one.
    m_pending.clear();
    m_mode = mode;
    const bool editing = mode == 1 || mode == 3;
    if (mode != 0)
        cmdOpt[0]->setText(mode == 1 ? QStringLiteral("取消增加") : QStringLiteral("增加"));
    cmdOpt[1]->setEnabled(m_writable && editing);
    cmdOpt[2]->setEnabled(m_writable && mode == 3);
    txtCertificate->setEnabled(editing);
    txtCertificate->clear();
    // Only a new add starts with an empty picture; mode 2 keeps the one just stored on view.
    if (mode == 1)
        showPicture(QPixmap());
    if (editing)
        txtCertificate->setFocus();
}

QString frmEmployee1::selectedName() const
{
    const QListWidgetItem* item = listCertificate->currentItem();
    return item ? item->text() : QString();
}

void frmEmployee1::listCertificate_Click()
{
    if (listCertificate->currentRow() < 0)
        return;
    // Comes before ShowPic because it empties the name box that ShowPic fills. Choosing a row
    // during an add abandons the add without asking.
    SetAddMode(3);
    ShowPic(selectedName());
}

void frmEmployee1::ShowPic(const QString& name)
{
    if (name.isEmpty())
        return;
    try {
        // Read afresh by name, since the list holds names only and the row may have gone since it
        // was filled.
        const auto c = FindCertificate(EID, name);
        if (!c)
            throw DbError(QStringLiteral("该证件已经不存在"));
        ShowWhole(txtCertificate, c->name);
        // Stays a null pixmap when nothing is stored or the bytes cannot be decoded, which
        // replaces the picture of the certificate shown before.
        QPixmap p;
        if (!c->pic.isEmpty())
            p.loadFromData(c->pic);
        showPicture(p);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("ShowPic"), e, this);
    }
}

void frmEmployee1::showPicture(const QPixmap& p) { Pic->setPicture(p); }

const QPixmap& frmEmployee1::shownPicture() const { return Pic->picture(); }

void frmEmployee1::cmdOpt_Click(int index)
{
    // Checked here as well as on the buttons, because this is a public slot that can be called
    // without them.
    if (!m_writable)
        return;
    switch (index) {
    case 0:
        // The first button toggles: from mode 1 it cancels to 2, from 0, 2 or 3 it starts an add.
        SetAddMode(m_mode == 1 ? 2 : 1);
        break;
    case 1:
        saveCertificate();
        break;
    case 2:
        deleteCertificate();
        break;
    }
}

void frmEmployee1::saveCertificate()
{
    const QString name = txtCertificate->text();
    // Trimming serves this test only; the name is stored as typed.
    if (TrimBlanks(name).isEmpty()) {
        critical(QStringLiteral("证件名称不能为空"), this);
        txtCertificate->setFocus();
        return;
    }
    try {
        // the picture is read before the write begins: an empty file is
        // told about and leaves pic as it is
        std::optional<QByteArray> pic;
        // With no file pending, pic stays nullopt: an add stores Null and a change keeps the
        // stored picture.
        if (!m_pending.isEmpty())
            pic = ReadFileForField(m_pending);
        if (m_mode == 1) {
            AddCertificate(EID, name, pic);
            // the list shows the name once it is stored
            const QSignalBlocker quiet(listCertificate);
            listCertificate->addItem(name);
            // Leaves add mode, so a second press of the save button cannot add the same
            // certificate again.
            SetAddMode(2);
        } else {
            QListWidgetItem* item = listCertificate->currentItem();
            if (!item)
                return;
            // The row's text is the key to the stored certificate. Renaming A to B looks up A, and
            // only after the write does the row become B, so the next save looks up B.
            ChangeCertificate(EID, item->text(), name, pic);
            item->setText(name);
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOpt_Click"), e, this);
        return;
    }
    information(QStringLiteral("保存成功"), this);
}

void frmEmployee1::deleteCertificate()
{
    QListWidgetItem* item = listCertificate->currentItem();
    // The box must still hold the chosen name exactly; a name being edited is refused, so what is
    // deleted is what the user sees.
    if (!item || txtCertificate->text() != item->text()) {
        critical(QStringLiteral("证件名称不符"), this);
        return;
    }
    if (Ui::msg(QStringLiteral("是否删除证件"), Ui::Icon::Question, Ui::Buttons::OkCancel, kTitle, this) != Ui::Answer::Ok)
        return;
    try {
        DeleteCertificates(EID, item->text());
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOpt_Click"), e, this);
        return;
    }
    {
        // Taking out the current row moves the selection to a neighbour, which would otherwise
        // load that certificate and enter mode 3.
        const QSignalBlocker quiet(listCertificate);
        // takeItem hands ownership to the caller, so the item is deleted here and must not be used
        // below.
        delete listCertificate->takeItem(listCertificate->row(item));
        listCertificate->setCurrentRow(-1);
    }
    // Needed separately, as SetAddMode clears the picture in mode 1 only.
    showPicture(QPixmap());
    SetAddMode(0);
}

// Only previews the file; the database is written when the certificate is saved. An add has to be
// started before picking, because entering add mode drops the pending file.
void frmEmployee1::cmdselect_Click()
{
    // Dropped before the dialog opens, so cancelling leaves no file pending.
    m_pending.clear();
    // a certificate's scan may be of any size: no size warning
    const std::optional<ChosenPicture> chosen = ChoosePicture(QStringLiteral("cmdselect_Click"), this, false);
    if (!chosen)
        return;
    showPicture(chosen->picture);
    m_pending = chosen->path;
}

void frmEmployee1::cmdSave_Click()
{
    m_pending.clear();
    // The returned path becomes the pending file, so unless it is empty the next certificate save
    // reads its picture from there.
    m_pending = SavePictureAs(shownPicture(), QStringLiteral("cmdSave_Click"), this);
}

void frmEmployee1::cmdScan_Click()
{
    frmScan scan(this);
    scan.exec();
}

void frmEmployee1::cmdSeepic_Click()
{
    frmSeePic viewer(this);
    // Set before exec, which blocks until the viewer closes. It is the picture on view, whether
    // stored or only picked.
    viewer.SetPicture(shownPicture());
    viewer.exec();
}
