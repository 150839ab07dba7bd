/*
 * Builds a fixed-size window that holds two report sheets in the same place, each with its own
 * export and print button, and lays out the blank employee record form. The constructor fills the
 * second sheet with that form and hides it with its two buttons, so the first sheet shows until a
 * caller switches them. Each button is tied to one sheet, not to the visible one, so a sheet and
 * its pair of buttons must be shown and hidden together.
 */
#include "frmReport2.h"

#include "ReportSheetActions.h"
#include "ReportSheetView.h"
#include "widgets/Controls.h"
#include "widgets/WindowSize.h"
#include "common/Twips.h"

#include <QPushButton>

void FillEmployeeRecordTemplate(ReportSheet& sheet)
{
    using namespace Report;
    // One entry for each row from 3 to 29, 27 in all, so an added or removed entry must go with a
    // change of the row loops and the bordered range below. A null second label marks a row with a
    // single wide value.
    static const char* const labels[][2] = {
        {"姓名", "工号"}, {"性别", "生日"}, {"身份证", "婚否"}, {"民族", "籍贯"}, {"电话", "电子邮件"},
        {"手机", "部门"}, {"毕业院校", "专业"}, {"文化程度", "职务"}, {"社保号", "社保缴费基数"},
        {"公积金", "公积金缴费基数"}, {"银行", "工资帐号"}, {"职业级别", "职业状态"},
        {"合同开始日期", "合同结束日期"}, {"毕业时间", "本公司工龄"}, {"试用时间", "试用工资"},
        {"转正时间", "转正工资"}, {"联系地址", nullptr}, {"工作简历", nullptr}, {"教育简历", nullptr},
        {"家庭成员", nullptr}, {"备用联系", nullptr}, {"卡证信息", nullptr}, {"奖罚记录", nullptr},
        {"培训记录", nullptr}, {"任职记录", nullptr}, {"调薪记录", nullptr}, {"其他备注", nullptr}};
    const QString song = QStringLiteral("宋体");

    // a one-page form
    sheet.setPrintFitToPage(true);
    sheet.setDefaultColWidth(2336);
    const int widths[] = {3840, 6560, 4448, 6560};
    for (int c = 1; c <= 4; ++c)
        sheet.setColWidth(c, widths[c - 1]);
    sheet.setRowHeight(1, 600);
    sheet.setRowHeight(2, 390);
    // Rows 3 to 19 hold one line each; the rows after them are taller to take longer texts, with
    // rows 23 and 24 having heights of their own.
    for (int r = 3; r <= 29; ++r)
        sheet.setRowHeight(r, r <= 19 ? 402 : r == 23 ? 1605 : r == 24 ? 799 : 1590);

    sheet.mergeRange(1, 1, 1, 4);
    // The font, alignment and text calls that follow name no cell: they work on the active one,
    // here the merged title.
    sheet.setActiveCell(1, 1);
    sheet.setFont(song, 20);
    sheet.setFontBold(true);
    sheet.setAlignment(HAlign::Center, false, VAlign::Center);
    sheet.setText(QStringLiteral("公司名称"));

    sheet.formatRange({3, 1, 29, 4}, FormatPatch()
                                         .setFont(song, 12)
                                         .setAlignment(HAlign::Left, false, VAlign::Center)
                                         .setAllBorders(LineStyle::Thin));
    for (int r = 3; r <= 29; ++r) {
        // Row 3 takes entry 0 and row 19 takes entry 16, the address, which is the first without a
        // second label.
        const auto& row = labels[r - 3];
        sheet.setText(r, 1, QString::fromUtf8(row[0]));
        // With a second label the value cells are columns B and D; without one, B to D become a
        // single cell.
        if (row[1])
            sheet.setText(r, 3, QString::fromUtf8(row[1]));
        else
            sheet.mergeRange(r, 2, r, 4);
    }
    sheet.setActiveCell(1, 1);
}

frmReport2::frmReport2(QWidget* parent) : QDialog(parent)
{
    // a fixed border at the designed inner size
    FixedDialog(this, QSize(TwipsToPixels(11070), TwipsToPixels(7185)));

    F1Book1 = new ReportSheetView(this);
    F1Book1->setObjectName(QStringLiteral("F1Book1"));
    F1Book2 = new ReportSheetView(this);
    F1Book2->setObjectName(QStringLiteral("F1Book2"));
    FillEmployeeRecordTemplate(F1Book2->sheet());

    // every control at its designed place: the two sheets share one, and so
    // do each pair of 导出Excel and 打印
    const auto twips = [](int left, int top, int width, int height) {
        return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    };
    // The buttons start at 6720 twips, so this sheet ends 105 twips above them and the other one
    // 225.
    F1Book1->setGeometry(twips(0, 0, 11055, 6615));
    F1Book2->setGeometry(twips(0, 0, 11055, 6495));
    auto button = [this, twips](const char* name, const char* caption, int left) {
        QPushButton* b = CommandButton(QString::fromUtf8(caption), QString::fromLatin1(name), this);
        b->setGeometry(twips(left, 6720, 1400, 360));
        return b;
    };
    cmdExcel = button("cmdExcel", "导出Excel", 6480);
    cmdPrint = button("cmdPrint", "打印", 7920);
    cmdExcel1 = button("cmdExcel1", "导出Excel", 6480);
    cmdPrint1 = button("cmdPrint1", "打印", 7920);
    cmdExit = button("cmdExit", "退出", 9360);
    CentreOnScreen(this);

    // A child hidden explicitly stays hidden when the window is shown, so the caller has to show
    // these three itself.
    F1Book2->hide();
    cmdExcel1->hide();
    cmdPrint1->hide();

    connect(cmdPrint, &QPushButton::clicked, this, &frmReport2::cmdPrint_Click);
    connect(cmdPrint1, &QPushButton::clicked, this, &frmReport2::cmdPrint1_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmReport2::cmdExcel_Click);
    connect(cmdExcel1, &QPushButton::clicked, this, &frmReport2::cmdExcel1_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReport2::cmdExit_Click);
}

void frmReport2::cmdPrint_Click() { Report::printWithQuestion(F1Book1->sheet(), this, QStringLiteral("cmdPrint_Click")); }

void frmReport2::cmdPrint1_Click() { Report::printWithQuestion(F1Book2->sheet(), this, QStringLiteral("cmdPrint1_Click")); }

void frmReport2::cmdExcel_Click()
{
    Report::exportToExcel(F1Book1->sheet(), this, QStringLiteral("cmdExcel_Click"));
}

void frmReport2::cmdExcel1_Click()
{
    Report::exportToExcel(F1Book2->sheet(), this, QStringLiteral("cmdExcel1_Click"));
}

// Closing a visible QDialog rejects it, which ends the caller's exec().
void frmReport2::cmdExit_Click() { close(); }
