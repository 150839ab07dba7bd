// The report sheet window: shows one sheet for printing or saving as Excel.
// It has no contents of its own: a caller creates it (one per use, so every
// use starts from the window as designed), fills a sheet, may set the
// caption, and shows it with exec(); exec() returns when the user closes it.
//   F1Book1 with 导出Excel (cmdExcel) and 打印 (cmdPrint) is the sheet of
//   every caller but one and is shown at first;
//   F1Book2 with cmdExcel1 and cmdPrint1 holds the employee record sheet; its
//   caller shows those three and hides the first three.
// It opens at its designed size centred on the screen and keeps that size
// (a fixed border).
#pragma once
#include <QDialog>

class QPushButton;
class ReportSheet;
class ReportSheetView;

class frmReport2 : public QDialog {
    Q_OBJECT
public:
    explicit frmReport2(QWidget* parent = nullptr);

    ReportSheetView* F1Book1;
    ReportSheetView* F1Book2;
    QPushButton* cmdExcel;
    QPushButton* cmdPrint;
    QPushButton* cmdExcel1;
    QPushButton* cmdPrint1;
    QPushButton* cmdExit;

public slots:
    void cmdPrint_Click();
    void cmdPrint1_Click();
    void cmdExcel_Click();
    void cmdExcel1_Click();
    void cmdExit_Click();
};

// The employee record sheet as F1Book2 holds it when the window opens: the
// title block A1:D1 (a placeholder company name, 宋体 20 bold, centred), the
// labels of rows 3 to 29 in columns A and C (rows 3 to 18) or A (rows 19 to
// 29, whose values span B:D), all ruled, in 宋体 12.
void FillEmployeeRecordTemplate(ReportSheet& sheet);
